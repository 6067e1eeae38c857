/*
 * Either answer sets haveAlreadyRate in the save record and closes the popup; LoveIt first opens
 * an address that StoreUrl builds from a build setting and the application's identifier.
 */
#include "ui/popup_rating.h"

#include <fmt/format.h>

#include "data/player_secret.h"
#include "engine/application.h"
#include "engine/build_settings.h"
#include "engine/log.h"

namespace Varnel {

namespace {

// These are the characters a URI may carry unescaped. The explicit ASCII ranges keep the test
// independent of the locale, and bytes above 127 fail it.
bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

void PopupRating::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnNoThanks, [this] { NoThank(); });
    SetEvent(m_BtnLoveIt, [this] { LoveIt(); });
}

void PopupRating::NoThank() {
    PlayerData()->haveAlreadyRate = true;
    Hide(true);
}

void PopupRating::LoveIt() {
    const Engine::BuildSettings settings = Engine::BuildSettings::Load(
        Engine::Application::ContentPath() / Engine::BuildSettings::kContentPath);
    const std::string storeUrl = settings.GetString(STORE_URL_SETTING);
    if (storeUrl.empty()) {
        Engine::Debug::LogWarning(fmt::format("{}: \"{}\" is not set; no store page to open",
                                              settings.File().string(), STORE_URL_SETTING));
    } else {
        Engine::Application::OpenURL(StoreUrl(storeUrl, Engine::Application::Info().identifier));
    }
    // Set on both paths above, so a build without a store address also counts the request as
    // answered.
    PlayerData()->haveAlreadyRate = true;
    Hide(true);
}

std::string PopupRating::StoreUrl(std::string_view storeUrl, std::string_view identifier) {
    std::string url(storeUrl);
    url += storeUrl.find('?') == std::string_view::npos ? "?id=" : "&id=";
    for (const char c : identifier) {
        if (IsUnreserved(c)) {
            url += c;
        } else {
            // A space becomes %20. The cast keeps a byte above 127 from being taken as negative
            // where char is signed, and the width of 2 pads small values with a zero.
            url += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return url;
}

}  // namespace Varnel
