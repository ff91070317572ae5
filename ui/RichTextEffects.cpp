/*
 * Changes the colours and vertices of a text just before it is rendered. A host component listens
 * to its text's onPreRenderText and runs up to four effects in a fixed order, each working on what
 * the one before left in the TextInfo. Before each one it follows the copy links, first between
 * hosts and then between single effects, to find whose settings apply. Setters reach the text
 * through the owner's SetDirty, which asks for a rebuild and so for another pass. Bounds are
 * measured for the host's own text, even when the effect belongs to another host.
 */
#include "ui/RichTextEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Framework::UI::RichText {

namespace {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// Distance, in the curve's 0 .. 1 range, between the two samples that give its slope.
constexpr float kSlopeStep = 0.0001f;

// The effects divide by width or height, so a zero, infinite or NaN size has to stop them before
// any vertex is touched.
bool UsableSize(const Engine::Rect& r) {
    return r.width != 0.0f && r.height != 0.0f && std::isfinite(r.width) && std::isfinite(r.height);
}

// Rotation about z by degrees.
Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) {
    // Positive angles turn counter-clockwise with y up: (1, 0) by 90 degrees becomes (0, 1).
    const float a = degrees * kDeg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The angle of a slope vector in degrees, 0 .. 360: acos of the unit x, and
// 360 minus that when the slope does not rise.
float SlopeAngle(float dx, float dy) {
    const float len = std::sqrt(dx * dx + dy * dy);
    // Written as a negated comparison so that a NaN length is caught as well as zero; both give no
    // turn.
    if (!(len > 0.0f) || !std::isfinite(len)) return 0.0f;
    // Rounding can push dx / len slightly past 1, where acos gives NaN. A slope of (1, 1) gives 45
    // and (1, -1) gives 360 - 45 = 315; a flat one gives 360, which is the same turn as 0.
    const float a = std::acos(std::clamp(dx / len, -1.0f, 1.0f)) * kRad2Deg;
    return dy > 0.0f ? a : 360.0f - a;
}

// Points into the mesh arrays of a TextInfo, so writes change the text directly. It is valid only
// while those arrays are not resized.
struct Quad {
    Engine::Vector3* v;  // BL, TL, TR, BR
    Engine::Color32* c;
};

// The four vertices of a visible character, or none.
bool QuadOf(Engine::TextInfo& info, int i, Quad& q) {
    // The caller's count may be larger than the stored characters; the extra indices are skipped
    // here.
    if (i >= static_cast<int>(info.characterInfo.size())) return false;
    const Engine::TextCharacterData& ch = info.characterInfo[static_cast<std::size_t>(i)];
    if (!ch.isVisible) return false;
    if (ch.materialReferenceIndex < 0 || ch.materialReferenceIndex >= static_cast<int>(info.meshInfo.size())) return false;
    Engine::TextMeshData& mesh = info.meshInfo[static_cast<std::size_t>(ch.materialReferenceIndex)];
    // All four entries must exist in both arrays: with 12 vertices a start of 8 passes and 9 does
    // not.
    if (ch.vertexIndex < 0 || ch.vertexIndex + 4 > static_cast<int>(mesh.vertices.size()) ||
        ch.vertexIndex + 4 > static_cast<int>(mesh.colors32.size())) {
        return false;
    }
    q.v = &mesh.vertices[static_cast<std::size_t>(ch.vertexIndex)];
    q.c = &mesh.colors32[static_cast<std::size_t>(ch.vertexIndex)];
    return true;
}

// Moves a character to the curve at its baseline midpoint and turns it.
void BendCharacter(Quad& q, float baseline, float lift, float angle) {
    // Taken before the loop, which overwrites the corners it is computed from.
    const float midX = (q.v[0].x + q.v[2].x) * 0.5f;
    for (int k = 0; k < 4; ++k) {
        // The turn is made about the baseline midpoint and the lift is added afterwards, so the
        // angle does not change where the character sits on the curve. The z value stays as it
        // was.
        const Engine::Vector2 r = Rotate({q.v[k].x - midX, q.v[k].y - baseline}, angle);
        q.v[k].x = r.x + midX;
        q.v[k].y = r.y + lift + baseline;
    }
}

// Shared by both bend effects; the curve is anything callable with a place along the width. The
// caller must have checked the bounds with UsableSize, since the width is a divisor.
template <typename Curve>
void BendAlong(const Curve& curve, const EffectBoundsInfo& b, int count, Engine::TextInfo& info, float scale,
               float verticalOffset, bool align, float addAngle, float slopeWidth) {
    const Engine::Rect& r = b.bounds;
    for (int i = 0; i < count; ++i) {
        Quad q;
        if (!QuadOf(info, i, q)) continue;
        const float midX = (q.v[0].x + q.v[2].x) * 0.5f;
        // The character's middle as a share of the width: with xMin -100, width 200 and midX -50
        // this is 50 / 200 = 0.25. A curve value of 2 there and a scale of 3 lift the character by
        // 6, plus the vertical offset.
        const float x0 = (midX - r.xMin()) / r.width;
        const float y0 = curve(x0);
        const float y1 = curve(x0 + kSlopeStep);
        float angle = addAngle;
        // Both parts of the slope are in text units: the step is multiplied by the width and the
        // curve difference by the scale. Without that, the angle would not match the curve as
        // drawn.
        if (align) angle += SlopeAngle(kSlopeStep * slopeWidth, (y1 - y0) * scale);
        BendCharacter(q, info.characterInfo[static_cast<std::size_t>(i)].baseLine, y0 * scale + verticalOffset, angle);
    }
}

}  // namespace

