/*
 * Builds full stage templates from short layout files. RunStages takes the layouts in sorted order
 * and passes each to BuildStageTemplate, which assembles a JSON tree out of the layout and copies
 * of content templates, then loads that tree into a throwaway scene so the stage component can
 * work out the lists written back into it. References between objects are paths from the stage's
 * root, so the paths inside a copied template are rewritten to where it is placed. Faults are
 * thrown and turned into error text in BuildStageTemplate; a file is written only after its stage
 * has been built and its walkable surface checked.
 */
#include "app/stages_command.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/command_options.h"
#include "app/game_session.h"
#include "base/ally_barrack.h"
#include "battle/fire_effect.h"
#include "battle/stage_component.h"
#include "engine/clock.h"
#include "engine/file_read.h"
#include "engine/game_object.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/template/template_library.h"

namespace {

using nlohmann::ordered_json;

// The behaviours whose lane and gate a layout sets on a copied template.
constexpr std::string_view kPlacedTypes[] = {"EnemyGate", "EnemyCastle", "EnemyTower",
                                             "EnemyBarrack", "AllyBarrack"};

// Thrown from any depth of the build and caught in BuildStageTemplate, which puts the layout's
// file name in front. It does not derive from std::exception, so a handler for that type will not
// catch it.
struct LayoutError {
    std::string what;
};

ordered_json ReadJson(const std::filesystem::path& file) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(file.string());
    if (!read.Ok()) throw LayoutError{fmt::format("{} {}", file.string(), read.error)};
    // The false turns off the parser's exceptions: bad text gives a discarded value instead, and
    // the error can name the file.
    ordered_json json = ordered_json::parse(read.text, nullptr, false);
    if (json.is_discarded()) throw LayoutError{fmt::format("{}: not JSON", file.string())};
    return json;
}

// Returns a reference into object, so object must outlive its use. A value that is not a JSON
// object reports the key as missing, while a key holding null counts as present.
const ordered_json& Need(const ordered_json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        throw LayoutError{fmt::format("missing \"{}\"", key)};
    }
    return object.at(key);
}

// Gathers the path of each object in the tree, written as references write them: the root is ".",
// its child Light is "Light" and a child of that is "Light/Bulb", with no leading dot.
void CollectPaths(const ordered_json& object, const std::string& path, std::set<std::string>& out) {
    out.insert(path);
    if (!object.contains("children")) return;
    for (const ordered_json& child : object.at("children")) {
        const std::string name = child.value("name", "GameObject");
        CollectPaths(child, path == "." ? name : path + "/" + name, out);
    }
}

// A path of the copied template read from the stage's root: it now starts at prefix.
void RebasePaths(ordered_json& value, const std::set<std::string>& paths,
                 const std::string& prefix) {
    // Goes through arrays, nested ones too, and leaves numbers and objects as they are. A string
    // counts as a reference when it equals a collected path, whatever its key. With the prefix
    // Slots/Slot0, "." becomes Slots/Slot0 and "Flag" becomes Slots/Slot0/Flag.
    if (value.is_array()) {
        for (ordered_json& element : value) RebasePaths(element, paths, prefix);
    } else if (value.is_string() && paths.contains(value.get<std::string>())) {
        const std::string path = value.get<std::string>();
        value = path == "." ? prefix : prefix + "/" + path;
    }
}

// The same set and prefix go down to the children, because references are read from the copy's
// root and not from the object that holds them.
void RebaseTree(ordered_json& object, const std::set<std::string>& paths,
                const std::string& prefix) {
    if (object.contains("components")) {
        for (ordered_json& component : object.at("components")) {
            for (auto& [key, value] : component.items()) {
                // A component type can share its name with an object, as Light does in the torches
                // below; rewriting it would make the type unknown.
                if (key != "type") RebasePaths(value, paths, prefix);
            }
        }
    }
    if (object.contains("children")) {
        for (ordered_json& child : object.at("children")) RebaseTree(child, paths, prefix);
    }
}

// The position is required; yaw becomes the middle rotation value and is 0 when left out.
ordered_json Transform(const ordered_json& place) {
    return {{"position", Need(place, "position")}, {"rotation", {0, place.value("yaw", 0.0), 0}}};
}

