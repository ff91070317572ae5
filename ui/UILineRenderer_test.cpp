/*
 * Tests the meshes that UILineRenderer builds from its points, and the points that
 * UIDashedLineRenderer lays on such a line along a UISpline. The geometry tests hang their objects
 * under a canvas made in SetUp, call Rebuild by hand and read vertices, indices or laid points
 * straight back, so they need no frame. A field changed after a build is tested by calling Rebuild
 * again. The allocation and drawing tests go through Step instead: one counts what warm frames
 * allocate, the other reads back drawn pixels.
 */
#include "ui/UILineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "ui/UISpline.h"

namespace Framework::UI {
namespace {

using Engine::Vector2;

// A point as the tests write it. The gap flag concerns the stretch after the point: the stretch
// that leads up to a gap point is still drawn, the one that leaves it is not.
struct P {
    float x, y;
    bool gap;
};

class UILineRendererTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Texture2D::WhiteTexture();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        // Made after the base fixture is set up, because Rect() parents its objects to this
        // canvas.
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    Engine::SceneObject* Rect() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Line", canvas->GetTransform(), true, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        // With both anchors on one spot the rect's size is the size delta itself, 200 by 100,
        // whatever the canvas measures.
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({200, 100});
        return o;
    }

    // Builds the mesh once, after the last point is in. A test that changes a field on the
    // returned line has to call Rebuild itself.
    UILineRenderer* Line(const std::vector<P>& points) {
        auto* line = Rect()->AddComponent<UILineRenderer>();
        for (const P& p : points) {
            if (p.gap) {
                line->AddGap(p.x, p.y);
            } else {
                line->AddPoint(p.x, p.y);
            }
        }
        line->Rebuild();
        return line;
    }

    // A straight open linear spline from 0 to `length` along x, with dashes.
    UIDashedLineRenderer* Dashes(float length, bool niceLoop, float offset = 0.0f) {
        Engine::SceneObject* o = Rect();
        auto* spline = o->AddComponent<UISpline>();
        // Set before the points go in: in Bezier mode AddPoint would also insert a pair of control
        // points for each.
        spline->mode = UISpline::SplineType::Linear;
        spline->closedLoop = false;
        // Keeps the path at the given length, since a resize of the rect would otherwise scale the
        // points.
        spline->automaticallyResizePoints = false;
        spline->AddPoint({0, 0, 0}, 0);
        spline->AddPoint({length, 0, 0}, 1);
        // Samples the path now, so the dashes can be laid without waiting for a frame's Update.
        spline->GeneratePoints();
        o->AddComponent<UILineRenderer>();
        auto* dashes = o->AddComponent<UIDashedLineRenderer>();
        dashes->niceLoop = niceLoop;
        dashes->offset = offset;
        dashes->Rebuild();
        return dashes;
    }

    // Copies the line's points down to what the dash tests compare. Anchors and other per-point
    // data are left out.
    static std::vector<P> Laid(UILineRenderer& line) {
        std::vector<P> out;
        for (int i = 0; i < line.NumPoints(); ++i) {
            const auto& r = line.Points()[static_cast<std::size_t>(i)];
            out.push_back({r.point.x, r.point.y, r.gap});
        }
        return out;
    }

    // Compares x and the gap flag but not y, as the dashed paths here run along y = 0. The size
    // assertion comes first so the loop can't index past the shorter list; when it fails it leaves
    // this helper, not the calling test.
    static void ExpectPoints(UILineRenderer& line, const std::vector<P>& expected, const char* what) {
        const std::vector<P> got = Laid(line);
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-3f) << what << " point " << i;
            EXPECT_EQ(got[i].gap, expected[i].gap) << what << " point " << i;
        }
    }

    Engine::Canvas* canvas = nullptr;
};