// ---- base -----------------------------------------------------------------------

void RichTextBaseEffect::SetEnabled(bool v) {
    enabled = v;
    SetDirty();
}

void RichTextBaseEffect::SetBounds(EffectBounds v) {
    bounds = v;
    SetDirty();
}

void RichTextBaseEffect::SetCopyFrom(bool v) {
    copyFrom = v;
    SetDirty();
}

void RichTextBaseEffect::SetCopyFromSource(RichTextAdvancedEffects* source) {
    copyFromSource = Engine::Ref<RichTextAdvancedEffects>(source);
    SetDirty();
}

// The owner is set when a host builds its effect list. Before that a setter only stores its value,
// and the host's OnEnable asks for the rebuild.
void RichTextBaseEffect::SetDirty() {
    if (_owner != nullptr) _owner->SetDirty();
}

// ---- gradient -------------------------------------------------------------------

void RichTextGradientEffect::SetGradient(const Engine::Gradient& g) {
    gradient = g;
    SetDirty();
}

void RichTextGradientEffect::SetOverrideAlpha(bool v) {
    overrideAlpha = v;
    SetDirty();
}

void RichTextGradientEffect::SetDirection(GradientDirection v) {
    direction = v;
    SetDirty();
}

void RichTextGradientEffect::SetMode(ColorMode v) {
    colorMode = v;
    SetDirty();
}

void RichTextGradientEffect::Apply(const EffectBoundsInfo& b, int count, Engine::TextInfo& info, float /*time*/) {
    const Engine::Rect& r = b.bounds;
    // A box without width or height has no place along it.
    if (!UsableSize(r)) return;
    // Channels are widened to int, so the product cannot overflow: 200 and 100 give 20000 / 255 =
    // 78. A factor of 255 leaves the other value unchanged.
    auto mul = [](int g, int o) { return static_cast<std::uint8_t>(g * o / 255); };
    // Clamped before narrowing: 200 + 100 gives 255 instead of wrapping round to 44.
    auto add = [](int g, int o) { return static_cast<std::uint8_t>(std::min(g + o, 255)); };
    for (int i = 0; i < count; ++i) {
        Quad q;
        if (!QuadOf(info, i, q)) continue;
        for (int k = 0; k < 4; ++k) {
            // Horizontal runs from 0 at the left edge to 1 at the right, vertical from 0 at the
            // top to 1 at the bottom. Each corner is evaluated separately, so the colour also
            // changes within a character.
            const float t = direction == GradientDirection::Horizontal ? (q.v[k].x - r.xMin()) / (r.xMax() - r.xMin())
                                                                       : (q.v[k].y - r.yMax()) / (r.yMin() - r.yMax());
            const Engine::Color32 g(gradient.Evaluate(t));
            const Engine::Color32 o = q.c[k];
            Engine::Color32 out = o;
            switch (colorMode) {
                case ColorMode::Replace:
                    out = g;
                    // Without overrideAlpha the vertex keeps its own alpha in every mode, so the
                    // gradient cannot alter a fade already in the colours.
                    if (!overrideAlpha) out.a = o.a;
                    break;
                case ColorMode::Multiply:
                    out = {mul(g.r, o.r), mul(g.g, o.g), mul(g.b, o.b), overrideAlpha ? mul(g.a, o.a) : o.a};
                    break;
                case ColorMode::Add:
                    out = {add(g.r, o.r), add(g.g, o.g), add(g.b, o.b), overrideAlpha ? add(g.a, o.a) : o.a};
                    break;
            }
            q.c[k] = out;
        }
    }
}

