/*
 * Checks how the text of a JSON template becomes objects and component fields, and what is
 * reported when that text is wrong. The fixture describes Sample to the component registry under
 * the names used in the JSON and adds one shared asset; the tests then load text through the
 * library and compare the members or the error lines. Two outcomes are kept apart: a bad value,
 * key or component type is skipped and the template stays usable, while broken JSON or a broken
 * structure yields no root at all. The registry is one shared instance, so the fixture registers
 * Sample afresh for each test, which undoes whatever an earlier test changed there.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/box_collider.h"
#include "engine/template/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/template_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

enum class Team { None, Ally, Enemy };

struct Tuning {
    float reach = 0.0f;
};

// Has a member for each kind of field the tests load. The initial values matter: a field that was
// skipped must be found unchanged.
class Sample : public Engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double ratio = 0.0;
    std::string label;
    Team team = Team::None;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> numbers;
    std::vector<Team> teams;
    Engine::GameObject* target = nullptr;
    Engine::BoxCollider* box = nullptr;
    std::vector<Engine::GameObject*> marks;
    // The same C++ type as target, but filled from another JSON form: target takes a path inside
    // the tree, this one a {"template": name} object.
    Engine::GameObject* prefab = nullptr;
    Tuning* tuning = nullptr;
    Tuning inner;

    // The private member can be filled through this setter alone, which is what registering it as
    // a Property tests.
    void SetSecret(int value) { secret_ = value; }
    int Secret() const { return secret_; }

private:
    int secret_ = 0;
};

class TemplateFieldsTest : public Testing::TemplateTest {
protected:
    TemplateFieldsTest() {
        auto& registry = Engine::ComponentRegistry::Instance();
        // Names are matched with their case: "Enemy" is accepted, while "enemy" is reported below
        // together with the list of valid names.
        registry.RegisterEnum<Team>(
            {{"None", Team::None}, {"Ally", Team::Ally}, {"Enemy", Team::Enemy}});
        // Field with two member pointers goes through inner to the reach inside it, so the JSON
        // has a flat "reach". Property uses the setter and getter in place of a member pointer.
        registry.Register<Sample>("Sample")
            .Field("flag", &Sample::flag)
            .Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("ratio", &Sample::ratio)
            .Field("label", &Sample::label)
            .Field("team", &Sample::team)
            .Field("v2", &Sample::v2)
            .Field("v3", &Sample::v3)
            .Field("v4", &Sample::v4)
            .Field("turn", &Sample::turn)
            .Field("numbers", &Sample::numbers)
            .Field("teams", &Sample::teams)
            .Field("target", &Sample::target)
            .Field("box", &Sample::box)
            .Field("marks", &Sample::marks)
            .Field("prefab", &Sample::prefab)
            .Field("tuning", &Sample::tuning)
            .Field("reach", &Sample::inner, &Tuning::reach)
            .Property("secret", &Sample::SetSecret, &Sample::Secret);
        // The asset is the fixture's own member, and a loaded field is expected to point to this
        // very object, not to a copy.
        library.AddAsset("Tuning", tuning);
    }

    Tuning tuning;
};

TEST_F(TemplateFieldsTest, ReadsEveryKindOfField) {
    // Loaded before the soldier, whose prefab field looks it up by name.
    Engine::GameObject& arrow = LoadClean("projectiles/arrow", R"({ "name": "Arrow" })");
    Engine::GameObject& root = LoadClean("soldier", R"({
        "name": "Soldier",
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
        "components": [{
            "type": "Sample", "enabled": false, "flag": true, "count": -7, "speed": 1.5,
            "ratio": 0.25, "label": "hi", "team": "Enemy", "v2": [1, 2], "v3": [1, 2, 3],
            "v4": [1, 2, 3, 4], "turn": [0, 0, 0.7071068, 0.7071068], "numbers": [3, 1],
            "teams": ["Ally", "None"], "target": "Body/Hand", "box": "Body", "marks": [".", "Body"],
            "prefab": { "template": "projectiles/arrow" }, "tuning": { "asset": "Tuning" },
            "reach": 4.5, "secret": 42 }],
        "children": [{ "name": "Body", "active": false,
                       "components": [{ "type": "BoxCollider", "size": [1, 3, 1] }],
                       "children": [{ "name": "Hand" }] }]
    })");
    const auto& sample = *root.GetComponent<Sample>();
    Engine::GameObject& body = *root.Children()[0];

    EXPECT_TRUE(root.IsTemplateAsset());
    EXPECT_FALSE(root.ActiveInHierarchy());
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_EQ(root.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // The angle is turned into a quaternion and back, so it is compared with a small tolerance and
    // not exactly.
    EXPECT_NEAR(root.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_FALSE(sample.Enabled());
    EXPECT_TRUE(sample.flag);
    EXPECT_EQ(sample.count, -7);
    EXPECT_FLOAT_EQ(sample.speed, 1.5f);
    EXPECT_DOUBLE_EQ(sample.ratio, 0.25);
    EXPECT_EQ(sample.label, "hi");
    EXPECT_EQ(sample.team, Team::Enemy);
    EXPECT_EQ(sample.v2, glm::vec2(1, 2));
    EXPECT_EQ(sample.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(sample.v4, glm::vec4(1, 2, 3, 4));
    // The JSON list is x, y, z, w, unlike glm's constructor with w first. 0.7071068 is the sine
    // and cosine of 45 degrees, half the angle, so this is a turn of 90 degrees about z.
    EXPECT_NEAR(Engine::EulerFromQuaternion(sample.turn).z, 90.0f, 1e-3f);
    EXPECT_THAT(sample.numbers, ElementsAre(3, 1));
    EXPECT_THAT(sample.teams, ElementsAre(Team::Ally, Team::None));
    // Paths start at the object that holds the component: "Body/Hand" is the child's child, and
    // "." in marks is the object itself.
    EXPECT_EQ(sample.target, body.Children()[0]);
    // For a component field the path names an object, and the component of the field's type is
    // then taken from it.
    EXPECT_EQ(sample.box, body.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(sample.box->size, glm::vec3(1, 3, 1));
    EXPECT_THAT(sample.marks, ElementsAre(&root, &body));
    EXPECT_EQ(sample.prefab, &arrow);
    EXPECT_EQ(sample.tuning, &tuning);
    EXPECT_FLOAT_EQ(sample.inner.reach, 4.5f);
    EXPECT_EQ(sample.Secret(), 42);
    // Inactive objects are included in this search, so being switched off is not what hides the
    // template.
    EXPECT_EQ(scene.FindObjectOfType<Sample>(true), nullptr) << "templates are never found";
}

TEST_F(TemplateFieldsTest, BadValuesAreSkippedWithTheFileNamed) {
    // The value is raw JSON text, so a string brings its own quotes: "\"fast\"" is a string, "1.5"
    // a number.
    struct Case {
        const char* field;
        const char* value;
        const char* says;
    };
    // 3000000000 is a whole number but above 2147483647, the largest int, hence its own message.
    // For lists the message starts with the position, counted from zero: in [1, "two"] the second
    // element is [1].
    const Case cases[] = {
        {"flag", "1", "expected true or false"},
        {"count", "1.5", "expected a whole number"},
        {"count", "3000000000", "out of range"},
        {"speed", "\"fast\"", "expected a number"},
        {"label", "7", "expected a string"},
        {"team", "\"enemy\"", "'enemy' is not one of None, Ally, Enemy"},
        {"v3", "[1, 2]", "expected a list of 3 numbers"},
        {"turn", "[0, 0, 0, 0]", "a quaternion of length zero"},
        {"numbers", "[1, \"two\"]", "[1]: expected a whole number"},
        {"target", "\"Missing/Hand\"", "no object at path 'Missing/Hand'"},
        {"box", "\".\"", "'Soldier' has no component of the field's type"},
        {"prefab", "{\"template\": \"nope\"}", "no template named 'nope'"},
        {"tuning", "{\"asset\": \"Other\"}", "no asset of the field's type named 'Other'"},
        {"tuning", "\"Tuning\"", "expected {\"asset\": name} or null"},
        {"secret", "true", "expected a whole number"},
        {"sped", "1", "unknown field"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case loads under a name of its own, so none of them meets a template left by the
        // one before.
        const std::string name = "bad" + std::to_string(index++);
        // The raw string ends just inside the opening quote of the field name. For count and 1.5
        // the text goes on as "count": 1.5 }] }.
        const std::string json =
            std::string(R"({ "name": "Soldier", "components": [{ "type": "Sample", ")") + c.field +
            "\": " + c.value + " }] }";
        const Engine::TemplateLoadResult result =
            library.LoadText(name, json, "content/templates/bad.json");
        ASSERT_NE(result.root, nullptr) << c.field << ": a bad field leaves the template usable";
        ASSERT_EQ(result.errors.size(), 1u) << c.field;
        // File, object, component and field, then the reason, as in: content/templates/bad.json:
        // Soldier: Sample.count: expected a whole number.
        EXPECT_EQ(result.errors[0], std::string("content/templates/bad.json: Soldier: Sample.") +
                                        c.field + ": " + c.says);
        const Sample& sample = *result.root->GetComponent<Sample>();
        // numbers must be empty even after [1, "two"]: a list with one bad element is dropped as a
        // whole, so the valid 1 is not kept either.
        EXPECT_TRUE(sample.target == nullptr && sample.count == 0 && sample.numbers.empty() &&
                    !sample.flag && sample.Secret() == 0)
            << c.field << ": the field keeps its default";
    }
    EXPECT_TRUE(log.Contains("content/templates/bad.json: Soldier: Sample.sped: unknown field"));
}

TEST_F(TemplateFieldsTest, TreeErrorsSkipWhatIsWrongOrRejectTheTemplate) {
    // Three separate mistakes in one text. Each gives a line and loading goes on, so the correctly
    // spelt BoxCollider after the unknown type is still added, which makes one component.
    const Engine::TemplateLoadResult skipped = library.LoadText("skip", R"({
        "name": "Root", "colour": 1, "transform": { "positon": [0, 0, 0] },
        "components": [{ "type": "BoxColider" }, { "type": "BoxCollider" }] })",
                                                                "a/skip.json");
    ASSERT_NE(skipped.root, nullptr);
    EXPECT_THAT(skipped.errors,
                ElementsAre("a/skip.json: Root: unknown key \"colour\"",
                            "a/skip.json: Root: transform.positon: unknown key",
                            "a/skip.json: Root: BoxColider: unknown component type"));
    EXPECT_EQ(skipped.root->Components().size(), 1u);

    // Faults in the structure itself, not in a value. The last one has a component without a type,
    // two levels down, and still rejects the whole template.
    const std::pair<const char*, const char*> fatal[] = {
        {R"({ "name": "R", )", "not valid JSON"},
        {R"([1, 2])", "a template is one object"},
        {R"({ "children": 3 })", "\"children\" must be a list"},
        {R"({ "children": [{ "components": [{ "size": [1, 1, 1] }] }] })",
         "has no \"type\" string"},
    };
    for (const auto& [json, says] : fatal) {
        const Engine::TemplateLoadResult result = library.LoadText("broken", json, "b/broken.json");
        EXPECT_EQ(result.root, nullptr) << json;
        ASSERT_FALSE(result.errors.empty()) << json;
        EXPECT_THAT(result.errors[0], HasSubstr("b/broken.json: ")) << json;
        // Looks for a part of the line, since the parser may add details of its own after the
        // reason.
        EXPECT_THAT(result.errors[0], HasSubstr(says)) << json;
        EXPECT_EQ(library.Find("broken"), nullptr) << "an unusable template is not kept";
    }
}

TEST_F(TemplateFieldsTest, ContentThatCouldEndTheGameIsOneErrorLine) {
    // Builds 20000 openings, the inner text and 20000 closings. That is far beyond the limit of
    // 256 levels, and deep enough that a reader calling itself for each level could exhaust the
    // stack.
    const auto nested = [](std::string_view open, std::string_view inner, std::string_view close) {
        std::string text;
        for (int i = 0; i < 20000; ++i) text += open;
        text += inner;
        for (int i = 0; i < 20000; ++i) text += close;
        return text;
    };
    // The size of a number decides the outcome. 1e400 does not fit a double, so the parser rejects
    // the whole text. 1e39 and -1e300 fit a double but not a float, whose largest value is about
    // 3.4e38, so just that field is skipped.
    const struct {
        std::string json;
        bool isUsable;  // the template is kept with the faulty value skipped
        std::string says;
    } cases[] = {
        {R"({ "name": "R", "transform": { "position": [1e400, 0, 0] } })", false,
         "b/bad.json: transform.position[0]: not valid JSON: number overflow parsing '1e400'"},
        {R"({ "name": "R", "components": [{ "type": "Sample", "ratio": -1e400 }] })", false,
         "b/bad.json: components[0].ratio: not valid JSON: number overflow parsing '-1e400'"},
        {R"({ "name": "R", "transform": { "scale": [1, 1e39, 1] } })", true,
         "b/bad.json: R: transform.scale: [1]: out of range"},
        {R"({ "name": "R", "components": [{ "type": "Sample", "speed": -1e300 }] })", true,
         "b/bad.json: R: Sample.speed: out of range"},
        {R"({ "name": "R", "components": [{ "type": "Sample", "v3": [0, 0, NaN] }] })", false,
         "b/bad.json: components[0].v3[2]: not valid JSON: "},
        {nested("[", "", "]"), false, "b/bad.json: [0][0][0][0]"},  // the path is cut short
        {nested("[", "", "]"), false, "[0][0]...: nested deeper than 256 levels"},
        {nested(R"({ "children": [)", "{}", "] }"), false, "nested deeper than 256 levels"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const Engine::TemplateLoadResult result =
            library.LoadText("bad" + std::to_string(index++), c.json, "b/bad.json");
        // The nested texts run to tens of thousands of characters; the first 60 are enough to
        // recognise a case in a failure message.
        const std::string_view shown = std::string_view(c.json).substr(0, 60);
        EXPECT_EQ(result.root != nullptr, c.isUsable) << shown;
        // Exactly one line, however deep or broken the text is, so bad content cannot flood the
        // log.
        ASSERT_EQ(result.errors.size(), 1u) << shown;
        EXPECT_THAT(result.errors[0], HasSubstr(c.says)) << shown;
    }
}

TEST_F(TemplateFieldsTest, RectBlockMakesARectTransform) {
    Engine::GameObject& root = LoadClean("ui/entry", R"({
        "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "anchoredPosition": [10, -20], "sizeDelta": [0, 80] } })");
    const auto* rect = root.GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 1));
    EXPECT_EQ(rect->pivot, glm::vec2(0.5f, 1));
    // anchoredPosition gives two numbers for a member with three; z stays 0.
    EXPECT_EQ(rect->anchoredPosition3D, glm::vec3(10, -20, 0));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0, 80));
    // The JSON has no name, so the object takes the last part of the template name "ui/entry".
    EXPECT_EQ(root.Name(), "entry");
}

TEST_F(TemplateFieldsTest, ReRegisteringStartsTheEntryAfresh) {
    auto& registry = Engine::ComponentRegistry::Instance();
    // The constructor has already registered Sample with its full list. This call replaces that
    // entry, so "label" is gone afterwards and not merged with the new list.
    registry.Register<Sample>("Sample").Field("count", &Sample::count);
    const Engine::ComponentType* type = registry.Find("Sample");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("count"), nullptr);
    // Not registered by this test or the fixture: the registry supplies "enabled" for a behaviour
    // itself.
    EXPECT_NE(type->FindField("enabled"), nullptr);
    EXPECT_EQ(type->FindField("label"), nullptr);
    // Looking up by name and by type must lead to the same entry, or loading by name and cloning
    // by class could disagree about the fields.
    EXPECT_EQ(registry.Find(typeid(Sample)), type);
}

using TemplateRegistryDeathTest = TemplateFieldsTest;

TEST_F(TemplateRegistryDeathTest, ANameTakenByAnotherClassIsRejected) {
    // The same class may register again under its name, as the test above does; a different class
    // ends the process. That happens in a child process, so the registry here stays as it was.
    EXPECT_DEATH(Engine::ComponentRegistry::Instance().Register<Engine::BoxCollider>("Sample"),
                 "registered twice");
}

}  // namespace
