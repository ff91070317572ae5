/*
 * Holds the GLSL for the built-in shaders as one shared vertex stage, a shared fragment prelude
 * and a body per look, and links them into GL programs on demand. BuiltinShaders fills the table
 * once; Program then looks up a shader and keyword mask, and on a miss Build assembles the
 * sources, compiles both stages and links them. A uniform's position in its ShaderDesc is also its
 * position in the program's locations and in the values given to ApplyUniforms, so these lists
 * must stay in step. The Apply functions write to GL's current program, so the program must be in
 * use before they are called.
 */
#include "engine/render/ShaderLibrary.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gpu/Gles2.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine::Render {

namespace {

constexpr LogTag kTag{"[Shader] "};

// Linked into each program, whatever its fragment body. The five attribute names must match the
// ones Build binds to slots 0 to 4. _LightPos is listed only among Arena/Floor's uniforms; in the
// other programs it keeps the zero GL gives it at link time, and their bodies never read v_light.
constexpr const char* kVertexShader = R"(
attribute vec3 a_position;
attribute vec4 a_color;
attribute vec4 a_uv0;
attribute vec4 a_uv1;
attribute vec2 a_local;
uniform mat4 u_viewProj;
uniform vec4 _LightPos;
varying vec4 v_color;
varying vec4 v_uv0;
varying vec4 v_uv1;
varying vec2 v_local;
varying vec3 v_light;
void main() {
    gl_Position = u_viewProj * vec4(a_position, 1.0);
    v_color = a_color;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
    v_local = a_local;
    // The light vector in thousandths of a unit: linear in the position, so it
    // interpolates exactly, and small enough for mediump fragment maths.
    v_light = (_LightPos.xyz - vec3(a_position.xy, 0.0)) * 0.001;
}
)";

// Goes ahead of each fragment body, so a body may use these names but must not declare them again.
// GLSL ES gives fragment floats no default precision, which is why the precision block precedes
// the first float declaration. _EnableExternalAlpha is a mix weight: 0 keeps the main texture's
// alpha, 1 takes the red channel of _AlphaTex. Premultiply belongs after all work on straight
// colour: (1, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5).
constexpr const char* kFragmentPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_color;
varying vec4 v_uv0;
varying vec4 v_uv1;
varying vec2 v_local;
varying vec3 v_light;
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform float _EnableExternalAlpha;
uniform vec4 _Color;
uniform vec4 _MainTex_TexelSize;
vec4 SampleMain(vec2 uv) {
    vec4 t = texture2D(_MainTex, uv);
#ifdef ETC1_EXTERNAL_ALPHA
    t.a = mix(t.a, texture2D(_AlphaTex, uv).r, _EnableExternalAlpha);
#endif
    return t;
}
vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }
)";

// Shared by Sprites/Default and Mobile/Particles/Additive, which differ only in blend state, so an
// edit here changes both.
constexpr const char* kDefaultBody = R"(
void main() {
    gl_FragColor = Premultiply(SampleMain(v_uv0.xy) * v_color * _Color);
}
)";

// uv0 = (u along the body, v across, white push, 0); uv1 = the sprite's rect
// in the atlas. u repeats the sprite along the body; the sample stays half a
// texel inside the rect so bilinear filtering never reads a neighbour.
constexpr const char* kSnakeBodyBody = R"(
void main() {
    vec4 r = v_uv1;
    vec2 st = vec2(r.x + r.z * fract(v_uv0.x), r.y + r.w * v_uv0.y);
    vec2 halfTexel = _MainTex_TexelSize.xy * 0.5;
    st = clamp(st, r.xy + halfTexel, r.xy + r.zw - halfTexel);
    vec4 c = SampleMain(st) * v_color;
    c.rgb = mix(c.rgb, vec3(1.0), v_uv0.z);
    gl_FragColor = Premultiply(c);
}
)";

// _MaterialProperties = (diffuse, brightness, contrast, bump).
constexpr const char* kFloorBody = R"(
uniform vec4 _MaterialProperties;
uniform vec4 _MainTex_ST;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = v_uv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    vec4 t = texture2D(_MainTex, uv);
    float h = Luma(t.rgb);
    float dx = Luma(texture2D(_MainTex, uv + vec2(_MainTex_TexelSize.x, 0.0)).rgb) - h;
    float dy = Luma(texture2D(_MainTex, uv + vec2(0.0, _MainTex_TexelSize.y)).rgb) - h;
    float bump = _MaterialProperties.w;
    vec3 n = normalize(vec3(-8.0 * bump * dx, -8.0 * bump * dy, 1.0));
    vec3 l = normalize(v_light);
    vec4 tint = v_color * _Color;
    vec3 rgb = t.rgb * tint.rgb * _MaterialProperties.x * max(dot(n, l), 0.0);
    rgb = clamp(((rgb - 0.5) * _MaterialProperties.z + 0.5) * _MaterialProperties.y, 0.0, 1.0);
    float a = t.a * tint.a;
    gl_FragColor = vec4(rgb * a, a);
}
)";

