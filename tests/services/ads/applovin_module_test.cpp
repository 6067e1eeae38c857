#include "services/ads/applovin_module.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_behaviour.h"
#include "engine/application.h"
#include "services/platform/local_ad_network.h"
#include "tests/support/scene_fixture.h"

namespace {

using Varnel::AdsEnum;
using Varnel::AdsEventArgs;

class Host : public Varnel::GameBehaviour {};

// The module over the desktop network, 1 s loads; answers are written as "name:ok" / "name:fail".
class ApplovinTest : public Testing::SceneTest {
protected:
    void Start(Varnel::AdsPlatformConfig ids = {"key", "inter", "banner", "reward"}) {
        Varnel::LocalAdNetworkDef def;
        def.loadDelaySeconds = 1.0f;
        network = std::make_unique<Varnel::LocalAdNetwork>(Make("Host").AddComponent<Host>(), def);
        module = std::make_unique<Varnel::ApplovinModule>(*network, nullptr, false);
        // The same ids fill both entries of the config, so a test does not depend on which entry
        // is read.
        module->Init({ids, ids}, {}, true, true, [this](bool ok) { started = ok; }, {});
        RunFrames(1);
    }
    Varnel::AdsCallback Answer(std::string name) {
        return [this, name](const AdsEventArgs& args) {
            answers.push_back(name + (args.isSuccess ? ":ok" : ":fail"));
        };
    }

    std::unique_ptr<Varnel::LocalAdNetwork> network;
    // Start hands it the network by reference, so it is declared after the network and destroyed
    // before it.
    std::unique_ptr<Varnel::ApplovinModule> module;
    bool started = false;
    std::vector<std::string> answers;
};

TEST_F(ApplovinTest, WithoutAKeyNothingStartsAndEverythingFails) {
    Start({"  ", "inter", "banner", "reward"});  // the key trims to nothing
    RunFrames(10);
    EXPECT_FALSE(started);
    for (const AdsEnum kind : {AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        module->Load(kind, Answer("load"));
        module->Show(kind, Answer("show"));
        EXPECT_FALSE(module->IsLoaded(kind));
    }
    // One failed load and one failed show for each of the three kinds. No frame runs inside the
    // loop, so these failures are answered within the call itself.
    const std::vector<std::string> failed{"load:fail", "show:fail", "load:fail",
                                          "show:fail", "load:fail", "show:fail"};
    EXPECT_EQ(answers, failed);
}

TEST_F(ApplovinTest, LoadsFollowTheirRulesPerKind) {
    Start({"key", "", "banner", "reward"});
    ASSERT_TRUE(started);
    module->Load(AdsEnum::INTERSTITIAL, Answer("inter"));  // no unit id
    // The banner answers ok before a frame has run, so its callback does not wait out the
    // one-second load.
    module->Load(AdsEnum::BANNER_BOTTOM, Answer("banner"));
    EXPECT_EQ(answers, (std::vector<std::string>{"inter:fail", "banner:ok"}));
    answers.clear();
    // A second rewarded request while one loads: only the newest callback hears the answer.
    module->Load(AdsEnum::REWARD, Answer("first"));
    module->Load(AdsEnum::REWARD, Answer("second"));
    EXPECT_TRUE(network->IsLoading("reward"));
    RunFrames(70);
    EXPECT_EQ(answers, std::vector<std::string>{"second:ok"});
    // A ready rewarded ad answers nothing to a new request.
    module->Load(AdsEnum::REWARD, Answer("again"));
    RunFrames(70);
    EXPECT_EQ(answers, std::vector<std::string>{"second:ok"});
}

TEST_F(ApplovinTest, AReadyInterstitialAnswersALoadAtOnce) {
    Start();
    module->Load(AdsEnum::INTERSTITIAL, {});
    RunFrames(70);
    ASSERT_TRUE(module->IsLoaded(AdsEnum::INTERSTITIAL));
    module->Load(AdsEnum::INTERSTITIAL, Answer("inter"));
    EXPECT_EQ(answers, std::vector<std::string>{"inter:ok"});
    module->Show(AdsEnum::REWARD, Answer("reward"));  // nothing loaded: FAIL_NOT_LOADED
    EXPECT_EQ(answers.back(), "reward:fail");
}

}  // namespace

// The banner keeps a modest share of the window's height at every shape of window: its height
// follows the interface's scale, not the width.
TEST_F(ApplovinTest, TheBannerKeepsItsShareOfTheHeight) {
    Start();
    const glm::vec2 saved = Engine::Application::ScreenSize();
    const glm::vec2 windows[] = {{360, 640},  {1080, 1920}, {800, 800},
                                 {1280, 720}, {1920, 1080}, {2560, 1440}};
    for (const glm::vec2 window : windows) {
        Engine::Application::SetScreenSize(window);
        const float share = module->GetBannerHeight() / window.y;
        EXPECT_GT(share, 0.05f) << window.x << "x" << window.y;
        EXPECT_LT(share, 0.08f) << window.x << "x" << window.y;
    }
    Engine::Application::SetScreenSize(saved);
}
