/*
 * Runs registered callbacks once per pass, collects the labels they make, and draws them over the
 * finished frame as textured quads. RunPass drives it: it resets the label count, calls the
 * callbacks, settles the callback list and then calls Draw, which lays out each recorded label and
 * gathers its quads by font. All functions share one State, whose inPass flag decides whether
 * Label records and whether adding or removing a callback is deferred. Install must have run for
 * the overlay stage to start passes; a direct RunPass call works without it.
 */
#include "engine/text/GUI.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/text/Font.h"
#include "engine/time/ExceptionBarrier.h"

namespace Engine::GUI {

namespace {

constexpr LogTag kTag{"[GUI] "};

struct Callback {
    int id;
    std::function<void()> onGUI;
};

// One draw per font: the labels' quads in screen pixels, y up.
struct Batch {
    // Null marks a batch not yet claimed; BatchFor gives it to the first font that needs one.
    Font* font = nullptr;
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector4> uvs;
    std::vector<int> triangles;
};

struct State {
    bool installed = false;
    std::vector<Callback> callbacks;
    std::vector<Callback> added;  // during a pass: joins after it
    int nextId = 1;
    bool inPass = false;
    bool warnedOutside = false;
    std::vector<LabelRecord> labels;  // slots keep their strings' capacity
    std::size_t labelCount = 0;
    // Parallel to labels, since LabelRecord holds no font; null is resolved to the default font in
    // Draw.
    std::vector<Font*> labelFonts;
    std::vector<Batch> batches;
    TextLayout layout;
};

State& S() {
    static State s;
    return s;
}

Batch& NewBatch() {
    Batch b;
    // Process-wide, like the renderer's default material: made once, never freed.
    b.mesh = new Mesh("GUI Labels");
    b.mesh->MarkDynamic();
    b.material = new Material("UI/Text", "GUI Text");
    S().batches.push_back(std::move(b));
    // The reference holds only until the next push_back on batches, so Draw asks for its batch
    // again for each label.
    return S().batches.back();
}

Batch& BatchFor(Font* font) {
    State& s = S();
    for (Batch& b : s.batches) {
        if (b.font == font) return b;
    }
    for (Batch& b : s.batches) {
        if (b.font == nullptr) {
            b.font = font;
            return b;
        }
    }
    Batch& b = NewBatch();
    b.font = font;
    return b;
}

void Draw() {
    State& s = S();
    auto& frame = Render::FrameRenderer::Instance();
    const int w = frame.ScreenWidth();
    const int h = frame.ScreenHeight();
    if (s.labelCount == 0 || !frame.CanDraw() || w <= 0 || h <= 0) return;

    // Every batch is emptied, also those whose font has no label this time, so the submit loop
    // skips them. The vectors keep their capacity.
    for (Batch& b : s.batches) {
        b.positions.clear();
        b.colors.clear();
        b.uvs.clear();
        b.triangles.clear();
    }
    for (std::size_t i = 0; i < s.labelCount; ++i) {
        const LabelRecord& label = s.labels[i];
        Font* font = s.labelFonts[i] != nullptr ? s.labelFonts[i] : Font::GetDefault();
        if (font == nullptr) continue;
        TextLayoutSettings settings;
        settings.font = font;
        settings.fontSize = label.fontSize;
        settings.alignment = label.alignment;
        settings.horizontalOverflow = label.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        settings.color = label.textColor;
        // Screen rects come top-left, y down; the frame is drawn y up.
        const Rect& r = label.screenRect;
        // With h = 64, a label at y = 6 and height 40 gets its lower edge at 64 - 6 - 40 = 18.
        settings.rect = {r.x, static_cast<float>(h) - r.y - r.height, r.width, r.height};
        s.layout.Populate(label.text, settings);
        Batch& b = BatchFor(font);
        for (const TextCharInfo& c : s.layout.Characters()) {
            // Each character needs four vertices; once they no longer fit in the mesh, the rest of
            // the label is dropped.
            if (b.positions.size() + 4 > static_cast<std::size_t>(Mesh::kMaxVertices)) break;
            const int base = static_cast<int>(b.positions.size());
            const Color color(c.color);
            for (int k = 0; k < 4; ++k) {
                b.positions.push_back({c.corners[k].x, c.corners[k].y, 0.0f});
                b.colors.push_back(color);
                b.uvs.push_back(c.uvs[k]);
            }
            const int quad[6] = {0, 1, 2, 2, 3, 0};
            for (int q : quad) b.triangles.push_back(base + q);
        }
    }

    Render::PassDesc pass;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // One world unit is one pixel: for 96 x 64 the camera stands at (48, 32) with half height 32
    // and aspect 1.5, so it covers 0 to 96 and 0 to 64. The quads at z = 0 lie 10 units away,
    // between the near and far planes.
    pass.view.worldToCamera = Render::CameraView::WorldToCameraFrom({fw * 0.5f, fh * 0.5f, -10.0f}, Quaternion::Identity());
    pass.view.projection = Render::CameraView::OrthographicProjection(fh * 0.5f, fw / fh, 0.3f, 1000.0f);
    pass.view.pixelRect = {0.0f, 0.0f, fw, fh};
    pass.clearFlags = CameraClearFlags::Nothing;
    pass.cull = false;
    frame.BeginPass(pass);
    for (Batch& b : s.batches) {
        if (b.font == nullptr || b.positions.empty()) continue;
        b.mesh->Clear();
        b.mesh->SetVertices(b.positions);
        b.mesh->SetColors(b.colors);
        b.mesh->SetUVs(0, std::span<const Vector4>(b.uvs));
        b.mesh->SetTriangles(b.triangles, 0, false);
        if (b.material->MainTexture() != b.font->AtlasTexture()) b.material->SetMainTexture(b.font->AtlasTexture());
        Render::MeshDraw draw;
        draw.mesh = b.mesh;
        draw.material = b.material;
        frame.Submit(draw);
    }
    frame.EndPass();
}

}  // namespace

void Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    if (s.batches.empty()) (void)NewBatch();
    Graphics::AddOverlayDrawer([] { RunPass(); });
}

