/*
 * Turns the models' state into scene transforms and sprite settings through pooled views. A frame
 * runs PreRender, Render per item, then PostRender: the first opens a new cycle on the pools,
 * Render borrows a view and fills it from the model, and the last releases the views that were not
 * borrowed. Since a view may show a different item next frame, Render and UpdateState write the
 * settings that differ between items again each time.
 */
#include "gameplay/food/FoodRenderer.h"

#include "engine/core/Quaternion.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/food/FoodModel.h"
#include "gameplay/food/FoodServices.h"

namespace Gameplay {

namespace {
const Engine::Vector3 kViewAxis{0.0f, 0.0f, 1.0f};
}

// --- FoodView ------------------------------------------------------------------------

void FoodView::Awake() {
    // The transforms are looked up once here and used in each UpdateState. A missing renderer
    // leaves its pointer null, and the updates that need it are skipped.
    _transform = GetTransform();
    _spriteTransform = _spriteRenderer.Get() != nullptr ? _spriteRenderer.Get()->GetTransform() : nullptr;
    _lightsTransform = _lightSpriteRenderer.Get() != nullptr ? _lightSpriteRenderer.Get()->GetTransform() : nullptr;
    const int itemLayer = Engine::SortingLayer::NameToID(ItemLayer);
    const int glowLayer = Engine::SortingLayer::NameToID(GlowLayer);
    if (Engine::SpriteRenderer* s = _spriteRenderer.Get()) s->SetSortingLayerID(itemLayer);
    if (Engine::SpriteRenderer* g = _lightSpriteRenderer.Get()) g->SetSortingLayerID(glowLayer);
}

void FoodView::SetTexture(Engine::Sprite* sprite, const Engine::Color& color) {
    Engine::SpriteRenderer* s = _spriteRenderer.Get();
    if (s == nullptr) return;
    s->SetSprite(sprite);
    s->SetColor(color);
}

void FoodView::SetRenderOrder(int order) {
    if (Engine::SpriteRenderer* s = _spriteRenderer.Get()) s->SetSortingOrder(order);
    if (Engine::SpriteRenderer* g = _lightSpriteRenderer.Get()) g->SetSortingOrder(order - GlowOrderOffset);
}

void FoodView::UpdateState(const FoodModel& m) {
    Engine::SpriteRenderer* s = _spriteRenderer.Get();
    if (s != nullptr) {
        // Replaces just the alpha and keeps the tint from SetTexture. SetTexture writes the whole
        // colour, so it has to run first, as it does in Render.
        Engine::Color c = s->GetColor();
        c.a = m.alpha;
        s->SetColor(c);
    }
    if (Engine::SpriteRenderer* g = _lightSpriteRenderer.Get()) {
        const bool glow = m.HasLights && QualitySettings::foodLights;
        // Written in both cases, because the view's last item may have glowed when this one does
        // not.
        g->SetEnabled(glow);
        if (glow && _lightsTransform != nullptr) {
            _lightsTransform->SetLocalRotation(Engine::Quaternion::AngleAxis(m.lightRotationZ, kViewAxis));
            g->SetColor(m.lightColor);
            // The glow's width and height in world units, whatever its sprite's size.
            const float side = m.Size() * (m.lightScale + 1.0f);
            // Dividing by the sprite's bounds cancels its own size. With size 20, a light scale of
            // 0.65 and a sprite 8 wide, the side is 20 * 1.65 = 33 and the scale 33 / 8 = 4.125. A
            // zero bound or a missing sprite uses the side itself as the scale.
            const Engine::Sprite* sprite = g->GetSprite();
            const Engine::Vector3 b = sprite != nullptr ? sprite->GetBounds().size() : Engine::Vector3{1.0f, 1.0f, 1.0f};
            const float sx = b.x > 0.0f ? side / b.x : side;
            const float sy = b.y > 0.0f ? side / b.y : side;
            _lightsTransform->SetLocalScale({sx, sy, 1.0f});
        }
    }
    if (_transform != nullptr) {
        _transform->SetLocalPosition({m.visualPosX, m.visualPosY, ViewZ});
        _transform->SetLocalRotation(Engine::Quaternion::AngleAxis(m.Rotation(), kViewAxis));
    }
    if (_spriteTransform != nullptr) {
        const float k = m.Scale();
        _spriteTransform->SetLocalScale({k, k, k});
    }
    if (Engine::Transform* q = _squeezeTransform.Get()) {
        // The sprite sits under the squeeze node, so turning the node by a and the sprite by -a
        // stretches the item along a tilted axis while the picture itself stays upright. Changing
        // one sign alone would turn the picture.
        if (m.hasSqueezeAxisRotation) {
            q->SetLocalRotation(Engine::Quaternion::AngleAxis(m.SqueezeAxisRotationPositive(), kViewAxis));
            if (_spriteTransform != nullptr) {
                _spriteTransform->SetLocalRotation(
                    Engine::Quaternion::AngleAxis(m.SqueezeAxisRotationNegative(), kViewAxis));
            }
        } else {
            // Clears the angles left by an earlier item on this view.
            q->SetLocalRotation(Engine::Quaternion::Identity());
            if (_spriteTransform != nullptr) _spriteTransform->SetLocalRotation(Engine::Quaternion::Identity());
        }
        q->SetLocalScale({m.squeezeScaleX, m.squeezeScaleY, 1.0f});
    }
}

// --- FoodRenderer --------------------------------------------------------------------

FoodRenderer::FoodRenderer(const FoodRenderer& other)
    : Engine::Behaviour(other),
      normalFoodTemplate(other.normalFoodTemplate),
      snakePartFoodTemplate(other.snakePartFoodTemplate),
      _eatablesConfig(other._eatablesConfig) {}

void FoodRenderer::Awake() {
    // The copy constructor takes over just the templates and the config, so a copied renderer sets
    // up its own pools and transform here.
    _transform = GetTransform();
    _normalFoodsPool.Init(normalFoodTemplate.Get(), _transform);
    _snakePartsFoodsPool.Init(snakePartFoodTemplate.Get(), _transform);
}

void FoodRenderer::Initialize(EatablesConfig* config) {
    // A null config leaves the earlier one in place.
    if (config != nullptr) _eatablesConfig = config;
}

void FoodRenderer::PreRender() {
    _normalFoodsPool.NewCycle();
    _snakePartsFoodsPool.NewCycle();
    _numRendered = 0;
}

void FoodRenderer::PostRender() {
    _normalFoodsPool.ReleaseAllNotUsed();
    _snakePartsFoodsPool.ReleaseAllNotUsed();
}

void FoodRenderer::Clear() {
    // A cycle in which nothing is borrowed, so PostRender finds all views unused.
    PreRender();
    PostRender();
}

void FoodRenderer::Render(EatTargetBase* item) {
    auto* model = dynamic_cast<FoodModel*>(item);
    if (model == nullptr) return;
    // Borrowed after the type check, so an item of another kind uses up no view.
    FoodTemplatesPool<FoodView>::PoolItem view = _normalFoodsPool.Get();
    if (view.component == nullptr) return;
    ++_numRendered;
    Engine::Sprite* sprite = nullptr;
    if (_eatablesConfig != nullptr) {
        // Kinds other than trace and remains fall back to the food config. The texture index is
        // looked up in the chosen config, so the model has to have been set up with the config of
        // the same kind.
        const EatablesConfig::EntityConfig* config = model->FoodType() == FoodType::Trace     ? &_eatablesConfig->traceConfig
                                                     : model->FoodType() == FoodType::Remains ? &_eatablesConfig->remainsConfig
                                                                                              : &_eatablesConfig->foodConfig;
        sprite = config->GetSprite(model->TextureIndex);
    }
    // A null sprite is passed on as well, which removes the previous item's picture. The white's
    // alpha is replaced in UpdateState.
    view.component->SetTexture(sprite, Engine::Color::White());
    view.component->SetRenderOrder(model->SortingOrder());
    view.component->UpdateState(*model);
}

}  // namespace Gameplay