// The hue runs from 0 to 1 per turn, and fract wraps it after the shift, while saturation and
// lightness are clamped. Red (1, 0, 0) gives hsl (0, 1, 0.5); with _HSL.x = 0.5 the hue is 0.5, so
// q = 1 and p = 0, and the result is cyan (0, 1, 1). Greys have d near 0 and skip the divisions,
// which would otherwise divide by zero. The shift works on straight colour, so it has to come
// before Premultiply.
constexpr const char* kUiBody = R"(
uniform vec4 _HSL;
#ifdef UI_HSL
vec3 RgbToHsl(vec3 c) {
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    float l = (mx + mn) * 0.5;
    float d = mx - mn;
    float h = 0.0;
    float s = 0.0;
    if (d > 0.00001) {
        s = l > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
        if (mx == c.r) {
            h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
        } else if (mx == c.g) {
            h = (c.b - c.r) / d + 2.0;
        } else {
            h = (c.r - c.g) / d + 4.0;
        }
        h /= 6.0;
    }
    return vec3(h, s, l);
}
float HueToRgb(float p, float q, float t) {
    t = fract(t);
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}
vec3 HslToRgb(vec3 hsl) {
    if (hsl.y <= 0.0) return vec3(hsl.z);
    float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;
    float p = 2.0 * hsl.z - q;
    return vec3(HueToRgb(p, q, hsl.x + 1.0 / 3.0), HueToRgb(p, q, hsl.x), HueToRgb(p, q, hsl.x - 1.0 / 3.0));
}
#endif
void main() {
    vec4 c = SampleMain(v_uv0.xy) * v_color * _Color;
#ifdef UI_HSL
    vec3 hsl = RgbToHsl(c.rgb);
    hsl.x = fract(hsl.x + _HSL.x);
    hsl.yz = clamp(hsl.yz + _HSL.yz, 0.0, 1.0);
    c.rgb = HslToRgb(hsl);
#endif
#ifdef UI_ALPHACLIP
    if (c.a < 0.001) discard;
#endif
    gl_FragColor = Premultiply(c);
}
)";

// Signed-distance glyphs: the atlas alpha is the distance, 0.5 on the outline;
// uv0.z is the smoothing half-width per vertex.
constexpr const char* kTextBody = R"(
void main() {
    float sdf = texture2D(_MainTex, v_uv0.xy).a;
    float s = max(v_uv0.z, 0.0001);
    vec4 c = v_color * _Color;
    c.a *= smoothstep(0.5 - s, 0.5 + s, sdf);
    gl_FragColor = Premultiply(c);
}
)";

// Glitch: stripes and waves displace the image inside its clip rect.
// _StripesOffset = (offset x, offset y, frequency x, frequency y);
// _DisplacementAmount = (stripe x, stripe y, wave x, wave y).
constexpr const char* kGlitchBody = R"(
uniform vec4 _ClippingData;
uniform float _GlitchEffect;
uniform float _WavyDisplFreq;
uniform float _WavyDisplPhase;
uniform vec4 _DisplacementAmount;
uniform vec4 _StripesOffset;
uniform float _StripesFill;
void main() {
    vec2 uv = v_uv0.xy;
    if (_GlitchEffect != 0.0) {
        vec4 r = _ClippingData;
        vec2 p = (uv - r.xy) / r.zw;
        float g = _GlitchEffect;
        vec4 d = _DisplacementAmount;
        vec4 s = _StripesOffset;
        float w = 6.2831853 * _WavyDisplFreq;
        p.x += g * (d.x * (1.0 - step(_StripesFill, fract(p.y * s.w + s.y))) + d.z * sin(w * p.y + _WavyDisplPhase));
        p.y += g * (d.y * (1.0 - step(_StripesFill, fract(p.x * s.z + s.x))) + d.w * sin(w * p.x + _WavyDisplPhase));
#ifdef _WRAP_DISP_COORDS
        p = fract(p);
#else
        if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) {
            gl_FragColor = vec4(0.0);
            return;
        }
#endif
        uv = r.xy + p * r.zw;
    }
    gl_FragColor = Premultiply(SampleMain(uv) * v_color * _Color);
}
)";

