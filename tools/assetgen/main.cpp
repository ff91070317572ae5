// Generates the stand-in art and the asset bundles into the build's assets folder:
//   assetgen <assets-dir> <dejavu-font-dir>
// Deterministic; a file whose bytes did not change is not rewritten.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include "Canvas.h"
#include "HudArt.h"
#include "Sounds.h"
#include "engine/audio/AudioEncode.h"
#include "engine/assets/AssetBundleFormat.h"

namespace fs = std::filesystem;
using namespace AssetGen;

namespace {

constexpr float kTwoPi = 6.2831853f;

int g_written = 0;

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* b = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}

bool WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    ++g_written;
    return true;
}

bool EncodePng(const Canvas& c, std::vector<std::uint8_t>& png) {
    const auto bytes = c.Bytes();
    // Level 8, the same on every machine, so the bytes repeat.
    stbi_write_png_compression_level = 8;
    return stbi_write_png_to_func(&AppendBytes, &png, c.width, c.height, 4, bytes.data(), c.width * 4) != 0;
}

bool WritePng(const fs::path& path, const Canvas& c) {
    std::vector<std::uint8_t> png;
    if (!EncodePng(c, png)) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", path.c_str());
        return false;
    }
    return WriteIfChanged(path, png);
}

bool WriteJson(const fs::path& path, const nlohmann::ordered_json& j) {
    const std::string text = j.dump(2) + "\n";
    return WriteIfChanged(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// ---- shapes ----------------------------------------------------------------

Canvas Solid(int w, int h, Rgba c) {
    Canvas k(w, h);
    k.Paint([&](float, float) { return c; });
    return k;
}

// Top to bottom.
Canvas Gradient(int w, int h, Rgba top, Rgba bottom) {
    Canvas k(w, h);
    k.Paint([&](float, float v) { return Mix(top, bottom, v); });
    return k;
}

// A disc with a soft rim of `soft` (fraction of the radius).
Canvas Circle(int size, Rgba c, float soft) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        Rgba o = c;
        o.a = c.a * (1.0f - SmoothStep(1.0f - soft, 1.0f, d));
        return o;
    });
    k.BleedColour();
    return k;
}

Canvas Ring(int size, Rgba c, float inner) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        Rgba o = c;
        o.a = c.a * (1.0f - SmoothStep(0.94f, 1.0f, d)) * SmoothStep(inner - 0.06f, inner, d);
        return o;
    });
    k.BleedColour();
    return k;
}

// Additive glow: bright centre, quadratic falloff to 0 at the edge.
Canvas Glow(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = Clamp01(std::hypot(u - 0.5f, v - 0.5f) * 2.0f);
        Rgba o = c;
        o.a = c.a * (1.0f - d) * (1.0f - d);
        return o;
    });
    return k;
}

// A food disc: the colour, a lighter rim and a small highlight.
Canvas FoodDisc(int size, Rgba c) {
    Canvas k(size, size);
    const Rgba light = Mix(c, Rgba{1, 1, 1, 1}, 0.45f);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        const float spot = std::hypot(u - 0.38f, v - 0.34f) * 2.0f;
        Rgba o = Mix(c, light, SmoothStep(0.7f, 0.9f, d) * 0.6f + (1.0f - SmoothStep(0.0f, 0.3f, spot)) * 0.8f);
        o.a = 1.0f - SmoothStep(0.9f, 1.0f, d);
        return o;
    });
    k.BleedColour();
    return k;
}

// A remains piece: a rounded diamond, pale centre.
Canvas RemainsPiece(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = (std::fabs(u - 0.5f) + std::fabs(v - 0.5f)) * 2.0f;
        Rgba o = Mix(Rgba{1, 1, 1, 1}, c, SmoothStep(0.0f, 0.8f, d));
        o.a = 1.0f - SmoothStep(0.85f, 1.0f, d);
        return o;
    });
    k.BleedColour();
    return k;
}

// A face icon: yellow disc, two eyes, and a mouth whose curve and width vary
// with `mood` (0 .. 7), so the eight faces tell apart at a glance.
Canvas Face(int size, int mood) {
    Canvas k(size, size);
    const Rgba skin{1.0f, 0.82f, 0.2f, 1.0f};
    const Rgba ink{0.25f, 0.12f, 0.05f, 1.0f};
    const float curve = (static_cast<float>(mood % 4) - 1.5f) * 0.12f;  // frown .. grin
    const float eyeSize = mood >= 4 ? 0.11f : 0.07f;                        // wide eyes for the second four
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        Rgba o = skin;
        o.a = 1.0f - SmoothStep(0.92f, 1.0f, d);
        const float eyeL = std::hypot(u - 0.35f, v - 0.38f);
        const float eyeR = std::hypot(u - 0.65f, v - 0.38f);
        if (eyeL < eyeSize || eyeR < eyeSize) o = Rgba{ink.r, ink.g, ink.b, o.a};
        const float x = u - 0.5f;
        const float mouthY = 0.68f + curve * (1.0f - 16.0f * x * x);
        if (std::fabs(x) < 0.22f && std::fabs(v - mouthY) < 0.035f) o = Rgba{ink.r, ink.g, ink.b, o.a};
        return o;
    });
    k.BleedColour();
    return k;
}

// The on-screen stick's ring: a bright rim round a faint fill.
Canvas StickRing(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        const float outer = 1.0f - SmoothStep(0.95f, 1.0f, d);
        const float rim = outer * SmoothStep(0.84f, 0.89f, d);
        Rgba o = c;
        o.a = c.a * std::max(rim, 0.22f * outer);
        return o;
    });
    k.BleedColour();
    return k;
}

