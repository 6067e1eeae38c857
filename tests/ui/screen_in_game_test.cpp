/*
 * Exercises the in-game HUD and the win screen by changing the player and game records, raising
 * events or calling the HUD, and reading back labels, buttons and raised events. The fixture
 * raises NEW_GAME first, and a case that changes the feature switches raises it again to have them
 * applied. Animations move only while RunFrames steps them, so the frame counts are chosen to land
 * just before or after a known moment. The event record grows during a case, so a check either
 * clears it first or compares with an earlier count.
 */
#include "ui/screen_in_game.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "config/game_config.h"
#include "config/template_config.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/string_helper.h"
#include "engine/display/particle_effect.h"
#include "engine/game_object.h"
#include "engine/template/engine_components.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_fixture.h"
#include "ui/canvas_position.h"
#include "ui/confetti_group.h"
#include "ui/effect_coin_claim.h"
#include "ui/group_effect_ui.h"

namespace {

using Events = Varnel::EventList::GamePlay;

class ScreenInGameTest : public Testing::UiTest {
protected:
    ScreenInGameTest() { Raise(Events::NEW_GAME); }

    // Looks at each coin's own flag and not at the HUD above it, so the count still tells landed
    // coins from flying ones while the HUD is hidden.
    int FlyingCoins() const {
        const auto& coins = hud->m_EffectCoinClaim->effectCoins;
        return static_cast<int>(std::ranges::count_if(
            coins, [](const auto* coin) { return coin->GetGameObject().ActiveSelf(); }));
    }
    const std::string& GoldText() const { return hud->m_TxtGoldMainScreen->text; }
};

TEST_F(ScreenInGameTest, GoldAndTheIdleRateAreWrittenOnlyWhenTheyChange) {
    // Going up and back to 0 shows that the label follows a fall as well as a rise.
    const int golds[] = {0, 1250, 0};
    for (const int gold : golds) {
        player.gold = gold;
        Raise(Events::UPDATE_GOLD);
        EXPECT_EQ(GoldText(), std::to_string(gold));
    }

    EXPECT_EQ(hud->m_TxtGoldPerMin->text, "+0/min");
    // The marker text reveals whether the event writes the label at all; a rewrite of the same
    // rate would replace it.
    hud->m_TxtGoldPerMin->text = "untouched";
    Raise(Events::UPDATE_GOLD_ONLINE_IDLE);
    EXPECT_EQ(hud->m_TxtGoldPerMin->text, "untouched") << "a rate of 0 is never written";
    idle->goldPerMin = 120;
    Raise(Events::UPDATE_GOLD_ONLINE_IDLE);
    EXPECT_EQ(hud->m_TxtGoldPerMin->text, "+120/min");
    EXPECT_EQ(hud->m_StrGoldPerMin, "+120/min");
    hud->m_TxtGoldPerMin->text = "untouched";
    Raise(Events::UPDATE_GOLD_ONLINE_IDLE);
    EXPECT_EQ(hud->m_TxtGoldPerMin->text, "untouched") << "an unchanged rate is not rewritten";

    // The label still holds the 0 of the last round, so the 77 must not reach it.
    hud->Hide(false);
    player.gold = 77;
    Raise(Events::UPDATE_GOLD);
    EXPECT_EQ(GoldText(), "0") << "a hidden HUD is not refreshed";
}

TEST_F(ScreenInGameTest, ShowingItFollowsTheSwitchesAndHidesBothCountdowns) {
    const struct {
        bool setting, progress, unitLevel, goldBooster;
    } cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        game.isHaveSetting = c.setting;
        game.isHaveProgressReward = c.progress;
        game.isBoosterUnitLevel = c.unitLevel;
        game.isBoosterIdleGold = c.goldBooster;
        // Both countdowns are switched on before NEW_GAME, so finding them hidden afterwards is
        // the work of the event and not of the starting state.
        hud->SetActiveBoosterGold(true);
        hud->SetActiveBoosterUnitLevel(true);
        Raise(Events::NEW_GAME);
        const auto shown = [](const Engine::Button* button) {
            return button->GetGameObject().ActiveSelf();
        };
        EXPECT_TRUE(hud->IsActive());
        EXPECT_FALSE(shown(hud->m_BtnGoldInfo));
        EXPECT_EQ(shown(hud->m_BtnSetting), c.setting);
        EXPECT_EQ(shown(hud->m_BtnProgressReward), c.progress);
        EXPECT_EQ(shown(hud->m_BtnBoosterUnitLevel), c.unitLevel);
        EXPECT_EQ(shown(hud->m_BtnBoosterGoldIdle), c.goldBooster);
        EXPECT_FALSE(hud->m_BoosterGoldTimeObj->ActiveSelf()) << "hidden at every level start";
        EXPECT_FALSE(hud->m_BoosterUnitLevelTimeObj->ActiveSelf());

        hud->SetActiveBoosterGold(true);
        EXPECT_FALSE(shown(hud->m_BtnBoosterGoldIdle)) << "no offer while the booster runs";
        EXPECT_TRUE(hud->m_BoosterGoldTimeObj->ActiveSelf());
        // The two boosters differ here: a running gold booster hides its offer button, while the
        // unit-level button keeps following its switch.
        hud->SetActiveBoosterUnitLevel(true);
        EXPECT_EQ(shown(hud->m_BtnBoosterUnitLevel), c.unitLevel) << "its button stays";
    }
}

