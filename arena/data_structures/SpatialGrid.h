#pragma once
// Uniform grid over a rectangle of the arena. Each cell keeps the entities
// whose reference point lies in it; an entity stores its own cell link and
// slot, so add, move and remove are constant-time. Queries hand out
// candidates only: callers test distances themselves.
#include <cstdint>
#include <type_traits>
#include <memory>
#include <utility>
#include <vector>

namespace DataStructures {

class SpatialGridCell;
class SpatialGrid;

class ISpatialGridEntity {
public:
    virtual ~ISpatialGridEntity() = default;
    virtual int SpatialCellObjectsIndex() const = 0;
    virtual void SetSpatialCellObjectsIndex(int index) = 0;
    virtual SpatialGridCell* SpatialCell() const = 0;
    virtual void SetSpatialCell(SpatialGridCell* cell) = 0;
};

// The usual implementation: the two values the grid writes. An entity that
// dies while still in a cell takes itself out, so no cell keeps a dangling slot.
class SpatialGridEntityBase : public ISpatialGridEntity {
public:
    SpatialGridEntityBase() = default;
    SpatialGridEntityBase(const SpatialGridEntityBase&) : SpatialGridEntityBase() {}
    SpatialGridEntityBase& operator=(const SpatialGridEntityBase&) { return *this; }
    ~SpatialGridEntityBase() override;

    int SpatialCellObjectsIndex() const override { return _spatialCellObjectsIndex; }
    void SetSpatialCellObjectsIndex(int index) override { _spatialCellObjectsIndex = index; }
    SpatialGridCell* SpatialCell() const override { return _spatialCell; }
    void SetSpatialCell(SpatialGridCell* cell) override { _spatialCell = cell; }

private:
    SpatialGridCell* _spatialCell = nullptr;
    int _spatialCellObjectsIndex = 0;
};

namespace Detail {
// Cells outlive their grid while any entity still links to one: the world
// disposes its grid before its snakes take their points out one by one.
struct CellBlock;
}

class SpatialGridCell {
public:
    SpatialGrid* spatialGrid = nullptr;  // none once the grid is gone
    int row = 0;
    int col = 0;

    void Add(ISpatialGridEntity* entity);
    void Remove(ISpatialGridEntity* entity);
    void ClearChildren();

    int NumObjects() const { return _numObjects; }
    // The slot list; only the first NumObjects() entries are entities.
    const std::vector<ISpatialGridEntity*>& Objects() const { return _objects; }

private:
    friend class SpatialGrid;
    friend struct Detail::CellBlock;
    std::vector<ISpatialGridEntity*> _objects;
    int _numObjects = 0;
    Detail::CellBlock* _block = nullptr;
};

class SpatialGrid {
public:
    struct Vector2Int {
        int x = 0;  // row
        int y = 0;  // column
        bool operator==(const Vector2Int&) const = default;
    };

    SpatialGrid(float gridX, float gridY, float gridWidth, float gridHeight, float cellWidth,
                float cellHeight, int cellsDefaultCapacity);
    ~SpatialGrid();
    SpatialGrid(const SpatialGrid&) = delete;
    SpatialGrid& operator=(const SpatialGrid&) = delete;

    int NumRows() const { return _numRows; }
    int NumCols() const { return _numCols; }
    float CellWidth() const { return _cellWidth; }
    float CellHeight() const { return _cellHeight; }
    bool IsDisposed() const { return _disposed; }

    void Add(ISpatialGridEntity* entity, float x, float y);
    void AddOrUpdate(ISpatialGridEntity* entity, float x, float y);
    bool Remove(ISpatialGridEntity* entity);
    void ClearCellsOccupation();

    int GetCol(float x) const;
    int GetRow(float y) const;
    SpatialGridCell* GetCell(int row, int col);

    // Rectangle queries; corners inclusive at cell level; columns outer, rows inner.
    template <typename TEntity>
    void Retrieve(float leftX, float bottomY, float rightX, float topY, std::vector<TEntity*>& results) {
        results.clear();
        VisitRect(leftX, bottomY, rightX, topY, [&](ISpatialGridEntity* e) { results.push_back(AsListEntity<TEntity>(e)); });
    }
    template <typename TEntity, typename Condition>
        requires std::is_invocable_r_v<bool, Condition&, TEntity*>
    void Retrieve(float leftX, float bottomY, float rightX, float topY, Condition&& condition,
                  std::vector<TEntity*>& results) {
        results.clear();
        VisitRect(leftX, bottomY, rightX, topY, [&](ISpatialGridEntity* e) {
            TEntity* t = AsListEntity<TEntity>(e);
            if (condition(t)) results.push_back(t);
        });
    }
    // Condition and handler: handler(entity).
    template <typename TEntity, typename Condition, typename Handler>
        requires std::is_invocable_r_v<bool, Condition&, TEntity*> && std::is_invocable_v<Handler&, TEntity*>
    void RetrieveIf(float leftX, float bottomY, float rightX, float topY, Condition&& condition, Handler&& handler) {
        VisitRect(leftX, bottomY, rightX, topY, [&](ISpatialGridEntity* e) {
            TEntity* t = AsCallbackEntity<TEntity>(e);
            if (condition(t)) handler(t);
        });
    }
    // Argument passed by value: handler(arg, entity).
    template <typename TEntity, typename TPassInside, typename Handler>
        requires std::is_invocable_v<Handler&, const TPassInside&, TEntity*>
    void Retrieve(float leftX, float bottomY, float rightX, float topY, const TPassInside& delegateArg, Handler&& handler) {
        VisitRect(leftX, bottomY, rightX, topY,
                  [&](ISpatialGridEntity* e) { handler(delegateArg, AsCallbackEntity<TEntity>(e)); });
    }
    // Argument passed by reference: handler(inOut&, entity).
    template <typename TEntity, typename TInputOutput, typename Handler>
    void RetrieveInOut(float leftX, float bottomY, float rightX, float topY, TInputOutput& inOut, Handler&& handler) {
        VisitRect(leftX, bottomY, rightX, topY,
                  [&](ISpatialGridEntity* e) { handler(inOut, AsCallbackEntity<TEntity>(e)); });
    }
    template <typename TEntity, typename TInputOutput, typename Condition, typename Handler>
    void RetrieveInOut(float leftX, float bottomY, float rightX, float topY, Condition&& condition, TInputOutput& inOut,
                       Handler&& handler) {
        VisitRect(leftX, bottomY, rightX, topY, [&](ISpatialGridEntity* e) {
            TEntity* t = AsCallbackEntity<TEntity>(e);
            if (condition(t)) handler(inOut, t);
        });
    }