// ---- bend -----------------------------------------------------------------------

RichTextBendEffect::RichTextBendEffect()
    : vertexCurve({Engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(0.25f, 2.0f, 0.0f, 0.0f),
                   Engine::Keyframe(0.5f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(0.75f, 2.0f, 0.0f, 0.0f),
                   Engine::Keyframe(1.0f, 0.0f, 0.0f, 0.0f)}) {}

// The constructor's curve has two humps, with 2 at a quarter and three quarters of the width and 0
// at both ends and the middle; curveScale turns these values into text units.
void RichTextBendEffect::Apply(const EffectBoundsInfo& b, int count, Engine::TextInfo& info, float /*time*/) {
    if (!UsableSize(b.bounds)) return;
    auto curve = [this](float x) { return vertexCurve.Evaluate(x); };
    BendAlong(curve, b, count, info, curveScale, curveVerticalOffset, alightCharactersToCurve, characterAddAngle,
              b.bounds.width);
}

// ---- extended bend -------------------------------------------------------------------

RichTextBendExtendedEffect::RichTextBendExtendedEffect()
    : remap(1.0f, Engine::AnimationCurve({Engine::Keyframe(0.0f, -1.0f), Engine::Keyframe(1.0f, -1.0f)}),
            Engine::AnimationCurve({Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 1.0f)})) {}

void RichTextBendExtendedEffect::SetRemap(const Engine::MinMaxCurve& v) {
    remap = v;
    SetDirty();
}

void RichTextBendExtendedEffect::SetProjectVerticesOnCurve(bool v) {
    projectVerticesOnCurve = v;
    SetDirty();
}

void RichTextBendExtendedEffect::SetCurveScale(float v) {
    curveScale = v;
    SetDirty();
}

void RichTextBendExtendedEffect::SetCharacterAddAngle(float v) {
    _characterAddAngle = v;
    SetDirty();
}

void RichTextBendExtendedEffect::SetCurveVerticalOffset(float v) {
    _curveVerticalOffset = v;
    SetDirty();
}

// Works in two ways, chosen by the remap mode. A single curve moves and turns whole characters,
// while two curves stretch the text between a lower and an upper edge. In other modes the vertices
// stay untouched.
void RichTextBendExtendedEffect::Apply(const EffectBoundsInfo& b, int count, Engine::TextInfo& info, float /*time*/) {
    const Engine::Rect& r = b.bounds;
    if (!UsableSize(r)) return;
    if (remap.mode == Engine::MinMaxCurveMode::Curve) {
        auto curve = [this](float x) { return remap.curveMax.Evaluate(x) * remap.curveMultiplier; };
        // In this mode projectVerticesOnCurve decides whether characters turn with the slope.
        BendAlong(curve, b, count, info, curveScale, _curveVerticalOffset, projectVerticesOnCurve, _characterAddAngle,
                  r.xMax() - r.xMin());
        return;
    }
    if (remap.mode != Engine::MinMaxCurveMode::TwoCurves) return;
    const float cy = r.center().y;
    const float h = r.height;
    // Scales both edges, so a larger value moves the top and bottom curves apart as well as making
    // them steeper.
    const float k = remap.curveMultiplier * curveScale;
    // The vertex's place in -1 .. 1 of the bounds, mapped onto bottom .. top
    // and measured from the bounds' centre.
    auto scaleVertex = [&](Engine::Vector3& v, float top, float bottom) {
        // With top 1, bottom -1 and no offset the vertex stays put. With centre 0 and height 100,
        // y = 50 gives f = 0.75 and -1 + 0.75 * 2 = 0.5, which is 50 again; raising top to 2 gives
        // -1 + 0.75 * 3 = 1.25, so y becomes 125.
        const float f = ((v.y + _curveVerticalOffset - cy) / h + 1.0f) * 0.5f;
        v.y = cy + (bottom + f * (top - bottom)) * h;
    };
    for (int i = 0; i < count; ++i) {
        Quad q;
        if (!QuadOf(info, i, q)) continue;
        const float midX = (q.v[0].x + q.v[2].x) * 0.5f;
        // Projecting samples the curves at the left and right edge separately, so a character can
        // be slanted. Otherwise both sides use the middle and get the same stretch.
        const float tLeft = ((projectVerticesOnCurve ? q.v[0].x : midX) - r.xMin()) / r.width;
        const float tRight = ((projectVerticesOnCurve ? q.v[2].x : midX) - r.xMin()) / r.width;
        const float topL = remap.curveMax.Evaluate(tLeft) * k;
        const float bottomL = remap.curveMin.Evaluate(tLeft) * k;
        const float topR = remap.curveMax.Evaluate(tRight) * k;
        const float bottomR = remap.curveMin.Evaluate(tRight) * k;
        // Corners 0 and 1 form the left side, 2 and 3 the right. Only y is written, so the x
        // values sampled above stay valid.
        scaleVertex(q.v[0], topL, bottomL);
        scaleVertex(q.v[1], topL, bottomL);
        scaleVertex(q.v[2], topR, bottomR);
        scaleVertex(q.v[3], topR, bottomR);
    }
}

