/*
 * Builds a complete HUD in code and wires each part into the ScreenInGame fields. The three
 * helpers make a bare rectangle, a label and a button, and MakeHud calls them parent first,
 * because later parts hang under earlier ones. The coin claim effect comes last, since its images
 * sit under the gold label.
 */
#include "tests/support/hud_fixture.h"

#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/effect_coin_claim.h"
#include "ui/screen_in_game.h"

namespace Testing {

namespace {

// Adds the RectTransform that MakeHud later fetches with GetComponent for the gift and the coins.
Engine::GameObject& Part(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    Engine::GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<Engine::RectTransform>();
    return object;
}

Engine::Label* Text(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    return &Part(scene, name, parent).AddComponent<Engine::Label>();
}

// The Image goes on before the Button, so the object already has a graphic when the button
// arrives.
Engine::Button* Press(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    Engine::GameObject& object = Part(scene, name, parent);
    object.AddComponent<Engine::Image>();
    return &object.AddComponent<Engine::Button>();
}

}  // namespace

Varnel::ScreenInGame& MakeHud(Engine::Scene& scene, Engine::GameObject& parent, int coinImages) {
    // A parent that already has a RectTransform keeps its own size; only a new one gets 1080 by
    // 1920.
    if (!parent.GetComponent<Engine::RectTransform>()) {
        parent.AddComponent<Engine::RectTransform>().sizeDelta = {1080.0f, 1920.0f};
    }
    Engine::GameObject& object = Part(scene, "ScreenInGame", parent);
    auto& hud = object.AddComponent<Varnel::ScreenInGame>();
    hud.m_TxtGoldMainScreen = Text(scene, "Gold", object);
    hud.m_TxtGoldPerMin = Text(scene, "Rate", object);
    hud.m_TxtGoldPerMin->text = "+0/min";
    hud.m_BoosterGoldTimeObj = &Part(scene, "BoosterGoldTime", object);
    // Both countdown labels are named "Time"; they are told apart by their parent, so a search by
    // name alone is ambiguous.
    hud.m_TxtTimeBoosterGold = Text(scene, "Time", *hud.m_BoosterGoldTimeObj);
    hud.m_BoosterUnitLevelTimeObj = &Part(scene, "BoosterUnitLevelTime", object);
    hud.m_TxtBoosterUnitLevel = Text(scene, "Time", *hud.m_BoosterUnitLevelTimeObj);
    hud.m_BoosterGoldTimeObj->SetActive(false);  // as in the game's template: no booster yet
    hud.m_BoosterUnitLevelTimeObj->SetActive(false);
    hud.m_BtnGoldInfo = Press(scene, "GoldInfo", object);
    hud.m_BtnGoldInfo2 = Press(scene, "GoldInfo2", object);
    hud.m_BtnFreeGold = Press(scene, "FreeGold", object);
    hud.m_BtnSetting = Press(scene, "Setting", object);
    hud.m_BtnBoosterGoldIdle = Press(scene, "BoosterGold", object);
    hud.m_BtnBoosterUnitLevel = Press(scene, "BoosterUnitLevel", object);
    hud.m_BtnProgressReward = Press(scene, "GiftBox", object);
    // The notification, number and gauge are children of the gift button, so hiding the button
    // hides them too.
    Engine::GameObject& gift = hud.m_BtnProgressReward->GetGameObject();
    hud.m_ObjectPRNotif = &Part(scene, "Notif", gift);
    hud.m_TxtProPRnumber = Text(scene, "Number", gift);
    hud.m_imgPR = &Part(scene, "Gauge", gift).AddComponent<Engine::Image>();
    hud.m_imgPR->filled = true;
    hud.m_EffectPRTarget = gift.GetComponent<Engine::RectTransform>();
    // Away from the origin, so the target's anchored position differs from a default one.
    hud.m_EffectPRTarget->SetAnchoredPosition({300.0f, 700.0f});
    Engine::GameObject& icon = Part(scene, "GiftIcon", object);
    // The flying icon starts hidden, and it is a child of the HUD, not of the gift button it heads
    // for.
    icon.SetActive(false);
    hud.m_EffectPR = icon.GetComponent<Engine::RectTransform>();

    auto& claim = object.AddComponent<Varnel::EffectCoinClaim>();
    Engine::GameObject& gold = hud.m_TxtGoldMainScreen->GetGameObject();
    // With coinImages 12 this adds twelve hidden coins, all named "Coin"; with 0 the effect's list
    // stays empty.
    for (int i = 0; i < coinImages; ++i) {
        Engine::GameObject& coin = Part(scene, "Coin", gold);
        coin.SetActive(false);
        claim.effectCoins.push_back(coin.GetComponent<Engine::RectTransform>());
    }
    hud.m_EffectCoinClaim = &claim;
    return hud;
}

}  // namespace Testing
