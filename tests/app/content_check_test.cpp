/*
 * Tests the content check on the shipped content and on scratch copies that were broken on
 * purpose. The helpers find an object or component in a template's JSON tree, and Rewrite loads a
 * file of the copy, lets a function damage the tree and writes it back. CheckContentWhole then
 * runs on the copy, and its violation lines are compared with the text the damage should cause.
 * The content command is run as well, once on whole and once on broken content, for its exit code
 * and its summary.
 */
#include "app/content_check.h"

#include <functional>
#include <ranges>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/content_command.h"
#include "engine/paths.h"
#include "tests/support/command_run.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::ordered_json;

// One violation to a line, so a test can search for a part or compare the whole answer.
std::string Violations(const Varnel::ContentCheckResult& result) {
    return fmt::format("{}", fmt::join(result.violations, "\n"));
}

// The object at a path of names below the tree's root.
ordered_json& At(ordered_json& tree, std::string_view path) {
    // The root's own name is not part of the path: "Groups/UI" looks for Groups among the root's
    // children, then for UI among those of Groups. The reference returned points into the tree, so
    // changes through it change the tree.
    ordered_json* at = &tree;
    for (const auto part : std::views::split(path, '/')) {
        const std::string_view name(part.begin(), part.end());
        ordered_json* next = nullptr;
        for (ordered_json& child : (*at)["children"]) {
            // The search does not stop at a match, so among siblings of one name the last is
            // taken.
            if (child.value("name", "") == name) next = &child;
        }
        // There is no object to return here, so this throws; GoogleTest reports the exception as a
        // failure of the running test.
        if (!next) throw std::runtime_error(fmt::format("no {} in the tree", path));
        at = next;
    }
    return *at;
}

void EraseChild(ordered_json& tree, std::string_view parent, std::string_view name) {
    ordered_json& children = At(tree, parent)["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->value("name", "") == name) {
            // Erasing invalidates the iterator, so the loop must end here. Just the first child of
            // that name goes.
            children.erase(it);
            return;
        }
    }
    // Without this failure a renamed object would leave the content undamaged, and the test would
    // blame the check for finding nothing.
    ADD_FAILURE() << name << " is not below " << parent;
}

ordered_json& Component(ordered_json& object, std::string_view type) {
    for (ordered_json& component : object["components"]) {
        if (component["type"] == type) return component;
    }
    ADD_FAILURE() << "no " << type;
    // The failure is already recorded; the object itself is returned because the caller needs some
    // valid reference.
    return object;
}

// Rewrites one template of the copy through breakIt.
void Rewrite(const Testing::ScratchContent& content, const std::string& file,
             const std::function<void(ordered_json&)>& breakIt) {
    // ordered_json keeps the keys in the file's order, so the rewritten template differs in the
    // damage and perhaps in white space, not in the order of its fields.
    ordered_json tree = ordered_json::parse(content.Read(file));
    breakIt(tree);
    content.Write(file, tree.dump(1));
}

