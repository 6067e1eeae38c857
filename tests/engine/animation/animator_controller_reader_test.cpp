/*
 * Feeds the reader a small controller in JSON, once whole and then with a single mistake spliced
 * in, and checks what it reports and what it keeps. A mistake in one key costs one error line and
 * leaves the rest of the controller usable. Text that is not JSON, has the wrong outer type or has
 * no states yields no controller at all.
 */
#include "engine/animation/animator_controller_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

// A good controller with one mistake spliced in at @.
std::string With(const std::string& mistake) {
    std::string text = R"({
      "parameters": [ { "name": "Attack", "type": "trigger" }, { "name": "Speed", "type": "float" },
                      { "name": "Kind", "type": "int" }@P ],
      "clips": [ { "name": "idle", "length": 1, "loop": true },
                 { "name": "attack", "length": 0.8, "events": [ { "time": 0.3, "value": 1 }@E ] }@C ],
      "states": [ { "name": "Idle", "clip": "idle"@S },
                  { "name": "Attack", "clip": "attack", "transitions": [ { "to": "Idle", "exitTime": 1 }@T ] } ],
      "anyStateTransitions": [ { "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" }@K ] } ]@R
    })";
    // Each marker is cut out, and the one that opens the mistake is replaced by the text after its
    // two characters. "@S, \"sped\": 2" thus adds a key to the Idle state. An empty mistake
    // matches no marker and leaves the good controller.
    for (const char* marker : {"@P", "@E", "@C", "@S", "@T", "@K", "@R"}) {
        const size_t at = text.find(marker);
        const bool chosen = mistake.rfind(marker, 0) == 0;
        text.replace(at, 2, chosen ? mistake.substr(2) : "");
    }
    return text;
}

TEST(AnimatorControllerReader, EachMistakeIsOneLineNamingTheFileAndTheKey) {
    // The index in each expected key counts the spliced entry: the good text has three parameters,
    // so an added one is parameters[3]. The event at time 2 lies beyond its 0.8 second clip. For
    // "atack" the state holds two clip keys, and the later one must win for the error to appear.
    const std::pair<std::string, std::string> cases[] = {
        {"@P, { \"name\": \"Kind\", \"type\": \"int\" }", "parameters[3].name"},
        {"@P, { \"name\": \"Fast\", \"type\": \"double\" }", "parameters[3].type"},
        {"@P, { \"name\": \"On\", \"type\": \"bool\", \"default\": 1 }", "parameters[3].default"},
        {"@E, { \"time\": 2, \"value\": 1 }", "clips[1].events[1].time"},
        {"@E, { \"time\": 0.5, \"value\": 1.5 }", "clips[1].events[1].value"},
        {"@C, { \"name\": \"dead\", \"length\": 0 }", "clips[2].length"},
        {"@S, \"clip\": \"atack\"", "states[0].clip"},
        {"@S, \"speedParameter\": \"Kind\"", "states[0].speedParameter"},
        {"@S, \"sped\": 2", "states[0].sped"},
        {"@T, { \"to\": \"Run\", \"exitTime\": 1 }", "states[1].transitions[1].to"},
        {"@T, { \"to\": \"Idle\" }", "states[1].transitions[1]"},
        {"@K, { \"parameter\": \"Speed\", \"mode\": \"If\" }",
         "anyStateTransitions[0].conditions[1].mode"},
        {"@K, { \"parameter\": \"Kind\", \"mode\": \"Equals\" }",
         "anyStateTransitions[0].conditions[1].threshold"},
        {"@K, { \"parameter\": \"Slow\", \"mode\": \"If\" }",
         "anyStateTransitions[0].conditions[1].parameter"},
        {"@R, \"defaultState\": \"Walk\"", "defaultState"},
    };
    for (const auto& [mistake, key] : cases) {
        // A fresh capture and a fresh error list for each case, so the expected count of one
        // cannot include lines of the case before.
        Testing::LogCapture log;
        std::vector<std::string> errors;
        const auto controller =
            Engine::ReadAnimatorController("body", With(mistake), "animators/body.json", errors);
        ASSERT_EQ(errors.size(), 1u) << key << ": " << (errors.empty() ? "" : errors.back());
        // Finding the text at position 0 makes this a prefix check; the wording after the key is
        // left open.
        EXPECT_EQ(errors[0].rfind("animators/body.json: " + key + ": ", 0), 0u) << errors[0];
        ASSERT_EQ(log.Errors().size(), 1u) << key;
        EXPECT_EQ(log.Errors()[0], errors[0]);
        ASSERT_TRUE(controller.has_value()) << key;  // the rest is kept
        EXPECT_EQ(controller->states.size(), 2u) << key;
    }
}

TEST(AnimatorControllerReader, AGoodControllerReadsWhole) {
    std::vector<std::string> errors;
    const auto controller = Engine::ReadAnimatorController("body", With(""), "body.json", errors);
    ASSERT_TRUE(controller.has_value());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(controller->parameters.size(), 3u);
    EXPECT_EQ(controller->clips[1].events[0].value, 1);
    // The reader turns the target's name into an index into states, and Idle is the first.
    EXPECT_EQ(controller->states[1].transitions[0].to, 0);
    EXPECT_EQ(controller->anyStateTransitions.size(), 1u);
    // The text names no default state, so the first one is taken.
    EXPECT_EQ(controller->defaultState, 0);
}

TEST(AnimatorControllerReader, TextThatIsNoControllerIsNotKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"states\": [", "body.json: not JSON"},
        {"[]", "body.json: expected an object"},
        {"{ \"states\": [] }", "body.json: states: expected a list of at least one state"},
    };
    for (const auto& [text, line] : cases) {
        Testing::LogCapture log;
        std::vector<std::string> errors;
        EXPECT_FALSE(Engine::ReadAnimatorController("body", text, "body.json", errors).has_value());
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(errors[0], line);
    }
}

}  // namespace