TEST_F(ScreenInGameTest, CountdownsReadAsHoursMinutesAndSeconds) {
    // Hours wrap at 24: 3600 * 25 + 61 is 25 hours, 1 minute and 1 second and reads 01:01:01. A
    // negative time reads as zero.
    const std::pair<int, const char*> cases[] = {{0, "00:00:00"},    {59, "00:00:59"},
                                                 {300, "00:05:00"},  {900, "00:15:00"},
                                                 {3599, "00:59:59"}, {3600 * 25 + 61, "01:01:01"},
                                                 {-3, "00:00:00"}};
    for (const auto& [time, text] : cases) {
        hud->UpdateTimeBoosterGold(time);
        hud->UpdateTimeBoosterUnitLevel(time);
        EXPECT_EQ(hud->m_TxtTimeBoosterGold->text, text) << time;
        EXPECT_EQ(hud->m_TxtBoosterUnitLevel->text, text) << time;
    }
}

TEST_F(ScreenInGameTest, TheGiftBoxShowsClaimOrTheNextRewardAndItsFill) {
    game.isHaveProgressReward = true;
    // One target for each reward level: a value of 5 fills 5 / 10 = 0.5 at level 0 and 5 / 20 =
    // 0.25 at level 1. Level 2 lies past the list and appears only in the row with a waiting
    // claim, where the box is full whatever the value.
    Varnel::Pool::Get<Varnel::GameConfig>()->progressRewardConfigV1.AlliesKilled = {10, 20};
    Raise(Events::NEW_GAME);
    const struct {
        bool waiting;
        int level, value;
        const char* label;
        float fill;
    } cases[] = {
        {false, 0, 0, "1", 0.0f},
        {false, 0, 5, "1", 0.5f},
        {false, 1, 5, "2", 0.25f},
        {true, 2, 0, "Claim", 1.0f},
    };
    for (const auto& c : cases) {
        player.progressRewardWaitForClaim = c.waiting;
        player.progressRewardLevel = c.level;
        player.progressRewardValue = c.value;
        hud->UpdateProgressRewardValue();
        EXPECT_EQ(hud->m_TxtProPRnumber->text, c.label);
        EXPECT_FLOAT_EQ(hud->m_imgPR->fillAmount, c.fill) << c.label;
        EXPECT_EQ(hud->m_ObjectPRNotif->ActiveSelf(), c.waiting) << c.label;

        // The counts are taken before the click because the record is not cleared between rows.
        // The popup is asked for only while a claim waits, but the tap is reported in either case.
        const size_t opened = std::ranges::count(raised, Events::POPUP_PROGRESS_REWARD);
        const int clicks = Count("click_btn_gift_box");
        hud->m_BtnProgressReward->Click();
        EXPECT_EQ(std::ranges::count(raised, Events::POPUP_PROGRESS_REWARD),
                  opened + (c.waiting ? 1 : 0))
            << c.label;
        EXPECT_EQ(Count("click_btn_gift_box"), clicks + 1) << "every tap is reported";
    }
    // The last tap was made at level 2 and reports 3: the number is one above the stored level,
    // just as the label reads 1 at level 0.
    const auto& last = Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending().back();
    EXPECT_EQ(std::get<int>(last.params.at("giftbox_level")), 3);

    // The label still reads Claim from the last row. With the feature off, taking the claim away
    // must leave it alone.
    game.isHaveProgressReward = false;
    player.progressRewardWaitForClaim = false;
    hud->UpdateProgressRewardValue();
    EXPECT_EQ(hud->m_TxtProPRnumber->text, "Claim") << "without the feature nothing changes";
}

