/*
 * Runs the developer panel: a list of named entries, the corner taps and password that open it,
 * and the running of an entry's action. Update passes finished touches to OnPointerRelease, which
 * counts taps in the allowed corners. A long series asks for the password, CheckPassword compares
 * it, and from then on the short series is enough. SetCheatCodeState opens and closes the panel
 * and turns the scene's pointer events off meanwhile. Entries are found by their button text,
 * which their actions may change. Awake must come before Update, since it loads the settings and
 * registers the instance.
 */
#include "devtools/cheat_code.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "devtools/entry_input.h"
#include "devtools/one_time_password.h"
#include "engine/application.h"
#include "engine/build_settings.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/number_parse.h"
#include "engine/scene.h"
#include "services/support/module_controller.h"

namespace VarnelModules {

namespace {

constexpr float kCornerShare = 0.2f;  // of the screen's width and height

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

CheatCodeSettings CheatCodeSettings::FromBuildSettings(const Engine::BuildSettings& settings) {
    CheatCodeSettings result;
    // An absent key takes the default, so a single configured value is compared with the other's
    // default. The pair is accepted or dropped as a whole: 5 and 5 fails because short must be
    // below long.
    const int shortSeries = settings.GetInt(SHORT_SERIES_SETTING, result.shortSeries);
    const int longSeries = settings.GetInt(LONG_SERIES_SETTING, result.longSeries);
    if (shortSeries >= 1 && shortSeries < longSeries) {
        result.shortSeries = shortSeries;
        result.longSeries = longSeries;
    } else {
        Engine::Debug::LogError(
            fmt::format("{}: {} and {} need 1 <= short < long; the defaults {} and {} apply",
                        settings.File().string(), SHORT_SERIES_SETTING, LONG_SERIES_SETTING,
                        result.shortSeries, result.longSeries));
    }
    const std::string offset = settings.GetString(kPasswordOffsetSetting);
    if (const std::optional<int64_t> parsed = Engine::ParseInt64(offset)) {
        result.passwordOffset = *parsed;
    } else {
        Engine::Debug::LogError(fmt::format("{}: {} is not a whole number; 0 applies",
                                            settings.File().string(), kPasswordOffsetSetting));
    }
    return result;
}

const std::string* CheatCode::DropdownParam::selected() const {
    // An out-of-range value, such as any value while options is empty, means nothing is chosen.
    // The sign is tested first because a negative int would become a huge size_t.
    if (value < 0 || static_cast<size_t>(value) >= options.size()) return nullptr;
    return &options[static_cast<size_t>(value)];
}

// Copies the placement and the settings, with setUp_ so that Awake of the copy keeps them instead
// of loading again. Entries stay behind: their actions may hold the source's this pointer, as the
// toggles from AddCheatCodeFromObject do. Password state and tap count are not carried over
// either.
CheatCode::CheatCode(const CheatCode& other)
    : Engine::Behaviour(other),
      positionActivate(other.positionActivate),
      topOffset(other.topOffset),
      settings_(other.settings_),
      setUp_(other.setUp_) {}

CheatCode::~CheatCode() {
    // Covers an object destroyed without OnDestroy. The test leaves another instance registered if
    // it has taken this one's place.
    if (ModuleController::cheatCode == this) ModuleController::cheatCode = nullptr;
}

CheatCode* CheatCode::Current() {
    return ModuleController::cheatCode;
}

// [SECTION] Entries

CheatCode::CheatCodeParam& CheatCode::AddCheatCode(CheatCodeType type,
                                                   std::string_view buttonText) {
    // An entry with the same text is replaced, and the new one goes to the end of the list. The
    // returned reference points at the shared object, so it survives growth of the list but not
    // the removal of the entry.
    RemoveCheatCodeButtonByName(buttonText);
    auto entry = std::make_shared<CheatCodeParam>();
    entry->type = type;
    entry->buttonText = std::string(buttonText);
    m_CheatCodeParamList.push_back(entry);
    return *entry;
}

CheatCode::CheatCodeParam& CheatCode::AddCheatCodeButton(std::string_view buttonText,
                                                         Action onClick) {
    CheatCodeParam& entry = AddCheatCode(CheatCodeType::Button, buttonText);
    entry.action = std::move(onClick);
    return entry;
}

CheatCode::CheatCodeParam& CheatCode::AddCheatCodeButtonWithInput(
    std::string_view buttonText, Action onClick, std::vector<InputParam> inputParams) {
    CheatCodeParam& entry = AddCheatCode(CheatCodeType::ButtonWithInputText, buttonText);
    entry.action = std::move(onClick);
    entry.inputParams = std::move(inputParams);
    return entry;
}

CheatCode::CheatCodeParam& CheatCode::AddCheatCodeButtonWithDropdown(
    std::string_view buttonText, Action onClick, std::vector<std::string> options,
    int defaultValue) {
    CheatCodeParam& entry = AddCheatCode(CheatCodeType::ButtonWithDropdown, buttonText);
    entry.action = std::move(onClick);
    entry.dropdownParam.options = std::move(options);
    entry.dropdownParam.value = defaultValue;
    return entry;
}

CheatCode::CheatCodeParam* CheatCode::GetCheatCodeParam(std::string_view buttonText) {
    // Looks for the present text: once "Toggle Game Params" has been pressed, it is found as
    // "Toggle Game Params: False" instead.
    const auto it = std::ranges::find(m_CheatCodeParamList, buttonText,
                                      [](const Entry& entry) { return entry->buttonText; });
    return it == m_CheatCodeParamList.end() ? nullptr : it->get();
}

void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) {
    std::erase_if(m_CheatCodeParamList,
                  [&](const Entry& entry) { return entry->buttonText == buttonText; });
}

void CheatCode::RemoveByPrefix(std::string_view prefix) {
    // Works on the listed entries alone; those hidden by ToggleClassParam sit in
    // dictionaryCheatCodeFromObject and have to be erased there separately.
    std::erase_if(m_CheatCodeParamList,
                  [&](const Entry& entry) { return entry->buttonText.starts_with(prefix); });
}

bool CheatCode::MatchesSearch(std::string_view text, std::string_view search) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    return search.empty() ||
           std::search(text.begin(), text.end(), search.begin(), search.end(), same) != text.end();
}

