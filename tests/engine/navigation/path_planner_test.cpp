/*
 * Exercises the queue that spreads path searches over frames. SetDestination files a request, each
 * frame spends a limited number of iterations on the queue, and PathPending stays true until the
 * request is answered. The tests cover the order of service, requests whose agents disappear
 * midway, and requests made while there is no ground to search. They observe the planner through
 * its counters and through the agents, so the budgets are set low enough for searches to last
 * several frames.
 */
#include "engine/navigation/path_planner.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/navigation/nav_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

using Engine::NavAgent;

class PathPlannerTest : public Testing::NavigationTest {
protected:
    void SetUp() override { MakeGround(Testing::BlockedSquare()); }
};

TEST_F(PathPlannerTest, ABudgetServesRequestsInRequestOrderAcrossFrames) {
    Engine::PathPlannerSettings settings;
    settings.iterationsPerFrame = 40;
    settings.iterationsPerRequest = 16;
    navigation.Planner().SetSettings(settings);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(&MakeAgent({-8, 0, -8 + 2.0f * i}));
        agents.back()->SetDestination({8, 0, 8 - 2.0f * i});  // round the block
    }
    // Zero stands for not served yet, which is why the frames below are counted from 1.
    std::vector<int> servedIn(agents.size(), 0);
    for (int frame = 1; frame <= 40; ++frame) {
        RunFrames(1);
        // A request may take its slice of up to 16 iterations when the frame's 40 are nearly used
        // up, so a frame is allowed to reach 56.
        EXPECT_LE(navigation.Planner().LastServeIterations(), 40 + 16) << "frame " << frame;
        for (size_t i = 0; i < agents.size(); ++i) {
            if (servedIn[i] == 0 && !agents[i]->PathPending()) servedIn[i] = frame;
        }
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        ASSERT_GT(servedIn[i], 0) << "agent " << i << " never got its path";
        EXPECT_TRUE(agents[i]->HasPath()) << i;
        if (i > 0) {
            // Equal frames are fine, as one budget can finish several requests; only an earlier
            // frame for a later request breaks the order.
            EXPECT_LE(servedIn[i - 1], servedIn[i]) << "agent " << i << " went first";
        }
    }
    EXPECT_EQ(servedIn.front(), 1);
    EXPECT_GE(servedIn.back(), 4) << "eight requests in 40 iterations a frame take frames";
    EXPECT_EQ(navigation.PathsPlanned(), 8);
}

TEST_F(PathPlannerTest, AnAgentThatGoesAwayLeavesTheQueueAndTheOthersAreServed) {
    Engine::PathPlannerSettings settings;
    settings.iterationsPerFrame = 20;
    navigation.Planner().SetSettings(settings);
    NavAgent& first = MakeAgent({-8, 0, -8}, "First");
    NavAgent& second = MakeAgent({-8, 0, 8}, "Second");
    NavAgent& third = MakeAgent({-8, 0, 0}, "Third");
    first.SetDestination({8, 0, 8});
    second.SetDestination({8, 0, -8});
    third.SetDestination({8, 0, 0});
    RunFrames(1);  // the first is being searched
    first.GetGameObject().SetActive(false);
    // One agent is switched off in the middle of its search and the other destroyed while it
    // waits, so both ways of leaving the queue are covered.
    scene.Destroy(second.GetGameObject());
    RunFrames(1);
    EXPECT_LE(navigation.Planner().QueuedCount(), 1u);
    ASSERT_GT(RunUntilArrived(third), 0);
    // Only the third agent's path counts. The first search was dropped unfinished, which relies on
    // the budget of 20 being too small to complete it in one frame.
    EXPECT_EQ(navigation.PathsPlanned(), 1);
    // Switching an agent off drops its request but not its destination.
    EXPECT_TRUE(first.HasDestination());
}

TEST_F(PathPlannerTest, AGroundSwitchedOnLaterPlacesTheWaitingAgents) {
    scene.FindObjectOfType<Engine::WalkableGround>()->GetGameObject().SetActive(false);
    NavAgent& agent = MakeAgent({-6, 0, 6});
    agent.SetDestination({6, 0, 6});
    RunFrames(5);
    EXPECT_TRUE(agent.PathPending()) << "no ground: the request waits";
    EXPECT_FALSE(agent.IsOnNavMesh());
    Engine::GameObject& moved = MakeInactive("Moved");
    moved.GetTransform().SetPosition({0, 0, 1});
    // Added to an inactive object so that the shape is in place before SetActive switches the
    // ground on.
    auto& ground = moved.AddComponent<Engine::WalkableGround>();
    ground.shape = Testing::BlockedSquare();
    moved.SetActive(true);
    // No frame has run since SetActive: switching the ground on places the waiting agent at once.
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_GT(RunUntilArrived(agent), 0);
    Testing::ExpectNear(agent.GetTransform().Position(), {6, 0, 6}, 1e-3f);
}

}  // namespace
