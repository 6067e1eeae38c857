/*
 * Tests a dropped coin through its whole life: thrown in an arc, lying on a circle, tapped, or
 * blinking out and returning from the pool. A test throws coins with StartCoinSplash on the
 * fixture's sprite group, advances time with RunFrames or RunSeconds where it needs to, and reads
 * the coins back from the active list through Coin. Successive steps add up to one clock that
 * starts at the throw.
 */
#include "battle/coin_drop.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/group_effect_sprite.h"
#include "config/catalogue_loader.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/box_collider.h"
#include "engine/display/mesh_renderer.h"
#include "engine/transform.h"
#include "tests/battle/coin_fixture.h"
#include "tests/support/source_tree.h"

namespace {

using Varnel::CoinDrop;
using Varnel::GameState;

constexpr glm::vec3 kFall{2.0f, 1.0f, 4.0f};  // where the enemy fell, one unit up

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Angle in the ground plane from the x axis towards z, between -180 and 180, so a difference of
// two such angles can be off by a full turn.
float Degrees(glm::vec3 from, glm::vec3 to) {
    return glm::degrees(std::atan2(to.z - from.z, to.x - from.x));
}

class CoinDropTest : public Testing::CoinTest {};

TEST_F(CoinDropTest, TheShippedCoinFindsItsColliderAndItsMesh) {
    ASSERT_NE(coinTemplate, nullptr);
    sprite->StartCoinSplash(1, 1, kFall);
    CoinDrop& coin = Coin(0);
    ASSERT_NE(coin.BoxCollider(), nullptr);
    EXPECT_EQ(&coin.BoxCollider()->GetGameObject(), &coin.GetGameObject());
    ASSERT_NE(coin.MeshRenderer(), nullptr);
    EXPECT_TRUE(coin.MeshRenderer()->GetGameObject().IsDescendantOf(coin.GetGameObject()));
    EXPECT_NE(&coin.MeshRenderer()->GetGameObject(), &coin.GetGameObject())
        << "the mesh spins on a child of its own";
}

TEST_F(CoinDropTest, TheCatalogueNamesTheShippedCoin) {
    const Varnel::CatalogueLoadResult result =
        Varnel::LoadCatalogues(Testing::SourceTree() / "content", &library);
    EXPECT_EQ(result.catalogues->templateConfig.coinDropEffect, coinTemplate);
    // The fixture loaded just the coin template into the library, so errors about other entries
    // are let through and those naming coinDropEffect fail the test.
    for (const std::string& error : result.errors) {
        EXPECT_EQ(error.find("coinDropEffect"), std::string::npos) << error;
    }
}

TEST_F(CoinDropTest, ASplashArcsOntoACircleOfRadiusThreeAtEqualAngles) {
    sprite->StartCoinSplash(5, 7, kFall);
    ASSERT_EQ(sprite->listActiveCoinDrop.size(), 5u);
    RunFrames(15);  // half of the 0.5 s flight
    for (CoinDrop* coin : sprite->listActiveCoinDrop) {
        EXPECT_NEAR(coin->CurrentWorldPos().y, kFall.y + 2.0f, 0.1f) << "the arc's raised middle";
    }
    // 31 frames in all are about 0.517 s, just past the landing.
    RunFrames(16);
    for (size_t i = 0; i < 5; ++i) {
        const glm::vec3 at = Coin(i).CurrentWorldPos();
        EXPECT_NEAR(HorizontalDistance(at, kFall), 3.0f, 1e-4f) << i;
        EXPECT_NEAR(at.y, kFall.y, 1e-4f) << i;
        EXPECT_EQ(Coin(i).coinValue, 7);
        EXPECT_EQ(Coin(i).GetGameObject().Parent(), &sprite->GetGameObject());
        // The modulo 5 closes the circle from the last coin to the first. Where the angle jumps
        // from 180 to -180 the raw step reads 72 - 360 = -288, and remainder brings it back to 72.
        const float step = Degrees(kFall, Coin((i + 1) % 5).CurrentWorldPos()) - Degrees(kFall, at);
        EXPECT_NEAR(std::remainder(step, 360.0f), 72.0f, 0.01f) << i;
    }
}

TEST_F(CoinDropTest, FewerThanOneCoinThrowsNone) {
    for (int numberCoin : {0, -3}) {
        sprite->StartCoinSplash(numberCoin, 5, kFall);
        EXPECT_TRUE(sprite->listActiveCoinDrop.empty()) << numberCoin;
    }
}

TEST_F(CoinDropTest, NeighboursCloserThanFiveUnitsGoTogether) {
    sprite->StartCoinSplash(5, 3, kFall);
    EXPECT_EQ(sprite->GetAllCloseCoin(Coin(0)).size(), 5u) << "in flight they are all close";
    RunSeconds(0.6);
    // On the circle the next coins are 3.5 units away, the two across 5.7.
    const std::vector<CoinDrop*> close = sprite->GetAllCloseCoin(Coin(0));
    // The asked coin is part of its own result. Coins 1 and 4 are its neighbours because the
    // circle wraps round: 2 * 3 * sin 36° = 3.53 is below five, while 2 * 3 * sin 72° = 5.71 is
    // not.
    EXPECT_EQ(close, (std::vector<CoinDrop*>{&Coin(0), &Coin(1), &Coin(4)}));
}

TEST_F(CoinDropTest, ATapCountsOnlyWhileTheLevelIsPlayedWithoutPopupOrDrag) {
    struct Case {
        const char* name;
        GameState state;
        bool isShowPopup;
        bool isDragging;
        int wantTaps;
    };
    const Case cases[] = {
        {"played", GameState::Playing, false, false, 1},
        {"popup open", GameState::Playing, true, false, 0},
        {"camera dragged", GameState::Playing, false, true, 0},
        {"won", GameState::Win, false, false, 0},
        {"setting up", GameState::Init, false, false, 0},
    };
    // With collecting off, an accepted coin stays in the list, so coins pile up over the cases;
    // back() below picks the newest, and taps are compared with the count before.
    collector->isCollecting = false;
    for (const Case& c : cases) {
        sprite->StartCoinSplash(1, 1, kFall);
        CoinDrop& coin = *sprite->listActiveCoinDrop.back();
        group->Game()->gameState = c.state;
        ui->isShowPopup = c.isShowPopup;
        group->isDragging = c.isDragging;
        const int before = collector->taps;
        coin.OnPointerDown();
        EXPECT_EQ(collector->taps - before, c.wantTaps) << c.name;
        EXPECT_EQ(coin.GetGameObject().ActiveSelf(), c.wantTaps == 0)
            << c.name << ": the collider goes off with an accepted tap";
    }
}

TEST_F(CoinDropTest, ACoinLeftAloneBlinksThenVanishesWithoutPaying) {
    Varnel::PlayerSecret& player = *Varnel::Pool::Get<Varnel::PlayerSecret>();
    // A balance other than zero would show both a payment, here 49, and a reset.
    player.gold = 40;
    sprite->StartCoinSplash(1, 9, kFall);
    CoinDrop& coin = Coin(0);
    RunSeconds(60.25);
    EXPECT_FALSE(coin.MeshRenderer()->enabled) << "the first blink hides it at 60.2 s";
    RunSeconds(0.1);
    EXPECT_TRUE(coin.MeshRenderer()->enabled);
    // The checks fit blinks 0.2 s apart from 60.2 s on: the fifth falls at 61.0, the tenth at
    // 62.0, and the eleventh at 62.2 takes the coin away.
    RunSeconds(61.1 - 60.35);
    EXPECT_EQ(coin.m_BlinkCount, 5);
    RunSeconds(1.0);  // 62.1 s
    EXPECT_TRUE(IsOnField(coin)) << "ten blinks: one to go";
    RunSeconds(0.2);  // 62.3 s
    EXPECT_FALSE(IsOnField(coin));
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty());
    EXPECT_EQ(player.gold, 40);
    EXPECT_EQ(collector->taps, 0);
}

