/*
 * Feeds the camera's view size into the tile scroller on the same object through SetWidth and
 * SetHeight, leaving an axis unchanged while there is no camera or its match flag is off; polling
 * in Update picks up zoom and screen changes.
 */
#include "framework/graphics/TileScrollerResizers.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/view/CameraEx.h"

namespace Framework::Graphics {

void TileScrollerCameraExResizer::Start() {
    if (resizeOnStart) Resize();
}

void TileScrollerCameraExResizer::Update() {
    if (View::CameraEx::Get() != nullptr) Resize();
}

void TileScrollerCameraExResizer::Resize() {
    View::CameraEx* camera = View::CameraEx::Get();
    if (camera == nullptr) return;
    // The lookup repeats on each call until it finds a scroller, so one added after Start is still
    // picked up.
    if (_tileScroller == nullptr) _tileScroller = GetComponent<TileScroller>();
    if (_tileScroller == nullptr) return;
    if (matchScreenWidth) _tileScroller->SetWidth(camera->ScreenWidthZoomed());
    if (matchScreenHeight) _tileScroller->SetHeight(camera->ScreenHeightZoomed());
}

void TileScrollerFullScreenResizer::Awake() { _tileScroller = GetComponent<TileScroller>(); }

void TileScrollerFullScreenResizer::OnEnable() { Resize(); }

void TileScrollerFullScreenResizer::Update() { Resize(); }

void TileScrollerFullScreenResizer::Resize() {
    if (_tileScroller == nullptr) return;
    View::CameraEx* camera = View::CameraEx::Get();
    if (camera == nullptr) return;
    float width = 0.0f;
    float height = 0.0f;
    if (const Engine::Camera* cam = camera->EngineCamera()) {
        // The orthographic size is half the view's height: 360 with an aspect of 16/9 gives 720
        // high and 1280 wide.
        height = 2.0f * cam->OrthographicSize();
        width = cam->Aspect() * height;
    } else {
        const Engine::Vector2 size = camera->GetFrustumSize(GetTransform()->Position());
        width = size.x;
        height = size.y;
    }
    if (matchScreenWidth) _tileScroller->SetWidth(width);
    if (matchScreenHeight) _tileScroller->SetHeight(height);
}

}  // namespace Framework::Graphics