    // Point queries: the 3 x 3 cells around the point's cell.
    template <typename TEntity>
    void Retrieve(float x, float y, std::vector<TEntity*>& results) {
        results.clear();
        VisitNeighbours(x, y, [&](ISpatialGridEntity* e) { results.push_back(AsListEntity<TEntity>(e)); });
    }
    template <typename TEntity, typename Condition, typename Handler>
    void RetrieveIf(float x, float y, Condition&& condition, Handler&& handler) {
        VisitNeighbours(x, y, [&](ISpatialGridEntity* e) {
            TEntity* t = AsCallbackEntity<TEntity>(e);
            if (condition(t)) handler(t);
        });
    }
    template <typename TEntity, typename TPassInside, typename Handler>
    void RetrieveNeighbourCells(float x, float y, const TPassInside& delegateArg, Handler&& handler) {
        VisitNeighbours(x, y, [&](ISpatialGridEntity* e) { handler(delegateArg, AsCallbackEntity<TEntity>(e)); });
    }

    // Appends (row, column) of every cell the rectangle touches, in visit order.
    void GetCellsIndexesInTheArea(float leftX, float bottomY, float rightX, float topY,
                                  std::vector<Vector2Int>& indices) const;

    // The first entity of a random non-empty cell that the rectangle touches.
    template <typename TEntity>
    TEntity* GetRandomObjectInTheArea(float leftX, float bottomY, float rightX, float topY) {
        ISpatialGridEntity* e = RandomObjectInArea(leftX, bottomY, rightX, topY);
        return e != nullptr ? dynamic_cast<TEntity*>(e) : nullptr;
    }

    void Dispose();
    // Editor-only debug drawing; compiled to nothing in the game.
    void DrawGizmos() const;
    void DrawGizmosLate() const {}

private:
    struct Range {
        int c0, c1, r0, r1;
    };

    template <typename TEntity>
    static TEntity* AsListEntity(ISpatialGridEntity* e) {
        if constexpr (std::is_same_v<TEntity, ISpatialGridEntity>) {
            return e;
        } else {
            // A grid holds one kind of entity; list queries require it.
            return static_cast<TEntity*>(e);
        }
    }
    template <typename TEntity>
    static TEntity* AsCallbackEntity(ISpatialGridEntity* e) {
        if constexpr (std::is_same_v<TEntity, ISpatialGridEntity>) {
            return e;
        } else {
            return dynamic_cast<TEntity*>(e);
        }
    }

    Range RectRange(float leftX, float bottomY, float rightX, float topY) const;
    Range NeighbourRange(float x, float y) const;

    template <typename Visit>
    void VisitRange(const Range& r, Visit&& visit) {
        for (int c = r.c0; c <= r.c1; ++c) {
            for (int row = r.r0; row <= r.r1; ++row) {
                SpatialGridCell& cell = _cells[static_cast<std::size_t>(c + row * _numCols)];
                const int n = cell._numObjects;
                for (int i = 0; i < n; ++i) visit(cell._objects[static_cast<std::size_t>(i)]);
            }
        }
    }
    template <typename Visit>
    void VisitRect(float leftX, float bottomY, float rightX, float topY, Visit&& visit) {
        if (_numCells == 0) return;
        VisitRange(RectRange(leftX, bottomY, rightX, topY), visit);
    }
    template <typename Visit>
    void VisitNeighbours(float x, float y, Visit&& visit) {
        if (_numCells == 0) return;
        VisitRange(NeighbourRange(x, y), visit);
    }

    ISpatialGridEntity* RandomObjectInArea(float leftX, float bottomY, float rightX, float topY);
    // Cell of (x, y), or none outside the grid.
    SpatialGridCell* CellAt(float x, float y);

    Detail::CellBlock* _block = nullptr;
    SpatialGridCell* _cells = nullptr;  // all cells, index = column + row * NumCols
    std::size_t _numCells = 0;          // 0 once disposed
    float _gridHeight;
    float _gridWidth;
    float _gridX;
    float _gridY;
    float _invCellHeight;
    float _invCellWidth;
    bool _disposed = false;
    std::vector<Vector2Int> _tempVector2IntList;
    int _numRows = 0;
    int _numCols = 0;
    float _cellHeight;
    float _cellWidth;
};

}  // namespace DataStructures
