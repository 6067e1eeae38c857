/*
 * Checks how an ad service is chosen by price and how the height of a banner is worked out. The
 * waterfall tests put fake services with a fixed eCPM and a switchable fill behind one module; a
 * show writes the id of the fake that ran into an int they share, and the tests compare that
 * number. The module owns the fakes, so the raw pointers kept beside it hold only until the next
 * build. The banner tests need no ad service: they feed sizes through static formulas and compare
 * the resulting heights.
 */
#include "services/ads/ecpm_ads_module.h"

#include <gtest/gtest.h>

#include "core/game_behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/ads_controller.h"
#include "services/ads/banner_ads_ui.h"
#include "services/controller/services_controller.h"
#include "tests/support/scene_fixture.h"

namespace {

using Varnel::AdsEnum;

// An ad service with a fixed eCPM whose fill the test sets; counts loads and shows.
class PricedAds final : public Varnel::IAdsService {
public:
    PricedAds(double ecpm, bool loaded, int& shownBy, int id)
        : ecpm_(ecpm), loaded_(loaded), shownBy_(shownBy), id_(id) {}
    int loads = 0;
    bool fillOnLoad = false;

    std::string GetInfo(AdsEnum) const override { return "unit"; }
    bool IsAcceptGDPR() const override { return true; }
    // The fill arrives inside the call and the callback is dropped, so the module can learn of it
    // only by asking IsLoaded.
    void Load(AdsEnum, Varnel::AdsCallback) override {
        ++loads;
        if (fillOnLoad) loaded_ = true;
    }
    void Show(AdsEnum, Varnel::AdsCallback) override { shownBy_ = id_; }
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum) const override { return loaded_; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) const override { return ecpm_; }
    float GetBannerHeight() const override { return 0.0f; }

private:
    double ecpm_;
    bool loaded_;
    int& shownBy_;
    int id_;
};

class AdsHost : public Varnel::GameBehaviour {};

class EcpmAdsTest : public Testing::SceneTest {
protected:
    // Default (id 0) and the list (ids 1..) with their eCPM and fill.
    Varnel::EcpmAdsModule& Build(std::pair<double, bool> fallback,
                                 std::vector<std::pair<double, bool>> list) {
        // Can run several times in one test: each call adds a new host and replaces the module,
        // but it appends to entries without emptying it.
        auto& host = Make("Host").AddComponent<AdsHost>();
        auto made = std::make_unique<PricedAds>(fallback.first, fallback.second, shownBy, 0);
        defaults = made.get();
        std::vector<std::unique_ptr<Varnel::IAdsService>> services;
        for (size_t i = 0; i < list.size(); ++i) {
            auto entry = std::make_unique<PricedAds>(list[i].first, list[i].second, shownBy,
                                                     static_cast<int>(i) + 1);
            // The raw pointer has to be taken before the move, which leaves the local unique_ptr
            // empty.
            entries.push_back(entry.get());
            services.push_back(std::move(entry));
        }
        module =
            std::make_unique<Varnel::EcpmAdsModule>(host, std::move(made), std::move(services));
        // Puts only interstitials on the waterfall; other kinds stay with the default service.
        module->SetUseEcpm(AdsEnum::INTERSTITIAL, true);
        return *module;
    }

    int shownBy = -1;
    PricedAds* defaults = nullptr;
    // The entry at index i carries the id i + 1, since 0 belongs to the default.
    std::vector<PricedAds*> entries;
    std::unique_ptr<Varnel::EcpmAdsModule> module;
};

TEST_F(EcpmAdsTest, ShowsOnTheLoadedServiceWithTheBestEcpm) {
    struct Case {
        std::pair<double, bool> fallback;
        std::vector<std::pair<double, bool>> list;
        int shown;
    };
    const Case cases[] = {
        {{1.0, true}, {{5.0, false}, {3.0, true}, {4.0, true}}, 3},  // best loaded entry
        {{9.0, true}, {{5.0, true}}, 0},                             // the default pays more
        {{9.0, false}, {{2.0, false}, {1.0, true}}, 2},              // the only loaded one
    };
    for (const Case& c : cases) {
        // The old pointers belong to the module that Build is about to replace, and would shift
        // the indexes of the new ones.
        entries.clear();
        Build(c.fallback, c.list).Show(AdsEnum::INTERSTITIAL, {});
        EXPECT_EQ(shownBy, c.shown);
    }
    // The last round left 2 in shownBy and a default without a fill, so reading 0 shows that this
    // call reached the default whether or not it was loaded.
    module->Show(AdsEnum::REWARD, {});  // a kind off the waterfall goes to the default
    EXPECT_EQ(shownBy, 0);
}

