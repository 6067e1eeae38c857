/*
 * Loads object templates from JSON text and from a directory tree, then checks the objects, error
 * texts and component callbacks that come out. A test hands its templates to the fixture's
 * library, directly or as files in a temporary directory, and looks the results up by name. Marker
 * and Finder write their callbacks to a journal reached through a file-level pointer, which the
 * fixture aims at its own vector while a test runs. A template is named by its path without the
 * extension, and a component field may refer to an object inside its own template or to another
 * template.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/template/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/template_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Journal = std::vector<std::string>;
// Marker and Finder write through this without a null check, so their callbacks may run only
// between the fixture's constructor and destructor.
Journal* journal = nullptr;  // the running test's

class Marker : public Engine::Behaviour {
public:
    void Awake() override { journal->push_back(GetGameObject().Name() + ".Awake"); }
    void OnEnable() override { journal->push_back(GetGameObject().Name() + ".OnEnable"); }
};

// Looks for the others as a controller does at start-up.
class Finder : public Engine::Behaviour {
public:
    Engine::GameObject* data = nullptr;
    // Both results are taken during Awake, because values read after the load could not tell
    // whether the other objects were already there.
    bool dataBoundAtAwake = false;
    int markersAtAwake = 0;

    void Awake() override {
        journal->push_back("Finder.Awake");
        dataBoundAtAwake = data != nullptr;
        markersAtAwake = static_cast<int>(GetScene().FindObjectsOfType<Marker>().size());
    }
};

class TemplateLibraryTest : public Testing::TemplateTest {
protected:
    // Templates name component types by these strings, so registration has to come before a load.
    TemplateLibraryTest() {
        journal = &calls;
        auto& registry = Engine::ComponentRegistry::Instance();
        registry.Register<Marker>("Marker");
        // Ties the JSON key "data" to the member, so that the loader can set it from a path or a
        // template reference.
        registry.Register<Finder>("Finder").Field("data", &Finder::data);
    }
    ~TemplateLibraryTest() override {
        journal = nullptr;
        // remove_all accepts a path that does not exist, so tests that write no files pass through
        // here as well.
        std::filesystem::remove_all(directory);
    }

    // The name may contain folders, which are created first. The temporary stream closes at the
    // end of its statement, so the text is on disk before a load reads it.
    void Write(const std::string& name, const std::string& text) {
        const auto file = directory / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    Journal calls;
    // The process id keeps test processes running at once apart. Tests within one process share
    // the path, hence the removal after each.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("sw_templates_" + std::to_string(::getpid()));
};

// Finder sits in the first object and its target in the last, so the test passes only if building
// and binding are finished before callbacks start.
TEST_F(TemplateLibraryTest, SceneObjectsAreAllPresentBeforeTheFirstAwake) {
    LoadClean("scenes/game", R"({
        "name": "Game",
        "children": [
            { "name": "Controllers", "components": [{ "type": "Finder", "data": "Services/Data" }] },
            { "name": "Hidden", "active": false, "components": [{ "type": "Marker" }] },
            { "name": "Services", "children": [{ "name": "Data", "components": [{ "type": "Marker" }] }] }
        ] })");
    const auto objects = library.LoadScene("scenes/game");
    ASSERT_TRUE(objects.has_value());
    // The template's root "Game" is not among the results; its three children are returned and
    // become scene roots.
    ASSERT_EQ(objects->size(), 3u);

    const auto& finder = *(*objects)[0]->GetComponent<Finder>();
    EXPECT_TRUE(finder.dataBoundAtAwake);
    EXPECT_EQ(finder.data, (*objects)[2]->Children()[0]) << "bound to the live object";
    // Two Markers exist, but the one on the inactive "Hidden" is not found, which leaves 1.
    EXPECT_EQ(finder.markersAtAwake, 1) << "the last object is active at the first Awake";
    EXPECT_THAT(calls, ElementsAre("Finder.Awake", "Data.Awake", "Data.OnEnable"));
    EXPECT_FALSE((*objects)[1]->ActiveSelf());
    EXPECT_EQ(scene.Roots().back(), (*objects)[2]);

    EXPECT_FALSE(library.LoadScene("scenes/missing").has_value());
    EXPECT_TRUE(log.Contains("LoadScene: no scene template named 'scenes/missing'"));
}

TEST_F(TemplateLibraryTest, DirectoryTemplatesAreNamedByPathAndReferEachOtherInAnyOrder) {
    Write("a_first/archer.json",
          R"({ "components": [{ "type": "Finder", "data": { "template": "z_last/arrow" } }] })");
    Write("z_last/arrow.json", R"({ "name": "Arrow" })");
    Write("z_last/broken.json", R"({ "components": [{ "type": "Nope" }] })");
    Write("notes.txt", "not a template");

    const Engine::LibraryLoadReport report = library.LoadDirectory(directory);
    // The three are archer, arrow and broken: a template with a bad component still counts as
    // loaded, and the text file is ignored.
    EXPECT_EQ(report.loaded, 3);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_THAT(report.errors[0],
                HasSubstr("z_last/broken.json: broken: Nope: unknown component type"));

    Engine::GameObject* archer = library.Find("a_first/archer");
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->Name(), "archer");
    // The reference leads to the other template's own root, not to a copy of it.
    EXPECT_EQ(archer->GetComponent<Finder>()->data, library.Find("z_last/arrow"));
    EXPECT_EQ(library.Find("notes"), nullptr);

    const Engine::TemplateLoadResult again = library.LoadText("z_last/arrow", "{}", "again.json");
    EXPECT_EQ(again.root, nullptr);
    EXPECT_THAT(again.errors,
                ElementsAre("again.json: a template named 'z_last/arrow' is already loaded"));
}

TEST_F(TemplateLibraryTest, AnInstanceHoldsACopyOfAnotherTemplateWithItsOwnPathsAndOverrides) {
    Write("scenes/game.json", R"({ "children": [
        { "name": "Canvas", "rect": { "sizeDelta": [1080, 1920] }, "children": [
            { "instance": "ui/hud", "name": "Hud", "active": false,
              "rect": { "anchoredPosition": [5, 6] } },
            { "instance": "ui/hud" },
            { "instance": "ui/self" },
            { "instance": "ui/missing" }
        ] } ] })");
    Write("ui/hud.json", R"({ "name": "HUD", "rect": { "sizeDelta": [300, 200] },
        "components": [{ "type": "Finder", "data": "Gold" }],
        "children": [{ "name": "Gold", "components": [{ "type": "Marker" }] }] })");
    Write("ui/self.json", R"({ "children": [{ "instance": "ui/self" }] })");

    const Engine::LibraryLoadReport report = library.LoadDirectory(directory);
    EXPECT_EQ(report.loaded, 3);
    ASSERT_EQ(report.errors.size(), 3u) << ::testing::PrintToString(report.errors);
    // The template that holds itself is reported twice: here as expanded inside the scene, and in
    // the last error for its own file.
    EXPECT_THAT(report.errors[0], HasSubstr("game/Canvas/self/GameObject: \"ui/self\" would hold"));
    EXPECT_THAT(report.errors[1], HasSubstr("no template named \"ui/missing\""));
    EXPECT_THAT(report.errors[2], HasSubstr("ui/self.json: self/GameObject: \"ui/self\" would"));

    const Engine::GameObject* canvas = library.Find("scenes/game")->Children()[0];
    // The two failing instances keep their places as children, so the count is still 4.
    ASSERT_EQ(canvas->Children().size(), 4u);
    const Engine::GameObject& named = *canvas->Children()[0];
    const Engine::GameObject& plain = *canvas->Children()[1];
    EXPECT_EQ(named.Name(), "Hud");
    EXPECT_FALSE(named.ActiveSelf());
    EXPECT_EQ(plain.Name(), "HUD") << "the instance's own name without an override";
    EXPECT_TRUE(plain.ActiveSelf());
    const auto* rect = named.GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(5.0f, 6.0f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(300.0f, 200.0f)) << "fields not overridden stay";
    // Each copy of the hud binds "Gold" to its own child, so the two instances share no target.
    EXPECT_EQ(named.GetComponent<Finder>()->data, named.Children()[0])
        << "paths start at the instance's root";
    EXPECT_EQ(plain.GetComponent<Finder>()->data, plain.Children()[0]);
}

}  // namespace
