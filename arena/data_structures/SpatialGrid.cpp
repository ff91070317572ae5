/*
 * Buckets entities into equal cells so that area queries look only at nearby cells. A position is
 * turned into a column and row, which select a cell in one row-major array; the entity then
 * records that cell and its slot, which lets it be unlinked without a search. The cell array sits
 * in a separately allocated block that counts linked entities. If the grid is destroyed while
 * links remain, the block stays until the last of them is removed.
 */
#include "arena/data_structures/SpatialGrid.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "framework/utils/RandomHelper.h"

namespace DataStructures {

namespace Detail {

// The cells of one grid in one allocation, with a count of linked entities
// so that the block can outlive a destroyed grid until the last link goes.
struct CellBlock {
    std::unique_ptr<SpatialGridCell[]> cells;
    std::size_t count = 0;
    // Equals the sum of the cells' entity counts; Add raises it, Remove and ClearChildren lower
    // it.
    long linked = 0;
    bool orphaned = false;

    // Called after an entity leaves a cell of this block.
    static void Unlinked(CellBlock* block, int n) {
        block->linked -= n;
        // Both conditions matter: a block with no links still belongs to its grid until the grid
        // is destroyed.
        if (block->orphaned && block->linked == 0) delete block;
    }
};

}  // namespace Detail

// The derived parts are already destroyed here, so the virtual calls made by Remove resolve to
// this class's own accessors, whose fields are still alive.
SpatialGridEntityBase::~SpatialGridEntityBase() {
    if (_spatialCell != nullptr) _spatialCell->Remove(this);
}

// --- cells -----------------------------------------------------------------

void SpatialGridCell::Add(ISpatialGridEntity* entity) {
    if (entity->SpatialCell() != nullptr) {
        Engine::Log::Error("Object is already in the SpatialGrid");
        return;
    }
    // The slot list may be longer than the entity count, because Remove blanks the last slot
    // without shrinking the list. After three adds and one remove it has 3 slots and 2 entities,
    // and the next add reuses slot 2.
    const auto n = static_cast<std::size_t>(_numObjects);
    if (_objects.size() == n) {
        _objects.push_back(entity);
    } else {
        _objects[n] = entity;
    }
    ++_numObjects;
    entity->SetSpatialCellObjectsIndex(_numObjects - 1);
    entity->SetSpatialCell(this);
    if (_block != nullptr) ++_block->linked;
}

void SpatialGridCell::Remove(ISpatialGridEntity* entity) {
    if (entity->SpatialCell() != this) {
        Engine::Log::Error("Trying remove object from SpatialCell which don't own this object");
        return;
    }
    // The last entity fills the gap, which keeps the used slots dense but not in insertion order.
    // Removing A from A, B, C leaves C, B, and C's stored index becomes 0.
    const int i = entity->SpatialCellObjectsIndex();
    const int last = _numObjects - 1;
    if (i == last) {
        _objects[static_cast<std::size_t>(i)] = nullptr;
    } else {
        ISpatialGridEntity* moved = _objects[static_cast<std::size_t>(last)];
        _objects[static_cast<std::size_t>(i)] = moved;
        _objects[static_cast<std::size_t>(last)] = nullptr;
        moved->SetSpatialCellObjectsIndex(i);
    }
    // The slot index is left as it was; a null cell link is what marks the entity as free.
    entity->SetSpatialCell(nullptr);
    --_numObjects;
    // May free this cell's block when its grid is gone: touch nothing after.
    if (_block != nullptr) Detail::CellBlock::Unlinked(_block, 1);
}

void SpatialGridCell::ClearChildren() {
    // The count is kept in a local because it is reset before the block is told how many links
    // went. That call comes last, as it may free this cell.
    const int n = _numObjects;
    for (int i = 0; i < n; ++i) _objects[static_cast<std::size_t>(i)]->SetSpatialCell(nullptr);
    _objects.clear();
    _numObjects = 0;
    if (_block != nullptr && n > 0) Detail::CellBlock::Unlinked(_block, n);
}

// --- grid ------------------------------------------------------------------

SpatialGrid::SpatialGrid(float gridX, float gridY, float gridWidth, float gridHeight, float cellWidth,
                         float cellHeight, int cellsDefaultCapacity)
    : _gridHeight(gridHeight),
      _gridWidth(gridWidth),
      _gridX(gridX),
      _gridY(gridY),
      _invCellHeight(1.0f / cellHeight),
      _invCellWidth(1.0f / cellWidth),
      _cellHeight(cellHeight),
      _cellWidth(cellWidth) {
    // Products in single precision: 90 wide with cells of 30 gives 4 columns.
    const float cols = gridWidth * _invCellWidth;
    // A partial cell at the far edge still gets a full row: a height of 100 with cells of 40 gives
    // 2.5, so 3 rows.
    const float rows = gridHeight * _invCellHeight;
    _numCols = std::max(0, Engine::Mathf::CeilToInt(cols));
    _numRows = std::max(0, Engine::Mathf::CeilToInt(rows));
    const std::size_t count = static_cast<std::size_t>(_numCols) * static_cast<std::size_t>(_numRows);

    _block = new Detail::CellBlock();
    _block->count = count;
    if (count > 0) _block->cells = std::make_unique<SpatialGridCell[]>(count);
    _cells = _block->cells.get();
    _numCells = count;
    const auto capacity = static_cast<std::size_t>(std::max(0, cellsDefaultCapacity));
    for (std::size_t i = 0; i < count; ++i) {
        SpatialGridCell& cell = _cells[i];
        cell.spatialGrid = this;
        // Row-major order, matching the lookups: with 4 columns, index 6 is row 1, column 2.
        cell.row = static_cast<int>(i / static_cast<std::size_t>(_numCols));
        cell.col = static_cast<int>(i % static_cast<std::size_t>(_numCols));
        cell._objects.reserve(capacity);
        cell._block = _block;
    }
}

SpatialGrid::~SpatialGrid() {
    // Uses the block's own count, since Dispose sets _numCells to 0. Clearing the back pointers
    // keeps surviving cells from referring to a dead grid.
    for (std::size_t i = 0; i < _block->count; ++i) _block->cells[i].spatialGrid = nullptr;
    if (_block->linked == 0) {
        delete _block;
    } else {
        _block->orphaned = true;  // the last unlink frees it
    }
}

int SpatialGrid::GetCol(float x) const {
    // Tested before the conversion, because truncation would turn a small negative such as -0.2
    // into column 0. The upper side is not limited here; callers check or clamp it.
    if (x < _gridX) return -1;
    return Engine::Mathf::TruncToInt((x - _gridX) * _invCellWidth);
}

int SpatialGrid::GetRow(float y) const {
    if (y < _gridY) return -1;
    return Engine::Mathf::TruncToInt((y - _gridY) * _invCellHeight);
}

SpatialGridCell* SpatialGrid::GetCell(int row, int col) {
    if (row < 0 || col < 0 || row >= _numRows || col >= _numCols || _numCells == 0) return nullptr;
    return &_cells[static_cast<std::size_t>(col + row * _numCols)];
}

SpatialGridCell* SpatialGrid::CellAt(float x, float y) {
    if (_numCells == 0) return nullptr;
    // NaN fails both edge tests and lands in column 0 through the checked
    // conversion; refuse it explicitly instead.
    if (!(x == x) || !(y == y)) return nullptr;
    const int col = GetCol(x);
    const int row = GetRow(y);
    // The far edge can fall outside: 128 wide with cells of 64 has columns 0 and 1, and an offset
    // of 128 gives column 2, hence no cell.
    if (col < 0 || row < 0 || col >= _numCols || row >= _numRows) return nullptr;
    return &_cells[static_cast<std::size_t>(col + row * _numCols)];
}

void SpatialGrid::Add(ISpatialGridEntity* entity, float x, float y) {
    if (SpatialGridCell* cell = CellAt(x, y)) cell->Add(entity);
}

void SpatialGrid::AddOrUpdate(ISpatialGridEntity* entity, float x, float y) {
    SpatialGridCell* cell = CellAt(x, y);
    // A point outside the grid leaves the entity linked to whatever cell it had.
    if (cell == nullptr) return;
    SpatialGridCell* current = entity->SpatialCell();
    if (current != nullptr) {
        if (current->row == cell->row && current->col == cell->col) return;
        // Must come before the add, which refuses an entity that still has a cell.
        current->Remove(entity);
    }
    cell->Add(entity);
}

bool SpatialGrid::Remove(ISpatialGridEntity* entity) {
    SpatialGridCell* cell = entity->SpatialCell();
    // Cells left over from a destroyed grid have no owner, so their entities are refused here and
    // must leave through the cell itself.
    if (cell == nullptr || cell->spatialGrid != this) return false;
    cell->Remove(entity);
    return true;
}

void SpatialGrid::ClearCellsOccupation() {
    for (std::size_t i = 0; i < _numCells; ++i) _cells[i].ClearChildren();
}

SpatialGrid::Range SpatialGrid::RectRange(float leftX, float bottomY, float rightX, float topY) const {
    // Clamping makes a rectangle that misses the grid an empty range: wholly to the left, the
    // columns run from 0 to -1 and the loops do nothing.
    return {std::max(0, GetCol(leftX)), std::min(_numCols - 1, GetCol(rightX)), std::max(0, GetRow(bottomY)),
            std::min(_numRows - 1, GetRow(topY))};
}

SpatialGrid::Range SpatialGrid::NeighbourRange(float x, float y) const {
    const int c = GetCol(x);
    const int r = GetRow(y);
    // c + 1 cannot overflow: the checked conversion saturates at INT_MAX.
    const int cHi = c == INT32_MAX ? c : c + 1;
    const int rHi = r == INT32_MAX ? r : r + 1;
    // A point just left of the grid has column -1 and still reaches column 0. In the last of 4
    // columns the range is 2 to 3.
    return {std::max(0, c - 1), std::min(_numCols - 1, cHi), std::max(0, r - 1), std::min(_numRows - 1, rHi)};
}

void SpatialGrid::GetCellsIndexesInTheArea(float leftX, float bottomY, float rightX, float topY,
                                           std::vector<Vector2Int>& indices) const {
    if (_numCells == 0) return;
    const Range r = RectRange(leftX, bottomY, rightX, topY);
    for (int c = r.c0; c <= r.c1; ++c) {
        // Appends without clearing, and stores the row in x and the column in y.
        for (int row = r.r0; row <= r.r1; ++row) indices.push_back({row, c});
    }
}

ISpatialGridEntity* SpatialGrid::RandomObjectInArea(float leftX, float bottomY, float rightX, float topY) {
    if (_disposed) return nullptr;
    _tempVector2IntList.clear();
    GetCellsIndexesInTheArea(leftX, bottomY, rightX, topY, _tempVector2IntList);
    while (!_tempVector2IntList.empty()) {
        const int pick = Framework::Utils::RandomHelper::Range(0, static_cast<int>(_tempVector2IntList.size()));
        const Vector2Int idx = _tempVector2IntList[static_cast<std::size_t>(pick)];
        // The drawn cell is overwritten by the last one and the list shrinks, so no cell is tried
        // twice and the loop ends even when all are empty.
        _tempVector2IntList[static_cast<std::size_t>(pick)] = _tempVector2IntList.back();
        _tempVector2IntList.pop_back();
        SpatialGridCell& cell = _cells[static_cast<std::size_t>(idx.y + idx.x * _numCols)];
        // Slot 0 is filled whenever the count is positive, because removal keeps the slots dense.
        if (cell._numObjects > 0) return cell._objects[0];
    }
    return nullptr;
}

void SpatialGrid::Dispose() {
    _disposed = true;
    // A zero count makes lookups and area queries find nothing, while removing linked entities
    // still works. The block itself is released only through the destructor.
    _numCells = 0;  // the cells themselves stay valid for linked entities
}

void SpatialGrid::DrawGizmos() const {}

}  // namespace DataStructures