// The stick's knob: a disc, lighter towards the top-left.
Canvas StickKnob(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        const float spot = std::hypot(u - 0.4f, v - 0.38f) * 2.0f;
        Rgba o = Mix(Mix(c, Rgba{0, 0, 0, 1}, 0.12f), Rgba{1, 1, 1, 1}, (1.0f - SmoothStep(0.0f, 0.9f, spot)) * 0.35f);
        o.a = c.a * (1.0f - SmoothStep(0.9f, 1.0f, d));
        return o;
    });
    k.BleedColour();
    return k;
}

// An upward chevron of the given thickness around (0.5, centre), in 0..1 units.
float Chevron(float u, float v, float centre, float halfWidth, float thickness) {
    const float x = std::fabs(u - 0.5f);
    if (x > halfWidth) return 0.0f;
    const float line = centre - halfWidth * 0.5f + x * 0.9f;  // v grows downwards: the tip is up
    return 1.0f - SmoothStep(thickness * 0.7f, thickness, std::fabs(v - line));
}

// The boost button: a disc with two upward chevrons.
Canvas BoostButton(int size, Rgba fill, Rgba ink) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        const float mark = std::max(Chevron(u, v, 0.42f, 0.2f, 0.05f), Chevron(u, v, 0.62f, 0.2f, 0.05f));
        Rgba o = Mix(fill, ink, mark);
        o.a = Mix(fill, ink, mark).a * (1.0f - SmoothStep(0.92f, 1.0f, d));
        return o;
    });
    k.BleedColour();
    return k;
}

// The steering hint: a dot with four arrowheads pointing away from it.
Canvas MoveHint(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float x = u - 0.5f;
        const float y = v - 0.5f;
        float a = 1.0f - SmoothStep(0.07f, 0.09f, std::hypot(x, y));
        const float dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& dir : dirs) {
            const float along = x * dir[0] + y * dir[1];
            const float across = std::fabs(x * dir[1] - y * dir[0]);
            if (along < 0.26f || along > 0.46f) continue;
            const float half = 0.13f * (0.46f - along) / 0.2f;
            a = std::max(a, 1.0f - SmoothStep(half - 0.015f, half, across));
        }
        Rgba o = c;
        o.a = c.a * a;
        return o;
    });
    k.BleedColour();
    return k;
}

// The boost hint: two upward chevrons on their own.
Canvas BoostHint(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        Rgba o = c;
        o.a = c.a * std::max(Chevron(u, v, 0.36f, 0.3f, 0.07f), Chevron(u, v, 0.66f, 0.3f, 0.07f));
        return o;
    });
    k.BleedColour();
    return k;
}

// Rounded box for 9-slicing: corner radius r texels, 2-texel darker outline.
Canvas RoundedBox(int w, int h, int r, Rgba fill, Rgba edge) {
    Canvas k(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float rf = static_cast<float>(r);
            const float cx = std::clamp(px, rf, static_cast<float>(w) - rf);
            const float cy = std::clamp(py, rf, static_cast<float>(h) - rf);
            const float d = std::hypot(px - cx, py - cy);  // 0 inside the inner box
            const float inside = 1.0f - SmoothStep(rf - 1.0f, rf, d);
            const float rim = SmoothStep(rf - 3.0f, rf - 2.0f, d);
            Rgba o = Mix(fill, edge, rim);
            o.a *= inside;
            k.At(x, y) = o;
        }
    }
    k.BleedColour();
    return k;
}

// Seamless floor tiles: grey relief whose luminance is the height the floor
// shader lights. Periods divide the tile, so the edges meet.
Canvas FloorBumps(int size) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float h = 0.5f + 0.18f * std::sin(kTwoPi * 4.0f * u) * std::sin(kTwoPi * 4.0f * v) +
                        0.06f * std::sin(kTwoPi * 8.0f * (u + v));
        return Rgba{h, h, h, 1.0f};
    });
    return k;
}

Canvas FloorTiles(int size) {
    Canvas k(size, size);
    constexpr int kCells = 4;
    k.Paint([&](float u, float v) {
        const float fu = u * kCells - std::floor(u * kCells);
        const float fv = v * kCells - std::floor(v * kCells);
        const float edge = std::min(std::min(fu, 1.0f - fu), std::min(fv, 1.0f - fv));
        const float bevel = SmoothStep(0.0f, 0.12f, edge);
        const float h = 0.32f + 0.3f * bevel;
        return Rgba{h, h, h, 1.0f};
    });
    return k;
}

// ---- atlases -------------------------------------------------------------

SpriteArt Art(std::string name, Canvas image, float ppu, int l = 0, int b = 0, int r = 0, int t = 0) {
    SpriteArt a;
    a.name = std::move(name);
    a.pivotX = static_cast<float>(image.width) * 0.5f;
    a.pivotY = static_cast<float>(image.height) * 0.5f;
    a.image = std::move(image);
    a.ppu = ppu;
    a.border[0] = l;
    a.border[1] = b;
    a.border[2] = r;
    a.border[3] = t;
    return a;
}

