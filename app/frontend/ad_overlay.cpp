/*
 * Paints the local ad network's current state over the whole picture and reports a click on the
 * close button. Every call looks up the services and their network again, and with either absent
 * nothing is drawn. The banner strip and the card exclude each other, because BannerHeight gives 0
 * while an ad is current. Draw only returns the click; the caller passes it on through ApplyClose.
 */
#include "app/frontend/ad_overlay.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "app/frontend/fonts.h"
#include "core/controllers.h"
#include "services/ads/ads_service.h"
#include "services/controller/services_controller.h"
#include "services/platform/local_ad_network.h"

namespace Frontend {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Alpha 235 of 255 lets about 8% of the picture below show through.
constexpr ImU32 kShade = IM_COL32(10, 14, 24, 235);
constexpr ImU32 kCard = IM_COL32(246, 241, 228, 255);
constexpr ImU32 kAccent = IM_COL32(196, 72, 40, 255);
constexpr ImU32 kInk = IM_COL32(34, 30, 26, 255);
constexpr ImU32 kMuted = IM_COL32(120, 110, 98, 255);
constexpr ImU32 kBanner = IM_COL32(255, 255, 255, 255);

void CenteredText(ImDrawList& list, ImFont* font, float size, float centreX, float y, ImU32 colour,
                  const std::string& text) {
    // A wrap width of 0 keeps the text on one line, and the huge maximum width keeps the
    // measurement from stopping early. The y given is the top of the text, not its middle.
    const ImVec2 extent = font->CalcTextSizeA(size, 1.0e6f, 0.0f, text.c_str());
    list.AddText(font, size, ImVec2(centreX - extent.x * 0.5f, y), colour, text.c_str());
}

}  // namespace

