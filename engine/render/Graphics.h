#pragma once
// The frame's render stage and the display it shows on: cameras by depth
// (each clears, culls, sorts and draws), then the overlay drawers (screen-space
// canvases, debug labels), the screenshot, and the swap. Without a display
// with a GL context nothing is drawn and the simulation runs on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/gpu/Display.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class IFrameLoop;
class Sprite;
class Texture;

namespace Graphics {

// The display the frames go to (not owned; null detaches). The screen size
// follows its drawable size from the next frame. Tells Device the graphics
// API: DeviceApiName() with a GL context, "Null" without.
void Attach(Platform::Display* display);
Platform::Display* GetDisplay();

// Adds the render stage to the runtime's frame (stage 7).
void Install(IFrameLoop& loop);

// One frame's drawing; what the render stage runs.
void RenderFrame();

// Drawers after the cameras, in the order added (canvases, labels); the
// returned id removes one.
int AddOverlayDrawer(std::function<void()> draw);
void RemoveOverlayDrawer(int id);

// Writes a PNG of the next frame after its last pass, before it is shown.
void Screenshot(std::string path);

// ---- drawing outside camera passes ----------------------------------------------
// Into a render texture, or the screen when the target is null; in a frame
// (after the cameras, from an overlay drawer) or between frames. Each call
// leaves the GL state as it found it, so camera passes are unaffected, and
// allocates nothing once warm. False when nothing was drawn: in no-render
// mode (no GL context: silently), inside a camera pass or with bad input
// (logged).

// Fills `destination` with `source` through the material's shader, `source`
// bound as _MainTex; without a material, a plain copy. The result replaces
// the destination's pixels (no blending), alpha included: a render texture
// is copied as it is, a Texture2D premultiplied, as a camera would draw it.
// uvs and local positions run 0..1 over the image.
bool Blit(Texture* source, RenderTexture* destination = nullptr, const Material* material = nullptr);
// Clears colour (when `clearColor`) and the stencil (when `clearStencil`).
bool ClearRenderTarget(RenderTexture* target, bool clearColor, Color color, bool clearStencil = true);
// One sprite or mesh at `localToWorld`, seen through `viewProjection` (clip =
// viewProjection · world, as a camera's projection · worldToCamera). No
// culling; masks do not apply outside passes. Null material: "Sprites/Default".
bool DrawSprite(RenderTexture* target, const Matrix4x4& viewProjection, const Sprite& sprite,
                const Matrix4x4& localToWorld, Color color = Color::White(), const Material* material = nullptr);
bool DrawMesh(RenderTexture* target, const Matrix4x4& viewProjection, const Mesh& mesh, const Matrix4x4& localToWorld,
              const Material* material = nullptr);
// RGBA8 of a rect of a render texture (null: the screen), rows from the bottom;
// false in no-render mode or when the rect is not inside.
bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<std::uint8_t>& rgba);

// Counters of the last frame.
const RenderStats& LastFrameStats();

// "OpenGLES2": the API the renderer holds itself to, whatever the driver offers.
std::string_view DeviceApiName();

}  // namespace Graphics
}  // namespace Engine
