/*
 * Turns the renderer's state requests into OpenGL ES 2.0 calls, remembering the last value sent so
 * that an equal request returns early. Nearly every call first passes through Ready, which drops
 * the cache when the context generation has changed. BeginFrame forces GL and the cache into
 * agreement, and the setters then send only differences, so GL state changed behind their back
 * would leave them skipping calls that are needed. Textures and framebuffers are created through
 * the same cached binds, and DrawTriangles streams geometry through one growing pair of buffers
 * while the counters add up.
 */
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Format.h"
#include "engine/gpu/Gles2.h"

namespace Engine::Render {

namespace {

// A power of two has a single bit set, so clearing the lowest bit leaves nothing: 8 & 7 is 0,
// while 12 & 11 is 8. The v > 0 test keeps out zero, which would pass the bit test.
constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enumerators; the other state conversions end in a
    // fallback of the same kind.
    return GL_ONE;
}

GLenum ToGl(StencilCompare c) {
    switch (c) {
        case StencilCompare::Always: return GL_ALWAYS;
        case StencilCompare::Equal: return GL_EQUAL;
        case StencilCompare::NotEqual: return GL_NOTEQUAL;
        case StencilCompare::LessEqual: return GL_LEQUAL;
        case StencilCompare::Never: return GL_NEVER;
    }
    return GL_ALWAYS;
}

GLenum ToGl(StencilOp op) {
    switch (op) {
        case StencilOp::Keep: return GL_KEEP;
        case StencilOp::Replace: return GL_REPLACE;
        case StencilOp::IncrementSaturate: return GL_INCR;
        case StencilOp::DecrementSaturate: return GL_DECR;
        case StencilOp::Zero: return GL_ZERO;
    }
    return GL_KEEP;
}

// ES 2.0 wants the internal format and the pixel format of an upload to be the same, so
// CreateTexture passes this one result for both.
GLenum ToGl(TextureFormat f) { return f == TextureFormat::Alpha8 ? GL_ALPHA : GL_RGBA; }

// Fixed attribute slots; the shader library binds its attributes to these.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kUv0 = 2, kUv1 = 3, kLocal = 4, kAttributeCount = 5 };

}  // namespace

GraphicsDevice& GraphicsDevice::Instance() {
    static GraphicsDevice device;
    return device;
}

bool GraphicsDevice::IsAvailable() const { return Gl::IsLoaded(); }

unsigned GraphicsDevice::ContextGeneration() const { return Gl::Generation(); }

// Every GL-touching call goes through here, so a new context is noticed by whichever call comes
// first. The generation is stored after the reset, which makes the reset happen once per context.
bool GraphicsDevice::Ready() {
    if (!IsAvailable()) return false;
    if (_generation != Gl::Generation()) {
        ContextLost();
        _generation = Gl::Generation();
    }
    return true;
}

// Only the bookkeeping is cleared and nothing is deleted in GL, because the names went with their
// context and could belong to other objects in a new one. A zero _vertexBuffer makes
// EnsureStreamBuffers generate a new pair. The statistics are kept.
void GraphicsDevice::ContextLost() {
    _stateKnown = false;
    _activeUnit = -1;
    std::fill(std::begin(_viewport), std::end(_viewport), -1);
    _scissor = ScissorRect{};
    _blend = BlendState{};
    _stencil = StencilState{};
    _vertexBuffer = 0;
    _indexBuffer = 0;
    _vertexCapacity = 0;
    _indexCapacity = 0;
    _attributesSet = false;
    _program = 0;
    _framebuffer = 0;
    std::fill(std::begin(_textures), std::end(_textures), 0u);
}

// Writes to GL directly instead of through the setters, since those would skip whatever the cache
// already claims to hold. Each cached field is set beside the GL call it mirrors.
void GraphicsDevice::BeginFrame() {
    if (!Ready()) return;
    const auto& gl = Gl::Get();
    // Nothing the game draws uses depth or culling: negative scales mirror.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DITHER);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendEquation(GL_FUNC_ADD);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);

    // The cache takes the default blend first and GL is then given factors read from it, so both
    // agree whatever the defaults are.
    _blend = BlendState{};
    gl.BlendFuncSeparate(ToGl(_blend.srcColor), ToGl(_blend.dstColor), ToGl(_blend.srcAlpha), ToGl(_blend.dstAlpha));
    _stencil = StencilState{};
    gl.Disable(GL_STENCIL_TEST);
    gl.StencilMask(0xFF);
    gl.StencilFunc(GL_ALWAYS, 0, 0xFF);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _scissor = ScissorRect{};
    gl.Disable(GL_SCISSOR_TEST);
    _program = 0;
    gl.UseProgram(0);
    // Clears the binding on each tracked unit, then returns to unit 0 so that _activeUnit matches
    // GL.
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl.BindTexture(GL_TEXTURE_2D, 0);
        _textures[unit] = 0;
    }
    gl.ActiveTexture(GL_TEXTURE0);
    _activeUnit = 0;
    // No viewport is sent here. Marking it unknown makes the next SetViewport reach GL, so a
    // caller must set one before drawing.
    std::fill(std::begin(_viewport), std::end(_viewport), -1);
    _framebuffer = 0;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Makes the next draw specify the vertex layout again, in case other code changed the
    // attribute pointers.
    _attributesSet = false;
    _stateKnown = true;
}

