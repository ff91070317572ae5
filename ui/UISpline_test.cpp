// Splines sampled into polylines, looked up by distance with each end rule,
// and kept in shape when their rect is resized; the Bezier toolbox beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "ui/BezierUtils.h"
#include "ui/UISpline.h"

namespace Framework::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using End = UISpline::EndOfPathInstruction;
using Type = UISpline::SplineType;

// The tolerance is absolute and applies to each component separately. A failure is reported at a
// line inside this helper, not at the caller's, so `what` is what identifies the table row or
// case.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class UISplineTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // Both anchors sit at the parent's centre, so the size delta is the rect's own size whatever
    // the canvas measures. The resize tests depend on this to get exact scale factors.
    Engine::RectTransform* Rect(Vector2 size) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Spline", canvas->GetTransform(), true, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        return rt;
    }

    // Generates at once because SplinePoints(), Distances() and Length() return stored values and
    // never regenerate; tests can then read them without stepping a frame. Bezier handles are left
    // as AddPoint creates them, so tests that need others must set them and generate again.
    UISpline* Spline(Type mode, bool closed, const std::vector<Vector3>& pts, Vector2 size = {200, 100}) {
        UISpline* s = Rect(size)->GetSceneObject()->AddComponent<UISpline>();
        s->mode = mode;
        s->closedLoop = closed;
        // An index far past the end relies on AddPoint to clamp it to an append, which keeps the
        // points in the order given.
        for (const Vector3& p : pts) s->AddPoint(p, 1 << 20);
        s->GeneratePoints();
        return s;
    }

    Engine::Canvas* canvas = nullptr;
};

// Two legs of 100 at a right angle: the open path is 200 long, and the corner at (100, 0) lies at
// half that distance.
const std::vector<Vector3> kTriangle = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};

// Linear mode gives one sample per control point, plus a copy of the first when closed.
// Catmull-Rom gives `resolution` samples (10 by default) per segment: three points make 2 segments
// and 20 samples when open, 3 and 30 when closed. Two points stay a single segment even with
// closedLoop set, hence 10.
TEST_F(UISplineTest, SampleCountsPerMode) {
    struct Row {
        Type mode;
        bool closed;
        std::vector<Vector3> pts;
        std::size_t count;
        Vector3 last;
        const char* what;
    } rows[] = {
        {Type::Linear, false, kTriangle, 3, {100, 100, 0}, "linear open"},
        {Type::Linear, true, kTriangle, 4, {0, 0, 0}, "linear closed ends on the first point"},
        {Type::Linear, true, {{5, 6, 7}}, 1, {5, 6, 7}, "linear single point"},
        {Type::Linear, true, {{0, 0, 0}, {10, 0, 0}}, 2, {10, 0, 0}, "two points are never closed"},
        {Type::CatmullRom, false, kTriangle, 20, {100, 100, 0}, "catmull-rom open"},
        {Type::CatmullRom, true, kTriangle, 30, {0, 0, 0}, "catmull-rom closed"},
        {Type::CatmullRom, true, {{0, 0, 0}, {10, 0, 0}}, 10, {10, 0, 0}, "catmull-rom two points"},
    };
    for (const Row& r : rows) {
        UISpline* s = Spline(r.mode, r.closed, r.pts);
        // The size checks are fatal because front() and back() below are undefined on an empty
        // vector.
        ASSERT_EQ(s->SplinePoints().size(), r.count) << r.what;
        ASSERT_EQ(s->Distances().size(), r.count) << r.what;
        ExpectNear(s->SplinePoints().back(), r.last, r.what);
        EXPECT_EQ(s->Distances().front(), 0.0f) << r.what;
        // Exact equality is intended: the length has to be the last cumulative distance itself,
        // not a separately computed sum that could round differently.
        EXPECT_EQ(s->Distances().back(), s->Length()) << r.what;
    }
    // Unlike Linear, which keeps a lone point as its one sample, the curve modes need a segment.
    // Lookups on the resulting empty path must fall back to zero instead of indexing the empty
    // arrays.
    for (Type mode : {Type::CatmullRom, Type::Bezier}) {
        UISpline* s = Spline(mode, false, {{3, 4, 0}});
        EXPECT_TRUE(s->SplinePoints().empty()) << "one point gives no curve";
        EXPECT_EQ(s->Length(), 0.0f);
        ExpectNear(s->GetPointAt(5, End::Loop), {0, 0, 0}, "empty path");
        EXPECT_EQ(s->GetForwardRotationZ(5), 0.0f);
    }
}

