// A fixed scene of its own, stepped with a fixed seed and clock, must end in the same state on
// every build and every commit: its hash is stored here, so a change that alters every run
// alike is caught too. The scene lives beside this test, apart from the shipped content.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/display/sprite_renderer.h"
#include "engine/random.h"
#include "engine/template/component_registry.h"
#include "engine/transform.h"
#include "tests/support/log_capture.h"
#include "tests/support/source_tree.h"

namespace {

// Update in the same commit, with the reason, when a change of the state is deliberate.
constexpr uint64_t kDriftHash = 0xfe2e4205df2f1402;
constexpr int kFrames = 900;

uint64_t Fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Thousandths as an integer: the last bits of a float never reach the text, nor does -0.
long Milli(float value) {
    return std::lround(static_cast<double>(value) * 1000.0);
}

template <int N, class Vec>
std::string Fixed(const Vec& v) {
    std::string text;
    for (int i = 0; i < N; ++i) text += fmt::format("{}{}", i ? "," : "", Milli(v[i]));
    return text;
}

// Walks at random in every fixed step: the seeded generator and the fixed step in one.
class Drifter : public Engine::Behaviour {
public:
    void FixedUpdate() override {
        Engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() +
                                   Engine::Random::Shared().InsideUnitSphere() * 0.05f);
    }
};

void RegisterDrifter() {
    auto& registry = Engine::ComponentRegistry::Instance();
    if (!registry.Find("Tests.Drifter")) registry.Register<Drifter>("Tests.Drifter");
}

std::filesystem::path DriftContent() {
    return Testing::SourceTree() / "tests" / "app" / "determinism";
}

std::string ObjectPath(const Engine::GameObject& object) {
    return object.Parent() ? ObjectPath(*object.Parent()) + "/" + object.Name() : object.Name();
}

// Every object in hierarchy order with its world transform and shown sprite, the log, and the
// generator's next values.
std::string CanonicalState(GameSession& session, const Testing::LogCapture& log) {
    std::string text;
    session.GetScene().VisitObjects(
        [&text](const Engine::GameObject& object) {
            const Engine::Transform& transform = object.GetTransform();
            text += fmt::format("{} {} p{} r{} s{}", ObjectPath(object), object.ActiveSelf(),
                                Fixed<3>(transform.Position()), Fixed<4>(transform.Rotation()),
                                Fixed<3>(transform.LossyScale()));
            if (const auto* sprite = object.GetComponent<Engine::SpriteRenderer>()) {
                text += " sprite " + sprite->sprite;
            }
            text += '\n';
        },
        true);
    for (const auto& entry : log.Entries()) {
        text += fmt::format("log {} {}\n", Engine::LogTypeName(entry.type), entry.text);
    }
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < 4; ++i) text += fmt::format("random {}\n", random.NextUInt());
    return text;
}

std::string RunDriftScene() {
    RegisterDrifter();
    Testing::LogCapture log;
    Engine::ManualClock clock;
    SessionDef def;
    def.contentDir = DriftContent();
    def.sceneName = "scenes/drift";
    def.seed = 20261223;
    GameSession session(clock, def);
    if (const auto error = session.Load()) {
        ADD_FAILURE() << *error;
        return {};
    }
    Engine::Input& input = session.GetScene().GetInput();
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 97 == 10) input.PressMouse(Engine::MouseButton::Left);
        if (frame % 97 == 14) input.ReleaseMouse(Engine::MouseButton::Left);
        clock.Advance(frame % 3 == 0 ? 1.0 / 30.0 : 1.0 / 60.0);  // uneven frames, fixed steps
        session.RunFrame();
    }
    session.Quit();
    return CanonicalState(session, log);
}

TEST(DeterminismTest, TheFixedSceneEndsInTheStoredState) {
    const std::string state = RunDriftScene();
    ASSERT_FALSE(state.empty());
    const uint64_t hash = Fnv1a64(state);
    EXPECT_EQ(hash, kDriftHash) << fmt::format(
        "The fixed scene tests/app/determinism ended in another state (hash 0x{:016x}). If the "
        "change is deliberate, set kDriftHash in tests/app/determinism_test.cpp to that value in "
        "the same commit, with the reason in its message. The state was:\n{}",
        hash, state);
}

TEST(DeterminismTest, TheHashIsFnv1a64) {
    const std::pair<std::string_view, uint64_t> cases[] = {{"", 0xcbf29ce484222325ull},
                                                           {"a", 0xaf63dc4c8601ec8cull},
                                                           {"foobar", 0x85944171f73967e8ull}};
    for (const auto& [text, want] : cases) EXPECT_EQ(Fnv1a64(text), want) << text;
}

}  // namespace