bool WriteAtlas(const fs::path& dir, const std::string& tag, const std::vector<SpriteArt>& sprites,
                bool splitAlpha) {
    Canvas sheet;
    std::vector<PackedSprite> placed;
    if (!PackAtlas(sprites, sheet, placed)) {
        std::fprintf(stderr, "assetgen: atlas %s does not fit 2048x2048\n", tag.c_str());
        return false;
    }
    nlohmann::ordered_json j;
    j["tag"] = tag;
    j["texture"] = tag + ".png";
    if (splitAlpha) {
        // The colour sheet goes opaque; its alpha moves to a second texture's red.
        Canvas alpha(sheet.width, sheet.height);
        for (std::size_t i = 0; i < sheet.px.size(); ++i) {
            const float a = sheet.px[i].a;
            alpha.px[i] = {a, a, a, 1.0f};
            sheet.px[i].a = 1.0f;
        }
        if (!WritePng(dir / (tag + "_alpha.png"), alpha)) return false;
        j["alphaTexture"] = tag + "_alpha.png";
    }
    if (!WritePng(dir / (tag + ".png"), sheet)) return false;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& p : placed) {
        nlohmann::ordered_json s;
        s["name"] = p.art->name;
        s["rect"] = {p.x, p.y, p.art->image.width, p.art->image.height};
        s["pivot"] = {p.art->pivotX, p.art->pivotY};
        s["border"] = {p.art->border[0], p.art->border[1], p.art->border[2], p.art->border[3]};
        s["ppu"] = p.art->ppu;
        list.push_back(s);
    }
    j["sprites"] = list;
    return WriteJson(dir / (tag + ".json"), j);
}

// ---- snake art -------------------------------------------------------------

// A seamless body tile: the colour across the body with a darker rim at both
// sides and a dark marker column at u = 0, so the repeat shows along the body.
Canvas SnakeBody(int w, int h, Rgba c, bool striped) {
    Canvas k(w, h);
    const Rgba dark = Mix(c, Rgba{0, 0, 0, 1}, 0.55f);
    k.Paint([&](float u, float v) {
        const float across = std::fabs(v - 0.5f) * 2.0f;
        Rgba o = Mix(c, dark, SmoothStep(0.7f, 1.0f, across) * 0.7f);
        if (striped && std::sin(kTwoPi * 2.0f * u) > 0.6f) o = Mix(o, Rgba{1, 1, 1, 1}, 0.35f);
        if (u < 0.0625f) o = dark;
        return o;
    });
    return k;
}

// A head facing +x: a rounded snout, two eyes towards the front.
Canvas SnakeHead(int size, Rgba c) {
    Canvas k(size, size);
    const Rgba ink{0.05f, 0.05f, 0.08f, 1.0f};
    k.Paint([&](float u, float v) {
        const float d = std::hypot((u - 0.45f) * 1.1f, v - 0.5f) * 2.0f;
        Rgba o = c;
        o.a = 1.0f - SmoothStep(0.9f, 1.0f, d);
        const float eyeT = std::hypot(u - 0.66f, v - 0.3f);
        const float eyeB = std::hypot(u - 0.66f, v - 0.7f);
        if (eyeT < 0.11f || eyeB < 0.11f) o = Rgba{1, 1, 1, o.a};
        if (std::hypot(u - 0.7f, v - 0.3f) < 0.05f || std::hypot(u - 0.7f, v - 0.7f) < 0.05f) o = Rgba{ink.r, ink.g, ink.b, o.a};
        return o;
    });
    k.BleedColour();
    return k;
}

// The back under the tail: a rounded cap.
Canvas SnakeBack(int size, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot((u - 0.6f) * 1.2f, v - 0.5f) * 2.0f;
        Rgba o = Mix(c, Rgba{0, 0, 0, 1}, 0.3f);
        o.a = 1.0f - SmoothStep(0.9f, 1.0f, d);
        return o;
    });
    k.BleedColour();
    return k;
}

// A cone hat, its brim at the bottom.
Canvas Hat(int w, int h, Rgba c) {
    Canvas k(w, h);
    k.Paint([&](float u, float v) {
        const float y = 1.0f - v;  // 0 at the brim
        const float half = 0.5f * (1.0f - y);
        Rgba o = c;
        const bool brim = y < 0.12f && std::fabs(u - 0.5f) < 0.48f;
        o.a = (std::fabs(u - 0.5f) < half || brim) ? 1.0f : 0.0f;
        return o;
    });
    k.BleedColour();
    return k;
}

Canvas Glasses(int w, int h) {
    Canvas k(w, h);
    k.Paint([&](float u, float v) {
        const float l = std::hypot((u - 0.27f) * 2.0f, v - 0.5f);
        const float r = std::hypot((u - 0.73f) * 2.0f, v - 0.5f);
        const bool bridge = std::fabs(v - 0.45f) < 0.06f && u > 0.4f && u < 0.6f;
        Rgba o{0.05f, 0.05f, 0.08f, (l < 0.42f || r < 0.42f || bridge) ? 1.0f : 0.0f};
        return o;
    });
    k.BleedColour();
    return k;
}

struct SkinArt {
    int id;
    Rgba body;
    bool striped;
    bool back;
    bool gradient;
    bool textured;
};

// The art of the eleven stand-in skins of the catalogue (ids 0 .. 9 and 32):
// their sprites in one snake atlas, since a body mesh draws from a single
// texture. The catalogue itself (colours, prices, flags) is
// content/settings/SkinsDb.json, which names these sprites.
const SkinArt kSkins[] = {
    {0, {0.35f, 0.85f, 0.35f, 1}, false, false, false, true}, {1, {0.95f, 0.35f, 0.3f, 1}, true, false, false, true},
    {2, {0.3f, 0.55f, 1.0f, 1}, false, true, false, true},    {3, {1.0f, 0.8f, 0.2f, 1}, true, true, false, true},
    {4, {1.0f, 1.0f, 1.0f, 1}, false, false, true, true},     {5, {0.75f, 0.4f, 1.0f, 1}, true, false, false, true},
    {6, {1.0f, 0.55f, 0.15f, 1}, false, true, false, true},   {7, {1.0f, 1.0f, 1.0f, 1}, false, false, true, true},
    {8, {0.2f, 0.9f, 0.85f, 1}, true, false, false, false},   {9, {1.0f, 0.45f, 0.75f, 1}, false, true, true, false},
    {32, {0.9f, 0.9f, 0.9f, 1}, true, true, false, true},
};

