/*
 * Draws snakes either as one generated mesh with light and shield sprites added, or as a separate
 * sprite for each visible point. Both ways take their sprites from pools of used and free items,
 * one pair per kind. PreRender moves the used items back to the free lists and hides the crown, so
 * it belongs before a frame's render calls. Pooled objects are children of this renderer, so sizes
 * are converted from the snake's scale to the renderer's own.
 */
#include "arena/legacy/SnakeRenderer.h"

#include <cmath>

#include "arena/legacy/Snake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/view/CameraEx.h"
#include "gameplay/food/FoodServices.h"
#include "shell/skins/SkinDef.h"

namespace Arena {

namespace {

using Engine::Color;

// Point angles are in radians, while the Euler rotations below are given in degrees.
constexpr float kRadToDeg = 57.29578f;
constexpr float kWavePoints = SnakeRender::WavePoints;

// An interval of 3 lights points 0, 3, 6 and so on. Zero or less lights the head alone, which also
// keeps the modulo from dividing by zero.
bool LitPoint(int index) {
    const int every = Gameplay::QualitySettings::drawBoostLightEveryNPart;
    return every <= 0 ? index == 0 : index % every == 0;
}

// Gives -1 to 1. The phase is subtracted, so a growing phase moves the crest from the head towards
// the tail.
float Wave(int index, float phase) {
    return std::cos(static_cast<float>(index) / kWavePoints * Engine::Mathf::TwoPI - phase);
}

}  // namespace

// Copies the templates and settings but not the pools. A copy that shared pool items would hide
// and move the sprites of the renderer it came from.
SnakeRenderer::SnakeRenderer(const SnakeRenderer& other)
    : Engine::Behaviour(other),
      shieldAlphaCurve(other.shieldAlphaCurve),
      lightTemplate(other.lightTemplate),
      snakePartTemplate(other.snakePartTemplate),
      eyesTemplate(other.eyesTemplate),
      shieldTemplate(other.shieldTemplate),
      crownSprite(other.crownSprite),
      drawSilhouette(other.drawSilhouette) {}

void SnakeRenderer::Awake() { _layer = GetSceneObject()->Layer(); }

// Objects are switched off and kept, not destroyed, so the pools stay as large as the busiest
// frame needed.
void SnakeRenderer::Recycle(std::vector<PoolItem>& used, std::vector<PoolItem>& free) {
    for (PoolItem& item : used) {
        if (item.object != nullptr) item.object->SetActive(false);
        free.push_back(item);
    }
    used.clear();
}

// The render calls take items and this gives them back. Without it, sprites of the previous frame
// would stay visible and the used lists would keep growing.
void SnakeRenderer::PreRender() {
    if (crownSprite.Get() != nullptr) crownSprite->SetActive(false);
    Recycle(_usedLights, _freeLights);
    Recycle(_usedParts, _freeParts);
    Recycle(_usedEyes, _freeEyes);
    Recycle(_usedShields, _freeShields);
}

void SnakeRenderer::Clear() { PreRender(); }

// The returned reference points into the used list, so another Get of the same kind may invalidate
// it. A Get of a different kind leaves it valid.
SnakeRenderer::PoolItem& SnakeRenderer::Get(Kind kind) {
    std::vector<PoolItem>* used = &_usedLights;
    std::vector<PoolItem>* free = &_freeLights;
    Engine::SceneObject* original = lightTemplate.Get();
    switch (kind) {
        case Kind::Light: break;
        case Kind::Part:
            used = &_usedParts, free = &_freeParts, original = snakePartTemplate.Get();
            break;
        case Kind::Eyes:
            used = &_usedEyes, free = &_freeEyes, original = eyesTemplate.Get();
            break;
        case Kind::Shield:
            used = &_usedShields, free = &_freeShields, original = shieldTemplate.Get();
            break;
    }
    PoolItem item;
    if (!free->empty()) {
        // A reused item still has the colour, scale and rotation of its last use, so the caller
        // has to set whatever it depends on.
        item = free->back();
        free->pop_back();
        item.object->SetActive(true);
    } else {
        // Without a template a bare object is created, and GetOrAddComponent below gives it the
        // sprite renderer that callers expect.
        Engine::SceneObject* object = original != nullptr ? Engine::Instantiate(original, GetTransform())
                                                          : Engine::SceneObject::Create("Sprite", GetTransform());
        object->SetActive(true);
        // Lights keep the layer they were created with; the other kinds take this renderer's
        // layer, read in Awake.
        if (kind != Kind::Light) object->SetLayer(_layer);
        item.object = object;
        item.transform = object->GetTransform();
        item.sprite = object->GetOrAddComponent<Engine::SpriteRenderer>();
    }
    used->push_back(item);
    return used->back();
}

// Applies the snake's position and scale but not its rotation, and passes z through. With the
// snake at (100, 50) and scale 2, point (3, -4) lands at (106, 42).
Engine::Vector3 SnakeRenderer::BodyPoint(const Snake& snake, Engine::Vector2 pos, float z) {
    const Engine::Transform* t = snake.GetTransform();
    const Engine::Vector3 at = t->Position();
    const Engine::Vector3 scale = t->LossyScale();
    return {at.x + pos.x * scale.x, at.y + pos.y * scale.y, z};
}

// Cancels this renderer's scale, which pooled children inherit. A snake scale of 2 under a
// renderer scale of 4 gives 0.5, and 0.5 x 4 is 2 again in the world.
float SnakeRenderer::BodyScale(const Snake& snake) const {
    const float own = GetTransform()->LossyScale().x;
    const float body = snake.GetTransform()->LossyScale().x;
    return own != 0.0f ? body / own : body;
}

// Scales the axes separately, so the sprite may be stretched: bounds of 2 x 1 and a target of 10 x
// 10 give scales 5 and 10. A missing sprite counts as 1 x 1.
void SnakeRenderer::SetSize(PoolItem& item, float width, float height) {
    const Engine::Sprite* sprite = item.sprite->GetSprite();
    const Engine::Vector3 size = sprite != nullptr ? sprite->GetBounds().size() : Engine::Vector3{1.0f, 1.0f, 1.0f};
    const float sx = size.x > 0.0f ? width / size.x : width;
    const float sy = size.y > 0.0f ? height / size.y : height;
    item.transform->SetLocalScale({sx, sy, 1.0f});
}

// Uses one factor for both axes to keep the sprite's proportions. A sprite 4 high with a target of
// 10 is scaled by 2.5, and its width follows.
void SnakeRenderer::SetHeight(PoolItem& item, float height) {
    const Engine::Sprite* sprite = item.sprite->GetSprite();
    const float h = sprite != nullptr ? sprite->GetBounds().size().y : 1.0f;
    const float s = h > 0.0f ? height / h : height;
    item.transform->SetLocalScale({s, s, 1.0f});
}

// The body box is relative to the snake, so its position is added before the camera test. Without
// a camera the snake counts as visible.
bool SnakeRenderer::BoxVisible(Snake& snake, Framework::View::CameraEx* camera) const {
    if (camera == nullptr) return true;
    const DataStructures::AABB& box = snake.BodyAabb();
    const Engine::Vector3 at = snake.GetTransform()->Position();
    return camera->OrthographicIsRectangleVisible(box.Left + at.x, box.Bottom + at.y, box.Right + at.x,
                                                  box.Top + at.y, snake.Size());
}

// The index must be a valid render point. The given alpha replaces the colour's own, and the light
// is larger than the body by LightExtraSize before scaling.
void SnakeRenderer::AddLight(Snake& snake, int index, Color color, float alpha) {
    const SnakeRenderPoint& p = snake.RenderPoints()[static_cast<std::size_t>(index)];
    const Engine::Vector3 at = snake.GetTransform()->Position();
    PoolItem& light = Get(Kind::Light);
    light.transform->SetPosition(BodyPoint(snake, p.pos, at.z));
    const float size = (snake.Size() + LightExtraSize) * BodyScale(snake);
    SetSize(light, size, size);
    color.a = alpha;
    light.sprite->SetColor(color);
}

// PreRender hides the crown, so this has to run after it in each frame that shows one. The body
// point check comes before Head() is read.
void SnakeRenderer::RenderCrown(Snake& snake) {
    if (crownSprite.Get() == nullptr || snake.NumBodyPoints() == 0) return;
    crownSprite->SetActive(true);
    const SnakePoint& head = snake.Head();
    Engine::Transform* t = crownSprite->GetTransform();
    // The crown keeps its own z, so moving it with the head does not change its depth.
    t->SetPosition(BodyPoint(snake, {head.posX, head.posY}, t->Position().z));
    auto* sprite = crownSprite->GetComponent<Engine::SpriteRenderer>();
    const float w = sprite != nullptr && sprite->GetSprite() != nullptr ? sprite->GetSprite()->GetBounds().size().x
                                                                         : 1.0f;
    const float width = snake.Size() * CrownWidthShare * BodyScale(snake);
    const float s = w > 0.0f ? width / w : width;
    t->SetLocalScale({s, s, 1.0f});
}

void SnakeRenderer::RenderAsMesh(Snake& snake, Framework::View::CameraEx* camera, bool /*isPlayer*/) {
    SnakeMesh* mesh = snake.GetSnakeMesh();
    if (mesh == nullptr) return;
    // An out-of-view snake has its mesh emptied, since the mesh would otherwise keep the last
    // geometry built for it.
    if (!BoxVisible(snake, camera)) {
        snake.SetInView(false);
        mesh->Clear();
        return;
    }
    snake.SetInView(true);
    const bool alive = !snake.IsDead();
    // The curve is read by elapsed share: 0 with a full timer, 0.75 with a quarter of
    // FullShieldTime left. Without an active shield the alpha is 0.
    const float shieldAlpha =
        snake.ShieldActive() ? shieldAlphaCurve.Evaluate(1.0f - snake.ShieldTimer() / FullShieldTime) : 0.0f;
    const RuntimeSnakeSkin* skin = snake.Skin();
    _input.skin = snake.SkinDefinition();
    _input.hat = skin != nullptr ? skin->hat : nullptr;
    // _input borrows pointers to the snake's data and is refilled before each GenerateMesh call
    // here, so nothing should read it after the snake is gone.
    _input.renderPoints = &snake.RenderPoints();
    _input.numRenderPoints = snake.numRenderPoints();
    _input.size = snake.Size();
    _input.radius = snake.Radius();
    _input.lightPhase = snake.lightPhase;
    _input.speedFactor = snake.SpeedFactor();
    _input.headVisualRotation = snake.headVisualRotation;
    _input.dead = snake.IsDead();
    // Half the shield's alpha goes in as the colour offset, so 0.8 becomes 0.4. The builder writes
    // it into the uvs and leaves the vertex colours unchanged.
    mesh->GenerateMesh(_input, drawSilhouette, shieldAlpha * 0.5f);
    if (drawSilhouette) return;

    const Engine::Vector3 at = snake.GetTransform()->Position();
    const Shell::SkinDef* def = snake.SkinDefinition();
    const Color speedColor = def != nullptr ? def->SpeedParticlesColor() : Color::White();
    const float boost = snake.SpeedFactor();
    for (int i = snake.numRenderPoints() - 1; i >= 0; --i) {
        const SnakeRenderPoint& p = snake.RenderPoints()[static_cast<std::size_t>(i)];
        if (camera != nullptr && !camera->OrthographicIsCircleVisible(at.x + p.pos.x, at.y + p.pos.y, snake.Size() / 2.0f)) {
            continue;
        }
        if (boost > MinBoostFactor && alive && LitPoint(i)) {
            const float e = Wave(i, snake.lightPhase);
            // The wave maps to a blend of 0 to 1 and an alpha of 0 to 0.4 times the boost. At the
            // crest with boost 1, the light has the full speed colour and alpha 0.4.
            AddLight(snake, i, Color::Lerp(p.baseColor, speedColor, e * 0.5f + 0.5f), boost * (0.2f * e + 0.2f));
        }
        if (i == ShieldPoint && alive && snake.ShieldActive()) {
            PoolItem& shield = Get(Kind::Shield);
            shield.transform->SetPosition(BodyPoint(snake, p.pos, at.z));
            // Taking off 90 degrees points the sprite's up axis along the heading: at angle 0 it
            // is turned by -90 and faces +x.
            shield.transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, p.angle * kRadToDeg - 90.0f));
            // The colour is read back so that just the alpha changes and the sprite keeps its own
            // tint.
            Color c = shield.sprite->GetColor();
            c.a = shieldAlpha;
            shield.sprite->SetColor(c);
            SetHeight(shield, snake.Size() * BodyScale(snake));
        }
    }
}