// Vignette over the graphic's local rect _Bounds = (x, y, width, height);
// _VignetteParams = (radius, power, offset, -), _VignetteParams2.x = strength.
constexpr const char* kVignetteBody = R"(
uniform vec4 _Bounds;
uniform vec4 _VignetteColor;
uniform vec4 _VignetteParams;
uniform vec4 _VignetteParams2;
void main() {
    vec4 c = SampleMain(v_uv0.xy) * v_color * _Color;
    vec2 q = (v_local - _Bounds.xy) / _Bounds.zw - vec2(_VignetteParams.z);
    vec2 q2 = q * (1.0 - q.yx);
    float v = clamp(pow(max(q2.x * q2.y, 0.0) * _VignetteParams.x, _VignetteParams.y), 0.0, 1.0);
    c.rgb = mix(c.rgb, _VignetteColor.rgb, (1.0 - v) * _VignetteParams2.x * _VignetteColor.a);
    gl_FragColor = Premultiply(c);
}
)";

// Writes the stencil where the mask sprite is more opaque than the cutoff.
constexpr const char* kSpriteMaskBody = R"(
uniform float _Cutoff;
void main() {
    if (SampleMain(v_uv0.xy).a <= _Cutoff) discard;
    gl_FragColor = vec4(1.0);
}
)";

// Blit's plain copy of a render texture: its texels are already premultiplied,
// so they pass through untouched.
constexpr const char* kBlitCopyBody = R"(
void main() {
    gl_FragColor = texture2D(_MainTex, v_uv0.xy);
}
)";

