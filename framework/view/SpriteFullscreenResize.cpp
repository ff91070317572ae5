/*
 * Fits a sprite to the camera's view when it wakes and again on each update. OnResize first moves
 * the object with the camera if asked, then measures the view, corrects the target size for the
 * sprite's proportions and passes it to SetSize. SetSize turns that size into a transform scale,
 * or into scale plus drawing size for sliced and tiled sprites, on the chosen axes. Without a
 * renderer or a camera a pass changes nothing.
 */
#include "framework/view/SpriteFullscreenResize.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "framework/view/CameraUtils.h"
#include "framework/view/SpriteExtensions.h"

namespace Framework::View {

// A lookup that finds no camera is not remembered, so the next call tries again.
Engine::Camera* SpriteFullscreenResize::Camera() {
    if (!_camera) _camera = CameraUtils::GetMainCamera(GetSceneObject());
    return _camera.Get();
}

Engine::Transform* SpriteFullscreenResize::Transform() const {
    if (!_transform) _transform = GetTransform();
    return _transform.Get();
}

// The renderer has to be fetched before the first resize, because OnResize gives up without it.
void SpriteFullscreenResize::Awake() {
    _sprite = GetComponent<Engine::SpriteRenderer>();
    OnResize();
}

void SpriteFullscreenResize::Update() { OnResize(); }

void SpriteFullscreenResize::OnResize() {
    Engine::SpriteRenderer* renderer = _sprite.Get();
    if (renderer == nullptr) return;
    Engine::Camera* cam = Camera();
    if (cam == nullptr) return;
    Engine::Transform* own = Transform();
    const Engine::Transform* camTransform = cam->GetTransform();

    // Moving comes before measuring: under a perspective camera the view size depends on where the
    // sprite stands.
    if (keepCameraPosition && camTransform != nullptr) {
        const Engine::Vector3 c = camTransform->Position();
        Engine::Vector3 p = own->Position();
        switch (cameraAxis) {
            case CameraAxis::Free: own->SetPosition(c + camTransform->Forward() * cameraDistance); break;
            case CameraAxis::XZ: own->SetPosition({c.x, p.y, c.z}); break;
            case CameraAxis::XY: own->SetPosition({c.x, c.y, p.z}); break;
        }
    }

    float width = 0.0f;
    float height = 0.0f;
    float a = 1.0f;
    if (cam->Orthographic()) {
        const float h = 2.0f * cam->OrthographicSize();
        // Only the height is expanded here and the width follows from the aspect. With a view of
        // 20 by 10, adding 0.5 gives 10.5 high and 21 wide; multiplying by 1.5 gives 15 and 30.
        const float e = expandValue.Max();
        height = expandInPercents ? h * e : h + e;
        a = cam->Aspect();
        width = a * height;
    } else {
        const Engine::Vector2 size = CameraUtils::GetFrustumSizeAt(*cam, own->Position(), true);
        a = size.x / size.y;
        // In perspective the two ends of the range act separately, Max on the height and Min on
        // the width.
        if (expandInPercents) {
            height = size.y * expandValue.Max();
            width = size.x * expandValue.Min();
        } else {
            height = size.y + expandValue.Max();
            width = size.x + expandValue.Min();
        }
    }

    switch (resizeType) {
        case ResizeMode::Stretch: SetSize(width, height); return;
        case ResizeMode::Proportional: break;
        default: return;
    }
    // The proportions come from the sprite's bounds, so without a sprite there is nothing to fit
    // and the size stays as it was.
    const Engine::Sprite* sprite = renderer->GetSprite();
    if (sprite == nullptr) return;
    const Engine::Vector3 bounds = sprite->GetBounds().size();
    const float s = bounds.x / bounds.y;
    FitMode mode = fitType;
    // The automatic modes reduce to fitting one axis by comparing proportions. For a 1:1 sprite on
    // a 20 by 10 view, s is 1 and a is 2: ScaleToFit takes the height and gives 10 by 10,
    // ScaleToFill takes the width and gives 20 by 20.
    switch (fitType) {
        case FitMode::ScaleToFit: mode = s < a ? FitMode::FitHeight : FitMode::FitWidth; break;
        case FitMode::ScaleOnMaxAxis: mode = width >= height ? FitMode::FitWidth : FitMode::FitHeight; break;
        case FitMode::ScaleToFill: mode = a / s >= 1.0f ? FitMode::FitWidth : FitMode::FitHeight; break;
        case FitMode::FitWidth:
        case FitMode::FitHeight: break;
        default: return;
    }
    if (mode == FitMode::FitWidth) {
        height = width / s;
    } else {
        width = height * s;
    }
    SetSize(width, height);
}

void SpriteFullscreenResize::SetSize(float width, float height) {
    Engine::SpriteRenderer* renderer = _sprite.Get();
    if (renderer == nullptr) return;
    const int bits = static_cast<int>(axis);
    const bool horizontal = (bits & 1) != 0;
    const bool vertical = (bits & 2) != 0;
    if (renderer->DrawMode() == Engine::SpriteDrawMode::Simple) {
        if (horizontal && vertical) {
            SpriteRendererExtensions::SetWidthHeight(*renderer, width, height);
        } else if (horizontal) {
            SpriteRendererExtensions::SetWidth(*renderer, width);
        } else if (vertical) {
            SpriteRendererExtensions::SetHeight(*renderer, height);
        }
        return;
    }
    // Sliced and tiled: the scale shrinks each tile, the drawing size grows to
    // match, so the rendered size is the requested one.
    const float tx = tileScale.x == 0.0f ? 0.00001f : tileScale.x;
    // A zero tile scale would make the division below infinite, so a tiny value divides instead.
    const float ty = tileScale.y == 0.0f ? 0.00001f : tileScale.y;
    Engine::Transform* t = Transform();
    Engine::Vector3 scale = t->LocalScale();
    Engine::Vector2 size = renderer->Size();
    // With a tile scale of 0.5 and a width of 20, the scale becomes 2 and the drawing size 10,
    // which renders as 20. An axis that is switched off keeps its present scale and size.
    if (horizontal) {
        scale.x = 1.0f / tx;
        size.x = tileScale.x * width;
    }
    if (vertical) {
        scale.y = 1.0f / ty;
        size.y = tileScale.y * height;
    }
    if (horizontal || vertical) {
        t->SetLocalScale(scale);
        renderer->SetSize(size);
    }
}

}  // namespace Framework::View
