/*
 * Loads TrueType fonts through stb_truetype and packs their glyphs into one atlas texture on
 * demand. GetGlyph is the centre: it caches the metrics from Measure, then has Rasterise draw the
 * bitmap if the record's generation is not the font's current one. When the atlas has no room,
 * ClearAtlas empties it, moves the generation on and tells listeners, and the glyph is tried
 * again. A process-wide default font sits beside this, loaded lazily or set by hand.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cstring>

#include <stb_truetype.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Utf8.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

constexpr LogTag kTag{"[Font] "};
constexpr char32_t kReplacement = 0xFFFD;
// A gap between glyphs so bilinear sampling never reads a neighbour.
constexpr int kGap = 1;

struct DefaultFont {
    std::unique_ptr<Font> font;
    std::string triedPath;  // the path of the last failed load: warned once
};

DefaultFont& Default() {
    static DefaultFont d;
    return d;
}

}  // namespace

// Defined here so that the header needs no stb_truetype include.
struct Font::Stb {
    stbtt_fontinfo info{};
};

// Defaulted here because Stb, Texture2D and Material are incomplete types in the header, and
// unique_ptr needs them complete to delete them.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(Bytes bytes, std::string name) {
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<Font> font(new Font());
    if (!font->Init(std::move(bytes), std::move(name))) return nullptr;
    return font;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    FileReadResult read = ReadFile(path);
    if (!read.Ok()) {
        kTag.Error(Format("{0}: {1}", path, read.Describe()));
        return nullptr;
    }
    return FromBytes(std::move(read.bytes), path);
}

Font* Font::GetDefault() {
    DefaultFont& d = Default();
    if (d.font) return d.font.get();
    const std::string path = Folders::Join(Folders::StreamingAssetsPath(), kDefaultFontPath);
    // A path that failed is not read again, so texts asking every frame do not repeat the read or
    // the warning. A different streaming-assets folder, or a call to SetDefault, allows a new
    // attempt.
    if (path == d.triedPath) return nullptr;
    FileReadResult read = ReadFile(path);
    if (read.Ok()) d.font = FromBytes(std::move(read.bytes), path);
    if (!d.font) {
        d.triedPath = path;
        kTag.Warning(Format("no default font at {0}; texts show nothing", path));
        return nullptr;
    }
    return d.font.get();
}

// Destroys the previous default font, so pointers from GetDefault and references to its glyphs end
// here. After a null, the next GetDefault tries the file again.
void Font::SetDefault(std::unique_ptr<Font> font) {
    Default().font = std::move(font);
    Default().triedPath.clear();
}

bool Font::Init(Bytes bytes, std::string name) {
    _name = std::move(name);
    // stb keeps a pointer into these bytes rather than a copy, so they must be in their final
    // place before stbtt_InitFont and stay unchanged for the font's life.
    _bytes = std::move(bytes);
    _stb = std::make_unique<Stb>();
    // stb_truetype reads offsets from the file without checking them against
    // its length; the tables it needs must at least lie inside the bytes.
    const int offset = _bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(_bytes.data(), 0) : -1;
    if (offset < 0 || static_cast<std::size_t>(offset) >= _bytes.size() ||
        stbtt_InitFont(&_stb->info, _bytes.data(), offset) == 0) {
        kTag.Error(Format("{0}: not a TrueType font", _name));
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&_stb->info, &ascent, &descent, &lineGap);
    const float emScale = stbtt_ScaleForMappingEmToPixels(&_stb->info, 1.0f);
    // The negated comparison turns away NaN as well as zero and negative values.
    if (!(emScale > 0.0f)) {
        kTag.Error(Format("{0}: the font has no em size", _name));
        return false;
    }
    _ascent = static_cast<float>(ascent) * emScale;
    _descent = static_cast<float>(descent) * emScale;
    _lineGap = static_cast<float>(lineGap) * emScale;
    // From font units to atlas pixels: with 2048 units per em, emScale is 1/2048 and _scale is
    // 32/2048 = 1/64.
    _scale = emScale * static_cast<float>(kBaseSize);
    _replacementIndex = stbtt_FindGlyphIndex(&_stb->info, static_cast<int>(kReplacement));
    _atlas = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::Alpha8, "Font Atlas");
    _atlas->SetFilterMode(FilterMode::Bilinear);
    _atlas->SetWrapMode(TextureWrapMode::Clamp);
    _material = std::make_unique<Material>("UI/Text", "Font Material");
    _material->SetMainTexture(_atlas.get());
    return true;
}

// stb returns glyph index 0 for a character the font does not map.
bool Font::HasCharacter(char32_t codePoint) const {
    return codePoint <= 0x10FFFF && stbtt_FindGlyphIndex(&_stb->info, static_cast<int>(codePoint)) != 0;
}

// Works out what needs no atlas space; the box and texture coordinates stay zero until Rasterise
// fills them.
FontGlyph Font::Measure(char32_t codePoint) const {
    FontGlyph g;
    g.codePoint = codePoint;
    g.glyphIndex = codePoint <= 0x10FFFF ? stbtt_FindGlyphIndex(&_stb->info, static_cast<int>(codePoint)) : 0;
    if (g.glyphIndex == 0) {
        g.missing = true;
        g.glyphIndex = _replacementIndex;  // 0 is the font's own missing-glyph box
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&_stb->info, g.glyphIndex, &advance, &bearing);
    // Dividing by the base size turns pixels back into ems: 1024 units at 1/64 are 16 pixels, or
    // 0.5 em.
    g.advance = static_cast<float>(advance) * _scale / static_cast<float>(kBaseSize);
    g.hasBitmap = stbtt_IsGlyphEmpty(&_stb->info, g.glyphIndex) == 0;
    // The font's generation starts at 1, so 0 marks a glyph not drawn yet.
    g.atlasGeneration = 0;
    return g;
}

const FontGlyph& Font::GetGlyph(char32_t codePoint) {
    auto it = _glyphs.find(codePoint);
    if (it == _glyphs.end()) it = _glyphs.emplace(codePoint, Measure(codePoint)).first;
    // A reference into an unordered_map survives rehashing, unlike the iterator. That matters
    // because listeners called from ClearAtlas may add glyphs while g is in use.
    FontGlyph& g = it->second;
    // Every missing character shares the replacement's place in the atlas.
    if (g.missing && codePoint != kReplacement) return GetGlyph(kReplacement);
    if (g.hasBitmap && g.atlasGeneration != _generation) {
        // If the atlas fills up while listeners are still running, the glyph keeps its outdated
        // generation and is tried again on the next request.
        if (!Rasterise(g) && !_rebuilding) {
            // Full: start a fresh atlas and try once more.
            ClearAtlas();
            Rasterise(g);
        }
    }
    return g;
}

bool Font::RequestCharacters(std::string_view utf8) {
    // A rebuild midway drops glyphs placed earlier for the same text, so a changed generation
    // means the caller has to ask again.
    const std::uint32_t before = _generation;
    std::size_t pos = 0;
    while (pos < utf8.size()) (void)GetGlyph(Utf8::DecodeNext(utf8, pos));
    return _generation == before;
}

// False means only that the atlas has no room left. A glyph with nothing to draw, or too big for
// even an empty atlas, loses hasBitmap and returns true, so it cannot trigger a rebuild.
bool Font::Rasterise(FontGlyph& g) {
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    // The outline gets the value 128 and each pixel of distance changes it by 32, so the field
    // falls to 0 at 4 pixels outside, exactly the width of kPadding.
    unsigned char* sdf = stbtt_GetGlyphSDF(&_stb->info, _scale, g.glyphIndex, kPadding, 128,
                                           kFieldPerPixel * 255.0f, &w, &h, &xoff, &yoff);
    if (sdf == nullptr || w <= 0 || h <= 0) {
        if (sdf != nullptr) stbtt_FreeSDF(sdf, nullptr);
        g.hasBitmap = false;
        return true;
    }
    if (w + kGap > kAtlasSize || h + kGap > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        g.hasBitmap = false;
        return true;
    }
    // Starts a new shelf above the current one when the row is full: at _shelfX 1010 a glyph 20
    // wide needs 1031 of 1024. Only the topmost shelf is ever filled, so its height can still grow
    // without overlapping another.
    if (_shelfX + w + kGap > kAtlasSize) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h + kGap > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        return false;
    }
    // stb's rows run from the top; the texture's from the bottom.
    _scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int r = 0; r < h; ++r) {
        std::memcpy(_scratch.data() + static_cast<std::size_t>(h - 1 - r) * static_cast<std::size_t>(w),
                    sdf + static_cast<std::size_t>(r) * static_cast<std::size_t>(w), static_cast<std::size_t>(w));
    }
    stbtt_FreeSDF(sdf, nullptr);
    const int x = _shelfX;
    const int y = _shelfY;
    _atlas->SetRegion(x, y, w, h, _scratch);
    _shelfX += w + kGap;
    _shelfHeight = std::max(_shelfHeight, h + kGap);

    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    const float em = 1.0f / static_cast<float>(kBaseSize);
    g.left = static_cast<float>(xoff) * em;
    // stb's yoff counts downwards from the baseline, so a bitmap starting 24 pixels above it has
    // yoff -24 and top 0.75 em.
    g.top = static_cast<float>(-yoff) * em;
    g.width = static_cast<float>(w) * em;
    g.height = static_cast<float>(h) * em;
    g.u0 = static_cast<float>(x) * inv;
    g.v0 = static_cast<float>(y) * inv;
    g.u1 = static_cast<float>(x + w) * inv;
    g.v1 = static_cast<float>(y + h) * inv;
    g.atlasGeneration = _generation;
    ++_resident;
    return true;
}

void Font::ClearAtlas() {
    // Zero reads as far outside any outline, so cleared areas draw nothing.
    _scratch.assign(static_cast<std::size_t>(kAtlasSize) * static_cast<std::size_t>(kAtlasSize), 0);
    _atlas->SetRegion(0, 0, kAtlasSize, kAtlasSize, _scratch);
    _shelfX = 0;
    _shelfY = 0;
    _shelfHeight = 0;
    _resident = 0;
    // This alone outdates the rects of all cached glyphs while keeping their metrics. It has to
    // come before the listeners run, or their GetGlyph calls would accept the old rects.
    ++_generation;
    kTag.Info(Format("{0}: glyph atlas full, rebuilt", _name));
    // Listeners lay their text out again, which fills the fresh atlas; a
    // rebuild inside that is not started again until they are done.
    _rebuilding = true;
    textureRebuilt.Invoke();
    _rebuilding = false;
}

}  // namespace Engine