// A copy of a content template placed in the stage as `name` below the parent at parentPath.
ordered_json Place(const std::filesystem::path& contentDir, const ordered_json& place,
                   const std::string& templateName, const std::string& name,
                   const std::string& parentPath) {
    ordered_json copy = ReadJson(contentDir / "templates" / (templateName + ".json"));
    std::set<std::string> paths;
    // Must come before RebaseTree, which recognises references by this set. The root is collected
    // as ".", so its new name does not matter here.
    CollectPaths(copy, ".", paths);
    copy["name"] = name;
    // Slot0 below Slots gets the prefix Slots/Slot0; with an empty parentPath the object sits
    // directly below the stage and the prefix is its name alone.
    RebaseTree(copy, paths, parentPath.empty() ? name : parentPath + "/" + name);
    // Replaces the root's transform whole: nothing the template had there, such as a scale,
    // carries over.
    copy["transform"] = Transform(place);
    for (ordered_json& component : copy["components"]) {
        const std::string type = component.value("type", "");
        // Only components on the copy's own root are looked at, not those of its children. A lane
        // is demanded once a listed type is found; a gate index is optional.
        if (std::ranges::find(kPlacedTypes, type) == std::end(kPlacedTypes)) continue;
        component["laneAttack"] = Need(place, "lane");
        if (place.contains("gateIndex")) component["gateIndex"] = place.at("gateIndex");
    }
    return copy;
}

ordered_json Shape(const char* name, const char* shape, ordered_json position, ordered_json scale,
                   ordered_json color) {
    // The JSON library reads a brace list as an object when each element is a pair starting with a
    // string, and as an array otherwise. So {"name", name} pairs form an object and {0, 1, 0} an
    // array, and the extra braces around the component make an array of one. Changing the nesting
    // changes the result without a compile error.
    return {{"name", name},
            {"transform", {{"position", std::move(position)}, {"scale", std::move(scale)}}},
            {"components", {{{"type", "MeshRenderer"}, {"shape", shape}, {"color", color}}}}};
}

ordered_json Torches(const ordered_json& layout) {
    ordered_json torches = {{"name", "Torches"}, {"children", ordered_json::array()}};
    int index = 0;
    // Without a "torches" key the loop does nothing, and the group is still made with no children.
    for (const ordered_json& position : layout.value("torches", ordered_json::array())) {
        const std::string name = fmt::format("Torch{}", index++);
        // The effect's references are read from the stage's root: the first flame is
        // Torches/Torch0/Flame. The group therefore has to stay a direct child of the stage under
        // this name.
        const std::string path = "Torches/" + name;
        torches["children"].push_back(
            {{"name", name},
             {"transform", {{"position", position}}},
             {"components",
              {{{"type", "FireEffect"},
                {"m_ListPs", {path + "/Flame"}},
                {"m_LightObj", path + "/Light"}}}},
             {"children",
              {{{"name", "Light"},
                {"active", false},
                {"components",
                 {{{"type", "Light"}, {"color", {1.0, 0.6, 0.25, 1.0}}, {"intensity", 0.4}}}}},
               {{"name", "Flame"},
                {"transform", {{"position", {0, 2.2, 0}}}},
                {"components",
                 {{{"type", "ParticleEffect"},
                   {"duration", 0.5},
                   {"burstCount", 6},
                   {"lifetime", 0.6},
                   {"spread", 0.3},
                   {"gravity", -1.0}}}}},
               Shape("Post", "Cylinder", {0, 1, 0}, {0.2, 2, 0.2}, {0.35, 0.25, 0.15, 1})}}});
    }
    return torches;
}

ordered_json Paths(const ordered_json& layout) {
    // The name must match the transDecorate reference in Assemble.
    ordered_json decorate = {{"name", "Decorate"}, {"children", ordered_json::array()}};
    int index = 0;
    for (const ordered_json& path : layout.value("paths", ordered_json::array())) {
        // Points keep the layout's order, both as children and in their numbers: the second point
        // of the first path is Path0/Point1.
        ordered_json points = ordered_json::array();
        int point = 0;
        for (const ordered_json& position : path) {
            points.push_back({{"name", fmt::format("Point{}", point++)},
                              {"transform", {{"position", position}}}});
        }
        decorate["children"].push_back(
            {{"name", fmt::format("Path{}", index++)}, {"children", std::move(points)}});
    }
    return decorate;
}

