/*
 * Builds sprites from checked values and reads whole atlases of them from JSON. Validate holds the
 * rules for a sprite's numbers: Create turns a broken rule into an exception, while
 * SpriteAtlas::Parse asks first and turns it into an error string. Load reads the file, gives
 * Parse a loader that opens images in the same folder, and logs the reason that comes back. Rects,
 * pivots and borders stay in full-size pixels; the atlas scale enters where they meet the real
 * sheet, in Validate and NormalizedRect.
 */
#include "engine/render/Sprite.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/io/Json.h"
#include "engine/render/Image.h"

namespace Engine {

namespace {

constexpr LogTag kAtlasTag{"[SpriteAtlas] "};

bool Finite(Vector2 v) { return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y); }
bool Finite(Vector4 v) {
    return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y) && Mathf::IsFinite(v.z) && Mathf::IsFinite(v.w);
}

}  // namespace

// The checks run in a fixed order and the first broken rule is the one reported. The border check
// relies on the rect check before it, as it compares against a width and height known to be finite
// and positive.
std::string Sprite::Validate(const Texture2D* texture, const Rect& r, Vector2 pivot, float ppu, Vector4 border,
                             float k) {
    if (texture == nullptr) return "no texture";
    // Written as !(ppu > 0) so that NaN, which fails the comparison, is refused too; infinity
    // needs the second test.
    if (!(ppu > 0.0f) || !Mathf::IsFinite(ppu)) return Format("pixels per unit {0} is not positive", ppu);
    if (!(k > 0.0f) || !Mathf::IsFinite(k)) return Format("atlas scale {0} is not positive", k);
    if (!Mathf::IsFinite(r.x) || !Mathf::IsFinite(r.y) || !Mathf::IsFinite(r.width) || !Mathf::IsFinite(r.height) ||
        r.width <= 0.0f || r.height <= 0.0f) {
        return Format("rect ({0}, {1}, {2}, {3}) is empty or not finite", r.x, r.y, r.width, r.height);
    }
    // The rect is at full size; the sheet may be reduced by k.
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // Slack in sheet texels for rounding in the scaled product; the lower edges are held to
    // exactly zero.
    const float tolerance = 1e-3f;
    // On a 256 wide sheet at k = 1, x 250 and width 16 end at 266 and fail. On a half-size sheet
    // of 128, x 64 and width 32 end at 96 * 0.5 = 48 and pass.
    if (r.x < 0.0f || r.y < 0.0f || r.xMax() * k > w + tolerance || r.yMax() * k > h + tolerance) {
        return Format("rect ({0}, {1}, {2}, {3}) lies outside the {4}x{5} texture", r.x, r.y, r.width, r.height,
                      texture->Width(), texture->Height());
    }
    if (!Finite(pivot)) return "pivot is not finite";
    // Opposite borders may use up the whole rect but not overlap: 10 + 10 fails on a width of 16,
    // while 8 + 8 passes and leaves no centre.
    if (!Finite(border) || border.x < 0.0f || border.y < 0.0f || border.z < 0.0f || border.w < 0.0f ||
        border.x + border.z > r.width || border.y + border.w > r.height) {
        return Format("border ({0}, {1}, {2}, {3}) does not fit the rect", border.x, border.y, border.z, border.w);
    }
    return {};
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border, Texture2D* alphaTexture, float atlasScale, std::string name) {
    // Runs before the sprite is allocated; the name is moved from only after the message can no
    // longer need it.
    const std::string error = Validate(texture, rect, pivot, pixelsPerUnit, border, atlasScale);
    if (!error.empty()) throw ArgumentError(Format("Sprite {0}: {1}", name, error), "rect");
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Sprite> s(new Sprite(std::move(name)));
    s->_texture = Ref<Texture2D>(texture);
    s->_alphaTexture = Ref<Texture2D>(alphaTexture);
    s->_rect = rect;
    s->_pivot = pivot;
    s->_border = border;
    s->_pixelsPerUnit = pixelsPerUnit;
    s->_atlasScale = atlasScale;
    return s;
}

