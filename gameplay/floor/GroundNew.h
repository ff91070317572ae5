#pragma once
// The arena's floor: an endless lit tile pattern drawn by a tile scroller on
// the same object. The world calls UpdateOffset with the camera position at
// the end of every update: the floor object follows the camera, the light
// sits over the camera, and the tiles scroll by (-x, -y) so the pattern stays
// fixed in the world. Ground is the older floor behind the menus, tinted from
// the colour cycle; GroundAnimator lets an animation drive its material.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "framework/graphics/TileScroller.h"
#include "framework/utils/RangedValues.h"
#include "gameplay/floor/GroundStyles.h"

namespace Gameplay {

class GroundFloorBase : public Engine::Behaviour {
    SA_TYPE(GroundFloorBase, "Gameplay.GroundFloorBase", Engine::Behaviour)

public:
    static constexpr float DefaultLightZ = 300.0f;

    // Shader property ids.
    static int LightPosId();
    static int MaterialPropertiesId();

    Engine::Ref<GameColorsDef> gameColors;
    Engine::Ref<GameColorsDef> gameColorsBrighter;
    float _colorChangeSpeed = 1.0f;
    Engine::Ref<GroundStyles> _groundStyles;
    float _lightZ = DefaultLightZ;

    float LightZ() const { return _lightZ; }
    void SetLightZ(float z) { _lightZ = z; }
    // Minus the tile scroller's offsets.
    Engine::Vector2 GetOffset() const;
    // The per-floor copy of the current style's material; none without a style.
    Engine::Material* GroundMaterialInstance();
    Framework::Graphics::TileScroller* Scroller() const { return _tileScroller; }

protected:
    GroundFloorBase() = default;
    GroundFloorBase(const GroundFloorBase& other);

    void Awake() override;
    // Steps 1 to 3 and 5 of an update: the colour cycle advances first; the
    // tiles take `tint`, or the cycle's colour when none is given.
    void MoveAndLight(float x, float y, bool alsoFollow, const Engine::Color* tint);

    Framework::Graphics::TileScroller* _tileScroller = nullptr;
    std::unique_ptr<Engine::Material> _materialInstance;
    bool _styleMissing = false;
};

class GroundNew : public GroundFloorBase {
    SA_COMPONENT(GroundNew, "Gameplay.GroundNew", GroundFloorBase)

public:
    // The arena floor's tile colour, every frame: the shader reads green as full light.
    static constexpr Engine::Color ArenaTint{0.0f, 1.0f, 0.0f, 1.0f};

    GroundNew() = default;
    GroundNew(const GroundNew&) = default;

    Framework::RangedFloat diffuse{3.0f};
    Framework::RangedFloat bump{0.3f};
    Framework::RangedFloat brightness{1.0f};
    Framework::RangedFloat contrast{0.5f};
    float audioBeatImpact = 0.3f;
    float beatFalloff = 0.1f;
    bool _editorTest = false;
    float _editorTestValue = 0.0f;

    void InitGround();
    void UpdateOffset(float offsetX, float offsetY, bool alsoFollow);
    void SetBeatValue(float value);
    void PlayerKilledSomeone() {}
    float CurrentBeat() const { return _currentBeat; }
    // (diffuse, brightness, contrast, bump) at a blend t of their ranges.
    Engine::Vector4 MaterialPropertiesAt(float t) const;

protected:
    void Update() override;

private:
    float _currentBeat = 0.0f;
};

class Ground : public GroundFloorBase {
    SA_COMPONENT(Ground, "Gameplay.Ground", GroundFloorBase)

public:
    Ground() = default;
    Ground(const Ground&) = default;

    void InitGround();
    void UpdateOffset(float offsetX, float offsetY, bool alsoFollow);
    void UpdateOffset(Engine::Vector2 offset, bool alsoFollow) { UpdateOffset(offset.x, offset.y, alsoFollow); }
};

// Writes animated floor values after every evaluation of its animator.
class GroundAnimator : public Engine::Behaviour {
    SA_COMPONENT(GroundAnimator, "Gameplay.GroundAnimator", Engine::Behaviour)

public:
    GroundAnimator() = default;
    GroundAnimator(const GroundAnimator&) = default;

    Engine::Ref<Ground> ground;
    Engine::Ref<Engine::Animator> animator;
    float lightZ = GroundFloorBase::DefaultLightZ;
    float diffuse = 3.0f;
    float bump = 0.3f;
    float brightness = 1.0f;
    float contrast = 0.5f;

    void ApplySettings();
    void PlayerKraxEffect1() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Gameplay
