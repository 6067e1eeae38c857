/*
 * Tells the engine's component registry the name of each UI component and of the fields that can
 * be set on it by name. RegisterUiComponents is the one entry point; it registers three classes
 * itself and hands the same registry to one helper per group of screens, panels, cards or popups.
 * Each registration returns a builder on which Field calls are chained, pairing a string with a
 * member pointer. Popups go through RegisterPopup, or RegisterIdleGoldPopup on top of it, so that
 * shared base fields are listed once. State that the classes work out at run time is left out of
 * the lists.
 */
#include "ui/ui_components.h"

#include "engine/template/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/base_popup.h"
#include "ui/booster_popups.h"
#include "ui/common_button.h"
#include "ui/confetti_group.h"
#include "ui/effect_coin_claim.h"
#include "ui/effect_ui.h"
#include "ui/group_effect_ui.h"
#include "ui/group_text.h"
#include "ui/info_popups.h"
#include "ui/popup_barrack_build.h"
#include "ui/popup_barrack_upgrade.h"
#include "ui/popup_choose_unit_spawn.h"
#include "ui/popup_escape_key.h"
#include "ui/popup_free_gold_ads.h"
#include "ui/popup_gold_mine.h"
#include "ui/popup_main_building.h"
#include "ui/popup_offline_idle.h"
#include "ui/popup_progress_reward.h"
#include "ui/popup_rating.h"
#include "ui/popup_setting.h"
#include "ui/popup_unlock_unit.h"
#include "ui/screen_in_game.h"
#include "ui/screen_level_win.h"
#include "ui/screen_ui.h"
#include "ui/tab_unit_barrack_ui.h"
#include "ui/tab_upgrade_barrack_ui.h"
#include "ui/ui_controller.h"
#include "ui/ui_group.h"
#include "ui/unit_choose_spawn.h"
#include "ui/unit_unavailable.h"
#include "ui/unit_unlock.h"
#include "ui/unit_upgrade_ui.h"

