/*
 * Builds the strip of quads for a polyline and lays dash patterns along a spline into it. On a
 * mesh fill, OnPopulateMesh turns the points into local positions in _local, ComputeLengths
 * measures them, and each drawn point then adds a pair of vertices joined to the pair before it. P
 * and the length methods read _local, so they hold good only after that first step. The dashed
 * component refills the point list on each LateUpdate and calls Redraw, which brings on the next
 * fill.
 */
#include "ui/UILineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/UISpline.h"

namespace Framework::UI {

namespace {

float Distance(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

Engine::Vector2 Normalized(Engine::Vector2 d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Coincident points give a zero direction: both vertices then land on the point itself and the
    // strip pinches there, instead of spreading NaN through the mesh.
    if (!(len > 0.0f) || !std::isfinite(len)) return {0.0f, 0.0f};
    return {d.x / len, d.y / len};
}

// A share of a length that may be 0 (coincident points): 0 instead of NaN.
float Share(float part, float whole) { return whole != 0.0f && std::isfinite(whole) ? part / whole : 0.0f; }

}  // namespace

// ---- UILineRenderer -------------------------------------------------------------

Engine::Vector2 UILineRenderer::Point::GetLocalPoint(const Engine::RectTransform& space) const {
    if (!transform) return point;
    const Engine::RectTransform* a = anchor.Get();
    if (a == nullptr) return {0.0f, 0.0f};
    const Engine::Vector3 local = space.InverseTransformPoint(a->Position());
    return {local.x, local.y};
}

UILineRenderer::UILineRenderer(const UILineRenderer& o)
    : Graphic(o),
      texture(o.texture),
      width(o.width),
      textureMode(o.textureMode),
      textureScale(o.textureScale),
      textureTiling(o.textureTiling),
      textureUOffset(o.textureUOffset),
      flipTextureY(o.flipTextureY),
      loopEndStartStreak(o.loopEndStartStreak),
      normalOffset(o.normalOffset),
      syncFirstAndLastNormals(o.syncFirstAndLastNormals),
      _numPoints(o._numPoints),
      _points(o._points) {}

void UILineRenderer::SetNumPoints(int count) {
    _numPoints = std::max(0, count);
    // Records past the count keep their contents and storage, so refilling the same number of
    // points each frame need not grow the list.
    if (static_cast<int>(_points.size()) < _numPoints) _points.resize(static_cast<std::size_t>(_numPoints));
}

void UILineRenderer::Add(Engine::Vector2 point, bool gap) {
    SetNumPoints(_numPoints + 1);
    Point& p = _points[static_cast<std::size_t>(_numPoints - 1)];
    p.point = point;
    p.gap = gap;
}

// Needed after points or public fields change, since changing them marks nothing dirty.
void UILineRenderer::Redraw() {
    SetVerticesDirty();
    SetLayoutDirty();
    SetMaterialDirty();
}

const Engine::Texture* UILineRenderer::MainTexture() const {
    if (texture.Get() != nullptr) return texture.Get();
    return Engine::Texture2D::WhiteTexture();
}

Engine::Vector2 UILineRenderer::P(int i) const { return _local[static_cast<std::size_t>(i)]; }

float UILineRenderer::ForwardStreakLength(int s) const {
    float total = 0.0f;
    for (int j = s; j < _numPoints - 1; ++j) {
        if (_points[static_cast<std::size_t>(j + 1)].gap) break;
        total += Distance(P(j), P(j + 1));
    }
    return total;
}

float UILineRenderer::BackwardStreakLength(int s) const {
    float total = 0.0f;
    for (int j = s; j > 0; --j) {
        total += Distance(P(j - 1), P(j));
        if (_points[static_cast<std::size_t>(j - 1)].gap) break;
    }
    return total;
}

void UILineRenderer::ComputeLengths() {
    const int n = _numPoints;
    // Entry i belongs to point i, hence the leading 0. Undrawn segments count too, so in Fill mode
    // the texture does not restart after a gap.
    _lengthFromStart.clear();
    _lengthFromStart.push_back(0.0f);
    _totalLengthFromStart = 0.0f;
    for (int j = 1; j < n; ++j) {
        _totalLengthFromStart += Distance(P(j - 1), P(j));
        _lengthFromStart.push_back(_totalLengthFromStart);
    }
    if (textureMode != TextureMode::StretchBetweenGaps) return;

    std::vector<float>& u = _lengthBetweenGapsNormalized;
    u.assign(static_cast<std::size_t>(n), 0.0f);
    bool inside = false;
    float streakStart = 0.0f;
    float streakLen = 0.0f;
    float loopLen = 0.0f;
    if (_points[0].gap) {
        u[0] = 0.0f;
    } else if (loopEndStartStreak) {
        // The first run goes on from the last one, so u starts part way. With back = 20 and fwd =
        // 10, point 0 gets 20 / 30, and streakStart = -20 puts a point 10 along at (10 + 20) / 30
        // = 1.
        const float back = BackwardStreakLength(n - 1);
        const float fwd = ForwardStreakLength(0);
        loopLen = back + fwd;
        u[0] = Share(back, loopLen);
        inside = true;
        streakStart = -back;
        streakLen = loopLen;
    } else {
        inside = true;
        streakLen = ForwardStreakLength(0);
    }
    for (int j = 1; j < n; ++j) {
        const float dist = _lengthFromStart[static_cast<std::size_t>(j)];
        if (_points[static_cast<std::size_t>(j)].gap) {
            if (inside) u[static_cast<std::size_t>(j - 1)] = 1.0f;
            u[static_cast<std::size_t>(j)] = 0.0f;
            streakStart = dist;
            inside = false;
        } else if (inside) {
            u[static_cast<std::size_t>(j)] = Share(dist - streakStart, streakLen);
        } else {
            streakLen = ForwardStreakLength(j - 1);
            const float whole = loopEndStartStreak && j == n - 1 ? loopLen : streakLen;
            u[static_cast<std::size_t>(j)] = Share(dist - streakStart, whole);
            inside = true;
        }
    }
}

void UILineRenderer::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    const int n = _numPoints;
    if (n < 2) return;
    const Engine::RectTransform& space = GetRectTransform();
    _local.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) _local[static_cast<std::size_t>(i)] = _points[static_cast<std::size_t>(i)].GetLocalPoint(space);
    ComputeLengths();

