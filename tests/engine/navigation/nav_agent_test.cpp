/*
 * Walks agents over small test grounds and checks where they go, how they turn and when a path is
 * planned. Setting a destination only leaves a request pending; a later frame serves it, and the
 * agent then moves along the path until it arrives and drops it. Tests therefore run frames until
 * no path is pending or held, and read the navigation system's plan counter to prove that no
 * needless planning took place. The last test repeats a scripted walk in fresh scenes and compares
 * the results bit for bit.
 */
#include "engine/navigation/nav_agent.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/engine/navigation/nav_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

using Engine::NavAgent;
using Testing::InBlock;

class NavAgentTest : public Testing::NavigationTest {
protected:
    // The ground has to exist before an agent is made, because an agent is placed on the mesh when
    // it is enabled.
    void SetUp() override { MakeGround(Testing::BlockedSquare()); }
};

TEST_F(NavAgentTest, WalksRoundABlockedAreaAndStopsWithinItsStoppingDistance) {
    NavAgent& agent = MakeAgent({-6, 0, 0});
    agent.speed = 4.0f;
    agent.stoppingDistance = 1.0f;
    agent.SetDestination({6, 0, 0});
    const glm::vec3 goal(6, 0, 0);
    float walked = 0;
    glm::vec3 last = agent.GetTransform().Position();
    int frames = 0;
    // A pending request counts as under way, since the agent has no path before its first frame.
    // The cap of 600 frames keeps a stuck agent from hanging the test.
    while (frames < 600 && (agent.PathPending() || agent.HasPath())) {
        RunFrames(1);
        ++frames;
        const glm::vec3 now = agent.GetTransform().Position();
        ASSERT_FALSE(InBlock(now)) << "frame " << frames << " at " << now.x << ", " << now.z;
        walked += glm::distance(last, now);
        last = now;
    }
    ASSERT_LT(frames, 600);
    const float left = glm::distance(last, goal);
    EXPECT_LE(left, 1.0f + 1e-3f);
    EXPECT_GT(left, 0.9f) << "it stops at its stopping distance, not at the point";
    // Straight through, the walk would be 12 - 1 = 11 m. Round the corners at (-2, 4) and (2, 4)
    // it is at least 5.66 + 4 + 5.66 - 1 = 14.3 m, so 12.5 separates the two.
    EXPECT_GT(walked, 12.5f) << "the straight line goes through the block";
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // Zero although nearly 1 m is left to the goal: the path is dropped on arrival, and no path
    // means no remaining distance.
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
    const int extraFrames = 30;
    RunFrames(extraFrames);
    EXPECT_EQ(agent.GetTransform().Position(), last) << "an arrived agent stays put";
}

TEST_F(NavAgentTest, ADestinationItCannotReachEndsAtTheNearestReachablePoint) {
    Engine::GroundShape shape = Testing::BlockedSquare();
    shape.boxes.push_back({30, 0, 4, 4});  // an island no path leads to
    // Switches off the ground made in SetUp, so that the agents walk on the one with the island.
    scene.FindObjectOfType<Engine::WalkableGround>()->GetGameObject().SetActive(false);
    MakeGround(shape, "WithIsland");
    struct Case {
        const char* what;
        glm::vec3 destination;
        glm::vec3 expected;  // the ground's edge lies agentRadius (0.3) inside the boxes
    };
    // The ground ends at x = 10 and the block at x = -2, so a 0.3 margin gives 10 - 0.3 = 9.7 and
    // -2 - 0.3 = -2.3. The island starts at x = 28, far beyond the edge.
    const Case cases[] = {
        {"off the mesh", {15, 0, 0}, {9.7f, 0, 0}},
        {"in the blocked area", {-1, 0, 0}, {-2.3f, 0, 0}},
        {"on an island", {30, 0, 0}, {9.7f, 0, 0}},
    };
    for (const Case& c : cases) {
        NavAgent& agent = MakeAgent({-6, 0, 0}, c.what);
        agent.SetDestination(c.destination);
        ASSERT_GT(RunUntilArrived(agent), 0) << c.what;
        Testing::ExpectNear(agent.GetTransform().Position(), c.expected, 0.35f);
        // After arriving, the agent reports the point it could reach as its destination, not the
        // one asked for.
        Testing::ExpectNear(agent.Destination(), agent.GetTransform().Position(), 1e-3f);
        // Takes this agent out of the scene before the next case starts from the same spot.
        agent.GetGameObject().SetActive(false);
    }
}

