#pragma once
// A UI graphic that draws a polyline as a textured strip of quads, 2 x width
// across. Points are in the rect's local space or follow anchor rects. A gap
// point leaves the segment that starts at it undrawn, so one renderer draws
// several runs. Texture u runs along the line: tiled by length, stretched
// over the whole line, or stretched over each run between gaps. Points are
// not mitred: a sharp corner narrows the strip.
//
// UIDashedLineRenderer, beside a UISpline and a UILineRenderer, lays
// alternating dash and gap points along the spline into the renderer every
// frame; its offset moves the pattern toward the start of the path.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Framework::UI {

class UISpline;

class UILineRenderer : public Engine::Graphic {
    SA_COMPONENT(UILineRenderer, "Framework.UI.UILineRenderer", Engine::Graphic)

public:
    struct Point {
        bool gap = false;        // the segment from this point to the next is not drawn
        bool transform = false;  // follow the anchor instead of `point`
        Engine::Vector2 point;
        Engine::Ref<Engine::RectTransform> anchor;

        // `point`, or the anchor's world position in the space's local x, y
        // (zero when the anchor is gone).
        Engine::Vector2 GetLocalPoint(const Engine::RectTransform& space) const;
    };

    enum class TextureMode : int { Fill = 0, Stretch = 1, StretchBetweenGaps = 2 };

    UILineRenderer() = default;
    UILineRenderer(const UILineRenderer& other);

    Engine::Ref<Engine::Texture2D> texture;
    float width = 1.0f;  // half the strip's width
    TextureMode textureMode = TextureMode::StretchBetweenGaps;
    float textureScale = 1.0f;   // Fill: line length per texture repeat
    float textureTiling = 1.0f;  // Stretch: repeats over the whole line
    float textureUOffset = 0.0f;
    bool flipTextureY = false;
    // StretchBetweenGaps: the run reaching the last point goes on into the
    // run that starts at the first.
    bool loopEndStartStreak = true;
    // Shifts the strip sideways by normalOffset x width along the left normal.
    float normalOffset = 0.0f;
    // The first drawn point and the points from the last drawn one on share one direction.
    bool syncFirstAndLastNormals = false;

    int NumPoints() const { return _numPoints; }
    // Grows the record list when needed; never shrinks it.
    void SetNumPoints(int count);
    void AddPoint(Engine::Vector2 point) { Add(point, false); }
    void AddPoint(float x, float y) { Add({x, y}, false); }
    void AddGap(Engine::Vector2 point) { Add(point, true); }
    void AddGap(float x, float y) { Add({x, y}, true); }
    void AddPointAtZero() { AddPoint(0.0f, 0.0f); }
    void ClearPoints() { SetNumPoints(0); }
    // The records; only the first NumPoints() are drawn.
    std::vector<Point>& Points() { return _points; }
    void Redraw();

    float TotalLength() const { return _totalLengthFromStart; }
    const std::vector<float>& LengthFromStart() const { return _lengthFromStart; }
    const std::vector<float>& LengthBetweenGapsNormalized() const { return _lengthBetweenGapsNormalized; }

    const Engine::Texture* MainTexture() const override;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    void Add(Engine::Vector2 point, bool gap);
    Engine::Vector2 P(int i) const;
    void ComputeLengths();
    float ForwardStreakLength(int s) const;
    float BackwardStreakLength(int s) const;

    int _numPoints = 0;
    std::vector<Point> _points;
    float _totalLengthFromStart = 0.0f;
    std::vector<float> _lengthFromStart;
    std::vector<float> _lengthBetweenGapsNormalized;
    std::vector<Engine::Vector2> _local;  // this fill's point positions
};

class UIDashedLineRenderer : public Engine::UIBehaviour {
    SA_COMPONENT(UIDashedLineRenderer, "Framework.UI.UIDashedLineRenderer", Engine::UIBehaviour)

public:
    UIDashedLineRenderer() = default;
    UIDashedLineRenderer(const UIDashedLineRenderer& other)
        : UIBehaviour(other), dashSize(other.dashSize), gapSize(other.gapSize), offset(other.offset), niceLoop(other.niceLoop) {}

    float dashSize = 10.0f;
    float gapSize = 10.0f;
    float offset = 0.0f;  // phase of the pattern along the path
    // Stretch the gaps so a whole number of periods fills the path.
    bool niceLoop = true;

    UILineRenderer* LineRenderer();
    Framework::UI::UISpline* UISpline();
    // Lays the dashes out now (also done when enabled and every frame).
    void Rebuild();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Ref<UILineRenderer> _lineRenderer;
    Engine::Ref<Framework::UI::UISpline> _uiSpline;
};

}  // namespace Framework::UI