TEST_F(ScreenInGameTest, OneProgressIconFliesAtATimeToTheGiftBox) {
    hud->ShowProgressAddEffect({-200.0f, -400.0f, 0.0f}, false);
    EXPECT_TRUE(hud->m_isShowingEffect);
    EXPECT_EQ(Varnel::RootPosition(*hud->m_EffectPR), glm::vec2(-200.0f, -400.0f));
    hud->ShowProgressAddEffect({100.0f, 100.0f, 0.0f}, false);
    // 30 frames are half a second, with the icon still on its way and drawn at twice its size. The
    // 32 after them make 62, just over a second, by which time it has arrived and is hidden.
    RunFrames(30);
    EXPECT_NE(Varnel::RootPosition(*hud->m_EffectPR), glm::vec2(100.0f, 100.0f))
        << "a request during the flight is dropped";
    EXPECT_EQ(hud->m_EffectPR->GetGameObject().GetTransform().LocalScale(), glm::vec3(2.0f));
    RunFrames(32);
    EXPECT_FALSE(hud->m_isShowingEffect);
    EXPECT_FALSE(hud->m_EffectPR->GetGameObject().ActiveSelf());
    EXPECT_EQ(Varnel::RootPosition(*hud->m_EffectPR), Varnel::RootPosition(*hud->m_EffectPRTarget));
}

TEST_F(ScreenInGameTest, TheHudButtonsRaiseTheirEvents) {
    // Pointers to members let one loop press different buttons of the same HUD. Each press must
    // raise exactly the one event beside it.
    const std::pair<Engine::Button * Varnel::ScreenInGame::*, std::string_view> cases[] = {
        {&Varnel::ScreenInGame::m_BtnGoldInfo, Events::POPUP_INFO_GOLD},
        {&Varnel::ScreenInGame::m_BtnFreeGold, Events::POPUP_FREE_GOLD_ADS},
        {&Varnel::ScreenInGame::m_BtnSetting, Events::POPUP_SETTING},
        {&Varnel::ScreenInGame::m_BtnBoosterGoldIdle, Events::POPUP_BOOSTER_GOLD_IDLE},
        {&Varnel::ScreenInGame::m_BtnBoosterUnitLevel, Events::POPUP_BOOSTER_UNIT_LEVEL},
    };
    for (const auto& [button, event] : cases) {
        Engine::Button* pressed = hud->*button;
        // A switch or NEW_GAME can leave a button hidden, as it does m_BtnGoldInfo, so each is
        // made active before its click.
        pressed->GetGameObject().SetActive(true);
        raised.clear();
        pressed->Click();
        EXPECT_EQ(raised, std::vector<std::string>{std::string(event)}) << event;
    }
    raised.clear();
    hud->m_BtnGoldInfo2->Click();
    EXPECT_TRUE(raised.empty());
}

TEST_F(ScreenInGameTest, ClaimedCoinsFlyIntoTheGoldCounterAndCountItUp) {
    // 5 gold fly as 5 coins of 1 each. 100 gold fly as 12 coins, and the first adds 100 / 12 = 8,
    // cut to a whole number, so the counter reads 1008. Twelve such steps give 96, and the missing
    // 4 must be there at the end.
    const struct {
        int add, end;
        int coins, first;
    } cases[] = {
        {5, 1005, 5, 1001},
        {100, 1100, 12, 1008},
    };
    for (const auto& c : cases) {
        int calls = 0;
        ui->SpawnCoinEffect(c.add, c.end, [&] { ++calls; });
        // The counter first steps back to the amount before the claim, here 1000, so that the
        // landing coins can count it up to the end value.
        EXPECT_EQ(GoldText(), std::to_string(c.end - c.add)) << c.add;
        EXPECT_EQ(FlyingCoins(), c.coins) << c.add;
        // 20 frames are 0.33 s, between the landing of the first coin and that of the second.
        RunFrames(20);  // the first coin lands after 0.3 s, the second not before 0.37 s
        EXPECT_EQ(GoldText(), std::to_string(c.first)) << c.add;
        EXPECT_EQ(calls, 0);
        hud->Hide(false);  // the claim still pays when the screen closes first
        // Two more seconds let the other coins land. The callback must come once for the whole
        // claim, and not before.
        RunFrames(120);
        EXPECT_EQ(GoldText(), std::to_string(c.end)) << "the rest shows at the end";
        EXPECT_EQ(calls, 1) << c.add;
        EXPECT_EQ(FlyingCoins(), 0);
        hud->Show();
    }
}