// The values come from a sprite that already exists, so Validate is not run again. Source and copy
// refer to the same textures.
std::unique_ptr<Sprite> Sprite::CopyWithVertices(const Sprite& source, std::string name) {
    std::unique_ptr<Sprite> s(new Sprite(name.empty() ? source.Name() : std::move(name)));
    s->_texture = source._texture;
    s->_alphaTexture = source._alphaTexture;
    s->_rect = source._rect;
    s->_pivot = source._pivot;
    s->_border = source._border;
    s->_pixelsPerUnit = source._pixelsPerUnit;
    s->_atlasScale = source._atlasScale;
    // With pivot (8, 4), a 32x16 rect and 2 pixels per unit, mn is (-4, -2) and mx is (12, 6).
    const Vector2 mn{-source._pivot.x / source._pixelsPerUnit, -source._pivot.y / source._pixelsPerUnit};
    const Vector2 mx{mn.x + source._rect.width / source._pixelsPerUnit, mn.y + source._rect.height / source._pixelsPerUnit};
    s->_vertices = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
    // One entry per vertex: SetUV1 takes its valid range from this size.
    s->_uv1.assign(s->_vertices.size(), Vector4{0.0f, 0.0f, 0.0f, 0.0f});
    return s;
}

void Sprite::SetUV1(int vertex, Vector4 uv) {
    // The sign is tested before the cast, which would turn -1 into a huge index. A sprite made by
    // Create has no second uvs, so there every index throws.
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= _uv1.size()) {
        throw ArgumentOutOfRangeError(Format("Sprite {0}: vertex {1} of {2}", Name(), vertex, _uv1.size()), "vertex");
    }
    _uv1[static_cast<std::size_t>(vertex)] = uv;
}

Vector4 Sprite::NormalizedRect() const {
    const Texture2D* t = _texture.Get();
    // With no texture there is no size to divide by, so the full 0..1 range stands in.
    if (t == nullptr) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(t->Width());
    const float h = static_cast<float>(t->Height());
    const float k = _atlasScale;
    // Rect (64, 32, 32, 16) on a 256x128 sheet gives (0.25, 0.25, 0.125, 0.125). A 128x64 sheet
    // with k = 0.5 gives the same, since k cancels the smaller size.
    return {k * _rect.x / w, k * _rect.y / h, k * _rect.width / w, k * _rect.height / h};
}

Bounds Sprite::GetBounds() const {
    const Vector3 mn{-_pivot.x / _pixelsPerUnit, -_pivot.y / _pixelsPerUnit, 0.0f};
    const Vector3 size{_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit, 0.0f};
    // Bounds is built from centre and size, hence the half size added to the lower corner.
    return Bounds(mn + size * 0.5f, size);
}

// ---- SpriteAtlas -------------------------------------------------------------

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& s : _sprites) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

