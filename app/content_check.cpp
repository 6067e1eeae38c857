/*
 * Loads the content into a real game session on a hand-driven clock and searches the resulting
 * object trees for faults that loading alone does not show. The steps share that session and add
 * to one list of violations, and a failed load ends the run. References, rectangles and placed
 * components are looked at before the first frame. Popup buttons come last, because their
 * listeners exist only after some frames have run.
 */
#include "app/content_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "engine/clock.h"
#include "engine/file_read.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/template/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/base_popup_ui.h"
#include "ui/base_tab.h"

namespace Varnel {
namespace {

constexpr std::string_view kScene = "scenes/game";
constexpr int kFramesToBind = 5;  // the interface binds its buttons when the bus wakes

// What the game scene must hold: every controller of the dispatch, and the banner's backdrop.
constexpr std::array kPlacedInTheScene = {
    "ServicesController",     "DataController",      "GameController",       "LevelController",
    "SpawnController",        "TestController",      "ProjectileController", "AllyController",
    "BoosterController",      "UIController",        "AdsController",        "ABTestController",
    "NotificationController", "CheatCodeController", "BannerAdsUI"};

// A component type and one of its fields, spelled as the component registry names them, since both
// are compared exactly.
struct OptionalReference {
    std::string_view type;
    std::string_view field;
};

// References that may name nothing: the game checks them before use and does without.
constexpr std::array kOptionalReferences = {
    // The offline gold closes through Continue and Collect, the unlock through its OK.
    OptionalReference{"PopupOfflineIdle", "m_BtnClose"},
    OptionalReference{"PopupUnlockUnit", "m_BtnClose"},
    // The cards' holder while no headquarters popup lists them.
    OptionalReference{"UIGroup", "transUnitUpgradeCards"},
    // A scroll view without one scrolls within its own rectangle.
    OptionalReference{"ScrollRect", "viewport"},
};

// Both names must match: m_BtnClose may be unset in PopupUnlockUnit, yet the same field stays
// required in a popup type that is not listed.
bool IsOptional(std::string_view type, std::string_view field) {
    return std::ranges::any_of(kOptionalReferences, [&](const OptionalReference& optional) {
        return optional.type == type && optional.field == field;
    });
}

// Builds the path from the object upwards, putting each parent's name in front: Ok below Panel
// below Shop gives "Shop/Panel/Ok".
std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::GameObject* at = object.Parent(); at; at = at->Parent()) {
        path = at->Name() + "/" + path;
    }
    return path;
}

// An object without a parent is its own root. The result serves as the key that leads from an
// object to its template file.
const Engine::GameObject& RootOf(const Engine::GameObject& object) {
    const Engine::GameObject* at = &object;
    while (at->Parent()) at = at->Parent();
    return *at;
}

// Adds the object's own instance name, then descends into its children. The type tests come before
// the values are used, so a malformed entry is passed over instead of throwing.
void CollectInstances(const nlohmann::json& object, std::set<std::string>& out) {
    if (object.contains("instance") && object["instance"].is_string()) {
        out.insert(object["instance"].get<std::string>());
    }
    if (!object.contains("children") || !object["children"].is_array()) return;
    for (const nlohmann::json& child : object["children"]) CollectInstances(child, out);
}

// The templates the file holds as instances, and theirs in turn.
std::set<std::string> InstancedTemplates(const std::filesystem::path& templates,
                                         std::string_view name) {
    // Names are followed through a work list: if the scene holds A and A holds B, the result is A
    // and B. The starting name itself is not added unless some file holds it as an instance.
    std::set<std::string> found;
    std::vector<std::string> pending{std::string(name)};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        const Engine::FileReadResult read =
            Engine::ReadWholeFile((templates / (next + ".json")).string());
        // A file that cannot be read or parsed adds no names and does not end the search; the
        // parse call returns a discarded value instead of throwing.
        if (!read.Ok()) continue;
        const nlohmann::json tree = nlohmann::json::parse(read.text, nullptr, false);
        std::set<std::string> inside;
        if (!tree.is_discarded()) CollectInstances(tree, inside);
        for (const std::string& instance : inside) {
            // A name is queued the first time it is found, so templates that hold each other
            // cannot keep the loop running.
            if (found.insert(instance).second) pending.push_back(instance);
        }
    }
    return found;
}

