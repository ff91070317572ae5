/*
 * Drives one rendered frame from the frame loop and offers drawing calls outside camera passes.
 * Attach stores the display and publishes its size, and Install hooks RenderFrame into the loop's
 * Render slot. RenderFrame then draws the cameras, runs the overlays, ends the frame and presents
 * it. The display, overlays and last statistics live in one shared state, while the remaining
 * calls forward to the single FrameRenderer.
 */
#include "engine/render/Graphics.h"

#include <utility>
#include <vector>

#include "engine/gpu/GraphicsApi.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/time/FrameLoop.h"

namespace Engine::Graphics {

namespace {

struct Overlay {
    int id;
    std::function<void()> draw;
};

// The display is a plain pointer that is not owned here and stays null until Attach. Overlay ids
// start at 1, so 0 is never handed out.
struct State {
    Platform::Display* display = nullptr;
    std::vector<Overlay> overlays;
    int nextOverlay = 1;
    RenderStats last;
};

// A function-local static is built on first use, so callers need not care about the order in which
// globals are initialised.
State& S() {
    static State s;
    return s;
}

}  // namespace

void Attach(Platform::Display* display) {
    S().display = display;
    // Process-wide render objects exist before any scene, so tests that count
    // live objects around a scene do not see them appear.
    (void)Texture2D::WhiteTexture();
    (void)Render::FrameRenderer::DefaultSpriteMaterial();
    (void)Render::FrameRenderer::DefaultUIMaterial();
    // Without a display the Screen values stay as they are, and the API name set below is "Null".
    if (display != nullptr) {
        int w = 0;
        int h = 0;
        display->GetDrawableSize(w, h);
        Screen::SetSize(w, h);
        // Headless displays know no dpi; a value given on the command line stays.
        if (display->Dpi() > 0.0f) Screen::SetDpi(display->Dpi());
        Screen::SetFullScreenState(display->IsFullscreen());
    }
    // Read by the game's low-end check.
    const bool context = display != nullptr && display->HasContext();
    Gpu::SetGraphicsApi(context ? std::string(DeviceApiName()) : std::string("Null"));
}

Platform::Display* GetDisplay() { return S().display; }

void Install(IFrameLoop& loop) {
    (void)Texture2D::WhiteTexture();
    (void)Render::FrameRenderer::DefaultSpriteMaterial();
    (void)Render::FrameRenderer::DefaultUIMaterial();
    // The hook captures nothing and looks up the display at each call, so Attach may run before or
    // after Install.
    loop.AddFrameHook(FrameSlot::Render, "Graphics", [] { RenderFrame(); });
}

void RenderFrame() {
    State& s = S();
    auto& frame = Render::FrameRenderer::Instance();
    if (s.display != nullptr) {
        int w = 0;
        int h = 0;
        // The size is read again each frame, so a resized window takes effect on the next one. The
        // early return below also skips overlays and presenting, and keeps the previous
        // statistics.
        s.display->GetDrawableSize(w, h);
        // A zero-sized drawable (minimised) skips the frame; the size stays.
        if (w <= 0 || h <= 0) return;
        Screen::SetSize(w, h);
        Screen::SetFullScreenState(s.display->IsFullscreen());
    }
    frame.BeginFrame(Screen::Width(), Screen::Height());
    for (const Camera* camera : Camera::AllCameras()) camera->DrawPass(frame);
    // Overlays run in the order they were added, after the last camera and before EndFrame, so
    // they cover the scene and appear in screenshots.
    for (const auto& o : s.overlays) {
        if (o.draw) o.draw();
    }
    frame.EndFrame();
    s.last = frame.FrameStats();
    // Presenting comes last because EndFrame reads a requested screenshot from the finished
    // screen.
    if (s.display != nullptr && s.display->HasContext()) s.display->Present();
}

int AddOverlayDrawer(std::function<void()> draw) {
    State& s = S();
    // Ids are not reused: with 1 and 2 handed out, removing 2 still makes the next one 3.
    const int id = s.nextOverlay++;
    s.overlays.push_back({id, std::move(draw)});
    return id;
}

// Erasing keeps the others in their drawing order; an unknown id does nothing.
void RemoveOverlayDrawer(int id) {
    auto& list = S().overlays;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

// Only queues the path. A frame skipped for a zero-sized drawable leaves the request pending.
void Screenshot(std::string path) { Render::FrameRenderer::Instance().RequestScreenshot(std::move(path)); }

bool Blit(Texture* source, RenderTexture* destination, const Material* material) {
    return Render::FrameRenderer::Instance().Blit(source, destination, material);
}

bool ClearRenderTarget(RenderTexture* target, bool clearColor, Color color, bool clearStencil) {
    return Render::FrameRenderer::Instance().ClearTarget(target, clearColor, color, clearStencil);
}

bool DrawSprite(RenderTexture* target, const Matrix4x4& viewProjection, const Sprite& sprite,
                const Matrix4x4& localToWorld, Color color, const Material* material) {
    // Fields not set here keep their defaults: simple draw mode, no flips and no mask interaction.
    Render::SpriteDraw d;
    d.sprite = &sprite;
    d.localToWorld = localToWorld;
    d.color = color;
    d.material = material;
    return Render::FrameRenderer::Instance().DrawNow(target, viewProjection, d);
}

bool DrawMesh(RenderTexture* target, const Matrix4x4& viewProjection, const Mesh& mesh, const Matrix4x4& localToWorld,
              const Material* material) {
    Render::MeshDraw d;
    d.mesh = &mesh;
    d.localToWorld = localToWorld;
    d.material = material;
    return Render::FrameRenderer::Instance().DrawNow(target, viewProjection, d);
}

bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    return Render::FrameRenderer::Instance().ReadTargetPixels(source, x, y, width, height, rgba);
}

// The reference stays valid, but its values change with the next completed frame.
const RenderStats& LastFrameStats() { return S().last; }

std::string_view DeviceApiName() { return "OpenGLES2"; }

}  // namespace Engine::Graphics
