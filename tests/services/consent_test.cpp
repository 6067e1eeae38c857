// The consent step before the game: on record, not needed, asked, or asked after the SDK's
// silence; the panel's two buttons and the spinner.

#include "services/consent/consent_controller.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/build_settings.h"
#include "engine/game_object.h"
#include "engine/memory_stored_settings.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "services/consent/consent_mock.h"
#include "services/controller/services_controller.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/scoped_environment.h"

namespace {

using Varnel::ConsentController;
using Varnel::ConsentDialogState;

constexpr std::string_view kPrivacy = "https://privacy.example.test/siegeworks";

class ConsentTest : public Testing::SceneTest {
protected:
    // The consent canvas with its spinner and panel, and the services' configuration with key.
    ConsentController& Build(std::string key, std::optional<ConsentDialogState> answer) {
        // The services come first because the consent step takes the ad key from their
        // configuration; LocateController makes them findable before the step starts.
        auto& services = Make("Services").AddComponent<Varnel::ServicesController>();
        Varnel::ServicesDef def;
        def.store = &store;
        services.Setup(def);
        services.config.ApplovinConfig.android.appID = std::move(key);
        services.LocateController();

        Engine::GameObject& root = Make("Consent");
        auto& consent = root.AddComponent<ConsentController>();
        // The canvas and the panel begin hidden. The spinner is active itself but hidden by its
        // parent, so switching the canvas on is enough to show it.
        consent.canvasConsent = &MakeInactive("Canvas", &root);
        consent.loadingObj = &Make("Loading", consent.canvasConsent);
        consent.panelConsent = &MakeInactive("Panel", consent.canvasConsent);
        consent.btnConsentURL =
            &Make("Privacy", consent.panelConsent).AddComponent<Engine::Button>();
        consent.btnAccept = &Make("Accept", consent.panelConsent).AddComponent<Engine::Button>();
        Varnel::ConsentSetup setup;
        setup.store = &store;
        setup.privacyPageUrl = std::string(kPrivacy);
        // Answers inside the call, so with an answer the decision has been made by the time Build
        // returns. Without one the callback is dropped and only the wait can move things on. The
        // answer is copied because this function outlives Build's parameters.
        setup.startSdk = [this, answer](const std::string& startedKey,
                                        std::function<void(ConsentDialogState)> onStarted) {
            sdkKey = startedKey;
            if (answer) onStarted(*answer);
        };
        consent.Setup(std::move(setup));
        // A counter and not a flag, so that finishing twice would be noticed.
        consent.StartGetConsent([this] { ++done; });
        return consent;
    }
    // Looks at the whole chain of parents, because an active child of a hidden canvas is not on
    // screen.
    bool Shows(const Engine::GameObject* object) const { return object->ActiveInHierarchy(); }

    Engine::MemoryStoredSettings store;
    std::optional<std::string> sdkKey;  // the key the SDK was started with
    int done = 0;
    // With both display variables blank there is no desktop to open a page on, so the privacy
    // button logs the address and no browser starts during the tests.
    Testing::ScopedEnvironment noX11{"DISPLAY", ""};
    Testing::ScopedEnvironment noWayland{"WAYLAND_DISPLAY", ""};
};

// One way the consent step can go: the stored state, key and SDK answer it starts from, and then
// what is expected of it.
struct ConsentCase {
    const char* name;
    bool isOnRecord;
    std::string key;
    std::optional<ConsentDialogState> answer;  // none: the SDK stays silent
    bool isDoneAtOnce;
    bool isSdkStarted;
    bool isError;
};

class ConsentCases : public ConsentTest, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentCases, DecideWhetherThePlayerIsAsked) {
    const ConsentCase& c = GetParam();
    if (c.isOnRecord) store.SetInt("IS_ACCEPT_CONSENT", 1);
    ConsentController& consent = Build(c.key, c.answer);
    EXPECT_EQ(sdkKey.has_value(), c.isSdkStarted);
    if (c.isSdkStarted) {
        EXPECT_EQ(*sdkKey, "sdk-key") << "trimmed";
    }
    EXPECT_EQ(log.Contains("Applovin ID null, cannot init SDK for Consent"), c.isError);
    if (c.isDoneAtOnce) {
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(Shows(consent.canvasConsent));
        // This holds for both ways of finishing at once: the flag was there already, or the SDK
        // said that consent does not apply, which is stored as accepted too.
        EXPECT_EQ(store.GetInt("IS_ACCEPT_CONSENT", 0), 1);
        return;
    }
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Shows(consent.canvasConsent));
    // Only the silent case gets here. At 60 frames a second the panel is still hidden after 9 s
    // and has to be up after 601 frames, just past 10 s.
    if (!c.answer && c.isSdkStarted) {
        EXPECT_TRUE(Shows(consent.loadingObj)) << "the spinner while the SDK is silent";
        RunFrames(9 * 60);
        EXPECT_FALSE(Shows(consent.panelConsent));
        RunFrames(61);
    }
    EXPECT_TRUE(Shows(consent.panelConsent));
    EXPECT_FALSE(Shows(consent.loadingObj));
    // Showing the question stores nothing, so a player who quits here is asked again next time.
    EXPECT_FALSE(store.HasKey("IS_ACCEPT_CONSENT"));
    consent.btnAccept->onClick.Invoke();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Shows(consent.canvasConsent));
    EXPECT_EQ(store.GetInt("IS_ACCEPT_CONSENT", 0), 1);
    // Eleven more seconds outlast the ten-second wait, so a wait left running after the answer
    // would finish the step a second time.
    RunFrames(11 * 60);
    EXPECT_EQ(done, 1) << "once only";
}

