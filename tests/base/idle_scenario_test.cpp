// Ten minutes of a played level at 60 frames a second, the idle tick run by the frame loop as
// the game controller runs it: the gold booster from the start and again after four minutes, the
// unit-level booster from the first to the sixth minute, a rate upgrade after the sixth.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/event_list.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "tests/base/idle_fixture.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::UnitType;

class IdleScenarioTest : public Testing::IdleTest {
protected:
    // The HUD's countdown as seconds, "off" while it is hidden.
    static std::string Countdown(const Engine::GameObject* shown, const Engine::Label* label) {
        if (!shown->ActiveSelf()) return "off";
        int hours = 0, minutes = 0, seconds = 0;
        if (std::sscanf(label->text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) {
            return "unreadable \"" + label->text + "\"";
        }
        return fmt::format("{} s", hours * 3600 + minutes * 60 + seconds);
    }
    // What the player sees at the end of a minute, written to the output and kept.
    void Minute(int minute) {
        RunFrames(60 * 60);
        lines.push_back(fmt::format(
            "minute {}: gold {}, {}/min, {}/s, gold booster {}, unit booster {}, infantry level {}",
            minute, player.gold, idle->goldPerMin, idle->goldPerSec,
            Countdown(hud->m_BoosterGoldTimeObj, hud->m_TxtTimeBoosterGold),
            Countdown(hud->m_BoosterUnitLevelTimeObj, hud->m_TxtBoosterUnitLevel),
            group->GetUnitLevel(UnitType::Infantry)));
        std::cout << lines.back() << '\n';
    }

    std::vector<std::string> lines;
};

TEST_F(IdleScenarioTest, TenMinutesWithBothBoosters) {
    player.gold = 0;
    player.goldIdleOnline = 150;
    player.SetLevelUnit(UnitType::Infantry, true, 5);
    idle->OnResetAll();

    Raise(Events::BOOSTER_IDLE_GOLD);
    Minute(1);
    Raise(Events::BOOSTER_UNIT_LEVEL);
    for (int minute = 2; minute <= 4; ++minute) Minute(minute);
    Raise(Events::BOOSTER_IDLE_GOLD);
    Minute(5);
    Minute(6);
    idle->SetGoldIdleOnline(30);
    for (int minute = 7; minute <= 10; ++minute) Minute(minute);

    const std::vector<std::string> want = {
        "minute 1: gold 300, 300/min, 5/s, gold booster 840 s, unit booster off, infantry level 5",
        "minute 2: gold 600, 300/min, 5/s, gold booster 780 s, unit booster 240 s, infantry level "
        "35",
        "minute 3: gold 900, 300/min, 5/s, gold booster 720 s, unit booster 180 s, infantry level "
        "35",
        "minute 4: gold 1200, 300/min, 5/s, gold booster 660 s, unit booster 120 s, infantry level "
        "35",
        "minute 5: gold 1500, 300/min, 5/s, gold booster 840 s, unit booster 60 s, infantry level "
        "35",
        "minute 6: gold 1800, 300/min, 5/s, gold booster 780 s, unit booster off, infantry level 5",
        "minute 7: gold 2160, 360/min, 6/s, gold booster 720 s, unit booster off, infantry level 5",
        "minute 8: gold 2520, 360/min, 6/s, gold booster 660 s, unit booster off, infantry level 5",
        "minute 9: gold 2880, 360/min, 6/s, gold booster 600 s, unit booster off, infantry level 5",
        "minute 10: gold 3240, 360/min, 6/s, gold booster 540 s, unit booster off, infantry level "
        "5",
    };
    EXPECT_EQ(lines, want);
    EXPECT_EQ(player.goldIdleEarnedOnLevel, 3240);
}

}  // namespace
