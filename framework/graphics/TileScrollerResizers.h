#pragma once
// Keep a tile scroller's area as large as the camera's view: the first from
// the framework camera's zoomed screen size, every frame while that camera
// exists; the second from the engine camera's orthographic size (or the
// perspective frustum at the scroller's depth), also every frame.
#include "engine/scene/Component.h"
#include "framework/graphics/TileScroller.h"

namespace Framework::Graphics {

class TileScrollerCameraExResizer : public Engine::Behaviour {
    SA_COMPONENT(TileScrollerCameraExResizer, "Framework.Graphics.TileScrollerCameraExResizer", Engine::Behaviour)

public:
    TileScrollerCameraExResizer() = default;
    TileScrollerCameraExResizer(const TileScrollerCameraExResizer& o)
        : Engine::Behaviour(o),
          matchScreenWidth(o.matchScreenWidth),
          matchScreenHeight(o.matchScreenHeight),
          resizeOnStart(o.resizeOnStart) {}

    bool matchScreenWidth = true;
    bool matchScreenHeight = true;
    bool resizeOnStart = true;

    void Resize();

protected:
    void Start() override;
    void Update() override;

private:
    TileScroller* _tileScroller = nullptr;
};

class TileScrollerFullScreenResizer : public Engine::Behaviour {
    SA_COMPONENT(TileScrollerFullScreenResizer, "Framework.Graphics.TileScrollerFullScreenResizer", Engine::Behaviour)

public:
    TileScrollerFullScreenResizer() = default;
    TileScrollerFullScreenResizer(const TileScrollerFullScreenResizer& o)
        : Engine::Behaviour(o), matchScreenWidth(o.matchScreenWidth), matchScreenHeight(o.matchScreenHeight) {}

    bool matchScreenWidth = true;
    bool matchScreenHeight = true;

    void Resize();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    TileScroller* _tileScroller = nullptr;
};

}  // namespace Framework::Graphics
