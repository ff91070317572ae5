/*
 * Turns a snake's render points into vertex, uv, colour, clipping and index lists, then hands them
 * to a mesh or to a UI helper. GenerateMesh runs BuildLists and uploads the result, while
 * FillVertexHelperWithBodyInfo builds nothing and copies what the last build left. Both work on
 * one static set of lists, so a new build overwrites the previous snake's data. Sprite rectangles
 * come from a cache kept beside the lists, which outlives the builds.
 */
#include "arena/legacy/SnakeMesh.h"

#include <cmath>

#include "arena/snake/ISkinDef.h"
#include "arena/view/SnakeQuads.h"
#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"
#include "shell/challenges/HatChallenge.h"

namespace Arena {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// The boost bulge: render points per wave, its height and its phase speed.
constexpr float kWavePoints = SnakeRender::WavePoints;
constexpr float kBulgeAmplitude = SnakeRender::BulgeAmplitude;
constexpr float kBulgePhaseScale = SnakeRender::BulgePhaseScale;
constexpr float kMinSpeedFactor = SnakeRender::LightsMinSpeedFactor;

}  // namespace

SnakeMesh::StaticLists::StaticLists() {
    vertices.reserve(STARTUP_LIST_CAPACITY);
    uvs.reserve(STARTUP_LIST_CAPACITY);
    colors.reserve(STARTUP_LIST_CAPACITY);
    clipping.reserve(STARTUP_LIST_CAPACITY);
    triangles.reserve(STARTUP_LIST_CAPACITY * 3);
}

// Clearing a vector keeps its capacity, so later builds reuse the memory. clippingData is not
// touched and carries over from build to build.
void SnakeMesh::StaticLists::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    clipping.clear();
    triangles.clear();
}

SnakeMesh::StaticLists& SnakeMesh::Lists() {
    // Held through a pointer: a preview destroyed at exit may still clear them.
    static auto* lists = new StaticLists();
    return *lists;
}

SnakeMesh::SnakeMesh() : _mesh(std::make_unique<Engine::Mesh>("SnakeMesh")) { _mesh->MarkDynamic(); }

SnakeMesh::~SnakeMesh() = default;

void SnakeMesh::Clear() {
    if (_mesh) _mesh->Clear();
}

void SnakeMesh::Dispose() { _mesh.reset(); }

// Entries are keyed by sprite address and stay until this call, so it has to run before a freed
// sprite's address can be reused by another sprite.
void SnakeMesh::InitStatic() { Lists().clippingData.clear(); }

// A null sprite gives a default ClippingData. A sprite without a usable texture is measured
// against NoTextureSize and not cached, so a later call measures it again once its texture has a
// size.
SnakeMesh::ClippingData SnakeMesh::GetSpriteClipping(const Engine::Sprite* sprite) {
    if (sprite == nullptr) return ClippingData{};
    const Engine::Texture2D* texture = sprite->GetTexture();
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
        return SnakeRender::ComputeSpriteClipping(sprite, NoTextureSize, NoTextureSize);
    }
    auto& cache = Lists().clippingData;
    if (auto it = cache.find(sprite); it != cache.end()) return it->second;
    const ClippingData d = SnakeRender::ComputeSpriteClipping(sprite, static_cast<float>(texture->Width()),
                                                              static_cast<float>(texture->Height()));
    cache.emplace(sprite, d);
    return d;
}