bool WriteSnakeArt(const fs::path& out) {
    std::vector<SpriteArt> sprites;
    for (const SkinArt& s : kSkins) {
        const std::string id = std::to_string(s.id);
        // Untextured skins draw a plain body: white, tinted by their colours.
        const Rgba bodyColour = s.textured ? s.body : Rgba{1, 1, 1, 1};
        sprites.push_back(Art("skin_" + id + "_body", SnakeBody(64, 32, bodyColour, s.striped && s.textured), 1.0f));
        sprites.push_back(Art("skin_" + id + "_head", SnakeHead(64, s.gradient ? Rgba{1, 1, 1, 1} : s.body), 1.0f));
        if (s.back) sprites.push_back(Art("skin_" + id + "_back", SnakeBack(64, s.body), 1.0f));
    }
    sprites.push_back(Art("hat_0", Hat(48, 48, Rgba{0.9f, 0.2f, 0.25f, 1}), 1.0f));
    sprites.push_back(Art("hat_1", Hat(48, 48, Rgba{0.2f, 0.35f, 0.9f, 1}), 1.0f));
    sprites.push_back(Art("glasses_0", Glasses(64, 32), 1.0f));
    sprites.push_back(Art("shield", Ring(128, Rgba{0.6f, 0.9f, 1.0f, 0.9f}, 0.82f), 1.0f));
    return WriteAtlas(out / "atlases", "snake", sprites, false);
}

bool CopyFont(const fs::path& fontDir, const fs::path& outDir, const char* file) {
    std::ifstream in(fontDir / file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: font %s missing in %s (fonts-dejavu-core)\n", file, fontDir.c_str());
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return WriteIfChanged(outDir / "fonts" / file, bytes);
}

// ---- bundles ---------------------------------------------------------------

// A mono 16-bit PCM WAV of a decaying tone. Sound clips ride in bundles as raw
// bytes until the engine has a clip type.
std::vector<std::uint8_t> ToneWav(float hz, float seconds) {
    constexpr int kRate = 22050;
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<std::uint8_t> w;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v & 0xFF));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2u;
    tag("RIFF");
    u32(36u + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        const float env = std::exp(-6.0f * t / seconds);
        const float v = 0.6f * env * std::sin(kTwoPi * hz * t);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
    }
    return w;
}

// Ogg Vorbis bytes of a generated sound; the serial number is fixed, so the
// same sound gives the same file.
bool EncodeOgg(const Sound& sound, std::vector<std::uint8_t>& out) {
    constexpr float kQuality = 0.4f;
    constexpr int kSerial = 0x5A0D;
    std::string error;
    if (!Engine::Audio::EncodeVorbis(sound.channels, sound.rate, sound.samples, kQuality, kSerial, out, error)) {
        std::fprintf(stderr, "assetgen: sound: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool WriteOgg(const fs::path& path, const Sound& sound) {
    std::vector<std::uint8_t> bytes;
    return EncodeOgg(sound, bytes) && WriteIfChanged(path, bytes);
}

struct BundleAsset {
    std::string guid;
    std::string label;  // "" for none
    std::string path;   // the project path the build side would record
    Engine::AssetBundleFormat::AssetKind kind;
    std::vector<std::uint8_t> bytes;
};

struct BundleSpec {
    std::string name;
    int deliveryMode;  // 1 install-time, 2 fast-follow, 3 on-demand
    std::vector<BundleAsset> assets;
};

// Writes <dir>/<name>/<name> for every bundle and the description beside them.
bool WriteBundles(const fs::path& dir, const std::vector<BundleSpec>& bundles) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BundleSpec& b : bundles) {
        std::vector<Engine::AssetBundleFormat::Asset> assets;
        nlohmann::ordered_json infos = nlohmann::ordered_json::array();
        for (const BundleAsset& a : b.assets) {
            assets.push_back({a.guid, a.kind, a.bytes});
            nlohmann::ordered_json info;
            info["guid"] = a.guid;
            if (!a.label.empty()) info["label"] = a.label;
            info["path"] = a.path;
            infos.push_back(info);
        }
        std::vector<std::uint8_t> file;
        std::string error;
        if (!Engine::AssetBundleFormat::Write(assets, file, error)) {
            std::fprintf(stderr, "assetgen: bundle %s: %s\n", b.name.c_str(), error.c_str());
            return false;
        }
        if (!WriteIfChanged(dir / b.name / b.name, file)) return false;
        nlohmann::ordered_json entry;
        entry["name"] = b.name;
        entry["deliveryMode"] = b.deliveryMode;
        entry["assets"] = infos;
        list.push_back(entry);
    }
    nlohmann::ordered_json root;
    root["bundles"] = list;
    return WriteJson(dir / "BundlesInfo.json", root);
}

// ---- montage art and sounds -------------------------------------------------

// A burst of `spikes` rays growing and fading over the frames of an effect.
Canvas StarBurst(int size, int spikes, float t, Rgba c) {
    Canvas k(size, size);
    const float reach = 0.3f + 0.65f * t;
    k.Paint([&](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float d = std::hypot(dx, dy) * 2.0f;
        const float ray = std::pow(std::fabs(std::cos(std::atan2(dy, dx) * static_cast<float>(spikes) * 0.5f)), 6.0f);
        const float body = (1.0f - SmoothStep(reach * (0.35f + 0.65f * ray) - 0.08f, reach * (0.35f + 0.65f * ray), d));
        Rgba o = Mix(Rgba{1, 1, 1, 1}, c, SmoothStep(0.0f, reach, d));
        o.a = body * (1.0f - t * t);
        return o;
    });
    k.BleedColour();
    return k;
}