TEST_F(CoinDropTest, AVanishedCoinComesBackFromThePoolWholeAndTappable) {
    sprite->StartCoinSplash(1, 9, kFall);
    const CoinDrop* first = &Coin(0);
    RunSeconds(62.3);
    ASSERT_TRUE(sprite->listActiveCoinDrop.empty());
    sprite->StartCoinSplash(1, 4, kFall);
    CoinDrop& again = Coin(0);
    EXPECT_EQ(&again, first) << "taken from the pool";
    EXPECT_TRUE(again.MeshRenderer()->enabled) << "it vanished hidden; it comes back shown";
    EXPECT_EQ(again.m_BlinkCount, 0);
    EXPECT_EQ(again.coinValue, 4);
    again.OnPointerDown();
    EXPECT_EQ(collector->taps, 1);
}

TEST_F(CoinDropTest, RemoveAllCoinEmptiesTheFieldWithoutPaying) {
    sprite->StartCoinSplash(3, 5, kFall);
    RunSeconds(0.6);
    sprite->StartCoinSplash(4, 5, kFall + glm::vec3(10, 0, 0));  // still in flight
    // A copy, because RemoveAllCoin empties the list itself.
    const std::vector<CoinDrop*> thrown = sprite->listActiveCoinDrop;
    sprite->RemoveAllCoin();
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty());
    for (const CoinDrop* coin : thrown) EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(collector->worth, 0);
    // 70 s is past the 62.2 s at which an untouched coin blinks out, so a routine left running
    // would have had time to act.
    RunSeconds(70);
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty()) << "no routine of a removed coin lives on";
}

TEST_F(CoinDropTest, TheMeshTurnsOneDegreeAFrameWhateverTheFrameLength) {
    // 30 frames last 0.5 s at the first length and 3 s at the second; both must give 30 degrees.
    for (float frameSeconds : {1.0f / 60.0f, 0.1f}) {
        sprite->StartCoinSplash(1, 1, kFall);
        const Engine::Transform& mesh = Coin(0).MeshRenderer()->GetGameObject().GetTransform();
        const glm::quat start = mesh.LocalRotation();
        RunFrames(30, frameSeconds);
        // Undoing the start rotation leaves the turn in the mesh's own axes, whatever pose the
        // coin had.
        const glm::quat turned = glm::inverse(start) * mesh.LocalRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30.0f, 0.01f) << frameSeconds;
        EXPECT_NEAR(std::abs(glm::axis(turned).y), 1.0f, 1e-4f) << "about its local vertical";
        sprite->RemoveAllCoin();
    }
}

}  // namespace