namespace Varnel {

namespace {

// Registers T and the four fields every BasePopupUI has, then returns the builder so the caller
// can chain the popup's own fields. T has to derive from BasePopupUI, as the member pointers
// belong to that class. The return type is deduced, so this definition must stay above its
// callers.
template <class T>
auto RegisterPopup(Engine::ComponentRegistry& registry, const char* name) {
    // The strings do not follow the members: renaming a member in C++ leaves its string unchanged,
    // and whatever refers to the field by name keeps working only while the string stays the same.
    return registry.Register<T>(name)
        .Field("m_BtnClose", &BasePopupUI::m_BtnClose)
        .Field("m_IsShowInterAfterClosed", &BasePopupUI::m_IsShowInterAfterClosed)
        .Field("m_IsZoomOut", &BasePopupUI::m_IsZoomOut)
        .Field("m_IsAllowShowInter", &BasePopupUI::m_IsAllowShowInter);
}

// Adds the five idle gold fields on top of RegisterPopup's four, for popups deriving from
// IdleGoldPopupUI. A field added to that base has to be listed here once to reach both popups that
// use this helper.
template <class T>
auto RegisterIdleGoldPopup(Engine::ComponentRegistry& registry, const char* name) {
    // RegisterPopup already makes the Register call, so this only continues its chain; a second
    // Register here would enter the same class twice.
    return RegisterPopup<T>(registry, name)
        .Field("m_TxtIdleGoldLv", &IdleGoldPopupUI::m_TxtIdleGoldLv)
        .Field("m_TxtIdleGoldValue", &IdleGoldPopupUI::m_TxtIdleGoldValue)
        .Field("m_TxtIdleGoldUpgradeCost", &IdleGoldPopupUI::m_TxtIdleGoldUpgradeCost)
        .Field("m_BtnIdleGoldUpgrade", &IdleGoldPopupUI::m_BtnIdleGoldUpgrade)
        .Field("m_IdleGoldNotEnoughObj", &IdleGoldPopupUI::m_IdleGoldNotEnoughObj);
}

// Covers the main building, the gold mine and the three information popups. The two buildings
// share the idle gold fields, which is why they take the longer helper.
void RegisterBasePopups(Engine::ComponentRegistry& registry) {
    using Main = PopupMainBuilding;
    // Gives the enum's values their text form. A value added to TabInHeadQuater has no name here
    // until it gets its own pair.
    registry.RegisterEnum<TabInHeadQuater>(
        {{"Unit", TabInHeadQuater::Unit}, {"IdleGold", TabInHeadQuater::IdleGold}});
    // Starts with nine inherited fields, four from BasePopupUI and five from IdleGoldPopupUI; only
    // what PopupMainBuilding adds is chained below.
    RegisterIdleGoldPopup<Main>(registry, "PopupMainBuilding")
        .Field("TransAvailableUnit", &Main::TransAvailableUnit)
        .Field("m_ListUnitUnavailable", &Main::m_ListUnitUnavailable)
        .Field("m_BtnInfo", &Main::m_BtnInfo)
        .Field("m_BtnX10Upgrade", &Main::m_BtnX10Upgrade)
        .Field("m_BtnTabUnit", &Main::m_BtnTabUnit)
        .Field("m_BtnTabIdleGold", &Main::m_BtnTabIdleGold)
        .Field("m_ScrollRect2", &Main::m_ScrollRect2)
        .Field("m_Line2Obj", &Main::m_Line2Obj)
        .Field("m_UnAvailableObj", &Main::m_UnAvailableObj)
        .Field("m_GroupX10UpgradeObj", &Main::m_GroupX10UpgradeObj)
        .Field("m_CbkX10UpgradeOn", &Main::m_CbkX10UpgradeOn)
        .Field("m_GroupTabObj", &Main::m_GroupTabObj)
        .Field("m_TabUnitObj", &Main::m_TabUnitObj)
        .Field("m_TabIdleGoldObj", &Main::m_TabIdleGoldObj)
        .Field("m_LabeSelectlUnitObj", &Main::m_LabeSelectlUnitObj)
        .Field("m_LabelSelectIdleGoldObj", &Main::m_LabelSelectIdleGoldObj)
        .Field("m_RectContent", &Main::m_RectContent)
        .Field("m_RectTabUnit", &Main::m_RectTabUnit)
        .Field("m_ListFakeUnits", &Main::m_ListFakeUnits)
        .Field("m_TabContent", &Main::m_TabContent);
    // Adds no fields of its own, so the gold mine ends up with just the nine shared ones.
    RegisterIdleGoldPopup<PopupGoldMine>(registry, "PopupGoldMine");
    // The information popups have only the common popup fields, so the returned builder is
    // dropped.
    RegisterPopup<PopupInfoGold>(registry, "PopupInfoGold");
    RegisterPopup<PopupInfoMainCamp>(registry, "PopupInfoMainCamp");
    RegisterPopup<PopupInfoSoldiersCamp>(registry, "PopupInfoSoldiersCamp");
}

// Holds more than rewards: the booster offers, the running booster's time, the rating and the
// settings popups are registered here too. Look here before adding a second registration for one
// of them.
void RegisterRewardPopups(Engine::ComponentRegistry& registry) {
    // Its three buttons are separate fields, and the m_ProgressObj and m_CollectObj groups are
    // bound apart from them, so a layout has to supply each one on its own.
    RegisterPopup<PopupOfflineIdle>(registry, "PopupOfflineIdle")
        .Field("m_TxtGold", &PopupOfflineIdle::m_TxtGold)
        .Field("m_TxtTime", &PopupOfflineIdle::m_TxtTime)
        .Field("m_BtnContinue", &PopupOfflineIdle::m_BtnContinue)
        .Field("m_BtnGetx2", &PopupOfflineIdle::m_BtnGetx2)
        .Field("m_BtnCollect", &PopupOfflineIdle::m_BtnCollect)
        .Field("m_ProgressObj", &PopupOfflineIdle::m_ProgressObj)
        .Field("m_CollectObj", &PopupOfflineIdle::m_CollectObj);
    // Unlike PopupOfflineIdle, this popup has two gold texts, m_TxtGold and m_TxtGoldVideo, and a
    // coin effect; the fields the two share by name are still separate members and need separate
    // entries.
    RegisterPopup<PopupProgressReward>(registry, "PopupProgressReward")
        .Field("m_TxtGold", &PopupProgressReward::m_TxtGold)
        .Field("m_TxtGoldVideo", &PopupProgressReward::m_TxtGoldVideo)
        .Field("m_BtnGetx2", &PopupProgressReward::m_BtnGetx2)
        .Field("m_BtnCollect", &PopupProgressReward::m_BtnCollect)
        .Field("m_EffectCoinClaim", &PopupProgressReward::m_EffectCoinClaim);
    RegisterPopup<PopupFreeGoldAds>(registry, "PopupFreeGoldAds")
        .Field("m_BtnWatchVideo", &PopupFreeGoldAds::m_BtnWatchVideo)
        .Field("m_BtnDecline", &PopupFreeGoldAds::m_BtnDecline)
        .Field("m_TxtGold", &PopupFreeGoldAds::m_TxtGold);
    // Both buttons are members of BoosterOfferPopup, the base shared with the next popup. They are
    // listed under each concrete class, because a registration carries only the fields chained to
    // it.
    RegisterPopup<PopupBoosterGoldIdle>(registry, "PopupBoosterGoldIdle")
        .Field("m_BtnWatchAds", &BoosterOfferPopup::m_BtnWatchAds)
        .Field("m_BtnNoThanks", &BoosterOfferPopup::m_BtnNoThanks);
    // Same two fields as PopupBoosterGoldIdle: a button added to BoosterOfferPopup has to be added
    // in both places, as no helper shares them.
    RegisterPopup<PopupBoosterLevelUnit>(registry, "PopupBoosterLevelUnit")
        .Field("m_BtnWatchAds", &BoosterOfferPopup::m_BtnWatchAds)
        .Field("m_BtnNoThanks", &BoosterOfferPopup::m_BtnNoThanks);
    // Does not use the BoosterOfferPopup buttons; it has its own m_BtnOK and a time text instead.
    RegisterPopup<PopupTimeBoosterUnitLevel>(registry, "PopupTimeBoosterUnitLevel")
        .Field("m_TxtTime", &PopupTimeBoosterUnitLevel::m_TxtTime)
        .Field("m_BtnOK", &PopupTimeBoosterUnitLevel::m_BtnOK);
    // m_BtnNoThanks is PopupRating's own member, not the BoosterOfferPopup one with the same
    // string. Names need to be distinct only within one component's chain.
    RegisterPopup<PopupRating>(registry, "PopupRating")
        .Field("m_BtnNoThanks", &PopupRating::m_BtnNoThanks)
        .Field("m_BtnLoveIt", &PopupRating::m_BtnLoveIt);
    // Sound and vibration each have an on object and an off object besides their button, so both
    // looks must be bound for a switch to show its two states.
    RegisterPopup<PopupSetting>(registry, "PopupSetting")
        .Field("m_BtnSound", &PopupSetting::m_BtnSound)
        .Field("m_BtnVibration", &PopupSetting::m_BtnVibration)
        .Field("m_BtnFeedback", &PopupSetting::m_BtnFeedback)
        .Field("m_SoundOnObj", &PopupSetting::m_SoundOnObj)
        .Field("m_SoundOffObj", &PopupSetting::m_SoundOffObj)
        .Field("m_VibrationOnObj", &PopupSetting::m_VibrationOnObj)
        .Field("m_VibrationOffObj", &PopupSetting::m_VibrationOffObj)
        .Field("m_BtnNewGame", &PopupSetting::m_BtnNewGame)
        .Field("m_NewGameConfirmObj", &PopupSetting::m_NewGameConfirmObj)
        .Field("m_BtnNewGameYes", &PopupSetting::m_BtnNewGameYes)
        .Field("m_BtnNewGameNo", &PopupSetting::m_BtnNewGameNo);
}

// Besides the three screens, this registers the effects: the coin claim, the effect group and the
// confetti.
void RegisterScreens(Engine::ComponentRegistry& registry) {
    // Register is called directly because the screen is not a popup; going through RegisterPopup
    // would list BasePopupUI fields that do not belong to it.
    registry.Register<ScreenInGame>("ScreenInGame")
        .Field("m_TxtGoldMainScreen", &ScreenInGame::m_TxtGoldMainScreen)
        .Field("m_TxtGoldPerMin", &ScreenInGame::m_TxtGoldPerMin)
        .Field("m_TxtTimeBoosterGold", &ScreenInGame::m_TxtTimeBoosterGold)
        .Field("m_TxtBoosterUnitLevel", &ScreenInGame::m_TxtBoosterUnitLevel)
        .Field("m_BtnGoldInfo", &ScreenInGame::m_BtnGoldInfo)
        .Field("m_BtnGoldInfo2", &ScreenInGame::m_BtnGoldInfo2)
        .Field("m_BtnFreeGold", &ScreenInGame::m_BtnFreeGold)
        .Field("m_BtnSetting", &ScreenInGame::m_BtnSetting)
        .Field("m_BtnBoosterGoldIdle", &ScreenInGame::m_BtnBoosterGoldIdle)
        .Field("m_BtnBoosterUnitLevel", &ScreenInGame::m_BtnBoosterUnitLevel)
        .Field("m_BtnProgressReward", &ScreenInGame::m_BtnProgressReward)
        .Field("m_BoosterGoldTimeObj", &ScreenInGame::m_BoosterGoldTimeObj)
        .Field("m_BoosterUnitLevelTimeObj", &ScreenInGame::m_BoosterUnitLevelTimeObj)
        .Field("m_EffectCoinClaim", &ScreenInGame::m_EffectCoinClaim)
        .Field("m_ObjectPRNotif", &ScreenInGame::m_ObjectPRNotif)
        .Field("m_TxtProPRnumber", &ScreenInGame::m_TxtProPRnumber)
        .Field("m_imgPR", &ScreenInGame::m_imgPR)
        .Field("m_EffectPR", &ScreenInGame::m_EffectPR)
        .Field("m_EffectPRTarget", &ScreenInGame::m_EffectPRTarget)
        .Field("levelLabel", &ScreenInGame::levelLabel);
    // confettiGroup may be left unset, in which case the screen falls back to the scene's first
    // one. The private isConfettiLooked_ could not be listed anyway: a free function cannot name a
    // private member.
    registry.Register<ScreenLevelWin>("ScreenLevelWin")
        .Field("m_BtnNext", &ScreenLevelWin::m_BtnNext)
        .Field("m_TxtNextLevelReset", &ScreenLevelWin::m_TxtNextLevelReset)
        .Field("confettiGroup", &ScreenLevelWin::confettiGroup)
        .Field("levelLabel", &ScreenLevelWin::levelLabel);
    // The class adds nothing to BaseScreenUI, but it still needs an entry to be known by its name.
    registry.Register<ScreenLevelLose>("ScreenLevelLose");
    // Registered after ScreenInGame, which has a field for this effect. The entries therefore do
    // not stand in order of dependency, and the grouping is only for the reader.
    registry.Register<EffectCoinClaim>("EffectCoinClaim")
        .Field("effectCoins", &EffectCoinClaim::effectCoins)
        .Field("useWorldPostiion", &EffectCoinClaim::useWorldPostiion)
        .Field("velocityCoinMove", &EffectCoinClaim::velocityCoinMove)
        .Field("allTimeSpawn", &EffectCoinClaim::allTimeSpawn)
        .Field("effectScale", &EffectCoinClaim::effectScale)
        .Field("scaleOnFly", &EffectCoinClaim::scaleOnFly)
        .Field("posStart", &EffectCoinClaim::posStart);
    registry.Register<GroupEffectUI>("GroupEffectUI");
    // Exposes just the area and the spacing as numbers, so these can be set on each group by name
    // rather than in code.
    registry.Register<ConfettiGroup>("ConfettiGroup")
        .Field("areaX", &ConfettiGroup::areaX)
        .Field("areaY", &ConfettiGroup::areaY)
        .Field("radiusNoOverlap", &ConfettiGroup::radiusNoOverlap);
}

// Registers the event-driven panels and the small helpers around them. BasePopup here is a
// different class from the BasePopupUI behind RegisterPopup, so the two sets of field names must
// not be mixed.
void RegisterPanels(Engine::ComponentRegistry& registry) {
    using Action = EffectUI::ActionType;
    using Effect = EffectUI::EffectType;
    // The names of both nested enums are given before EffectUI, whose action and effect fields go
    // by them.
    registry.RegisterEnum<Action>({{"SHOW", Action::SHOW}, {"HIDE", Action::HIDE}});
    // The text has to match letter for letter, capitals and underscores included; "Instantly" is
    // not "INSTANTLY".
    registry.RegisterEnum<Effect>({{"INSTANTLY", Effect::INSTANTLY},
                                   {"GROUP_CANVAS_FADE", Effect::GROUP_CANVAS_FADE},
                                   {"SLIDE_RIGHT_LEFT", Effect::SLIDE_RIGHT_LEFT}});
    registry.Register<EffectUI>("EffectUI")
        .Field("action", &EffectUI::action)
        .Field("effect", &EffectUI::effect)
        .Field("ease", &EffectUI::ease)
        .Field("time", &EffectUI::time);
    // Only the button list is named. The onShow, onHide and focus callbacks hold functions, which
    // are added in code, and the shown and focus flags change as the panel runs.
    registry.Register<ScreenUI>("ScreenUI")
        .Field("listButtonHideOnClick", &ScreenUI::listButtonHideOnClick);
    // The button list is named again although ScreenUI has one under the same string, since each
    // chain stands alone. The close button is "btnClose" here, while the other popups use
    // "m_BtnClose".
    registry.Register<BasePopup>("BasePopup")
        .Field("listButtonHideOnClick", &BasePopup::listButtonHideOnClick)
        .Field("btnClose", &BasePopup::btnClose)
        .Field("blackPanel", &BasePopup::blackPanel)
        .Field("mainPanel", &BasePopup::mainPanel)
        .Field("isHaveAnim", &BasePopup::isHaveAnim)
        .Field("isShowBlackPanel", &BasePopup::isShowBlackPanel)
        .Field("TWEEN_TIME", &BasePopup::TWEEN_TIME);
    // The button's event is chosen by setting m_EventName, so one class can serve many buttons
    // without a subclass for each.
    registry.Register<CommonButton>("CommonButton")
        .Field("m_EventName", &CommonButton::m_EventName);
    using Feature = GroupFeature;
    // Only GoldMine and GoldMineBuilding have a "No" counterpart. The other features have no name
    // for their absence, so a line wanted only without the x10 button, for example, cannot be
    // expressed with these values.
    registry.RegisterEnum<Feature>({{"Always", Feature::Always},
                                    {"GoldMine", Feature::GoldMine},
                                    {"NoGoldMine", Feature::NoGoldMine},
                                    {"GoldMineBuilding", Feature::GoldMineBuilding},
                                    {"NoGoldMineBuilding", Feature::NoGoldMineBuilding},
                                    {"ButtonX10", Feature::ButtonX10},
                                    {"EnemyCoinDrop", Feature::EnemyCoinDrop},
                                    {"ProgressReward", Feature::ProgressReward}});
    // Texts and features are two separate fields, so a change to one does not carry over to the
    // other.
    registry.Register<GroupText>("GroupText")
        .Field("lines", &GroupText::lines)
        .Field("features", &GroupText::features);
}

// Registers the unit cards together with PopupChooseUnitSpawn, the popup for choosing a unit.
void RegisterUnitCards(Engine::ComponentRegistry& registry) {
    // The affordable, too expensive and highest-level looks are separate objects here, next to the
    // texts, so the card can switch them without rebuilding itself.
    registry.Register<UnitUpgradeUI>("UnitUpgradeUI")
        .Field("m_ImgUnitType", &UnitUpgradeUI::m_ImgUnitType)
        .Field("m_TxtName", &UnitUpgradeUI::m_TxtName)
        .Field("m_TxtLevel", &UnitUpgradeUI::m_TxtLevel)
        .Field("m_TxtCost", &UnitUpgradeUI::m_TxtCost)
        .Field("m_TxtLevelsAdd", &UnitUpgradeUI::m_TxtLevelsAdd)
        .Field("m_BtnUpgrade", &UnitUpgradeUI::m_BtnUpgrade)
        .Field("m_NotEnoughObj", &UnitUpgradeUI::m_NotEnoughObj)
        .Field("m_LabelMaxObj", &UnitUpgradeUI::m_LabelMaxObj)
        .Field("m_GroupX10Obj", &UnitUpgradeUI::m_GroupX10Obj);
    registry.Register<UnitChooseSpawn>("UnitChooseSpawn")
        .Field("m_TxtName", &UnitChooseSpawn::m_TxtName)
        .Field("m_TxtLevel", &UnitChooseSpawn::m_TxtLevel)
        .Field("m_ImgUnit", &UnitChooseSpawn::m_ImgUnit)
        .Field("m_BtnSelected", &UnitChooseSpawn::m_BtnSelected)
        .Field("m_SelectedObj", &UnitChooseSpawn::m_SelectedObj)
        .Field("m_TrainingObj", &UnitChooseSpawn::m_TrainingObj);
    // unitType is registered here, unlike in UnitUpgradeUI and UnitChooseSpawn, so the kind of a
    // locked card can be set by name in its layout.
    registry.Register<UnitUnavailable>("UnitUnavailable")
        .Field("unitType", &UnitUnavailable::unitType)
        .Field("m_ImageView", &UnitUnavailable::m_ImageView)
        .Field("m_Who", &UnitUnavailable::m_Who)
        .Field("m_HideLockObj", &UnitUnavailable::m_HideLockObj);
    // Several strings also occur in PopupMainBuilding, but the transform is "transUnitAvailable"
    // here and "TransAvailableUnit" there; copying the name from one to the other would not match.
    RegisterPopup<PopupChooseUnitSpawn>(registry, "PopupChooseUnitSpawn")
        .Field("m_ListUnitUnavailable", &PopupChooseUnitSpawn::m_ListUnitUnavailable)
        .Field("m_ScrollRect2", &PopupChooseUnitSpawn::m_ScrollRect2)
        .Field("transUnitAvailable", &PopupChooseUnitSpawn::transUnitAvailable)
        .Field("m_Line2Obj", &PopupChooseUnitSpawn::m_Line2Obj)
        .Field("m_UnAvailableObj", &PopupChooseUnitSpawn::m_UnAvailableObj)
        .Field("m_RectContent", &PopupChooseUnitSpawn::m_RectContent)
        .Field("m_ListFakeUnits", &PopupChooseUnitSpawn::m_ListFakeUnits);
}

// Registers the build and upgrade popups, then the two tabs as components of their own, each with
// its own widgets.
void RegisterBarrackPopups(Engine::ComponentRegistry& registry) {
    // Names the tabs of the upgrade popup. The strings are "Upgrade" and "Unit", without the "Tab"
    // that the popup's fields carry.
    registry.RegisterEnum<BarrackTabSelect>(
        {{"Upgrade", BarrackTabSelect::Upgrade}, {"Unit", BarrackTabSelect::Unit}});
    RegisterPopup<PopupBarrackBuild>(registry, "PopupBarrackBuild")
        .Field("m_TxtBuildTime", &PopupBarrackBuild::m_TxtBuildTime)
        .Field("m_TxtCost", &PopupBarrackBuild::m_TxtCost)
        .Field("m_BtnBuild", &PopupBarrackBuild::m_BtnBuild)
        .Field("m_NotEnoughObj", &PopupBarrackBuild::m_NotEnoughObj)
        .Field("m_ImgType", &PopupBarrackBuild::m_ImgType)
        .Field("kindLabel", &PopupBarrackBuild::kindLabel);
    // The tab buttons, their selected looks and their labels are bound on the popup, while the
    // widgets inside a tab belong to the tab's own entry below. A new widget goes to the class
    // that declares it.
    RegisterPopup<PopupBarrackUpgrade>(registry, "PopupBarrackUpgrade")
        .Field("m_BtnInfo", &PopupBarrackUpgrade::m_BtnInfo)
        .Field("m_BtnTabUnit", &PopupBarrackUpgrade::m_BtnTabUnit)
        .Field("m_BtnTabUpgrade", &PopupBarrackUpgrade::m_BtnTabUpgrade)
        .Field("m_TabUpgradeSelectObj", &PopupBarrackUpgrade::m_TabUpgradeSelectObj)
        .Field("m_TabUnitSelectObj", &PopupBarrackUpgrade::m_TabUnitSelectObj)
        .Field("m_LabelUpgrade", &PopupBarrackUpgrade::m_LabelUpgrade)
        .Field("m_LabelUnit", &PopupBarrackUpgrade::m_LabelUnit)
        .Field("m_ImgGroupUnit", &PopupBarrackUpgrade::m_ImgGroupUnit)
        .Field("m_TabUpgrade", &PopupBarrackUpgrade::m_TabUpgrade)
        .Field("m_TabUnit", &PopupBarrackUpgrade::m_TabUnit)
        .Field("m_ListTab", &PopupBarrackUpgrade::m_ListTab)
        .Field("m_TabSelected", &PopupBarrackUpgrade::m_TabSelected);
    // Only widgets are listed. m_BarrackSelected, m_Config, m_UnitType and m_Callback are
    // overwritten by OnInit, and the three flags by the refresh methods, so a value set by name
    // would not last.
    registry.Register<TabUpgradeBarrackUI>("TabUpgradeBarrackUI")
        .Field("m_TxtUpgradeTime", &TabUpgradeBarrackUI::m_TxtUpgradeTime)
        .Field("m_TxtCapacity", &TabUpgradeBarrackUI::m_TxtCapacity)
        .Field("m_TxtUpgradeCost", &TabUpgradeBarrackUI::m_TxtUpgradeCost)
        .Field("m_BtnUpgradeByGold", &TabUpgradeBarrackUI::m_BtnUpgradeByGold)
        .Field("m_BtnUpgradeByAds", &TabUpgradeBarrackUI::m_BtnUpgradeByAds)
        .Field("m_DisableUpgradeObj", &TabUpgradeBarrackUI::m_DisableUpgradeObj)
        .Field("m_LabelMaximumObj", &TabUpgradeBarrackUI::m_LabelMaximumObj)
        .Field("m_PowerUpIconObj", &TabUpgradeBarrackUI::m_PowerUpIconObj)
        .Field("m_UpgradeIconObj", &TabUpgradeBarrackUI::m_UpgradeIconObj)
        .Field("m_GroupBtnUpgradeObj", &TabUpgradeBarrackUI::m_GroupBtnUpgradeObj)
        .Field("m_ImgGroupUnit", &TabUpgradeBarrackUI::m_ImgGroupUnit);
    // The unit kind, its configuration, the saved entry, the level and the costs are left out,
    // because the tab takes them from the selected barrack when it opens. m_MaxObj stays bound
    // although the tab has no use for showing it.
    registry.Register<TabUnitBarrackUI>("TabUnitBarrackUI")
        .Field("m_BtnUpgradeUnit", &TabUnitBarrackUI::m_BtnUpgradeUnit)
        .Field("m_BtnChangeUnit", &TabUnitBarrackUI::m_BtnChangeUnit)
        .Field("m_BtnX10", &TabUnitBarrackUI::m_BtnX10)
        .Field("m_TxtUnitName", &TabUnitBarrackUI::m_TxtUnitName)
        .Field("m_TxtUnitNameOnCard", &TabUnitBarrackUI::m_TxtUnitNameOnCard)
        .Field("m_TxtUnitLv", &TabUnitBarrackUI::m_TxtUnitLv)
        .Field("m_TxtUnitLv2", &TabUnitBarrackUI::m_TxtUnitLv2)
        .Field("m_TxtUnitHP", &TabUnitBarrackUI::m_TxtUnitHP)
        .Field("m_TxtUnitDamage", &TabUnitBarrackUI::m_TxtUnitDamage)
        .Field("m_TxtUnitNumb", &TabUnitBarrackUI::m_TxtUnitNumb)
        .Field("m_TxtUnitSpeed", &TabUnitBarrackUI::m_TxtUnitSpeed)
        .Field("m_TxtCost", &TabUnitBarrackUI::m_TxtCost)
        .Field("m_TxtUpgrade", &TabUnitBarrackUI::m_TxtUpgrade)
        .Field("m_ImgUnit", &TabUnitBarrackUI::m_ImgUnit)
        .Field("m_NotEnoughObj", &TabUnitBarrackUI::m_NotEnoughObj)
        .Field("m_CostObj", &TabUnitBarrackUI::m_CostObj)
        .Field("m_MaxObj", &TabUnitBarrackUI::m_MaxObj)
        .Field("m_X10UpgradeObj", &TabUnitBarrackUI::m_X10UpgradeObj)
        .Field("m_CbkX10Obj", &TabUnitBarrackUI::m_CbkX10Obj)
        .Field("m_GroupButton", &TabUnitBarrackUI::m_GroupButton);
}

// Keeps the unlock popup and its UnitUnlock entries together, as the popup's list and the cards
// are laid out as one.
void RegisterUnlockPopup(Engine::ComponentRegistry& registry) {
    // EffectTime and m_IsFirstShow are settings rather than widgets. Note the capital E: the card
    // below has its own "effectTime" with a small one.
    RegisterPopup<PopupUnlockUnit>(registry, "PopupUnlockUnit")
        .Field("m_title", &PopupUnlockUnit::m_title)
        .Field("m_ListUnlockUnit", &PopupUnlockUnit::m_ListUnlockUnit)
        .Field("m_BtnOK", &PopupUnlockUnit::m_BtnOK)
        .Field("m_RectContent", &PopupUnlockUnit::m_RectContent)
        .Field("m_Layout", &PopupUnlockUnit::m_Layout)
        .Field("EffectTime", &PopupUnlockUnit::EffectTime)
        .Field("m_IsFirstShow", &PopupUnlockUnit::m_IsFirstShow);
    // The locked and unlocked looks are two objects, and the two rects are bound separately, so
    // the card can animate one without the other.
    registry.Register<UnitUnlock>("UnitUnlock")
        .Field("m_DisableObj", &UnitUnlock::m_DisableObj)
        .Field("m_UnlockedObj", &UnitUnlock::m_UnlockedObj)
        .Field("m_RectRot", &UnitUnlock::m_RectRot)
        .Field("m_RectMain", &UnitUnlock::m_RectMain)
        .Field("m_ImageView", &UnitUnlock::m_ImageView)
        .Field("m_UnitName", &UnitUnlock::m_UnitName)
        .Field("unitType", &UnitUnlock::unitType)
        .Field("effectTime", &UnitUnlock::effectTime)
        .Field("Default", &UnitUnlock::Default);
}

}  // namespace

// A component gets its name only if a function called from here registers it, so a new group
// function has to be added to the calls below. The helpers above are local to this file and cannot
// be called from elsewhere.
void RegisterUiComponents() {
    // The reference matters: plain auto would ask for a copy, and entries added to a copy would
    // not reach the shared registry.
    auto& registry = Engine::ComponentRegistry::Instance();
    // Has fields for the screens and popups although their classes are registered further down.
    // Some strings differ from the class names: the field is "popupTimeBoosterLevelUnit", while
    // the class is registered as "PopupTimeBoosterUnitLevel".
    registry.Register<UIGroup>("UIGroup")
        .Field("canvasScaler", &UIGroup::canvasScaler)
        .Field("CanvasGroup", &UIGroup::CanvasGroup)
        .Field("screenInGame", &UIGroup::screenInGame)
        .Field("screenLevelWin", &UIGroup::screenLevelWin)
        .Field("screenLevelLose", &UIGroup::screenLevelLose)
        .Field("popupSoldierBuild", &UIGroup::popupSoldierBuild)
        .Field("popupSoldierUpgrade", &UIGroup::popupSoldierUpgrade)
        .Field("popupSoldierMainBuilding", &UIGroup::popupSoldierMainBuilding)
        .Field("popupOfflineIdle", &UIGroup::popupOfflineIdle)
        .Field("popupRating", &UIGroup::popupRating)
        .Field("popupFreeGold", &UIGroup::popupFreeGold)
        .Field("popupProgressReward", &UIGroup::popupProgressReward)
        .Field("popupSetting", &UIGroup::popupSetting)
        .Field("popupChooseUnitSpawn", &UIGroup::popupChooseUnitSpawn)
        .Field("popupBoosterGoldIdle", &UIGroup::popupBoosterGoldIdle)
        .Field("popupBoosterLevelUnit", &UIGroup::popupBoosterLevelUnit)
        .Field("popupTimeBoosterLevelUnit", &UIGroup::popupTimeBoosterLevelUnit)
        .Field("popupUnlockUnit", &UIGroup::popupUnlockUnit)
        .Field("popupGoldMine", &UIGroup::popupGoldMine)
        .Field("popupInfoGold", &UIGroup::popupInfoGold)
        .Field("popupInfoSoldier", &UIGroup::popupInfoSoldier)
        .Field("popupInfoMainBuilding", &UIGroup::popupInfoMainBuilding)
        .Field("transUnitUpgradeCards", &UIGroup::transUnitUpgradeCards);
    // The controller and the escape key handler have no fields to set by name; PopupEscapeKey does
    // not go through RegisterPopup despite its name.
    registry.Register<UIController>("UIController");
    registry.Register<PopupEscapeKey>("PopupEscapeKey");
    // Each helper receives the same registry and returns nothing, so the entries themselves are
    // their whole result.
    RegisterScreens(registry);
    RegisterPanels(registry);
    RegisterUnitCards(registry);
    RegisterBarrackPopups(registry);
    RegisterUnlockPopup(registry);
    RegisterBasePopups(registry);
    RegisterRewardPopups(registry);
}

}  // namespace Varnel
