/*
 * Packs sprites into one sheet: PackAtlas orders them by height, asks TryPack for positions on
 * ever larger sheets and, at the first fit, copies the pixels. TryPack only computes positions;
 * what a failed try leaves in placed is cleared by the next. The results point into the caller's
 * sprites vector, which must outlive them and not be resized.
 */
#include "Canvas.h"

#include <numeric>

namespace AssetGen {

namespace {

constexpr int kPad = 2;

bool TryPack(const std::vector<SpriteArt>& sprites, const std::vector<std::size_t>& order, int w, int h,
             std::vector<PackedSprite>& placed) {
    placed.clear();
    int x = 0;
    int y = 0;  // top of the current shelf, from the sheet's top
    int shelf = 0;
    for (std::size_t i : order) {
        const int sw = sprites[i].image.width + 2 * kPad;
        const int sh = sprites[i].image.height + 2 * kPad;
        if (sw > w) return false;
        // A sprite 28 texels wide takes 32 with its padding, so a 64-wide sheet holds two on a
        // shelf and the third opens a new one.
        if (x + sw > w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + sh > h) return false;
        // Stored top-down while packing; converted to bottom-up below.
        placed.push_back({&sprites[i], x + kPad, y + kPad});
        x += sw;
        shelf = std::max(shelf, sh);
    }
    return true;
}

}  // namespace

bool PackAtlas(const std::vector<SpriteArt>& sprites, Canvas& sheet, std::vector<PackedSprite>& placed) {
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sprites[a].image.height > sprites[b].image.height;
    });
    // Tries 64x32, 64x64, 128x64, 128x128 and so on up to 2048x2048, so the first fit has the
    // smallest area tried.
    for (int size = 64; size <= 2048; size *= 2) {
        for (int h : {size / 2, size}) {
            if (h < 32 || !TryPack(sprites, order, size, h, placed)) continue;
            sheet = Canvas(size, h);
            for (auto& p : placed) {
                const Canvas& img = p.art->image;
                // Extruded copy: the padding repeats the edge texels.
                for (int yy = -kPad; yy < img.height + kPad; ++yy) {
                    for (int xx = -kPad; xx < img.width + kPad; ++xx) {
                        const int sx = std::clamp(xx, 0, img.width - 1);
                        const int sy = std::clamp(yy, 0, img.height - 1);
                        sheet.At(p.x + xx, p.y + yy) = img.At(sx, sy);
                    }
                }
                // Bottom-up rect origin, as sprites measure it.
                p.y = h - (p.y + img.height);
            }
            return true;
        }
    }
    return false;
}

}  // namespace AssetGen