// `rings` rings spreading out from the centre.
Canvas Ripples(int size, int rings, float t, Rgba c) {
    Canvas k(size, size);
    k.Paint([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        float a = 0.0f;
        for (int r = 0; r < rings; ++r) {
            const float radius = std::fmod(t + static_cast<float>(r) / static_cast<float>(rings), 1.0f);
            a = std::max(a, (1.0f - SmoothStep(0.0f, 0.06f, std::fabs(d - radius))) * (1.0f - radius));
        }
        Rgba o = c;
        o.a = a;
        return o;
    });
    k.BleedColour();
    return k;
}

// Full-screen overlay frames, grey so the colour cycle tints them: turning
// rays, pulsing rings, drifting stripes, a zooming checker, a spiral.
Canvas OverlayFrame(int w, int h, int pattern, float t) {
    Canvas k(w, h);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    k.Paint([&](float u, float v) {
        const float x = (u - 0.5f) * aspect, y = v - 0.5f;
        const float d = std::hypot(x, y);
        const float angle = std::atan2(y, x);
        float g = 0.0f;
        switch (pattern) {
            case 0: g = std::sin(angle * 12.0f + t * kTwoPi) > 0.0f ? 1.0f : 0.0f; break;
            case 1: g = std::sin((d - t * 0.25f) * 40.0f) > 0.3f ? 1.0f : 0.0f; break;
            case 2: g = std::sin((x + y + t) * 30.0f) > 0.0f ? 1.0f : 0.0f; break;
            case 3: {
                const float zoom = 10.0f + 10.0f * t;
                g = (static_cast<int>(std::floor(x * zoom) + std::floor(y * zoom)) & 1) != 0 ? 1.0f : 0.0f;
                break;
            }
            default: g = std::sin(angle * 3.0f + d * 30.0f - t * kTwoPi) > 0.0f ? 1.0f : 0.0f; break;
        }
        // The centre stays clear, so the player's snake shows through.
        const float a = g * 0.7f * SmoothStep(0.12f, 0.45f, d);
        return Rgba{1, 1, 1, a};
    });
    return k;
}

// Horizontal bars of "text" for the pictures that stand in for screenshots.
void TextBars(Canvas& k, float top, int lines, Rgba c) {
    for (int y = 0; y < k.height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(k.height);
        const int line = static_cast<int>(std::floor((v - top) / 0.08f));
        if (v < top || line >= lines || std::fmod(v - top, 0.08f) > 0.045f) continue;
        const float end = 0.85f - 0.12f * static_cast<float>((line * 5) % 3);
        for (int x = 0; x < k.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(k.width);
            if (u > 0.1f && u < end) k.At(x, y) = c;
        }
    }
}

// The pictures of the nine meme screens, one per screen and a police light.
std::vector<SpriteArt> MemePictures() {
    constexpr int kW = 256, kH = 144;
    constexpr float kUiPpu = 100.0f;
    std::vector<SpriteArt> out;
    {
        Canvas bsod = Solid(kW, kH, Rgba{0.0f, 0.22f, 0.75f, 1});
        TextBars(bsod, 0.3f, 6, Rgba{1, 1, 1, 1});
        out.push_back(Art("meme_bsod", std::move(bsod), kUiPpu));
    }
    {
        Canvas busted(kW, kH);
        busted.Paint([](float u, float v) {
            const float grain = 0.5f + 0.2f * std::sin(u * 91.0f) * std::sin(v * 57.0f);
            const bool stamp = std::fabs(u - 0.5f) < 0.32f && std::fabs(v - 0.5f) < 0.16f &&
                               (std::fabs(u - 0.5f) > 0.29f || std::fabs(v - 0.5f) > 0.12f || std::sin(u * 60.0f) > 0.2f);
            return stamp ? Rgba{0.85f, 0.1f, 0.1f, 1} : Rgba{grain * 0.9f, grain * 0.8f, grain * 0.6f, 1};
        });
        out.push_back(Art("meme_busted", std::move(busted), kUiPpu));
    }
    out.push_back(Art("meme_directed_by", Solid(kW, kH, Rgba{0.02f, 0.02f, 0.02f, 1}), kUiPpu));
    {
        Canvas tile(64, 64);
        tile.Paint([](float u, float v) {
            const float g = 0.55f + 0.25f * std::sin(kTwoPi * 2.0f * u) * std::sin(kTwoPi * 2.0f * v);
            return Rgba{g, g, g, 1};
        });
        out.push_back(Art("meme_few_moments_tile", std::move(tile), kUiPpu));
    }
    {
        const Rgba bars[7] = {{0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0, 1}, {0, 0.75f, 0.75f, 1}, {0, 0.75f, 0, 1},
                              {0.75f, 0, 0.75f, 1},     {0.75f, 0, 0, 1},     {0, 0, 0.75f, 1}};
        Canvas signal(kW, kH);
        signal.Paint([&](float u, float v) {
            if (v > 0.75f) return Rgba{0.1f, 0.1f, 0.1f, 1};
            return bars[std::min(6, static_cast<int>(u * 7.0f))];
        });
        out.push_back(Art("meme_no_signal", std::move(signal), kUiPpu));
    }
    {
        Canvas noise(kW, kH);
        std::uint32_t state = 77;
        for (Rgba& p : noise.px) {
            state = state * 1664525u + 1013904223u;
            const float g = static_cast<float>(state >> 24) / 255.0f;
            p = Rgba{g, g, g, 1};
        }
        out.push_back(Art("meme_noise", std::move(noise), kUiPpu));
    }
    out.push_back(Art("meme_police_red", Glow(128, Rgba{1.0f, 0.1f, 0.1f, 1}), kUiPpu));
    out.push_back(Art("meme_police_blue", Glow(128, Rgba{0.1f, 0.3f, 1.0f, 1}), kUiPpu));
    {
        Canvas crack(kW, kH);
        crack.Paint([](float u, float v) {
            const float x = (u - 0.55f) * 1.78f, y = v - 0.45f;
            const float d = std::hypot(x, y);
            const float angle = std::atan2(y, x);
            const float spoke = std::fabs(std::sin(angle * 4.5f + 0.3f * std::sin(d * 25.0f)));
            const float ring = std::fabs(std::sin(d * 18.0f));
            const bool line = spoke < 0.04f || (ring < 0.05f && d < 0.5f && spoke < 0.5f);
            return line ? Rgba{1, 1, 1, 0.95f} : Rgba{1, 1, 1, 0.04f * (1.0f - d)};
        });
        out.push_back(Art("meme_screen_crack", std::move(crack), kUiPpu));
    }
    {
        Canvas arrow(200, 56);
        arrow.Paint([](float u, float v) {
            const bool head = u < 0.25f && std::fabs(v - 0.5f) < 0.5f * (u / 0.25f);
            const bool body = u >= 0.25f && std::fabs(v - 0.5f) < 0.3f;
            Rgba o{0.55f, 0.35f, 0.15f, (head || body) ? 1.0f : 0.0f};
            if (body && std::fabs(v - 0.5f) < 0.08f && u > 0.32f && u < 0.92f) o = Rgba{1.0f, 0.95f, 0.8f, 1};
            return o;
        });
        arrow.BleedColour();
        out.push_back(Art("meme_to_be_continued", std::move(arrow), kUiPpu));
    }
    return out;
}