// ---- character jitter -------------------------------------------------------------

void RichTextCharacterJitterEffect::Apply(const EffectBoundsInfo& /*b*/, int count, Engine::TextInfo& info, float time) {
    // Entries that remain keep their timers and values, so a longer text does not restart the
    // characters before it. Invisible characters have an entry too, which keeps the index equal to
    // the character index.
    _characterParams.resize(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        Quad q;
        if (!QuadOf(info, i, q)) continue;
        const float midX = (q.v[0].x + q.v[2].x) * 0.5f;
        Engine::Vector3 pivot;
        if (_pivot == PivotPoint::Center) {
            pivot = {midX, (q.v[0].y + q.v[2].y) * 0.5f, (q.v[0].z + q.v[2].z) * 0.5f};
        } else {
            pivot = {midX, info.characterInfo[static_cast<std::size_t>(i)].baseLine, 0.0f};
        }
        auto& params = _characterParams[static_cast<std::size_t>(i)].vertexParams;
        // A reference, not a copy: vertex 0 is handled first, so the others read the values it has
        // just been given.
        const VertexParam& first = params[0];
        for (int j = 0; j < 4; ++j) {
            VertexParam& p = params[static_cast<std::size_t>(j)];
            // Each of the four properties chooses on its own between a value per vertex and the
            // one of vertex 0. When the update mode is not per vertex, the other corners take over
            // vertex 0's next time and fall due together with it.
            if (p.nextUpdateTime <= time) {
                const bool own = j == 0;
                p.nextUpdateTime = _updateMode == JitterMode::PerVertex || own ? time + _updateInterval.GetRandom()
                                                                               : first.nextUpdateTime;
                p.offset = _offsetMode == JitterMode::PerVertex || own
                               ? Engine::Vector2{_positionXJitter.GetRandom(), _positionYJitter.GetRandom()}
                               : first.offset;
                p.angle = _rotationMode == JitterMode::PerVertex || own ? _rotationJitter.GetRandom() : first.angle;
                if (_scaleMode == JitterMode::PerVertex || own) {
                    // One random number serves both axes, so the proportions are kept.
                    const float s = _scale.GetRandom();
                    p.scale = {s, s};
                } else {
                    p.scale = first.scale;
                }
            }
            Engine::Vector3& v = q.v[j];
            // Scaled about the pivot, then turned, then shifted; the offset is therefore neither
            // scaled nor rotated. The order of these steps matters to the result.
            const Engine::Vector2 local{(v.x - pivot.x) * p.scale.x, (v.y - pivot.y) * p.scale.y};
            const Engine::Vector2 turned = Rotate(local, p.angle);
            v = {pivot.x + turned.x + p.offset.x, pivot.y + turned.y + p.offset.y, pivot.z};
        }
    }
}

// ---- host -----------------------------------------------------------------------