// The stage tree of the layout, its lists still empty.
ordered_json Assemble(const std::filesystem::path& contentDir, const ordered_json& layout) {
    const std::string name = Need(layout, "name").get<std::string>();
    ordered_json camp = {{"name", "Player_Camp"}, {"children", ordered_json::array()}};
    camp["children"].push_back(
        Shape("Palisade", "Box", {0, 0.5, -20}, {30, 1, 0.5}, {0.45, 0.33, 0.2, 1}));
    ordered_json slots = {{"name", "Slots"}, {"children", ordered_json::array()}};
    ordered_json rallyPosX = ordered_json::array();
    int slotIndex = 0;
    for (const ordered_json& slot : Need(layout, "slots")) {
        slots["children"].push_back(Place(contentDir, slot, "buildings/barrack_slot",
                                          fmt::format("Slot{}", slotIndex++), "Slots"));
        // Grows in step with the slots, so entry i is the rally position of Slot i.
        rallyPosX.push_back(Need(slot, "rallyX"));
    }
    // The layout gives the gold mine and the headquarters as bare positions. Wrapping each in a
    // place with lane 0 lets Place treat them like other structures; having no yaw, they stand
    // unrotated.
    ordered_json goldMine = Place(contentDir, {{"position", Need(layout, "goldMine")}, {"lane", 0}},
                                  "buildings/gold_mine", "GoldMine", "");
    ordered_json headquarters =
        Place(contentDir, {{"position", Need(layout, "headquarters")}, {"lane", 0}},
              "buildings/headquarters", "Headquarters", "");

    ordered_json milestones = {{"name", "Milestones"}, {"children", ordered_json::array()}};
    ordered_json listMilestone = ordered_json::array();
    int t = 0;
    for (const ordered_json& milestone : Need(layout, "milestones")) {
        ordered_json structures = ordered_json::array();
        int j = 0;
        for (const ordered_json& structure : milestone) {
            // The first number is the milestone, the second the structure within it: the second
            // structure of the first milestone is M0_1. The name has to be unique because the
            // objects of all milestones share one parent.
            const std::string structureName = fmt::format("M{}_{}", t, j++);
            milestones["children"].push_back(Place(contentDir, structure,
                                                   Need(structure, "template").get<std::string>(),
                                                   structureName, "Castle/Milestones"));
            // Spells out the nesting built further down, Milestones inside Castle, and must change
            // with it.
            structures.push_back("Castle/Milestones/" + structureName);
        }
        // A milestone with no structures still adds an empty list, so positions in listMilestone
        // match the layout's.
        listMilestone.push_back(std::move(structures));
        ++t;
    }
    // The same centre, width and depth serve the visible ground and the walkable box, so the two
    // cover the same area.
    const ordered_json& ground = Need(layout, "ground");
    ordered_json castle = {
        {"name", "Castle"},
        {"children",
         {Shape("GuardPost", "Box", Need(layout, "guardPost"), {3, 4, 3}, {0.5, 0.5, 0.55, 1}),
          std::move(milestones)}}};

    // StageComponent has to stay the first component, because FillLists writes its lists into
    // components[0].
    ordered_json stage = {
        {"name", name},
        {"components",
         {{{"type", "StageComponent"},
           {"listAllyBarrack", ordered_json::array()},
           {"listMilestone", std::move(listMilestone)},
           {"m_BaseControl", "."},
           {"m_ListBaseComp", ordered_json::array()},
           {"m_ListFireEffect", ordered_json::array()},
           {"transDecorate", "Decorate"},
           {"m_ListRallyPosX", std::move(rallyPosX)},
           {"m_GoldMineObj", "GoldMine"}}}},
        {"children",
         {Shape("BG_Ground", "Box", {0, -0.05, Need(ground, "centerZ")},
                {Need(ground, "width"), 0.1, Need(ground, "depth")}, {0.42, 0.55, 0.3, 1}),
          std::move(camp),
          std::move(slots),
          std::move(goldMine),
          std::move(headquarters),
          std::move(castle),
          Torches(layout),
          Paths(layout),
          {{"name", std::string(Varnel::StageComponent::WALKABLE_SURFACE_MARK)},
           {"components",
            {{{"type", "WalkableGround"},
              {"boxes",
               {{0, Need(ground, "centerZ"), Need(ground, "width"), Need(ground, "depth")}}},
              {"cellSize", 0.5},
              {"agentRadius", 0.4}}}}}}}};
    return stage;
}