bool CheatCode::IsSearched(const CheatCodeParam& entry) const {
    return MatchesSearch(entry.buttonText, m_InputSearchString);
}

// The pointers are borrowed from the list and hold until their entry is removed, so take them anew
// after running an action.
std::vector<CheatCode::CheatCodeParam*> CheatCode::SearchedEntries() const {
    std::vector<CheatCodeParam*> shown;
    for (const Entry& entry : m_CheatCodeParamList) {
        if (IsSearched(*entry)) shown.push_back(entry.get());
    }
    return shown;
}

// [SECTION] Entries from an object

void CheatCode::AddCheatCodeFromObject(std::string_view className,
                                       std::span<const ObjectField> fields,
                                       std::function<void()> onChange) {
    // Entries of an earlier opening go, whatever their text says now or whether they were
    // hidden: a bool's text holds its value and the toggle's its last result.
    const std::string toggleText = fmt::format("Toggle {} Params", className);
    RemoveByPrefix(toggleText);
    RemoveByPrefix(std::string(className) + "/");
    dictionaryCheatCodeFromObject.erase(std::string(className));
    AddCheatCodeButton(toggleText, [this, name = std::string(className)](CheatCodeParam& entry) {
        const bool shown = ToggleClassParam(name);
        entry.buttonText = fmt::format("Toggle {0} Params: {1}", name, shown ? "True" : "False");
    });
    for (const ObjectField& field : fields) AddObjectField(className, field, onChange);
}

