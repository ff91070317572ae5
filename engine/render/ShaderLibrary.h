#pragma once
// The built-in shaders: GLSL ES 1.00 sources (#version 100), their keyword
// variants, their uniforms with default values, and the compiled programs,
// one per (shader, keyword set), compiled on first use.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine::Render {

enum class UniformType : std::uint8_t { Float, Vector, Texture };

struct UniformDesc {
    const char* name;
    UniformType type;
    std::array<float, 4> defaultValue;  // a float uses x; a texture defaults to white
};

struct ShaderDesc {
    const char* name;
    const char* fragmentBody;      // after the shared fragment prelude
    bool floorVertex = false;      // the vertex stage also passes the light vector
    std::vector<const char*> keywords;  // at most 8; others are kept but ignored
    std::vector<UniformDesc> uniforms;
    BlendState blend;
    // Blend factors come from the float properties _BlendSrc / _BlendDst.
    bool blendFromProperties = false;
};

// A linked program and the locations of its uniforms, in ShaderDesc order.
struct ShaderProgram {
    std::uint32_t id = 0;
    int shaderIndex = -1;
    std::uint32_t keywordMask = 0;
    int viewProjLocation = -1;
    int texelSizeLocation = -1;  // _MainTex_TexelSize
    std::vector<int> locations;
    std::vector<int> textureUnits;  // per uniform: unit, or -1
    bool failed = false;
};

class ShaderLibrary {
public:
    static ShaderLibrary& Instance();

    // Index of a built-in shader by name, or -1.
    int Find(std::string_view name) const;
    int Count() const;
    const ShaderDesc& Desc(int index) const;
    // Bit of `keyword` in the shader's mask, or 0 when the shader has no such variant.
    std::uint32_t KeywordBit(int index, std::string_view keyword) const;

    // The program for a shader and keyword set; null when there is no context
    // or it failed (logged once).
    ShaderProgram* Program(int index, std::uint32_t keywordMask);

    // Drops every program (the context went away or is being replaced).
    void ContextLost();

    // The indices of the shaders the renderer itself uses.
    static constexpr int kSpritesDefault = 0;
    static constexpr int kSpriteMask = 9;
    static constexpr int kBlitCopy = 10;

private:
    ShaderLibrary();
    std::unique_ptr<ShaderProgram> Build(int index, std::uint32_t keywordMask);

    std::vector<ShaderDesc> _shaders;
    std::vector<std::unique_ptr<ShaderProgram>> _programs;
    unsigned _generation = 0;
};

// Full GLSL sources of a variant, for tests and error messages.
std::string VertexSource(const ShaderDesc& desc, std::uint32_t keywordMask);
std::string FragmentSource(const ShaderDesc& desc, std::uint32_t keywordMask);

}  // namespace Engine::Render

namespace Engine::Render {

// Uploads one value per uniform of the program's shader (ShaderDesc order;
// texture entries are skipped: textures are bound by unit).
void ApplyUniforms(const ShaderProgram& program, const std::array<float, 4>* values, std::size_t count);
// Every shader's uniforms start with _MainTex, _AlphaTex, _Color, _EnableExternalAlpha.
inline constexpr std::size_t kMainTexUniform = 0;
inline constexpr std::size_t kAlphaTexUniform = 1;
inline constexpr std::size_t kColorUniform = 2;
inline constexpr std::size_t kEnableExternalAlphaUniform = 3;
// One float uniform by its ShaderDesc index.
void ApplyFloatUniform(const ShaderProgram& program, std::size_t index, float value);
// Column-major 4x4 (GL order).
void ApplyViewProjection(const ShaderProgram& program, const float columnMajor[16]);
// (1 / width, 1 / height, width, height) of the main texture.
void ApplyTexelSize(const ShaderProgram& program, int width, int height);

}  // namespace Engine::Render
