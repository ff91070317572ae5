#pragma once
// Positions between UI canvases, the screen and the world: used to put UI
// over world objects and world objects under UI. The canvas camera is the
// one assigned to a camera or world canvas (none for an overlay canvas); the
// main camera stands in where a camera is needed and none was given. Where a
// ray misses the plane, or no camera is there to convert with, the position
// comes back unconverted.
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Framework::View {

class CanvasUtils {
public:
    CanvasUtils() = default;

    // Through the nearest canvas at or above the element; its world position when there is none.
    static Engine::Vector3 RectToWorldPosition(Engine::RectTransform& rectTransform,
                                               Engine::Camera* worldSpaceCamera = nullptr);
    // Where the world camera's ray through the element's screen point meets
    // the element's plane: for an overlay element at z 0, the world point on
    // the game plane under it. A world-space canvas gives the element's
    // world position.
    static Engine::Vector3 RectToWorldPosition(Engine::Canvas& parentCanvas, Engine::RectTransform& rectTransform,
                                               Engine::Camera* worldSpaceCamera = nullptr);
    // Overlay: the world point of the screen point (z the depth). Camera and
    // world canvases: unchanged when the canvas camera is the world camera,
    // otherwise seen through the canvas camera onto the canvas plane.
    static Engine::Vector3 CanvasPositionToWorldPosition(Engine::Canvas& canvas, const Engine::Vector3& canvasPosition,
                                                         Engine::Camera* worldSpaceCamera = nullptr);
    // Overlay: screen pixels. Camera and world canvases: the canvas camera's
    // world point of the world camera's screen point (x and y unchanged when
    // both cameras are one).
    static Engine::Vector2 WorldPositionToCanvasPosition(Engine::Canvas& canvas, const Engine::Vector3& worldPosition,
                                                         Engine::Camera* worldCamera = nullptr);
    // The screen point for an overlay canvas or one without a camera, else
    // the canvas camera's world point of it at depth 0.
    static Engine::Vector2 ScreenPositionToCanvasPosition(Engine::Canvas& canvas, Engine::Vector2 screenPosition);
};

}  // namespace Framework::View