// A tangent is half the difference between a point's neighbours. At point 1 that is ((100, 100) -
// (0, 0)) / 2 = (50, 50). Point 0 of an open path has no predecessor and stands in for it, giving
// ((100, 0) - (0, 0)) / 2 = (50, 0).
TEST_F(UISplineTest, CatmullRomOpenPassesThroughThePointsAtTheRightParameters) {
    UISpline* s = Spline(Type::CatmullRom, false, kTriangle);
    const auto& p = s->SplinePoints();
    ExpectNear(p[0], kTriangle[0], "first segment starts on point 0");
    ExpectNear(p[10], kTriangle[1], "second segment starts on point 1");
    // The first segment runs t = 0 ... 0.9 in steps of 0.1: tangents (50, 0) and (50, 50).
    const Vector3 expected = UISpline::EvaluateCatmullRom(kTriangle[0], kTriangle[1], {50, 0, 0}, {50, 50, 0}, 0.9f);
    ExpectNear(p[9], expected, "sample at t = 0.9");
    float sum = 0;
    // Length is measured along the sampled polyline, so it is the sum of the chords and not the
    // true arc length of the curve.
    for (std::size_t i = 1; i < p.size(); ++i) sum += Vector3::Distance(p[i - 1], p[i]);
    EXPECT_NEAR(s->Length(), sum, 1e-3f);
}