// Climbs from the object to the root, putting each name in front: Slot0 inside Slots gives
// Slots/Slot0, and the root itself gives ".", the same form CollectPaths uses.
std::string PathOf(const Engine::GameObject& root, const Engine::GameObject& object) {
    std::string path;
    for (const Engine::GameObject* at = &object; at != &root; at = at->Parent()) {
        // A null parent means the climb passed the top without meeting root.
        if (!at) throw LayoutError{"a collected object lies outside the stage"};
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    return path.empty() ? "." : path;
}

// Keeps the order of the components. The pointers are followed unchecked, so none may be null.
template <class T>
ordered_json PathsOf(const Engine::GameObject& root, const std::vector<T*>& components) {
    ordered_json paths = ordered_json::array();
    for (const T* component : components) paths.push_back(PathOf(root, component->GetGameObject()));
    return paths;
}

// The stage's own authoring operations on a loaded copy; their lists go into the tree. The
// walkable surface of the prepared copy must give a mesh.
void FillLists(ordered_json& stage, const std::filesystem::path& contentDir) {
    // Registered before loading, since the JSON names its components by type.
    RegisterGameComponents();
    Engine::ManualClock clock;
    // The library refers to the scene and the scene to the clock, so this order of declaration
    // makes each outlive its user.
    Engine::Scene scene{clock};
    Engine::TemplateLibrary library{scene};
    library.LoadDirectory(contentDir / "templates");
    Engine::TemplateLoadResult loaded =
        library.LoadText("assembled_stage", stage.dump(), "assembled stage");
    if (!loaded.root) throw LayoutError{"the assembled stage does not load"};
    // A root can come back together with errors; any error fails the stage, and the first one is
    // reported.
    if (!loaded.errors.empty()) throw LayoutError{loaded.errors.front()};
    auto* component = loaded.root->GetComponent<Varnel::StageComponent>();
    // These three calls must come before the lists are read below, since they work on the
    // component whose lists are copied.
    component->GetBaseComp();
    component->GetFireEffect();
    component->SetStageComponentParams();
    // This is the JSON to be written, not the loaded copy; only the three lists change in it.
    ordered_json& fields = stage["components"][0];
    fields["listAllyBarrack"] = PathsOf(*loaded.root, component->listAllyBarrack);
    fields["m_ListBaseComp"] = PathsOf(*loaded.root, component->m_ListBaseComp);
    fields["m_ListFireEffect"] = PathsOf(*loaded.root, component->m_ListFireEffect);

    // Done after the lists are taken: what it changes on the loaded copy does not reach the
    // output.
    component->PrepareWalkableSurface();
    const auto* ground = loaded.root->GetComponentInChildren<Engine::WalkableGround>(true);
    if (!ground) throw LayoutError{"no walkable surface"};
    auto mesh = Engine::BuildNavMesh(ground->shape);
    // BuildNavMesh gives either a mesh or a text with the reason there is none. The mesh itself is
    // thrown away, as only the check matters here.
    if (const auto* why = std::get_if<std::string>(&mesh)) {
        throw LayoutError{"the walkable surface gives no mesh: " + *why};
    }
}

int RunStages(const std::filesystem::path& chosenContentDir) {
    const Engine::ContentLookup content = Engine::FindContentDir(chosenContentDir);
    if (content.dir.empty()) {
        fmt::print(stderr, "siegeworks stages: {}\n", content.error);
        return 1;
    }
    std::vector<std::filesystem::path> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(content.dir / "stages")) {
        if (entry.path().extension() == ".json") layouts.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting makes the output, and which faulty layout
    // is reported first, the same on each run.
    std::ranges::sort(layouts);
    for (const std::filesystem::path& layout : layouts) {
        // The first failure ends the run, and templates written for earlier layouts stay in place.
        const StageBuildResult built = BuildStageTemplate(content.dir, layout);
        if (!built.error.empty()) {
            fmt::print(stderr, "siegeworks stages: {}\n", built.error);
            return 1;
        }
        const std::filesystem::path out = content.dir / "templates" / "stages" / layout.filename();
        std::filesystem::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << built.json << '\n';
        // Also catches a file that could not be opened, since a failed stream ignores the writes
        // and stays failed.
        if (!file) {
            fmt::print(stderr, "siegeworks stages: cannot write {}\n", out.string());
            return 1;
        }
        fmt::print("{}\n", out.string());
    }
    return 0;
}

}  // namespace

StageBuildResult BuildStageTemplate(const std::filesystem::path& contentDir,
                                    const std::filesystem::path& layoutFile) {
    // A result carries either the JSON or an error, with the other left empty, which is why
    // RunStages tests only error. JSON exceptions cover values of the wrong type, such as a number
    // for the stage's name; other exceptions pass through to the caller.
    try {
        ordered_json stage = Assemble(contentDir, ReadJson(layoutFile));
        FillLists(stage, contentDir);
        return {stage.dump(1), ""};
    } catch (const LayoutError& error) {
        return {"", fmt::format("{}: {}", layoutFile.string(), error.what)};
    } catch (const nlohmann::json::exception& error) {
        return {"", fmt::format("{}: {}", layoutFile.string(), error.what())};
    }
}

void AddStagesCommand(CLI::App& app, int& exitCode) {
    // Shared with the callback, which runs during parsing, after this function has returned.
    auto dir = std::make_shared<std::filesystem::path>();
    CLI::App* command = app.add_subcommand(
        "stages", "Build the stage templates from their layouts under the content's stages/");
    AddContentDirOption(*command, *dir);
    command->callback([dir, &exitCode] { exitCode = RunStages(*dir); });
}