// A drawn point i owns vertices 2i and 2i + 1, one on each side of the line, and each drawn
// segment adds two triangles. In the case with gap C, the run A, B, C uses vertices 0 to 5 and D,
// E use 6 to 9. No triangle joins 4 and 5 to 6 and 7, which is what leaves the hole between C and
// D.
TEST_F(UILineRendererTest, StripVerticesAndTrianglesPerCase) {
    struct Case {
        const char* what;
        std::vector<P> points;
        float normalOffset;
        std::vector<Vector2> vertices;  // empty: only counts are checked
        // Compared in every case, as are the indices, even where the vertex list is empty.
        int vertexCount;
        std::vector<int> indices;
    } const cases[] = {
        {"one segment", {{0, 0, false}, {100, 0, false}}, 0.0f, {{0, -1}, {0, 1}, {100, -1}, {100, 1}}, 4, {0, 1, 2, 1, 3, 2}},
        {"normal offset 1: wholly to the left", {{0, 0, false}, {100, 0, false}}, 1.0f,
         {{0, 0}, {0, 2}, {100, 0}, {100, 2}}, 4, {0, 1, 2, 1, 3, 2}},
        {"A, B, gap C, D, E", {{0, 0, false}, {10, 0, false}, {20, 0, true}, {30, 0, false}, {40, 0, false}}, 0.0f, {}, 10,
         {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 6, 7, 8, 7, 9, 8}},
        {"a leading gap is not drawn", {{0, 0, true}, {10, 0, false}, {20, 0, false}}, 0.0f,
         {{10, -1}, {10, 1}, {20, -1}, {20, 1}}, 4, {0, 1, 2, 1, 3, 2}},
        {"all gaps", {{0, 0, true}, {10, 0, true}}, 0.0f, {}, 0, {}},
        {"one point", {{5, 5, false}}, 0.0f, {}, 0, {}},
    };
    for (const Case& c : cases) {
        // A new line for each case, so no points or settings carry over from the one before.
        UILineRenderer* line = Rect()->AddComponent<UILineRenderer>();
        line->normalOffset = c.normalOffset;
        for (const P& p : c.points) p.gap ? line->AddGap(p.x, p.y) : line->AddPoint(p.x, p.y);
        line->Rebuild();
        const auto verts = line->Mesh().Vertices();
        // Stops the test on a wrong count, because the loop below indexes the mesh by the expected
        // list.
        ASSERT_EQ(static_cast<int>(verts.size()), c.vertexCount) << c.what;
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            EXPECT_NEAR(verts[i].position.x, c.vertices[i].x, 1e-4f) << c.what << " vertex " << i;
            EXPECT_NEAR(verts[i].position.y, c.vertices[i].y, 1e-4f) << c.what << " vertex " << i;
        }
        const auto idx = line->Mesh().Indices();
        EXPECT_EQ(std::vector<int>(idx.begin(), idx.end()), c.indices) << c.what;
    }
}

TEST_F(UILineRendererTest, TextureUAlongTheLine) {
    UILineRenderer* line = Line({{0, 0, false}, {25, 0, false}, {100, 0, false}});
    line->loopEndStartStreak = false;
    line->Rebuild();
    // Asks for the vertices on each call, so it reads the mesh of the latest Rebuild. Point i is
    // at vertex 2i.
    auto u = [&](int vertex) { return line->Mesh().Vertices()[static_cast<std::size_t>(vertex)].uv0.x; };
    EXPECT_FLOAT_EQ(u(0), 0.0f);
    // The middle point lies 25 along a line of 100, so U is 25 / 100.
    EXPECT_FLOAT_EQ(u(2), 0.25f);
    EXPECT_FLOAT_EQ(u(4), 1.0f);
    EXPECT_EQ(line->Mesh().Vertices()[0].uv0.y, 0.0f);
    EXPECT_EQ(line->Mesh().Vertices()[1].uv0.y, 1.0f);

    line->textureMode = UILineRenderer::TextureMode::Fill;
    line->textureScale = 50.0f;
    line->textureUOffset = 0.5f;
    line->flipTextureY = true;
    line->Rebuild();
    // Fill measures U in units of textureScale: 100 / 50 = 2 repeats, plus the offset of 0.5.
    EXPECT_FLOAT_EQ(u(4), 0.5f + 2.0f);
    EXPECT_EQ(line->Mesh().Vertices()[0].uv0.y, 1.0f);

    // Coincident points and a scale of 0 give no NaN.
    UILineRenderer* still = Line({{5, 5, false}, {5, 5, false}, {5, 5, false}});
    for (auto mode : {UILineRenderer::TextureMode::Fill, UILineRenderer::TextureMode::Stretch,
                      UILineRenderer::TextureMode::StretchBetweenGaps}) {
        still->textureMode = mode;
        still->textureScale = 0.0f;
        still->Rebuild();
        for (const auto& v : still->Mesh().Vertices()) {
            // Positions are checked along with U, since coincident points give no direction to set
            // the two edges apart along.
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv0.x));
        }
    }
}

