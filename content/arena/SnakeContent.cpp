/*
 * Assembles inactive template objects for the drawn snakes and owns the art they refer to.
 * DrawnSnakes gets the light texture from disk or from its caller; Build then derives a sprite and
 * a lights material from it, makes the two effect templates and last the snake template, whose
 * view refers to both effects. The templates depend on that art, so the destructor removes pools
 * and templates before the members are freed. Without the texture the effects are skipped and the
 * snake is still built.
 */
#include "content/arena/SnakeContent.h"

#include "arena/snake/SnakeFast.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Application.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"

namespace Content {

namespace {

constexpr Engine::LogTag kTag{"[SnakeContent] "};

// Shared by both effects: a looping emitter on "SnakeOver" drawing additive sprites.
Engine::ParticleSystem* AddEmitter(Engine::SceneObject* object, Engine::Sprite* sprite, Engine::Material* additive) {
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    system->looping = true;
    system->playOnAwake = true;
    system->duration = 1.0f;
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSprite(sprite);
    // With no material given, the renderer keeps the one it started with.
    if (additive != nullptr) renderer->SetSharedMaterial(additive);
    renderer->SetSortingLayerName(SnakeOverLayer);
    renderer->SetSortingOrder(BoosterEffectSortingOrder);
    return system;
}

// Full at birth, gone at the end of life.
Engine::Gradient FadeOut(Engine::Color color) {
    return Engine::Gradient({{color, 0.0f}, {color, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

}  // namespace

Engine::SceneObject* BuildSpeedBoosterEffectTemplate(Engine::Sprite* spark, Engine::Material* additive) {
    Engine::SceneObject* root = Engine::SceneObject::Create("SpeedBoosterEffect", nullptr, false);
    root->AddComponent<Framework::ObjectPooling::PoolObject>();
    // The emitters' fan opens around their +y: turned a quarter, it opens backwards (-x).
    Engine::SceneObject* sparks = Engine::SceneObject::Create("Sparks", root->GetTransform());
    sparks->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Engine::ParticleSystem* system = AddEmitter(sparks, spark, additive);
    system->simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system->shape = Engine::ParticleSystemShapeType::Cone;
    system->shapeAngle = 18.0f;
    system->shapeRadius = 6.0f;
    // About 45 x 0.45 = 20 sparks at most are alive at once, under the cap of 32. Each flies
    // between 120 x 0.25 = 30 and 220 x 0.45 = 99 units.
    system->rateOverTime = 45.0f;
    system->startLifetime = Engine::MinMaxCurve(0.25f, 0.45f);
    system->startSpeed = Engine::MinMaxCurve(120.0f, 220.0f);
    system->startSize = Engine::MinMaxCurve(8.0f, 16.0f);
    system->startColor = Engine::MinMaxGradient(Engine::Color(0.6f, 0.9f, 1.0f, 1.0f), Engine::Color::White());
    system->sizeOverLifetimeEnabled = true;
    // The curve scales the start size: a spark born at 16 ends at 16 x 0.2 = 3.2.
    system->sizeOverLifetime =
        Engine::MinMaxCurve(1.0f, Engine::AnimationCurve{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 0.2f)});
    system->colorOverLifetimeEnabled = true;
    system->colorOverLifetime = FadeOut(Engine::Color::White());
    system->SetMaxParticles(32);
    return root;
}

Engine::SceneObject* BuildMagnetBoosterEffectTemplate(Engine::Sprite* mote, Engine::Material* additive) {
    Engine::SceneObject* root = Engine::SceneObject::Create("MagnetBoosterEffect", nullptr, false);
    root->AddComponent<Framework::ObjectPooling::PoolObject>();
    // The emitter sits on the root itself: a full ring needs no turned child to aim it.
    Engine::ParticleSystem* system = AddEmitter(root, mote, additive);
    system->simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
    // Born on the rim of a disc, moving outwards at a negative speed: inwards.
    system->shape = Engine::ParticleSystemShapeType::Circle;
    system->shapeRadius = 90.0f;
    system->rateOverTime = 30.0f;
    system->startLifetime = 0.6f;
    // In 0.6 seconds a mote covers 60 to 84 of the 90 units to the centre, so it dies 6 to 30
    // units short of it instead of shooting out the other side. About 30 x 0.6 = 18 are alive at
    // once, within the cap.
    system->startSpeed = Engine::MinMaxCurve(-140.0f, -100.0f);
    system->startSize = Engine::MinMaxCurve(6.0f, 12.0f);
    system->startColor = Engine::MinMaxGradient(Engine::Color(0.85f, 0.5f, 1.0f, 1.0f), Engine::Color(0.5f, 0.8f, 1.0f, 1.0f));
    system->colorOverLifetimeEnabled = true;
    // Alpha climbs from 0 to full at 30% of life (0.18 s) and falls back to 0, so a mote neither
    // pops in at the rim nor vanishes abruptly near the head.
    system->colorOverLifetime = Engine::MinMaxGradient(Engine::Gradient(
        {{Engine::Color::White(), 0.0f}, {Engine::Color::White(), 1.0f}}, {{0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}}));
    system->SetMaxParticles(32);
    return root;
}

Engine::SceneObject* BuildSnakeTemplate(Engine::Sprite* shield, Engine::Material* lights,
                                        Engine::SceneObject* speedBoosterEffect,
                                        Engine::SceneObject* magnetBoosterEffect) {
    Engine::SceneObject* root = Engine::SceneObject::Create("SnakeFast", nullptr, false);
    root->AddComponent<Framework::ObjectPooling::PoolObject>();
    auto* render = root->AddComponent<Arena::SnakeRender>();
    render->lightsMaterial = Engine::Ref<Engine::Material>(lights);
    // The view finds its snake when it first needs it: the model comes after it.
    auto* view = root->AddComponent<Arena::SnakeView>();
    root->AddComponent<Arena::SnakeFast>();
    view->snakeRender = Engine::Ref<Arena::SnakeRender>(render);
    view->speedBoosterEffectTemplate = Engine::Ref<Engine::SceneObject>(speedBoosterEffect);
    view->magnetBoosterEffectTemplate = Engine::Ref<Engine::SceneObject>(magnetBoosterEffect);

    // Without a sprite there is no child object, and the view's shieldSprite keeps its default.
    if (shield != nullptr) {
        Engine::SceneObject* shieldObject = Engine::SceneObject::Create("Shield", root->GetTransform(), false);
        auto* sprite = shieldObject->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(shield);
        sprite->SetSortingLayerName(SnakeOverLayer);
        sprite->SetSortingOrder(SnakeShieldSortingOrder);
        view->shieldSprite = Engine::Ref<Engine::SpriteRenderer>(sprite);
    }

    // The label: centred on a rect one world unit high that the view places
    // at the head and pushes down by its pivot, in snake radii.
    Engine::SceneObject* names = Engine::SceneObject::Create("Names", root->GetTransform(), true, true);
    // One canvas unit becomes 0.2 world units: a snake of radius 40 with font size 200 gets
    // letters 200 x 0.2 = 40 units tall.
    names->GetTransform()->SetLocalScale({SnakeNameCanvasScale, SnakeNameCanvasScale, 1.0f});
    auto* canvas = names->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::WorldSpace;
    canvas->sortingLayerId = Engine::SortingLayer::NameToID(SnakeOverLayer);
    canvas->sortingOrder = SnakeNameSortingOrder;
    Engine::SceneObject* label = Engine::SceneObject::Create("Name", names->GetTransform(), true, true);
    // 1 / 0.2 = 5 canvas units, which the canvas scale brings back to one world unit.
    label->GetRectTransform()->SetSizeDelta({1.0f / SnakeNameCanvasScale, 1.0f / SnakeNameCanvasScale});
    auto* text = label->AddComponent<Engine::Text>();
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The rect is just 5 canvas units wide, so with wrapping on a name would be broken over many
    // lines.
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetColor(Engine::Color::White());
    view->nameText = Engine::Ref<Engine::Text>(text);
    return root;
}

DrawnSnakes::DrawnSnakes(Engine::Sprite* shield) {
    const std::string path = Engine::Application::StreamingAssetsPath() + "/" + BoostLightTextureFile;
    // Must be set before Build, which makes the spark and the lights from it; Build accepts a null
    // texture.
    _boostLight = Engine::Texture2D::Load(path);
    Build(shield);
}

DrawnSnakes::DrawnSnakes(Engine::Sprite* shield, std::unique_ptr<Engine::Texture2D> boostLight)
    : _boostLight(std::move(boostLight)) {
    Build(shield);
}

void DrawnSnakes::Build(Engine::Sprite* shield) {
    _additive = std::make_unique<Engine::Material>(SnakeAdditiveShader, "SnakeBoosterEffects");
    if (_boostLight) {
        const float w = static_cast<float>(_boostLight->Width());
        const float h = static_cast<float>(_boostLight->Height());
        // The whole texture, with the pivot in its middle. Pixels per unit equal to the width make
        // the sprite one unit wide at any resolution (64 / 64 = 1), so a larger picture leaves its
        // size alone.
        _spark = Engine::Sprite::Create(_boostLight.get(), {0.0f, 0.0f, w, h}, {w * 0.5f, h * 0.5f}, w, {}, nullptr,
                                        1.0f, "boost_spark");
        _lights = std::make_unique<Engine::Material>(SnakeAdditiveShader, "SnakeBoostLights");
        _lights->SetTexture("_MainTex", _boostLight.get());
    } else {
        kTag.Error("No boost light texture: snakes boost without lights and booster sparks");
    }
    // With no spark both effect pointers stay null, and the snake template is built with them
    // null.
    if (_spark) {
        _speed = BuildSpeedBoosterEffectTemplate(_spark.get(), _additive.get());
        _magnet = BuildMagnetBoosterEffectTemplate(_spark.get(), _additive.get());
    }
    // Comes last because the view stores the effect templates' pointers as they are at this
    // moment.
    _snake = BuildSnakeTemplate(shield, _lights.get(), _speed, _magnet);
}

DrawnSnakes::~DrawnSnakes() {
    // The snake goes first, as its view refers to the two effect templates.
    for (Engine::SceneObject* t : {_snake, _speed, _magnet}) {
        if (t == nullptr) continue;
        // The pool is found by its template, so it has to go while the template still exists. With
        // no active manager there is none to ask.
        if (Framework::ObjectPooling::PoolManager::Active()) Framework::ObjectPooling::PoolManager::DestroyPool(t);
        // Immediate, not deferred: when this body ends the members are freed in reverse order, the
        // materials and the sprite before the texture they use, and no template may still refer to
        // them.
        Engine::DestroyImmediate(t);
    }
}

}  // namespace Content
