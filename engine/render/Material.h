#pragma once
// Materials: a built-in shader by name, shader keywords, and float, vector,
// colour and texture properties by name or by stable id. Values are read when
// a batch is drawn, so a write reaches every renderer sharing the material.
// Properties and keywords the shader does not know are kept and ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace Shader {
// A stable id per property name for the whole run.
int PropertyToID(std::string_view name);
// The name of an id; empty for an id never handed out.
const std::string& PropertyName(int id);
// True for the built-in shader names.
bool Exists(std::string_view shaderName);
}  // namespace Shader

namespace Render {
// What the renderer reads from a material, kept up to date lazily.
struct MaterialState {
    int shaderIndex = 0;
    std::uint32_t keywordMask = 0;
    std::vector<std::array<float, 4>> uniforms;  // ShaderDesc order
    BlendState blend;
    Texture* mainTexture = nullptr;   // null: white
    Texture* alphaTexture = nullptr;  // null: white
};
}  // namespace Render

class Material : public Object {
    SA_TYPE(Material, "Engine.Material", Object)

public:
    // An unknown shader name logs an error (once per name) and uses "Sprites/Default".
    explicit Material(std::string_view shaderName = "Sprites/Default", std::string name = {});
    // A copy: same shader, keywords and properties; an independent material.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string_view ShaderName() const;
    void SetShader(std::string_view shaderName);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& ShaderKeywords() const { return _keywords; }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    // Ints are kept as floats, as the shaders read them.
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    int GetInt(int id) const;
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    void SetVector(int id, Vector4 value);
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const { return Color::FromVector4(GetVector(id)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetTexture(int id, Texture* texture);
    void SetTexture(std::string_view name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }
    Texture* GetTexture(int id) const;
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

    // _MainTex and _Color.
    Texture* MainTexture() const;
    void SetMainTexture(Texture* texture);
    Color GetMainColor() const;
    void SetMainColor(const Color& color);

    // The shader declares it, or a value was set for it.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // Changes with every write; the renderer re-reads the state when it moved.
    std::uint64_t Version() const { return _version; }
    const Render::MaterialState& State() const;

private:
    enum class Kind : std::uint8_t { Float, Vector, Texture };
    struct Property {
        int id;
        Kind kind;
        Vector4 value;
        Ref<Texture> texture;
    };
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& Slot(int id, Kind kind);
    void Touch() { ++_version; }

    int _shaderIndex = 0;
    std::vector<std::string> _keywords;
    std::vector<Property> _properties;
    std::uint64_t _version = 1;
    mutable Render::MaterialState _state;
    mutable std::uint64_t _stateVersion = 0;
};

}  // namespace Engine