RichTextAdvancedEffects::RichTextAdvancedEffects(const RichTextAdvancedEffects& o)
    : UIBehaviour(o),
      gradientEffect(o.gradientEffect),
      bendEffect(o.bendEffect),
      bendExtendedEffect(o.bendExtendedEffect),
      characterJitterEffect(o.characterJitterEffect),
      copyFrom(o.copyFrom),
      source(o.source) {}

// The text's listener is bound to this object and must not outlive it.
RichTextAdvancedEffects::~RichTextAdvancedEffects() { Unsubscribe(); }

const std::vector<RichTextBaseEffect*>& RichTextAdvancedEffects::GetEffects() {
    if (_effects.empty()) {
        // The position in this list identifies an effect across hosts and is also the order of
        // application: colours first, then jitter, then the bends, which therefore see the
        // jittered vertices. The pointers lead to this host's own members, so the copy constructor
        // does not take the list over.
        _effects = {&gradientEffect, &characterJitterEffect, &bendEffect, &bendExtendedEffect};
        for (RichTextBaseEffect* e : _effects) e->SetOwner(this);
    }
    return _effects;
}

namespace {

// A short list of hosts already seen on a chain of links, without allocating.
class Visited {
public:
    bool Contains(const RichTextAdvancedEffects* h) const {
        return std::find(_hosts.begin(), _hosts.begin() + _count, h) != _hosts.begin() + _count;
    }
    // False when full: a chain that long is treated as a cycle.
    bool Add(const RichTextAdvancedEffects* h) {
        if (_count == static_cast<int>(_hosts.size())) return false;
        _hosts[static_cast<std::size_t>(_count++)] = h;
        return true;
    }

private:
    std::array<const RichTextAdvancedEffects*, 64> _hosts{};
    int _count = 0;
};

// A missing or disabled source ends a chain in GetEffect, and the last host reached supplies the
// settings.
bool Usable(const RichTextAdvancedEffects* h) { return h != nullptr && h->IsEnabled(); }

}  // namespace

// Finds the effect that really applies at an index, or null when the index is out of range or the
// effect is switched off. The result may belong to another host, so its settings and its running
// state are shared with that host.
RichTextBaseEffect* RichTextAdvancedEffects::GetEffect(int index) {
    if (index < 0 || index >= kEffectCount) return nullptr;
    RichTextAdvancedEffects* host = this;
    Visited hosts;
    hosts.Add(host);
    // Host links come first. If A copies B and B copies C, C is used; if B copies A instead, A is
    // already in the list and the walk stops at B.
    while (host->copyFrom && Usable(host->source.Get())) {
        RichTextAdvancedEffects* next = host->source.Get();
        if (hosts.Contains(next) || !hosts.Add(next)) break;
        host = next;
    }
    RichTextBaseEffect* effect = host->GetEffects()[static_cast<std::size_t>(index)];
    // Tested before the effect's own links are followed: an effect switched off here stays off
    // whatever its source says. The effect at the end of the links is checked by OnPreRenderText.
    if (!effect->enabled) return nullptr;
    Visited links;
    links.Add(host);
    // Here only this one effect is followed, so the host links of each source are not considered.
    while (effect->copyFrom && Usable(effect->copyFromSource.Get())) {
        RichTextAdvancedEffects* next = effect->copyFromSource.Get();
        if (links.Contains(next) || !links.Add(next)) break;
        effect = next->GetEffects()[static_cast<std::size_t>(index)];
    }
    return effect;
}

// Follows both kinds of link to the host at their end. Unlike GetEffect, it does not ask whether a
// source is enabled.
RichTextAdvancedEffects* RichTextAdvancedEffects::GetMostTopOwnerOfEffect(RichTextBaseEffect* effect, int index) {
    if (effect == nullptr || index < 0 || index >= kEffectCount) return nullptr;
    // Effect-level links can form a cycle too: each host is followed once.
    Visited links;
    while (effect->copyFrom && effect->copyFromSource.Get() != nullptr) {
        RichTextAdvancedEffects* host = effect->copyFromSource.Get();
        Visited chain;
        chain.Add(host);
        while (host->copyFrom && host->source.Get() != nullptr) {
            host = host->source.Get();
            // A host chain that leads back here would go round again, so this host is the answer.
            if (host == this) return this;
            if (chain.Contains(host) || !chain.Add(host)) break;
        }
        if (links.Contains(host) || !links.Add(host)) break;
        // GetEffects also sets the owners, so Owner below is filled in for an effect reached
        // through a link.
        effect = host->GetEffects()[static_cast<std::size_t>(index)];
    }
    return effect->Owner();
}