TEST_F(ScreenInGameTest, AClaimOfNothingOrWithoutCoinImagesCallsBackAtOnce) {
    hud->m_TxtGoldMainScreen->text = "42";
    int calls = 0;
    ui->SpawnCoinEffect(0, 42, [&] { ++calls; });
    // No frame has run, so the callback has to come from within the call itself; a caller waiting
    // for it would otherwise be left hanging when there is nothing to fly.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GoldText(), "42") << "nothing to add leaves the label";
    EXPECT_EQ(FlyingCoins(), 0);

    hud->m_EffectCoinClaim->effectCoins.clear();
    ui->SpawnCoinEffect(50, 92, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // With no coin to count it up, the label must jump to the end value at once.
    EXPECT_EQ(GoldText(), "92");
}

TEST_F(ScreenInGameTest, TheWinButtonAsksForTheRatingAndEndsTheLevelAfterAnyOutro) {
    for (const bool outro : {false, true}) {
        game.gameState = Varnel::GameState::Win;
        // The press leaves this flag on, so it is reset in each round; otherwise the second round
        // would pass on the first one's result.
        game.isCheckRating = false;
        game.isHaveIntroOutTro = outro;
        Raise(Events::LEVEL_WIN_UI);
        ASSERT_TRUE(win->IsActive());
        // Clears the events that led to the win, so that the record holds just what the button
        // causes.
        raised.clear();
        win->m_BtnNext->Click();
        EXPECT_FALSE(win->IsActive()) << outro;
        EXPECT_TRUE(game.isCheckRating) << outro;
        EXPECT_EQ(touch->m_IsIntroOutro, outro) << outro;
        if (outro) {
            EXPECT_TRUE(raised.empty()) << "the level ends after the outro's 2 s";
            // 125 frames are about 2.08 s, just past the outro. The level end must then be the
            // only event raised.
            RunFrames(125);
            EXPECT_FALSE(touch->m_IsIntroOutro);
        }
        EXPECT_EQ(raised, std::vector<std::string>{std::string(Events::END_LEVEL_ADS)}) << outro;
    }
}

TEST_F(ScreenInGameTest, TheWinScreenSaysWhatTheNextLevelResets) {
    struct Case {
        int balanceVersion;
        bool isResetAllNextLevel;
        std::string want;  // empty: the line is hidden
    };
    // Each setting adds its own part: balance version 6 resets gold and idle income, and
    // isResetAllNextLevel resets the unit levels. Either one brings up the line, which then names
    // the barracks too; with neither there is nothing to say and the line is hidden.
    const Case cases[] = {
        {1, false, ""},
        {6, false, "Next level: your barracks, gold and idle income start over; unit levels stay."},
        {1, true,
         "Next level: your barracks and unit levels start over; gold and idle income stay."},
        {6, true, "Next level: your barracks, gold, idle income and unit levels start over."},
    };
    auto& line = Make("Reset", &win->GetGameObject()).AddComponent<Engine::Label>();
    win->m_TxtNextLevelReset = &line;
    for (const Case& c : cases) {
        game.balanceVersion = c.balanceVersion;
        game.isResetAllNextLevel = c.isResetAllNextLevel;
        game.gameState = Varnel::GameState::Win;
        Raise(Events::LEVEL_WIN_UI);
        ASSERT_TRUE(win->IsActive());
        EXPECT_EQ(line.text, c.want) << c.balanceVersion << " " << c.isResetAllNextLevel;
        EXPECT_EQ(line.GetGameObject().ActiveSelf(), !c.want.empty()) << c.balanceVersion;
        // Closes the screen, so the next row's win event has to show it again and rewrite the
        // line.
        win->m_BtnNext->Click();
    }
}

TEST_F(ScreenInGameTest, TheWinScreenBurstsConfettiApartWhileItShows) {
    // The group is built while inactive and switched on only after its areas and children are in
    // place, so it does not start half built.
    Engine::GameObject& group = MakeInactive("Confetti");
    auto& confetti = group.AddComponent<Varnel::ConfettiGroup>();
    confetti.areaX = {-10.0f, 10.0f};
    confetti.areaY = {-10.0f, 10.0f};
    // The least distance between two bursts. The area of 20 by 20 leaves ample room for three of
    // them that far apart.
    confetti.radiusNoOverlap = 4.0f;
    std::vector<Engine::ParticleEffect*> bursts;
    for (int i = 0; i < 3; ++i) {
        bursts.push_back(&Make("Burst", &group).AddComponent<Engine::ParticleEffect>());
    }
    // A child without a particle effect, which the group has to pass over.
    Make("NoEffect", &group);
    group.SetActive(true);
    win->confettiGroup = &confetti;

    game.gameState = Varnel::GameState::Win;
    Raise(Events::LEVEL_WIN_UI);
    EXPECT_TRUE(bursts[0]->IsEmitting());
    EXPECT_FALSE(bursts[1]->IsEmitting()) << "one burst every half second";
    // 31 frames are a little over half a second, so each of these steps brings on one more burst.
    RunFrames(31);
    EXPECT_TRUE(bursts[1]->IsEmitting());
    RunFrames(31);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const glm::vec3 at = bursts[i]->GetTransform().LocalPosition();
        EXPECT_GE(at.x, -10.0f);
        EXPECT_LE(at.x, 10.0f);
        EXPECT_EQ(at.z, Varnel::ConfettiGroup::BURST_Z);
        // Starting j below i compares each pair once. The bursts share the same z, so the distance
        // is the one within the plane.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GE(glm::distance(at, bursts[j]->GetTransform().LocalPosition()), 4.0f)
                << i << " and " << j;
        }
    }
    win->m_BtnNext->Click();
    for (const Engine::ParticleEffect* burst : bursts) EXPECT_FALSE(burst->IsEmitting());
}