TEST(ContentCheckTest, TheShippedContentIsWhole) {
    const Varnel::ContentCheckResult result =
        Varnel::CheckContentWhole(Engine::DefaultContentDir());
    EXPECT_TRUE(result.Ok()) << Violations(result);
    // Guards against an answer that is free of violations because hardly any template was read.
    EXPECT_GT(result.templateCount, 50);
    const Testing::CommandRun run = Testing::RunCommand(AddContentCommand, {"content", "--check"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(
        run.output.find(fmt::format("content check: {} templates: whole", result.templateCount)),
        std::string::npos)
        << run.output;
}

struct BrokenContent {
    const char* what;
    const char* file;  // below templates/
    std::function<void(ordered_json&)> breakIt;
    // Searched for as a part of the answer, so it may leave out the file, as the m_BtnClosed case
    // does, and other violations may stand beside it.
    const char* named;  // a line of the check's answer
};

// Each fault the content once had, put back into a copy of it: the check names file and object.
TEST(ContentCheckTest, NamesEachFaultWhereItLies) {
    const BrokenContent cases[] = {
        {"a world canvas without its rectangle", "buildings/barrack_slot.json",
         [](ordered_json& slot) { At(slot, "Progress").erase("rect"); },
         "templates/buildings/barrack_slot.json: BarrackSlot/Progress: no rectangle in the "
         "world canvas Progress"},
        {"no banner backdrop", "scenes/game.json",
         [](ordered_json& scene) { EraseChild(scene, "Groups/UI", "BannerBackdrop"); },
         "templates/scenes/game.json: the scene holds no BannerAdsUI"},
        {"no intro effect", "scenes/game.json",
         [](ordered_json& scene) {
             Component(At(scene, "Groups/GamePlay"), "GamePlayGroup").erase("psIntro");
         },
         "templates/scenes/game.json: Groups/GamePlay: GamePlayGroup.psIntro: unset"},
        {"no level controller", "scenes/game.json",
         [](ordered_json& scene) { EraseChild(scene, "EventController", "Level"); },
         "templates/scenes/game.json: the scene holds no LevelController"},
        {"no developer harness", "scenes/game.json",
         [](ordered_json& scene) { EraseChild(scene, "EventController", "Test"); },
         "templates/scenes/game.json: the scene holds no TestController"},
        {"a field the loader does not know", "ui/popup_info_gold.json",
         [](ordered_json& popup) { Component(popup, "PopupInfoGold")["m_BtnClosed"] = "."; },
         "PopupInfoGold: PopupInfoGold.m_BtnClosed: unknown field"},
        {"a popup button that does nothing", "ui/popup_info_gold.json",
         [](ordered_json& popup) {
             // The damage goes into the popup's own template, but the expected line names the
             // scene and the popup's path in it.
             At(popup, "Panel")["children"].push_back(
                 {{"name", "Idle"},
                  {"rect", {{"sizeDelta", {100, 100}}}},
                  {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}});
         },
         "templates/scenes/game.json: Groups/UI/Interface/PopupInfoGold/Panel/Idle: a popup's "
         "button without a listener"},
    };
    for (const BrokenContent& broken : cases) {
        // A new copy for each case, so that the damage of one does not reach the next.
        const Testing::ScratchContent content;
        Rewrite(content, std::string("templates/") + broken.file, broken.breakIt);
        const Varnel::ContentCheckResult result = Varnel::CheckContentWhole(content.Root());
        EXPECT_NE(Violations(result).find(broken.named), std::string::npos) << broken.what << ":\n"
                                                                            << Violations(result);
    }
}

TEST(ContentCheckTest, ASwitchThatNoPopupCarriesIsNamed) {
    const Testing::ScratchContent content;
    // The violation appears when no popup sets the field, so it has to go from all four. Erasing a
    // key that a component lacks does nothing, which lets the loop run over every component.
    for (const char* name : {"popup_barrack_build", "popup_barrack_upgrade", "popup_main_building",
                             "popup_gold_mine"}) {
        Rewrite(content, fmt::format("templates/ui/{}.json", name), [](ordered_json& popup) {
            for (ordered_json& component : popup["components"])
                component.erase("m_IsShowInterAfterClosed");
        });
    }
    const Varnel::ContentCheckResult result = Varnel::CheckContentWhole(content.Root());
    // Compared whole, unlike the table above: taking the field away must cause this one violation
    // and no other.
    EXPECT_EQ(Violations(result),
              "templates/scenes/game.json: no popup sets m_IsShowInterAfterClosed, so the "
              "isInterClosePopup switch shows no interstitial");
    const Testing::CommandRun run = Testing::RunCommand(
        AddContentCommand, {"content", "--check", "--content-dir", content.Root().string()});
    // The command sees the same copy through --content-dir and must turn the violation into a
    // failing exit code.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("templates: 1 violation"), std::string::npos) << run.output;
}

}  // namespace
