/*
 * Asks whether to play with sound, and remembers having asked by the mere presence of a marker
 * file. The constructor looks for that file, Draw shows the window while IsDue holds, and a button
 * passes the answer to Choose, which sets the player's record and ends the question.
 */
#include "app/frontend/sound_choice.h"

#include <fstream>

#include "app/frontend/fonts.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/log.h"

namespace Frontend {

SoundChoice::SoundChoice(const Fonts& fonts, const std::filesystem::path& dataDir, bool isAsking)
    : fonts_(fonts), file_(dataDir / kFileName) {
    std::error_code error;
    // With the error argument a failed check returns false instead of throwing, and the question
    // is then asked.
    isAsking_ = isAsking && !std::filesystem::exists(file_, error);
}

// Once consent is settled and the record is there.
bool SoundChoice::IsDue() const {
    if (!isAsking_) return false;
    const Varnel::EventController* bus = Varnel::EventController::Instance();
    return bus && bus->IsInitialised() && Varnel::Pool::Get<Varnel::PlayerSecret>();
}

void SoundChoice::Choose(bool isSoundOn) {
    // Needs the record to exist; Draw calls this after IsDue has found it.
    Varnel::Pool::Get<Varnel::PlayerSecret>()->isSoundOn = isSoundOn;
    isAsking_ = false;
    // The file stays empty. If it cannot be made, the next run asks again.
    std::ofstream marker(file_);
    if (!marker) Engine::Debug::LogWarning("cannot write " + file_.string());
}

void SoundChoice::Draw(ImVec2 display) {
    if (!IsDue()) return;
    const float unit = display.y / 1920.0f;
    ImFont* font = fonts_.Pick(48.0f * unit, true);
    if (font) ImGui::PushFont(font);
    const ImVec2 size(display.x * 0.8f, 420.0f * unit);
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size);
    ImGui::Begin(
        "##sound_choice", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextWrapped("Play with sound? You can change it in the settings, or with M.");
    const float button = (size.x - 3.0f * ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    const ImVec2 buttonSize(button, 140.0f * unit);
    ImGui::SetCursorPosY(size.y - buttonSize.y - ImGui::GetStyle().WindowPadding.y);
    if (ImGui::Button("Sound on", buttonSize)) Choose(true);
    ImGui::SameLine();
    if (ImGui::Button("No sound", buttonSize)) Choose(false);
    ImGui::End();
    if (font) ImGui::PopFont();
}

}  // namespace Frontend
