/*
 * Turns a list of editable points into a sampled path, and answers where a given distance along
 * that path lies and which way it heads. GeneratePoints fills two parallel lists, the samples and
 * their running distances from the start, and the lookups search the distances to find a segment.
 * Edits and resizes just mark the spline dirty; CheckDirty then regenerates it, from Update or
 * from the next GetPointAt. UISplinePoint is the scene-object side of a point: it watches its own
 * rect for movement and tells its spline.
 */
#include "ui/UISpline.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/math/VectorExtensions.h"
#include "ui/BezierUtils.h"

namespace Framework::UI {

using Engine::Vector2;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

// ---- SplinePoint ----

Vector3 UISpline::SplinePoint::Point() const {
    if (_isTransform) {
        if (Engine::RectTransform* t = _transform.Get()) return t->LocalPosition();
    }
    return _point;
}

// Writes to the same place Point() reads. While a live transform takes the value, _point keeps its
// older one, and that is what Point() returns if the transform is later lost.
void UISpline::SplinePoint::SetPoint(const Vector3& p) {
    if (_isTransform) {
        if (Engine::RectTransform* t = _transform.Get()) {
            t->SetLocalPosition(p);
            return;
        }
    }
    _point = p;
}

// ---- UISpline: lifecycle ----

void UISpline::Awake() {
    UIBehaviour::Awake();
    // The dirty flag stays set, so the first frame regenerates again.
    if (generateOnStart) GeneratePoints();
}

void UISpline::OnEnable() {
    UIBehaviour::OnEnable();
    _transform = rectTransform();
    // A size that is already cached stays, since it may be the one OnDisable stored. Overwriting
    // it would lose any resize that happened while the spline was disabled.
    if (!_lastSizeCachedSerialized) CacheSize();
    // Without this the first UpdateResize could take the current screen size for a change.
    _lastScreenSize[0] = Engine::Screen::Width();
    _lastScreenSize[1] = Engine::Screen::Height();
}

void UISpline::Start() {
    UIBehaviour::Start();
    // Second try: CacheSize leaves the flag unset if there was no rect transform at OnEnable.
    if (!_lastSizeCachedSerialized) CacheSize();
}

void UISpline::OnDisable() {
    // On re-enable the points scale from the size they were left at.
    CacheSize();
    UIBehaviour::OnDisable();
}

void UISpline::Update() { UpdateResize(); }

// Just sets a flag, so several layout changes in one frame lead to a single rescale in
// UpdateResize.
void UISpline::OnRectTransformDimensionsChange() { _dirtyPointsResize = true; }

// Remembers the rect size that the points currently fit. UpdateResize scales by the ratio of the
// new size to this one.
void UISpline::CacheSize() {
    Engine::RectTransform* rt = _transform.Get();
    if (rt == nullptr) rt = rectTransform();
    if (rt == nullptr) return;
    _lastSizeSerialized = rt->GetRect().size();
    _lastSizeCachedSerialized = true;
}

void UISpline::VisitRefs(Engine::RefRemapper& remapper) {
    UIBehaviour::VisitRefs(remapper);
    for (SplinePoint& p : points) remapper.Remap(p._transform);
}

// ---- UISpline: resizing ----

void UISpline::UpdateResize() {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    bool go;
    if (width != _lastScreenSize[0] || height != _lastScreenSize[1]) {
        _lastScreenSize[0] = width;
        _lastScreenSize[1] = height;
        _dirty = true;
        // While the screen has a zero side nothing is rescaled and the resize flag stays set. The
        // return to a real size counts as another change, which picks it up.
        go = width != 0 && height != 0;
    } else {
        go = width != 0 && height != 0 && _dirtyPointsResize;
    }
    if (go) {
        _dirtyPointsResize = false;
        Engine::RectTransform* rt = _transform.Get();
        if (rt == nullptr) rt = rectTransform();
        if (automaticallyResizePoints && !points.empty() && rt != nullptr) {
            const Vector2 size = rt->GetRect().size();
            const int axis = static_cast<int>(resizeAxis);
            // An axis scales only from a positive cached size to a positive new
            // one: a size of 0 cached before the first layout would otherwise
            // turn every point into infinity or NaN for good.
            const bool okX = _lastSizeSerialized.x > 0.0f && size.x > 0.0f;
            const bool okY = _lastSizeSerialized.y > 0.0f && size.y > 0.0f;
            // The axis value is a bit mask: 1 scales x, 2 scales y and 3 both. An axis that is off
            // keeps a scale of 1.
            float scaleX = (axis & 1) != 0 && okX ? size.x / _lastSizeSerialized.x : 1.0f;
            float scaleY = (axis & 2) != 0 && okY ? size.y / _lastSizeSerialized.y : 1.0f;
            // Comes after the mask, so the controlling axis sets the other one even if that one is
            // off in resizeAxis.
            if (controlAspect == ResizeAspectControlType::WidthControlsHeight) scaleY = scaleX;
            if (controlAspect == ResizeAspectControlType::HeightControlsWidth) scaleX = scaleY;
            if (!Mathf::Approximately(scaleX, 1.0f) || !Mathf::Approximately(scaleY, 1.0f)) {
                for (SplinePoint& p : points) {
                    const Vector3 v = p.Point();
                    p.SetPoint({scaleX * v.x, scaleY * v.y, 0.0f});
                }
                // Stored together with the scaling, so the next ratio starts from the size the
                // points now fit. When both scales are close to 1 the old size stays, and small
                // changes add up until they count.
                _lastSizeSerialized = size;
                _dirty = true;
            }
            // The size is cached once it first becomes positive.
            if (!(_lastSizeSerialized.x > 0.0f) && size.x > 0.0f) _lastSizeSerialized.x = size.x;
            if (!(_lastSizeSerialized.y > 0.0f) && size.y > 0.0f) _lastSizeSerialized.y = size.y;
            _lastSizeCachedSerialized = true;
        }
    }
    // Runs even when nothing was resized, as this is also how edits to the points reach the path
    // each frame.
    CheckDirty();
}

// ---- UISpline: editing ----

void UISpline::AddPoint(const Vector3& localPosition, int indexToInsert) {
    int index;
    if (indexToInsert < 0) {
        index = 0;
    } else if (indexToInsert < static_cast<int>(points.size())) {
        index = indexToInsert;
    } else {
        index = static_cast<int>(points.size());
    }
    points.insert(points.begin() + index, SplinePoint(localPosition));
    if (mode == SplineType::Bezier) {
        // The list may hold fewer than two entries per point, for instance when points were added
        // in another mode. Then the pair goes at the end.
        const std::size_t at = std::min(controlPoints.size(), static_cast<std::size_t>(2 * index));
        controlPoints.insert(controlPoints.begin() + static_cast<std::ptrdiff_t>(at), 2, Vector3{});
    }
    _dirty = true;
}

void UISpline::RemovePoint(int index) {
    // An index out of range is ignored and leaves the path as it is.
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    points.erase(points.begin() + index);
    if (mode == SplineType::Bezier) {
        const std::size_t at = static_cast<std::size_t>(2 * index);
        if (at < controlPoints.size()) {
            // Stops at the end of the list if it holds just the first half of the pair.
            const std::size_t end = std::min(controlPoints.size(), at + 2);
            controlPoints.erase(controlPoints.begin() + static_cast<std::ptrdiff_t>(at),
                                controlPoints.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    _dirty = true;
}

void UISpline::Reverse() {
    std::reverse(points.begin(), points.end());
    // Reversing the flat list also swaps the two offsets within each pair: in0, out0, in1, out1
    // becomes out1, in1, out0, in0. That is needed because the side facing the previous point now
    // faces the next one.
    if (mode == SplineType::Bezier) std::reverse(controlPoints.begin(), controlPoints.end());
    _dirty = true;
}

void UISpline::CheckDirty() {
    if (!_dirty) return;
    GeneratePoints();
    _dirty = false;
}

// ---- UISpline: sampling ----

Vector3 UISpline::EvaluateCatmullRom(const Vector3& start, const Vector3& end, const Vector3& tanPoint1,
                                     const Vector3& tanPoint2, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = 3.0f * t2 - 2.0f * t3;
    const float h11 = t3 - t2;
    return start * h00 + tanPoint1 * h10 + end * h01 + tanPoint2 * h11;
}

Vector3 UISpline::EvaluateBezier(const Vector3& startPosition, const Vector3& startTangent,
                                 const Vector3& endTangent, const Vector3& endPosition, float t) {
    const float u = 1.0f - t;
    return startPosition * (u * u * u) + startTangent * (3.0f * u * u * t) + endTangent * (3.0f * u * t * t) +
           endPosition * (t * t * t);
}

// Keeps the two lists in step. Samples at x = 0, 3 and 7 get distances 0, 3 and 7; the distances
// never fall, which the binary searches in the lookups depend on.
void UISpline::AddSample(const Vector3& p) {
    if (!_splinePoints.empty()) {
        _length += Vector3::Distance(_splinePoints.back(), p);
    }
    _splinePoints.push_back(p);
    _distances.push_back(_length);
}

// Rebuilds samples, distances and length from the points. A lone point gives one sample in Linear
// mode and none in the curve modes, so the lookups must cope with an empty path.
void UISpline::GeneratePoints() {
    const int n = static_cast<int>(points.size());
    // Two points make no loop: the way back would retrace the same segment.
    const bool closed = closedLoop && n > 2;
    _length = 0.0f;
    // Clearing keeps the capacity, so later runs of a similar size need no new memory.
    _splinePoints.clear();
    _distances.clear();
    if (!_generated) {
        _generated = true;
        const int capacity = std::max(0, resolution * (n + (closedLoop ? 1 : 0) - 1));
        _splinePoints.reserve(static_cast<std::size_t>(capacity));
        _distances.reserve(static_cast<std::size_t>(capacity));
    }

    if (mode == SplineType::Linear) {
        for (const SplinePoint& p : points) AddSample(p.Point());
        if (closed) AddSample(points[0].Point());
    } else if (mode == SplineType::CatmullRom) {
        const int segments = closed ? n : n - 1;
        for (int i = 0; i < segments && resolution >= 1; ++i) {
            const Vector3 point = points[static_cast<std::size_t>(i)].Point();
            // An open path has no point before the first, so the first stands in for it and the
            // tangent becomes half the way to the next point. The last segment does the same with
            // next2.
            const Vector3 prev = i > 0 ? points[static_cast<std::size_t>(i - 1)].Point()
                                       : (closed ? points[static_cast<std::size_t>(n - 1)].Point() : point);
            const Vector3 next = points[static_cast<std::size_t>((i + 1) % n)].Point();
            Vector3 next2;
            if (closed) {
                next2 = points[static_cast<std::size_t>((i + 2) % n)].Point();
            } else {
                next2 = i < n - 2 ? points[static_cast<std::size_t>(i + 2)].Point() : next;
            }
            const Vector3 tangent1 = (next - prev) * 0.5f;
            const Vector3 tangent2 = (next2 - point) * 0.5f;
            const bool last = i == segments - 1;
            // The last segment also reaches its end point (t = 1); with a single
            // sample per segment that sample is its start point.
            const float step = last ? (resolution > 1 ? 1.0f / static_cast<float>(resolution - 1) : 0.0f)
                                    : 1.0f / static_cast<float>(resolution);
            for (int j = 0; j < resolution; ++j) {
                AddSample(EvaluateCatmullRom(point, next, tangent1, tangent2, step * static_cast<float>(j)));
            }
        }
    } else if (mode == SplineType::Bezier && n > 0) {
        // Fills missing control offsets with zero, so the indexing below stays in range.
        controlPoints.resize(static_cast<std::size_t>(2 * n), Vector3{});
        const int segments = closed ? n : n - 1;
        // Compared with squared distances, so samples closer than 1e-5 count as one.
        constexpr float kSame = 1e-10f;
        for (int i = 0; i < segments; ++i) {
            const int ib = (i + 1) % n;
            const Vector3 a = points[static_cast<std::size_t>(i)].Point();
            const Vector3 b = points[static_cast<std::size_t>(ib)].Point();
            const Vector2 p0 = a;
            // Control points are stored as offsets from their own point and become positions here.
            // Segment i takes the second offset of its start and the first offset of its end.
            const Vector2 p1 = Vector2(a) + Vector2(controlPoints[static_cast<std::size_t>(2 * i + 1)]);
            const Vector2 p2 = Vector2(b) + Vector2(controlPoints[static_cast<std::size_t>(2 * ib)]);
            const Vector2 p3 = b;
            const float estimate = BezierUtils::CubicLengthNaive(p0, p1, p3, p2, 4.0f);
            Vector3 previous = a;
            const float stepLength = estimate / static_cast<float>(resolution);
            // A resolution of 0 gives an infinite step and a negative one would walk backwards
            // without end. In these cases, and when the length is 0, the segment adds no samples
            // between its ends.
            if (estimate > 0.0f && stepLength > 0.0f && std::isfinite(stepLength)) {
                for (float s = 0.0f; s < estimate; s += stepLength) {
                    // Steps evenly in t, not in distance: an estimate of 100 at resolution 4 gives
                    // t = 0, 0.25, 0.5 and 0.75. The true distances are summed from the samples.
                    const Vector3 sample = BezierUtils::Cubic(p0, p1, p3, p2, Mathf::Clamp01(s / estimate));
                    // Mostly drops a segment's first sample when it repeats the end of the segment
                    // before.
                    if (!_splinePoints.empty() && Vector3::SqrDistance(sample, _splinePoints.back()) < kSame) continue;
                    if (_splinePoints.empty()) {
                        _splinePoints.push_back(sample);
                        _distances.push_back(0.0f);
                    } else {
                        _length += Vector3::Distance(previous, sample);
                        _splinePoints.push_back(sample);
                        _distances.push_back(_length);
                    }
                    previous = sample;
                }
            }
            if (_splinePoints.empty()) {
                _splinePoints.push_back(b);
                _distances.push_back(0.0f);
            } else if (!(Vector3::SqrDistance(b, _splinePoints.back()) < kSame)) {
                _length += Vector3::Distance(_splinePoints.back(), b);
                _splinePoints.push_back(b);
                _distances.push_back(_length);
            }
        }
    }
    // Called last, when samples and distances are complete, and also when the path came out empty.
    if (onChanged) onChanged();
}

// ---- UISpline: lookups ----

int UISpline::SegmentIndex(float distance) const {
    // The insertion index of the distance, less one (0 before the start).
    const auto it = std::lower_bound(_distances.begin(), _distances.end(), distance);
    const int k = static_cast<int>(it - _distances.begin());
    return k == 0 ? 0 : k - 1;
}

// Finds the point at a distance along the path, in the spline's local space, regenerating first if
// the spline is dirty. An empty path gives zero and a single sample gives that sample.
Vector3 UISpline::GetPointAt(float distance, EndOfPathInstruction endOfPathInstruction) {
    CheckDirty();
    if (_splinePoints.empty()) return Vector3::Zero();
    if (_distances.size() == 1) return _splinePoints[0];
    // A path of coincident points has no length to wrap or bounce in.
    if (!(_length > 0.0f) && (endOfPathInstruction == EndOfPathInstruction::Loop ||
                              endOfPathInstruction == EndOfPathInstruction::Reverse)) {
        return _splinePoints[0];
    }
    switch (endOfPathInstruction) {
        case EndOfPathInstruction::Loop:
            distance = Mathf::Repeat(distance, _length);
            // Repeat can round up to the full length; that belongs to the start of the next lap.
            if (distance >= _length) distance = 0.0f;
            break;
        case EndOfPathInstruction::Reverse: {
            const float r = Mathf::Repeat(distance, 2.0f * _length);
            // Folds two lengths into there and back: on a path of 40, a distance of 50 gives 40 -
            // |50 - 40| = 30.
            distance = _length - Mathf::Abs(r - _length);
            break;
        }
        case EndOfPathInstruction::Stop:
            distance = Mathf::Clamp(distance, 0.0f, _length);
            break;
    }
    // NaN is the one value that differs from itself. It gets the first point instead of entering
    // the search and the blend.
    if (!(distance == distance)) return _splinePoints[0];
    const auto it = std::lower_bound(_distances.begin(), _distances.end(), distance);
    const std::size_t k = static_cast<std::size_t>(it - _distances.begin());
    if (it != _distances.end() && *it == distance) return _splinePoints[k];
    if (k >= _distances.size()) return _splinePoints.back();
    const std::size_t a = k == 0 ? 0 : k - 1;
    const float span = _distances[a + 1] - _distances[a];
    // With distances 0, 10 and 25, a distance of 13 falls in the second segment at t = 3 / 15 =
    // 0.2. The span check avoids dividing by zero between coincident samples.
    const float t = span > 0.0f ? Mathf::Clamp01((distance - _distances[a]) / span) : 0.0f;
    return Vector3::LerpUnclamped(_splinePoints[a], _splinePoints[a + 1], t);
}

Vector3 UISpline::GetPointAtGlobal(float distance, EndOfPathInstruction endOfPathInstruction) {
    const Vector3 local = GetPointAt(distance, endOfPathInstruction);
    Engine::RectTransform* rt = _transform.Get();
    if (rt == nullptr) rt = rectTransform();
    return rt != nullptr ? rt->TransformPoint(local) : local;
}

// Gives the angle of the segment the distance falls in, with no smoothing between segments. Being
// const it does not regenerate, so after an edit it answers from the old samples until something
// else calls CheckDirty. The distance wraps on open paths too, so the full length reads as the
// start.
float UISpline::GetForwardRotationZRadians(float distance) const {
    const std::size_t count = _splinePoints.size();
    if (count < 2 || _distances.size() != count) return 0.0f;
    // Coincident points: no direction to measure.
    if (!(_length > 0.0f)) return 0.0f;
    distance = Mathf::Repeat(distance, _length);
    if (distance >= _length || !(distance == distance)) distance = 0.0f;
    const std::size_t a = static_cast<std::size_t>(SegmentIndex(distance));
    Vector3 direction;
    if (a + 1 < count) {
        direction = _splinePoints[a + 1] - _splinePoints[a];
    } else if (closedLoop) {
        direction = _splinePoints[0] - _splinePoints[a];
    } else {
        direction = _splinePoints[a] - _splinePoints[a - 1];
    }
    // Segments with no extent in the plane have no angle to take.
    if (direction.x == 0.0f && direction.y == 0.0f) return 0.0f;
    return Math::VectorExtensions::AngleRadians(Vector2(direction));
}

float UISpline::GetForwardRotationZ(float distance) const {
    return GetForwardRotationZRadians(distance) * 57.29578f;
}

// ---- UISplinePoint ----

UISplinePoint::UISplinePoint(const UISplinePoint& other)
    : UIBehaviour(other),
      _spline(other._spline),
      _pos(other._pos),
      _transform(nullptr),
      _parentSplineTransform(other._parentSplineTransform) {}

UISpline* UISplinePoint::GetUISpline() const { return _spline.Get(); }

// Looked up on first use and again if the reference is lost. A copied component starts with null
// here, so it finds its own rect and not the source's.
Engine::RectTransform* UISplinePoint::Transform() {
    if (_transform.Get() == nullptr) _transform = rectTransform();
    return _transform.Get();
}

// Passing null detaches the point, after which OnTransformParentChanged no longer moves it back.
void UISplinePoint::AttachToSpline(UISpline* spline) {
    _spline = spline;
    _parentSplineTransform = spline != nullptr ? spline->rectTransform() : nullptr;
}

// _transform is left out because a copy looks up its own in Transform().
void UISplinePoint::VisitRefs(Engine::RefRemapper& remapper) {
    UIBehaviour::VisitRefs(remapper);
    remapper.Remap(_spline);
    remapper.Remap(_parentSplineTransform);
}

void UISplinePoint::OnEnable() {
    UIBehaviour::OnEnable();
    if (Engine::RectTransform* rt = Transform()) {
        using P = Engine::DrivenTransformProperties;
        // Rotation and scale are driven too; the tracker has no flags for them.
        m_Tracker.Add(this, rt,
                      P::AnchorMinX | P::AnchorMinY | P::AnchorMaxX | P::AnchorMaxY | P::SizeDeltaX | P::SizeDeltaY);
    }
}

void UISplinePoint::OnDisable() {
    m_Tracker.Clear();
    UIBehaviour::OnDisable();
}

// Does nothing until the rect has moved since the last look. After a move it notifies the spline,
// then puts the anchors back to the centre and the scale to one.
void UISplinePoint::LateUpdate() {
    Engine::RectTransform* rt = Transform();
    if (rt == nullptr) return;
    const Vector3 p = rt->LocalPosition();
    if (p == _pos) return;
    if (UISpline* spline = _spline.Get()) spline->SetDirty();
    _pos = p;
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetLocalScale(Vector3::One());
}

void UISplinePoint::OnTransformParentChanged() {
    Engine::RectTransform* rt = Transform();
    Engine::RectTransform* home = _parentSplineTransform.Get();
    if (rt == nullptr || home == nullptr) return;
    // Keeps the point a child of its spline's rect. The comparison makes a call with the right
    // parent change nothing, including one caused by this SetParent.
    if (rt->Parent() != home) rt->SetParent(home, false);
}

}  // namespace Framework::UI
