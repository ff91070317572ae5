/*
 * Collects the sprites, meshes, canvases and masks of a camera pass, sorts all but the masks into
 * one order and turns them into batched draws on the graphics device. A frame runs BeginFrame,
 * then BeginPass, Submit and SubmitMask calls and EndPass for a pass, and closes with EndFrame,
 * which also writes a requested screenshot. Submitting just stores copies of the draw records;
 * drawing waits for EndPass, which puts masks into the stencil first and then walks the sorted
 * items. ClearTarget, DrawNow and Blit skip that queue but use the same device state and
 * statistics, so they are bracketed by BeginDirect and EndDirect and refused while a pass is open.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/WorldBounds.h"

namespace Engine::Render {

namespace {

constexpr LogTag kTag{"[Renderer] "};
constexpr LogTag kShotTag{"[Screenshot] "};

Color32 ToColor32(const Color& c) { return Color32(c); }

// Falls back to the shared white texture twice: for a null pointer and for a texture whose handle
// comes back as 0. Draw keys can therefore be filled without checking the texture first.
std::uint32_t TextureHandle(const Texture* ct) {
    // Asking for the handle uploads on first use: a cache, not a change of the texture.
    Texture* t = const_cast<Texture*>(ct);
    if (t == nullptr) t = Texture2D::WhiteTexture();
    const std::uint32_t h = t->NativeHandle();
    return h != 0 ? h : Texture2D::WhiteTexture()->NativeHandle();
}

}  // namespace

FrameRenderer& FrameRenderer::Instance() {
    static FrameRenderer renderer;
    return renderer;
}

// Built on first use and not deleted here, so the pointer stays valid for the rest of the run.
// Draws without a material all put this same address in their draw key.
Material* FrameRenderer::DefaultSpriteMaterial() {
    static Material* material = new Material("Sprites/Default", "Sprites-Default");
    return material;
}

Material* FrameRenderer::DefaultUIMaterial() {
    static Material* material = new Material("UI/Default", "Default UI Material");
    return material;
}

bool FrameRenderer::CanDraw() const { return GraphicsDevice::Instance().IsAvailable(); }

// Negative sizes become 0. The sizes, the frame flag and the counters are set before the early
// return, so a frame with no device or an empty window still has valid state and its passes still
// count culled items.
void FrameRenderer::BeginFrame(int screenWidth, int screenHeight) {
    _screenWidth = std::max(screenWidth, 0);
    _screenHeight = std::max(screenHeight, 0);
    _inFrame = true;
    _frameStats.Reset();
    auto& device = GraphicsDevice::Instance();
    // Pass statistics are differences between two readings of these counters, so the reset must
    // come before the first pass takes its starting reading.
    device.Stats().Reset();
    if (!CanDraw() || _screenWidth == 0 || _screenHeight == 0) return;
    device.BeginFrame();
    device.BindFramebuffer(0);
    device.SetViewport(0, 0, _screenWidth, _screenHeight);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device.Clear(true, black, true);
}

void FrameRenderer::BeginPass(const PassDesc& pass) {
    // A pass left open is finished here, because the lines below empty the queues and replace the
    // view its draws still need.
    if (_inPass) EndPass();
    _inPass = true;
    // The description is copied because EndPass needs the view and clear flags again, long after
    // this call has returned.
    _pass = pass;
    _sprites.clear();
    _meshes.clear();
    _canvases.clear();
    _masks.clear();
    _items.clear();
    _hasMasks = false;
    _uiStencilCleared = false;
    _passCulled = 0;
    // Submit culls against these planes, so they must be ready before the first item of the pass
    // arrives.
    _pass.view.FrustumPlanes(_planes);
    auto& device = GraphicsDevice::Instance();
    _passStart = device.Stats();
    // By now the pass is open and its queues are empty, so without a device items are still
    // accepted, culled and counted; only the device work is left out.
    if (!CanDraw()) return;

    int targetW = _screenWidth;
    int targetH = _screenHeight;
    std::uint32_t fbo = 0;
    if (pass.target != nullptr) {
        fbo = pass.target->Framebuffer();
        targetW = pass.target->Width();
        targetH = pass.target->Height();
    }
    device.BindFramebuffer(fbo);
    const Rect& r = pass.view.pixelRect;
    const int x = Mathf::RoundToInt(r.x);
    const int y = Mathf::RoundToInt(r.y);
    const int w = Mathf::RoundToInt(r.width);
    const int h = Mathf::RoundToInt(r.height);
    device.SetViewport(x, y, w, h);
    // Clears stay inside the camera's rect.
    const bool partial = x > 0 || y > 0 || x + w < targetW || y + h < targetH;
    device.SetScissor(partial ? ScissorRect{true, x, y, w, h} : ScissorRect{});
    if (pass.clearFlags != CameraClearFlags::Nothing) {
        const Color& c = pass.clearColor;
        // Alpha is clamped before it scales the colour. For example (1, 0.5, 0) with alpha 0.5 is
        // cleared to (0.5, 0.25, 0, 0.5).
        const float a = Mathf::Clamp01(c.a);
        // The framebuffer holds premultiplied colour.
        const float rgba[4] = {Mathf::Clamp01(c.r) * a, Mathf::Clamp01(c.g) * a, Mathf::Clamp01(c.b) * a, a};
        // Colour is cleared for SolidColor alone, while the stencil is cleared for every flag
        // except Nothing. DrawMasks relies on this and clears the stencil itself in the Nothing
        // case.
        device.Clear(pass.clearFlags == CameraClearFlags::SolidColor, rgba, true);
    }
    // The scissor was meant for the clear; left on, it would carry over to later work on the
    // device.
    device.SetScissor(ScissorRect{});
}

// Call this after the record has been pushed, since index must point at it in the array of its
// kind. Depth is the negated view-space z of the centre of the bounds: a centre at z = -5 gets
// depth 5 and one at -2 gets depth 2, so larger means farther. Large objects are thus sorted by
// their middle, not their nearest edge.
void FrameRenderer::AddItem(Kind kind, std::uint32_t index, int layerId, int order, const Bounds& worldBounds,
                            std::uint64_t sequence) {
    const Vector3 c = _pass.view.worldToCamera.MultiplyPoint3x4(worldBounds.center);
    _items.push_back({kind, index, {SortingLayer::GetLayerValueFromID(layerId), order, -c.z, sequence}});
}

// Compares field by field, and a later field counts only when the earlier ones are equal. Layer
// value 0 with order 9 draws before layer value 1 with order -3, and within the same layer and
// order depth 5 draws before depth 2. Two equal keys are not before each other in either
// direction, as sorting requires.
bool DrawsBefore(const DrawSortKey& x, const DrawSortKey& y) {
    if (x.layerValue != y.layerValue) return x.layerValue < y.layerValue;
    if (x.order != y.order) return x.order < y.order;
    if (x.depth != y.depth) return x.depth > y.depth;
    return x.sequence < y.sequence;
}

void FrameRenderer::Submit(const SpriteDraw& s) {
    if (!_inPass || s.sprite == nullptr) return;
    // The bounds take in the draw mode, size and flips, so a sprite stretched by its size is
    // culled by the area it really covers.
    const Bounds local = SpriteGeometry::LocalBounds(s.sprite, s.drawMode, s.size, s.flipX, s.flipY);
    const Bounds world = WorldBounds(s.localToWorld, local);
    if (_pass.cull && !BoundsInFrustum(_planes, world)) {
        ++_passCulled;
        return;
    }
    // The record is stored now but read in EndPass, so whatever it points to, such as the sprite
    // and material, must stay alive and unchanged until then.
    _sprites.push_back(s);
    AddItem(Kind::Sprite, static_cast<std::uint32_t>(_sprites.size() - 1), s.sortingLayerId, s.sortingOrder, world,
            s.sequence);
}

void FrameRenderer::Submit(const MeshDraw& m) {
    // A mesh with no triangles is dropped before the bounds test, so it does not count as culled.
    if (!_inPass || m.mesh == nullptr || m.mesh->Triangles().empty()) return;
    const Bounds world = WorldBounds(m.localToWorld, m.mesh->GetBounds());
    if (_pass.cull && !BoundsInFrustum(_planes, world)) {
        ++_passCulled;
        return;
    }
    _meshes.push_back(m);
    AddItem(Kind::Mesh, static_cast<std::uint32_t>(_meshes.size() - 1), m.sortingLayerId, m.sortingOrder, world,
            m.sequence);
}

// The caller supplies the bounds already in world space. A whole canvas becomes one sorted item,
// so no sprite or mesh can be drawn between two of its commands. Its vertex, index and command
// arrays are read in EndPass and must live until then.
void FrameRenderer::Submit(const CanvasDraw& c) {
    if (!_inPass || c.commandCount <= 0 || c.vertices == nullptr || c.commands == nullptr) return;
    if (_pass.cull && !BoundsInFrustum(_planes, c.worldBounds)) {
        ++_passCulled;
        return;
    }
    _canvases.push_back(c);
    AddItem(Kind::Canvas, static_cast<std::uint32_t>(_canvases.size() - 1), c.sortingLayerId, c.sortingOrder,
            c.worldBounds, c.sequence);
}

// Masks are neither culled nor sorted: they are kept in submission order and drawn ahead of
// everything else in the pass.
void FrameRenderer::SubmitMask(const MaskDraw& mask) {
    if (!_inPass || mask.sprite == nullptr) return;
    MaskEntry e;
    e.draw = mask;
    const auto& desc = ShaderLibrary::Instance().Desc(ShaderLibrary::kSpriteMask);
    // Starts from the shader's defaults and stops at five values, the number DrawMasks passes on.
    // Slot 4 is then overwritten with this mask's own cutoff, so that line must follow the loop.
    for (std::size_t i = 0; i < desc.uniforms.size() && i < 5; ++i) e.uniforms[i] = desc.uniforms[i].defaultValue;
    e.uniforms[4] = {mask.alphaCutoff, 0.0f, 0.0f, 0.0f};
    _masks.push_back(e);
}

// Masks write 1 over a cleared stencil, and the test is against 0. NotEqual therefore passes where
// a mask was drawn and Equal passes where none was. With masking on but no mask submitted,
// inside-only items vanish and outside-only items show in full. The result depends on _hasMasks,
// so it is meaningful only after DrawMasks has run.
StencilState FrameRenderer::StencilFor(SpriteMaskInteraction interaction) const {
    StencilState s;
    if (interaction == SpriteMaskInteraction::None || !_hasMasks) return s;
    s.compare = interaction == SpriteMaskInteraction::VisibleInsideMask ? StencilCompare::NotEqual
                                                                         : StencilCompare::Equal;
    s.reference = 0;
    return s;
}

void FrameRenderer::EndPass() {
    if (!_inPass) return;
    _inPass = false;
    // Sort: layer position, order, farther first, then creation.
    _order.resize(_items.size());
    // Indices are sorted instead of the items, so the items stay in place and their position can
    // serve as the last tie-break.
    for (std::size_t i = 0; i < _items.size(); ++i) _order[i] = static_cast<std::uint32_t>(i);
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const DrawSortKey& x = _items[a].key;
        const DrawSortKey& y = _items[b].key;
        if (DrawsBefore(x, y)) return true;
        if (DrawsBefore(y, x)) return false;
        // std::sort does not keep equal elements in order. Falling back to the submission index
        // gives items with identical keys the same order every frame, so they do not flicker.
        return a < b;
    });
    // With no device or an empty screen the queue is dropped undrawn, but the statistics below are
    // still collected.
    if (CanDraw() && _screenWidth > 0 && _screenHeight > 0) {
        _batcher.Begin(_pass.view.ViewProjection().Data());
        // Must come before the loop: it decides _hasMasks, which the sprite, mesh and canvas
        // drawing below all read.
        DrawMasks();
        for (std::uint32_t i : _order) {
            const Item& it = _items[i];
            switch (it.kind) {
                case Kind::Sprite: DrawSprite(_sprites[it.index]); break;
                case Kind::Mesh: DrawMesh(_meshes[it.index]); break;
                case Kind::Canvas: DrawCanvas(_canvases[it.index]); break;
            }
        }
        _batcher.End();
    }
    // Masks belong to their pass: draws outside passes must not test them.
    _hasMasks = false;
    CollectStats();
}

// The device counters only run upwards within a frame, so the work since a reading is a plain
// difference: 12 draw calls at the start and 20 now give 8. The culled count is not a device
// counter and is left for CollectStats to fill in.
RenderStats FrameRenderer::StatsSince(const RenderStats& start) const {
    const RenderStats& now = GraphicsDevice::Instance().Stats();
    RenderStats d;
    d.drawCalls = now.drawCalls - start.drawCalls;
    d.batches = now.batches - start.batches;
    d.triangles = now.triangles - start.triangles;
    d.vertices = now.vertices - start.vertices;
    d.programSwitches = now.programSwitches - start.programSwitches;
    d.textureBinds = now.textureBinds - start.textureBinds;
    return d;
}

void FrameRenderer::CollectStats() {
    _passStats = StatsSince(_passStart);
    _passStats.culled = _passCulled;
    _frameStats += _passStats;
}

// Masks are skipped entirely unless some sprite or mesh in the pass asks for masking. Culled items
// were not queued, so they do not count. Canvases are not looked at, as they bring their own
// stencil state.
void FrameRenderer::DrawMasks() {
    bool anyMasked = false;
    for (const auto& s : _sprites) anyMasked = anyMasked || s.maskInteraction != SpriteMaskInteraction::None;
    for (const auto& m : _meshes) anyMasked = anyMasked || m.maskInteraction != SpriteMaskInteraction::None;
    // Set from the items that want masking, not from the masks submitted. It stays true when there
    // are no masks, so inside-only items are then correctly hidden rather than drawn unmasked.
    _hasMasks = anyMasked;
    if (!anyMasked) return;
    // A camera that keeps its buffers may still hold last pass's masks.
    if (_pass.clearFlags == CameraClearFlags::Nothing) {
        auto& device = GraphicsDevice::Instance();
        const Rect& r = _pass.view.pixelRect;
        // The scissor keeps the clear inside this camera's rect, so the stencil of other cameras
        // sharing the target is left alone.
        device.SetScissor({true, Mathf::RoundToInt(r.x), Mathf::RoundToInt(r.y), Mathf::RoundToInt(r.width),
                           Mathf::RoundToInt(r.height)});
        device.Clear(false, nullptr, true);
        device.SetScissor(ScissorRect{});
    }
    if (_masks.empty()) return;
    ShaderProgram* program = ShaderLibrary::Instance().Program(ShaderLibrary::kSpriteMask, 0);
    if (program == nullptr) return;
    for (const auto& e : _masks) {
        const Sprite& sprite = *e.draw.sprite;
        DrawKey key;
        key.program = program;
        // The entry's own address stands in for a material, which gives each mask a distinct key
        // with its own cutoff. The key also points at the uniforms inside the entry, so _masks
        // must not change until the flush below.
        key.material = &e;
        key.uniforms = e.uniforms;
        key.uniformCount = 5;
        Texture2D* tex = sprite.GetTexture();
        key.textures[0] = TextureHandle(tex);
        key.textures[1] = TextureHandle(sprite.AssociatedAlphaTexture());
        if (tex != nullptr) {
            key.mainTextureWidth = tex->Width();
            key.mainTextureHeight = tex->Height();
        }
        // A separate alpha texture needs another variant of the mask shader. If that variant is
        // not available, this mask is skipped and the others still go ahead.
        if (sprite.AssociatedAlphaTexture() != nullptr) {
            key.program = ShaderLibrary::Instance().Program(
                ShaderLibrary::kSpriteMask, ShaderLibrary::Instance().KeywordBit(ShaderLibrary::kSpriteMask,
                                                                                 "ETC1_EXTERNAL_ALPHA"));
            key.externalAlpha = 1.0f;
            if (key.program == nullptr) continue;
        }
        // Passes everywhere and replaces the stencil value with 1. Overlapping masks write the
        // same 1, so together they act as a union and do not nest.
        key.stencil = StencilState{StencilCompare::Always, 1, 0xFF, 0xFF, StencilOp::Replace, false};
        _quads.clear();
        SpriteGeometry::Build(sprite, SpriteDrawMode::Simple, {}, false, false, _quads);
        for (const auto& q : _quads) {
            RenderVertex v[4];
            // Corners run bottom-left, top-left, top-right, bottom-right, with uvs in the same
            // order. DrawSprite and Blit hand quads to the batcher in this order too, so a change
            // here has to be made in all three.
            const Vector2 lp[4] = {{q.min.x, q.min.y}, {q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}};
            const Vector2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y},
                                   {q.uvMax.x, q.uvMin.y}};
            for (int i = 0; i < 4; ++i) {
                const Vector3 w = e.draw.localToWorld.MultiplyPoint3x4({lp[i].x, lp[i].y, 0.0f});
                v[i].x = w.x;
                v[i].y = w.y;
                v[i].z = w.z;
                v[i].uv0[0] = uv[i].x;
                v[i].uv0[1] = uv[i].y;
            }
            _batcher.AppendQuad(key, v);
        }
    }
    // Masks go first: what follows tests against them.
    _batcher.Flush();
}

// Used both for queued sprites and by DrawNow. Outside a pass _hasMasks is false, so a sprite
// drawn directly ignores its mask interaction.
void FrameRenderer::DrawSprite(const SpriteDraw& s) {
    const Material* material = s.material != nullptr ? s.material : DefaultSpriteMaterial();
    const MaterialState& state = material->State();
    auto& lib = ShaderLibrary::Instance();
    Texture2D* tex = s.sprite->GetTexture();
    Texture2D* alpha = s.sprite->AssociatedAlphaTexture();
    // A local copy, so the keyword added for the alpha texture affects this draw and not the
    // shared material.
    std::uint32_t mask = state.keywordMask;
    DrawKey key;
    if (alpha != nullptr) {
        // The sprite's own alpha texture is always honoured.
        mask |= lib.KeywordBit(state.shaderIndex, "ETC1_EXTERNAL_ALPHA");
        key.externalAlpha = 1.0f;
    }
    key.program = lib.Program(state.shaderIndex, mask);
    if (key.program == nullptr) return;
    key.material = material;
    key.uniforms = state.uniforms.data();
    key.uniformCount = state.uniforms.size();
    key.textures[0] = TextureHandle(tex);
    // The sprite's alpha texture wins over the one set on the material, and white fills the slot
    // when neither exists.
    key.textures[1] = TextureHandle(alpha != nullptr ? alpha : state.alphaTexture);
    if (tex != nullptr) {
        key.mainTextureWidth = tex->Width();
        key.mainTextureHeight = tex->Height();
    }
    key.blend = state.blend;
    key.stencil = StencilFor(s.maskInteraction);

    // _quads is a scratch list shared with DrawMasks and must be emptied, or quads of the previous
    // sprite would be drawn again with this one's key.
    _quads.clear();
    // A false result means the tile limit was hit. The tiles already built are still drawn below,
    // and the warning appears once per run, whichever sprite caused it.
    if (!SpriteGeometry::Build(*s.sprite, s.drawMode, s.size, s.flipX, s.flipY, _quads)) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            kTag.Warning(Format("tiled sprite {0} needs more than {1} tiles; the rest is not drawn", s.sprite->Name(),
                                SpriteGeometry::kMaxTiledQuads));
        }
    }
    const Color32 c = ToColor32(s.color);
    // A sprite copy's own second uv goes with its one simple quad.
    const std::span<const Vector4> uv1 = s.sprite->UV1();
    // The four values are matched to the corners by index, so they make sense only for a single
    // quad. A sprite that was split into several quads goes without them.
    const bool ownUv1 = uv1.size() == 4 && _quads.size() == 1;
    for (const auto& q : _quads) {
        RenderVertex v[4];
        const Vector2 lp[4] = {{q.min.x, q.min.y}, {q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}};
        const Vector2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y},
                               {q.uvMax.x, q.uvMin.y}};
        for (int i = 0; i < 4; ++i) {
            const Vector3 w = s.localToWorld.MultiplyPoint3x4({lp[i].x, lp[i].y, 0.0f});
            v[i].x = w.x;
            v[i].y = w.y;
            v[i].z = w.z;
            v[i].r = c.r;
            v[i].g = c.g;
            v[i].b = c.b;
            v[i].a = c.a;
            v[i].uv0[0] = uv[i].x;
            v[i].uv0[1] = uv[i].y;
            if (ownUv1) {
                v[i].uv1[0] = uv1[static_cast<std::size_t>(i)].x;
                v[i].uv1[1] = uv1[static_cast<std::size_t>(i)].y;
                v[i].uv1[2] = uv1[static_cast<std::size_t>(i)].z;
                v[i].uv1[3] = uv1[static_cast<std::size_t>(i)].w;
            }
            // The position before the matrix is applied, passed along next to the world position.
            v[i].localX = lp[i].x;
            v[i].localY = lp[i].y;
        }
        _batcher.AppendQuad(key, v);
    }
}

// Unlike a sprite, a mesh takes its textures and shader keywords entirely from the material.
void FrameRenderer::DrawMesh(const MeshDraw& m) {
    const Mesh& mesh = *m.mesh;
    const Material* material = m.material != nullptr ? m.material : DefaultSpriteMaterial();
    const MaterialState& state = material->State();
    DrawKey key;
    key.program = ShaderLibrary::Instance().Program(state.shaderIndex, state.keywordMask);
    if (key.program == nullptr) return;
    key.material = material;
    key.uniforms = state.uniforms.data();
    key.uniformCount = state.uniforms.size();
    key.textures[0] = TextureHandle(state.mainTexture);
    key.textures[1] = TextureHandle(state.alphaTexture);
    if (state.mainTexture != nullptr) {
        key.mainTextureWidth = state.mainTexture->Width();
        key.mainTextureHeight = state.mainTexture->Height();
    }
    key.blend = state.blend;
    key.stencil = StencilFor(m.maskInteraction);

    const auto verts = mesh.Vertices();
    const auto tris = mesh.Triangles();
    const int vc = static_cast<int>(verts.size());
    // Vertices may have shrunk since the triangles were set.
    for (int t : tris) {
        // An index equal to the count is already out of range: 4 vertices allow 0 to 3. One such
        // index drops the whole mesh, and the check runs before anything is appended, so the batch
        // is not left half filled.
        if (t >= vc) {
            mesh.WarnMismatchOnce("triangle");
            return;
        }
    }
    // Colours or uvs that are present but unusable cost a warning and are ignored; the mesh is
    // still drawn without them. An empty array just means the mesh has no such data and is not
    // reported.
    const bool colors = mesh.ColorsUsable();
    const bool uv0 = mesh.UVsUsable(0);
    const bool uv1 = mesh.UVsUsable(1);
    if (!colors && !mesh.Colors().empty()) mesh.WarnMismatchOnce("colour");
    if (!uv0 && !mesh.UVs(0).empty()) mesh.WarnMismatchOnce("uv0");
    if (!uv1 && !mesh.UVs(1).empty()) mesh.WarnMismatchOnce("uv1");

    std::uint16_t* idx = nullptr;
    std::uint16_t base = 0;
    // Append reserves the space and returns through idx and base where to write indices and what
    // to add to them. A null result means no space was given, and the mesh is skipped.
    RenderVertex* v = _batcher.Append(key, vc, static_cast<int>(tris.size()), idx, base);
    if (v == nullptr) return;
    const auto cs = mesh.Colors();
    const auto u0 = mesh.UVs(0);
    const auto u1 = mesh.UVs(1);
    for (int i = 0; i < vc; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Vector3 w = m.localToWorld.MultiplyPoint3x4(verts[k]);
        RenderVertex& out = v[k];
        // Resets the slot first, so attributes the mesh lacks get the RenderVertex defaults
        // instead of whatever the buffer held.
        out = RenderVertex{};
        out.x = w.x;
        out.y = w.y;
        out.z = w.z;
        out.localX = verts[k].x;
        out.localY = verts[k].y;
        if (colors) {
            const Color32 c = ToColor32(cs[k]);
            out.r = c.r;
            out.g = c.g;
            out.b = c.b;
            out.a = c.a;
        }
        if (uv0) {
            out.uv0[0] = u0[k].x;
            out.uv0[1] = u0[k].y;
            out.uv0[2] = u0[k].z;
            out.uv0[3] = u0[k].w;
        }
        if (uv1) {
            out.uv1[0] = u1[k].x;
            out.uv1[1] = u1[k].y;
            out.uv1[2] = u1[k].z;
            out.uv1[3] = u1[k].w;
        }
    }
    // Mesh indices start at 0, but the batch may already hold other vertices. With base 100 the
    // triangle 0, 1, 2 becomes 100, 101, 102.
    for (std::size_t i = 0; i < tris.size(); ++i) idx[i] = static_cast<std::uint16_t>(base + tris[i]);
}

// Commands are drawn in array order, which is the canvas's own back-to-front order. A command that
// cannot be drawn is skipped with continue, so the rest of the canvas still appears.
void FrameRenderer::DrawCanvas(const CanvasDraw& c) {
    auto& lib = ShaderLibrary::Instance();
    for (int ci = 0; ci < c.commandCount; ++ci) {
        const UIDrawCommand& cmd = c.commands[ci];
        if (cmd.vertexCount == 0 || cmd.indexCount == 0) continue;
        if (cmd.vertexCount > static_cast<std::uint32_t>(kMaxVerticesPerDraw)) {
            static bool warned = false;
            if (!warned) {
                warned = true;
                kTag.Warning(Format("a UI graphic of {0} vertices is over the per-draw limit; it is not drawn",
                                    cmd.vertexCount));
            }
            continue;
        }
        const Material* material = cmd.material != nullptr ? cmd.material : DefaultUIMaterial();
        const MaterialState& state = material->State();
        std::uint32_t mask = state.keywordMask;
        DrawKey key;
        if (cmd.alphaTexture != nullptr) {
            mask |= lib.KeywordBit(state.shaderIndex, "ETC1_EXTERNAL_ALPHA");
            key.externalAlpha = 1.0f;
        }
        key.program = lib.Program(state.shaderIndex, mask);
        if (key.program == nullptr) continue;
        // A graphic without a texture of its own shows the material's.
        const Texture* tex = cmd.texture != nullptr ? cmd.texture : state.mainTexture;
        key.material = material;
        key.uniforms = state.uniforms.data();
        key.uniformCount = state.uniforms.size();
        key.textures[0] = TextureHandle(tex);
        key.textures[1] = TextureHandle(cmd.alphaTexture != nullptr ? cmd.alphaTexture : state.alphaTexture);
        if (tex != nullptr) {
            key.mainTextureWidth = tex->Width();
            key.mainTextureHeight = tex->Height();
        }
        key.blend = state.blend;
        // Scissor and stencil come straight from the command and not from StencilFor, so sprite
        // mask interaction plays no part here.
        key.scissor = cmd.scissor;
        key.stencil = cmd.stencil;
        if (cmd.alphaClip) {
            const std::uint32_t clip = lib.KeywordBit(state.shaderIndex, "UI_ALPHACLIP");
            // The clipping variant is used only if the shader knows the keyword and the variant
            // can be had; otherwise the program chosen above stays in place.
            if (clip != 0) {
                if (ShaderProgram* p = lib.Program(state.shaderIndex, mask | clip)) key.program = p;
            }
        }
        // Clears at most once per pass, just before the first command that uses the stencil, so
        // later UI masks keep what earlier ones wrote. When sprite masks are active the clear is
        // left out, since it would wipe them for items still to come. The flush is needed because
        // the clear goes to the device at once while earlier draws are still waiting in the
        // batcher.
        if (!cmd.stencil.IsDefault() && !_uiStencilCleared && !_hasMasks) {
            // UI masks count from a clear stencil; the overlay pass keeps
            // whatever the last camera left.
            _batcher.Flush();
            auto& device = GraphicsDevice::Instance();
            const Rect& r = _pass.view.pixelRect;
            device.SetScissor({true, Mathf::RoundToInt(r.x), Mathf::RoundToInt(r.y), Mathf::RoundToInt(r.width),
                               Mathf::RoundToInt(r.height)});
            device.Clear(false, nullptr, true);
            device.SetScissor(ScissorRect{});
            _uiStencilCleared = true;
        }

        std::uint16_t* idx = nullptr;
        std::uint16_t base = 0;
        RenderVertex* v = _batcher.Append(key, static_cast<int>(cmd.vertexCount), static_cast<int>(cmd.indexCount),
                                          idx, base);
        if (v == nullptr) continue;
        // Vertices are copied as they are, with no matrix applied, so they must already be in the
        // space the pass's view-projection expects.
        std::copy_n(c.vertices + cmd.firstVertex, cmd.vertexCount, v);
        const std::uint16_t* src = c.indices + cmd.firstIndex;
        // Source indices count from the command's first vertex. With firstVertex 40 and base 8, a
        // source index of 2 becomes 10, which is where vertex 42 was copied.
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) idx[i] = static_cast<std::uint16_t>(base + src[i]);
    }
}

// ---- outside camera passes ----------------------------------------------------

bool FrameRenderer::BeginDirect(const char* what, RenderTexture* target, GraphicsDevice::TargetState& saved) {
    // No-render mode: nothing to draw into, and nothing wrong either.
    if (!CanDraw()) return false;
    if (_inPass) {
        // The pass's batches and masks are still pending: drawing now would mix them up.
        kTag.Error(Format("{0}: refused inside a camera pass", what));
        return false;
    }
    int w = 0;
    int h = 0;
    std::uint32_t fbo = 0;
    if (target != nullptr) {
        fbo = target->Framebuffer();
        if (fbo == 0) {
            kTag.Error(Format("{0}: render texture {1} could not be made", what, target->Name()));
            return false;
        }
        w = target->Width();
        h = target->Height();
    } else {
        // Before the first BeginFrame, or after one with an empty window, the stored size is 0 and
        // the current screen size is used instead.
        w = _screenWidth > 0 ? _screenWidth : Screen::Width();
        h = _screenHeight > 0 ? _screenHeight : Screen::Height();
        if (w <= 0 || h <= 0) return false;  // a minimised window: nothing shows
    }
    auto& device = GraphicsDevice::Instance();
    device.EnsureKnownState();
    // The state must be saved before the first bind below, or EndDirect would restore the direct
    // target instead of the previous one. All refusals return above this point, so a caller that
    // gets false has nothing to restore and must not call EndDirect.
    saved = device.SaveTargetState();
    device.BindFramebuffer(fbo);
    device.SetViewport(0, 0, w, h);
    // A scissor or stencil test left over from earlier drawing would cut into a clear or draw that
    // is meant to reach the whole target.
    device.SetScissor(ScissorRect{});
    device.SetStencil(StencilState{});
    return true;
}

void FrameRenderer::EndDirect(const GraphicsDevice::TargetState& saved, const RenderStats& start) {
    GraphicsDevice::Instance().RestoreTargetState(saved);
    // Between frames the work is not counted, as the next BeginFrame resets the totals anyway.
    if (_inFrame) _frameStats += StatsSince(start);
}

bool FrameRenderer::ClearTarget(RenderTexture* target, bool clearColor, const Color& color, bool clearStencil) {
    GraphicsDevice::TargetState saved;
    // The reading is taken before any device work, so EndDirect can add exactly what this call
    // caused.
    const RenderStats start = GraphicsDevice::Instance().Stats();
    if (!BeginDirect("ClearRenderTarget", target, saved)) return false;
    // Premultiplied in the same way as the camera clear, so alpha 0 clears to all zeros whatever
    // colour was passed.
    const float a = Mathf::Clamp01(color.a);
    const float rgba[4] = {Mathf::Clamp01(color.r) * a, Mathf::Clamp01(color.g) * a, Mathf::Clamp01(color.b) * a, a};
    GraphicsDevice::Instance().Clear(clearColor, rgba, clearStencil);
    EndDirect(saved, start);
    return true;
}

// Draws at once with the caller's matrix, without culling or sorting. True means the target was
// ready and the draw was attempted; DrawSprite can still skip it when the material has no usable
// program.
bool FrameRenderer::DrawNow(RenderTexture* target, const Matrix4x4& viewProjection, const SpriteDraw& sprite) {
    if (sprite.sprite == nullptr) return false;
    GraphicsDevice::TargetState saved;
    const RenderStats start = GraphicsDevice::Instance().Stats();
    if (!BeginDirect("DrawSprite", target, saved)) return false;
    _batcher.Begin(viewProjection.Data());
    DrawSprite(sprite);
    _batcher.End();
    EndDirect(saved, start);
    return true;
}

bool FrameRenderer::DrawNow(RenderTexture* target, const Matrix4x4& viewProjection, const MeshDraw& mesh) {
    // The same conditions as for a queued mesh, since DrawMesh dereferences the mesh without a
    // check.
    if (mesh.mesh == nullptr || mesh.mesh->Triangles().empty()) return false;
    GraphicsDevice::TargetState saved;
    const RenderStats start = GraphicsDevice::Instance().Stats();
    if (!BeginDirect("DrawMesh", target, saved)) return false;
    _batcher.Begin(viewProjection.Data());
    DrawMesh(mesh);
    _batcher.End();
    EndDirect(saved, start);
    return true;
}

bool FrameRenderer::Blit(Texture* source, RenderTexture* destination, const Material* material) {
    if (!CanDraw()) return false;
    if (source == nullptr) {
        kTag.Error("Blit: no source texture");
        return false;
    }
    // A null destination means the screen. The source is known to be non-null here, so a blit to
    // the screen cannot match by accident.
    if (source == destination) {
        // GL leaves reading and writing the same texture undefined.
        kTag.Error(Format("Blit: {0} cannot be both source and destination", source->Name()));
        return false;
    }
    auto& lib = ShaderLibrary::Instance();
    DrawKey key;
    if (material != nullptr) {
        const MaterialState& state = material->State();
        key.program = lib.Program(state.shaderIndex, state.keywordMask);
        key.material = material;
        key.uniforms = state.uniforms.data();
        key.uniformCount = state.uniforms.size();
        // Only the alpha slot is taken from the material; the main slot is filled with the source
        // further down, in place of the material's own main texture.
        key.textures[1] = TextureHandle(state.alphaTexture);
    } else {
        const bool raw = dynamic_cast<const RenderTexture*>(source) != nullptr;
        const int shader = raw ? ShaderLibrary::kBlitCopy : ShaderLibrary::kSpritesDefault;
        // Filled on the first blit without a material and kept. The member outlives the draw, so
        // its data can be pointed to from the key, and its address serves as the material identity
        // there.
        if (_defaultSpriteUniforms.empty()) {
            // Both shaders have only the common uniforms; their defaults are the same.
            for (const auto& u : lib.Desc(ShaderLibrary::kSpritesDefault).uniforms) {
                _defaultSpriteUniforms.push_back(u.defaultValue);
            }
        }
        key.program = lib.Program(shader, 0);
        key.material = &_defaultSpriteUniforms;
        key.uniforms = _defaultSpriteUniforms.data();
        key.uniformCount = _defaultSpriteUniforms.size();
        key.textures[1] = TextureHandle(nullptr);
    }
    if (key.program == nullptr) return false;  // a shader that failed is logged by the library
    // Asks for the handle directly instead of through TextureHandle, whose white fallback would
    // hide a broken source behind a white picture.
    key.textures[0] = source->NativeHandle();
    if (key.textures[0] == 0) {
        kTag.Error(Format("Blit: source {0} could not be made", source->Name()));
        return false;
    }
    key.mainTextureWidth = source->Width();
    key.mainTextureHeight = source->Height();
    // Source times one plus destination times zero: the blit overwrites the target, alpha
    // included, and this replaces any blending the material asks for.
    key.blend = BlendState::Of(BlendFactor::One, BlendFactor::Zero);

    GraphicsDevice::TargetState saved;
    const RenderStats start = GraphicsDevice::Instance().Stats();
    if (!BeginDirect("Blit", destination, saved)) return false;
    // A quad over the whole target in clip space; uvs and local positions 0..1.
    RenderVertex v[4];
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        const float u = corners[i][0];
        const float t = corners[i][1];
        // Maps 0..1 to -1..1, so corner (0, 1) lands at (-1, 1), the top left. The identity matrix
        // below leaves these positions untouched.
        v[i].x = u * 2.0f - 1.0f;
        v[i].y = t * 2.0f - 1.0f;
        v[i].uv0[0] = u;
        v[i].uv0[1] = t;
        v[i].localX = u;
        v[i].localY = t;
    }
    _batcher.Begin(Matrix4x4::Identity().Data());
    _batcher.AppendQuad(key, v);
    _batcher.End();
    EndDirect(saved, start);
    return true;
}

bool FrameRenderer::ReadTargetPixels(RenderTexture* target, int x, int y, int width, int height,
                                     std::vector<std::uint8_t>& rgba) {
    if (!CanDraw()) return false;
    if (target == nullptr) return ReadScreenPixels(x, y, width, height, rgba);
    // The rectangle must lie wholly inside the target and is not clipped: on a 64 wide target x =
    // 60 with width 8 reaches 68 and is refused.
    if (x < 0 || y < 0 || x + width > target->Width() || y + height > target->Height()) return false;
    const std::uint32_t fbo = target->Framebuffer();
    if (fbo == 0) return false;
    auto& device = GraphicsDevice::Instance();
    // The binding is put back whether or not the read works, so this can be called while another
    // target is being drawn to.
    const std::uint32_t previous = device.BoundFramebuffer();
    device.BindFramebuffer(fbo);
    const bool ok = device.ReadPixels(x, y, width, height, rgba);
    device.BindFramebuffer(previous);
    return ok;
}

void FrameRenderer::EndFrame() {
    // Finishing an open pass first makes sure its queued draws are on the screen before the
    // screenshot is read.
    if (_inPass) EndPass();
    _inFrame = false;
    if (_screenshotPath.empty()) return;
    std::string path;
    // The swap empties the request before the attempt, so a failed screenshot is tried once and
    // not again every frame.
    path.swap(_screenshotPath);
    std::string error;
    if (WriteScreenshot(path, error)) {
        _screenshotError.clear();
        kShotTag.Info(Format("wrote {0} ({1}x{2})", path, _screenWidth, _screenHeight));
    } else {
        // The message is kept after logging and stays until a later screenshot succeeds.
        _screenshotError = error;
        kShotTag.Error(error);
    }
}

// Only stores the path; the file is written at the next EndFrame. A second request before then
// replaces the first, and an empty path cancels it.
void FrameRenderer::RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }

bool FrameRenderer::ReadScreenPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    auto& device = GraphicsDevice::Instance();
    if (!CanDraw()) return false;
    device.BindFramebuffer(0);
    return device.ReadPixels(x, y, width, height, rgba);
}

// Returns false with the reason in error. The size comes from the last BeginFrame, so the picture
// matches the frame just drawn even if the window has been resized since.
bool FrameRenderer::WriteScreenshot(const std::string& path, std::string& error) {
    if (!CanDraw()) {
        error = Format("{0}: no GL context to read from", path);
        return false;
    }
    if (_screenWidth <= 0 || _screenHeight <= 0) {
        error = Format("{0}: the screen is empty", path);
        return false;
    }
    std::vector<std::uint8_t> rgba;
    if (!ReadScreenPixels(0, 0, _screenWidth, _screenHeight, rgba)) {
        error = Format("{0}: reading the frame back failed", path);
        return false;
    }
    return WritePng(path, _screenWidth, _screenHeight, rgba, true, error);
}

}  // namespace Engine::Render