// Loop wraps the distance, so 300 on the open path becomes 100, and -1 becomes 199, which is 99 up
// the second leg. Reverse bounces: 300 turns back to 100 and -1 becomes 1. Stop clamps. The rules
// differ at exactly Length: Loop is already back at the start, while Reverse and Stop give the
// end.
TEST_F(UISplineTest, LookupsPerEndRule) {
    // Open L-shape of length 200 and a closed square of length 400.
    UISpline* open = Spline(Type::Linear, false, kTriangle);
    UISpline* square = Spline(Type::Linear, true, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    // The expected positions below are worked out from these two lengths, so a mismatch ends the
    // test before the table runs.
    ASSERT_FLOAT_EQ(open->Length(), 200);
    ASSERT_FLOAT_EQ(square->Length(), 400);
    struct Row {
        UISpline* spline;
        End end;
        float distance;
        Vector3 expected;
        const char* what;
    } rows[] = {
        {open, End::Loop, 0, {0, 0, 0}, "loop at 0"},
        {open, End::Loop, 200, {0, 0, 0}, "loop at Length is the start"},
        {open, End::Loop, 300, {100, 0, 0}, "loop at 1.5 Length"},
        {open, End::Loop, -1, {100, 99, 0}, "loop at -1 is Length - 1"},
        {open, End::Stop, 0, {0, 0, 0}, "stop at 0"},
        {open, End::Stop, 200, {100, 100, 0}, "stop at Length is the end"},
        {open, End::Stop, 300, {100, 100, 0}, "stop past the end"},
        {open, End::Stop, -1, {0, 0, 0}, "stop before the start"},
        {open, End::Reverse, 0, {0, 0, 0}, "reverse at 0"},
        {open, End::Reverse, 200, {100, 100, 0}, "reverse at Length"},
        {open, End::Reverse, 300, {100, 0, 0}, "reverse at 1.5 Length is 0.5 Length"},
        {open, End::Reverse, -1, {1, 0, 0}, "reverse at -1 bounces to 1"},
        {open, End::Stop, 150, {100, 50, 0}, "between samples"},
        {square, End::Loop, 400, {0, 0, 0}, "closed loop at Length"},
        {square, End::Loop, -1, {0, 1, 0}, "closed loop at -1"},
        {square, End::Loop, 600, {100, 100, 0}, "closed loop at 1.5 Length"},
    };
    for (const Row& r : rows) ExpectNear(r.spline->GetPointAt(r.distance, r.end), r.expected, r.what);
}

// The heading is that of the segment containing the wrapped distance: 250 on the open path of 200
// falls at 50, on the first leg. On the square, -50 wraps to 350, on the edge running down, and
// its angle is given as 270 instead of -90 to stay in the range from 0 up to 360.
TEST_F(UISplineTest, HeadingInDegreesAlongThePath) {
    UISpline* open = Spline(Type::Linear, false, kTriangle);
    UISpline* square = Spline(Type::Linear, true, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    struct Row {
        UISpline* spline;
        float distance;
        float degrees;
        const char* what;
    } rows[] = {
        {open, 50, 0, "along +x"},
        {open, 150, 90, "along +y"},
        {open, 250, 0, "wrapped round to the first segment"},
        {square, 250, 180, "along -x"},
        {square, 350, 270, "along -y"},
        {square, -50, 270, "negative distance wraps"},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.spline->GetForwardRotationZ(r.distance), r.degrees, 1e-3f) << r.what;
    // The same heading in radians, 3/2 pi.
    EXPECT_NEAR(square->GetForwardRotationZRadians(350), 4.712389f, 1e-5f);
}

// With zero length, wrapping a distance by the length or interpolating between two samples would
// divide by zero. The shared point is away from the origin so that a zero fallback cannot pass for
// the right answer.
TEST_F(UISplineTest, CoincidentPointsGiveTheFirstPointAndNoNaN) {
    for (Type mode : {Type::Linear, Type::CatmullRom, Type::Bezier}) {
        UISpline* s = Spline(mode, true, {{7, 8, 0}, {7, 8, 0}, {7, 8, 0}});
        EXPECT_NEAR(s->Length(), 0.0f, 1e-4f);
        for (End end : {End::Loop, End::Reverse, End::Stop}) {
            for (float d : {0.0f, 5.0f, -1.0f}) {
                const Vector3 p = s->GetPointAt(d, end);
                EXPECT_TRUE(Finite(p));
                // A mode may leave no samples for coincident points; in that case the result is
                // required to be finite and nothing more.
                if (!s->SplinePoints().empty()) ExpectNear(p, {7, 8, 0}, "coincident");
            }
        }
        EXPECT_EQ(s->GetForwardRotationZ(3), 0.0f);
    }
}

// Built without the Spline helper because the handles have to be set between adding the points and
// generating the path.
TEST_F(UISplineTest, ClosedBezierLengthIsTheSumOfItsSegments) {
    UISpline* s = Rect({200, 100})->GetSceneObject()->AddComponent<UISpline>();
    s->mode = Type::Bezier;
    s->closedLoop = true;
    s->AddPoint({0, 0, 0}, 99);
    s->AddPoint({100, 0, 0}, 99);
    s->AddPoint({50, 80, 0}, 99);
    // Two handles per point; the writes to indices 1, 3 and 5 below would be out of bounds if
    // AddPoint had not grown the array.
    ASSERT_EQ(s->controlPoints.size(), 6u);
    // Outgoing handles only: every segment bows outward.
    s->controlPoints[1] = {30, -30, 0};
    s->controlPoints[3] = {20, 40, 0};
    s->controlPoints[5] = {-40, 0, 0};
    s->GeneratePoints();
    const auto& p = s->SplinePoints();
    ASSERT_GT(p.size(), 20u);
    ExpectNear(p.back(), {0, 0, 0}, "ends on the first point");
    float sum = 0;
    // Checking each cumulative distance, not just the total, exposes a sum that restarts or skips
    // a step where two segments join.
    for (std::size_t i = 1; i < p.size(); ++i) {
        sum += Vector3::Distance(p[i - 1], p[i]);
        EXPECT_NEAR(s->Distances()[i], sum, 1e-3f) << "distance " << i;
    }
    EXPECT_NEAR(s->Length(), sum, 1e-3f);
    // A curve is longer than its chords.
    EXPECT_GT(s->Length(), 100.0f + 2.0f * std::sqrt(50.0f * 50.0f + 80.0f * 80.0f));
}

TEST_F(UISplineTest, BezierStraightSegmentKeepsEndsAndSkipsNothingButDuplicates) {
    UISpline* raised = Spline(Type::Bezier, false, {{0, 0, 3}, {100, 0, 4}});
    EXPECT_EQ(raised->SplinePoints().front().z, 0.0f) << "samples lie at z = 0";
    ExpectNear(raised->SplinePoints().back(), {100, 0, 4}, "segment end keeps its z");
    // Both points are at z = 0 here, since the jump in z at the end of a raised segment would add
    // to the length of 100 checked below.
    UISpline* s = Spline(Type::Bezier, false, {{0, 0, 0}, {100, 0, 0}});
    const auto& p = s->SplinePoints();
    ASSERT_GE(p.size(), 10u);
    EXPECT_NEAR(s->Length(), 100.0f, 1e-2f);
    // Neighbouring samples must be more than 1e-5 apart (1e-10 squared); a zero-length step would
    // have no heading and nothing to interpolate over.
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GT(Vector3::SqrDistance(p[i - 1], p[i]), 1e-10f);
}

// Points and handles are parallel arrays, two handles per point, and each edit has to move both
// together. Inserting at 1 puts a zero pair at handles 2 and 3 and shifts the old pair {3, 4} to 4
// and 5.
TEST_F(UISplineTest, EditingPointsKeepsEachPointsHandles) {
    UISpline* s = Spline(Type::Bezier, false, {{0, 0, 0}, {100, 0, 0}});
    s->controlPoints = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    s->AddPoint({50, 50, 0}, 1);
    ASSERT_EQ(s->points.size(), 3u);
    ExpectNear(s->points[1].Point(), {50, 50, 0}, "inserted in the middle");
    ASSERT_EQ(s->controlPoints.size(), 6u);
    ExpectNear(s->controlPoints[2], {0, 0, 0}, "new incoming handle");
    ExpectNear(s->controlPoints[4], {3, 0, 0}, "the last point keeps its handles");
    s->AddPoint({-5, 0, 0}, -3);
    ExpectNear(s->points[0].Point(), {-5, 0, 0}, "negative index inserts at the start");
    s->RemovePoint(0);
    s->RemovePoint(7);
    s->RemovePoint(-1);
    EXPECT_EQ(s->points.size(), 3u) << "out-of-range removals change nothing";
    EXPECT_EQ(s->controlPoints.size(), 6u);
    // Reversing the whole handle array turns {1, 2, 0, 0, 3, 4} into {4, 3, 0, 0, 2, 1}, so the
    // last point's outgoing handle becomes the first point's incoming one.
    s->Reverse();
    ExpectNear(s->points[0].Point(), {100, 0, 0}, "reversed");
    ExpectNear(s->controlPoints[0], {4, 0, 0}, "handles reversed: roles swap");
    // Still the length of the original two-point path, because the edits above mark the spline
    // dirty without resampling it.
    const float before = s->Length();
    s->GetPointAt(0, End::Stop);  // regenerates the dirty spline
    EXPECT_NE(s->Length(), before);
}

// Width goes from 200 to 400 with height unchanged, so the raw scales are 2 and 1.
// Width-controls-height uses 2 on both axes, taking (40, 30) to (80, 60); height-controls-width
// uses 1 on both. Where a scale is applied, the expected z is 0, not the original 9.
TEST_F(UISplineTest, ResizingScalesThePointsPerAspectMode) {
    struct Row {
        UISpline::ResizeAxis axis;
        UISpline::ResizeAspectControlType aspect;
        Vector3 expected;
        const char* what;
    } rows[] = {
        {UISpline::ResizeAxis::Both, UISpline::ResizeAspectControlType::Disabled, {80, 30, 0}, "both, disabled"},
        {UISpline::ResizeAxis::Both, UISpline::ResizeAspectControlType::WidthControlsHeight, {80, 60, 0},
         "width controls height"},
        // Scales of 1 change nothing, z included.
        {UISpline::ResizeAxis::Y, UISpline::ResizeAspectControlType::Disabled, {40, 30, 9}, "y only"},
        {UISpline::ResizeAxis::Both, UISpline::ResizeAspectControlType::HeightControlsWidth, {40, 30, 9},
         "height controls width"},
    };
    for (const Row& r : rows) {
        UISpline* s = Spline(Type::Linear, false, {{40, 30, 9}, {-20, 10, 0}}, {200, 100});
        s->resizeAxis = r.axis;
        s->controlAspect = r.aspect;
        // Lets the spline settle at 200 x 100 first, so that any later movement of the points can
        // be put down to the resize.
        Step(2);
        ExpectNear(s->points[0].Point(), {40, 30, 9}, "no resize, no change");
        s->rectTransform()->SetSizeDelta({400, 100});
        Step(2);
        ExpectNear(s->points[0].Point(), r.expected, r.what);
        // The sampled path is checked as well as the control point: a resize has to rescale the
        // points and then regenerate from them.
        ExpectNear(s->SplinePoints()[0], r.expected, r.what);
        Engine::DestroyImmediate(s->GetSceneObject());
    }
}

// A scale taken from a zero size would be 200 / 0. The first positive size therefore becomes the
// baseline with the points untouched, and the next change scales from it: 400 / 200 doubles x from
// 40 to 80.
TEST_F(UISplineTest, ResizingFromAZeroSizeLeavesNoNaN) {
    UISpline* s = Spline(Type::CatmullRom, true, {{40, 30, 0}, {-20, 10, 0}, {0, -30, 0}}, {0, 0});
    Step(2);
    s->rectTransform()->SetSizeDelta({200, 100});
    Step(2);
    for (const UISpline::SplinePoint& p : s->points) EXPECT_TRUE(Finite(p.Point()));
    ExpectNear(s->points[0].Point(), {40, 30, 0}, "the first positive size is cached, not scaled to");
    s->rectTransform()->SetSizeDelta({400, 100});
    Step(2);
    ExpectNear(s->points[0].Point(), {80, 30, 0}, "then scaled from it");
    for (const Vector3& p : s->SplinePoints()) EXPECT_TRUE(Finite(p));
}

TEST_F(UISplineTest, ChildPointsDriveThePathAndStayUnderTheSpline) {
    UISpline* s = Spline(Type::Linear, false, {{0, 0, 0}});
    Engine::SceneObject* child = Engine::SceneObject::Create("P", s->GetTransform(), true, true);
    Engine::RectTransform* crt = child->GetRectTransform();
    crt->SetLocalPosition({50, 0, 0});
    auto* sp = child->AddComponent<UISplinePoint>();
    sp->AttachToSpline(s);
    // Adding to `points` directly bypasses AddPoint, so the spline has to be marked dirty by hand.
    // No handle pair is added either, which Linear mode does not need.
    s->points.emplace_back(crt);
    s->SetDirty();
    Step(2);
    EXPECT_FLOAT_EQ(s->Length(), 50.0f);
    crt->SetLocalPosition({0, 80, 0});
    // The spline works in Update and the child point in LateUpdate, so a move can take a further
    // frame to reach the path; two steps allow for that.
    Step(2);
    EXPECT_FLOAT_EQ(s->Length(), 80.0f) << "a moved child point regenerates the path";
    // No frame is stepped before the check, so the point has to be put back during the SetParent
    // call itself.
    crt->SetParent(canvas->GetTransform());
    EXPECT_EQ(crt->Parent(), s->GetTransform()) << "put back under its spline";
}

// Quadrature weights over [-1, 1] must add up to that interval's length, 2, and the nodes come in
// pairs of opposite sign.
TEST(BezierUtilsTest, QuadratureAndLengths) {
    float weights = 0;
    for (float c : BezierUtils::Cvalues) weights += c;
    EXPECT_NEAR(weights, 2.0f, 1e-5f);
    for (std::size_t i = 0; i < 24; i += 2) EXPECT_EQ(BezierUtils::Tvalues[i], -BezierUtils::Tvalues[i + 1]);

    // Straight, evenly parameterised: handles at thirds.
    const Vector2 a{0, 0}, ca{10, 0}, b{30, 0}, cb{20, 0};
    // Arguments run start, start handle, end, end handle, so `b` precedes `cb`. The handles are
    // absolute positions, unlike the offsets UISpline stores. With them at thirds the speed is a
    // constant 30, so the length up to t is 30t, and distance 12 is reached at t = 0.4.
    EXPECT_NEAR(BezierUtils::CubicLengthLegendre(a, ca, b, cb, 1.0f), 30.0f, 1e-3f);
    EXPECT_NEAR(BezierUtils::CubicLengthLegendre(a, ca, b, cb, 0.5f), 15.0f, 1e-3f);
    EXPECT_NEAR(BezierUtils::CubicLengthSimpsons(a, ca, b, cb, 0, 1, 10), 30.0f, 1e-3f);
    EXPECT_NEAR(BezierUtils::CubicLengthNaive(a, ca, b, cb, 4), 30.0f, 1e-3f);
    // Half a step is less than one whole chord, so there is nothing to add up.
    EXPECT_EQ(BezierUtils::CubicLengthNaive(a, ca, b, cb, 0.5f), 0.0f);
    EXPECT_NEAR(BezierUtils::FindTValueAtDistance(a, ca, b, cb, 12, 30, 20), 0.4f, 1e-3f);
    // Distances outside the curve clamp to t = 0 and t = 1.
    EXPECT_EQ(BezierUtils::FindTValueAtDistance(a, ca, b, cb, -1, 30, 20), 0.0f);
    EXPECT_EQ(BezierUtils::FindTValueAtDistance(a, ca, b, cb, 31, 30, 20), 1.0f);

    // A bowed curve: the three methods agree, the chord sum from below.
    const Vector2 q0{0, 0}, q1{0, 50}, q3{100, 0}, q2{100, 50};
    const float legendre = BezierUtils::CubicLengthLegendre(q0, q1, q3, q2, 1.0f);
    EXPECT_NEAR(BezierUtils::CubicLengthSimpsons(q0, q1, q3, q2, 0, 1, 64), legendre, 1e-2f);
    const float naive = BezierUtils::CubicLengthNaive(q0, q1, q3, q2, 200);
    // Chords cut across a bowed curve, so their sum stays strictly below the arc length and
    // approaches it as the steps increase.
    EXPECT_LT(naive, legendre);
    EXPECT_NEAR(naive, legendre, 1e-2f);
    const float tHalf = BezierUtils::FindTValueAtDistance(q0, q1, q3, q2, legendre / 2, legendre, 50);
    EXPECT_NEAR(tHalf, 0.5f, 1e-3f) << "symmetric curve";
    // The Legendre length up to 0.3 and the Simpson length from 0.3 to 1 must join into the whole,
    // which confirms that both read their t limits the same way.
    EXPECT_NEAR(BezierUtils::CubicLengthLegendre(q0, q1, q3, q2, 0.3f) +
                    BezierUtils::CubicLengthSimpsons(q0, q1, q3, q2, 0.3f, 1.0f, 64),
                legendre, 1e-2f);
    const Vector3 d = BezierUtils::CubicFirstDerivative(q0, q1, q3, q2, 0.0f);
    // At t = 0 the derivative is three times the start handle's offset: 3 * (50 - 0) = 150.
    EXPECT_NEAR(d.y, 150.0f, 1e-4f);
}

// The step length is adjusted to fit a whole number of steps: 4 steps over 30 are 7.5 apart, not
// the requested 7. A zero or negative step length yields no points.
TEST(BezierUtilsTest, Subdivision) {
    const Vector2 a{0, 0}, ca{10, 0}, b{30, 0}, cb{20, 0};
    const std::vector<Vector2> steps = BezierUtils::DivideCubicIntoSteps(a, ca, b, cb, 7.0f);
    ASSERT_EQ(steps.size(), 5u) << "30 / 7 truncates to 4 steps: 5 points";
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i].x, 7.5f * static_cast<float>(i), 1e-2f);
    EXPECT_TRUE(BezierUtils::DivideCubicIntoSteps(a, ca, b, cb, -1.0f).empty());
    EXPECT_TRUE(BezierUtils::DivideCubicIntoSteps(a, ca, b, cb, 0.0f).empty());

    const std::vector<Vector2> rec = BezierUtils::DivideCubicRecursive(a, ca, b, cb, 3, 0.0f);
    // Three levels make 2^3 = 8 equal intervals of 30 / 8 = 3.75.
    ASSERT_EQ(rec.size(), 9u) << "three levels of bisection: 7 midpoints between the ends";
    for (std::size_t i = 0; i < rec.size(); ++i) EXPECT_NEAR(rec[i].x, 3.75f * static_cast<float>(i), 1e-3f);
    // The ends are 30 apart, below the minimum of 100, so bisection stops before its first
    // midpoint despite the depth of 5.
    EXPECT_EQ(BezierUtils::DivideCubicRecursive(a, ca, b, cb, 5, 100.0f).size(), 2u) << "ends closer than the minimum";
}

}  // namespace
}  // namespace Framework::UI
