#pragma once
// A path through control points in the local space of the component's rect,
// sampled into a polyline with cumulative distances. Callers ask for a
// position or heading at a distance along it, with a rule for distances past
// either end. When the rect changes size the control points are scaled so
// the path keeps its shape relative to the rect.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace Framework::UI {

class UISpline;

// A child object standing for one control point of a spline.
class UISplinePoint : public Engine::UIBehaviour {
    SA_COMPONENT(UISplinePoint, "Framework.UI.UISplinePoint", Engine::UIBehaviour)

public:
    UISplinePoint() = default;
    UISplinePoint(const UISplinePoint& other);

    UISpline* GetUISpline() const;
    Engine::RectTransform* Transform();
    void AttachToSpline(UISpline* spline);

    void VisitRefs(Engine::RefRemapper& remapper) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTransformParentChanged() override;

private:
    Engine::Ref<UISpline> _spline;
    Engine::Vector3 _pos{};
    Engine::Ref<Engine::RectTransform> _transform;
    Engine::Ref<Engine::RectTransform> _parentSplineTransform;
    Engine::DrivenRectTransformTracker m_Tracker;
};

class UISpline : public Engine::UIBehaviour {
    SA_COMPONENT(UISpline, "Framework.UI.UISpline", Engine::UIBehaviour)

public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    enum class SplineType : int { Linear = 0, CatmullRom = 1, Bezier = 2 };
    enum class EndOfPathInstruction : int { Loop = 0, Reverse = 1, Stop = 2 };
    enum class ResizeAxis : int { X = 1, Y = 2, Both = 3 };
    enum class ResizeAspectControlType : int { Disabled = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };

    // A stored position, or a child rect whose local position is read each time.
    class SplinePoint {
    public:
        SplinePoint() = default;
        explicit SplinePoint(const Vector3& point) : _point(point) {}
        explicit SplinePoint(Engine::RectTransform* transform) : _isTransform(true), _transform(transform) {}

        Vector3 Point() const;
        void SetPoint(const Vector3& p);
        bool IsTransform() const { return _isTransform; }

        bool _isTransform = false;
        Vector3 _point{};
        Engine::Ref<Engine::RectTransform> _transform;
    };

    UISpline() = default;
    UISpline(const UISpline& other) = default;

    float Length() const { return _length; }
    const std::vector<Vector3>& SplinePoints() const { return _splinePoints; }
    const std::vector<float>& Distances() const { return _distances; }

    // In the rect's local space; regenerates first when dirty.
    Vector3 GetPointAt(float distance, EndOfPathInstruction endOfPathInstruction);
    Vector3 GetPointAtGlobal(float distance, EndOfPathInstruction endOfPathInstruction);
    // The heading at a distance (wrapped round the path), in [0, 2pi) / degrees.
    float GetForwardRotationZRadians(float distance) const;
    float GetForwardRotationZ(float distance) const;

    void AddPoint(const Vector3& localPosition, int indexToInsert);
    void RemovePoint(int index);
    void Reverse();

    void SetDirty() { _dirty = true; }
    void CheckDirty();
    bool IsScreenSizeZero() const { return _lastScreenSize[0] == 0 || _lastScreenSize[1] == 0; }
    void GeneratePoints();

    static Vector3 EvaluateCatmullRom(const Vector3& start, const Vector3& end, const Vector3& tanPoint1,
                                      const Vector3& tanPoint2, float t);
    static Vector3 EvaluateBezier(const Vector3& startPosition, const Vector3& startTangent,
                                  const Vector3& endTangent, const Vector3& endPosition, float t);
    void CatmullRomToBezier(Vector2 /*catmullRomPoints*/) {}

    // The resize check and regeneration, run every frame.
    void UpdateResize();

    void VisitRefs(Engine::RefRemapper& remapper) override;

    std::vector<SplinePoint> points;
    // Two Bezier handles per point, offsets from it: 2i incoming, 2i + 1 outgoing.
    std::vector<Vector3> controlPoints;
    std::function<void()> onChanged;
    SplineType mode = SplineType::CatmullRom;
    bool generateOnStart = true;
    int resolution = 10;
    bool closedLoop = true;
    bool automaticallyResizePoints = true;
    ResizeAxis resizeAxis = ResizeAxis::Both;
    ResizeAspectControlType controlAspect = ResizeAspectControlType::Disabled;
    bool _showPointNumber = true;
    bool _showPointHandle = true;
    bool _drawPoint = false;
    bool _drawPathGizmos = true;
    // The rect size the control points currently fit (saved with the scene).
    bool _lastSizeCachedSerialized = false;
    Vector2 _lastSizeSerialized{};

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;

private:
    void CacheSize();
    void AddSample(const Vector3& p);
    int SegmentIndex(float distance) const;

    std::vector<Vector3> _splinePoints;
    std::vector<float> _distances;
    bool _generated = false;
    float _length = 0.0f;
    bool _dirty = true;
    Engine::Ref<Engine::RectTransform> _transform;
    int _lastScreenSize[2] = {0, 0};
    bool _dirtyPointsResize = false;
};

}  // namespace Framework::UI