int AddOnGUI(std::function<void()> onGUI) {
    State& s = S();
    // The id is valid at once, even while the callback waits in added. Pushing to callbacks during
    // a pass could reallocate the vector and move the function that is running.
    const int id = s.nextId++;
    (s.inPass ? s.added : s.callbacks).push_back({id, std::move(onGUI)});
    return id;
}

void RemoveOnGUI(int id) {
    State& s = S();
    std::erase_if(s.added, [id](const Callback& c) { return c.id == id; });
    for (auto it = s.callbacks.begin(); it != s.callbacks.end(); ++it) {
        if (it->id != id) continue;
        // Inside a pass the list is being walked: leave an empty slot.
        if (s.inPass) {
            it->onGUI = nullptr;
        } else {
            s.callbacks.erase(it);
        }
        return;
    }
}

void Label(const Rect& screenRect, std::string_view text, const GUIStyle& style) {
    State& s = S();
    if (!s.inPass) {
        if (!s.warnedOutside) kTag.Warning("Label outside a GUI pass is ignored");
        s.warnedOutside = true;
        return;
    }
    // Both vectors grow together, so one index serves both. They never shrink; labelCount alone
    // tells which slots belong to the current pass.
    if (s.labelCount == s.labels.size()) {
        s.labels.emplace_back();
        s.labelFonts.push_back(nullptr);
    }
    LabelRecord& r = s.labels[s.labelCount];
    r.screenRect = screenRect;
    r.text.assign(text);
    r.fontSize = style.fontSize > 0 ? style.fontSize : GUIStyle::kDefaultFontSize;
    r.textColor = style.normal.textColor;
    r.alignment = style.alignment;
    r.wordWrap = style.wordWrap;
    s.labelFonts[s.labelCount] = style.font;
    ++s.labelCount;
}

// A view into the reused slots: the next pass overwrites them and may move them as the list grows,
// so fetch it again after each pass.
std::span<const LabelRecord> FrameLabels() {
    const State& s = S();
    return {s.labels.data(), s.labelCount};
}

bool InPass() { return S().inPass; }

void RunPass() {
    State& s = S();
    // A callback that calls RunPass gets no nested pass, which would reset the labels recorded so
    // far.
    if (s.inPass) return;
    s.labelCount = 0;
    s.inPass = true;
    for (std::size_t i = 0; i < s.callbacks.size(); ++i) {
        // Guarded stops an exception here; if it escaped, inPass would stay true and every later
        // pass would return at once.
        if (s.callbacks[i].onGUI) Guarded("GUI.OnGUI", [&] { s.callbacks[i].onGUI(); });
    }
    s.inPass = false;
    std::erase_if(s.callbacks, [](const Callback& c) { return !c.onGUI; });
    // Callbacks added during the pass run from the next one.
    for (Callback& c : s.added) s.callbacks.push_back(std::move(c));
    s.added.clear();
    Draw();
}

}  // namespace Engine::GUI