// Ready has to be evaluated first: on a new context it clears _stateKnown, and only then does the
// second test give the right answer.
void GraphicsDevice::EnsureKnownState() {
    if (Ready() && !_stateKnown) BeginFrame();
}

// Copies the cache without querying GL, so it is only meaningful once the state is known. Program
// and texture bindings are not part of it.
GraphicsDevice::TargetState GraphicsDevice::SaveTargetState() const {
    TargetState s;
    s.framebuffer = _framebuffer;
    std::copy(std::begin(_viewport), std::end(_viewport), std::begin(s.viewport));
    s.scissor = _scissor;
    s.blend = _blend;
    s.stencil = _stencil;
    return s;
}

// Goes through the ordinary setters, so parts that did not change in between cost no GL call.
void GraphicsDevice::RestoreTargetState(const TargetState& s) {
    if (!Ready()) return;
    BindFramebuffer(s.framebuffer);
    if (s.viewport[2] >= 0 && s.viewport[3] >= 0) {
        SetViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    } else {
        // Unknown before: the next SetViewport must reach GL whatever it asks.
        std::fill(std::begin(_viewport), std::end(_viewport), -1);
    }
    SetScissor(s.scissor);
    SetBlend(s.blend);
    SetStencil(s.stencil);
}

// Returns 0 without a context or for an empty size. The new texture stays bound to unit 0, and
// starts out bilinear and clamped until SetSampling says otherwise.
std::uint32_t GraphicsDevice::CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels) {
    if (!Ready() || width <= 0 || height <= 0) return 0;
    const auto& gl = Gl::Get();
    GLuint id = 0;
    gl.GenTextures(1, &id);
    BindForEdit(id);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 image 3 pixels wide
    // would be read as 4 bytes per row and come out skewed.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(ToGl(format)), width, height, 0, ToGl(format),
                  GL_UNSIGNED_BYTE, pixels);
    SetSampling(id, width, height, FilterMode::Bilinear, TextureWrapMode::Clamp);
    return id;
}

// Replaces a rect of existing storage, so the rect must lie inside the texture and the format must
// match the one it was created with.
void GraphicsDevice::UpdateTexture(std::uint32_t texture, int x, int y, int width, int height, TextureFormat format,
                                   const std::uint8_t* pixels) {
    if (!Ready() || texture == 0 || width <= 0 || height <= 0 || pixels == nullptr) return;
    const auto& gl = Gl::Get();
    BindForEdit(texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, ToGl(format), GL_UNSIGNED_BYTE, pixels);
}

