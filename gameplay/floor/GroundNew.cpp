/*
 * Draws a lit tile floor by keeping three things in step: the object's position, the light
 * position in the material and the scroller's offsets. Awake finds the scroller, so it has to run
 * before GroundMaterialInstance, which hands the scroller its material and sprite only at the
 * moment it makes the copy. UpdateOffset then goes through MoveAndLight, and GroundNew adds
 * surface values blended by a fading beat. GroundAnimator writes the same surface values from its
 * own fields, after its animator's evaluations.
 */
#include "gameplay/floor/GroundNew.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Gameplay {

int GroundFloorBase::LightPosId() {
    static const int id = Engine::Shader::PropertyToID("_LightPos");
    return id;
}

int GroundFloorBase::MaterialPropertiesId() {
    static const int id = Engine::Shader::PropertyToID("_MaterialProperties");
    return id;
}

// A copy keeps the settings; its material instance is its own.
GroundFloorBase::GroundFloorBase(const GroundFloorBase& o)
    : Engine::Behaviour(o),
      gameColors(o.gameColors),
      gameColorsBrighter(o.gameColorsBrighter),
      _colorChangeSpeed(o._colorChangeSpeed),
      _groundStyles(o._groundStyles),
      _lightZ(o._lightZ) {}

void GroundFloorBase::Awake() { _tileScroller = GetComponent<Framework::Graphics::TileScroller>(); }

// Undoes the sign flip in MoveAndLight, so a caller gets back the (x, y) it last passed in. A
// caller can therefore add a step to this value and feed it to UpdateOffset again.
Engine::Vector2 GroundFloorBase::GetOffset() const {
    if (_tileScroller == nullptr) return {};
    return {-_tileScroller->OffsetX(), -_tileScroller->OffsetY()};
}

Engine::Material* GroundFloorBase::GroundMaterialInstance() {
    if (_materialInstance) return _materialInstance.get();
    // A missing style list is not remembered, so one assigned later is still picked up. A list
    // that yields no usable style sets the flag, and the lookup is not tried again.
    if (_styleMissing || _groundStyles.Get() == nullptr) return nullptr;
    const GroundStyles::GroundStyle* style = _groundStyles->GetCurrent();
    if (style == nullptr || style->groundMaterial.Get() == nullptr) {
        // Logged once; a floor without a style draws nothing.
        _styleMissing = true;
        return nullptr;
    }
    // Copied so that light and surface values written for this floor do not reach the style's
    // shared material.
    _materialInstance = std::make_unique<Engine::Material>(*style->groundMaterial);
    if (_tileScroller != nullptr) {
        _tileScroller->SetSpriteTileMaterial(_materialInstance.get());
        _tileScroller->SetTileSprite(style->groundTexture.Get());
    }
    return _materialInstance.get();
}

void GroundFloorBase::MoveAndLight(float x, float y, bool alsoFollow, const Engine::Color* tint) {
    Engine::Color cycleColor = Engine::Color::White();
    if (gameColors.Get() != nullptr) {
        auto& cycle = gameColors->backgroundColors;
        // The progress lives in the palette asset, so floors that share a palette also advance its
        // cycle together. It moves on even when a tint hides the colour.
        cycle.SetProgress(cycle.Progress() + _colorChangeSpeed * Engine::Time::DeltaTime());
        cycleColor = cycle.Color();
    }
    if (_tileScroller != nullptr) _tileScroller->SetSpriteTileColor(tint != nullptr ? *tint : cycleColor);
    Engine::Vector2 light{x, y};
    if (alsoFollow) {
        GetTransform()->SetLocalPosition({x, y, 0.0f});
    } else {
        // Without following, x and y only scroll the tiles; the light stays over the object's
        // world position.
        const Engine::Vector3 p = GetTransform()->Position();
        light = {p.x, p.y};
    }
    if (_materialInstance) _materialInstance->SetVector(LightPosId(), {light.x, light.y, _lightZ, 0.0f});
    if (_tileScroller != nullptr) {
        _tileScroller->SetOffsetX(-x);
        _tileScroller->SetOffsetY(-y);
    }
}

// ---- GroundNew ----------------------------------------------------------------

void GroundNew::InitGround() {
    GroundMaterialInstance();
    UpdateOffset(0.0f, 0.0f, true);
}

Engine::Vector4 GroundNew::MaterialPropertiesAt(float t) const {
    return {diffuse.Lerp(t), brightness.Lerp(t), contrast.Lerp(t), bump.Lerp(t)};
}

void GroundNew::UpdateOffset(float offsetX, float offsetY, bool alsoFollow) {
    MoveAndLight(offsetX, offsetY, alsoFollow, &ArenaTint);
    if (_materialInstance) {
        // The impact caps the blend: at the default 0.3 a full beat of 1 moves the values 30 %
        // along their ranges.
        _materialInstance->SetVector(MaterialPropertiesId(), MaterialPropertiesAt(_currentBeat * audioBeatImpact));
    }
}

void GroundNew::SetBeatValue(float value) { _currentBeat = std::max(_currentBeat, Engine::Mathf::Clamp01(value)); }

void GroundNew::Update() {
    // At the default falloff of 0.1 per second a full beat takes ten seconds to fade. The material
    // sees the new value at the next UpdateOffset.
    _currentBeat = std::max(0.0f, _currentBeat - beatFalloff * Engine::Time::DeltaTime());
}

// ---- Ground -------------------------------------------------------------------------

void Ground::InitGround() {
    GroundMaterialInstance();
    UpdateOffset(0.0f, 0.0f, true);
}

void Ground::UpdateOffset(float offsetX, float offsetY, bool alsoFollow) {
    MoveAndLight(offsetX, offsetY, alsoFollow, nullptr);
}

// ---- GroundAnimator --------------------------------------------------------------------

void GroundAnimator::Awake() {
    if (Engine::Animator* a = animator.Get()) {
        a->keepAnimatorStateOnDisable = true;
        // The handler holds a bare this, which is why OnDestroy has to clear it: the animator may
        // outlive this component.
        a->SetEvaluatedHandler([this] { ApplySettings(); });
    }
}

void GroundAnimator::Start() { ApplySettings(); }

void GroundAnimator::OnDestroy() {
    if (Engine::Animator* a = animator.Get()) a->SetEvaluatedHandler(nullptr);
}

void GroundAnimator::ApplySettings() {
    Ground* g = ground.Get();
    if (g == nullptr) return;
    // Only stored here; the shader gets the new height with the next MoveAndLight, while the
    // vector below is written at once.
    g->SetLightZ(lightZ);
    if (Engine::Material* m = g->GroundMaterialInstance()) {
        m->SetVector(GroundFloorBase::MaterialPropertiesId(), {diffuse, brightness, contrast, bump});
    }
}

}  // namespace Gameplay
