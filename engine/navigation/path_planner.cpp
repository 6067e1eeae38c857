/*
 * Runs one path search at a time, in slices that may span frames. Serve takes the next agent,
 * Begin puts both ends on the mesh, and Complete or Fail writes the outcome into the agent's state
 * and clears queued. active_ and begun_ carry an unfinished search to the next call. Detour works
 * in coordinates local to the mesh, so origin_ is subtracted on the way in and added on the way
 * out.
 */
#include "engine/navigation/path_planner.h"

#include <algorithm>
#include <type_traits>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/nav_mesh.h"

namespace Engine {

namespace {

// The header names these refs unsigned int without including Detour; this stops the build if the
// two types differ.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "Detour built with 64-bit polygon refs");

constexpr int kMaxNodes = 2048;
// A path through more polygons than this is cut, and Complete then sets resume.
constexpr int kMaxPathPolys = 256;
constexpr float kWideSearch = 8.0f;

}  // namespace

void PathPlanner::QueryDelete::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

PathPlanner::PathPlanner()
    : query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {
    polys_.resize(kMaxPathPolys);
    straight_.resize(NavPath::kMaxCorners * 3);
    corners_.reserve(NavPath::kMaxCorners);
}

PathPlanner::~PathPlanner() = default;

void PathPlanner::SetMesh(const NavMesh* mesh, glm::vec3 origin) {
    if (mesh == mesh_ && origin == origin_) return;
    mesh_ = mesh;
    origin_ = origin;
    // active_ is kept, so the agent whose search was interrupted does not lose its turn.
    begun_ = false;
    // If the query cannot be set up, mesh_ becomes null and requests wait as they do without a
    // mesh.
    if (mesh_ && dtStatusFailed(query_->init(&mesh_->Detour(), kMaxNodes))) mesh_ = nullptr;
}

bool PathPlanner::NearestPoly(glm::vec3 local, dtPolyRef& ref, glm::vec3& point) const {
    ref = 0;
    if (!mesh_) return false;
    const glm::vec3 extents[2] = {settings_.searchExtents, settings_.searchExtents * kWideSearch};
    for (const glm::vec3& extent : extents) {
        float nearest[3];
        // Detour reports success even when the box holds no polygon, so ref is checked as well.
        if (dtStatusSucceed(
                query_->findNearestPoly(&local.x, &extent.x, filter_.get(), &ref, nearest)) &&
            ref != 0) {
            point = {nearest[0], 0.0f, nearest[2]};
            return true;
        }
    }
    return false;
}

std::optional<glm::vec3> PathPlanner::Snap(glm::vec3 world) const {
    dtPolyRef ref = 0;
    glm::vec3 point;
    // The height of the point is ignored here, whereas Begin keeps it, so there the vertical reach
    // of the search box counts.
    if (!NearestPoly({world.x - origin_.x, 0.0f, world.z - origin_.z}, ref, point)) {
        return std::nullopt;
    }
    return point + origin_;
}

void PathPlanner::Request(NavAgentState& agent) {
    agent.path.Clear();
    agent.velocity = glm::vec3(0.0f);
    // The path and velocity are cleared even for a queued agent; its new destination is read when
    // the search begins or ends.
    if (agent.queued) return;
    agent.queued = true;
    // With 300 of 500 entries served, 600 >= 500 holds and the remaining 200 move to the front.
    // Waiting until half is served keeps the moving cheap per request.
    if (head_ >= 256 && head_ * 2 >= queue_.size()) {
        // drop the served front in place, so a queue that never runs dry keeps its buffer
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    queue_.push_back(&agent);
}

void PathPlanner::Cancel(NavAgentState& agent) {
    if (!agent.queued) return;
    agent.queued = false;
    // The active agent has already left the queue, so its search is dropped instead.
    if (active_ == &agent) {
        active_ = nullptr;
        begun_ = false;
        return;
    }
    const auto it =
        std::find(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), &agent);
    // Set to null rather than erased, so the other entries stay in place; PopNext skips it.
    if (it != queue_.end()) *it = nullptr;
}

size_t PathPlanner::QueuedCount() const {
    size_t count = active_ ? 1 : 0;
    for (size_t i = head_; i < queue_.size(); ++i) count += queue_[i] ? 1 : 0;
    return count;
}

NavAgentState* PathPlanner::PopNext() {
    while (head_ < queue_.size()) {
        NavAgentState* next = queue_[head_++];
        if (next) return next;
    }
    queue_.clear();  // keeps its capacity
    head_ = 0;
    return nullptr;
}

bool PathPlanner::Begin(NavAgentState& agent) {
    begun_ = true;
    searchedTo_ = agent.requested;
    dtPolyRef startRef = 0;
    if (!NearestPoly(agent.position - origin_, startRef, start_)) return false;
    if (!NearestPoly(agent.requested - origin_, endRef_, end_)) return false;
    return !dtStatusFailed(
        query_->initSlicedFindPath(startRef, endRef_, &start_.x, &end_.x, filter_.get()));
}

void PathPlanner::Fail(NavAgentState& agent) {
    agent.queued = false;
    agent.planned = false;
    agent.resume = false;
    agent.path.Clear();
    ++planned_;
}

void PathPlanner::Complete(NavAgentState& agent, unsigned int searchStatus) {
    int count = 0;
    const dtStatus status = query_->finalizeSlicedFindPath(polys_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(searchStatus) || dtStatusFailed(status) || count == 0) {
        Fail(agent);
        return;
    }
    const bool cut = (status & DT_BUFFER_TOO_SMALL) != 0;
    glm::vec3 end = end_;
    // The search ended short of the goal, either because it cannot be reached or because the path
    // was cut.
    if (polys_[count - 1] != endRef_) {
        // The nearest reachable point: on the last polygon the search got to.
        float closest[3];
        if (dtStatusSucceed(
                query_->closestPointOnPoly(polys_[count - 1], &end_.x, closest, nullptr))) {
            end = {closest[0], 0.0f, closest[2]};
        }
    }
    int cornerCount = 0;
    const dtStatus straight =
        query_->findStraightPath(&start_.x, &end.x, polys_.data(), count, straight_.data(), nullptr,
                                 nullptr, &cornerCount, NavPath::kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        Fail(agent);
        return;
    }
    corners_.clear();
    for (int i = 0; i < cornerCount; ++i) {
        // The first corner is the start itself; NavPath::Set drops it if the agent stands exactly
        // there.
        corners_.push_back(origin_ + glm::vec3(straight_[i * 3], 0.0f, straight_[i * 3 + 2]));
    }
    // Either buffer may run out: a path of 40 corners keeps 32 and is resumed.
    agent.resume = cut || (straight & DT_BUFFER_TOO_SMALL) != 0;
    // A cut path is only the first part of the way, so the destination remains the goal rather
    // than the point where this part ends.
    agent.destination = origin_ + (cut ? end_ : end);
    agent.planned = true;
    agent.queued = false;
    agent.path.Set(agent.position, corners_);
    ++planned_;
}

void PathPlanner::Serve() {
    lastIterations_ = 0;
    if (!mesh_) return;
    int budget = settings_.iterationsPerFrame;
    while (budget > 0) {
        if (!active_) {
            active_ = PopNext();
            if (!active_) break;
            begun_ = false;
        }
        if (!begun_) {
            // Charged even if Begin fails, so a run of hopeless requests also uses up the frame:
            // at 16 each, 2048 allows 128 of them.
            budget -= settings_.iterationsPerRequest;
            lastIterations_ += settings_.iterationsPerRequest;
            if (!Begin(*active_)) {
                Fail(*active_);
                active_ = nullptr;
                continue;
            }
            if (budget <= 0) break;
        }
        int done = 0;
        const dtStatus status = query_->updateSlicedFindPath(budget, &done);
        // Counting at least one iteration makes the budget shrink on each pass, so the loop ends.
        done = std::max(done, 1);
        budget -= done;
        lastIterations_ += done;
        // The slice is used up; active_ and begun_ stay set and the next call carries on from
        // here.
        if (dtStatusInProgress(status)) break;
        if (active_->requested != searchedTo_) {
            // The agent stays active, so it searches again at once and pays the request charge
            // once more.
            begun_ = false;  // the destination changed during the search: search again
            continue;
        }
        Complete(*active_, status);
        active_ = nullptr;
    }
}

}  // namespace Engine