TEST_F(NavAgentTest, ADisabledAgentStandsStillAndKeepsItsDestinationForWhenItIsEnabled) {
    NavAgent& agent = MakeAgent({-6, 0, 6});
    agent.SetEnabled(false);
    agent.SetDestination({6, 0, 6});
    RunFrames(60);
    Testing::ExpectNear(agent.GetTransform().Position(), {-6, 0, 6}, 1e-4f);
    EXPECT_EQ(agent.Destination(), glm::vec3(6, 0, 6));
    EXPECT_TRUE(agent.HasDestination());
    EXPECT_FALSE(agent.PathPending());
    // A destination set while disabled is only remembered; planning waits until the agent is
    // enabled, when the request becomes pending at once.
    EXPECT_EQ(navigation.PathsPlanned(), 0);

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.PathPending());
    ASSERT_GT(RunUntilArrived(agent), 0);
    Testing::ExpectNear(agent.GetTransform().Position(), {6, 0, 6}, 1e-3f);

    // switched off half way: it stops where it is and goes on when switched on again
    agent.SetDestination({-6, 0, 6});
    RunFrames(60);
    agent.SetEnabled(false);
    const glm::vec3 halfWay = agent.GetTransform().Position();
    RunFrames(30);
    EXPECT_EQ(agent.GetTransform().Position(), halfWay);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    agent.SetEnabled(true);
    ASSERT_GT(RunUntilArrived(agent), 0);
    Testing::ExpectNear(agent.GetTransform().Position(), {-6, 0, 6}, 1e-3f);
}

TEST_F(NavAgentTest, SettingTheDestinationItAlreadyHasPlansNothing) {
    NavAgent& agent = MakeAgent({-6, 0, 6});
    agent.SetDestination({6, 0, -6});
    for (int frame = 0; frame < 30; ++frame) {
        agent.SetDestination({6, 0, -6});  // as a marching soldier does every frame
        RunFrames(1);
    }
    EXPECT_EQ(navigation.PathsPlanned(), 1);
    ASSERT_GT(RunUntilArrived(agent), 0);
    // Repeating the destination after arrival plans nothing either, though the agent no longer
    // holds a path. One metre of difference below is enough for a new plan.
    agent.SetDestination({6, 0, -6});
    RunFrames(5);
    EXPECT_EQ(navigation.PathsPlanned(), 1);
    agent.SetDestination({6, 0, -5});
    RunFrames(1);
    EXPECT_EQ(navigation.PathsPlanned(), 2);
}

TEST_F(NavAgentTest, EnablingPutsTheAgentOnTheMesh) {
    NavAgent& agent = MakeAgent({-6, 1.5f, 0});  // above the ground
    Testing::ExpectNear(agent.GetTransform().Position(), {-6, 0, 0}, 1e-4f);
    EXPECT_TRUE(agent.IsOnNavMesh());
    NavAgent& inside = MakeAgent({-1, 0, 0}, "InTheBlock");
    Testing::ExpectNear(inside.GetTransform().Position(), {-2.3f, 0, 0}, 0.35f);
    NavAgent& far = MakeAgent({200, 0, 0}, "FarAway");
    EXPECT_FALSE(far.IsOnNavMesh());
    // With no ground near enough, enabling leaves the agent where it is, off the mesh, and logs a
    // message naming it.
    EXPECT_TRUE(log.Contains("NavAgent 'FarAway': no walkable ground near"));
    Testing::ExpectNear(far.GetTransform().Position(), {200, 0, 0}, 1e-4f);
}

TEST_F(NavAgentTest, TurnsTowardsItsMotionAtItsTurnRate) {
    NavAgent& agent = MakeAgent({-6, 0, -8});
    agent.GetTransform().SetEulerAngles({0, 180, 0});  // facing -z
    agent.turnRate = 90.0f;
    // Slow enough that the agent is still walking during all 150 frames: 2.5 s at 0.5 m/s is 1.25
    // m of a 16 m path.
    agent.speed = 0.5f;
    agent.SetDestination({-6, 0, 8});  // straight along +z
    RunFrames(1);                      // served and the first step taken
    const auto yaw = [&] { return agent.GetTransform().EulerAngles().y; };
    // From 180 degrees either way round is equally short, so only the size of the turn is checked:
    // 90 / 60 = 1.5 degrees a frame.
    EXPECT_NEAR(std::abs(yaw() - 180.0f), 1.5f, 1e-2f) << "90 degrees a second, 1/60 s";
    RunFrames(59);
    EXPECT_NEAR(std::abs(yaw() - 180.0f), 90.0f, 0.05f);
    // Together the 150 frames would allow 225 degrees, so a yaw of 0 shows that the turn ends at
    // the direction of motion and does not overshoot.
    RunFrames(90);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
    Testing::ExpectNear(agent.GetTransform().Forward(), {0, 0, 1}, 1e-4f);
}

TEST_F(NavAgentTest, AStoppedAgentKeepsItsPathAndGoesOnWhenReleased) {
    NavAgent& agent = MakeAgent({-6, 0, 6});
    agent.SetDestination({6, 0, 6});
    RunFrames(10);
    agent.SetStopped(true);
    const glm::vec3 held = agent.GetTransform().Position();
    RunFrames(20);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    agent.SetStopped(false);
    ASSERT_GT(RunUntilArrived(agent), 0);
    // Stopping differs from a new request: the path is kept, so going on needs no second plan.
    EXPECT_EQ(navigation.PathsPlanned(), 1);
}