void GraphicsDevice::SetSampling(std::uint32_t texture, int width, int height, FilterMode filter,
                                 TextureWrapMode wrap) {
    if (!Ready() || texture == 0) return;
    const auto& gl = Gl::Get();
    BindForEdit(texture);
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // No mipmaps anywhere: the min filter must not ask for them.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    // Repeat needs both sides to be powers of two: 64x32 may repeat, while 64x48 falls back to
    // clamping on both axes.
    const bool repeat = wrap == TextureWrapMode::Repeat && IsPowerOfTwo(width) && IsPowerOfTwo(height);
    const GLint w = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// GL may hand a deleted name out again. If a slot still held it, BindTexture would take the new
// texture for one already bound and skip the call; GL also resets such bindings to 0 itself.
void GraphicsDevice::DeleteTexture(std::uint32_t texture) {
    if (!Ready() || texture == 0) return;
    for (auto& t : _textures) {
        if (t == texture) t = 0;
    }
    GLuint id = texture;
    Gl::Get().DeleteTextures(1, &id);
}

// On success the caller owns both the returned framebuffer and `stencilBuffer`, and gives them
// back through DeleteFramebuffer. The colour texture stays the caller's in either case.
std::uint32_t GraphicsDevice::CreateFramebuffer(std::uint32_t colorTexture, int width, int height,
                                                std::uint32_t& stencilBuffer, std::string& error) {
    stencilBuffer = 0;
    if (!Ready()) {
        error = "no GL context";
        return 0;
    }
    const auto& gl = Gl::Get();
    GLuint fbo = 0;
    gl.GenFramebuffers(1, &fbo);
    // Attaching and checking act on the bound framebuffer, so the new one is bound for a while and
    // the caller's target is put back afterwards.
    const std::uint32_t previous = _framebuffer;
    BindFramebuffer(fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    GLuint rb = 0;
    gl.GenRenderbuffers(1, &rb);
    gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    // Must run before the previous framebuffer is bound again, or it would report on that one.
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(previous);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = Format("framebuffer incomplete (status {0})", static_cast<unsigned>(status));
        gl.DeleteRenderbuffers(1, &rb);
        gl.DeleteFramebuffers(1, &fbo);
        return 0;
    }
    stencilBuffer = rb;
    return fbo;
}

void GraphicsDevice::DeleteFramebuffer(std::uint32_t framebuffer, std::uint32_t stencilBuffer) {
    if (!Ready()) return;
    const auto& gl = Gl::Get();
    // GL falls back to framebuffer 0 when the bound one is deleted. Binding 0 through the cache
    // first keeps _framebuffer from naming a dead object.
    if (_framebuffer == framebuffer && framebuffer != 0) BindFramebuffer(0);
    GLuint rb = stencilBuffer;
    GLuint fbo = framebuffer;
    if (rb != 0) gl.DeleteRenderbuffers(1, &rb);
    if (fbo != 0) gl.DeleteFramebuffers(1, &fbo);
}

void GraphicsDevice::BindFramebuffer(std::uint32_t framebuffer) {
    if (!Ready()) return;
    // While the state is unknown the cached 0 proves nothing, so the bind is sent even when the
    // names match.
    if (_stateKnown && _framebuffer == framebuffer) return;
    Gl::Get().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _framebuffer = framebuffer;
}

void GraphicsDevice::SetViewport(int x, int y, int width, int height) {
    if (!Ready()) return;
    if (_viewport[0] == x && _viewport[1] == y && _viewport[2] == width && _viewport[3] == height) return;
    // GL rejects negative sizes, so they are raised to 0. The cache keeps the values as requested,
    // so repeating the same request still compares equal.
    Gl::Get().Viewport(x, y, std::max(width, 0), std::max(height, 0));
    _viewport[0] = x;
    _viewport[1] = y;
    _viewport[2] = width;
    _viewport[3] = height;
}

void GraphicsDevice::SetScissor(const ScissorRect& scissor) {
    if (!Ready() || scissor == _scissor) return;
    const auto& gl = Gl::Get();
    if (scissor.enabled != _scissor.enabled) {
        if (scissor.enabled) {
            gl.Enable(GL_SCISSOR_TEST);
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
    }
    // A rect passed while disabled is cached but not sent. Enabling it later changes `enabled`, so
    // the states differ and the rect goes out then.
    if (scissor.enabled) gl.Scissor(scissor.x, scissor.y, std::max(scissor.width, 0), std::max(scissor.height, 0));
    _scissor = scissor;
}

void GraphicsDevice::SetBlend(const BlendState& blend) {
    if (!Ready() || blend == _blend) return;
    Gl::Get().BlendFuncSeparate(ToGl(blend.srcColor), ToGl(blend.dstColor), ToGl(blend.srcAlpha),
                                ToGl(blend.dstAlpha));
    _blend = blend;
}

void GraphicsDevice::SetStencil(const StencilState& s) {
    if (!Ready() || s == _stencil) return;
    const auto& gl = Gl::Get();
    // GL writes no stencil values while the test is disabled, so a pass that always succeeds but
    // has a write mask still needs it enabled.
    const bool on = s.compare != StencilCompare::Always || s.writeMask != 0;
    const bool wasOn = _stencil.compare != StencilCompare::Always || _stencil.writeMask != 0;
    if (on && !wasOn) gl.Enable(GL_STENCIL_TEST);
    if (!on && wasOn) gl.Disable(GL_STENCIL_TEST);
    gl.StencilFunc(ToGl(s.compare), s.reference, s.readMask);
    gl.StencilOp(GL_KEEP, GL_KEEP, ToGl(s.pass));
    gl.StencilMask(s.writeMask);
    // Colour writes can be off while the stencil is drawn, which leaves a shape in the stencil and
    // no visible pixels.
    if (s.colorWrite != _stencil.colorWrite) {
        const GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
        gl.ColorMask(c, c, c, c);
    }
    _stencil = s;
}

void GraphicsDevice::UseProgram(std::uint32_t program) {
    if (!Ready() || program == _program) return;
    Gl::Get().UseProgram(program);
    _program = program;
    ++_stats.programSwitches;
}

void GraphicsDevice::BindForEdit(std::uint32_t texture) {
    // Uploads and sampling changes act on the active unit's texture: unit 0
    // must be the active one even when the texture is already bound there,
    // or an upload after a draw that used unit 1 lands on the wrong texture.
    if (!Ready()) return;
    if (_activeUnit != 0) {
        Gl::Get().ActiveTexture(GL_TEXTURE0);
        _activeUnit = 0;
    }
    BindTexture(0, texture);
}

void GraphicsDevice::BindTexture(int unit, std::uint32_t texture) {
    if (!Ready() || unit < 0 || unit >= kTextureUnits) return;
    // After a lost context _activeUnit is -1, which forces the first bind through even if the
    // cached name matches.
    if (_textures[unit] == texture && _activeUnit >= 0) return;
    const auto& gl = Gl::Get();
    if (_activeUnit != unit) {
        gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        _activeUnit = unit;
    }
    gl.BindTexture(GL_TEXTURE_2D, texture);
    _textures[unit] = texture;
    ++_stats.textureBinds;
}

// glClear obeys the colour and stencil write masks, so each mask is opened for the part being
// cleared; with a stencil mask of 0 the old values would survive. `rgba` is read only when `color`
// is true.
void GraphicsDevice::Clear(bool color, const float rgba[4], bool stencil) {
    if (!Ready() || (!color && !stencil)) return;
    const auto& gl = Gl::Get();
    GLbitfield bits = 0;
    if (color) {
        gl.ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        if (!_stencil.colorWrite) {
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (stencil) {
        gl.ClearStencil(0);
        gl.StencilMask(0xFF);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gl.Clear(bits);
    // Put back what the cache believes.
    if (color && !_stencil.colorWrite) gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (stencil) gl.StencilMask(_stencil.writeMask);
}

void GraphicsDevice::EnsureStreamBuffers() {
    const auto& gl = Gl::Get();
    if (_vertexBuffer == 0) {
        GLuint b[2] = {0, 0};
        gl.GenBuffers(2, b);
        _vertexBuffer = b[0];
        _indexBuffer = b[1];
        _vertexCapacity = 0;
        _indexCapacity = 0;
        _attributesSet = false;
    }
}

// Indices are 16 bits wide and reach at most vertex 65,535, so larger geometry has to arrive in
// several calls. Program, textures and blend must be set beforehand.
void GraphicsDevice::DrawTriangles(const RenderVertex* vertices, std::size_t vertexCount,
                                   const std::uint16_t* indices, std::size_t indexCount) {
    if (!Ready() || vertexCount == 0 || indexCount < 3) return;
    const auto& gl = Gl::Get();
    EnsureStreamBuffers();
    gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const std::size_t vbytes = vertexCount * sizeof(RenderVertex);
    const std::size_t ibytes = indexCount * sizeof(std::uint16_t);
    // Buffers grow to the high-water mark and are then refilled in place.
    if (vbytes > _vertexCapacity) {
        // At least doubling keeps reallocations rare: from 1,000 bytes, a need of 1,200 gives
        // 2,000, and a need of 5,000 gives 5,000.
        _vertexCapacity = std::max(vbytes, _vertexCapacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (ibytes > _indexCapacity) {
        _indexCapacity = std::max(ibytes, _indexCapacity * 2);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices);
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so this must
    // follow the binds above. Growing the buffer keeps its name, so the pointers stay valid.
    if (!_attributesSet) {
        constexpr GLsizei stride = sizeof(RenderVertex);
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        for (GLuint a = 0; a < kAttributeCount; ++a) gl.EnableVertexAttribArray(a);
        gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, x)));
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(RenderVertex, r)));
        gl.VertexAttribPointer(kUv0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, uv0)));
        gl.VertexAttribPointer(kUv1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, uv1)));
        gl.VertexAttribPointer(kLocal, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(RenderVertex, localX)));
        _attributesSet = true;
    }
    // With an index buffer bound, the last argument is a byte offset into it, so null means the
    // start.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(indexCount / 3);
    _stats.vertices += static_cast<int>(vertexCount);
}

// `rgba` is resized before the read, so its old contents are gone even when GL reports an error
// and the result is false.
bool GraphicsDevice::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!Ready() || width <= 0 || height <= 0) return false;
    const auto& gl = Gl::Get();
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return gl.GetError() == GL_NO_ERROR;
}

}  // namespace Engine::Render
