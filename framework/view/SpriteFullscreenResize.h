#pragma once
// Scales a world-space sprite (backgrounds, overlays) every frame so that it
// covers the camera's view, stretched or keeping its proportions, and
// optionally keeps it with the camera.
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/utils/RangedValues.h"

namespace Framework::View {

class SpriteFullscreenResize : public Engine::Behaviour {
    SA_COMPONENT(SpriteFullscreenResize, "Framework.View.SpriteFullscreenResize", Engine::Behaviour)

public:
    // Right after ordinary components, which may have moved or zoomed the camera.
    static constexpr int ExecutionOrder = 1;
    using RequiredComponents = Engine::Requires<Engine::SpriteRenderer>;

    enum class ResizeMode : int { Stretch = 0, Proportional = 1 };
    enum class FitMode : int { ScaleToFit = 0, FitWidth = 1, FitHeight = 2, ScaleOnMaxAxis = 3, ScaleToFill = 4 };
    // Bit flags: 3 is both.
    enum class Axis : int { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
    enum class CameraAxis : int { XY = 0, XZ = 1, Free = 3 };

    SpriteFullscreenResize() = default;
    SpriteFullscreenResize(const SpriteFullscreenResize&) = default;

    // The configured camera, else the usable main camera (cached on first use).
    Engine::Camera* Camera();
    void SetCamera(Engine::Camera* cam) { _camera = cam; }
    Engine::Transform* Transform() const;

    void OnResize();
    // World units.
    void SetSize(float width, float height);

    Axis axis = Axis::Both;
    ResizeMode resizeType = ResizeMode::Stretch;
    FitMode fitType = FitMode::ScaleToFit;
    bool keepCameraPosition = false;
    CameraAxis cameraAxis = CameraAxis::XY;
    float cameraDistance = 1.0f;
    // Calculate expand size as ScreenSize multiplied by expandValue. Otherwise
    // expandValue contains pixels value which simply add to sprite size.
    bool expandInPercents = true;
    RangedFloat expandValue{1.0f};
    // One tile's size relative to the covered area, for tiled or sliced drawing.
    Engine::Vector2 tileScale{1.0f, 1.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _sprite;
    Engine::Ref<Engine::Camera> _camera;
    mutable Engine::Ref<Engine::Transform> _transform;
};

}  // namespace Framework::View
