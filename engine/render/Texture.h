#pragma once
// Textures: Texture2D (pixels from a PNG or from code, kept on the CPU and
// uploaded when first drawn or after Apply) and RenderTexture (a colour
// target with a stencil buffer). OpenGL ES 2 rules: no mipmaps, and a size
// that is not a power of two always clamps.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

struct ImageData;

class Texture : public Object {
    SA_TYPE(Texture, "Engine.Texture", Object)

public:
    Texture(const Texture&) = delete;
    ~Texture() override;

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat GetFormat() const { return _format; }
    // (1 / width, 1 / height, width, height).
    Vector4 TexelSize() const;

    FilterMode GetFilterMode() const { return _filter; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode GetWrapMode() const { return _wrap; }
    // Repeat on a size that is not a power of two is kept but samples clamped.
    void SetWrapMode(TextureWrapMode mode);
    bool IsPowerOfTwo() const;

    // The GL name, made or refreshed first when needed; 0 without a context.
    virtual std::uint32_t NativeHandle() = 0;

protected:
    Texture(int width, int height, TextureFormat format, std::string name);
    void ReleaseGpu();

    int _width;
    int _height;
    TextureFormat _format;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Clamp;
    std::uint32_t _handle = 0;
    unsigned _generation = 0;  // the context the handle belongs to
    bool _samplingDirty = true;
};

class Texture2D : public Texture {
    SA_TYPE(Texture2D, "Engine.Texture2D", Texture)

public:
    // Transparent black pixels. A size below 1 is an ArgumentOutOfRangeError.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, std::string name = {});

    // Rows from the bottom.
    static std::unique_ptr<Texture2D> FromImage(const ImageData& image, std::string name = {});
    // A PNG file; null on failure, with "[Texture] <path>: <reason>" logged.
    static std::unique_ptr<Texture2D> Load(const std::string& path);
    // The process's 1x1 opaque white: the default _MainTex.
    static Texture2D* WhiteTexture();

    // Row 0 is the bottom. Out-of-range coordinates are clamped.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Every pixel, rows from the bottom; the count must be width x height.
    void SetPixels32(std::span<const Color32> pixels);
    // Bytes per pixel: 4 (RGBA32) or 1 (Alpha8).
    int BytesPerPixel() const { return _format == TextureFormat::Alpha8 ? 1 : 4; }
    std::span<const std::uint8_t> RawData() const { return _pixels; }
    // A sub-rectangle of raw bytes (glyph atlases), uploaded at once when the
    // texture is already on the GPU. Throws ArgumentError when outside.
    void SetRegion(int x, int y, int width, int height, std::span<const std::uint8_t> bytes);

    // Uploads the pixels at the next use.
    void Apply() { _pixelsDirty = true; }

    std::uint32_t NativeHandle() override;

private:
    std::vector<std::uint8_t> _pixels;
    bool _pixelsDirty = true;
};

class RenderTexture : public Texture {
    SA_TYPE(RenderTexture, "Engine.RenderTexture", Texture)

public:
    // RGBA8 with a stencil buffer, no depth.
    RenderTexture(int width, int height, std::string name = {});
    ~RenderTexture() override;

    // Makes the GL objects; false (logged) without a context or when the
    // driver refuses. Drawing into it creates it when needed.
    bool Create();
    void Release();
    bool IsCreated() const;

    std::uint32_t NativeHandle() override;
    std::uint32_t Framebuffer();

private:
    std::uint32_t _framebuffer = 0;
    std::uint32_t _stencil = 0;
};

}  // namespace Engine
