#pragma once
// The frame's drawing, below the components: camera passes collect sprites,
// meshes and masks, sort them (sorting layer position, order, farther first,
// creation sequence), write the masks into the stencil, and batch the rest by
// material and texture into few draw calls. Without a GL context (no-render
// mode) submissions are sorted and counted but nothing is drawn.
// Per-frame work allocates nothing once its buffers have grown.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Batcher.h"
#include "engine/render/CameraMath.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteGeometry.h"

namespace Engine {

enum class SpriteMaskInteraction : std::uint8_t { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Colour clears the camera's rect; Depth keeps the colour (the stencil is
// still cleared); Nothing keeps both.
enum class CameraClearFlags : std::uint8_t { SolidColor = 0, Depth = 1, Nothing = 2 };

namespace Render {

struct PassDesc {
    CameraView view;
    RenderTexture* target = nullptr;  // null: the screen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor = Color::Black();
    bool cull = true;
};

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    const Material* material = nullptr;  // null: "Sprites/Default"
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    Color color = Color::White();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    int sortingLayerId = 0;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    std::uint64_t sequence = 0;
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    int sortingLayerId = 0;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    std::uint64_t sequence = 0;
};

// One run of a canvas's geometry: a graphic's triangles with its material and
// texture. Indices count from the command's first vertex.
struct UIDrawCommand {
    const Material* material = nullptr;     // null: "UI/Default"
    const Texture* texture = nullptr;       // null: white
    const Texture* alphaTexture = nullptr;  // a sprite's split alpha; null: none
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Clipping: a scissor in framebuffer pixels, a stencil test or write
    // (UI masks), and, for stencil writes, a discard of transparent pixels so
    // that only the shape counts.
    ScissorRect scissor;
    StencilState stencil;
    bool alphaClip = false;
};

// A whole canvas as one sorted item of the pass: its vertices are already in
// world space and its commands draw in their own (hierarchy) order. The
// arrays belong to the canvas and must outlive the pass.
struct CanvasDraw {
    const RenderVertex* vertices = nullptr;
    const std::uint16_t* indices = nullptr;
    const UIDrawCommand* commands = nullptr;
    int commandCount = 0;
    Bounds worldBounds;
    int sortingLayerId = 0;
    int sortingOrder = 0;
    std::uint64_t sequence = 0;
};

// Where an item falls in a pass: sorting layer position, order, farther
// first, then creation. The canvas toolkit's raycasts order canvases by the
// same rule, so what is drawn on top is what a pointer hits first.
struct DrawSortKey {
    int layerValue = 0;
    int order = 0;
    float depth = 0.0f;  // distance along the camera's forward axis
    std::uint64_t sequence = 0;
};
// True when a is drawn before (under) b; equal keys are neither.
bool DrawsBefore(const DrawSortKey& a, const DrawSortKey& b);

struct MaskDraw {
    const Sprite* sprite = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    float alphaCutoff = 0.2f;
};

class FrameRenderer {
public:
    static FrameRenderer& Instance();

    // True when drawing reaches GL.
    bool CanDraw() const;

    // Starts a frame on a screen of this size (drawable pixels): the screen
    // is cleared to black, so with no camera the frame shows black.
    void BeginFrame(int screenWidth, int screenHeight);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    void BeginPass(const PassDesc& pass);
    void Submit(const SpriteDraw& sprite);
    void Submit(const MeshDraw& mesh);
    void Submit(const CanvasDraw& canvas);
    void SubmitMask(const MaskDraw& mask);
    void EndPass();
    bool InPass() const { return _inPass; }

    // ---- outside camera passes ------------------------------------------------
    // What Graphics::Blit, ClearRenderTarget, DrawSprite, DrawMesh and
    // ReadPixels run (their header says what each does). Each puts back the
    // bound target, viewport, scissor, blend and stencil. False when nothing
    // was drawn: in no-render mode (silently), inside a camera pass or with
    // bad input (both logged). Null target: the screen.
    bool ClearTarget(RenderTexture* target, bool clearColor, const Color& color, bool clearStencil);
    bool DrawNow(RenderTexture* target, const Matrix4x4& viewProjection, const SpriteDraw& sprite);
    bool DrawNow(RenderTexture* target, const Matrix4x4& viewProjection, const MeshDraw& mesh);
    bool Blit(Texture* source, RenderTexture* destination, const Material* material);
    bool ReadTargetPixels(RenderTexture* target, int x, int y, int width, int height,
                          std::vector<std::uint8_t>& rgba);

    // Ends the frame: a requested screenshot is taken now, after the last
    // pass and before the frame is shown.
    void EndFrame();

    // Written at the end of the frame; a newer request replaces an older one.
    void RequestScreenshot(std::string path);
    // The reason the last requested screenshot failed; empty when it was written.
    const std::string& LastScreenshotError() const { return _screenshotError; }
    // The screen as drawn so far, now. False with `error` on failure.
    bool WriteScreenshot(const std::string& path, std::string& error);
    // RGBA8 of the screen rect, rows from the bottom.
    bool ReadScreenPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba);

    const RenderStats& FrameStats() const { return _frameStats; }
    const RenderStats& LastPassStats() const { return _passStats; }

    // The material of renderers that have none.
    static Material* DefaultSpriteMaterial();
    // The material of UI graphics that have none ("UI/Default").
    static Material* DefaultUIMaterial();

private:
    FrameRenderer() = default;

    enum class Kind : std::uint8_t { Sprite, Mesh, Canvas };
    struct Item {
        Kind kind;
        std::uint32_t index;
        DrawSortKey key;
    };
    struct MaskEntry {
        MaskDraw draw;
        std::array<float, 4> uniforms[5];
    };

    void AddItem(Kind kind, std::uint32_t index, int layerId, int order, const Bounds& worldBounds,
                 std::uint64_t sequence);
    void DrawMasks();
    void DrawSprite(const SpriteDraw& s);
    void DrawMesh(const MeshDraw& m);
    void DrawCanvas(const CanvasDraw& c);
    StencilState StencilFor(SpriteMaskInteraction interaction) const;
    void CollectStats();
    RenderStats StatsSince(const RenderStats& start) const;
    // Shared start of the calls outside passes: binds the target with a full
    // viewport and no scissor; false (logged when it is a fault) otherwise.
    bool BeginDirect(const char* what, RenderTexture* target, GraphicsDevice::TargetState& saved);
    void EndDirect(const GraphicsDevice::TargetState& saved, const RenderStats& start);

    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _inFrame = false;
    bool _inPass = false;
    PassDesc _pass;
    Plane _planes[6];
    bool _hasMasks = false;
    bool _uiStencilCleared = false;

    std::vector<SpriteDraw> _sprites;
    std::vector<MeshDraw> _meshes;
    std::vector<CanvasDraw> _canvases;
    std::vector<MaskEntry> _masks;
    std::vector<Item> _items;
    std::vector<std::uint32_t> _order;
    std::vector<SpriteQuad> _quads;
    Batcher _batcher;
    std::vector<std::array<float, 4>> _defaultSpriteUniforms;

    RenderStats _frameStats;
    RenderStats _passStats;
    RenderStats _passStart;
    int _passCulled = 0;
    std::string _screenshotPath;
    std::string _screenshotError;
};

}  // namespace Render
}  // namespace Engine
