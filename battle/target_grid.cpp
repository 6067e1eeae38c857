#include "battle/target_grid.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/base_damageable.h"

namespace Varnel {

namespace {

constexpr int64_t kMaxCells = 1 << 16;

bool IsFiniteOnGround(glm::vec3 pos) {
    return std::isfinite(pos.x) && std::isfinite(pos.z);
}

// Widens a search a little beyond its range, so that rounding in the range's edges or in the
// distance never leaves out a cell that holds an answer; every candidate is still judged by
// its exact distance.
float SearchMargin(float agroRange, glm::vec3 curPos) {
    return agroRange * 1e-4f + (std::fabs(curPos.x) + std::fabs(curPos.z) + 1.0f) * 1e-5f;
}

}  // namespace

TargetGrid::TargetGrid(float cellSize) : baseCellSize_(cellSize), cellSize_(cellSize) {}

BaseDamageable* TargetGrid::Seek(std::span<BaseDamageable* const> candidates,
                                 uint64_t transformChanges, float agroRange, glm::vec3 curPos,
                                 int lane, std::vector<BaseDamageable*>& kept) {
    if (!IsCurrent(candidates, transformChanges)) {
        Rebuild(candidates, transformChanges);
        kept.reserve(members_.size());  // a search keeps at most the whole list
    }
    keptOrder_.clear();
    Best best;
    for (const Entry& entry : loose_) Visit(entry, agroRange, curPos, lane, best);

    if (std::isnan(agroRange) || !IsFiniteOnGround(curPos)) {
        for (const Entry& entry : entries_) Visit(entry, agroRange, curPos, lane, best);
    } else if (!entries_.empty() && agroRange >= 0.0f) {
        VisitNear(agroRange, curPos, lane, best);
    }

    std::sort(keptOrder_.begin(), keptOrder_.end());
    kept.clear();
    for (const uint32_t order : keptOrder_) kept.push_back(members_[order]);
    return best.object;
}

void TargetGrid::VisitNear(float agroRange, glm::vec3 curPos, int lane, Best& best) {
    const float reach = agroRange + SearchMargin(agroRange, curPos);
    const float lowX = curPos.x - reach;
    const float highX = curPos.x + reach;
    const float lowZ = curPos.z - reach;
    const float highZ = curPos.z + reach;
    if (highX < minX_ || lowX > maxX_ || highZ < minZ_ || lowZ > maxZ_) return;
    const int x0 = CellX(lowX);
    const int x1 = CellX(highX);
    const int z1 = CellZ(highZ);
    for (int z = CellZ(lowZ); z <= z1; ++z) {
        const uint32_t row = static_cast<uint32_t>(z * cellsX_);
        const uint32_t end = cellStart_[row + x1 + 1];  // the cells of a row lie together
        for (uint32_t i = cellStart_[row + x0]; i < end; ++i) {
            Visit(entries_[i], agroRange, curPos, lane, best);
        }
    }
}

bool TargetGrid::IsCurrent(std::span<BaseDamageable* const> candidates,
                           uint64_t transformChanges) const {
    return built_ && builtChanges_ == transformChanges && std::ranges::equal(candidates, members_);
}

void TargetGrid::Rebuild(std::span<BaseDamageable* const> candidates, uint64_t transformChanges) {
    ++rebuilds_;
    built_ = true;
    builtChanges_ = transformChanges;
    members_.assign(candidates.begin(), candidates.end());
    keptOrder_.reserve(members_.size());
    scratch_.clear();
    loose_.clear();
    minX_ = minZ_ = INFINITY;
    maxX_ = maxZ_ = -INFINITY;
    for (uint32_t order = 0; order < members_.size(); ++order) {
        const Entry entry{members_[order], members_[order]->CurrentWorldPos(), order};
        if (!IsFiniteOnGround(entry.pos)) {
            loose_.push_back(entry);
            continue;
        }
        scratch_.push_back(entry);
        minX_ = std::min(minX_, entry.pos.x);
        maxX_ = std::max(maxX_, entry.pos.x);
        minZ_ = std::min(minZ_, entry.pos.z);
        maxZ_ = std::max(maxZ_, entry.pos.z);
    }
    entries_.resize(scratch_.size());
    if (scratch_.empty()) return;

    // A wide field gets larger cells rather than an unbounded number of them.
    const double width = static_cast<double>(maxX_) - minX_;
    const double depth = static_cast<double>(maxZ_) - minZ_;
    double cell = baseCellSize_;
    while ((std::floor(width / cell) + 1) * (std::floor(depth / cell) + 1) > kMaxCells) {
        cell *= 2.0;
    }
    cellSize_ = static_cast<float>(cell);
    inverseCell_ = 1.0f / cellSize_;
    cellsX_ = static_cast<int>(std::floor(width / cell)) + 1;
    cellsZ_ = static_cast<int>(std::floor(depth / cell)) + 1;

    const size_t cellCount = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
    // A field that spreads a little needs a few more cells: room for them is kept ahead.
    if (cellStart_.capacity() < cellCount + 1) cellStart_.reserve(2 * cellCount + 2);
    if (cellCursor_.capacity() < cellCount) cellCursor_.reserve(2 * cellCount + 2);
    cellStart_.assign(cellCount + 1, 0);
    cellOf_.resize(scratch_.size());
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Entry& entry = scratch_[i];
        cellOf_[i] = static_cast<uint32_t>(CellZ(entry.pos.z) * cellsX_ + CellX(entry.pos.x));
        ++cellStart_[cellOf_[i] + 1];
    }
    for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
    cellCursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < scratch_.size(); ++i) entries_[cellCursor_[cellOf_[i]]++] = scratch_[i];
}

void TargetGrid::Visit(const Entry& entry, float agroRange, glm::vec3 curPos, int lane,
                       Best& best) {
    const float distance = glm::distance(entry.pos, curPos);
    if (!(distance <= agroRange)) return;
    if (!entry.object->IsTargetable(lane) || !entry.object->IsActive()) return;
    keptOrder_.push_back(entry.order);
    if (!best.object || distance < best.distance ||
        (distance == best.distance && entry.order < best.order)) {
        best = {entry.object, distance, entry.order};
    }
}

int TargetGrid::CellX(float x) const {
    const float cell = (x - minX_) * inverseCell_;
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(cellsX_ - 1) ? cellsX_ - 1 : static_cast<int>(cell);
}

int TargetGrid::CellZ(float z) const {
    const float cell = (z - minZ_) * inverseCell_;
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(cellsZ_ - 1) ? cellsZ_ - 1 : static_cast<int>(cell);
}

}  // namespace Varnel