// Each failure returns null with a reason in `error`, and the half-built atlas is freed along with
// the textures and sprites it holds so far. On success `error` is not cleared, so callers should
// test the pointer.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, const TextureLoader& loadTexture,
                                                std::string& error) {
    const Json::BasicParseResult<nlohmann::json> parsed = Json::ParseWide(text);
    const nlohmann::json& j = parsed.value;
    if (!parsed.ok) {
        error = parsed.error;
        return nullptr;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    // False covers both an absent key and a value of another type, and `out` is then left as it
    // was.
    const auto str = [&](const char* key, std::string& out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    std::string textureFile;
    if (!str("tag", atlas->_tag)) {
        error = "\"tag\" is missing or not a string";
        return nullptr;
    }
    if (!str("texture", textureFile) || textureFile.empty()) {
        error = "\"texture\" is missing or not a string";
        return nullptr;
    }
    atlas->SetName(atlas->_tag);
    atlas->_texture = loadTexture(textureFile, error);
    if (!atlas->_texture) {
        // A reason from the loader wins; this text fills in when the loader gave none.
        if (error.empty()) error = Format("texture \"{0}\" cannot be read", textureFile);
        return nullptr;
    }
    std::string alphaFile;
    // The key may be absent, but once present it must name a texture that loads.
    if (j.contains("alphaTexture")) {
        if (!str("alphaTexture", alphaFile) || alphaFile.empty()) {
            error = "\"alphaTexture\" is not a string";
            return nullptr;
        }
        atlas->_alphaTexture = loadTexture(alphaFile, error);
        if (!atlas->_alphaTexture) {
            if (error.empty()) error = Format("alpha texture \"{0}\" cannot be read", alphaFile);
            return nullptr;
        }
    }
    float scale = 1.0f;
    if (j.contains("scale")) {
        if (!j["scale"].is_number()) {
            error = "\"scale\" is not a number";
            return nullptr;
        }
        // The value is not range-checked here: Validate does that for each sprite below.
        scale = j["scale"].get<float>();
    }
    const auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_array()) {
        error = "\"sprites\" is missing or not an array";
        return nullptr;
    }
    // An absent optional key counts as success and leaves `out` alone, so callers put their
    // defaults there first. A failure part way may have overwritten some elements, which is fine
    // only because callers then give up.
    const auto numbers = [](const nlohmann::json& e, const char* key, std::size_t n, float* out, bool required) {
        const auto it = e.find(key);
        if (it == e.end()) return !required;
        if (!it->is_array() || it->size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!(*it)[i].is_number()) return false;
            out[i] = (*it)[i].get<float>();
        }
        return true;
    };
    std::size_t index = 0;
    for (const auto& e : *sprites) {
        // Counts from 1 for the message, as an entry without a usable name can only be told by its
        // position.
        ++index;
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            error = Format("sprite {0}: \"name\" is missing or not a string", index);
            return nullptr;
        }
        const std::string name = e["name"].get<std::string>();
        float rect[4] = {0, 0, 0, 0};
        float pivot[2] = {0, 0};
        float border[4] = {0, 0, 0, 0};
        float ppu = 100.0f;
        // The rect has to be read before the pivot, whose default comes from it: a 16x32 rect
        // gives pivot (8, 16).
        if (!numbers(e, "rect", 4, rect, true)) {
            error = Format("sprite \"{0}\": \"rect\" must be 4 numbers", name);
            return nullptr;
        }
        // The pivot defaults to the rect's centre.
        pivot[0] = rect[2] * 0.5f;
        pivot[1] = rect[3] * 0.5f;
        if (!numbers(e, "pivot", 2, pivot, false)) {
            error = Format("sprite \"{0}\": \"pivot\" must be 2 numbers", name);
            return nullptr;
        }
        if (!numbers(e, "border", 4, border, false)) {
            error = Format("sprite \"{0}\": \"border\" must be 4 numbers", name);
            return nullptr;
        }
        if (e.contains("ppu")) {
            if (!e["ppu"].is_number()) {
                error = Format("sprite \"{0}\": \"ppu\" is not a number", name);
                return nullptr;
            }
            ppu = e["ppu"].get<float>();
        }
        // GetSprite returns the first match, so a second sprite of the same name could not be
        // found by name.
        if (atlas->GetSprite(name) != nullptr) {
            error = Format("sprite \"{0}\" appears twice", name);
            return nullptr;
        }
        const Rect r{rect[0], rect[1], rect[2], rect[3]};
        const Vector4 b{border[0], border[1], border[2], border[3]};
        // Asking first keeps bad file data on the error-string path; with the same arguments
        // Create would throw.
        const std::string why = Sprite::Validate(atlas->_texture.get(), r, {pivot[0], pivot[1]}, ppu, b, scale);
        if (!why.empty()) {
            error = Format("sprite \"{0}\": {1}", name, why);
            return nullptr;
        }
        atlas->_sprites.push_back(Sprite::Create(atlas->_texture.get(), r, {pivot[0], pivot[1]}, ppu, b,
                                                 atlas->_alphaTexture.get(), scale, name));
    }
    return atlas;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        kAtlasTag.Error(Format("{0}: cannot open", jsonPath));
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "ui/food.json" gives "ui/" with its slash, ready to be prefixed to a file name; a bare
    // "food.json" gives an empty prefix.
    const auto slash = jsonPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : jsonPath.substr(0, slash + 1);
    std::string error;
    auto atlas = Parse(
        text,
        [&](const std::string& file, std::string& why) -> std::unique_ptr<Texture2D> {
            // Files sit beside the JSON; no path may leave that folder.
            if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "..") {
                why = Format("texture \"{0}\" is not a file name", file);
                return nullptr;
            }
            ImageData image;
            // `why` is the same string Load passed to Parse as `error`, so an image failure
            // reaches the log line below with its own reason.
            if (!LoadImageFile(dir + file, image, why)) return nullptr;
            return Texture2D::FromImage(image, file);
        },
        error);
    if (!atlas) kAtlasTag.Error(Format("{0}: {1}", jsonPath, error));
    return atlas;
}

}  // namespace Engine