TEST_F(NavAgentTest, WarpMovesToTheMeshAndPlansAgainFromThere) {
    NavAgent& agent = MakeAgent({-6, 0, 6});
    agent.SetDestination({6, 0, 6});
    RunFrames(10);
    EXPECT_TRUE(agent.Warp({-6, 3, -6}));
    Testing::ExpectNear(agent.GetTransform().Position(), {-6, 0, -6}, 1e-4f);
    // The old path started somewhere else, so a warp asks for a new one to the same destination.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    Testing::ExpectNear(agent.GetTransform().Position(), {-6, 0, -6}, 1e-4f);
    ASSERT_GT(RunUntilArrived(agent), 0);
    // One plan for the first request and one after the warp; the warp that failed moved nothing
    // and asked for nothing.
    EXPECT_EQ(navigation.PathsPlanned(), 2);
    Testing::ExpectNear(agent.GetTransform().Position(), {6, 0, 6}, 1e-3f);
}

TEST_F(NavAgentTest, ReportsItsWalkWhileUnderWay) {
    NavAgent& agent = MakeAgent({-6, 0, 6});
    agent.speed = 3.0f;
    agent.SetDestination({6, 0, 6});
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    // Until a path is planned the distance is unknown and reads as infinite, so it cannot be
    // mistaken for an arrival.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    RunFrames(1);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // The frame that serves the request also takes the first step: 12 - 3 / 60 = 11.95 m are left.
    // The line at z = 6 passes clear of the block.
    EXPECT_NEAR(agent.RemainingDistance(), 12.0f - 3.0f / 60.0f, 1e-3f);
    Testing::ExpectNear(agent.Velocity(), {3, 0, 0}, 1e-3f);
}

TEST_F(NavAgentTest, APathWithMoreCornersThanItKeepsIsWalkedToTheEndInParts) {
    scene.FindObjectOfType<Engine::WalkableGround>()->GetGameObject().SetActive(false);
    Engine::GroundShape comb;  // walls from either side: two corners each, 40 in all
    comb.boxes = {{0, 0, 64, 10}};
    for (int i = 0; i < 20; ++i) {
        // Even walls cover z from -2 to 5 and odd ones from -5 to 2 on a ground reaching from -5
        // to 5. The 3 m gap changes sides each time, which forces a zigzag.
        comb.blockedBoxes.push_back({-28.5f + 3.0f * i, i % 2 == 0 ? 1.5f : -1.5f, 0.6f, 7});
    }
    MakeGround(comb, "Comb");
    NavAgent& agent = MakeAgent({-31, 0, 0});
    agent.speed = 8.0f;
    agent.SetDestination({31, 0, 0});
    ASSERT_GT(RunUntilArrived(agent, 3000), 0);
    Testing::ExpectNear(agent.GetTransform().Position(), {31, 0, 0}, 1e-3f);
    EXPECT_GE(navigation.PathsPlanned(), 2) << "more than 32 corners take a second plan";
}

// The same scripted walk in two fresh scenes: every position of every frame, to the bit.
std::vector<glm::vec3> ScriptedWalk() {
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::FrameLoop loop(scene);
    Engine::GameObject& groundObject = scene.CreateObject("Ground");
    // Kept inactive until its shape is set, so that the ground is switched on with its shape
    // complete.
    groundObject.SetActive(false);
    groundObject.AddComponent<Engine::WalkableGround>().shape = Testing::BlockedSquare();
    groundObject.SetActive(true);
    std::vector<NavAgent*> agents;
    const glm::vec3 starts[] = {{-8, 0, 0}, {8, 0, 3}, {0, 0, 8}};
    for (glm::vec3 start : starts) {
        Engine::GameObject& object = scene.CreateObject("Agent");
        object.GetTransform().SetPosition(start);
        agents.push_back(&object.AddComponent<NavAgent>());
        agents.back()->speed = 2.5f + start.z / 10;
        // The opposite point through the origin, which sends the agents towards the block and
        // makes them go round it.
        agents.back()->SetDestination(-start);
    }
    std::vector<glm::vec3> trace;
    for (int frame = 0; frame < 400; ++frame) {
        // The changes come at fixed frame numbers, so both runs get a new destination, a
        // switch-off and a switch-on at the same moments.
        if (frame == 120) agents[0]->SetDestination({7, 0, -7});
        if (frame == 200) agents[1]->SetEnabled(false);
        if (frame == 260) agents[1]->SetEnabled(true);
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
        for (NavAgent* agent : agents) trace.push_back(agent->GetTransform().Position());
    }
    return trace;
}

TEST(NavAgentDeterminism, TheSameScriptedWalkGivesTheSamePositionsToTheBit) {
    const std::vector<glm::vec3> first = ScriptedWalk();
    const std::vector<glm::vec3> second = ScriptedWalk();
    ASSERT_EQ(first.size(), second.size());
    // Comparing raw bytes allows no tolerance at all; even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
    // The trace holds three positions a frame, so the third from the end is the first agent in the
    // last frame. Without this check, agents that never moved would pass.
    EXPECT_NE(first[0], first[first.size() - 3]) << "the walk went somewhere";
}

}  // namespace