void SnakeMesh::BuildLists(const InputData& in, bool drawSilhouette, float colorOffset) {
    StaticLists& l = Lists();
    // Clearing comes before the input checks, so a rejected input leaves empty lists and not the
    // previous snake's.
    l.Clear();
    if (in.renderPoints == nullptr || in.skin == nullptr) return;
    const std::vector<SnakeRenderPoint>& points = *in.renderPoints;
    // The stated count may exceed the vector or be negative. A count of 4 with an empty vector
    // gives 0, and -3 stays -3; both stop at the next check.
    const int count = Engine::Mathf::Min(in.numRenderPoints, static_cast<int>(points.size()));
    if (count <= 0) return;
    const ISkinDef& skin = *in.skin;

    const ClippingData bodyClip = GetSpriteClipping(skin.SkinTexture());
    const ClippingData headClip = GetSpriteClipping(skin.HeadTexture());
    // Without a sprite, or with zero width or size, uPerUnit is 0 and no division by zero happens.
    // A 64 x 32 sprite at size 20 gives 32 / (20 x 64) = 0.025, one repeat every 40 units.
    const Engine::Sprite* bodySprite = skin.SkinTexture();
    // u per world unit along the path: one sprite every size x width / height.
    const float uPerUnit = bodySprite != nullptr && bodySprite->GetRect().width > 0.0f && in.size > 0.0f
                               ? bodySprite->GetRect().height / (in.size * bodySprite->GetRect().width)
                               : 0.0f;
    const bool deform = !in.dead && in.speedFactor > kMinSpeedFactor;
    const float halfSize = in.size * 0.5f;
    // The cosine term runs from 0 to 1, so the bulge widens the body and does not narrow it. With
    // size 20, speed factor 1 and phase 0, point 0 gets 0 and a point half a wave along gets 10 x
    // 1 x 1 x 0.3 = 3.
    auto Deform = [&](int i) {
        return halfSize * in.speedFactor *
               (0.5f - 0.5f * std::cos(static_cast<float>(i) / kWavePoints * Engine::Mathf::TwoPI +
                                       kBulgePhaseScale * in.lightPhase)) *
               kBulgeAmplitude;
    };
    // The skin's scale applies to the radius alone; the bulge is added afterwards, unscaled.
    auto RadiusAt = [&](int i) {
        float r = in.radius * skin.GetDeformScaleAt(i);
        if (deform) r += Deform(i);
        return r;
    };
    const bool gradient = skin.UseFullLengthGradient();
    auto BodyColor = [&](const SnakeRenderPoint& p) {
        if (drawSilhouette) return SilhouetteColor;
        return gradient ? p.gradientedColor : Color::White();
    };

    SnakeQuadLists b{l.vertices, l.uvs, l.colors, l.clipping, l.triangles};
    const int last = count - 1;

    // The back quad goes in first so that its triangles precede the strip's. It takes the colour
    // of the point before the tail, and the check for two points keeps last - 1 valid.
    if (skin.HasBackTexture() && count >= 2) {
        const ClippingData backClip = GetSpriteClipping(skin.BackTexture());
        const SnakeRenderPoint& p = points[static_cast<std::size_t>(last)];
        const Color c = drawSilhouette ? SilhouetteColor
                                       : (gradient ? points[static_cast<std::size_t>(last - 1)].gradientedColor
                                                   : Color::White());
        b.SpriteQuad(p.pos, backClip.sprite, backClip.textureRect, c, colorOffset, RadiusAt(last), p.angle, 1.0f,
                     false);
    }

    // The path length from the head to every point, walked once from the head.
    // The strip then runs from the tail; each pair joins the one before it.
    float pathToLast = 0.0f;
    // Points (0, 0), (-4, 0) and (-4, 3) add up to 4 + 3 = 7.
    for (int i = 1; i < count; ++i) {
        const Vector2 d = points[static_cast<std::size_t>(i)].pos - points[static_cast<std::size_t>(i - 1)].pos;
        pathToLast += std::sqrt(d.x * d.x + d.y * d.y);
    }
    float path = pathToLast;
    const float invCount = 1.0f / static_cast<float>(count);
    for (int i = last; i >= 0; --i) {
        const SnakeRenderPoint& p = points[static_cast<std::size_t>(i)];
        // Taking off the segment just passed turns the tail's distance into this point's, so no
        // second array of lengths is needed.
        if (i < last) {
            const Vector2 d = points[static_cast<std::size_t>(i + 1)].pos - p.pos;
            path -= std::sqrt(d.x * d.x + d.y * d.y);
        }
        // Repeated float subtraction can leave a small remainder at the head, so u is set to
        // exactly 0 there.
        const float u = i == 0 ? 0.0f : path * uPerUnit;
        // Must be read before BodyPair appends its two vertices. The pair nearer the tail then
        // starts at base - 2, whether or not a back quad came first.
        const int base = static_cast<int>(l.vertices.size());
        b.BodyPair(p.pos, p.angle, RadiusAt(i), -static_cast<float>(i) * invCount, u, colorOffset, BodyColor(p),
                   bodyClip.textureRect);
        // The tail pair has nothing before it to join. Without a back quad the second pair has
        // base 2, and the join uses vertices 0 to 3.
        if (i < last) b.JoinPairs(base - 2);
    }

    const SnakeRenderPoint& head = points[0];
    // The head follows the bulge but not the skin's per-point scale, which RadiusAt applies to the
    // strip.
    const float headRadius = deform ? in.radius + Deform(0) : in.radius;
    const Color headColor = drawSilhouette ? SilhouetteColor : head.baseColor;
    b.SpriteQuad(head.pos, headClip.sprite, headClip.textureRect, headColor, colorOffset, headRadius,
                 head.angle + in.headVisualRotation, skin.HeadScale(), false);
    if (in.hat != nullptr && in.hat->sprite.Get() != nullptr) {
        const HatParameters& hp = in.hat->type == Shell::ItemType::Glasses ? skin.GlassesParams() : skin.HatParams();
        if (hp.supported) {
            const ClippingData hatClip = GetSpriteClipping(in.hat->sprite.Get());
            // The hat turns with the head's visual rotation only if its parameters ask for it. Its
            // size follows headRadius times the head scale, so it grows with the bulge too.
            const float e = Engine::Mathf::HalfPI + (hp.applyHeadAnimationRotation ? in.headVisualRotation : 0.0f);
            b.HatQuad(head.pos, head.angle, e, hp, in.hat->scale, headRadius * skin.HeadScale(), *in.hat->sprite,
                      hatClip.normalizedPivot, hatClip.textureRect, headColor, colorOffset);
        }
    }
}