bool AdOverlay::Draw(ImVec2 display) const {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    Varnel::LocalAdNetwork* network = services ? services->AdNetwork() : nullptr;
    if (!network) return false;
    // The foreground list is painted above all ImGui windows, so the shapes stay on top whatever
    // the interface has opened.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    if (const float height = BannerHeight(); height > 0.0f) {
        const ImVec2 top(0.0f, display.y - height);
        list.AddRectFilled(top, display, kBanner);
        list.AddRect(top, display, IM_COL32(200, 200, 200, 255));
        const std::string text = network->Def().networkName + "  |  Siegeworks Tactics";
        // As large as the strip allows, narrowed until the line fits the width.
        float size = height * 0.36f;
        ImFont* font = fonts_.Pick(size, true);
        const float width = font->CalcTextSizeA(size, 1.0e6f, 0.0f, text.c_str()).x;
        // Text width grows in proportion to size, so one division is enough. On a display 1080
        // wide the limit is 972; a line measuring 1215 at size 54 is scaled by 0.8 to 43.2. The
        // font is picked again below, because the smaller size may have a closer baked one.
        if (width > display.x * 0.9f) size *= display.x * 0.9f / width;
        CenteredText(list, fonts_.Pick(size, true), size, display.x * 0.5f,
                     top.y + (height - size) * 0.5f, kInk, text);
    }
    const auto& showing = network->Current();
    if (!showing) return false;

    // A window over everything, so the card takes the pointer from the game below.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(display);
    // The window itself stays invisible: it exists for input, while the card's shapes go to the
    // foreground list.
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::Begin("##house_ad", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    list.AddRectFilled(ImVec2(0.0f, 0.0f), display, kShade);
    // Text, ring and button scale with the height alone, in units of a 1920-pixel-high screen,
    // while the card's sides follow the width. At 1080x1920 a unit is 1 and the card runs from
    // (86.4, 384) to (993.6, 1497.6).
    const float unit = display.y / 1920.0f;
    const ImVec2 cardMin(display.x * 0.08f, display.y * 0.2f);
    const ImVec2 cardMax(display.x * 0.92f, display.y * 0.78f);
    list.AddRectFilled(cardMin, cardMax, kCard, 36.0f * unit);
    list.AddRectFilled(cardMin, ImVec2(cardMax.x, cardMin.y + 160.0f * unit), kAccent, 36.0f * unit,
                       ImDrawFlags_RoundCornersTop);
    const float centre = display.x * 0.5f;
    const bool isRewarded = showing->format == Varnel::AdFormat::Rewarded;
    const float left = network->CountdownLeft();
    const bool isOver = left <= 0.0f;
    CenteredText(list, fonts_.Pick(64.0f * unit, true), 64.0f * unit, centre,
                 cardMin.y + 46.0f * unit, kCard, isRewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
    CenteredText(list, fonts_.Pick(88.0f * unit, true), 88.0f * unit, centre,
                 cardMin.y + 300.0f * unit, kInk, "Siegeworks Tactics");
    CenteredText(list, fonts_.Pick(44.0f * unit, false), 44.0f * unit, centre,
                 cardMin.y + 420.0f * unit, kMuted, "Raise towers. Hold the pass. Free to play.");
    // The countdown ring: a full circle drains as the seconds run out.
    const ImVec2 ring(centre, cardMin.y + 720.0f * unit);
    const float radius = 150.0f * unit;
    // A duration of zero would divide by zero; it gives an empty ring instead.
    const float share = showing->durationSeconds > 0.0f ? left / showing->durationSeconds : 0.0f;
    list.AddCircle(ring, radius, IM_COL32(220, 210, 190, 255), 64, 18.0f * unit);
    if (share > 0.0f) {
        // Minus a quarter turn is the top of the circle, and angles grow clockwise on screen. With
        // 3 of 5 seconds left the share is 0.6, an arc of 216 degrees; its start stays at the top
        // while its end moves back towards it.
        const float start = -kPi * 0.5f;
        list.PathArcTo(ring, radius, start, start + share * 2.0f * kPi, 64);
        list.PathStroke(kAccent, 0, 18.0f * unit);
    }
    // Rounded up, so 4.2 seconds left reads 5 and the 0 appears only when the ad can be closed.
    const std::string seconds = isOver ? "0" : fmt::format("{}", static_cast<int>(std::ceil(left)));
    CenteredText(list, fonts_.Pick(88.0f * unit, true), 88.0f * unit, ring.x, ring.y - 48.0f * unit,
                 kInk, seconds);
    std::string status;
    if (isRewarded) {
        status =
            isOver ? "Reward earned - close to collect it" : "Watch to the end for your reward";
    } else {
        status = isOver ? "You can close the ad now" : "The ad can be closed when the time is up";
    }
    CenteredText(list, fonts_.Pick(44.0f * unit, false), 44.0f * unit, centre,
                 ring.y + radius + 50.0f * unit, kMuted, status);
    bool clicked = false;
    // The button exists only after the countdown, so a click before that cannot make Draw return
    // true.
    if (isOver) {
        const float side = 110.0f * unit;
        const ImVec2 button(display.x - side - 32.0f * unit, 32.0f * unit);  // the screen's corner
        // The clickable square and the drawn circle share one origin and side, and must be moved
        // together. At 1080x1920 the square starts at (938, 32).
        ImGui::SetCursorScreenPos(button);
        clicked = ImGui::InvisibleButton("##close_ad", ImVec2(side, side));
        const ImVec2 mid(button.x + side * 0.5f, button.y + side * 0.5f);
        list.AddCircleFilled(mid, side * 0.5f, kCard, 32);
        const float arm = side * 0.22f;
        list.AddLine(ImVec2(mid.x - arm, mid.y - arm), ImVec2(mid.x + arm, mid.y + arm), kAccent,
                     10.0f * unit);
        list.AddLine(ImVec2(mid.x + arm, mid.y - arm), ImVec2(mid.x - arm, mid.y + arm), kAccent,
                     10.0f * unit);
    }
    // End must match Begin on every path, so nothing between them may return early.
    ImGui::End();
    return clicked;
}

float AdOverlay::BannerHeight() {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    Varnel::LocalAdNetwork* network = services ? services->AdNetwork() : nullptr;
    if (!network || !network->IsBannerShowing() || network->Current()) return 0.0f;
    return services->Ads().GetBannerHeight();
}

// Call this after Draw has returned, since Draw reads the current ad up to its end. Without
// running services or a network it does nothing.
void AdOverlay::ApplyClose() {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    if (Varnel::LocalAdNetwork* network = services ? services->AdNetwork() : nullptr) {
        network->Close();
    }
}

}  // namespace Frontend