TEST_F(UILineRendererTest, AnchoredPointsFollowTheirRectsAndSyncedEndsShareADirection) {
    UILineRenderer* line = Line({{0, 0, false}, {0, 0, false}});
    Engine::SceneObject* anchor = Engine::SceneObject::Create("Anchor", line->GetTransform(), true, true);
    anchor->GetRectTransform()->SetAnchoredPosition({40, 30});
    auto& p = line->Points()[1];
    p.transform = true;
    p.anchor = anchor->GetRectTransform();
    line->Rebuild();
    const auto verts = line->Mesh().Vertices();
    ASSERT_EQ(verts.size(), 4u);
    // The pair's midpoint is the point itself; the two vertices lie on opposite sides of it.
    EXPECT_NEAR((verts[2].position.x + verts[3].position.x) * 0.5f, 40.0f, 1e-3f) << "the anchor's place in the line's rect";
    EXPECT_NEAR((verts[2].position.y + verts[3].position.y) * 0.5f, 30.0f, 1e-3f);
    Engine::DestroyImmediate(anchor);
    line->Rebuild();
    // The point still has its transform flag but no anchor. The tolerance of 1 leaves room for the
    // vertex's own offset from the centre line.
    EXPECT_NEAR(line->Mesh().Vertices()[2].position.x, 0.0f, 1.0f) << "a lost anchor reads as zero";

    // A closed square: with synced normals the first and last pairs match.
    UILineRenderer* square = Line({{0, 0, false}, {100, 0, false}, {100, 100, false}, {0, 100, false}, {0, 0, false}});
    // The first side runs right and the last runs down, so their own normals differ and the
    // corner's two pairs would not meet without this.
    square->syncFirstAndLastNormals = true;
    square->Rebuild();
    const auto sv = square->Mesh().Vertices();
    ASSERT_EQ(sv.size(), 10u);
    EXPECT_NEAR(sv[0].position.x, sv[8].position.x, 1e-4f);
    EXPECT_NEAR(sv[0].position.y, sv[8].position.y, 1e-4f);
    EXPECT_NEAR(sv[1].position.x, sv[9].position.x, 1e-4f);
}

TEST_F(UILineRendererTest, DashesAlongA45UnitPath) {
    UIDashedLineRenderer* plain = Dashes(45.0f, false);
    // Dashes and gaps are 10 long here. The third dash starts at 40 and is cut off by the path's
    // end at 45.
    ExpectPoints(*plain->LineRenderer(),
                 {{0, 0, false}, {10, 0, true}, {20, 0, false}, {30, 0, true}, {40, 0, false}, {45, 0, true}}, "no nice loop");
    UIDashedLineRenderer* nice = Dashes(45.0f, true);
    // Two whole periods fit into 45, so each becomes 45 / 2 = 22.5: a dash of 10 and a gap of
    // 12.5.
    ExpectPoints(*nice->LineRenderer(),
                 {{0, 0, false}, {10, 0, true}, {22.5f, 0, false}, {32.5f, 0, true}, {45, 0, false}, {45, 0, true}},
                 "gaps of 12.5; the walk's last point is the path's end, not its start");
    UIDashedLineRenderer* shorter = Dashes(15.0f, true);
    ExpectPoints(*shorter->LineRenderer(), {{0, 0, false}, {10, 0, true}, {15, 0, false}}, "only the first dash");
    UIDashedLineRenderer* empty = Dashes(0.0f, true);
    // With both spline points at 0 the path has no length to divide into periods; whatever is laid
    // must still be finite.
    for (const P& p : Laid(*empty->LineRenderer())) EXPECT_TRUE(std::isfinite(p.x));

    // A growing offset moves every dash toward the start.
    UIDashedLineRenderer* moved = Dashes(45.0f, false, 4.0f);
    // The first dash would run from -4 to 6, so 6 of it is left; from there the pattern goes on in
    // steps of 10.
    ExpectPoints(*moved->LineRenderer(),
                 {{0, 0, false}, {6, 0, true}, {16, 0, false}, {26, 0, true}, {36, 0, false}, {45, 0, true}}, "offset 4");
    moved->offset = 14.0f;
    moved->Rebuild();
    // At offset 14 the first dash ends at -4, before the path. The gap after it reaches 6, so the
    // point at 0 is a gap.
    ExpectPoints(*moved->LineRenderer(), {{0, 0, true}, {6, 0, false}, {16, 0, true}, {26, 0, false}, {36, 0, true}, {45, 0, false}},
                 "offset 14 starts in a gap");
    moved->dashSize = -3.0f;
    moved->Rebuild();
    EXPECT_FLOAT_EQ(moved->dashSize, 0.01f) << "written back";
}