// The montage atlas: kill and eat effect sequences (8 frames each), the
// full-screen overlays (12 frames each) and the meme screens' pictures.
bool WriteMontageAtlas(const fs::path& out) {
    constexpr int kEffectFrames = 8;
    constexpr int kOverlayFrames = 12;
    std::vector<SpriteArt> sprites;
    const Rgba killColours[3] = {{1.0f, 0.3f, 0.2f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.8f, 0.3f, 1.0f, 1}};
    for (int e = 0; e < 3; ++e) {
        for (int f = 0; f < kEffectFrames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(kEffectFrames - 1);
            sprites.push_back(Art("krax_kill_" + std::to_string(e) + "_" + std::to_string(f),
                                  StarBurst(96, 5 + 2 * e, t, killColours[e]), 1.0f));
        }
    }
    const Rgba eatColours[2] = {{0.3f, 1.0f, 0.5f, 1}, {0.3f, 0.8f, 1.0f, 1}};
    for (int e = 0; e < 2; ++e) {
        for (int f = 0; f < kEffectFrames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(kEffectFrames);
            sprites.push_back(Art("krax_eat_" + std::to_string(e) + "_" + std::to_string(f),
                                  Ripples(96, 2 + e, t, eatColours[e]), 1.0f));
        }
    }
    for (int o = 0; o < 5; ++o) {
        for (int f = 0; f < kOverlayFrames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(kOverlayFrames);
            sprites.push_back(Art("krax_overlay_" + std::to_string(o) + "_" + std::to_string(f),
                                  OverlayFrame(128, 72, o, t), 1.0f));
        }
    }
    for (SpriteArt& picture : MemePictures()) sprites.push_back(std::move(picture));
    return WriteAtlas(out / "atlases", "krax", sprites, false);
}