void CheatCode::AddObjectField(std::string_view className, const ObjectField& field,
                               const std::function<void()>& onChange) {
    // The actions keep the raw member pointer, so the object behind the fields must outlive its
    // entries. onChange is copied into them because presses come after this call has returned.
    const std::string key = fmt::format("{}/{}", className, field.name);
    const auto changed = [onChange] {
        if (onChange) onChange();
    };
    std::visit(
        [&](auto* member) {
            using T = std::remove_pointer_t<decltype(member)>;
            if constexpr (std::is_same_v<T, bool>) {
                // A bool's text carries its value, as in "Game/Sound: True", so it is built anew
                // after the flip. Its name therefore changes with each press, while the other
                // types keep the bare key.
                const auto text = [key, member] {
                    return fmt::format("{}: {}", key, *member ? "True" : "False");
                };
                AddCheatCodeButton(text(), [member, text, changed](CheatCodeParam& entry) {
                    *member = !*member;
                    entry.buttonText = text();
                    changed();
                });
            } else {
                // The input starts with the member's value at this moment; nothing here refreshes
                // it when the member changes elsewhere.
                std::string value;
                if constexpr (std::is_same_v<T, std::string>) {
                    value = *member;
                } else {
                    value = fmt::format("{}", *member);
                }
                AddCheatCodeButtonWithInput(key,
                                            [member, changed](CheatCodeParam& entry) {
                                                if constexpr (std::is_same_v<T, std::string>) {
                                                    *member = InputText(entry);
                                                } else if constexpr (std::is_same_v<T, int>) {
                                                    *member = InputInt(entry);
                                                } else if constexpr (std::is_same_v<T, int64_t>) {
                                                    *member = InputInt64(entry);
                                                } else if constexpr (std::is_same_v<T, float>) {
                                                    *member = InputFloat(entry);
                                                } else {
                                                    *member = InputDouble(entry);
                                                }
                                                changed();
                                            },
                                            {InputParam{key, std::move(value)}});
            }
        },
        field.ref);
}

bool CheatCode::ToggleClassParam(std::string_view className) {
    // A non-empty hidden group means the entries are to be shown again. They return at the end of
    // the list, not at their old places.
    const auto hidden = dictionaryCheatCodeFromObject.find(className);
    if (hidden != dictionaryCheatCodeFromObject.end() && !hidden->second.empty()) {
        std::ranges::move(hidden->second, std::back_inserter(m_CheatCodeParamList));
        dictionaryCheatCodeFromObject.erase(hidden);
        return true;
    }
    // The slash keeps "Game/Gold" apart from "GameData/Gold".
    const std::string prefix = std::string(className) + "/";
    std::vector<Entry>& store = dictionaryCheatCodeFromObject[std::string(className)];
    // The entries must be copied out before RemoveByPrefix, since the stored pointers are what
    // keeps them alive. If none matches, an empty group remains and the next press comes here
    // again.
    for (const Entry& entry : m_CheatCodeParamList) {
        if (entry->buttonText.starts_with(prefix)) store.push_back(entry);
    }
    RemoveByPrefix(prefix);
    return false;
}

// [SECTION] Running entries

void CheatCode::Press(CheatCodeParam& entry) {
    if (!entry.action) return;
    // The action may replace or remove its own entry: keep it alive while it runs.
    Entry keep;
    for (const Entry& listed : m_CheatCodeParamList) {
        if (listed.get() == &entry) keep = listed;
    }
    // Copied first because the action may rewrite buttonText, and the log names what was pressed.
    const std::string text = entry.buttonText;
    try {
        entry.action(entry);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(
            fmt::format("Developer panel: \"{}\" failed: {}", text, error.what()));
    }
}

void CheatCode::ToggleOptions(CheatCodeParam& entry) {
    entry.dropdownParam.isShowOption = !entry.dropdownParam.isShowOption;
}

bool CheatCode::ChooseOption(CheatCodeParam& entry, int index) {
    DropdownParam& dropdown = entry.dropdownParam;
    if (index < 0 || static_cast<size_t>(index) >= dropdown.options.size()) return false;
    dropdown.isShowOption = false;
    // Stored before Press so that the action sees the new choice through selected().
    dropdown.value = index;
    Press(entry);
    return true;
}

// [SECTION] State and access