// Visits an object before its children, depth first.
template <class Visit>
void ForEachObject(const Engine::GameObject& object, const Visit& visit) {
    visit(object);
    for (Engine::GameObject* child : object.Children()) ForEachObject(*child, visit);
}

// Serves one run. It keeps references to the folder and the result, so both must outlive it.
class Checker {
public:
    Checker(const std::filesystem::path& contentDir, ContentCheckResult& result)
        : contentDir_(contentDir), result_(result) {}

    void Run() {
        if (!Load()) return;
        SearchObjects();
        CheckPlaced();
        // Time moves by hand before each frame, so the five frames cover about 0.083 seconds of
        // game time however long they really take.
        for (int frame = 0; frame < kFramesToBind; ++frame) {
            clock_.Advance(1.0 / 60.0);
            session_->RunFrame();
        }
        CheckPopups();
    }

private:
    // The game's loader; every error it logs on a template file is a violation.
    bool Load() {
        std::vector<std::string> loadErrors;
        // The subscription must be in place before the session loads, or early errors would be
        // missed. It is declared after loadErrors and so destroyed first, as its callback writes
        // into that vector.
        const Engine::Subscription errors =
            Engine::Logger::Instance().Subscribe([&](const Engine::LogEntry& entry) {
                if (entry.type == Engine::LogType::Error &&
                    entry.text.find(".json") != std::string::npos)
                    loadErrors.push_back(entry.text);
            });
        SessionDef def;
        def.contentDir = contentDir_;
        def.sceneName = std::string(kScene);
        session_.emplace(clock_, def);
        // A failed load is reported by its own reason alone: the collected log errors are not
        // added and the template count stays 0.
        if (const auto failed = session_->Load()) {
            result_.violations.push_back(*failed);
            return false;
        }
        for (std::string& error : loadErrors) result_.violations.push_back(std::move(error));
        // Reports look up an object's file by its root, so this map has to be filled before the
        // searches start.
        for (const auto& [name, root] : session_->GetTemplates().Templates()) {
            fileOfRoot_[root] = FileOf(name);
        }
        result_.templateCount = static_cast<int>(session_->GetTemplates().Templates().size());
        return true;
    }

    // The scene's own template, and those it holds as instances, are searched as the scene they
    // built; the other scenes are demonstrations of their own.
    void SearchObjects() {
        // Holds the roots to pass over. A template that the scene instances is skipped as an
        // asset, while its copy in the scene is searched under the scene's own root.
        std::set<const Engine::GameObject*> searchedInTheScene;
        for (const std::string& name : InstancedTemplates(contentDir_ / "templates", kScene)) {
            searchedInTheScene.insert(session_->GetTemplates().Find(name));
        }
        for (const auto& [name, root] : session_->GetTemplates().Templates()) {
            if (name.starts_with("scenes/")) searchedInTheScene.insert(root);
        }
        for (Engine::GameObject* root : session_->GetScene().Roots()) {
            if (searchedInTheScene.contains(root)) continue;
            ForEachObject(*root, [this](const Engine::GameObject& object) {
                CheckReferences(object);
                CheckRectangle(object);
            });
        }
    }

    std::string FileOf(std::string_view templateName) const {
        return fmt::format("templates/{}.json", templateName);
    }

    // A root that is not a loaded template belongs to the scene, so a fault in an instance placed
    // there is reported under the scene's file.
    std::string FileOf(const Engine::GameObject& object) const {
        const auto found = fileOfRoot_.find(&RootOf(object));
        return found != fileOfRoot_.end() ? found->second : FileOf(kScene);
    }

    // Identical lines are kept once, so two siblings of the same name with the same fault give one
    // violation.
    void Report(const Engine::GameObject& object, std::string_view what) {
        const std::string line = fmt::format("{}: {}: {}", FileOf(object), PathOf(object), what);
        if (reported_.insert(line).second) result_.violations.push_back(line);
    }

    void CheckReferences(const Engine::GameObject& object) {
        const Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Instance();
        for (const auto& component : object.Components()) {
            // The lookup goes by the component's runtime type; a type the registry does not know
            // is passed over.
            const Engine::ComponentType* type = registry.Find(typeid(*component));
            if (!type) continue;
            for (const Engine::FieldBinder& field : type->Fields()) {
                if (!field.unset || IsOptional(type->Name(), field.name)) continue;
                // The binder returns a count, but the field gets one line: three unset entries are
                // reported like one.
                if (field.unset(*component) > 0) {
                    Report(object, fmt::format("{}.{}: unset", type->Name(), field.name));
                }
            }
        }
    }