// Puts the shared uniforms ahead of a shader's own. The header's index constants (kMainTexUniform
// = 0 up to kEnableExternalAlphaUniform = 3) rely on this order, so a new shared entry must go
// after these four and a shader's extras start at index 4.
std::vector<UniformDesc> WithCommon(std::vector<UniformDesc> extra) {
    std::vector<UniformDesc> u = {
        {"_MainTex", UniformType::Texture, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"_AlphaTex", UniformType::Texture, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"_Color", UniformType::Vector, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"_EnableExternalAlpha", UniformType::Float, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    u.insert(u.end(), extra.begin(), extra.end());
    return u;
}

// The push order is the shader index. kSpritesDefault, kSpriteMask and kBlitCopy in the header
// name positions 0, 9 and 10, so inserting or moving an entry before those means updating the
// constants; appending at the end leaves them valid.
std::vector<ShaderDesc> BuiltinShaders() {
    std::vector<ShaderDesc> s;
    s.push_back({"Sprites/Default", kDefaultBody, false, {"ETC1_EXTERNAL_ALPHA"}, WithCommon({}),
                 BlendState::Premultiplied(), false});
    s.push_back({"Mobile/Particles/Additive", kDefaultBody, false, {"ETC1_EXTERNAL_ALPHA"}, WithCommon({}),
                 BlendState::Additive(), false});
    s.push_back({"Snake/Body", kSnakeBodyBody, false, {"ETC1_EXTERNAL_ALPHA"}, WithCommon({}),
                 BlendState::Premultiplied(), false});
    // With the default light straight above, a flat white-tinted texel of 0.2 becomes 0.2 * 3 =
    // 0.6 after diffuse, and contrast 0.5 pulls it toward the middle: (0.6 - 0.5) * 0.5 + 0.5 =
    // 0.55. _LightPos is read by the vertex stage, but is listed here so that ApplyUniforms
    // uploads it with the rest.
    s.push_back({"Arena/Floor",
                 kFloorBody,
                 true,
                 {},
                 WithCommon({{"_MaterialProperties", UniformType::Vector, {3.0f, 1.0f, 0.5f, 0.3f}},
                             {"_LightPos", UniformType::Vector, {0.0f, 0.0f, 300.0f, 0.0f}},
                             {"_MainTex_ST", UniformType::Vector, {1.0f, 1.0f, 0.0f, 0.0f}}}),
                 BlendState::Premultiplied(),
                 false});
    const std::vector<UniformDesc> hsl = {{"_HSL", UniformType::Vector, {0.0f, 0.0f, 0.0f, 0.0f}}};
    s.push_back({"UI/Default", kUiBody, false, {"UI_HSL", "ETC1_EXTERNAL_ALPHA", "UI_ALPHACLIP"}, WithCommon(hsl),
                 BlendState::Premultiplied(), false});
    // Same body and keywords as UI/Default; only the last flag differs, which hands the choice of
    // blend factors to the material's float properties.
    s.push_back({"UI/Blend Universal", kUiBody, false, {"UI_HSL", "ETC1_EXTERNAL_ALPHA", "UI_ALPHACLIP"},
                 WithCommon(hsl),
                 BlendState::Premultiplied(), true});
    s.push_back({"UI/Text", kTextBody, false, {}, WithCommon({}), BlendState::Premultiplied(), false});
    // The defaults draw the image undisturbed, since _GlitchEffect 0 skips the whole displacement.
    // _StripesFill is the share of each stripe period that moves: at 0 the step is 1 everywhere
    // and nothing shifts, at 1 the step is 0 for any fract result and everything does.
    s.push_back({"Hidden/ImageGlitchEffect",
                 kGlitchBody,
                 false,
                 {"_WRAP_DISP_COORDS", "ETC1_EXTERNAL_ALPHA"},
                 WithCommon({{"_ClippingData", UniformType::Vector, {0.0f, 0.0f, 1.0f, 1.0f}},
                             {"_GlitchEffect", UniformType::Float, {0.0f, 0.0f, 0.0f, 0.0f}},
                             {"_WavyDisplFreq", UniformType::Float, {1.0f, 0.0f, 0.0f, 0.0f}},
                             {"_WavyDisplPhase", UniformType::Float, {0.0f, 0.0f, 0.0f, 0.0f}},
                             {"_DisplacementAmount", UniformType::Vector, {0.0f, 0.0f, 0.0f, 0.0f}},
                             {"_StripesOffset", UniformType::Vector, {0.0f, 0.0f, 1.0f, 1.0f}},
                             {"_StripesFill", UniformType::Float, {0.0f, 0.0f, 0.0f, 0.0f}}}),
                 BlendState::Premultiplied(),
                 false});
    // At the centre of _Bounds the defaults give 0.25 * 0.25 * 15 = 0.94, raised to 0.25 = 0.98,
    // so about 2 % of the vignette colour shows. On the border the product is 0 and the colour
    // replaces the image fully. A zero width or height in _Bounds would divide by zero.
    s.push_back({"Hidden/Sprite-Default-Vignette",
                 kVignetteBody,
                 false,
                 {"ETC1_EXTERNAL_ALPHA"},
                 WithCommon({{"_Bounds", UniformType::Vector, {0.0f, 0.0f, 1.0f, 1.0f}},
                             {"_VignetteColor", UniformType::Vector, {0.0f, 0.0f, 0.0f, 1.0f}},
                             {"_VignetteParams", UniformType::Vector, {15.0f, 0.25f, 0.0f, 0.0f}},
                             {"_VignetteParams2", UniformType::Vector, {1.0f, 0.0f, 0.0f, 0.0f}}}),
                 BlendState::Premultiplied(),
                 false});
    // Must stay at index 9. The comparison is inclusive, so a texel whose alpha equals _Cutoff is
    // discarded along with the more transparent ones.
    s.push_back({"Hidden/SpriteMask",
                 kSpriteMaskBody,
                 false,
                 {"ETC1_EXTERNAL_ALPHA"},
                 WithCommon({{"_Cutoff", UniformType::Float, {0.2f, 0.0f, 0.0f, 0.0f}}}),
                 BlendState::Premultiplied(),
                 false});
    // Must stay at index 10. One and Zero replace the destination outright; the premultiplied
    // factors would let old target contents show through transparent texels.
    s.push_back({"Hidden/BlitCopy", kBlitCopyBody, false, {}, WithCommon({}),
                 BlendState::Of(BlendFactor::One, BlendFactor::Zero), false});
    return s;
}

// Bit i of the mask switches on keywords[i], so the order of a shader's keyword list fixes its bit
// values. For UI/Default a mask of 5 (binary 101) defines UI_HSL and UI_ALPHACLIP. Bits past the
// end of the list add nothing.
std::string Defines(const ShaderDesc& desc, std::uint32_t mask) {
    // GLSL requires #version before anything except comments and white space, so the defines and
    // the shared source have to follow it.
    std::string out = "#version 100\n";
    for (std::size_t i = 0; i < desc.keywords.size(); ++i) {
        if ((mask & (1u << i)) != 0) {
            out += "#define ";
            out += desc.keywords[i];
            out += " 1\n";
        }
    }
    return out;
}

// Returns a shader name the caller must delete, or 0 with the driver's log in error. On success
// error is left as it was.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const auto& gl = Gl::Get();
    const GLuint shader = gl.CreateShader(stage);
    const char* text = source.c_str();
    // The null length array tells GL that the string is null-terminated.
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        GLsizei len = 0;
        gl.GetShaderInfoLog(shader, sizeof(log) - 1, &len, log);
        error = log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string VertexSource(const ShaderDesc& desc, std::uint32_t keywordMask) {
    return Defines(desc, keywordMask) + kVertexShader;
}

// The order matters: the defines must precede the prelude, whose SampleMain tests
// ETC1_EXTERNAL_ALPHA, and the prelude must precede the body that uses its declarations.
std::string FragmentSource(const ShaderDesc& desc, std::uint32_t keywordMask) {
    return Defines(desc, keywordMask) + kFragmentPrelude + desc.fragmentBody;
}

ShaderLibrary& ShaderLibrary::Instance() {
    static ShaderLibrary library;
    return library;
}

ShaderLibrary::ShaderLibrary() : _shaders(BuiltinShaders()) {}

int ShaderLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _shaders.size(); ++i) {
        if (name == _shaders[i].name) return static_cast<int>(i);
    }
    return -1;
}

