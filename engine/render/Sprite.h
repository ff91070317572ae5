#pragma once
// Sprites: a rectangle of a texture with a pivot, a border for slicing and a
// scale in pixels per unit; atlases: many sprites on one sheet, described by
// a JSON file beside the PNG.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace Engine {

class Sprite : public Object {
    SA_TYPE(Sprite, "Engine.Sprite", Object)

public:
    // rect: texels from the texture's bottom-left (at full atlas size);
    // pivot: pixels from the rect's lower-left; border: (left, bottom, right,
    // top) in pixels; atlasScale: actual sheet size / full size (a reduced
    // atlas keeps full-size rects). Bad values are an ArgumentError naming them.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, Vector4 border = {},
                                          Texture2D* alphaTexture = nullptr, float atlasScale = 1.0f,
                                          std::string name = {});
    // Empty when valid, else why not.
    static std::string Validate(const Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                                Vector4 border, float atlasScale);

    // A copy with its own four vertices (local units: bottom-left, top-left,
    // top-right, bottom-right, as a simple quad lies) and a second uv per
    // vertex, zero until set. A sprite renderer's simple draw uploads that uv;
    // the built-in sprite shaders do not read it.
    static std::unique_ptr<Sprite> CopyWithVertices(const Sprite& source, std::string name = {});

    Sprite(const Sprite&) = delete;

    Texture2D* GetTexture() const { return _texture.Get(); }
    Texture2D* AssociatedAlphaTexture() const { return _alphaTexture.Get(); }
    const Rect& GetRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    Vector4 Border() const { return _border; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    float AtlasTextureScale() const { return _atlasScale; }

    // The rect in the texture's 0..1 space: (k x / W, k y / H, k w / W, k h / H).
    Vector4 NormalizedRect() const;
    // Local bounds in units: min = -pivot / ppu, size = rect size / ppu.
    Bounds GetBounds() const;

    // Empty for a sprite that is not such a copy.
    std::span<const Vector2> Vertices() const { return _vertices; }
    std::span<const Vector4> UV1() const { return _uv1; }
    // Out-of-range vertices are an ArgumentOutOfRangeError.
    void SetUV1(int vertex, Vector4 uv);

private:
    explicit Sprite(std::string name) : Object(std::move(name)) {}

    Ref<Texture2D> _texture;
    Ref<Texture2D> _alphaTexture;
    Rect _rect;
    Vector2 _pivot;
    Vector4 _border;
    float _pixelsPerUnit = 100.0f;
    float _atlasScale = 1.0f;
    std::vector<Vector2> _vertices;
    std::vector<Vector4> _uv1;
};

class SpriteAtlas : public Object {
    SA_TYPE(SpriteAtlas, "Engine.SpriteAtlas", Object)

public:
    // Reads "<dir>/<name>.json" and the PNGs it names from the same folder.
    // Null on failure, with the reason logged ("[SpriteAtlas] path: ...").
    static std::unique_ptr<SpriteAtlas> Load(const std::string& jsonPath);

    // Texture files named in the JSON are resolved through `loadTexture`
    // (null: missing). The atlas owns what it returns. False with `error`.
    using TextureLoader = std::function<std::unique_ptr<Texture2D>(const std::string& file, std::string& error)>;
    static std::unique_ptr<SpriteAtlas> Parse(std::string_view json, const TextureLoader& loadTexture,
                                              std::string& error);

    SpriteAtlas(const SpriteAtlas&) = delete;

    const std::string& Tag() const { return _tag; }
    Texture2D* GetTexture() const { return _texture.get(); }
    Texture2D* AlphaTexture() const { return _alphaTexture.get(); }
    // By name; null when absent.
    Sprite* GetSprite(std::string_view name) const;
    std::size_t SpriteCount() const { return _sprites.size(); }
    Sprite* SpriteAt(std::size_t index) const { return _sprites.at(index).get(); }

private:
    SpriteAtlas() = default;

    std::string _tag;
    std::unique_ptr<Texture2D> _texture;
    std::unique_ptr<Texture2D> _alphaTexture;
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace Engine