TEST_F(ScreenInGameTest, AFloatingGoldAmountWaitsRisesFadesAndGoesBackToItsPool) {
    Engine::RegisterEngineComponents();  // the pool clones by the registry
    Engine::GameObject& source = MakeInactive("TextGold");
    source.AddComponent<Engine::RectTransform>();
    source.AddComponent<Engine::Canvas>().renderMode = Engine::CanvasRenderMode::WorldSpace;
    // The source is fully transparent, so the alpha of 1 checked later must have been set by the
    // effect and not copied.
    source.AddComponent<Engine::Label>().color.w = 0.0f;
    // The config keeps only a pointer to this local, so it has to outlive each clone the effect
    // makes from it.
    Varnel::TemplateConfig templates;
    templates.textGoldEffect = source.GetComponent<Engine::Label>();
    Varnel::Pool::Get<Varnel::GameConfig>()->templateConfig = &templates;
    Engine::GameObject& layer = Make("GroupEffectUI", &ui->GetGameObject());
    layer.AddComponent<Engine::RectTransform>();
    layer.AddComponent<Varnel::GroupEffectUI>();
    ASSERT_NE(ui->GroupEffectUI(), nullptr);

    ui->GroupEffectUI()->StartGoldEffect(25, glm::vec3(0.0f), 0.5f, 48.0f);
    ASSERT_EQ(layer.Children().size(), 1u);
    Engine::GameObject& text = *layer.Children()[0];
    // A reference to the live component, so the later alpha check sees the fade and not an old
    // copy.
    const auto& label = *text.GetComponent<Engine::Label>();
    EXPECT_EQ(label.text, "+25<sprite=\"coin\" index=0>");
    EXPECT_EQ(label.fontSize, 48.0f);
    EXPECT_EQ(label.color.w, 1.0f);
    EXPECT_FALSE(text.ActiveSelf()) << "hidden for its delay";
    EXPECT_FALSE(text.GetComponent<Engine::Canvas>()->Enabled()) << "part of the interface";
    const float startY = text.GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    // The steps mark the phases: 32 frames (0.53 s) pass the 0.5 s delay, 60 more (1.53 s)
    // complete the rise while the fade goes on, and 40 more (2.2 s) bring the text back to its
    // pool.
    RunFrames(32);
    EXPECT_TRUE(text.ActiveSelf());
    RunFrames(60);
    EXPECT_FLOAT_EQ(text.GetComponent<Engine::RectTransform>()->AnchoredPosition().y,
                    startY + Varnel::GroupEffectUI::RISE);
    EXPECT_GT(label.color.w, 0.0f) << "still fading";
    RunFrames(40);
    EXPECT_FALSE(text.ActiveSelf()) << "back in its pool";
}

}  // namespace

TEST_F(ScreenInGameTest, TheHudAndTheWinScreenNameTheLevel) {
    hud->levelLabel = &Make("Level").AddComponent<Engine::Label>();
    win->levelLabel = &Make("Won").AddComponent<Engine::Label>();
    for (const int level : {1, 12, 1500}) {
        player.level = level;
        // levelTracking keeps the level being played. player.level is moved on before the win
        // event below, and the win screen must still name the level just cleared: 12, not 13.
        player.levelTracking = level;
        game.gameState = Varnel::GameState::Playing;
        Raise(Events::NEW_GAME);
        EXPECT_EQ(hud->levelLabel->text, "Level " + Varnel::StringHelper::GetNumber(level));
        player.level = level + 1;  // the win counts the next level before its screen shows
        game.gameState = Varnel::GameState::Win;
        Raise(Events::LEVEL_WIN_UI);
        EXPECT_EQ(win->levelLabel->text,
                  "Level " + Varnel::StringHelper::GetNumber(level) + " cleared");
    }
}
