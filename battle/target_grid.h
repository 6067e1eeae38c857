#pragma once
// A uniform grid on the ground plane over one list of damageable objects, answering the attack
// search of a soldier with exactly the answer of a scan over the list: within range (3D
// distance), targetable for the lane, active, nearest, ties to the earlier in the list. The
// same grid over a side's soldiers finds those an area hit reaches.
//
// It is built again when the list's contents changed; between builds it reads the scene's
// TransformLog and puts just the objects whose own position moved into their new cells, so
// spawns, deaths and moves between two searches are always seen and a turn costs nothing. A
// move of an ancestor of a listed object, a new parent of one, or a record that started over
// or ran longer than the list builds it again. Its buffers keep their capacity: a search in a
// steady field allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {
class Transform;
class TransformLog;
}  // namespace Engine

namespace Varnel {

class BaseDamageable;
class BaseUnit;

template <class T>
class BasicTargetGrid {
public:
    static constexpr float DEFAULT_CELL_SIZE = 4.0f;

    explicit BasicTargetGrid(float cellSize = DEFAULT_CELL_SIZE);

    // The search over candidates as they stand; kept receives the targets within range, in
    // list order. moves is the scene's record of transform moves.
    T* Seek(std::span<T* const> candidates, const Engine::TransformLog& moves, float agroRange,
            glm::vec3 curPos, int lane, std::vector<T*>& kept);
    // Every candidate strictly within radius of curPos, whatever its state, in list order.
    void Within(std::span<T* const> candidates, const Engine::TransformLog& moves, float radius,
                glm::vec3 curPos, std::vector<T*>& found);

    int RebuildCount() const { return rebuilds_; }  // how often the grid was built

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry {
        T* object;
        glm::vec3 pos;
        uint32_t order;  // index in the list
        uint32_t cell;
        uint32_t prev;  // neighbours in the cell's chain
        uint32_t next;
    };
    struct Watched {
        const Engine::Transform* transform;
        const Engine::Transform* parent;  // as it was indexed
        uint32_t order;
    };
    struct Best {
        T* object = nullptr;
        float distance = 0.0f;
        uint32_t order = 0;
    };

    bool IsListed(std::span<T* const> candidates) const;
    void Refresh(std::span<T* const> candidates, const Engine::TransformLog& moves);
    bool CatchUp(const Engine::TransformLog& moves);  // false when it must be built again
    void Watch();                                     // who moves whom among the listed objects
    void Rebuild(std::span<T* const> candidates, const Engine::TransformLog& moves);
    void Place(uint32_t order);  // reads its position again
    void Link(uint32_t slot, uint32_t cell);
    void Unlink(uint32_t slot);
    void Spread(glm::vec3 pos);
    // Each entry that may lie within range of curPos: the cells in reach and those off the grid.
    template <class Visitor>
    void VisitReach(float range, glm::vec3 curPos, Visitor&& visit) const;
    void TakeKept(std::vector<T*>& out);  // the kept entries' objects, in list order
    template <class Visitor>
    void VisitCells(uint32_t cell, Visitor&& visit) const;
    template <class Visitor>
    void VisitCellsNear(float range, glm::vec3 curPos, Visitor&& visit) const;  // cells in reach
    void Visit(const Entry& entry, float agroRange, glm::vec3 curPos, int lane, Best& best);
    uint32_t CellOf(glm::vec3 pos) const;
    int CellX(float x) const;
    int CellZ(float z) const;

    float baseCellSize_;
    float cellSize_;
    float inverseCell_ = 0.0f;
    float originX_ = 0.0f;  // of the cells, fixed at a build
    float originZ_ = 0.0f;
    float minX_ = 0.0f;  // of the positions on the grid, widened as they move
    float minZ_ = 0.0f;
    float maxX_ = 0.0f;
    float maxZ_ = 0.0f;
    int cellsX_ = 0;
    int cellsZ_ = 0;
    bool built_ = false;
    bool watching_ = false;
    uint64_t epoch_ = 0;  // of the record as last read
    size_t read_ = 0;     // its moves read so far
    int rebuilds_ = 0;
    std::vector<T*> members_;     // the list as it was at the last build
    std::vector<Entry> entries_;  // grouped by cell at a build, so chains run in memory
    std::vector<Entry> scratch_;
    std::vector<uint32_t> slotOf_;  // entries_ index of each member
    std::vector<uint32_t> heads_;   // first entry of each cell; the last holds those off the grid
    std::vector<uint32_t> cellStart_;
    std::vector<Watched> watched_;                     // by transform
    std::vector<const Engine::Transform*> ancestors_;  // of listed objects, sorted
    std::vector<uint32_t> keptOrder_;
};

using TargetGrid = BasicTargetGrid<BaseDamageable>;  // what soldiers attack
using SoldierGrid = BasicTargetGrid<BaseUnit>;       // where area hits land

}  // namespace Varnel