    int first = -1;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (_points[static_cast<std::size_t>(i)].gap) continue;
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0) return;  // every point is a gap

    const float vA = flipTextureY ? 1.0f : 0.0f;
    const float vB = 1.0f - vA;
    const Engine::Color32 colour(GetColor());
    Engine::Vector2 remembered{0.0f, 0.0f};
    bool open = false;
    int k = 0;
    for (int i = first; i < n; ++i) {
        const Point& rec = _points[static_cast<std::size_t>(i)];
        // A gap point with a run open still gets its pair of vertices, which ends the last quad;
        // with none open it adds nothing.
        if (rec.gap && !open) continue;
        const Engine::Vector2 p = P(i);
        Engine::Vector2 d;
        if (i < last) {
            if (i == first) {
                if (syncFirstAndLastNormals) {
                    // Fits a closed path whose last point repeats the first: for A B C D A the
                    // direction at both ends is B - D, so the ends meet at the same angle.
                    d = P(first + 1) - P(std::max(0, n - 2));
                    remembered = d;
                } else {
                    d = P(first + 1) - p;
                }
            } else {
                // The chord between both neighbours gives one direction, so the quads on either
                // side share this pair of vertices.
                d = P(i + 1) - P(i - 1);
            }
        } else if (syncFirstAndLastNormals) {
            d = remembered;
        } else if (i > 0) {
            d = p - P(i - 1);
        } else {
            // The only plain point is point 0: there is no point before it.
            d = P(1) - p;
        }
        d = Normalized(d);
        // The direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
        const Engine::Vector2 left{-d.y, d.x};
        float u = textureUOffset;
        switch (textureMode) {
            case TextureMode::Fill: u += Share(_lengthFromStart[static_cast<std::size_t>(i)], textureScale); break;
            case TextureMode::Stretch:
                u += Share(_lengthFromStart[static_cast<std::size_t>(i)], _totalLengthFromStart) * textureTiling;
                break;
            case TextureMode::StretchBetweenGaps: u += _lengthBetweenGapsNormalized[static_cast<std::size_t>(i)]; break;
        }
        // a + b is 2 x width whatever the offset: width 4 and offset 0.5 give 2 on one side and 6
        // on the other.
        const float a = width * (1.0f - normalOffset);
        const float b = width * (1.0f + normalOffset);
        vh.AddVert({p.x - a * left.x, p.y - a * left.y, 0.0f}, colour, {u, vA, 0.0f, 0.0f});
        vh.AddVert({p.x + b * left.x, p.y + b * left.y, 0.0f}, colour, {u, vB, 0.0f, 0.0f});
        if (open) {
            vh.AddTriangle(k, k + 1, k + 2);
            vh.AddTriangle(k + 1, k + 3, k + 2);
            // k is the first vertex of the pair that the next quad starts from. Within a run that
            // is the pair just added; after a gap it is the next pair to come, so k skips both.
            k += rec.gap ? 4 : 2;
        }
        open = !rec.gap;
    }
}

