/*
 * Keeps textures in CPU state and brings the GPU copy up to date on demand. Setters mostly store a
 * value and raise a dirty flag; NativeHandle then creates, re-uploads or reconfigures the GL
 * texture before handing out its name. SetRegion is the exception and may upload at once. A handle
 * counts only together with the context generation it was made in, so after a context change the
 * old name is forgotten and a new one is made. Render targets follow the same pattern through
 * Create, but hold no CPU pixels to restore.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"

namespace Engine {

namespace {

constexpr LogTag kTag{"[Texture] "};

// A power of two has a single bit set, so clearing its lowest bit leaves zero: 8 & 7 is 0, while 6
// & 5 is 4. The first test keeps out 0, which would pass the bit test.
bool IsPot(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : Object(std::move(name)), _width(width), _height(height), _format(format) {
    // As the base constructor, this throws before Texture2D turns the size into a buffer length,
    // where a negative int would become a huge std::size_t.
    if (width < 1 || height < 1) {
        throw ArgumentOutOfRangeError(Format("texture size {0}x{1} is not positive", width, height), "width");
    }
}

Texture::~Texture() { ReleaseGpu(); }

Vector4 Texture::TexelSize() const {
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    return {1.0f / w, 1.0f / h, w, h};
}

void Texture::SetFilterMode(FilterMode mode) {
    // Setting the current mode again leaves the flag alone, so the next NativeHandle makes no
    // needless sampling call.
    if (mode == _filter) return;
    _filter = mode;
    _samplingDirty = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode == _wrap) return;
    _wrap = mode;
    _samplingDirty = true;
}

bool Texture::IsPowerOfTwo() const { return IsPot(_width) && IsPot(_height); }

// Deletes the GL texture only in the context that made it: in a newer one the same number may name
// another object. The handle is zeroed either way, so a second call does nothing and a later use
// creates the texture anew.
void Texture::ReleaseGpu() {
    auto& device = Render::GraphicsDevice::Instance();
    if (_handle != 0 && device.IsAvailable() && _generation == device.ContextGeneration()) {
        device.DeleteTexture(_handle);
    }
    _handle = 0;
}

// ---- Texture2D ---------------------------------------------------------------

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(width, height, format, std::move(name)) {
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(BytesPerPixel()),
                   0);
}

std::unique_ptr<Texture2D> Texture2D::FromImage(const ImageData& image, std::string name) {
    auto t = std::make_unique<Texture2D>(image.width, image.height, TextureFormat::RGBA32, std::move(name));
    // Copies the shorter of the two lengths: bytes missing from the image stay transparent black,
    // and surplus ones are ignored.
    const std::size_t n = std::min(t->_pixels.size(), image.rgba.size());
    std::memcpy(t->_pixels.data(), image.rgba.data(), n);
    return t;
}

std::unique_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    ImageData image;
    std::string error;
    if (!LoadImageFile(path, image, error)) {
        kTag.Error(error);
        return nullptr;
    }
    // The object is named after the file without folder or last extension: "art/hero.idle.png"
    // gives "hero.idle". A dot in first place is kept, so ".png" does not end up with an empty
    // name.
    std::string name = path;
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return FromImage(image, name);
}

Texture2D* Texture2D::WhiteTexture() {
    // Lives for the whole process; its GL name is remade for a new context.
    static Texture2D* white = [] {
        auto* t = new Texture2D(1, 1, TextureFormat::RGBA32, "White");
        // Needs no Apply, because a new texture starts with its pixels marked dirty.
        t->SetPixel(0, 0, Color32{255, 255, 255, 255});
        t->SetFilterMode(FilterMode::Point);
        return t;
    }();
    return white;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // Pixels lie row after row: in a texture 4 wide, (1, 2) is index 9, which is byte 9 in Alpha8
    // and bytes 36 to 39 in RGBA32.
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    if (_format == TextureFormat::Alpha8) return {0, 0, 0, _pixels[i]};
    const std::uint8_t* p = _pixels.data() + i * 4u;
    return {p[0], p[1], p[2], p[3]};
}

// Changes the CPU copy only. Once the texture has been uploaded, the edit reaches the GPU after
// Apply and the next NativeHandle. In Alpha8 the colour channels are dropped.
void Texture2D::SetPixel(int x, int y, Color32 c) {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    if (_format == TextureFormat::Alpha8) {
        _pixels[i] = c.a;
    } else {
        std::uint8_t* p = _pixels.data() + i * 4u;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    const std::size_t count = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (pixels.size() != count) {
        throw ArgumentError(Format("{0} pixels given for a {1}x{2} texture", pixels.size(), _width, _height),
                            "pixels");
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (_format == TextureFormat::Alpha8) {
            _pixels[i] = pixels[i].a;
        } else {
            std::uint8_t* p = _pixels.data() + i * 4u;
            p[0] = pixels[i].r;
            p[1] = pixels[i].g;
            p[2] = pixels[i].b;
            p[3] = pixels[i].a;
        }
    }
}

void Texture2D::SetRegion(int x, int y, int width, int height, std::span<const std::uint8_t> bytes) {
    // Subtracting on the right avoids the overflow that x + width could have. With a width of 8, a
    // region 2 wide fits at x = 6 and throws at x = 7; one wider than the texture makes the right
    // side negative, so every x throws.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > _width - width || y > _height - height) {
        throw ArgumentError(Format("region ({0}, {1}, {2}, {3}) lies outside the {4}x{5} texture", x, y, width,
                                   height, _width, _height),
                            "x");
    }
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
    const std::size_t row = static_cast<std::size_t>(width) * bpp;
    if (bytes.size() < row * static_cast<std::size_t>(height)) {
        throw ArgumentError(Format("{0} bytes given for a {1}x{2} region", bytes.size(), width, height), "bytes");
    }
    // An empty region is accepted only after the checks above, so a bad position still throws.
    if (width == 0 || height == 0) return;
    for (int r = 0; r < height; ++r) {
        std::memcpy(_pixels.data() + (static_cast<std::size_t>(y + r) * static_cast<std::size_t>(_width) +
                                      static_cast<std::size_t>(x)) * bpp,
                    bytes.data() + static_cast<std::size_t>(r) * row, row);
    }
    auto& device = Render::GraphicsDevice::Instance();
    // With a full upload pending, or no live handle, nothing is sent now: NativeHandle will upload
    // the whole buffer, this region included.
    if (!_pixelsDirty && _handle != 0 && device.IsAvailable() && _generation == device.ContextGeneration()) {
        device.UpdateTexture(_handle, x, y, width, height, _format, bytes.data());
    }
}

std::uint32_t Texture2D::NativeHandle() {
    auto& device = Render::GraphicsDevice::Instance();
    if (!device.IsAvailable()) return 0;
    // A missing or outdated handle means a full create from the CPU pixels, which is why they are
    // kept after the upload. Otherwise a dirty buffer is sent into the existing texture, keeping
    // its name.
    if (_handle == 0 || _generation != device.ContextGeneration()) {
        _handle = device.CreateTexture(_width, _height, _format, _pixels.data());
        _generation = device.ContextGeneration();
        _pixelsDirty = false;
        // Sampling settings belong to the GL texture object, so a new one needs them applied again
        // even if no setter was called.
        _samplingDirty = true;
    } else if (_pixelsDirty) {
        device.UpdateTexture(_handle, 0, 0, _width, _height, _format, _pixels.data());
        _pixelsDirty = false;
    }
    if (_samplingDirty && _handle != 0) {
        device.SetSampling(_handle, _width, _height, _filter, _wrap);
        _samplingDirty = false;
    }
    return _handle;
}

// ---- RenderTexture -------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(width, height, TextureFormat::RGBA32, std::move(name)) {}

// Must release here, since the base destructor knows only the colour texture, not the framebuffer.
// Its own ReleaseGpu call then finds a zero handle.
RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() {
    auto& device = Render::GraphicsDevice::Instance();
    if (!device.IsAvailable()) return false;
    if (IsCreated()) return true;
    // Null pixels: the storage is only reserved, to be filled by drawing.
    _handle = device.CreateTexture(_width, _height, _format, nullptr);
    _generation = device.ContextGeneration();
    _samplingDirty = true;
    std::string error;
    _framebuffer = device.CreateFramebuffer(_handle, _width, _height, _stencil, error);
    if (_framebuffer == 0) {
        kTag.Error(Format("render texture {0}x{1}: {2}", _width, _height, error));
        // Drops the colour texture as well, so a failure leaves nothing half made and the next use
        // tries again from the start.
        ReleaseGpu();
        return false;
    }
    return true;
}

// The framebuffer goes before the texture attached to it. Names from an earlier context are just
// forgotten, and calling this twice is harmless.
void RenderTexture::Release() {
    auto& device = Render::GraphicsDevice::Instance();
    if (_framebuffer != 0 && device.IsAvailable() && _generation == device.ContextGeneration()) {
        device.DeleteFramebuffer(_framebuffer, _stencil);
    }
    _framebuffer = 0;
    _stencil = 0;
    ReleaseGpu();
}

bool RenderTexture::IsCreated() const {
    const auto& device = Render::GraphicsDevice::Instance();
    return _framebuffer != 0 && device.IsAvailable() && _generation == device.ContextGeneration();
}

std::uint32_t RenderTexture::NativeHandle() {
    if (!IsCreated() && !Create()) return 0;
    if (_samplingDirty) {
        Render::GraphicsDevice::Instance().SetSampling(_handle, _width, _height, _filter, _wrap);
        _samplingDirty = false;
    }
    return _handle;
}

std::uint32_t RenderTexture::Framebuffer() {
    if (!IsCreated() && !Create()) return 0;
    return _framebuffer;
}

}  // namespace Engine
