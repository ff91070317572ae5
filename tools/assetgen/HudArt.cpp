/*
 * Paints the HUD sprites from formulas: HudSprites calls a function for each shape, which gives
 * Draw a lambda from texel centre to colour, and Sprite wraps the canvas with a centred pivot and
 * the common scale. Shapes work in 0..1 coordinates, so one function serves several sizes. Edges
 * are either signed distances softened by Fill or hard yes-or-no tests.
 */
#include "HudArt.h"

#include <cmath>
#include <string>
#include <utility>

namespace AssetGen {

namespace {

constexpr float kPixelsPerUnit = 100.0f;

SpriteArt Sprite(std::string name, Canvas image) {
    SpriteArt a;
    a.name = std::move(name);
    // Taken from the image before it is moved into the sprite; a 48-texel canvas gets its pivot at
    // 24.
    a.pivotX = static_cast<float>(image.width) * 0.5f;
    a.pivotY = static_cast<float>(image.height) * 0.5f;
    a.image = std::move(image);
    a.ppu = kPixelsPerUnit;
    return a;
}

// Coverage of a shape given as a signed distance in 0..1 units (negative inside).
float Fill(float distance, float soft = 0.02f) { return 1.0f - SmoothStep(-soft, soft, distance); }

// Multiplies rather than replaces, so a translucent colour stays translucent: 0.85 at half
// coverage gives 0.425.
Rgba WithAlpha(Rgba c, float a) {
    c.a *= a;
    return c;
}

template <typename Shape>
Canvas Draw(int w, int h, Shape shape) {
    Canvas k(w, h);
    // Painting comes first because the bleed uses the finished alpha to tell empty texels from
    // covered ones.
    k.Paint(shape);
    k.BleedColour();
    return k;
}

// Three points on a band, a jewel on each: v grows downwards.
Canvas Crown(int size, Rgba gold) {
    return Draw(size, size, [&](float u, float v) {
        const float x = u - 0.5f;
        const bool band = v > 0.62f && v < 0.82f && std::fabs(x) < 0.38f;
        // The points: a zig-zag top edge from 0.22 to 0.62.
        const float phase = std::fabs(std::fmod((x + 0.38f) / 0.38f + 4.0f, 1.0f) - 0.5f) * 2.0f;  // 1 at the tips
        // phase is 1 at x = -0.38, 0 and 0.38, which puts three tips at v = 0.22, and 0 halfway
        // between them, where the edge drops to 0.62. The + 4 keeps the fmod argument positive
        // left of the crown.
        const float top = 0.62f - 0.4f * phase;
        // Reaches down to 0.64, past the band's upper edge at 0.62, so no gap opens between the
        // two.
        const bool points = std::fabs(x) < 0.38f && v >= top && v <= 0.64f;
        float a = (band || points) ? 1.0f : 0.0f;
        Rgba o = gold;
        if (band && std::fabs(x) < 0.06f) o = Mix(gold, Rgba{0.8f, 0.1f, 0.15f, 1.0f}, 0.8f);
        return WithAlpha(o, a);
    });
}

Canvas Disc(int size, Rgba fill, Rgba rim, float rimWidth) {
    return Draw(size, size, [&](float u, float v) {
        // Doubled so that 1 is the canvas side. The cut at 0.97 fades from 0.95 to 0.99, so the
        // soft edge ends inside the canvas.
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        Rgba o = Mix(fill, rim, SmoothStep(1.0f - rimWidth - 0.03f, 1.0f - rimWidth, d));
        return WithAlpha(o, Fill(d - 0.97f));
    });
}

// A triangle pointing right (+x), the arrow's zero angle.
Canvas RightTriangle(int size, Rgba c) {
    return Draw(size, size, [&](float u, float v) {
        const float x = u - 0.15f;
        const float y = std::fabs(v - 0.5f);
        // The half-height shrinks from 0.42 at the left side to 0 at the tip, x = 0.75.
        const float edge = y - 0.42f * (1.0f - x / 0.75f);
        return WithAlpha(c, (x >= 0.0f && x <= 0.75f) ? Fill(edge) : 0.0f);
    });
}

Canvas RoundedBar(int w, int h, Rgba c) {
    return Draw(w, h, [&](float u, float v) {
        // The cap radius in u units: 128 by 24 gives 0.09375. x stays 0 along the straight middle
        // and grows to 1 at the ends, which makes the caps round. Needs w to be at least h.
        const float r = 0.5f * static_cast<float>(h) / static_cast<float>(w);
        const float x = std::max(std::fabs(u - 0.5f) - (0.5f - r), 0.0f) / r;
        const float y = std::fabs(v - 0.5f) * 2.0f;
        return WithAlpha(c, Fill(std::hypot(x, y) - 0.95f));
    });
}

// A round button with an icon drawn by mark(u, v) in 0..1; struck through when off.
template <typename Mark>
Canvas IconButton(int size, bool off, Mark mark) {
    const Rgba fill{0.12f, 0.14f, 0.22f, 0.85f};
    const Rgba ink{1.0f, 1.0f, 1.0f, 1.0f};
    const Rgba strike{1.0f, 0.3f, 0.3f, 1.0f};
    return Draw(size, size, [&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        Rgba o = Mix(fill, ink, mark(u, v));
        if (off) {
            // Distance from the diagonal u = v, so the strike runs from top left to bottom right.
            // The test on d keeps it off the button's edge.
            const float line = std::fabs((u - 0.5f) - (v - 0.5f)) / std::sqrt(2.0f);
            o = Mix(o, strike, Fill(line - 0.04f) * (d < 0.8f ? 1.0f : 0.0f));
        }
        return WithAlpha(o, Fill(d - 0.97f));
    });
}

// The montage: a four-pointed star.
float StarMark(float u, float v) {
    const float x = std::fabs(u - 0.5f);
    const float y = std::fabs(v - 0.5f);
    // Square roots make the sides curve inwards: the star reaches 0.3 along the axes but only
    // 0.075 in x and y on the diagonals.
    return Fill(std::sqrt(x) + std::sqrt(y) - std::sqrt(0.3f), 0.03f);
}

// Sound: a speaker cone with one wave.
float SpeakerMark(float u, float v) {
    const float y = std::fabs(v - 0.5f);
    const bool box = u > 0.26f && u < 0.38f && y < 0.09f;
    const bool cone = u >= 0.38f && u < 0.54f && y < 0.09f + (u - 0.38f) * 0.9f;
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    const bool wave = u > 0.6f && std::fabs(r - 0.2f) < 0.025f && y < 0.14f;
    return (box || cone || wave) ? 1.0f : 0.0f;
}

float PauseMark(float u, float v) {
    const bool bars = std::fabs(v - 0.5f) < 0.18f && (std::fabs(u - 0.42f) < 0.045f || std::fabs(u - 0.58f) < 0.045f);
    return bars ? 1.0f : 0.0f;
}

}  // namespace

std::vector<SpriteArt> HudSprites() {
    const Rgba white{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<SpriteArt> s;
    s.push_back(Sprite("crown_gold", Crown(48, Rgba{1.0f, 0.8f, 0.15f, 1.0f})));
    s.push_back(Sprite("crown_silver", Crown(48, Rgba{0.8f, 0.84f, 0.9f, 1.0f})));
    s.push_back(Sprite("crown_bronze", Crown(48, Rgba{0.8f, 0.5f, 0.25f, 1.0f})));
    s.push_back(Sprite("minimap_disc", Disc(128, Rgba{0.05f, 0.08f, 0.15f, 0.55f}, Rgba{1.0f, 1.0f, 1.0f, 0.8f}, 0.05f)));
    // Rim and fill are the same colour, so the blend that Disc still does near the edge does not
    // show.
    s.push_back(Sprite("bot_marker", Disc(24, Rgba{1.0f, 0.35f, 0.3f, 1.0f}, Rgba{1.0f, 0.35f, 0.3f, 1.0f}, 0.0f)));
    s.push_back(Sprite("player_marker", Disc(20, Rgba{0.3f, 1.0f, 0.4f, 1.0f}, white, 0.25f)));
    s.push_back(Sprite("heading_arrow", RightTriangle(48, white)));
    s.push_back(Sprite("row_highlight", RoundedBar(128, 24, Rgba{0.2f, 0.6f, 0.3f, 0.5f})));
    s.push_back(Sprite("row_arrow", RightTriangle(24, Rgba{0.3f, 1.0f, 0.4f, 1.0f})));
    s.push_back(Sprite("toggle_fx_on", IconButton(72, false, StarMark)));
    s.push_back(Sprite("toggle_fx_off", IconButton(72, true, StarMark)));
    s.push_back(Sprite("toggle_sound_on", IconButton(72, false, SpeakerMark)));
    s.push_back(Sprite("toggle_sound_off", IconButton(72, true, SpeakerMark)));
    s.push_back(Sprite("pause_button", IconButton(72, false, PauseMark)));
    return s;
}

}  // namespace AssetGen