void SnakeRenderer::RenderAsSimple(Snake& snake, Framework::View::CameraEx* camera, bool isPlayer) {
    // The snake may have been drawn as a mesh before, and leftover geometry would show together
    // with the sprites.
    if (SnakeMesh* mesh = snake.GetSnakeMesh()) mesh->Clear();
    // The box test just records the view state here. The loop still runs and tests the points one
    // by one.
    snake.SetInView(BoxVisible(snake, camera));
    const Engine::Vector3 at = snake.GetTransform()->Position();
    const bool alive = !snake.IsDead();
    const float boost = snake.SpeedFactor();
    const int partsOrder = isPlayer ? PlayerPartsOrder : OthersPartsOrder;
    const int eyesOrder = isPlayer ? PlayerEyesOrder : OthersEyesOrder;
    const float size = snake.Size() * BodyScale(snake);
    // The camera test works in world units, so this radius uses the snake's scale alone, unlike
    // size, which is local to the renderer.
    const float worldRadius = snake.Size() * 0.5f * snake.GetTransform()->LossyScale().x;
    for (int i = snake.numRenderPoints() - 1; i >= 0; --i) {
        const SnakeRenderPoint& p = snake.RenderPoints()[static_cast<std::size_t>(i)];
        // The index shifts z by PartDepthStep per point, which gives overlapping parts distinct
        // depths.
        const Engine::Vector3 place = BodyPoint(snake, p.pos, at.z + static_cast<float>(i) * PartDepthStep + PartDepthOffset);
        if (camera != nullptr && !camera->OrthographicIsCircleVisible(place.x, place.y, worldRadius)) continue;
        PoolItem& part = Get(Kind::Part);
        Color c = p.gradientedColor;
        if (drawSilhouette) c = {c.r * SilhouetteColor.r, c.g * SilhouetteColor.g, c.b * SilhouetteColor.b,
                                 c.a * SilhouetteColor.a};
        // A dead snake's parts have their alpha scaled by DeathTimeFactor, after any silhouette
        // tint.
        if (!alive) c.a *= snake.DeathTimeFactor();
        part.sprite->SetColor(c);
        part.sprite->SetSortingOrder(partsOrder);
        part.transform->SetPosition(place);
        SetSize(part, size, size);
        if (boost > MinBoostFactor && alive && !drawSilhouette && LitPoint(i)) {
            const float e = Wave(i, snake.lightPhase);
            AddLight(snake, i, p.baseColor, boost * (0.4f * e + 0.3f));
        }
        // The loop ends at index 0, so the eyes are placed last. They share the head's position
        // and depend on eyesOrder to sort against it, and a head outside the camera gets none.
        if (i == 0 && alive) {
            PoolItem& eyes = Get(Kind::Eyes);
            eyes.transform->SetPosition(place);
            eyes.transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, p.angle * kRadToDeg));
            eyes.sprite->SetColor(drawSilhouette ? SilhouetteColor : Color::White());
            eyes.sprite->SetSortingOrder(eyesOrder);
            SetHeight(eyes, size);
        }
    }
}

}  // namespace Arena