TEST_F(UILineRendererTest, WarmDashesAllocateNothing) {
    UIDashedLineRenderer* d = Dashes(200.0f, true);
    // Warm-up: buffers may grow in these frames, ahead of the count.
    for (int i = 0; i < 5; ++i) {
        d->offset += 1.5f;
        Step();
    }
    Engine::Testing::AllocationScope scope;
    // The offset moves from 7.5 to 22.5, so the start of the path passes from dash to gap and back
    // while allocations are counted.
    for (int i = 0; i < 10; ++i) {
        d->offset += 1.5f;
        Step();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

// Drawn and read back headless.
class UILineRendererDrawingTest : public Engine::Testing::DrawingFixture {};

TEST_F(UILineRendererDrawingTest, StripAndDashPixels) {
    Engine::SceneObject* c = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    c->AddComponent<Engine::Canvas>();
    Engine::SceneObject* o = Engine::SceneObject::Create("Line", c->GetTransform(), true, true);
    PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {64, 64});
    // With the pivot in the lower left corner, local points are measured from there, and the
    // coordinates below match the pixels read back.
    o->GetRectTransform()->SetPivot({0, 0});
    auto* line = o->AddComponent<UILineRenderer>();
    line->width = 3.0f;
    line->AddPoint(4, 48);
    line->AddPoint(60, 48);

    Engine::SceneObject* d = Engine::SceneObject::Create("Dashes", c->GetTransform(), true, true);
    PlaceLowerLeft(*d->GetRectTransform(), {0, 0}, {64, 64});
    d->GetRectTransform()->SetPivot({0, 0});
    auto* spline = d->AddComponent<UISpline>();
    spline->mode = UISpline::SplineType::Linear;
    spline->closedLoop = false;
    spline->automaticallyResizePoints = false;
    spline->AddPoint({0, 16, 0}, 0);
    spline->AddPoint({64, 16, 0}, 1);
    spline->GeneratePoints();
    d->AddComponent<UILineRenderer>()->width = 3.0f;
    auto* dashes = d->AddComponent<UIDashedLineRenderer>();
    dashes->niceLoop = false;
    Step();
    EXPECT_GT(PixelAt(32, 48)[0], 200) << "on the strip";
    // Row 50 lies 2 to 3 units above the centre line. It is lit because the width of 3 counts to
    // each side; a strip 3 across in all would end at 49.5.
    EXPECT_GT(PixelAt(32, 50)[0], 200) << "inside its half width";
    EXPECT_EQ(PixelAt(32, 56)[0], 0) << "off the line";
    EXPECT_EQ(PixelAt(2, 48)[0], 0) << "before its first point";
    // Dashes cover x from 0 to 10 and 20 to 30, with a gap between; the three samples sit in the
    // middle of each stretch.
    EXPECT_GT(PixelAt(5, 16)[0], 200) << "a dash";
    EXPECT_EQ(PixelAt(15, 16)[0], 0) << "a gap";
    EXPECT_GT(PixelAt(25, 16)[0], 200) << "the next dash";
}

}  // namespace
}  // namespace Framework::UI
