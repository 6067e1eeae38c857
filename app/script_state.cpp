/*
 * Builds one JSON snapshot of the game by reading the pooled objects and the scene, for a script
 * to print and compare. ScriptStateLine fetches each pooled object, which may be null, and hands
 * it to a helper that renders one part; absent parts become null or an empty container. The
 * helpers walk fixed kind lists or sort what they find where order matters, because the JSON type
 * keeps keys in the order they were inserted. Nothing is cached between calls.
 */
#include "app/script_state.h"

#include "app/script_ads_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script_services_state.h"
#include "base/ally_barrack.h"
#include "base/decorate_group.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "core/game_types.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "devtools/cheat_code.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "ui/base_ui.h"
#include "ui/screen_in_game.h"
#include "ui/ui_group.h"

namespace {

using Json = nlohmann::ordered_json;

// The switch has no default, so a compiler can warn when a new state lacks a name; the return
// after it catches values outside the enumerators.
constexpr std::string_view GameStateName(Varnel::GameState state) {
    switch (state) {
        case Varnel::GameState::Init:
            return "Init";
        case Varnel::GameState::Playing:
            return "Playing";
        case Varnel::GameState::Win:
            return "Win";
        case Varnel::GameState::Lose:
            return "Lose";
    }
    return "Unknown";
}

// Counts by walking the fixed list of kinds rather than the units, so a kind with no units still
// appears as 0 and the keys keep one order. Every pointer in the list is dereferenced and must be
// non-null.
Json UnitsByKind(const std::vector<Varnel::BaseUnit*>& units) {
    Json counts = Json::object();
    for (const Varnel::UnitType type : Varnel::kAllUnitTypes) {
        const auto count = std::count_if(units.begin(), units.end(), [type](const auto* unit) {
            return unit->unitType() == type;
        });
        counts[std::string(Varnel::EnumName(type))] = count;
    }
    return counts;
}

Json Milestones(const Varnel::GamePlayGroup& gamePlay) {
    // Sorts a copy, leaving the game's own lane order alone. Sorting the numbers before they
    // become text puts lane 2 ahead of lane 10, where sorting the text would put "10" first.
    std::vector<int> lanes = gamePlay.listLane;
    std::sort(lanes.begin(), lanes.end());
    Json milestones = Json::object();
    for (const int lane : lanes) milestones[std::to_string(lane)] = gamePlay.curMileStone(lane);
    return milestones;
}

Json Slots(const Engine::Scene& scene) {
    std::vector<Varnel::AllyBarrack*> barracks = scene.FindObjectsOfType<Varnel::AllyBarrack>();
    // Sorting by buildingIndex makes the output independent of the order in which the scene search
    // returns the barracks.
    std::sort(barracks.begin(), barracks.end(),
              [](const auto* a, const auto* b) { return a->buildingIndex < b->buildingIndex; });
    Json slots = Json::array();
    for (const Varnel::AllyBarrack* barrack : barracks) {
        slots.push_back({{"lane", barrack->laneAttack},
                         {"kind", Varnel::EnumName(barrack->UnitTypeSpawn)},
                         {"level", barrack->level},
                         {"upgrading", barrack->isUpgrading}});
    }
    return slots;
}

// Entries carry no id: a building is known by its position in listEnemyBuilding.
Json Structures(const Varnel::PlayerSecret& player) {
    Json structures = Json::array();
    for (const Varnel::EnemyBuildingData& building : player.listEnemyBuilding) {
        structures.push_back({{"hitPoints", building.curHP}, {"destroyed", building.isDestroyed}});
    }
    return structures;
}

// Rounded so that the line reads well and float noise never tells two equal runs apart.
double Rounded(float value) {
    // Keeps three decimals: 1.23456 becomes 1234.56, rounds to 1235 and comes out as 1.235.
    // Widening to double first lets the result print in short form instead of with float digits.
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

// Unlike the parts that turn null, "position", "size", "zoomLevel" and the two zoom flags are left
// out when their source is missing. "isDragging" and "night" are always written, and night is
// false without a decorate group.
Json CameraState(const Varnel::GamePlayGroup& gamePlay) {
    const Varnel::GameTouch* touch = gamePlay.gameTouch;
    const Engine::GameObject* eye = gamePlay.TranMainCam;
    const Varnel::DecorateGroup* decorate = Varnel::Pool::Get<Varnel::DecorateGroup>();
    Json camera = Json::object();
    if (eye) {
        const glm::vec3 p = eye->GetTransform().Position();
        // Three bare numbers in braces make a JSON array, [x, y, z], not an object.
        camera["position"] = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
    }
    if (gamePlay.mainCamera) camera["size"] = Rounded(gamePlay.mainCamera->orthographicSize);
    if (touch) {
        camera["zoomLevel"] = Rounded(touch->m_cameraTargetZoomLevel);
        camera["isZooming"] = touch->isZooming;
        camera["isEnemyZoom"] = touch->isEnemyZoom;
    }
    camera["isDragging"] = gamePlay.isDragging;
    camera["night"] = decorate && decorate->m_IsNight;
    return camera;
}

// A label's text while it shows, else null.
Json Shown(const Engine::Label* label) {
    if (!label || !label->GetGameObject().ActiveInHierarchy()) return Json();
    return label->text;
}

Json Hud(const Varnel::ScreenInGame& hud) {
    return {{"gold", Shown(hud.m_TxtGoldMainScreen)},
            {"rate", Shown(hud.m_TxtGoldPerMin)},
            {"boosterGold", Shown(hud.m_TxtTimeBoosterGold)},
            {"boosterUnitLevel", Shown(hud.m_TxtBoosterUnitLevel)},
            {"giftBox", Shown(hud.m_TxtProPRnumber)}};
}

// What an open popup shows: the plain text of each shown label, in hierarchy order.
Json PopupTexts(const Engine::GameObject& popup) {
    std::vector<Engine::Label*> labels;
    popup.GetComponentsInChildren(labels);
    Json texts = Json::array();
    for (const Engine::Label* label : labels) {
        // Hidden labels are skipped without a placeholder, so the positions of later texts shift
        // when a label is hidden.
        if (label->GetGameObject().ActiveInHierarchy()) texts.push_back(label->PlainText());
    }
    return texts;
}

Json Interface(Varnel::UIGroup& ui) {
    Json screen;
    Json popups = Json::array();
    Json popupTexts = Json::object();
    // Active entries split into screens and popups. With several active screens the last in the
    // list wins; with none, "screen" stays null. Popups of the same name are each listed in
    // "popups" but share one key in "popupTexts", which holds the texts of the last.
    for (Varnel::BaseUI* entry : ui.listBaseUI) {
        if (!entry->IsActive()) continue;
        if (entry->IsScreen()) {
            screen = entry->GetGameObject().Name();
        } else {
            popups.push_back(entry->GetGameObject().Name());
            popupTexts[entry->GetGameObject().Name()] = PopupTexts(entry->GetGameObject());
        }
    }
    return {{"screen", screen},
            {"popups", popups},
            {"popupTexts", popupTexts},
            {"isShowPopup", ui.isShowPopup},
            {"hud", ui.screenInGame ? Hud(*ui.screenInGame) : Json()}};
}

constexpr std::string_view PanelStateName(VarnelModules::CheatCode::ShowCheatCodeState state) {
    switch (state) {
        case VarnelModules::CheatCode::ShowCheatCodeState::Hide:
            return "Hide";
        case VarnelModules::CheatCode::ShowCheatCodeState::ShowPasswordInput:
            return "ShowPasswordInput";
        case VarnelModules::CheatCode::ShowCheatCodeState::ShowCheatCode:
            return "ShowCheatCode";
    }
    return "Unknown";
}

// The entries only while the panel shows them, as the search leaves them.
Json DevPanel() {
    using VarnelModules::CheatCode;
    const CheatCode* cheat = CheatCode::Current();
    if (!cheat) return Json();
    const bool shown = cheat->showCheatCodeState() == CheatCode::ShowCheatCodeState::ShowCheatCode;
    Json entries = Json::array();
    // While the panel is hidden or asks for its password this loops over an empty vector, so
    // "entries" is [] though the other keys are still filled in.
    for (const CheatCode::CheatCodeParam* entry :
         shown ? cheat->SearchedEntries() : std::vector<CheatCode::CheatCodeParam*>{}) {
        // The doubled braces make an object with one key, as the JSON library reads a list of
        // pairs that start with a string as an object. Input and dropdown entries then add a key
        // of their own.
        Json item = {{"text", entry->buttonText}};
        if (entry->type == CheatCode::CheatCodeType::ButtonWithInputText) {
            Json inputs = Json::array();
            for (const CheatCode::InputParam& input : entry->inputParams)
                inputs.push_back(input.value);
            item["inputs"] = inputs;
        } else if (entry->type == CheatCode::CheatCodeType::ButtonWithDropdown) {
            // A dropdown without a selection gives a null pointer, written as null.
            const std::string* selected = entry->dropdownParam.selected();
            item["selected"] = selected ? Json(*selected) : Json();
        }
        entries.push_back(std::move(item));
    }
    return {{"state", PanelStateName(cheat->showCheatCodeState())},
            {"search", cheat->SearchText()},
            {"entries", entries},
            {"reporter", cheat->IsReporterShown()},
            {"fps", cheat->IsFpsShown()}};
}

// Each ally kind's saved level and unlock; a kind the record has not met yet reads as new.
Json Kinds(const Varnel::PlayerSecret& player) {
    Json kinds = Json::object();
    for (const Varnel::UnitType type : Varnel::kAllUnitTypes) {
        const Varnel::UnitData* unit = player.dictAllyUnit.Find(type);
        const Varnel::UnitData fresh(type);
        const Varnel::UnitData& shown = unit ? *unit : fresh;
        kinds[std::string(Varnel::EnumName(type))] = {{"level", shown.level},
                                                      {"unlocked", shown.isUnlocked}};
    }
    return kinds;
}

}  // namespace

std::string ScriptStateLine(const Engine::Scene& scene, int64_t frame) {
    const Varnel::Game* game = Varnel::Pool::Get<Varnel::Game>();
    const Varnel::PlayerSecret* player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    const Varnel::GamePlayGroup* gamePlay = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    // The order of the assignments below is the order of the keys in the line, so moving one
    // changes the output even when the game is the same.
    Json state;
    state["frame"] = frame;
    state["gameState"] = game ? Json(GameStateName(game->gameState)) : Json();
    state["level"] = player ? Json(player->level) : Json();
    state["stage"] = player ? Json(player->currentStage) : Json();
    state["gold"] = player ? Json(player->gold) : Json();
    state["idleLevel"] = player ? Json(player->levelIdleGold) : Json();
    state["goldIdleOnline"] = player ? Json(player->goldIdleOnline) : Json();  // per minute
    const Varnel::IdleGroup* idle = Varnel::Pool::Get<Varnel::IdleGroup>();
    state["goldPerSecond"] = idle ? Json(idle->goldPerSec) : Json();  // as paid, boosters included
    state["milestones"] = gamePlay ? Milestones(*gamePlay) : Json::object();
    // Both sides are always present; without a gameplay group each is an empty object, not a set
    // of zero counts.
    state["units"] = {{"Ally", gamePlay ? UnitsByKind(gamePlay->listAllyUnit) : Json::object()},
                      {"Enemy", gamePlay ? UnitsByKind(gamePlay->listEnemyUnit) : Json::object()}};
    state["slots"] = Slots(scene);
    state["structures"] = player ? Structures(*player) : Json::array();
    Varnel::UIGroup* ui = Varnel::Pool::Get<Varnel::UIGroup>();
    state["ui"] = ui ? Interface(*ui) : Json();
    state["camera"] = gamePlay ? CameraState(*gamePlay) : Json::object();
    state["kinds"] = player ? Kinds(*player) : Json::object();
    state["ads"] = ScriptAdsState();
    state["ab"] = AbState();
    state["consent"] = ConsentState(scene);
    state["notifications"] = NotificationsState();
    state["support"] = SupportState();
    state["devpanel"] = DevPanel();
    // Without an indent argument dump() writes a single line, and line breaks inside label texts
    // are escaped. It throws if a string is not valid UTF-8.
    return state.dump();
}