// After the name come the stored flag, the key, the SDK's answer, then done at once, SDK started
// and error logged. A stored consent skips the SDK altogether. A blank key also keeps it from
// starting, but logs an error and asks the player, even though the answer would have been that
// consent does not apply.
const ConsentCase kCases[] = {
    {"OnRecord", true, " sdk-key ", ConsentDialogState::Unknown, true, false, false},
    {"NoKey", false, "  ", ConsentDialogState::DoesNotApply, false, false, true},
    {"DoesNotApply", false, " sdk-key ", ConsentDialogState::DoesNotApply, true, true, false},
    {"Unknown", false, " sdk-key ", ConsentDialogState::Unknown, false, true, false},
    {"Applies", false, " sdk-key ", ConsentDialogState::Applies, false, true, false},
    {"Silence", false, " sdk-key ", std::nullopt, false, true, false},
};

// The names become part of the test names, where GoogleTest wants them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Consent, ConsentCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, ThePrivacyButtonOpensThePageAndLeavesThePanel) {
    ConsentController& consent = Build("", ConsentDialogState::Unknown);
    consent.btnConsentURL->onClick.Invoke();
    EXPECT_TRUE(log.Contains("OpenURL: no desktop to open " + std::string(kPrivacy)));
    EXPECT_TRUE(Shows(consent.panelConsent));
    EXPECT_EQ(done, 0);
}

TEST_F(ConsentTest, TheSpinnerTurnsInUnscaledTime) {
    // A silent SDK keeps the spinner on screen for the whole second measured below.
    ConsentController& consent = Build("sdk-key", std::nullopt);
    // With game time stopped, a spinner driven by scaled time would stay at 0 degrees.
    scene.GetTime().SetTimeScale(0.0f);
    RunFrames(60);
    // 60 frames are one second, so the speed is 150 degrees a second. The absolute value leaves
    // the direction open.
    EXPECT_NEAR(std::abs(consent.loadingObj->GetTransform().LocalEulerAngles().z), 150.0f, 0.5f);
}

TEST(ConsentMock, AnswersTheStoredFlag) {
    Engine::MemoryStoredSettings store;
    Varnel::ConsentMock mock(store);
    // Starts without a value, so a callback that never came is not mistaken for the answer false.
    std::optional<bool> answer;
    mock.CheckConsent([&](bool isHave) { answer = isHave; });
    EXPECT_EQ(answer, false);
    mock.SetAcceptConsent();
    mock.CheckConsent([&](bool isHave) { answer = isHave; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(store.GetInt("IS_ACCEPT_CONSENT", 0), 1);
}

TEST(LocalConsentDef, TheRunSettingOrTheKindOfRunDecidesTheSdksAnswer) {
    struct Case {
        const char* json;
        bool isDevice;
        std::optional<ConsentDialogState> expected;
    };
    // Without a setting a device run asks and a desktop run does not. An unrecognised word falls
    // back to that same default and logs one error; silent means that no answer will come, even on
    // a device.
    const Case cases[] = {
        {"{}", true, ConsentDialogState::Unknown},
        {"{}", false, ConsentDialogState::DoesNotApply},
        {R"({"adsConsentState": "ask"})", false, ConsentDialogState::Unknown},
        {R"({"adsConsentState": "applies"})", false, ConsentDialogState::Applies},
        {R"({"adsConsentState": "silent"})", true, std::nullopt},
        {R"({"adsConsentState": "maybe"})", false, ConsentDialogState::DoesNotApply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps the error of one from being counted in the next.
        Testing::LogCapture log;
        const auto settings = Engine::BuildSettings::Parse(c.json, "build.json");
        EXPECT_EQ(Varnel::LocalConsentDef::FromBuildSettings(settings, c.isDevice).state,
                  c.expected);
        EXPECT_EQ(log.Errors().size(),
                  std::string_view(c.json).find("maybe") != std::string_view::npos ? 1u : 0u);
    }
}

}  // namespace
