#pragma once
// Canvases: the root of a tree of UI graphics and how it reaches the screen.
//   ScreenSpaceOverlay: positions are screen pixels from the bottom-left; the
//     root rect is the screen over scaleFactor; drawn after every camera.
//   ScreenSpaceCamera: the root rect is the camera's view over scaleFactor,
//     placed planeDistance in front of worldCamera and drawn in its pass with
//     the sorting layer and order; without a usable camera, drawn as overlay.
//   WorldSpace: the canvas's own transform, drawn in each camera pass that
//     sees its layer, like a mesh.
// Each frame the canvas pre-render stage places the root canvases, rebuilds
// the graphics that changed, and lays every graphic's mesh out in world space
// in hierarchy order (later siblings on top); drawing then allocates nothing.
// A canvas under another enabled canvas is drawn as part of its root.
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Component.h"

namespace Engine {

class IFrameLoop;
class SceneObject;
class Canvas;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

namespace UI {
struct CanvasStage;
// Adds the canvas toolkit to a runtime's frame: the pointer dispatch after
// Update (EventSystem.h) and the canvas pre-render stage (stage 6); once per
// process, the overlay drawer and the camera-pass contributor.
void InstallCanvasStage(IFrameLoop& loop);
// What the stage runs: places root canvases, rebuilds, lays out vertices.
void PreRenderCanvases();
// The root canvases the last frame drew, topmost first: overlays above every
// camera, cameras in reverse drawing order, and within one pass the frame
// renderer's own sort rule (Render::DrawsBefore) read backwards.
void RootCanvasesTopFirst(std::vector<Canvas*>& out);
}  // namespace UI

class Canvas : public Behaviour {
    SA_COMPONENT(Canvas, "Engine.Canvas", Behaviour)

public:
    static constexpr bool DisallowMultiple = true;

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    float scaleFactor = 1.0f;
    int sortingLayerId = 0;
    int sortingOrder = 0;

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The topmost enabled canvas of its tree (itself when root).
    Canvas* RootCanvas();
    // The root's scale factor as drawing applies it: a value that is not a
    // positive finite number reads as 1.
    float AppliedScaleFactor();

    // The camera through which the last frame showed the canvas's root: null
    // for overlays (and for canvases not drawn). World canvases use their
    // camera, else the main camera.
    const Camera* EventCamera();

    // Runs the pending layout and graphic updates now (CanvasUpdateRegistry);
    // safe from pointer handlers and from inside an update (then it does nothing).
    static void ForceUpdateCanvases();

    // Fired at the start of every frame's canvas stage, before the layout and
    // the mesh rebuilds: the last moment to change what this frame draws.
    static Event<>& WillRenderCanvases();

    // The nearest enabled canvas at or above the object; null when none.
    static Canvas* FindCanvasOf(SceneObject& object);
    // Every live canvas, in creation order.
    static const std::vector<Canvas*>& All();

protected:
    void Awake() override;

private:
    friend struct UI::CanvasStage;

    enum class Placement : std::uint8_t { None, Overlay, Camera, World };

    std::vector<RenderVertex> _vertices;
    std::vector<std::uint16_t> _indices;
    std::vector<Render::UIDrawCommand> _commands;
    Bounds _bounds;
    Placement _placement = Placement::None;
    std::int64_t _preparedFrame = -1;
};

// Multiplies the alpha of every graphic below it (groups nest by product).
// Clips and animators write "alpha".
class CanvasGroup : public Behaviour, public IAnimatedProperties {
    SA_COMPONENT(CanvasGroup, "Engine.CanvasGroup", Behaviour, IAnimatedProperties)

public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
    bool GetAnimatedFloat(std::string_view property, float& value) const override {
        if (property != "alpha") return false;
        value = alpha;
        return true;
    }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Engine
