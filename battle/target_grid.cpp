/*
 * Finds the nearest target, or everything within a radius, by looking only at nearby cells of a
 * ground grid. Seek and Within both start with Refresh, which either replays recorded moves onto
 * the existing cells or rebuilds them, and then walk the chains in reach plus one extra chain for
 * entries without a finite ground position. Cells merely narrow the choice: the exact distance
 * decides. Matching list indexes gather in keptOrder_ and are sorted at the end, so cell layout
 * does not show in the result. That buffer is shared, so searches on one grid must not overlap.
 */
#include "battle/target_grid.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/base_damageable.h"
#include "battle/base_unit.h"
#include "engine/transform.h"

namespace Varnel {

namespace {

// Bounds the cells of the grid itself; the chain for entries off the grid comes on top.
constexpr int64_t kMaxCells = 1 << 16;

// Height is left out because cells span only x and z; it still counts in the exact distance.
bool IsFiniteOnGround(glm::vec3 pos) {
    return std::isfinite(pos.x) && std::isfinite(pos.z);
}

// Widens a search a little beyond its range, so that rounding in the range's edges or in the
// distance never leaves out a cell that holds an answer; every candidate is still judged by
// its exact distance.
float SearchMargin(float agroRange, glm::vec3 curPos) {
    // For a range of 10 at x 50, z 49 this gives 0.001 + 0.001 = 0.002. The second term grows with
    // the coordinates because float steps do too.
    return agroRange * 1e-4f + (std::fabs(curPos.x) + std::fabs(curPos.z) + 1.0f) * 1e-5f;
}

}  // namespace

// cellSize must be above zero, since a build divides by it. It is kept apart from cellSize_ so
// that each build starts from the requested size, even after a wide field enlarged the cells.
template <class T>
BasicTargetGrid<T>::BasicTargetGrid(float cellSize)
    : baseCellSize_(cellSize), cellSize_(cellSize) {}

template <class T>
void BasicTargetGrid<T>::Refresh(std::span<T* const> candidates,
                                 const Engine::TransformLog& moves) {
    // The list is compared before CatchUp because the watched entries refer to members by index
    // and follow their transforms. A mere change of order also forces a build, as ties and output
    // follow list order.
    if (built_ && IsListed(candidates) && CatchUp(moves)) return;
    Rebuild(candidates, moves);
}

template <class T>
T* BasicTargetGrid<T>::Seek(std::span<T* const> candidates, const Engine::TransformLog& moves,
                            float agroRange, glm::vec3 curPos, int lane, std::vector<T*>& kept) {
    Refresh(candidates, moves);
    kept.reserve(entries_.size());  // a search keeps at most the whole list
    keptOrder_.clear();
    Best best;
    VisitReach(agroRange, curPos,
               [&](const Entry& entry) { Visit(entry, agroRange, curPos, lane, best); });
    TakeKept(kept);
    return best.object;
}

template <class T>
void BasicTargetGrid<T>::Within(std::span<T* const> candidates, const Engine::TransformLog& moves,
                                float radius, glm::vec3 curPos, std::vector<T*>& found) {
    Refresh(candidates, moves);
    found.reserve(entries_.size());
    keptOrder_.clear();
    VisitReach(radius, curPos, [&](const Entry& entry) {
        if (glm::distance(entry.pos, curPos) < radius) keptOrder_.push_back(entry.order);
    });
    TakeKept(found);
}

template <class T>
template <class Visitor>
void BasicTargetGrid<T>::VisitReach(float range, glm::vec3 curPos, Visitor&& visit) const {
    // No span of cells can be computed from such values, so every entry is offered and the
    // caller's distance test decides.
    if (std::isnan(range) || !IsFiniteOnGround(curPos)) {
        for (const Entry& entry : entries_) visit(entry);
        return;
    }
    // The last head is the chain off the grid. It is visited whatever the range, since its entries
    // have no cell that a span could cover.
    VisitCells(static_cast<uint32_t>(heads_.size() - 1), visit);
    if (range >= 0.0f) VisitCellsNear(range, curPos, visit);
}

// Cells are walked in grid order, so sorting the indexes is what restores list order. Earlier
// contents of out are dropped.
template <class T>
void BasicTargetGrid<T>::TakeKept(std::vector<T*>& out) {
    std::sort(keptOrder_.begin(), keptOrder_.end());
    out.clear();
    for (const uint32_t order : keptOrder_) out.push_back(members_[order]);
}

template <class T>
bool BasicTargetGrid<T>::IsListed(std::span<T* const> candidates) const {
    return std::ranges::equal(candidates, members_);
}

template <class T>
bool BasicTargetGrid<T>::CatchUp(const Engine::TransformLog& moves) {
    // Checked before the subspan: a record that started over may hold fewer moves than read_
    // counts.
    if (moves.Epoch() != epoch_) return false;
    const auto pending = moves.Moves().subspan(read_);
    if (pending.empty()) return true;
    if (pending.size() > entries_.size()) return false;  // reading them costs more than a build
    read_ = moves.Moves().size();
    // The lookup tables are made at the first move after a build, so a field in which nothing
    // moves never pays for them.
    if (!watching_) Watch();
    for (const Engine::TransformLog::Move& move : pending) {
        // An ancestor's move shifts listed objects that have no entry of their own in the record,
        // so their positions cannot be updated one by one.
        if (std::ranges::binary_search(ancestors_, move.transform)) return false;
        if (!move.itself) continue;
        // Iterator pairs, not the ranges' subranges, which Clang 14 cannot compile with this
        // standard library.
        const auto first =
            std::ranges::lower_bound(watched_, move.transform, {}, &Watched::transform);
        const auto last =
            std::ranges::upper_bound(watched_, move.transform, {}, &Watched::transform);
        // An object listed twice has two watched entries with the same transform, and both must be
        // placed.
        for (auto it = first; it != last; ++it) {
            if (it->transform->Parent() != it->parent) return false;
            Place(it->order);
        }
    }
    return true;
}

// Both tables end up sorted by pointer, which the binary searches in CatchUp rely on. Parents that
// alternate in the list add the same ancestors repeatedly, hence the removal of duplicates.
template <class T>
void BasicTargetGrid<T>::Watch() {
    watching_ = true;
    watched_.clear();
    ancestors_.clear();
    const Engine::Transform* lastParent = nullptr;
    for (uint32_t order = 0; order < members_.size(); ++order) {
        const Engine::Transform& transform = members_[order]->Transform();
        watched_.push_back({&transform, transform.Parent(), order});
        if (transform.Parent() == lastParent) continue;  // a field's soldiers share a parent
        lastParent = transform.Parent();
        for (const Engine::Transform* up = lastParent; up; up = up->Parent()) {
            ancestors_.push_back(up);
        }
    }
    std::ranges::sort(ancestors_);
    ancestors_.erase(std::unique(ancestors_.begin(), ancestors_.end()), ancestors_.end());
    std::ranges::sort(watched_, {}, &Watched::transform);
}

template <class T>
void BasicTargetGrid<T>::Rebuild(std::span<T* const> candidates,
                                 const Engine::TransformLog& moves) {
    ++rebuilds_;
    built_ = true;
    watching_ = false;
    epoch_ = moves.Epoch();
    read_ = moves.Moves().size();
    members_.assign(candidates.begin(), candidates.end());
    keptOrder_.reserve(members_.size());
    scratch_.resize(members_.size());
    minX_ = minZ_ = INFINITY;
    maxX_ = maxZ_ = -INFINITY;
    for (uint32_t order = 0; order < members_.size(); ++order) {
        scratch_[order] = {
            members_[order], members_[order]->CurrentWorldPos(), order, 0, kNone, kNone};
        if (IsFiniteOnGround(scratch_[order].pos)) Spread(scratch_[order].pos);
    }

    // A wide field gets larger cells rather than an unbounded number of them.
    const bool isEmpty = minX_ > maxX_;
    originX_ = isEmpty ? 0.0f : minX_;
    originZ_ = isEmpty ? 0.0f : minZ_;
    const double width = isEmpty ? 0.0 : static_cast<double>(maxX_) - minX_;
    const double depth = isEmpty ? 0.0 : static_cast<double>(maxZ_) - minZ_;
    double cell = baseCellSize_;
    // A field of 2000 by 2000 with cells of 4 would need 501 x 501 = 251001 cells; one doubling to
    // 8 gives 251 x 251 = 63001, which fits.
    while ((std::floor(width / cell) + 1) * (std::floor(depth / cell) + 1) > kMaxCells) {
        cell *= 2.0;
    }
    cellSize_ = static_cast<float>(cell);
    inverseCell_ = 1.0f / cellSize_;
    cellsX_ = static_cast<int>(std::floor(width / cell)) + 1;
    cellsZ_ = static_cast<int>(std::floor(depth / cell)) + 1;

    const size_t cellCount = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
    // A field that spreads a little needs a few more cells: room for them is kept ahead.
    if (heads_.capacity() < cellCount + 1) heads_.reserve(2 * cellCount + 2);
    if (cellStart_.capacity() < cellCount + 2) cellStart_.reserve(2 * cellCount + 3);
    // Must precede the loop below, because CellOf takes the chain off the grid from the size of
    // heads_.
    heads_.assign(cellCount + 1, kNone);
    cellStart_.assign(cellCount + 2, 0);
    for (Entry& entry : scratch_) {
        entry.cell = CellOf(entry.pos);
        ++cellStart_[entry.cell + 1];
    }
    // Turns counts into first slots. Entries in cells 2, 0, 2 of three cells count as 0, 1, 0, 2,
    // 0 and sum to 0, 1, 1, 3, 3, so they land in slots 1, 0 and 2.
    for (size_t c = 0; c <= cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
    entries_.resize(scratch_.size());
    slotOf_.resize(scratch_.size());
    for (const Entry& entry : scratch_) {
        const uint32_t slot = cellStart_[entry.cell]++;
        entries_[slot] = entry;
        slotOf_[entry.order] = slot;
    }
    // Link puts an entry at the head of its chain, so going backwards leaves each chain in
    // ascending slot order.
    for (uint32_t slot = static_cast<uint32_t>(entries_.size()); slot-- > 0;) {
        Link(slot, entries_[slot].cell);
    }
}

// The position is stored even when the cell stays the same, since searches measure from it. Unlink
// has to come before Link, which overwrites the old cell and neighbours.
template <class T>
void BasicTargetGrid<T>::Place(uint32_t order) {
    const uint32_t slot = slotOf_[order];
    Entry& entry = entries_[slot];
    entry.pos = entry.object->CurrentWorldPos();
    if (IsFiniteOnGround(entry.pos)) Spread(entry.pos);
    const uint32_t cell = CellOf(entry.pos);
    if (cell == entry.cell) return;
    Unlink(slot);
    Link(slot, cell);
}

template <class T>
void BasicTargetGrid<T>::Link(uint32_t slot, uint32_t cell) {
    Entry& entry = entries_[slot];
    entry.cell = cell;
    entry.prev = kNone;
    entry.next = heads_[cell];
    if (entry.next != kNone) entries_[entry.next].prev = slot;
    heads_[cell] = slot;
}

template <class T>
void BasicTargetGrid<T>::Unlink(uint32_t slot) {
    const Entry& entry = entries_[slot];
    if (entry.prev != kNone) {
        entries_[entry.prev].next = entry.next;
    } else {
        heads_[entry.cell] = entry.next;
    }
    if (entry.next != kNone) entries_[entry.next].prev = entry.prev;
}

// Expects finite coordinates. The extents only widen between builds, so they may be larger than
// the field but never cut off an entry.
template <class T>
void BasicTargetGrid<T>::Spread(glm::vec3 pos) {
    minX_ = std::min(minX_, pos.x);
    maxX_ = std::max(maxX_, pos.x);
    minZ_ = std::min(minZ_, pos.z);
    maxZ_ = std::max(maxZ_, pos.z);
}

template <class T>
template <class Visitor>
void BasicTargetGrid<T>::VisitCells(uint32_t cell, Visitor&& visit) const {
    for (uint32_t slot = heads_[cell]; slot != kNone; slot = entries_[slot].next) {
        visit(entries_[slot]);
    }
}

template <class T>
template <class Visitor>
void BasicTargetGrid<T>::VisitCellsNear(float range, glm::vec3 curPos, Visitor&& visit) const {
    const float reach = range + SearchMargin(range, curPos);
    const float lowX = curPos.x - reach;
    const float highX = curPos.x + reach;
    const float lowZ = curPos.z - reach;
    const float highZ = curPos.z + reach;
    // Positions beyond the cells are held in the edge ones, so without this test a search far
    // outside would still walk an edge cell.
    if (highX < minX_ || lowX > maxX_ || highZ < minZ_ || lowZ > maxZ_) return;
    const int x0 = CellX(lowX);
    const int x1 = CellX(highX);
    const int z1 = CellZ(highZ);
    for (int z = CellZ(lowZ); z <= z1; ++z) {
        const uint32_t row = static_cast<uint32_t>(z * cellsX_);
        for (int x = x0; x <= x1; ++x) VisitCells(row + x, visit);
    }
}

template <class T>
void BasicTargetGrid<T>::Visit(const Entry& entry, float agroRange, glm::vec3 curPos, int lane,
                               Best& best) {
    const float distance = glm::distance(entry.pos, curPos);
    // Written as a negation so that a NaN distance is rejected too. The range is inclusive here:
    // at distance 5 and range 5 Seek keeps a target that Within leaves out.
    if (!(distance <= agroRange)) return;
    // Asked at each search and not stored in the entry, so a change of state needs no update of
    // the grid.
    if (!entry.object->IsTargetable(lane) || !entry.object->IsActive()) return;
    keptOrder_.push_back(entry.order);
    // Entries do not arrive in list order, so equal distances are settled by order explicitly.
    if (!best.object || distance < best.distance ||
        (distance == best.distance && entry.order < best.order)) {
        best = {entry.object, distance, entry.order};
    }
}

template <class T>
uint32_t BasicTargetGrid<T>::CellOf(glm::vec3 pos) const {
    if (!IsFiniteOnGround(pos)) return static_cast<uint32_t>(heads_.size() - 1);
    return static_cast<uint32_t>(CellZ(pos.z) * cellsX_ + CellX(pos.x));
}

// The cell of a coordinate grows with it, also for those beyond the cells (they go to the edge
// ones), so a moved entry is always found by the cells a search spans.
template <class T>
int BasicTargetGrid<T>::CellX(float x) const {
    const float cell = (x - originX_) * inverseCell_;
    // Also catches NaN. Both limits are tested as floats because converting an out-of-range float
    // to int is undefined. From origin 0 with five cells of 4, x = 9 gives cell 2, -3 gives 0 and
    // 100 gives 4.
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(cellsX_ - 1) ? cellsX_ - 1 : static_cast<int>(cell);
}

template <class T>
int BasicTargetGrid<T>::CellZ(float z) const {
    const float cell = (z - originZ_) * inverseCell_;
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(cellsZ_ - 1) ? cellsZ_ - 1 : static_cast<int>(cell);
}

// The member definitions are visible only here, so a grid over another type needs its own line.
template class BasicTargetGrid<BaseDamageable>;
template class BasicTargetGrid<BaseUnit>;

}  // namespace Varnel
