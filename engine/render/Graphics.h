#pragma once
// The frame's render stage and the display it shows on: cameras by depth
// (each clears, culls, sorts and draws), then the overlay drawers (screen-space
// canvases, debug labels), the screenshot, and the swap. Without a display
// with a GL context nothing is drawn and the simulation runs on.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Display.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Runtime;

namespace Graphics {

// The display the frames go to (not owned; null detaches). The screen size
// follows its drawable size from the next frame.
void Attach(Platform::Display* display);
Platform::Display* GetDisplay();

// Adds the render stage to the runtime's frame (stage 7).
void Install(Runtime& runtime);

// One frame's drawing; what the render stage runs.
void RenderFrame();

// Drawers after the cameras, in the order added (canvases, labels); the
// returned id removes one.
int AddOverlayDrawer(std::function<void()> draw);
void RemoveOverlayDrawer(int id);

// Writes a PNG of the next frame after its last pass, before it is shown.
void Screenshot(std::string path);

// Counters of the last frame.
const RenderStats& LastFrameStats();

// "OpenGLES2": the API the renderer holds itself to, whatever the driver offers.
std::string_view DeviceApiName();

}  // namespace Graphics
}  // namespace Engine