void CheatCode::SetCheatCodeState(ShowCheatCodeState state) {
    // The old state is kept because the two blocks below differ: setting Hide emits
    // onCheatCodeClose even when already hidden, while onCheatCodeOpen comes when Hide is left.
    // Going from the password input to the panel is therefore no second opening.
    const ShowCheatCodeState old = m_ShowCheatCodeState;
    m_ShowCheatCodeState = state;
    onCheatCodeStateChange.Emit(state);
    Engine::Input& input = GetScene().GetInput();
    if (state == ShowCheatCodeState::Hide) {
        input.SetPointerEventsEnabled(true);
        onCheatCodeClose.Emit();
    }
    if (old == ShowCheatCodeState::Hide && state != ShowCheatCodeState::Hide) {
        haveOpenedCheatCode = true;
        input.SetPointerEventsEnabled(false);
        onCheatCodeOpen.Emit();
    }
}

void CheatCode::OnPointerRelease(glm::vec2 point, glm::vec2 screen) {
    // Here y grows upwards. On a 1000 by 2000 screen, left is x < 200, right x > 800 and bottom y
    // < 400; with a topOffset of 0.05, top is y > 0.75 * 2000 = 1500.
    const bool left = point.x < kCornerShare * screen.x;
    const bool right = point.x > (1.0f - kCornerShare) * screen.x;
    const bool bottom = point.y < kCornerShare * screen.y;
    const bool top = point.y > (1.0f - kCornerShare - topOffset) * screen.y;
    const bool corner = ((positionActivate & TopLeft) && top && left) ||
                        ((positionActivate & TopRight) && top && right) ||
                        ((positionActivate & BotLeft) && bottom && left) ||
                        ((positionActivate & BotRight) && bottom && right);
    if (!corner) {
        m_TestIndex = 0;
        return;
    }
    // With a short series of 3 and a long one of 6, the third tap in a row opens the panel once
    // the password has been given; before that, the sixth brings up the password input.
    ++m_TestIndex;
    if (m_HaveInputPassword && m_TestIndex == settings_.shortSeries) {
        m_TestIndex = 0;
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    } else if (m_TestIndex >= settings_.longSeries) {
        m_TestIndex = 0;
        SetCheatCodeState(m_HaveInputPassword ? ShowCheatCodeState::ShowCheatCode
                                              : ShowCheatCodeState::ShowPasswordInput);
    } else if (!m_HaveInputPassword && m_ShowCheatCodeState != ShowCheatCodeState::Hide) {
        // A corner tap while the password is asked for closes the input. The count is not reset,
        // so that tap is already the first of a new series.
        SetCheatCodeState(ShowCheatCodeState::Hide);
    }
}

std::string CheatCode::GetOTPPassword() const {
    return OneTimePassword(GetScene().GetTime().UtcNow(), settings_.passwordOffset);
}

void CheatCode::CheckPassword() {
    // Update calls this each frame, so the password is accepted as soon as it matches, without a
    // confirming step. Blanks around it and the case of typed letters do not count.
    if (m_ShowCheatCodeState != ShowCheatCodeState::ShowPasswordInput) return;
    if (Lowered(Trimmed(m_PasswordInputEditString)) != GetOTPPassword()) return;
    m_HaveInputPassword = true;
    m_PasswordInputEditString.clear();
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
}

// [SECTION] Frame calls

void CheatCode::Awake() {
    // An object whose setUp_ is already true, such as a copy of a set-up one, keeps the settings
    // it has.
    if (!setUp_) {
        Setup(CheatCodeSettings::FromBuildSettings(Engine::BuildSettings::Load(
            Engine::Application::ContentPath() / Engine::BuildSettings::kContentPath)));
    }
    ModuleController::cheatCode = this;
    logs_.Start();
    AddBuiltInEntries();
}

void CheatCode::Update() {
    const Engine::Input& input = GetScene().GetInput();
    const glm::vec2 screen = Engine::Application::ScreenSize();
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Engine::Touch touch = input.GetTouch(i);
        if (touch.phase == Engine::TouchPhase::Ended) OnPointerRelease(touch.position, screen);
    }
    CheckPassword();
}

void CheatCode::OnDestroy() {
    logs_.Stop();
    // The panel may still be open at this point, and without this call the scene's pointer events
    // would stay off.
    GetScene().GetInput().SetPointerEventsEnabled(true);
    if (ModuleController::cheatCode == this) ModuleController::cheatCode = nullptr;
}

}  // namespace VarnelModules