Engine::Text* RichTextAdvancedEffects::TextComponent() {
    // Looked up again whenever the reference is empty, so a text added after the first call is
    // still found.
    if (_textComponent.Get() == nullptr) _textComponent = Engine::Ref<Engine::Text>(GetComponent<Engine::Text>());
    return _textComponent.Get();
}

void RichTextAdvancedEffects::SetDirty() {
    Engine::Text* t = TextComponent();
    if (t == nullptr) return;
    t->SetVerticesDirty();
    t->SetLayoutDirty();
    t->SetMaterialDirty();
}

void RichTextAdvancedEffects::Subscribe() {
    // Removing first keeps it to one listener, even if Subscribe runs twice; with two, every
    // effect would be applied twice in a pass.
    Unsubscribe();
    Engine::Text* t = TextComponent();
    if (t == nullptr) return;
    t->onPreRenderText.Add(Engine::Delegate::Of<&RichTextAdvancedEffects::OnPreRenderText>(this));
    _subscribedTo = t;
}

void RichTextAdvancedEffects::Unsubscribe() {
    if (_subscribedTo == nullptr) return;
    // Only while the text lives: a destroyed text took its listeners along.
    if (_textComponent.Get() == _subscribedTo) {
        _subscribedTo->onPreRenderText.Remove(Engine::Delegate::Of<&RichTextAdvancedEffects::OnPreRenderText>(this));
    }
    _subscribedTo = nullptr;
}

void RichTextAdvancedEffects::OnEnable() {
    UIBehaviour::OnEnable();
    // Repeated although GetEffects sets owners, because it does so only when it first builds the
    // list.
    for (RichTextBaseEffect* e : GetEffects()) e->SetOwner(this);
    Subscribe();
    SetDirty();
}

void RichTextAdvancedEffects::OnDisable() {
    Unsubscribe();
    UIBehaviour::OnDisable();
}

void RichTextAdvancedEffects::Update() {
    if (TextComponent() == nullptr) return;
    for (RichTextBaseEffect* e : GetEffects()) {
        if (e->enabled && e->UpdateEveryFrame()) {
            // One request covers the whole text, so the first effect that needs a pass every frame
            // ends the search.
            SetDirty();
            return;
        }
    }
}

// Runs the effects on the finished vertices. Each kind of bounds is measured when an effect first
// needs it and then reused, so a pass measures at most twice, and effects using the same kind
// share one box even after earlier ones have moved vertices.
void RichTextAdvancedEffects::OnPreRenderText(Engine::TextInfo& info) {
    _lastPassMeasurements = 0;
    if (info.characterCount == 0) return;
    Engine::Text* text = TextComponent();
    if (text == nullptr) return;
    const float time = Engine::Time::ScaledTime();
    bool textMeasured = false;
    bool rectMeasured = false;
    for (int index = 0; index < static_cast<int>(GetEffects().size()); ++index) {
        RichTextBaseEffect* effect = GetEffect(index);
        // A linked source may itself be switched off, which GetEffect does not test at the end of
        // the links.
        if (effect == nullptr || !effect->enabled) continue;
        BoundsInfo* b = nullptr;
        if (effect->bounds == EffectBounds::TextBounds) {
            if (!textMeasured) {
                const Engine::Bounds tb = text->GetTextBounds();
                const Engine::Vector3 mn = tb.min();
                const Engine::Vector3 mx = tb.max();
                // Turns the minimum and maximum corners into a corner and a size: x from -30 to 70
                // becomes x -30 with width 100.
                _textBoundsInfo.bounds = Engine::Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
                textMeasured = true;
                ++_lastPassMeasurements;
            }
            b = &_textBoundsInfo;
        } else {
            if (!rectMeasured) {
                _rectBoundsInfo.bounds = text->GetRect();
                rectMeasured = true;
                ++_lastPassMeasurements;
            }
            b = &_rectBoundsInfo;
        }
        effect->Apply(*b, info.characterCount, info, time);
    }
}

}  // namespace Framework::UI::RichText
