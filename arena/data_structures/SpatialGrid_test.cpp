/*
 * Checks a uniform grid that files entities into cells by position and finds them again by
 * rectangle or by neighbourhood. Most tests share a fixture grid, built afresh for each of them,
 * and add entities that the test itself owns while the cells hold plain pointers to them. Together
 * they pin down the cell arithmetic at the borders, the slot bookkeeping inside a cell, the
 * visiting order of queries, and the lifetime of cells whose grid has been disposed or destroyed.
 */
#include "arena/data_structures/SpatialGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/EngineTest.h"

namespace DataStructures {
namespace {

struct Point : SpatialGridEntityBase {
    int id = 0;
    explicit Point(int i = 0) : id(i) {}
};

// A second entity kind, needed to show what a query for Point does when it meets something that is
// not a Point.
struct Other : SpatialGridEntityBase {};

class SpatialGridTest : public Engine::Testing::EngineTest {
protected:
    // 3 x 3 cells of 100 over (0, 0)-(300, 300).
    SpatialGrid grid{0.0f, 0.0f, 300.0f, 300.0f, 100.0f, 100.0f, 4};

    // Keeps the ids in the order the query visited them, so callers can assert the visiting order
    // as well as the contents.
    std::vector<int> IdsIn(float l, float b, float r, float t) {
        std::vector<Point*> found;
        grid.Retrieve<Point>(l, b, r, t, found);
        std::vector<int> ids;
        for (Point* p : found) ids.push_back(p->id);
        return ids;
    }
};

TEST(SpatialGridShape, ColumnsAndRowsFromSinglePrecisionReciprocal) {
    // Widths that do not divide evenly round up: 250 over cells of 100 needs 3 columns. A width of
    // zero gives no columns at all.
    struct Case {
        float width, cell;
        int cols;
    };
    // 90 times the float reciprocal of 30 lies just above 3: four columns.
    const Case cases[] = {{300.0f, 100.0f, 3}, {90.0f, 30.0f, 4}, {0.0f, 10.0f, 0}, {250.0f, 100.0f, 3}};
    for (const auto& c : cases) {
        SpatialGrid g(0.0f, 0.0f, c.width, 100.0f, c.cell, 100.0f, 1);
        EXPECT_EQ(g.NumCols(), c.cols) << c.width << "/" << c.cell;
    }
    SpatialGrid g(0.0f, 0.0f, 90.0f, 30.0f, 30.0f, 30.0f, 1);
    EXPECT_EQ(g.GetCol(90.0f), 3);  // inside the grid
    // The column is rounded down, not towards zero: truncation would turn -0.001 into column 0 and
    // let a point left of the grid in.
    EXPECT_EQ(g.GetCol(-0.001f), -1);
}

TEST_F(SpatialGridTest, AddMapsEdgesAndIgnoresOutside) {
    struct Case {
        float x, y;
        bool added;
        int row, col;
    };
    // The right and top borders are exclusive, so x = 300 would be column 3 of a grid that ends at
    // column 2. The 1e30 case covers coordinates far beyond the range of int.
    const Case cases[] = {
        {0.0f, 0.0f, true, 0, 0},       {299.99f, 0.0f, true, 0, 2}, {100.0f, 100.0f, true, 1, 1},
        {300.0f, 10.0f, false, 0, 0},   {-1.0f, 10.0f, false, 0, 0}, {10.0f, 300.0f, false, 0, 0},
        {1e30f, 1e30f, false, 0, 0},
    };
    for (const auto& c : cases) {
        Point p;
        grid.Add(&p, c.x, c.y);
        ASSERT_EQ(p.SpatialCell() != nullptr, c.added) << c.x << "," << c.y;
        if (c.added) {
            EXPECT_EQ(p.SpatialCell()->row, c.row);
            EXPECT_EQ(p.SpatialCell()->col, c.col);
            // Taking p out while it is still alive lets the next case start from an empty grid.
            EXPECT_TRUE(grid.Remove(&p));
        }
    }
}

TEST_F(SpatialGridTest, EmptyGridIgnoresEverything) {
    SpatialGrid empty(0.0f, 0.0f, 0.0f, 100.0f, 10.0f, 10.0f, 4);
    Point p;
    empty.Add(&p, 0.0f, 0.0f);
    empty.AddOrUpdate(&p, 0.0f, 0.0f);
    EXPECT_EQ(p.SpatialCell(), nullptr);
    // Starts with an entry in it, so the final check proves that the query clears the output even
    // with no cells to search.
    std::vector<Point*> found{&p};
    empty.Retrieve<Point>(-10.0f, -10.0f, 10.0f, 10.0f, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(SpatialGridTest, RemovalFromTheMiddleMovesTheLastIntoTheHole) {
    Point a(1), b(2), c(3);
    // All three land in cell (0, 0) and take slots 0, 1 and 2 in that order.
    for (Point* p : {&a, &b, &c}) grid.Add(p, 50.0f, 50.0f);
    SpatialGridCell* cell = a.SpatialCell();
    ASSERT_EQ(cell->NumObjects(), 3);

    // Slot 0 becomes free, c moves there from slot 2 and its stored index must follow, or a later
    // removal of c would look in the wrong slot.
    cell->Remove(&a);
    EXPECT_EQ(cell->NumObjects(), 2);
    EXPECT_EQ(cell->Objects().size(), 3u);  // slots are kept for reuse
    EXPECT_EQ(cell->Objects()[0], &c);
    EXPECT_EQ(c.SpatialCellObjectsIndex(), 0);
    EXPECT_EQ(cell->Objects()[2], nullptr);
    EXPECT_EQ(a.SpatialCell(), nullptr);

    cell->Remove(&b);  // the last used slot
    EXPECT_EQ(cell->Objects()[1], nullptr);
    EXPECT_EQ(cell->NumObjects(), 1);

    Point d(4);
    // The used slots are packed at the front, so with one object left the next free slot is 1 and
    // the array does not grow.
    grid.Add(&d, 60.0f, 60.0f);
    EXPECT_EQ(cell->Objects()[1], &d);
    EXPECT_EQ(cell->Objects().size(), 3u);
}

TEST_F(SpatialGridTest, MovesAcrossCellsAndIgnoresMovesOutside) {
    Point p(7);
    grid.AddOrUpdate(&p, 50.0f, 50.0f);
    SpatialGridCell* first = p.SpatialCell();
    grid.AddOrUpdate(&p, 99.0f, 10.0f);  // same cell: nothing changes
    EXPECT_EQ(p.SpatialCell(), first);

    grid.AddOrUpdate(&p, 250.0f, 150.0f);
    EXPECT_EQ(first->NumObjects(), 0);
    EXPECT_EQ(p.SpatialCell()->row, 1);
    EXPECT_EQ(p.SpatialCell()->col, 2);

    // Column 5 does not exist, so the entity stays filed at its last valid place and queries there
    // still find it.
    grid.AddOrUpdate(&p, 500.0f, 150.0f);  // outside: keeps the old cell
    EXPECT_EQ(p.SpatialCell()->col, 2);
    EXPECT_EQ(IdsIn(200.0f, 100.0f, 299.0f, 199.0f), std::vector<int>{7});
}

TEST_F(SpatialGridTest, MisuseIsLoggedAndChangesNothing) {
    SpatialGrid second(0.0f, 0.0f, 300.0f, 300.0f, 100.0f, 100.0f, 4);
    Point p;
    grid.Add(&p, 10.0f, 10.0f);
    SpatialGridCell* cell = p.SpatialCell();

    ExpectError("Object is already in the SpatialGrid");
    grid.Add(&p, 210.0f, 210.0f);
    // The check follows the entity's own link to its cell, so a different grid of the same shape
    // refuses it too.
    second.Add(&p, 10.0f, 10.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Object is already in the SpatialGrid"), 2u);
    EXPECT_EQ(p.SpatialCell(), cell);

    // Removal through the grid reports failure by its return value, while removal through a
    // foreign cell logs an error.
    EXPECT_FALSE(second.Remove(&p));
    ExpectError("Trying remove object from SpatialCell which don't own this object");
    second.GetCell(2, 2)->Remove(&p);
    EXPECT_EQ(p.SpatialCell(), cell);
    EXPECT_EQ(cell->NumObjects(), 1);

    Point loose;
    EXPECT_FALSE(grid.Remove(&loose));
}

TEST_F(SpatialGridTest, RectangleQueriesVisitColumnsOuterRowsInner) {
    Point rowOne(10), colOne(1);
    grid.Add(&colOne, 150.0f, 50.0f);  // (row 0, col 1)
    grid.Add(&rowOne, 50.0f, 150.0f);  // (row 1, col 0)
    // Column 0 is walked first and yields 10 from row 1, then column 1 yields 1. Walking rows
    // first would give {1, 10}.
    EXPECT_EQ(IdsIn(0.0f, 0.0f, 199.0f, 199.0f), (std::vector<int>{10, 1}));

    std::vector<SpatialGrid::Vector2Int> cells;
    grid.GetCellsIndexesInTheArea(-500.0f, -500.0f, 1e6f, 150.0f, cells);
    // Pairs are {row, column}. The area is cut to the grid: x covers columns 0 to 2, while y up to
    // 150 reaches row 1.
    const std::vector<SpatialGrid::Vector2Int> want = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
    EXPECT_EQ(cells, want);

    cells.clear();
    // An area wholly outside must yield nothing instead of being clamped onto cell (0, 0).
    grid.GetCellsIndexesInTheArea(-500.0f, -500.0f, -1.0f, -1.0f, cells);  // left of and below
    EXPECT_TRUE(cells.empty());
}

TEST_F(SpatialGridTest, PointNeighbourhoodClampsAtTheEdges) {
    std::vector<std::unique_ptr<Point>> points;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The id spells out the cell: 12 is row 1, column 2.
            points.push_back(std::make_unique<Point>(r * 10 + c));
            grid.Add(points.back().get(), c * 100.0f + 50.0f, r * 100.0f + 50.0f);
        }
    }
    auto around = [&](float x, float y) {
        std::vector<Point*> found;
        grid.Retrieve<Point>(x, y, found);
        std::vector<int> ids;
        for (Point* p : found) ids.push_back(p->id);
        return ids;
    };
    struct Case {
        float x, y;
        std::vector<int> ids;
    };
    // A point query covers its own cell and one cell each way. For x = 350 that means columns 2 to
    // 4, of which 2 exists; for x = 450 it means 3 to 5, and none exists.
    const Case cases[] = {
        {150.0f, 150.0f, {0, 10, 20, 1, 11, 21, 2, 12, 22}},
        {-1e9f, 50.0f, {0, 10}},          // far left still sees column 0
        {350.0f, 50.0f, {2, 12}},         // first column past the right edge
        {450.0f, 50.0f, {}},              // further out sees nothing
        {50.0f, -7.0f, {0, 1}},           // below: row 0
    };
    for (const auto& c : cases) EXPECT_EQ(around(c.x, c.y), c.ids) << c.x << "," << c.y;
}

TEST_F(SpatialGridTest, ConditionsHandlersAndArguments) {
    Point a(1), b(2), c(3);
    grid.Add(&a, 10.0f, 10.0f);
    grid.Add(&b, 20.0f, 20.0f);
    grid.Add(&c, 220.0f, 20.0f);

    int conditionCalls = 0;
    std::vector<Point*> odd;
    grid.Retrieve<Point>(
        0.0f, 0.0f, 299.0f, 299.0f,
        [&](Point* p) {
            ++conditionCalls;
            return p->id % 2 == 1;
        },
        odd);
    // The condition runs once per entity found, including b, which it turns down.
    EXPECT_EQ(conditionCalls, 3);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0], &a);
    EXPECT_EQ(odd[1], &c);