// The lists are built even after Dispose has dropped the mesh, so they can still be copied into a
// UI helper.
void SnakeMesh::GenerateMesh(const InputData& input, bool drawSilhouette, float colorOffset) {
    BuildLists(input, drawSilhouette, colorOffset);
    if (!_mesh) return;
    // Emptying the mesh before the check for vertices keeps an old snake from staying visible when
    // the new build is empty.
    _mesh->Clear();
    const StaticLists& l = Lists();
    if (l.vertices.empty()) return;
    _mesh->SetVertices(l.vertices);
    _mesh->SetColors(l.colors);
    _mesh->SetUVs(0, std::span<const Vector4>(l.uvs));
    _mesh->SetUVs(1, std::span<const Vector4>(l.clipping));
    _mesh->SetTriangles(l.triangles, 0, true);
}

bool SnakeMesh::FillVertexHelperWithBodyInfo(Engine::VertexHelper& helper) {
    const StaticLists& l = Lists();
    if (l.vertices.empty()) return false;
    // Indices follow whatever the helper already holds.
    const int first = helper.CurrentVertCount();
    for (std::size_t i = 0; i < l.vertices.size(); ++i) {
        Engine::UIVertex v;
        v.position = {l.vertices[i].x, l.vertices[i].y, 0.0f};
        v.color = Engine::Color32(l.colors[i]);
        v.uv0 = l.uvs[i];
        v.uv1 = l.clipping[i];
        helper.AddVert(v);
    }
    // Writing the bound as t + 2 < size avoids unsigned underflow on an empty list. If the helper
    // already held 4 vertices, triangle 0, 1, 2 is added as 4, 5, 6.
    for (std::size_t t = 0; t + 2 < l.triangles.size(); t += 3) {
        helper.AddTriangle(first + l.triangles[t], first + l.triangles[t + 1], first + l.triangles[t + 2]);
    }
    return true;
}

}  // namespace Arena
