#pragma once
// A uniform grid on the ground plane over one list of damageable objects, answering the attack
// search of a soldier with exactly the answer of a scan over the list: within range (3D
// distance), targetable for the lane, active, nearest, ties to the earlier in the list.
//
// It is rebuilt when the list's contents or any transform of the scene changed since the last
// build, so spawns, deaths and moves between two searches are always seen. Its buffers keep
// their capacity: a search in a steady field allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Varnel {

class BaseDamageable;

class TargetGrid {
public:
    static constexpr float DEFAULT_CELL_SIZE = 4.0f;

    explicit TargetGrid(float cellSize = DEFAULT_CELL_SIZE);

    // The search over candidates as they stand; kept receives the targets within range, in
    // list order. transformChanges is the scene's count of transform changes.
    BaseDamageable* Seek(std::span<BaseDamageable* const> candidates, uint64_t transformChanges,
                         float agroRange, glm::vec3 curPos, int lane,
                         std::vector<BaseDamageable*>& kept);

    int RebuildCount() const { return rebuilds_; }  // how often the grid was built

private:
    struct Entry {
        BaseDamageable* object;
        glm::vec3 pos;
        uint32_t order;  // index in the list
    };
    struct Best {
        BaseDamageable* object = nullptr;
        float distance = 0.0f;
        uint32_t order = 0;
    };

    bool IsCurrent(std::span<BaseDamageable* const> candidates, uint64_t transformChanges) const;
    void Rebuild(std::span<BaseDamageable* const> candidates, uint64_t transformChanges);
    void VisitNear(float agroRange, glm::vec3 curPos, int lane, Best& best);  // the cells in reach
    void Visit(const Entry& entry, float agroRange, glm::vec3 curPos, int lane, Best& best);
    int CellX(float x) const;
    int CellZ(float z) const;

    float baseCellSize_;
    float cellSize_;
    float inverseCell_ = 0.0f;
    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    float maxX_ = 0.0f;
    float maxZ_ = 0.0f;
    int cellsX_ = 0;
    int cellsZ_ = 0;
    bool built_ = false;
    uint64_t builtChanges_ = 0;
    int rebuilds_ = 0;
    std::vector<BaseDamageable*> members_;  // the list as it was at the last build
    std::vector<Entry> entries_;            // grouped by cell
    std::vector<Entry> loose_;              // positions off the grid (not finite)
    std::vector<Entry> scratch_;
    std::vector<uint32_t> cellStart_;  // entries_ of cell c: [cellStart_[c], cellStart_[c + 1])
    std::vector<uint32_t> cellOf_;
    std::vector<uint32_t> cellCursor_;
    std::vector<uint32_t> keptOrder_;
};

}  // namespace Varnel