    // Whatever lies in a canvas, the canvas's own object included, is laid out by rectangles.
    void CheckRectangle(const Engine::GameObject& object) {
        if (object.GetComponent<Engine::RectTransform>()) return;
        // The walk starts at the object itself and stops at the nearest canvas, which decides the
        // wording. An object with no canvas above it needs no rectangle.
        for (const Engine::GameObject* at = &object; at; at = at->Parent()) {
            if (const auto* canvas = at->GetComponent<Engine::Canvas>()) {
                const bool world = canvas->renderMode == Engine::CanvasRenderMode::WorldSpace;
                Report(object, fmt::format("no rectangle in the {} canvas {}",
                                           world ? "world" : "overlay", at->Name()));
                return;
            }
        }
    }

    // The session's roots include template assets beside the placed objects. Leaving the assets
    // out keeps a component that is merely loaded from counting as placed.
    std::vector<Engine::GameObject*> SceneRoots() {
        std::vector<Engine::GameObject*> roots;
        for (Engine::GameObject* root : session_->GetScene().Roots()) {
            if (!root->IsTemplateAsset()) roots.push_back(root);
        }
        return roots;
    }

    void CheckPlaced() {
        // The transparent comparison lets the set be searched with a string_view without building
        // a string.
        std::set<std::string, std::less<>> placed;
        const Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Instance();
        for (Engine::GameObject* root : SceneRoots()) {
            ForEachObject(*root, [&](const Engine::GameObject& object) {
                for (const auto& component : object.Components()) {
                    if (const auto* type = registry.Find(typeid(*component)))
                        placed.insert(type->Name());
                }
            });
        }
        for (const std::string_view name : kPlacedInTheScene) {
            if (!placed.contains(name)) {
                result_.violations.push_back(
                    fmt::format("{}: the scene holds no {}", FileOf(kScene), name));
            }
        }
    }

    void CheckPopups() {
        // Gathered over all the roots, since one popup that offers the interstitial is enough.
        bool offersInterstitial = false;
        for (Engine::GameObject* root : SceneRoots()) {
            std::vector<BasePopupUI*> popups;
            root->GetComponentsInChildren(popups, true);
            for (const BasePopupUI* popup : popups) {
                offersInterstitial = offersInterstitial || popup->m_IsShowInterAfterClosed;
                // A popup's tabs bind their buttons when it opens.
                std::vector<BaseTab*> tabs;
                popup->GetGameObject().GetComponentsInChildren(tabs, true);
                // This has to come before the listeners are counted, or the buttons that tabs bind
                // would be reported as doing nothing.
                for (BaseTab* tab : tabs) tab->OnInit({});
                std::vector<Engine::Button*> buttons;
                popup->GetGameObject().GetComponentsInChildren(buttons, true);
                for (const Engine::Button* button : buttons) {
                    // A button below two nested popups is visited once for each; Report keeps its
                    // line single.
                    if (button->onClick.ListenerCount() == 0)
                        Report(button->GetGameObject(), "a popup's button without a listener");
                }
            }
        }
        if (!offersInterstitial) {
            result_.violations.push_back(fmt::format(
                "{}: no popup sets m_IsShowInterAfterClosed, so the isInterClosePopup switch "
                "shows no interstitial",
                FileOf(kScene)));
        }
    }

    const std::filesystem::path& contentDir_;
    ContentCheckResult& result_;
    // Declared before the session, which is built on it, so that it is destroyed after the
    // session.
    Engine::ManualClock clock_;
    // Empty until Load builds it, so the other steps may run only after Load has succeeded.
    std::optional<GameSession> session_;
    // The keys are plain pointers to template roots and own nothing.
    std::map<const Engine::GameObject*, std::string> fileOfRoot_;
    std::set<std::string> reported_;
};

}  // namespace

ContentCheckResult CheckContentWhole(const std::filesystem::path& contentDir) {
    ContentCheckResult result;
    // The temporary checker, and the session with it, is gone before the result is returned.
    Checker(contentDir, result).Run();
    return result;
}

}  // namespace Varnel