int ShaderLibrary::Count() const { return static_cast<int>(_shaders.size()); }

// Goes through at(), so an index past the end throws std::out_of_range; so does the -1 from Find,
// which turns into a huge unsigned value.
const ShaderDesc& ShaderLibrary::Desc(int index) const { return _shaders.at(static_cast<std::size_t>(index)); }

// An unknown keyword or a bad index yields 0, so results can be OR-ed into a mask without checking
// each one. For UI/Default, ETC1_EXTERNAL_ALPHA is the second keyword and gives 2.
std::uint32_t ShaderLibrary::KeywordBit(int index, std::string_view keyword) const {
    if (index < 0 || index >= Count()) return 0;
    const auto& kw = _shaders[static_cast<std::size_t>(index)].keywords;
    for (std::size_t i = 0; i < kw.size(); ++i) {
        if (keyword == kw[i]) return 1u << i;
    }
    return 0;
}

// The returned pointer belongs to the library and stays valid until the cache is cleared by
// ContextLost or by a new context generation. Adding programs does not move it, because the vector
// holds unique_ptrs.
ShaderProgram* ShaderLibrary::Program(int index, std::uint32_t keywordMask) {
    auto& device = GraphicsDevice::Instance();
    if (index < 0 || index >= Count() || !device.IsAvailable()) return nullptr;
    // This check must come before the lookup: a cached id from an earlier context could be missing
    // in the new one or name a different object.
    if (_generation != device.ContextGeneration()) {
        _programs.clear();  // their names belong to a context that is gone
        _generation = device.ContextGeneration();
    }
    for (auto& p : _programs) {
        // Failed builds stay in the cache too, so a broken variant is compiled and logged once per
        // context rather than on each request.
        if (p->shaderIndex == index && p->keywordMask == keywordMask) return p->failed ? nullptr : p.get();
    }
    _programs.push_back(Build(index, keywordMask));
    ShaderProgram* p = _programs.back().get();
    return p->failed ? nullptr : p;
}

// Makes no GL calls, so it does not need a current context. Pointers handed out earlier by Program
// dangle afterwards.
void ShaderLibrary::ContextLost() { _programs.clear(); }