// Stand-in montage sounds: combo stings, game-over stings, the violin, the
// meme screens' sounds and the spoken "a few moments later" phrases as tone
// sequences (the same note pattern reads as the same phrase).
bool WriteMontageSounds(const fs::path& out, std::uint32_t seed) {
    const fs::path dir = out / "sounds";
    bool ok = true;
    const float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f, A4 = 440.0f, F4 = 349.23f, D4 = 293.66f;
    ok = ok && WriteOgg(dir / "krax_kill_combo_0.ogg", Notes({{C5, 0.12f}, {E5, 0.12f}, {G5, 0.12f}, {C6, 0.3f}}));
    ok = ok && WriteOgg(dir / "krax_kill_combo_1.ogg", Notes({{G5, 0.1f}, {C6, 0.1f}, {G5, 0.1f}, {C6, 0.35f}}));
    ok = ok && WriteOgg(dir / "krax_kill_combo_2.ogg", Notes({{E5, 0.15f}, {0, 0.05f}, {E5, 0.15f}, {C6, 0.4f}}));
    ok = ok && WriteOgg(dir / "krax_eat_combo_0.ogg", Notes({{C6, 0.08f}, {G5, 0.08f}, {C6, 0.2f}}));
    ok = ok && WriteOgg(dir / "krax_eat_combo_1.ogg", Notes({{E5, 0.08f}, {G5, 0.08f}, {E5, 0.2f}}));
    ok = ok && WriteOgg(dir / "krax_game_over_0.ogg", Notes({{G5, 0.25f}, {E5, 0.25f}, {C5, 0.25f}, {A4 / 2, 0.8f}}));
    ok = ok && WriteOgg(dir / "krax_game_over_1.ogg", Notes({{A4, 0.3f}, {F4, 0.3f}, {D4, 1.0f}}));
    ok = ok && WriteOgg(dir / "krax_violin.ogg", Violin(A4, 4.0f));
    ok = ok && WriteOgg(dir / "krax_effect_boom.ogg", NoiseBurst(0.6f, seed + 1));
    // The meme screens.
    ok = ok && WriteOgg(dir / "meme_bsod.ogg", Notes({{A4, 0.4f}, {0, 0.1f}, {A4, 0.4f}}));
    ok = ok && WriteOgg(dir / "meme_busted.ogg", Notes({{C5, 0.2f}, {C5, 0.2f}, {G5, 0.6f}}));
    ok = ok && WriteOgg(dir / "meme_directed_by.ogg",
                        Notes({{C5, 0.3f}, {E5, 0.3f}, {G5, 0.3f}, {E5, 0.3f}, {C5, 0.3f}, {G5 / 2, 0.6f}}));
    ok = ok && WriteOgg(dir / "meme_no_signal.ogg", Tone(1000.0f, 2.0f));
    ok = ok && WriteOgg(dir / "meme_noise.ogg", Hiss(2.0f, seed + 2));
    ok = ok && WriteOgg(dir / "meme_police_siren.ogg", Siren(650.0f, 1300.0f, 1.0f, 3.0f));
    ok = ok && WriteOgg(dir / "meme_screen_crack.ogg", NoiseBurst(0.9f, seed + 3));
    ok = ok && WriteOgg(dir / "meme_to_be_continued.ogg", Notes({{D4, 0.4f}, {F4, 0.4f}, {A4, 0.4f}, {C5, 1.2f}}));
    // "A few moments later": the phrases, and music of 5 s and of 1 s.
    ok = ok && WriteOgg(dir / "few_moments_first_play.ogg", Notes({{G5, 0.2f}, {E5, 0.2f}, {C5, 0.2f}, {E5, 0.5f}}));
    ok = ok && WriteOgg(dir / "few_moments_second_play.ogg", Notes({{E5, 0.2f}, {G5, 0.2f}, {C6, 0.5f}}));
    ok = ok && WriteOgg(dir / "few_moments_returned.ogg", Notes({{C5, 0.3f}, {C6, 0.3f}, {G5, 0.6f}}));
    ok = ok && WriteOgg(dir / "few_moments_later_0.ogg", Notes({{A4, 0.25f}, {C5, 0.25f}, {E5, 0.25f}, {A4, 0.5f}}));
    ok = ok && WriteOgg(dir / "few_moments_later_1.ogg", Notes({{F4, 0.25f}, {A4, 0.25f}, {C5, 0.5f}}));
    ok = ok && WriteOgg(dir / "few_moments_music_long.ogg",
                        Notes({{C5, 0.5f}, {E5, 0.5f}, {G5, 0.5f}, {C6, 0.5f}, {G5, 0.5f},
                               {E5, 0.5f}, {C5, 0.5f}, {E5, 0.5f}, {G5, 0.5f}, {C5, 0.5f}}));
    ok = ok && WriteOgg(dir / "few_moments_music_short.ogg", Notes({{C6, 0.5f}, {G5, 0.5f}}));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <assets-dir> <dejavu-font-dir>\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path fonts = argv[2];
    const Rgba white{1, 1, 1, 1};
    bool ok = true;

    // Standalone textures.
    ok = ok && WritePng(out / "textures" / "white.png", Solid(4, 4, white));
    ok = ok && WritePng(out / "textures" / "boost_light.png", Glow(64, white));
    ok = ok && WritePng(out / "textures" / "floor_0.png", FloorBumps(128));
    ok = ok && WritePng(out / "textures" / "floor_1.png", FloorTiles(128));

    // A sample atlas: world sprites at 1 pixel per unit, UI at 100.
    std::vector<SpriteArt> sample;
    sample.push_back(Art("solid", Solid(8, 8, white), 1.0f));
    sample.push_back(Art("gradient", Gradient(16, 64, white, Rgba{0.25f, 0.25f, 0.25f, 1.0f}), 1.0f));
    sample.push_back(Art("circle", Circle(64, white, 0.08f), 1.0f));
    sample.push_back(Art("circle_small", Circle(16, white, 0.2f), 1.0f));
    sample.push_back(Art("ring", Ring(64, white, 0.8f), 1.0f));
    sample.push_back(Art("glow", Glow(64, white), 1.0f));
    sample.push_back(Art("button", RoundedBox(48, 48, 14, white, Rgba{0.7f, 0.7f, 0.7f, 1.0f}), 100.0f, 16, 16, 16, 16));
    sample.push_back(Art("panel", RoundedBox(64, 64, 18, Rgba{0.12f, 0.14f, 0.2f, 0.92f},
                                             Rgba{0.5f, 0.55f, 0.7f, 1.0f}), 100.0f, 20, 20, 20, 20));
    ok = ok && WriteAtlas(out / "atlases", "sample", sample, false);

    // An atlas whose alpha lives in a second texture (the external-alpha path).
    std::vector<SpriteArt> split;
    split.push_back(Art("disc", Circle(32, Rgba{1.0f, 0.6f, 0.2f, 1.0f}, 0.1f), 1.0f));
    ok = ok && WriteAtlas(out / "atlases", "alpha_split", split, true);

    // The food atlas: six food discs in palette colours, a remains piece, a
    // trace drop and the additive glow at 1 pixel per unit, and the eight
    // emoji faces at 100 pixels per unit for the HUD.
    {
        const Rgba palette[6] = {{1.0f, 0.25f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}, {1.0f, 0.95f, 0.2f, 1.0f},
                                 {0.3f, 0.9f, 0.35f, 1.0f}, {0.25f, 0.6f, 1.0f, 1.0f}, {0.75f, 0.35f, 1.0f, 1.0f}};
        std::vector<SpriteArt> food;
        for (int i = 0; i < 6; ++i) food.push_back(Art("food_" + std::to_string(i), FoodDisc(64, palette[i]), 1.0f));
        food.push_back(Art("remains", RemainsPiece(64, Rgba{1.0f, 0.85f, 0.4f, 1.0f}), 1.0f));
        food.push_back(Art("trace", Circle(32, Rgba{0.9f, 0.9f, 1.0f, 1.0f}, 0.35f), 1.0f));
        food.push_back(Art("food_glow", Glow(64, white), 1.0f));
        for (int i = 0; i < 8; ++i) food.push_back(Art("emoji_" + std::to_string(i), Face(64, i), 100.0f));
        ok = ok && WriteAtlas(out / "atlases", "food", food, false);
    }

    // The on-screen controls at 100 pixels per unit: the stick's ring and
    // knob, the boost button and the tutorial's two hint icons.
    {
        std::vector<SpriteArt> controls;
        controls.push_back(Art("joystick_ring", StickRing(200, white), 100.0f));
        controls.push_back(Art("joystick_knob", StickKnob(96, white), 100.0f));
        controls.push_back(Art("boost_button", BoostButton(160, Rgba{1.0f, 0.78f, 0.2f, 1.0f},
                                                           Rgba{0.35f, 0.18f, 0.02f, 1.0f}), 100.0f));
        controls.push_back(Art("hint_move", MoveHint(96, white), 100.0f));
        controls.push_back(Art("hint_boost", BoostHint(96, white), 100.0f));
        ok = ok && WriteAtlas(out / "atlases", "controls", controls, false);
    }
    ok = ok && WriteAtlas(out / "atlases", "hud", HudSprites(), false);

    // Test and stand-in sounds, all from fixed seeds: tones, noise bursts,
    // clicks, and an eight-second 120 BPM loop (streamed: longer than 5 s).
    constexpr std::uint32_t kSoundSeed = 120;
    ok = ok && WriteOgg(out / "sounds" / "tone_440.ogg", Tone(440.0f, 0.5f));
    ok = ok && WriteOgg(out / "sounds" / "tone_880.ogg", Tone(880.0f, 0.25f));
    ok = ok && WriteOgg(out / "sounds" / "noise_burst.ogg", NoiseBurst(0.3f, kSoundSeed));
    ok = ok && WriteOgg(out / "sounds" / "click.ogg", Click(0.1f));
    ok = ok && WriteOgg(out / "music" / "loop_120bpm.ogg", DrumLoop(4, kSoundSeed));
    // Beat-detection tracks for tests (48 kHz, the mixer's rate, so no resampling blurs the beats).
    ok = ok && WriteOgg(out / "music" / "click_120bpm.ogg", ClickTrack(120.0f, 24.0f, kSoundSeed));
    ok = ok && WriteOgg(out / "music" / "kick_60bpm.ogg", KickTrack(60.0f, 12.0f));
    // The montage music: drum loops of 8 to 16 s at the tempo of each mood.
    struct MusicLoop {
        const char* name;
        float bpm;
        int bars;
    };
    const MusicLoop montageMusic[] = {
        {"krax_epic_1", 120.0f, 4},  {"krax_epic_2", 128.0f, 5},      {"krax_gfunk_1", 96.0f, 4},
        {"krax_gfunk_2", 96.0f, 5},  {"krax_boost", 150.0f, 5},       {"krax_main_menu", 110.0f, 4},
        {"krax_lucky_wheel", 140.0f, 5}, {"krax_claim_reward", 124.0f, 5}, {"krax_daily_reward", 116.0f, 4},
    };
    std::uint32_t musicSeed = kSoundSeed;
    for (const MusicLoop& m : montageMusic) {
        ok = ok && WriteOgg(out / "music" / (std::string(m.name) + ".ogg"),
                            DrumLoopAt(m.bpm, m.bars, ++musicSeed, 48000));
    }
    std::vector<std::uint8_t> blipOgg;
    ok = ok && EncodeOgg(Tone(1320.0f, 0.15f), blipOgg);

    // Asset bundles: the sounds preloaded at start-up (one clip found by its
    // label), and effect art loaded on demand.
    {
        using Engine::AssetBundleFormat::AssetKind;
        std::vector<std::uint8_t> star;
        ok = ok && EncodePng(Circle(64, Rgba{1.0f, 0.85f, 0.3f, 1.0f}, 0.15f), star);
        const std::string effectSettings = "{\n  \"burstCount\": 12,\n  \"burstSeconds\": 0.6\n}\n";
        const std::vector<BundleSpec> bundles = {
            {"sounds", 1,
             {{"6b1f2c3d4e5f40718293a4b5c6d7e8f9", "kill", "Assets/Sounds/kill.wav", AssetKind::AudioClip,
               ToneWav(660.0f, 0.25f)},
              {"7c2a3b4c5d6e4f708192a3b4c5d6e7f8", "", "Assets/Sounds/eat.wav", AssetKind::AudioClip,
               ToneWav(880.0f, 0.1f)},
              {"5a0d1e2f3a4b4c5d8e9f0a1b2c3d4e5f", "blip", "Assets/Sounds/blip.ogg", AssetKind::AudioClip, blipOgg}}},
            {"effects", 3,
             {{"8d3b4c5d6e7f40819203b4c5d6e7f809", "", "Assets/Effects/star.png", AssetKind::Sprite, star},
              {"9e4c5d6e7f8041920314c5d6e7f8091a", "", "Assets/Effects/EffectSettings.json", AssetKind::Bytes,
               std::vector<std::uint8_t>(effectSettings.begin(), effectSettings.end())}}},
        };
        ok = ok && WriteBundles(out / "bs" / "Android", bundles);
    }

    // The snake atlas with every skin's sprites, hats, glasses and the shield, and the skin table.
    ok = ok && WriteSnakeArt(out);
    // The montage's effect frames, overlays, meme pictures and sounds.
    ok = ok && WriteMontageAtlas(out);
    ok = ok && WriteMontageSounds(out, kSoundSeed);

    ok = ok && CopyFont(fonts, out, "DejaVuSans.ttf");
    ok = ok && CopyFont(fonts, out, "DejaVuSans-Bold.ttf");
    if (!ok) return 1;
    std::printf("assetgen: %d file(s) updated in %s\n", g_written, out.c_str());
    return 0;
}