// ---- UIDashedLineRenderer ----------------------------------------------------------

UILineRenderer* UIDashedLineRenderer::LineRenderer() {
    if (_lineRenderer.Get() == nullptr) _lineRenderer = Engine::Ref<UILineRenderer>(GetComponent<UILineRenderer>());
    return _lineRenderer.Get();
}

UISpline* UIDashedLineRenderer::UISpline() {
    if (_uiSpline.Get() == nullptr) _uiSpline = Engine::Ref<Framework::UI::UISpline>(GetComponent<Framework::UI::UISpline>());
    return _uiSpline.Get();
}

void UIDashedLineRenderer::OnEnable() {
    UIBehaviour::OnEnable();
    Rebuild();
}

void UIDashedLineRenderer::LateUpdate() { Rebuild(); }

void UIDashedLineRenderer::Rebuild() {
    // Written back to the fields. A period above 0 is what lets fmod and the loop below work.
    dashSize = std::max(dashSize, 0.01f);
    gapSize = std::max(gapSize, 0.01f);
    UILineRenderer* line = LineRenderer();
    Framework::UI::UISpline* spline = UISpline();
    if (line == nullptr) return;
    // Done before the spline is looked at, so a missing or empty spline clears the line.
    line->SetNumPoints(0);
    if (spline != nullptr && !spline->SplinePoints().empty()) {
        using End = Framework::UI::UISpline::EndOfPathInstruction;
        const float length = spline->Length();
        const float dash = dashSize;
        float gap = gapSize;
        if (niceLoop) {
            // Length 95 with 10 + 10: m = 4 and the 15 left over is shared out, so gap = 13.75 and
            // 4 x 23.75 = 95.
            const float m = std::trunc(length / (dash + gap));
            // Shorter than one period (or no length): one dash at most.
            gap = m > 0.0f ? gap + (length - (dash + gap) * m) / m : INFINITY;
        }
        const float period = dash + gap;
        float phase = std::fmod(offset, period);
        // fmod keeps the sign of offset. An offset of -5 in a period of 20 becomes 15, which is 5
        // into a gap of 10 after a dash of 10: the first gap is 5 long.
        if (phase < 0.0f) phase += period;
        bool inGap = phase > dash;
        // Only the first piece is cut short by the phase; full lengths follow.
        float pendingGap = gap;
        float pendingDash = dash;
        if (inGap) {
            pendingGap = std::fabs(gap - (phase - dash));
        } else {
            pendingDash = std::fabs(dash - phase);
        }
        float s = 0.0f;
        while (s <= length) {
            // At the very end Loop would give the start: on an open path the
            // last dash would then run from the start over the whole path.
            const Engine::Vector3 p = spline->GetPointAt(s, s < length ? End::Loop : End::Stop);
            float step;
            if (inGap) {
                line->AddGap(p.x, p.y);
                step = pendingGap;
                pendingGap = gap;
            } else {
                // A dash is a point at its start and a gap point at its end, so it is one straight
                // quad however the path curves between them.
                line->AddPoint(p.x, p.y);
                step = pendingDash;
                pendingDash = dash;
            }
            inGap = !inGap;
            const float next = s + step;
            // A step lost in the float spacing of a very long path would never end.
            if (next <= s && step > 0.0f) break;
            s = next;
        }
        const Engine::Vector3 p = spline->GetPointAt(length, End::Stop);
        // inGap now names the piece that would come next. If it is a gap, a dash is still open and
        // the gap point closes it at the end of the path; otherwise the lone point draws nothing.
        if (inGap) {
            line->AddGap(p.x, p.y);
        } else {
            line->AddPoint(p.x, p.y);
        }
    }
    line->Redraw();
}

}  // namespace Framework::UI
