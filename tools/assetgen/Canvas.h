#pragma once
// Drawing helpers of the stand-in art generator: straight-alpha float RGBA
// canvases, soft shapes, colour bleeding and a shelf atlas packer. Everything
// is deterministic: the same build makes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

inline Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

inline float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Row 0 is the top, as in the PNG file.
class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

    Rgba& At(int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    const Rgba& At(int x, int y) const {
        return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }

    // f(u, v) with u, v the texel centre in 0..1 (v = 0 at the top).
    template <typename F>
    void Paint(F f) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                At(x, y) = f(u, v);
            }
        }
    }

    // Transparent texels take the colour of their opaque neighbours, so
    // bilinear filtering at edges does not pull in black.
    void BleedColour(int passes = 8) {
        std::vector<char> known(px.size());
        for (std::size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0.0f ? 1 : 0;
        for (int pass = 0; pass < passes; ++pass) {
            std::vector<char> next = known;
            std::vector<Rgba> out = px;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                    if (known[i] != 0) continue;
                    float r = 0.0f, g = 0.0f, b = 0.0f;
                    int n = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx;
                            const int ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                            const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width) + static_cast<std::size_t>(nx);
                            if (known[j] == 0) continue;
                            r += px[j].r;
                            g += px[j].g;
                            b += px[j].b;
                            ++n;
                        }
                    }
                    if (n > 0) {
                        out[i] = {r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n), 0.0f};
                        next[i] = 1;
                    }
                }
            }
            px = std::move(out);
            known = std::move(next);
        }
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(px.size() * 4u);
        for (std::size_t i = 0; i < px.size(); ++i) {
            const Rgba& c = px[i];
            out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r) * 255.0f));
            out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g) * 255.0f));
            out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b) * 255.0f));
            out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255.0f));
        }
        return out;
    }

    int width = 0;
    int height = 0;
    std::vector<Rgba> px;
};

// One sprite to pack: its pixels, pivot (pixels from its lower-left),
// border (l, b, r, t) and pixels per unit.
struct SpriteArt {
    std::string name;
    Canvas image;
    float pivotX = 0.0f, pivotY = 0.0f;
    int border[4] = {0, 0, 0, 0};
    float ppu = 1.0f;
};

struct PackedSprite {
    const SpriteArt* art;
    int x, y;  // lower-left in texels from the atlas's bottom-left
};

// Shelf packing, tallest first, into the smallest power-of-two square-ish
// sheet up to 2048 that fits; each sprite gets 2 texels of padding filled by
// extruding its edge texels. Returns false when nothing up to 2048 fits.
bool PackAtlas(const std::vector<SpriteArt>& sprites, Canvas& sheet, std::vector<PackedSprite>& placed);

}  // namespace AssetGen
