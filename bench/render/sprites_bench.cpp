// 10,000 sprites from one atlas, one material and one sorting layer: the
// frame's cost and its draw calls. Batching keeps them at one draw, not one
// per sprite.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/render/FrameRenderer.h"
#include "engine/testing/HeadlessGraphics.h"

namespace {

using namespace Engine;

// Builds a fixed grid of rotated, tinted sprites once, then submits the same draw list to the
// frame renderer on every iteration. Scene owns the texture, the sprites and the pass, and the
// timed loop only reads them, so building them is not timed. The counters come from the renderer's
// own frame statistics.
constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;

struct Scene {
    // The draws hold raw pointers to the sprites, and the sprites are cut from this atlas, so all
    // three stay together for the whole run.
    std::unique_ptr<Texture2D> atlas;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<Render::SpriteDraw> draws;
    Render::PassDesc pass;

    explicit Scene(int count) {
        atlas = std::make_unique<Texture2D>(256, 256);
        std::vector<Color32> px(256 * 256, Color32{255, 255, 255, 255});
        atlas->SetPixels32(px);
        for (int i = 0; i < 16; ++i) {
            // Cuts the atlas into a 4 x 4 grid of 64-pixel cells: i = 6 gives x = 128, y = 64.
            const float x = static_cast<float>((i % 4) * 64);
            const float y = static_cast<float>((i / 4) * 64);
            sprites.push_back(Sprite::Create(atlas.get(), {x, y, 64, 64}, {32, 32}, 4.0f));
        }
        for (int i = 0; i < count; ++i) {
            Render::SpriteDraw d;
            d.sprite = sprites[static_cast<std::size_t>(i % 16)].get();
            // A hundred columns 12 apart, rows 7 apart: i = 250 lands at (0, -336). With 10,000
            // sprites the centres span -600 to 588 and -350 to 343, inside the 1280 x 720 view.
            const float px = static_cast<float>(i % 100) * 12.0f - 600.0f;
            const float py = static_cast<float>(i / 100) * 7.0f - 350.0f;
            d.localToWorld = Matrix4x4::TRS({px, py, 0}, Quaternion::Euler({0, 0, static_cast<float>(i % 360)}),
                                            {1, 1, 1});
            d.color = Color(1.0f, 0.5f + 0.5f * static_cast<float>(i % 2), 0.5f, 1.0f);
            d.sortingOrder = i % 13;  // orders differ: sorting still ends in one batch
            d.sequence = static_cast<std::uint64_t>(i);
            draws.push_back(d);
        }
        pass.view.worldToCamera = Render::CameraView::WorldToCameraFrom({0, 0, -10}, Quaternion::Identity());
        pass.view.projection = Render::CameraView::OrthographicProjection(
            kScreenH / 2.0f, static_cast<float>(kScreenW) / static_cast<float>(kScreenH), 0.3f, 1000.0f);
        pass.view.pixelRect = {0, 0, kScreenW, kScreenH};
    }
};

void BM_TenThousandAtlasSprites(benchmark::State& state) {
    std::string error;
    if (Engine::Testing::HeadlessDisplay(kScreenW, kScreenH, &error) == nullptr) {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    // Built only after the display check, so no texture is made when there is no context.
    Scene scene(static_cast<int>(state.range(0)));
    auto& frame = Render::FrameRenderer::Instance();
    RenderStats stats;
    for (auto _ : state) {
        frame.BeginFrame(kScreenW, kScreenH);
        frame.BeginPass(scene.pass);
        for (const auto& d : scene.draws) frame.Submit(d);
        frame.EndPass();
        frame.EndFrame();
        // Overwritten each time, so the counters describe the last frame and not a sum.
        stats = frame.FrameStats();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["batches"] = stats.batches;
    state.counters["sprites"] = static_cast<double>(scene.draws.size());
}
BENCHMARK(BM_TenThousandAtlasSprites)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