    struct Args {
        int sum = 0;
    };
    Args inOut;
    grid.RetrieveInOut<Point>(0.0f, 0.0f, 99.0f, 99.0f, inOut, [](Args& acc, Point* p) { acc.sum += p->id; });
    EXPECT_EQ(inOut.sum, 3);

    int seen = 0;
    const int factor = 10;
    grid.Retrieve<Point>(200.0f, 0.0f, 299.0f, 99.0f, factor, [&](const int& f, Point* p) { seen += f * p->id; });
    EXPECT_EQ(seen, 30);

    // A callback query hands out entities of another kind as none.
    Other stranger;
    grid.Add(&stranger, 250.0f, 250.0f);
    int nulls = 0;
    // The cells around (250, 250) are rows 1 to 2 and columns 1 to 2. c sits in row 0, so the
    // stranger is the one entity visited.
    grid.RetrieveNeighbourCells<Point>(250.0f, 250.0f, 0, [&](const int&, Point* p) { nulls += p == nullptr; });
    EXPECT_EQ(nulls, 1);
    grid.Remove(&stranger);
}

TEST_F(SpatialGridTest, DisposedGridKeepsLinkedCellsValid) {
    auto g = std::make_unique<SpatialGrid>(0.0f, 0.0f, 300.0f, 300.0f, 100.0f, 100.0f, 4);
    Point a(1), b(2);
    g->Add(&a, 10.0f, 10.0f);
    g->Add(&b, 150.0f, 10.0f);
    g->Dispose();

    // Preloaded for the same reason as in the empty grid test: an untouched vector would fail the
    // check.
    std::vector<Point*> found{&a};
    g->Retrieve<Point>(0.0f, 0.0f, 299.0f, 299.0f, found);
    EXPECT_TRUE(found.empty());  // cleared even when disposed
    EXPECT_EQ(g->GetRandomObjectInTheArea<Point>(0.0f, 0.0f, 299.0f, 299.0f), nullptr);
    Point late;
    g->Add(&late, 10.0f, 10.0f);
    EXPECT_EQ(late.SpatialCell(), nullptr);

    // Entities still take themselves out of their cells, even after the
    // grid object itself is gone.
    a.SpatialCell()->Remove(&a);
    EXPECT_EQ(a.SpatialCell(), nullptr);
    // b is still linked here, so its cell has to outlive the grid and must no longer point back to
    // it.
    g.reset();
    SpatialGridCell* cell = b.SpatialCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->spatialGrid, nullptr);
    cell->Remove(&b);  // frees the orphaned cells (ASan checks it)
    EXPECT_EQ(b.SpatialCell(), nullptr);
}

TEST_F(SpatialGridTest, RandomObjectComesFromANonEmptyCell) {
    Point a(1);
    grid.Add(&a, 250.0f, 250.0f);
    // One of nine cells is occupied. A pick that did not skip empty cells would hardly hit a
    // twenty times in a row.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(grid.GetRandomObjectInTheArea<Point>(0.0f, 0.0f, 299.0f, 299.0f), &a);
    EXPECT_EQ(grid.GetRandomObjectInTheArea<Point>(0.0f, 0.0f, 199.0f, 199.0f), nullptr);
    grid.Remove(&a);
}

}  // namespace
}  // namespace DataStructures
