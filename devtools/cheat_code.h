#pragma once
// The hidden developer panel's model: entries (a button, a button with text inputs, a button
// with a drop-down) that any part of the game registers, the search over them, the corner-tap
// access with its daily code, and the panel's state. It draws nothing: the window's front-end
// draws it and scripts drive it through the same calls.
//
// Access: a release of the pointer in an enabled corner is a corner tap, any other release
// restarts the count. The long series opens the code prompt (the panel once the code was
// accepted in this run); the short series opens the panel only after the code was accepted.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "devtools/log_history.h"
#include "engine/component.h"
#include "engine/signal.h"

namespace Engine {
class BuildSettings;
}

namespace VarnelModules {

struct CheatCodeSettings {
    static constexpr std::string_view SHORT_SERIES_SETTING = "cheatShortSeries";
    static constexpr std::string_view LONG_SERIES_SETTING = "cheatLongSeries";

    int shortSeries = 5;  // corner taps that open the panel once the code was accepted
    int longSeries = 12;  // corner taps that open the code prompt
    int64_t passwordOffset = 0;

    // Series below 1, a short series not below the long one, or an offset that is no whole
    // number log one line and keep the defaults.
    static CheatCodeSettings FromBuildSettings(const Engine::BuildSettings& settings);
};

class CheatCode : public Engine::Behaviour {
public:
    enum class CheatCodeType { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };
    enum class ShowCheatCodeState { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };
    enum PositionActivate : int { TopLeft = 1, TopRight = 2, BotLeft = 4, BotRight = 8 };
    enum class CheatCodeExceptionType { Exception = 0, OutOfRange = 1, Null = 2 };

    struct InputParam {
        std::string label;
        std::string value;  // the text the field edits; actions parse it
    };

    // The list's scroll position and rectangle are the drawing's own window state.
    struct DropdownParam {
        int value = 0;  // the selected index
        std::vector<std::string> options;
        bool isShowOption = false;  // the list is open
        // The selected option; null when value lies outside options (a stored group of -1).
        const std::string* selected() const;
    };

    struct CheatCodeParam;
    using Action = std::function<void(CheatCodeParam&)>;

    struct CheatCodeParam {
        CheatCodeType type = CheatCodeType::Button;
        Action action;
        std::string buttonText;  // also the entry's key
        std::vector<InputParam> inputParams;
        DropdownParam dropdownParam;
    };
    using Entry = std::shared_ptr<CheatCodeParam>;

    // A field of a record that the panel edits in place; it must outlive the panel's entries.
    struct ObjectField {
        using Ref = std::variant<bool*, int*, int64_t*, float*, double*, std::string*>;
        std::string_view name;
        Ref ref;
    };

    static constexpr std::string_view APPLOVIN_VERBOSE_LOGGING = "APPLOVIN_VERBOSE_LOGGING";

    int positionActivate = TopRight | BotLeft;  // editor value
    float topOffset = 0.0f;  // editor value: share of the screen height kept free at the top

    Engine::Signal<> onCheatCodeOpen;
    Engine::Signal<> onCheatCodeClose;
    Engine::Signal<ShowCheatCodeState> onCheatCodeStateChange;
    bool haveOpenedCheatCode = false;

    CheatCode() = default;
    CheatCode(const CheatCode& other);  // a clone takes the editor values only
    ~CheatCode() override;

    // [SECTION] Settings and the panel's host
    // Before Awake; without it Awake reads the application's build settings.
    void Setup(CheatCodeSettings settings) {
        settings_ = settings;
        setUp_ = true;
    }
    const CheatCodeSettings& Settings() const { return settings_; }
    // The panel of the running scene (the module host's); null while there is none.
    static CheatCode* Current();