TEST_F(EcpmAdsTest, TheWaterfallLoadsEntryByEntryUntilOneIsLoaded) {
    Varnel::EcpmAdsModule& ads = Build({1.0, false}, {{8.0, false}, {6.0, false}, {4.0, false}});
    entries[1]->fillOnLoad = true;
    ads.Load(AdsEnum::INTERSTITIAL, {});
    RunFrames(1);
    EXPECT_EQ(entries[0]->loads, 1);
    EXPECT_EQ(entries[1]->loads, 0);  // 2.5 s later
    // 30 frames of 0.1 s make 3 s, enough to pass the 2.5 s wait once but not twice.
    RunFrames(30, 0.1f);
    EXPECT_EQ(entries[1]->loads, 1);
    // Another 6 s would cover two more waits, so a walk that went on would have reached the third
    // entry by now.
    RunFrames(60, 0.1f);
    EXPECT_EQ(entries[2]->loads, 0);  // the second filled: the walk ends there
    EXPECT_TRUE(ads.IsLoaded(AdsEnum::INTERSTITIAL));
}

class BannerAdsUITest : public Testing::SceneTest {};

TEST_F(BannerAdsUITest, TakesTheScaledBannerHeightWithinItsBounds) {
    auto& backdrop = Make("Backdrop");
    auto& rect = backdrop.AddComponent<Engine::RectTransform>();
    auto& layout = backdrop.AddComponent<Engine::LayoutElement>();
    auto& banner = backdrop.AddComponent<Varnel::BannerAdsUI>();
    // The expected height is pixels * reference / screen + 10, held between 100 and 400: 150 *
    // 1920 / 960 + 10 = 310, while 20 + 10 = 30 is raised to 100 and 600 + 10 is cut to 400.
    const std::tuple<float, float, float, float> cases[] = {
        // banner pixels, canvas reference height, screen height, the backdrop's height
        {100.0f, 1920.0f, 1920.0f, 110.0f},
        {150.0f, 1920.0f, 960.0f, 310.0f},
        {20.0f, 1920.0f, 1920.0f, 100.0f},  // at least 100
        {300.0f, 1920.0f, 960.0f, 400.0f},  // at most 400
    };
    for (const auto& [pixels, reference, screen, height] : cases) {
        banner.SetSize(Varnel::AdsController::ScaledBannerHeight(pixels, reference, screen));
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, height) << pixels << " " << screen;
        EXPECT_FLOAT_EQ(layout.preferredSize.y, height);
    }
}

}  // namespace

namespace {

TEST(ServicesBannerHeight, TallScreensGetMoreRoomButOnThreePhones) {
    using Varnel::ServicesController;
    // All rows start from 200 / 2 = 100. 2340 / 1080 is about 2.17, above 2, hence 120; the listed
    // model has the same shape but keeps 100.
    const std::tuple<glm::vec2, const char*, float> cases[] = {
        {{1080.0f, 1920.0f}, "Pixel", 100.0f},       // 16:9: as the banner is
        {{1080.0f, 2340.0f}, "Pixel", 120.0f},       // taller than 2:1: 1.2 times
        {{1125.0f, 2436.0f}, "iPhone10,3", 100.0f},  // one of the three
        {{1125.0f, 2436.0f}, "iPhone12,1", 120.0f},
    };
    for (const auto& [screen, model, height] : cases) {
        EXPECT_FLOAT_EQ(ServicesController::BannerHeightFor(200.0f, 2.0f, screen, 0.0f, model),
                        height)
            << model;
    }
    // The 30 is added as it stands, without being divided by the 2.0: 200 / 2 + 30 = 130.
    EXPECT_FLOAT_EQ(ServicesController::BannerHeightFor(200.0f, 2.0f, {1080, 1920}, 30.0f, ""),
                    130.0f);  // the safe area's bottom is added
}

}  // namespace
