/*
 * Turns a snake's render points into two meshes, one for body, head and hat and one for the boost
 * lights. SetSkin picks the skin and body material; UpdateMeshes then copies the state of snake
 * and view into one input struct, GenerateMeshLists fills vertex lists from it, and Upload hands
 * those to the meshes made in Awake. The lists are shared between instances, so generating and
 * uploading for one snake must finish before the next begins. Sprite rectangles and materials stay
 * in shared caches until InitStatic empties them.
 */
#include "arena/view/SnakeRender.h"

#include <cmath>

#include "arena/data_structures/RenderPoint.h"
#include "arena/snake/ISkinDef.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeFast.h"
#include "arena/view/SnakeQuads.h"
#include "arena/view/SnakeView.h"
#include "engine/core/Mathf.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/food/FoodServices.h"
#include "shell/challenges/HatChallenge.h"
#include "shell/skins/SkinDef.h"

namespace Arena {

namespace {

using DataStructures::RenderPoint;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

constexpr float kTwoPi = Engine::Mathf::TwoPI;
const int kMainTex = Engine::Shader::PropertyToID("_MainTex");
const int kAlphaTex = Engine::Shader::PropertyToID("_AlphaTex");
const int kEnableExternalAlpha = Engine::Shader::PropertyToID("_EnableExternalAlpha");
constexpr const char* kExternalAlphaKeyword = "ETC1_EXTERNAL_ALPHA";

// Scales the alpha the colour already has instead of replacing it: 0.5 faded by 0.5 gives 0.25.
Color WithAlpha(Color c, float k) {
    c.a *= k;
    return c;
}

}  // namespace

SnakeRender::StaticLists::StaticLists() {
    verticesBody.reserve(STARTUP_LIST_CAPACITY);
    uvsBody.reserve(STARTUP_LIST_CAPACITY);
    colorBody.reserve(STARTUP_LIST_CAPACITY);
    clippingBody.reserve(STARTUP_LIST_CAPACITY);
    // Indices outnumber vertices: the strip takes up to six per pair and a quad six per four
    // vertices. The capacity is only a starting size, and longer bodies make the lists grow.
    trianglesBody.reserve(STARTUP_LIST_CAPACITY * 10);
    verticesLights.reserve(STARTUP_LIST_CAPACITY);
    uvLights.reserve(STARTUP_LIST_CAPACITY);
    colorsLights.reserve(STARTUP_LIST_CAPACITY);
    trianglesLights.reserve(STARTUP_LIST_CAPACITY * 10);
}

// Clearing a vector keeps its capacity, so refilling the lists for the next snake normally
// allocates nothing.
void SnakeRender::StaticLists::Clear() {
    verticesBody.clear();
    uvsBody.clear();
    colorBody.clear();
    clippingBody.clear();
    trianglesBody.clear();
    verticesLights.clear();
    uvLights.clear();
    colorsLights.clear();
    trianglesLights.clear();
}

SnakeRender::StaticLists& SnakeRender::Lists() {
    // Created on first use and not deleted, so the lists can still be reached by objects torn down
    // late in program exit.
    static auto* lists = new StaticLists();
    return *lists;
}

SnakeRender::Caches& SnakeRender::GetCaches() {
    // Not deleted at exit either; InitStatic is the way to release what the caches own.
    static auto* caches = new Caches();
    return *caches;
}

SnakeRender::SnakeRender() = default;

// A copy keeps the template's settings; its meshes are made at its own Awake.
SnakeRender::SnakeRender(const SnakeRender& other)
    : Engine::Behaviour(other),
      bodyObject(other.bodyObject),
      lightsObject(other.lightsObject),
      opacity(other.opacity),
      drawSilhouette(other.drawSilhouette),
      silhouetteColor(other.silhouetteColor),
      snakeDeathColorFade(other.snakeDeathColorFade),
      snakeDeathAlphaFade(other.snakeDeathAlphaFade),
      bodyMaterial(other.bodyMaterial),
      lightsMaterial(other.lightsMaterial) {}

SnakeRender::~SnakeRender() = default;

// Gives the child a filter, a renderer and a fresh mesh. The returned struct only points at the
// mesh; ownership goes to _bodyMesh or _lightsMesh, chosen by comparing child with bodyObject, so
// bodyObject must be set before this is called.
SnakeRender::MeshInfo SnakeRender::MakeMeshInfo(Engine::SceneObject* child) {
    MeshInfo info;
    auto* filter = child->GetOrAddComponent<Engine::MeshFilter>();
    info.renderer = Engine::Ref<Engine::MeshRenderer>(child->GetOrAddComponent<Engine::MeshRenderer>());
    auto mesh = std::make_unique<Engine::Mesh>(GetSceneObject()->Name());
    mesh->MarkDynamic();
    // The raw pointers are taken before the move below; they stay valid because moving a
    // unique_ptr does not move the mesh itself.
    info.mesh = mesh.get();
    filter->SetSharedMesh(mesh.get());
    if (child == bodyObject.Get()) {
        _bodyMesh = std::move(mesh);
    } else {
        _lightsMesh = std::move(mesh);
    }
    return info;
}

void SnakeRender::Awake() {
    _snake = GetComponent<SnakeFast>();
    _view = GetComponent<SnakeView>();
    const int snakesLayer = Engine::SortingLayer::NameToID(SnakesLayer);
    // Only a child created here gets its sorting layer set; one assigned beforehand keeps its own
    // settings.
    if (bodyObject.Get() == nullptr) {
        bodyObject = Engine::Ref<Engine::SceneObject>(Engine::SceneObject::Create("Body", GetTransform()));
        bodyObject->GetOrAddComponent<Engine::MeshRenderer>()->SetSortingLayerID(snakesLayer);
    }
    if (lightsObject.Get() == nullptr) {
        lightsObject = Engine::Ref<Engine::SceneObject>(Engine::SceneObject::Create("Lights", GetTransform()));
        auto* r = lightsObject->GetOrAddComponent<Engine::MeshRenderer>();
        r->SetSortingLayerID(snakesLayer);
        r->SetSortingOrder(LightsSortingOrder);
    }
    _bodyMeshInfo = MakeMeshInfo(bodyObject.Get());
    _lightsMeshInfo = MakeMeshInfo(lightsObject.Get());
    // The body gets no material here, since that depends on the skin's texture and is set by
    // SetSkin.
    if (lightsMaterial.Get() != nullptr) _lightsMeshInfo.renderer->SetSharedMaterial(lightsMaterial.Get());
}

void SnakeRender::Start() {
    // Looks again only if Awake found nothing, so a snake already given through SetSkin is not
    // replaced.
    if (_snake == nullptr) _snake = GetComponent<SnakeFast>();
    if (_snake != nullptr) _snakeViewConfig = _snake->GetSnakeViewConfig();
}

void SnakeRender::OnDestroy() {
    // The meshes die with this component; the filters must not keep them.
    for (MeshInfo* info : {&_bodyMeshInfo, &_lightsMeshInfo}) {
        if (info->renderer.Get() != nullptr) {
            if (auto* filter = info->renderer->GetSceneObject()->GetComponent<Engine::MeshFilter>()) {
                filter->SetSharedMesh(nullptr);
            }
        }
        // With this pointer null, Upload and OnSnakeDespawned skip the mesh instead of touching
        // one destroyed just below. The filters are detached first for the same reason.
        info->mesh = nullptr;
    }
    _bodyMesh.reset();
    _lightsMesh.reset();
}

// Binds a snake and its skin. A null skin leaves _skin null, so the next UpdateMeshes produces
// empty lists and Upload switches the renderers off.
void SnakeRender::SetSkin(RuntimeSnakeSkin* skin, ISnake* snake) {
    _snake = snake;
    if (_view == nullptr) _view = GetComponent<SnakeView>();
    _skin = skin != nullptr ? skin->skinDef.Get() : nullptr;
    if (snake != nullptr) _snakeViewConfig = snake->GetSnakeViewConfig();
    _generatedMeshDataInput.snake = snake;
    _generatedMeshDataInput.skin = _skin;
    // Points at the view's own list rather than a copy; UpdateMeshes refreshes the pointer before
    // each generation.
    _generatedMeshDataInput.renderPoints = _view != nullptr ? &_view->RenderPoints() : nullptr;
    Engine::Texture* texture = nullptr;
    Engine::Texture* alpha = nullptr;
    ExtractTexturesFromSprite(_skin != nullptr ? _skin->SkinTexture() : nullptr, texture, alpha);
    Engine::Material* material = GetMaterialForTexture(bodyMaterial.Get(), texture, alpha);
    _generatedMeshDataInput.bodyMeshMaterial = material;
    if (_bodyMeshInfo.renderer.Get() != nullptr) _bodyMeshInfo.renderer->SetSharedMaterial(material);
}

// Rebuilds both meshes from the current state and tells whether the body list got vertices; lights
// do not count. Without a snake or view it returns false early and leaves the meshes as they were.
bool SnakeRender::UpdateMeshes(float colorOffset) {
    if (_snake == nullptr || _view == nullptr) return false;
    if (_snakeViewConfig == nullptr) _snakeViewConfig = _snake->GetSnakeViewConfig();
    GeneratedMeshDataInput& in = _generatedMeshDataInput;
    in.snake = _snake;
    in.skin = _skin;
    in.renderPoints = &_view->RenderPoints();
    in.opacity = opacity;
    in.colorOffset = colorOffset;
    in.numRenderPoints = _view->TotalNumRenderPoints();
    in.drawSilhouette = drawSilhouette;
    in.silhouetteColor = silhouetteColor;
    const RuntimeSnakeSkin* runtimeSkin = _snake->Skin();
    in.hat = runtimeSkin != nullptr ? runtimeSkin->hat : nullptr;
    in.lightPhase = _view->BoostLightPhase();
    in.lightsAlpha = _view->boostLightAlpha;
    in.speedFactor = _view->AccelerationEffectFactor();
    in.dead = _snake->IsDead();
    // The curve is read at one minus the death time factor, so a factor of 0.25 samples it at
    // 0.75. The result is used only while in.dead is set.
    in.deathAlpha = snakeDeathAlphaFade.Evaluate(1.0f - _snake->DeathTimeFactor());
    in.radius = _snake->Radius();
    in.headVisualRotation = _view->headVisualRotation;
    GenerateMeshLists(_snakeViewConfig, in, _generatedMeshDataOutput);
    Upload(_bodyMeshInfo, true);
    Upload(_lightsMeshInfo, false);
    return !Lists().verticesBody.empty();
}

void SnakeRender::Upload(MeshInfo& info, bool body) {
    if (info.mesh == nullptr || info.renderer.Get() == nullptr) return;
    StaticLists& l = Lists();
    Engine::Mesh& mesh = *info.mesh;
    Engine::MeshRenderer& renderer = *info.renderer;
    // Cleared before the empty check, so a snake with nothing to draw keeps no old geometry behind
    // its disabled renderer.
    mesh.Clear();
    const auto& vertices = body ? l.verticesBody : l.verticesLights;
    if (vertices.empty()) {
        if (renderer.IsEnabled()) renderer.SetEnabled(false);
        return;
    }
    if (!renderer.IsEnabled()) renderer.SetEnabled(true);
    mesh.SetVertices(vertices);
    if (body) {
        mesh.SetColors(l.colorBody);
        mesh.SetUVs(0, std::span<const Vector4>(l.uvsBody));
        // The atlas rectangle travels in the second uv channel, because the first holds
        // coordinates relative to the sprite, not to the atlas. Lights have no such channel.
        mesh.SetUVs(1, std::span<const Vector4>(l.clippingBody));
        mesh.SetTriangles(l.trianglesBody, 0, false);
    } else {
        mesh.SetColors(l.colorsLights);
        mesh.SetUVs(0, std::span<const Vector2>(l.uvLights));
        mesh.SetTriangles(l.trianglesLights, 0, false);
    }
    // The bounds come from the snake's box, with twice its radius passed in, and not from the
    // vertices; body and lights get the same box. This reads _snake, which UpdateMeshes has
    // already checked.
    Engine::Bounds bounds = _snake->BodyAabb().ToBounds(2.0f * _snake->Radius());
    // Strip vertices are spread along z, so the box is given some depth as well.
    bounds.Expand(Vector3{0.0f, 0.0f, 1.0f});
    mesh.SetBounds(bounds);
}

// Fills the shared lists in painting order: back, strip, head, hat. All four go into the body
// mesh, where later triangles are drawn later, so moving a block changes what covers what. Returns
// false if there is nothing to draw.
bool SnakeRender::GenerateMeshLists(const SnakeViewConfig* /*config*/, const GeneratedMeshDataInput& in,
                                    GeneratedMeshDataOutput& /*output*/) {
    StaticLists& l = Lists();
    // Emptied even with nothing to draw: the lists are shared, and the next
    // upload must not show the previous snake's body with this one's material.
    l.Clear();
    if (in.numRenderPoints <= 0 || in.renderPoints == nullptr || in.skin == nullptr) return false;
    const auto& points = *in.renderPoints;
    // The smaller of the two counts wins: a list longer than numRenderPoints is cut, and a shorter
    // one is not read past its end.
    const int count = std::min(in.numRenderPoints, static_cast<int>(points.size()));
    if (count <= 0) return false;
    const ISkinDef& skin = *in.skin;

    const ClippingData bodyClip = GetSpriteClipping(skin.SkinTexture());
    const ClippingData headClip = GetSpriteClipping(skin.HeadTexture());
    const ClippingData backClip = skin.HasBackTexture() ? GetSpriteClipping(skin.BackTexture()) : ClippingData{};
    const Engine::Sprite* bodySprite = skin.SkinTexture();
    // Height over width, the inverse of the ratio in SpriteQuad. It scales textureU below, so a
    // 200 x 100 sprite gets 0.5 and its u advances half as fast along the body as a square one's.
    const float aspect = bodySprite != nullptr && bodySprite->GetRect().width > 0.0f
                             ? bodySprite->GetRect().height / bodySprite->GetRect().width
                             : 1.0f;
    const float o = in.dead ? in.opacity * in.deathAlpha : in.opacity;
    const bool deform = !in.dead && in.speedFactor > LightsMinSpeedFactor;
    // Extra radius of the travelling bulge. The bracket runs from 0 to 1 and repeats every
    // WavePoints points: with phase 0, point 0 gets nothing and the point half a wave on gets the
    // full radius x speedFactor x BulgeAmplitude.
    auto Deform = [&](int i) {
        return in.radius * in.speedFactor *
               (0.5f - 0.5f * std::cos(static_cast<float>(i) / WavePoints * kTwoPi + in.lightPhase * BulgePhaseScale)) *
               BulgeAmplitude;
    };
    // The skin's scale applies to the base radius only; the bulge is added afterwards, unscaled.
    auto RadiusAt = [&](int i) {
        float r = in.radius * skin.GetDeformScaleAt(i);
        if (deform) r += Deform(i);
        return r;
    };
    const bool gradient = skin.UseFullLengthGradient();
    // A silhouette overrides the gradient here and uses a fixed colour; in.silhouetteColor tints
    // only the head and hat.
    auto BodyColor = [&](const RenderPoint& p) {
        if (in.drawSilhouette) return WithAlpha(SilhouetteBodyColor, o);
        return WithAlpha(gradient ? p.gradientedColor : Color::White(), o);
    };

    // The order must follow the fields of SnakeQuadLists: uvs and clipping have the same type, so
    // swapping them would still compile.
    SnakeQuadLists b{l.verticesBody, l.uvsBody, l.colorBody, l.clippingBody, l.trianglesBody};
    const int last = count - 1;

    // Back, under everything.
    if (skin.HasBackTexture() && count >= 2 && points[static_cast<std::size_t>(last)]->inView) {
        const RenderPoint& p = *points[static_cast<std::size_t>(last)];
        // Needs the count >= 2 test above, since it reads the point before the last one.
        const RenderPoint& before = *points[static_cast<std::size_t>(last - 1)];
        Color c = in.drawSilhouette ? SilhouetteBodyColor : (gradient ? before.gradientedColor : Color::White());
        b.SpriteQuad(p.currentPos, backClip.sprite, backClip.textureRect, WithAlpha(c, o), in.colorOffset, RadiusAt(last),
                     p.currentAngle, 1.0f, false);
    }

    // The strip from tail to head; a run leaving the view is closed by one pair.
    bool prevInView = false;
    const float invCount = 1.0f / static_cast<float>(count);
    // Each pair in view is joined to the next, which is sure to follow because prevInView lets one
    // hidden point through. With four points where 3 and 2 are visible and 1 and 0 hidden, pairs
    // are made for 3, 2 and 1, two joins link them, and 0 is skipped.
    for (int i = last; i >= 0; --i) {
        const RenderPoint& p = *points[static_cast<std::size_t>(i)];
        if (!p.inView && !prevInView) continue;
        prevInView = p.inView;
        // Read before BodyPair appends, so it is the index of this pair's right-hand vertex.
        const int base = static_cast<int>(l.verticesBody.size());
        // z goes from 0 at the head down towards -1 at the tail: with four points the last one
        // lies at -0.75.
        b.BodyPair(p.currentPos, p.currentAngle, RadiusAt(i), -static_cast<float>(i) * invCount, aspect * p.textureU,
                   in.colorOffset, BodyColor(p), bodyClip.textureRect);
        // Point 0 has no pair after it, so joining there would index vertices of the head quad or
        // none at all.
        if (p.inView && i >= 1) b.JoinPairs(base);
    }

    // Head, then the hat over it.
    const RenderPoint& head = *points[0];
    // Unlike RadiusAt(0), this leaves out the skin's deform scale, but it follows the same bulge.
    const float headRadius = deform ? in.radius + Deform(0) : in.radius;
    const Color headColor = WithAlpha(in.drawSilhouette ? in.silhouetteColor : head.color, o);
    if (head.inView) {
        b.SpriteQuad(head.currentPos, headClip.sprite, headClip.textureRect, headColor, in.colorOffset, headRadius,
                     head.currentAngle + in.headVisualRotation, skin.HeadScale(), false);
    }
    if (in.hat != nullptr && in.hat->sprite.Get() != nullptr) {
        // Glasses and other items have separate placement settings, and a skin can rule out either
        // kind through supported.
        const HatParameters& hp = in.hat->type == Shell::ItemType::Glasses ? skin.GlassesParams() : skin.HatParams();
        if (hp.supported) {
            const ClippingData hatClip = GetSpriteClipping(in.hat->sprite.Get());
            // The quarter turn lays the item's width across the heading instead of along it. The
            // head's animated rotation is added only if the settings ask for it.
            const float e = Engine::Mathf::HalfPI + (hp.applyHeadAnimationRotation ? in.headVisualRotation : 0.0f);
            // Passing the head radius times HeadScale makes the item grow with the head as drawn,
            // bulge included.
            b.HatQuad(head.currentPos, head.currentAngle, e, hp, in.hat->scale, headRadius * skin.HeadScale(),
                      *in.hat->sprite, hatClip.normalizedPivot, hatClip.textureRect, headColor, in.colorOffset);
        }
    }

    // Boost lights.
    if (in.speedFactor > LightsMinSpeedFactor && !in.dead) {
        const int every = Gameplay::QualitySettings::drawBoostLightEveryNPart;
        const Color speedColor = skin.SpeedParticlesColor();
        for (int j = 0; j < count; ++j) {
            // Zero or a negative setting lights only the first point and also keeps the modulo
            // from dividing by zero. A setting of 3 lights points 0, 3, 6 and so on.
            const bool lit = every <= 0 ? j == 0 : j % every == 0;
            if (!lit) continue;
            const RenderPoint& p = *points[static_cast<std::size_t>(j)];
            if (!p.inView) continue;
            // e swings between -1 and 1 along the body, and subtracting the phase moves the crests
            // towards the tail as the phase grows.
            const float e = std::cos(static_cast<float>(j) / WavePoints * kTwoPi - in.lightPhase);
            // The blend factor stays within 0 and 1, so the unclamped version cannot overshoot.
            Color c = Color::LerpUnclamped(p.color, speedColor, e * 0.5f + 0.5f);
            // Equals speedFactor x lightsAlpha x (1 + e). With speedFactor 1 and lightsAlpha 0.4,
            // alpha runs from 0 at a trough through 0.4 to 0.8 at a crest.
            c.a = in.speedFactor * (in.lightsAlpha + e * in.lightsAlpha);
            const float h = p.Radius() + LightExtraHalfSize;
            const float x = p.currentPos.x;
            const float y = p.currentPos.y;
            const int base = static_cast<int>(l.verticesLights.size());
            // Lights are axis-aligned squares that ignore the point's angle. The corner order and
            // indices match those in SnakeQuadLists::Quad.
            l.verticesLights.push_back({x - h, y - h, 0.0f});
            l.verticesLights.push_back({x + h, y - h, 0.0f});
            l.verticesLights.push_back({x - h, y + h, 0.0f});
            l.verticesLights.push_back({x + h, y + h, 0.0f});
            l.uvLights.push_back({0.0f, 0.0f});
            l.uvLights.push_back({1.0f, 0.0f});
            l.uvLights.push_back({0.0f, 1.0f});
            l.uvLights.push_back({1.0f, 1.0f});
            for (int k = 0; k < 4; ++k) l.colorsLights.push_back(c);
            l.trianglesLights.push_back(base + 0);
            l.trianglesLights.push_back(base + 2);
            l.trianglesLights.push_back(base + 1);
            l.trianglesLights.push_back(base + 2);
            l.trianglesLights.push_back(base + 3);
            l.trianglesLights.push_back(base + 1);
        }
    }
    return !l.verticesBody.empty();
}

// Only switches the renderers off; the meshes keep their content, and the next Upload with
// vertices switches them on again.
void SnakeRender::Hide() {
    for (MeshInfo* info : {&_bodyMeshInfo, &_lightsMeshInfo}) {
        if (info->renderer.Get() != nullptr && info->renderer->IsEnabled()) info->renderer->SetEnabled(false);
    }
}

// Empties the meshes but keeps them allocated, so a later UpdateMeshes can fill them again.
void SnakeRender::OnSnakeDespawned() {
    if (_bodyMeshInfo.mesh != nullptr) _bodyMeshInfo.mesh->Clear();
    if (_lightsMeshInfo.mesh != nullptr) _lightsMeshInfo.mesh->Clear();
}

// Affects the body only; the lights keep the layer and order they had.
void SnakeRender::SetSortingLayer(int layerId) {
    if (_bodyMeshInfo.renderer.Get() != nullptr) _bodyMeshInfo.renderer->SetSortingLayerID(layerId);
}

void SnakeRender::SetSortingOrder(int order) {
    if (_bodyMeshInfo.renderer.Get() != nullptr) _bodyMeshInfo.renderer->SetSortingOrder(order);
}

// Looks the sprite up by address and computes its data on the first request. The stored entry is
// reused until InitStatic, so later changes to the sprite's rectangle or texture are not picked up
// before then.
SnakeRender::ClippingData SnakeRender::GetSpriteClipping(const Engine::Sprite* sprite) {
    if (sprite == nullptr) return ClippingData{};
    auto& cache = GetCaches().clipping;
    if (auto it = cache.find(sprite); it != cache.end()) return it->second;
    ClippingData d;
    const Engine::Texture2D* texture = sprite->GetTexture();
    if (texture != nullptr && texture->Width() > 0 && texture->Height() > 0) {
        d = ComputeSpriteClipping(sprite, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    } else {
        // Zero sizes make ComputeSpriteClipping skip the rectangle but still work out the pivot.
        d = ComputeSpriteClipping(sprite, 0.0f, 0.0f);
    }
    cache.emplace(sprite, d);
    return d;
}

SnakeRender::ClippingData SnakeRender::ComputeSpriteClipping(const Engine::Sprite* sprite, float textureWidth,
                                                             float textureHeight) {
    ClippingData d;
    if (sprite == nullptr) return d;
    d.sprite = sprite;
    const Engine::Rect& r = sprite->GetRect();
    const float k = sprite->AtlasTextureScale();
    if (textureWidth > 0.0f && textureHeight > 0.0f) {
        // Turns pixels into fractions of the atlas, as x, y, width, height. With scale 1, a 64 x
        // 64 sprite at (128, 256) in a 512 x 1024 texture gives 0.25, 0.25, 0.125, 0.0625.
        d.textureRect = {k * r.x / textureWidth, k * r.y / textureHeight, k * r.width / textureWidth,
                         k * r.height / textureHeight};
    }
    const Vector2 pivot = sprite->Pivot();
    if (r.width > 0.0f && r.height > 0.0f) {
        // Offset of the pivot from the sprite's centre, with x negated. Pivot (16, 48) in a 64 x
        // 64 sprite gives (0.25, 0.25). HatQuad negates y itself, so the quad shifts away from the
        // pivot on both axes.
        d.normalizedPivot = {-(pivot.x / r.width - 0.5f), pivot.y / r.height - 0.5f};
    }
    return d;
}

void SnakeRender::ExtractTexturesFromSprite(const Engine::Sprite* sprite, Engine::Texture*& texture,
                                            Engine::Texture*& alphaTexture) {
    texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    alphaTexture = sprite != nullptr ? sprite->AssociatedAlphaTexture() : nullptr;
}

// Returns a material showing the texture, owned by the cache; callers must not delete it. Textures
// with a separate alpha texture use a cache of their own. The key is the texture alone, so the
// base material counts only when an entry is built.
Engine::Material* SnakeRender::GetMaterialForTexture(Engine::Material* material, Engine::Texture* texture,
                                                     Engine::Texture* alphaTexture) {
    if (texture == nullptr) return nullptr;
    Caches& caches = GetCaches();
    if (material == nullptr) {
        if (!caches.defaultBase) caches.defaultBase = std::make_unique<Engine::Material>("Snake/Body", "SnakeBody");
        material = caches.defaultBase.get();
    }
    auto& cache = alphaTexture != nullptr ? caches.externalAlpha : caches.plain;
    // An entry is reused only while its material still holds this texture; otherwise a new copy
    // replaces it and the old material is destroyed.
    if (auto it = cache.find(texture); it != cache.end() && it->second->GetTexture(kMainTex) == texture) {
        return it->second.get();
    }
    // Works on a copy so that the base material, which other textures start from, stays unchanged.
    auto copy = std::make_unique<Engine::Material>(*material);
    if (alphaTexture != nullptr) {
        copy->EnableKeyword(kExternalAlphaKeyword);
        copy->SetTexture(kAlphaTex, alphaTexture);
        copy->SetTexture(kMainTex, texture);
        copy->SetFloat(kEnableExternalAlpha, 1.0f);
    } else {
        copy->SetTexture(kMainTex, texture);
        copy->SetFloat(kEnableExternalAlpha, 0.0f);
        copy->DisableKeyword(kExternalAlphaKeyword);
    }
    // Taken before the move, which leaves copy empty.
    Engine::Material* result = copy.get();
    cache[texture] = std::move(copy);
    return result;
}

// Destroys the cached materials, so pointers obtained from GetMaterialForTexture, bodyMeshMaterial
// among them, are no longer valid afterwards. SetSkin fetches a new one, and the caches refill on
// demand.
void SnakeRender::InitStatic() {
    Caches& caches = GetCaches();
    caches.clipping.clear();
    caches.plain.clear();
    caches.externalAlpha.clear();
    caches.defaultBase.reset();
}

}  // namespace Arena