    // [SECTION] Entries
    // The panel's search rule, also the log viewer's: the text holds the search in any letter
    // case (an empty search matches everything).
    static bool MatchesSearch(std::string_view text, std::string_view search);
    // Removes every entry with the text, then appends a new one, which the caller fills.
    CheatCodeParam& AddCheatCode(CheatCodeType type, std::string_view buttonText);
    CheatCodeParam& AddCheatCodeButton(std::string_view buttonText, Action onClick);
    CheatCodeParam& AddCheatCodeButtonWithInput(std::string_view buttonText, Action onClick,
                                                std::vector<InputParam> inputParams);
    CheatCodeParam& AddCheatCodeButtonWithDropdown(std::string_view buttonText, Action onClick,
                                                   std::vector<std::string> options,
                                                   int defaultValue);
    CheatCodeParam* GetCheatCodeParam(std::string_view buttonText);  // first match or null
    void RemoveCheatCodeButtonByName(std::string_view buttonText);
    // "Toggle {class} Params" plus one entry per field: a bool flips on a press, a number or a
    // text takes the input; onChange (may be empty) runs after each change.
    void AddCheatCodeFromObject(std::string_view className, std::span<const ObjectField> fields,
                                std::function<void()> onChange);
    // Shows the class's hidden field entries again (true) or hides the visible ones (false).
    bool ToggleClassParam(std::string_view className);
    std::span<const Entry> Entries() const { return m_CheatCodeParamList; }  // visible, in order
    // The search shows the entries whose text contains the search text, both lower-cased.
    bool IsSearched(const CheatCodeParam& entry) const;  // allocates nothing
    std::vector<CheatCodeParam*> SearchedEntries() const;

    // [SECTION] Running entries: an action's parse error or exception is caught and logged with
    // the entry's text; the panel stays as it was.
    void Press(CheatCodeParam& entry);
    void ToggleOptions(CheatCodeParam& entry);  // opens or closes the drop-down list
    // Closes the list, selects the option and runs the action; false for an index outside it.
    bool ChooseOption(CheatCodeParam& entry, int index);

    // [SECTION] State and access
    ShowCheatCodeState showCheatCodeState() const { return m_ShowCheatCodeState; }
    void SetCheatCodeState(ShowCheatCodeState state);
    // A release of the pointer at a screen point (pixels, origin lower left) on a screen of
    // the size; the frame's releases come here from Update.
    void OnPointerRelease(glm::vec2 point, glm::vec2 screen);
    int TestIndex() const { return m_TestIndex; }
    bool HaveInputPassword() const { return m_HaveInputPassword; }
    std::string GetOTPPassword() const;  // today's code (UTC day of the scene's clock)
    void SetPasswordText(std::string text) { m_PasswordInputEditString = std::move(text); }
    const std::string& PasswordText() const { return m_PasswordInputEditString; }
    std::string& EditPasswordText() { return m_PasswordInputEditString; }  // the prompt's field
    // Accepts the prompt's text when it matches the code, trimmed and lower-cased.
    void CheckPassword();
    void SetSearchText(std::string text) { m_InputSearchString = std::move(text); }
    const std::string& SearchText() const { return m_InputSearchString; }
    std::string& EditSearchText() { return m_InputSearchString; }  // the panel's field

    // [SECTION] Diagnostics shown beside the panel
    bool IsReporterShown() const { return reporterShown_; }
    void SetReporterShown(bool shown) { reporterShown_ = shown; }
    bool IsFpsShown() const { return fpsShown_; }
    bool IsMediationDebuggerShown() const { return mediationDebuggerShown_; }
    void SetMediationDebuggerShown(bool shown) { mediationDebuggerShown_ = shown; }
    const LogHistory& Logs() const { return logs_; }

    // [SECTION] Resets: nothing is saved afterwards and the application quits.
    void ResetPlayerData();                 // every stored setting deleted, at once
    void ResetPlayerDataWithoutChangeAb();  // only the save record emptied

    void Awake() override;  // the built-in entries
    void Start() override;  // "Set Rev all ad"
    void Update() override;
    void OnDestroy() override;

private:
    void AddBuiltInEntries();
    void AddDiagnosticEntries();
    void AddDataEntries();
    void AddAdEntries();
    void AddObjectField(std::string_view className, const ObjectField& field,
                        const std::function<void()>& onChange);
    void RemoveByPrefix(std::string_view prefix);
    void ToggleStoredSwitch(CheatCodeParam& entry, std::string_view key, std::string_view format);

    CheatCodeSettings settings_;
    bool setUp_ = false;
    ShowCheatCodeState m_ShowCheatCodeState = ShowCheatCodeState::Hide;
    std::vector<Entry> m_CheatCodeParamList;
    std::map<std::string, std::vector<Entry>, std::less<>> dictionaryCheatCodeFromObject;
    int m_TestIndex = 0;
    bool m_HaveInputPassword = false;
    std::string m_PasswordInputEditString;
    std::string m_InputSearchString;
    bool reporterShown_ = false;
    bool fpsShown_ = false;
    bool mediationDebuggerShown_ = false;
    LogHistory logs_;
};

}  // namespace VarnelModules