// Always returns a record, never null. On failure it is marked failed with id 0 and empty
// locations, and the GL objects made so far are deleted on the way out. The caller has already
// checked the index and the device.
std::unique_ptr<ShaderProgram> ShaderLibrary::Build(int index, std::uint32_t keywordMask) {
    auto program = std::make_unique<ShaderProgram>();
    program->shaderIndex = index;
    program->keywordMask = keywordMask;
    const ShaderDesc& desc = _shaders[static_cast<std::size_t>(index)];
    const auto& gl = Gl::Get();
    std::string error;
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(desc, keywordMask), error);
    if (vs == 0) {
        kTag.Error(Format("{0}: vertex stage does not compile: {1}", desc.name, error));
        program->failed = true;
        return program;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource(desc, keywordMask), error);
    if (fs == 0) {
        gl.DeleteShader(vs);
        kTag.Error(Format("{0}: fragment stage does not compile: {1}", desc.name, error));
        program->failed = true;
        return program;
    }
    const GLuint id = gl.CreateProgram();
    gl.AttachShader(id, vs);
    gl.AttachShader(id, fs);
    // Attribute slots take effect only at link time, so these calls must precede LinkProgram.
    // Fixed slots give every program the same vertex layout.
    gl.BindAttribLocation(id, 0, "a_position");
    gl.BindAttribLocation(id, 1, "a_color");
    gl.BindAttribLocation(id, 2, "a_uv0");
    gl.BindAttribLocation(id, 3, "a_uv1");
    gl.BindAttribLocation(id, 4, "a_local");
    gl.LinkProgram(id);
    // The linked program no longer needs the separate stages. GL keeps a deleted shader while it
    // is attached and frees it with the program, so this is right whether or not the link
    // succeeded.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        GLsizei len = 0;
        gl.GetProgramInfoLog(id, sizeof(log) - 1, &len, log);
        kTag.Error(Format("{0}: does not link: {1}", desc.name, log));
        gl.DeleteProgram(id);
        program->failed = true;
        return program;
    }
    program->id = id;
    program->viewProjLocation = gl.GetUniformLocation(id, "u_viewProj");
    program->texelSizeLocation = gl.GetUniformLocation(id, "_MainTex_TexelSize");
    auto& device = GraphicsDevice::Instance();
    // Uniform1i below writes to the program in use, so the new one has to be selected first. It
    // stays selected when Build returns.
    device.UseProgram(id);
    int unit = 0;
    for (const auto& u : desc.uniforms) {
        const int loc = gl.GetUniformLocation(id, u.name);
        // A uniform the GLSL compiler dropped has location -1, and it is still pushed so that
        // index i keeps meaning desc.uniforms[i].
        program->locations.push_back(loc);
        if (u.type == UniformType::Texture) {
            program->textureUnits.push_back(unit);
            // The unit advances even when the sampler was dropped, so _MainTex is on unit 0 and
            // _AlphaTex on unit 1 in each program. Sampler values are stored in the program, so
            // setting them once here is enough.
            if (loc >= 0) gl.Uniform1i(loc, unit);
            ++unit;
        } else {
            program->textureUnits.push_back(-1);
        }
    }
    return program;
}

}  // namespace Engine::Render

namespace Engine::Render {

// Expects the program to be in use. A failed program has id 0 and no locations, so it is turned
// away before the loop indexes them.
void ApplyUniforms(const ShaderProgram& program, const std::array<float, 4>* values, std::size_t count) {
    if (program.id == 0) return;
    const auto& gl = Gl::Get();
    const ShaderDesc& desc = ShaderLibrary::Instance().Desc(program.shaderIndex);
    // A short values array updates only the leading uniforms; the rest keep what the program last
    // held. Surplus values are ignored.
    const std::size_t n = std::min(count, desc.uniforms.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int loc = program.locations[i];
        if (loc < 0) continue;
        const auto& v = values[i];
        switch (desc.uniforms[i].type) {
            case UniformType::Float: gl.Uniform1f(loc, v[0]); break;
            case UniformType::Vector: gl.Uniform4f(loc, v[0], v[1], v[2], v[3]); break;
            case UniformType::Texture: break;
        }
    }
}

// The index must be that of a Float entry, as the type is not checked here and GL rejects
// Uniform1f on a vec4. An index out of range or a dropped uniform is ignored.
void ApplyFloatUniform(const ShaderProgram& program, std::size_t index, float value) {
    if (index < program.locations.size() && program.locations[index] >= 0) {
        Gl::Get().Uniform1f(program.locations[index], value);
    }
}

void ApplyViewProjection(const ShaderProgram& program, const float columnMajor[16]) {
    if (program.viewProjLocation >= 0) Gl::Get().UniformMatrix4fv(program.viewProjLocation, 1, GL_FALSE, columnMajor);
}

void ApplyTexelSize(const ShaderProgram& program, int width, int height) {
    // Besides guarding the divisions, this leaves the previous value in place for a non-positive
    // size. Bodies that don't read the texel size have location -1 and cost nothing. A 64 by 32
    // texture uploads (0.015625, 0.03125, 64, 32).
    if (program.texelSizeLocation < 0 || width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Gl::Get().Uniform4f(program.texelSizeLocation, 1.0f / w, 1.0f / h, w, h);
}

}  // namespace Engine::Render
