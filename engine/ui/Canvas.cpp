/*
 * Turns the scene's canvases into vertex, index and command lists and submits them for drawing.
 * PreRender places the root canvases, runs the pending layout and graphic updates, then builds
 * each placed root by walking its objects in draw order. The overlay and camera hooks later submit
 * the lists stamped with the current frame. TopFirst ranks the same canvases from front to back.
 * All of this shares one global registry, which a Canvas joins on construction and leaves on
 * destruction, plus static scratch data, so it must stay on one thread and must not be re-entered.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine {

namespace {

constexpr LogTag kTag{"[Canvas] "};

// A function-local static exists as soon as the first canvas registers, whatever the
// initialization order. The pointers are not owned, and disabled canvases are listed too.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

// A disabled canvas does not count, so objects below it belong to the next enabled canvas further
// up.
Canvas* EnabledCanvasOn(const SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        if (auto* c = dynamic_cast<Canvas*>(o.ComponentAt(i)); c != nullptr && c->IsEnabled()) return c;
    }
    return nullptr;
}

// Sets only what differs, so a settled canvas does not re-lay its children every frame.
void PlaceRoot(RectTransform& rt, Vector2 size, const Vector3& position, const Quaternion& rotation, float scale) {
    if (rt.AnchorMin() != Vector2::Zero()) rt.SetAnchorMin(Vector2::Zero());
    if (rt.AnchorMax() != Vector2::Zero()) rt.SetAnchorMax(Vector2::Zero());
    if (rt.Pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot({0.5f, 0.5f});
    if (rt.SizeDelta() != size) rt.SetSizeDelta(size);
    if (rt.Rotation() != rotation) rt.SetRotation(rotation);
    const Vector3 s{scale, scale, scale};
    if (rt.LocalScale() != s) rt.SetLocalScale(s);
    if (rt.Position() != position) rt.SetPosition(position);
}

}  // namespace

// ---- the canvas stage -----------------------------------------------------------

Event<>& Canvas::WillRenderCanvases() {
    static Event<> event;
    return event;
}

namespace UI {

struct CanvasStage {
    static void PreRender() {
        // This number is stamped on what Build produces. Drawable compares it later, so lists from
        // an earlier frame are not drawn.
        const std::int64_t frame = Time::FrameCount();
        // Listeners run before anything is scaled or placed, so changes they make to canvases
        // still take effect in this frame.
        Canvas::WillRenderCanvases().Invoke();
        auto& all = Registry();
        // Scale factors first, then the roots' rects, so the layout sees this
        // frame's canvas sizes; then the layout; then the meshes.
        CanvasScaler::HandleAll();
        for (std::size_t i = 0; i < all.size(); ++i) {
            Canvas& c = *all[i];
            // Clearing the placement first means that a canvas which is now inactive, nested or
            // impossible to place is neither built nor drawn on the strength of last frame's
            // result.
            c._placement = Canvas::Placement::None;
            if (!c.IsActiveAndEnabled() || !c.IsRootCanvas()) continue;
            Place(c);
        }
        CanvasUpdateRegistry::PerformUpdate();
        // Graphics may add or remove canvases while they build.
        for (std::size_t i = 0; i < all.size(); ++i) {
            Canvas& c = *all[i];
            // The tests are repeated because the update just run may have disabled a canvas placed
            // above or moved it under another one.
            if (c._placement == Canvas::Placement::None || !c.IsActiveAndEnabled() || !c.IsRootCanvas()) continue;
            Build(c, frame);
        }
    }

    static bool UsableCamera(const Canvas& c) {
        const Camera* cam = c.worldCamera.Get();
        return cam != nullptr && cam->IsActiveAndEnabled();
    }

    // Fits a root canvas to its target and records which kind of drawing it gets. An early return
    // leaves the placement at None, which drops the canvas for this frame. A world canvas keeps
    // its own transform. A camera canvas without a usable camera falls through to the last branch
    // and is drawn as an overlay.
    static void Place(Canvas& c) {
        SceneObject* o = c.GetSceneObject();
        RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr;
        if (rt == nullptr) return;
        const float s = c.AppliedScaleFactor();
        if (c.renderMode == RenderMode::WorldSpace) {
            c._placement = Canvas::Placement::World;
        } else if (c.renderMode == RenderMode::ScreenSpaceCamera && UsableCamera(c)) {
            const Camera& cam = *c.worldCamera.Get();
            const Rect px = cam.PixelRect();
            // Written as a negated test so that NaN sizes are refused along with zero ones; the
            // height is a divisor below.
            if (!(px.width > 0.0f && px.height > 0.0f)) return;
            const Transform* ct = cam.GetTransform();
            const float d = c.planeDistance;
            const float viewHeight = cam.Orthographic()
                                         ? 2.0f * cam.OrthographicSize()
                                         : 2.0f * d * std::tan(cam.FieldOfView() * 0.5f * Mathf::Deg2Rad);
            // World units per canvas unit: the root rect fills the view at the plane.
            const float k = viewHeight / px.height * s;
            // For an orthographic size of 5, a view 1000 pixels high and s = 2, viewHeight is 10
            // and k is 0.02. The rect is then 500 units high, and 500 * 0.02 fills the 10 world
            // units. In perspective, the height seen grows with the plane distance.
            PlaceRoot(*rt, {px.width / s, px.height / s}, ct->Position() + ct->Forward() * d, ct->Rotation(), k);
            c._placement = Canvas::Placement::Camera;
        } else {
            const float w = static_cast<float>(Screen::Width());
            const float h = static_cast<float>(Screen::Height());
            // One world unit is one screen pixel here. An 800 x 600 screen at s = 2 gives a 400 x
            // 300 rect, scaled by 2 and centred on (400, 300).
            PlaceRoot(*rt, {w / s, h / s}, {w * 0.5f, h * 0.5f, 0.0f}, Quaternion::Identity(), s);
            c._placement = Canvas::Placement::Overlay;
        }
    }

    static void Build(Canvas& c, std::int64_t frame) {
        SceneObject* o = c.GetSceneObject();
        RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr;
        if (rt == nullptr) return;
        // Clearing keeps the vectors' capacity, so a canvas of steady size does not allocate again
        // on each build.
        c._vertices.clear();
        c._indices.clear();
        c._commands.clear();
        // The bounds start inverted so that the first graphic sets them. They are static and not
        // kept per canvas, so one Build must finish before another begins.
        Lo = Vector3(INFINITY, INFINITY, INFINITY);
        Hi = Vector3(-INFINITY, -INFINITY, -INFINITY);
        DrawVisitor visitor{c};
        DrawLevel top;
        top.m = rt->LocalToWorldMatrix();
        WalkInDrawOrder(*o, top, visitor);
        c._bounds = Bounds();
        // Without commands Lo and Hi are still infinite, so the empty bounds are kept instead.
        if (!c._commands.empty()) c._bounds.SetMinMax(Lo, Hi);
        c._preparedFrame = frame;
    }

    // One level of the drawing walk: the object's world matrix, the alpha of
    // the groups above, the scissor of the rect masks above (screen pixels)
    // and the stencil depth of the shaped masks above.
    struct DrawLevel {
        Matrix4x4 m;
        float alpha = 1.0f;
        bool clipped = false;
        Rect clip;
        // Zero means no mask applies. A value of kMaxStencil + 1 marks a subtree in which nothing
        // may be drawn.
        int stencil = 0;
        // A shaped mask on this object: its graphic's command, drawn again
        // after the children to take the mask back out of the stencil.
        const Mask* mask = nullptr;
        int maskCommand = -1;
    };

    struct DrawVisitor {
        Canvas& c;

        // A local point of the level on the screen.
        Vector2 ToScreen(const DrawLevel& level, Vector2 local) const {
            const Vector3 w = level.m.MultiplyPoint3x4({local.x, local.y, 0.0f});
            // A camera canvas lies in world space and has to be projected. Overlay coordinates are
            // already pixels, so x and y can be used as they are.
            if (c._placement == Canvas::Placement::Camera) {
                if (const Camera* cam = c.worldCamera.Get()) return Vector2(cam->WorldToScreenPoint(w));
            }
            return {w.x, w.y};
        }

        // Works out what this object adds to the state handed down to its children. On entry, own
        // must already hold the parent's alpha, clip and stencil, because these are multiplied or
        // narrowed here and not assigned. The root's matrix was set by Build, so it is left alone.
        // A false result means that nothing from here down can show.
        bool Enter(SceneObject& o, const DrawLevel& parent, DrawLevel& own, bool root) {
            if (!root) {
                const Transform* t = o.GetTransform();
                own.m = parent.m * Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
            }
            // A mask belongs to one object. If these fields were inherited, a child would treat
            // its parent's mask as its own and take it out of the stencil a second time.
            own.mask = nullptr;
            own.maskCommand = -1;
            for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
                Component* comp = o.ComponentAt(i);
                if (const auto* g = dynamic_cast<const CanvasGroup*>(comp); g != nullptr && g->IsEnabled()) {
                    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, and values above 1
                    // cannot brighten.
                    own.alpha *= g->alpha > 0.0f ? Mathf::Min(g->alpha, 1.0f) : 0.0f;  // NaN hides too
                } else if (const auto* rm = dynamic_cast<const RectMask2D*>(comp); rm != nullptr && rm->IsEnabled()) {
                    ClipTo(o, own);
                } else if (const auto* mk = dynamic_cast<const Mask*>(comp); mk != nullptr && mk->IsEnabled()) {
                    // The first enabled mask counts, and it needs a graphic to supply its shape.
                    // At the depth limit a further mask is ignored, so its children are held by
                    // the outer masks alone.
                    if (own.mask == nullptr && o.GetComponent<Graphic>() != nullptr && own.stencil < kMaxStencil) {
                        own.mask = mk;
                    }
                }
            }
            // Nothing below a fully transparent group shows; nor below an empty clip.
            if (own.clipped && !(own.clip.width > 0.0f && own.clip.height > 0.0f)) return false;
            return own.alpha > 0.0f;
        }

        void ClipTo(const SceneObject& o, DrawLevel& own) const {
            // A world canvas is seen by several cameras: no one scissor fits.
            if (c._placement == Canvas::Placement::World) return;
            const RectTransform* rt = o.GetRectTransform();
            if (rt == nullptr) return;
            const Rect r = rt->GetRect();
            // All four corners are projected because the object may be rotated. The scissor is an
            // axis-aligned box, so a rotated rect mask clips to its bounding box and not to its
            // exact outline.
            const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            Vector2 lo{INFINITY, INFINITY};
            Vector2 hi{-INFINITY, -INFINITY};
            for (const Vector2& k : corners) {
                const Vector2 p = ToScreen(own, k);
                lo = Vector2::Min(lo, p);
                hi = Vector2::Max(hi, p);
            }
            Rect box = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
            if (own.clipped) {
                const float x0 = std::max(box.xMin(), own.clip.xMin());
                const float y0 = std::max(box.yMin(), own.clip.yMin());
                const float x1 = std::min(box.xMax(), own.clip.xMax());
                const float y1 = std::min(box.yMax(), own.clip.yMax());
                // Boxes that do not overlap would give a negative size. For 0..10 and 20..30, x0
                // is 20 and x1 is 10, so the maximum yields 20..20. Enter sees the zero width and
                // skips the subtree.
                box = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
            }
            own.clip = box;
            own.clipped = true;
        }

        ScissorRect Scissor(const DrawLevel& level) const {
            if (!level.clipped) return {};
            // The edges are rounded, not the width, so two clips that meet at 10.4 both end up at
            // 10, without a gap or an overlap.
            const int x0 = Mathf::RoundToInt(level.clip.xMin());
            const int y0 = Mathf::RoundToInt(level.clip.yMin());
            const int x1 = Mathf::RoundToInt(level.clip.xMax());
            const int y1 = Mathf::RoundToInt(level.clip.yMax());
            return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }

        void Visit(Graphic& g, DrawLevel& own) {
            // An exception while rebuilding is reported and costs this one graphic its place in
            // the frame; the walk goes on with the rest of the canvas.
            if (g.NeedsRebuild()) {
                try {
                    g.Rebuild();
                } catch (...) {
                    ReportHookException(g.GetType().Name(), "Rebuild", g.Path(), std::current_exception());
                    return;
                }
            }
            Render::UIDrawCommand clip;
            clip.scissor = Scissor(own);
            // Culling compares vertices with the clip, which works for overlays because both are
            // in pixels. Camera canvases have world-space vertices, so they rely on the scissor
            // alone.
            const Rect* cull = own.clipped && c._placement == Canvas::Placement::Overlay ? &own.clip : nullptr;
            // The test against the depth so far confines a nested mask to the pixels inside the
            // outer ones: under one mask, pixels at 1 become 2 and the others stay as they are.
            // The last argument makes showMaskGraphic decide whether the mask's own graphic is
            // visible.
            if (own.mask != nullptr && own.maskCommand < 0) {
                // The mask's own graphic: where it is drawn, the stencil goes up one.
                clip.stencil = StencilState{StencilCompare::Equal, static_cast<std::uint8_t>(own.stencil), 0xFF, 0xFF,
                                            StencilOp::IncrementSaturate, own.mask->showMaskGraphic};
                clip.alphaClip = true;
                // Append may add nothing, and comparing the command counts reveals that. No cull
                // rect is passed, so a mask counts as undrawn when its mesh is empty or too large,
                // not because it lies outside the clip.
                const std::size_t before = c._commands.size();
                Append(c, g, own.m, own.alpha, clip, nullptr);
                if (c._commands.size() > before) {
                    own.maskCommand = static_cast<int>(before);
                    // From here on children test against the raised depth, so they show where this
                    // mask was drawn.
                    ++own.stencil;
                } else {
                    own.mask = nullptr;  // nothing drawn: nothing shows below
                    // This value makes Visit return early for the graphics below, and it also
                    // stops Enter from opening another mask there.
                    own.stencil = kMaxStencil + 1;
                }
                return;
            }
            if (own.stencil > kMaxStencil) return;
            if (own.stencil > 0) {
                // A write mask of 0 with Keep lets masked content read the stencil without
                // changing it, so later siblings see the same mask.
                clip.stencil = StencilState{StencilCompare::Equal, static_cast<std::uint8_t>(own.stencil), 0xFF, 0,
                                            StencilOp::Keep, true};
            }
            Append(c, g, own.m, own.alpha, clip, cull);
        }

        // Draws the mask's geometry once more, without colour, to lower the stencil from this
        // depth to the one before. Otherwise objects drawn later in the same area would fail their
        // depth test. The copied command reuses the vertex and index ranges already stored. It is
        // a copy and not a reference because push_back may move the vector's contents.
        void Leave(SceneObject&, DrawLevel& own) {
            if (own.maskCommand < 0) return;
            Render::UIDrawCommand undo = c._commands[static_cast<std::size_t>(own.maskCommand)];
            undo.stencil = StencilState{StencilCompare::Equal, static_cast<std::uint8_t>(own.stencil), 0xFF, 0xFF,
                                        StencilOp::DecrementSaturate, false};
            c._commands.push_back(undo);
        }
    };

    // Depths up to 254 leave 255 free as the marker for hidden subtrees, and both values fit the
    // 8-bit stencil reference.
    static constexpr int kMaxStencil = 254;

    // `cull`: a screen rect outside which the graphic is not drawn at all.
    static void Append(Canvas& c, const Graphic& g, const Matrix4x4& m, float alpha, const Render::UIDrawCommand& clip,
                       const Rect* cull) {
        const auto verts = g._mesh.Vertices();
        const auto idx = g._mesh.Indices();
        if (verts.empty() || idx.empty()) return;
        // The limit applies to one graphic, not the whole canvas, because indices are stored
        // relative to the graphic's first vertex. The static flag keeps a lasting problem from
        // filling the log each frame; it also silences the warning for other graphics.
        if (verts.size() > static_cast<std::size_t>(kMaxVerticesPerDraw)) {
            static bool warned = false;
            if (!warned) {
                warned = true;
                kTag.Warning(Format("{0} has {1} vertices, over the per-draw limit of {2}; it is not drawn", g.Path(),
                                    verts.size(), kMaxVerticesPerDraw));
            }
            return;
        }
        Render::UIDrawCommand cmd;
        cmd.scissor = clip.scissor;
        cmd.stencil = clip.stencil;
        cmd.alphaClip = clip.alphaClip;
        // Modifiers may make their material on first use: the pass is not const.
        cmd.material = const_cast<Graphic&>(g).MaterialForRendering();
        cmd.texture = g.MainTexture();
        cmd.alphaTexture = g.AlphaTexture();
        // The ranges are taken before anything is appended, so the current sizes are the start
        // offsets. After a first quad with 4 vertices and 6 indices, the next graphic starts at
        // vertex 4 and index 6.
        cmd.firstVertex = static_cast<std::uint32_t>(c._vertices.size());
        cmd.vertexCount = static_cast<std::uint32_t>(verts.size());
        cmd.firstIndex = static_cast<std::uint32_t>(c._indices.size());
        cmd.indexCount = static_cast<std::uint32_t>(idx.size());
        const Color tint = g.CanvasTint();
        const bool tinted = tint != Color::White();
        // Group alpha and tint alpha combine into one factor. At 1 or more the vertex alpha bytes
        // are copied unchanged, which avoids the conversion to float and back; a white tint does
        // the same for the colours.
        const float a = alpha * Mathf::Clamp01(tint.a);
        Vector3 lo(INFINITY, INFINITY, INFINITY);
        Vector3 hi(-INFINITY, -INFINITY, -INFINITY);
        for (const UIVertex& v : verts) {
            RenderVertex out;
            const Vector3 w = m.MultiplyPoint3x4(v.position);
            out.x = w.x;
            out.y = w.y;
            out.z = w.z;
            if (tinted) {
                out.r = Color32::ToByte(static_cast<float>(v.color.r) / 255.0f * Mathf::Clamp01(tint.r));
                out.g = Color32::ToByte(static_cast<float>(v.color.g) / 255.0f * Mathf::Clamp01(tint.g));
                out.b = Color32::ToByte(static_cast<float>(v.color.b) / 255.0f * Mathf::Clamp01(tint.b));
            } else {
                out.r = v.color.r;
                out.g = v.color.g;
                out.b = v.color.b;
            }
            out.a = a >= 1.0f ? v.color.a : Color32::ToByte(static_cast<float>(v.color.a) / 255.0f * a);
            out.uv0[0] = v.uv0.x;
            out.uv0[1] = v.uv0.y;
            out.uv0[2] = v.uv0.z;
            out.uv0[3] = v.uv0.w;
            out.uv1[0] = v.uv1.x;
            out.uv1[1] = v.uv1.y;
            out.uv1[2] = v.uv1.z;
            out.uv1[3] = v.uv1.w;
            out.localX = v.position.x;
            out.localY = v.position.y;
            c._vertices.push_back(out);
            lo = Vector3::Min(lo, w);
            hi = Vector3::Max(hi, w);
        }
        // A graphic that merely touches the clip's edge counts as outside. Only vertices have been
        // stored by this point, so cutting them back undoes the graphic completely.
        if (cull != nullptr &&
            (hi.x <= cull->xMin() || lo.x >= cull->xMax() || hi.y <= cull->yMin() || lo.y >= cull->yMax())) {
            // Wholly outside its rect masks.
            c._vertices.resize(cmd.firstVertex);
            return;
        }
        // The canvas bounds grow only after the cull test, so graphics that are not drawn do not
        // widen them.
        Lo = Vector3::Min(Lo, lo);
        Hi = Vector3::Max(Hi, hi);
        // No vertex offset is added here: the indices still count from the graphic's own first
        // vertex, and firstVertex in the command supplies the base. This keeps them within 16 bits
        // however many vertices the canvas holds.
        for (int i : idx) c._indices.push_back(static_cast<std::uint16_t>(i));
        c._commands.push_back(cmd);
    }

    static bool Drawable(const Canvas& c, Canvas::Placement placement) {
        return c._placement == placement && c._preparedFrame == Time::FrameCount() && !c._commands.empty() &&
               c.IsActiveAndEnabled();
    }

    // The result points into the canvas's own vectors, so building or destroying that canvas
    // leaves the pointers invalid.
    static Render::CanvasDraw DrawOf(const Canvas& c) {
        Render::CanvasDraw d;
        d.vertices = c._vertices.data();
        d.indices = c._indices.data();
        d.commands = c._commands.data();
        d.commandCount = static_cast<int>(c._commands.size());
        d.worldBounds = c._bounds;
        d.sortingLayerId = c.sortingLayerId;
        d.sortingOrder = c.sortingOrder;
        d.sequence = c.Sequence();
        return d;
    }

    static void DrawOverlays() {
        auto& frame = Render::FrameRenderer::Instance();
        const int w = frame.ScreenWidth();
        const int h = frame.ScreenHeight();
        if (w <= 0 || h <= 0) return;
        bool begun = false;
        for (const Canvas* c : Registry()) {
            if (!Drawable(*c, Canvas::Placement::Overlay)) continue;
            // The pass is opened at the first drawable overlay, so a frame without overlays has no
            // pass for them.
            if (!begun) {
                begun = true;
                Render::PassDesc pass;
                const float fw = static_cast<float>(w);
                const float fh = static_cast<float>(h);
                // Screen pixels from the bottom-left, any depth in front of or behind the canvas plane.
                pass.view.worldToCamera = Render::CameraView::WorldToCameraFrom({fw * 0.5f, fh * 0.5f, -kOverlayDepth},
                                                                                Quaternion::Identity());
                pass.view.projection = Render::CameraView::OrthographicProjection(fh * 0.5f, fw / fh, 0.0f,
                                                                                  2.0f * kOverlayDepth);
                pass.view.pixelRect = {0.0f, 0.0f, fw, fh};
                pass.clearFlags = CameraClearFlags::Nothing;
                pass.cull = false;
                frame.BeginPass(pass);
            }
            Render::CanvasDraw d = DrawOf(*c);
            // Overlay canvases order by their sorting alone, never by depth.
            d.worldBounds.center.z = 0.0f;
            frame.Submit(d);
        }
        if (begun) frame.EndPass();
    }

    static void SubmitToCamera(const Camera& camera, Render::FrameRenderer& frame) {
        // A world canvas goes to any camera that draws its layer, a camera canvas just to the
        // camera it names. The layer is that of the canvas object; the layers of its children are
        // not consulted.
        for (const Canvas* c : Registry()) {
            const SceneObject* o = c->GetSceneObject();
            if (o == nullptr || !camera.DrawsLayer(o->Layer())) continue;
            const bool mine = Drawable(*c, Canvas::Placement::Camera) && c->worldCamera.Get() == &camera;
            if (mine || Drawable(*c, Canvas::Placement::World)) frame.Submit(DrawOf(*c));
        }
    }

    // Topmost first: overlays, then camera passes from the last drawn down.
    static void TopFirst(std::vector<Canvas*>& out) {
        out.clear();
        const std::int64_t frame = Time::FrameCount();
        auto& keys = SortScratch();
        keys.clear();
        const auto& cameras = Camera::AllCameras();
        for (Canvas* c : Registry()) {
            // Lists from the previous frame are accepted, so the order can also be asked for after
            // the frame counter has risen but before PreRender has rebuilt anything.
            if (c->_placement == Canvas::Placement::None || c->_preparedFrame < frame - 1 || !c->IsActiveAndEnabled() ||
                !c->IsRootCanvas()) {
                continue;
            }
            Ranked r{c, 0, {}};
            r.key.layerValue = SortingLayer::GetLayerValueFromID(c->sortingLayerId);
            r.key.order = c->sortingOrder;
            r.key.sequence = c->Sequence();
            if (c->_placement == Canvas::Placement::Overlay) {
                // Cameras rank by their index in the list. With two cameras those are 0 and 1, so
                // overlays get 2 and come out in front of both.
                r.pass = static_cast<int>(cameras.size());
            } else {
                const Camera* cam = c->EventCamera();
                const auto it = std::find(cameras.begin(), cameras.end(), cam);
                // A canvas whose camera is missing or not in the list has no rank and is left out.
                if (it == cameras.end()) continue;
                r.pass = static_cast<int>(it - cameras.begin());
                const Transform* ct = cam->GetTransform();
                // Depth is measured along the camera's forward direction, not as straight-line
                // distance.
                r.key.depth = Vector3::Dot(c->_bounds.center - ct->Position(), ct->Forward());
            }
            keys.push_back(r);
        }
        // Sequences are unique, so the order is total (and std::sort allocates nothing).
        std::sort(keys.begin(), keys.end(), [](const Ranked& a, const Ranked& b) {
            if (a.pass != b.pass) return a.pass > b.pass;
            // The arguments are swapped to reverse the draw order: what is drawn last lies on top
            // and must come first.
            return Render::DrawsBefore(b.key, a.key);
        });
        for (const Ranked& r : keys) out.push_back(r.canvas);
    }

    struct Ranked {
        Canvas* canvas;
        int pass;
        Render::DrawSortKey key;
    };
    // The static vector keeps its memory between calls, so TopFirst must not be re-entered while
    // it is still using the keys.
    static std::vector<Ranked>& SortScratch() {
        static std::vector<Ranked> v;
        return v;
    }

    static constexpr float kOverlayDepth = 1000.0f;
    inline static Vector3 Lo;
    inline static Vector3 Hi;
};

void PreRenderCanvases() { CanvasStage::PreRender(); }

void RootCanvasesTopFirst(std::vector<Canvas*>& out) { CanvasStage::TopFirst(out); }

void InstallCanvasStage(IFrameLoop& loop) {
    CanvasUpdateRegistry::Reset();
    InstallEventStage(loop);
    loop.AddFrameHook(FrameSlot::CanvasPreRender, "Canvas", [] { CanvasStage::PreRender(); });
    // The frame hook is added for each loop passed in, but the two drawers are registered with
    // static functions that know no loop. The static flag limits that to the first call, since a
    // second registration would submit the canvases twice.
    static const bool once = [] {
        Graphics::AddOverlayDrawer([] { CanvasStage::DrawOverlays(); });
        Camera::AddPassContributor(&CanvasStage::SubmitToCamera);
        return true;
    }();
    (void)once;
}

}  // namespace UI

// ---- Canvas -----------------------------------------------------------------------

Canvas::Canvas() { Registry().push_back(this); }

// The settings are copied but the built lists and the placement are not, so a copy has nothing to
// draw until PreRender has handled it. It must register itself, because the default constructor
// does not run for copies.
Canvas::Canvas(const Canvas& o)
    : Behaviour(o),
      renderMode(o.renderMode),
      worldCamera(o.worldCamera),
      planeDistance(o.planeDistance),
      scaleFactor(o.scaleFactor),
      sortingLayerId(o.sortingLayerId),
      sortingOrder(o.sortingOrder) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& all = Registry();
    const auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

// Runs the pending layout and graphic updates at once. It neither places canvases nor rebuilds
// their draw lists; that waits for the next PreRender.
void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

void Canvas::Awake() {
    const SceneObject* o = GetSceneObject();
    // Place and Build silently skip a canvas without a rect transform, so this message is what
    // explains why it does not appear.
    if (o != nullptr && o->GetRectTransform() == nullptr) {
        kTag.Error(Format("{0} is not on a rect object and is not drawn (create it with rect = true)", Path()));
    }
}

// Looks at ancestors only, so a canvas without an object or a parent counts as a root.
bool Canvas::IsRootCanvas() const {
    const SceneObject* o = GetSceneObject();
    for (const SceneObject* p = o != nullptr ? o->Parent() : nullptr; p != nullptr; p = p->Parent()) {
        if (EnabledCanvasOn(*p) != nullptr) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* top = this;
    const SceneObject* o = GetSceneObject();
    for (const SceneObject* p = o != nullptr ? o->Parent() : nullptr; p != nullptr; p = p->Parent()) {
        // The search does not stop at the first hit: later finds overwrite earlier ones, so the
        // topmost enabled canvas wins.
        if (Canvas* c = EnabledCanvasOn(*p)) top = c;
    }
    return top;
}

float Canvas::AppliedScaleFactor() {
    // The root's factor is used even for nested canvases, so a whole tree shares one scale. Zero,
    // negative, infinite and NaN factors all end at 1, which also protects the divisions in Place.
    // The warning appears once per run, not once per canvas.
    const float s = RootCanvas()->scaleFactor;
    if (s > 0.0f && std::isfinite(s)) return s;
    static bool warned = false;
    if (!warned) {
        warned = true;
        kTag.Warning(Format("{0}: scale factor {1} is not a positive number; drawn at 1", Path(), s));
    }
    return 1.0f;
}

// Goes by the placement chosen in the last PreRender and not by renderMode. A camera canvas that
// fell back to overlay therefore returns null, while a world canvas without a usable camera of its
// own gets the main one.
const Camera* Canvas::EventCamera() {
    Canvas* root = RootCanvas();
    switch (root->_placement) {
        case Placement::Camera: return root->worldCamera.Get();
        case Placement::World: {
            const Camera* cam = root->worldCamera.Get();
            return cam != nullptr && cam->IsActiveAndEnabled() ? cam : Camera::Main();
        }
        case Placement::Overlay:
        case Placement::None: break;
    }
    return nullptr;
}

Canvas* Canvas::FindCanvasOf(SceneObject& object) {
    // The search starts at the object itself, so an object carrying an enabled canvas finds its
    // own.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (Canvas* c = EnabledCanvasOn(*o)) return c;
    }
    return nullptr;
}

}  // namespace Engine
