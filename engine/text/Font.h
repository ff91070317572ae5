#pragma once
// A TrueType font (stb_truetype) and its dynamic glyph atlas. Glyphs are
// rasterised on first use as signed distance fields at one base size into an
// Alpha8 texture, so one atlas serves every font size: the "UI/Text" shader
// cuts the field at 0.5 with a smoothing width that follows the drawn size.
// When the atlas is full it is cleared, its generation moves on and
// textureRebuilt fires, so texts lay themselves out again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/Files.h"

namespace Engine {

class Material;
class Texture2D;

// One glyph as the layout sees it. Sizes are in ems (multiply by the font
// size in pixels); the box is the distance-field bitmap around the pen at the
// baseline, y up, padding included.
struct FontGlyph {
    char32_t codePoint = 0;
    int glyphIndex = 0;
    bool missing = false;    // drawn with the replacement glyph
    bool hasBitmap = false;  // false for spaces and empty glyphs
    float advance = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Atlas rect in texture coordinates (v from the bottom), valid while
    // atlasGeneration equals the font's.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    std::uint32_t atlasGeneration = 0;
};

class Font {
public:
    // "fonts/DejaVuSans.ttf" under the streaming-assets folder.
    static constexpr std::string_view kDefaultFontPath = "fonts/DejaVuSans.ttf";
    static constexpr int kAtlasSize = 1024;
    // Pixels per em of the glyphs in the atlas, and the distance-field margin.
    static constexpr int kBaseSize = 32;
    static constexpr int kPadding = 4;
    // Field value change per atlas pixel, on the 0..1 scale (edge at 0.5).
    static constexpr float kFieldPerPixel = 32.0f / 255.0f;

    // Null (with "[Font] <name>: <reason>" logged as an error) when the bytes
    // are not a font stb_truetype can read.
    static std::unique_ptr<Font> FromBytes(Bytes bytes, std::string name);
    static std::unique_ptr<Font> Load(const std::string& path);

    // The game's font, loaded once from the streaming assets; null with one
    // warning per path when it is missing (texts then show nothing).
    static Font* GetDefault();
    // Replaces the default font (tests, tools); null forgets it.
    static void SetDefault(std::unique_ptr<Font> font);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    // Vertical metrics in ems: ascent above the baseline, descent below it
    // (negative), the gap between lines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }

    bool HasCharacter(char32_t codePoint) const;
    // The glyph of a code point, rasterised into the atlas when it is not
    // there yet; a character the font lacks gets the replacement glyph
    // (U+FFFD, or the font's missing-glyph box): the same record for all of
    // them, so they share one place in the atlas. The reference stays valid
    // for the font's life; its atlas rect only until the next rebuild.
    const FontGlyph& GetGlyph(char32_t codePoint);
    // Makes every character of the UTF-8 text resident; true when none of
    // them was lost to a rebuild on the way.
    bool RequestCharacters(std::string_view utf8);

    Texture2D* AtlasTexture() const { return _atlas.get(); }
    // A "UI/Text" material drawing from the atlas: what texts use by default.
    Material* GetMaterial() const { return _material.get(); }
    std::uint32_t AtlasGeneration() const { return _generation; }
    int GlyphsInAtlas() const { return _resident; }
    Event<> textureRebuilt;

private:
    Font() = default;
    bool Init(Bytes bytes, std::string name);
    FontGlyph Measure(char32_t codePoint) const;
    bool Rasterise(FontGlyph& glyph);
    void ClearAtlas();

    struct Stb;
    std::unique_ptr<Stb> _stb;
    Bytes _bytes;
    std::string _name;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    float _scale = 0.0f;  // font units to atlas pixels
    int _replacementIndex = 0;
    std::unordered_map<char32_t, FontGlyph> _glyphs;
    std::unique_ptr<Texture2D> _atlas;
    std::unique_ptr<Material> _material;
    std::uint32_t _generation = 1;
    int _resident = 0;
    // Shelf packing: rows of glyphs from the bottom of the atlas.
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    std::vector<std::uint8_t> _scratch;
    bool _rebuilding = false;
};

}  // namespace Engine
