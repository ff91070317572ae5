/*
 * Keeps a material's shader, keywords and property values, and turns them into the compact state
 * the renderer reads. Property names become small integer ids through one table shared by the
 * whole process, and each material holds its values by id. Setters store a value and raise the
 * version; State() compares versions and rebuilds its cached result only after a change. Getters
 * look at the material's own values first and then at the defaults the shader declares.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine {

namespace {

constexpr LogTag kTag{"[Material] "};

// Looked up by string_view without making a string: a material whose values
// change every frame rebuilds its state from the uniforms' names each frame.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

// Two directions of one mapping: names[id] is the name whose entry in ids is id. Both grow
// together in PropertyToID and no entry is removed, which keeps ids stable.
struct PropertyTable {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

// Built on first use, so a material or id created during static initialisation in another source
// file finds a working table.
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

// This and the four functions below look their name up once and keep the id, which is possible
// because ids do not change during a run.
int BlendSrcId() {
    static const int id = Shader::PropertyToID("_BlendSrc");
    return id;
}
int BlendDstId() {
    static const int id = Shader::PropertyToID("_BlendDst");
    return id;
}
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
int AlphaTexId() {
    static const int id = Shader::PropertyToID("_AlphaTex");
    return id;
}
int ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

// Gives a usable index even for an unknown name, so the rest of the class need not handle a
// missing shader. The set remembers reported names, so creating many materials with the same wrong
// name logs one error.
int ResolveShader(std::string_view name) {
    const int index = Render::ShaderLibrary::Instance().Find(name);
    if (index >= 0) return index;
    static std::unordered_set<std::string> reported;
    if (reported.insert(std::string(name)).second) {
        kTag.Error(Format("Shader \"{0}\" not found; using \"Sprites/Default\"", name));
    }
    return Render::ShaderLibrary::kSpritesDefault;
}

}  // namespace

namespace Shader {

int PropertyToID(std::string_view name) {
    auto& t = Table();
    const auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // The next id is the current number of names: the first name gets 0, the second 1. It has to
    // be read before the name is added.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// The reference points into the table's vector, which can move when a new name is registered, so
// use it before the next PropertyToID call that may add one.
const std::string& PropertyName(int id) {
    static const std::string empty;
    const auto& t = Table();
    if (id < 0 || static_cast<std::size_t>(id) >= t.names.size()) return empty;
    return t.names[static_cast<std::size_t>(id)];
}

bool Exists(std::string_view shaderName) { return Render::ShaderLibrary::Instance().Find(shaderName) >= 0; }

}  // namespace Shader

Material::Material(std::string_view shaderName, std::string name)
    : Object(std::move(name)), _shaderIndex(ResolveShader(shaderName)) {}

// The version and the cached state are left at their initial values, so the copy builds its own
// state on the first State() call. Texture properties refer to the same textures as the original.
Material::Material(const Material& other)
    : Object(other), _shaderIndex(other._shaderIndex), _keywords(other._keywords), _properties(other._properties) {}

std::string_view Material::ShaderName() const { return Render::ShaderLibrary::Instance().Desc(_shaderIndex).name; }

// Keywords and properties stay; State() then picks out those the new shader knows.
void Material::SetShader(std::string_view shaderName) {
    _shaderIndex = ResolveShader(shaderName);
    Touch();
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list once, so a single DisableKeyword is enough. A call that
    // changes nothing also leaves the version alone and causes no rebuild.
    if (IsKeywordEnabled(keyword)) return;
    _keywords.emplace_back(keyword);
    Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto it = std::find(_keywords.begin(), _keywords.end(), keyword);
    if (it == _keywords.end()) return;
    _keywords.erase(it);
    Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

// A linear search over this material's values. The pointer is valid only until Slot adds another
// property, as that may move the vector.
Material::Property* Material::Find(int id) {
    for (auto& p : _properties) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const auto& p : _properties) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Finds or adds the property and sets its kind to that of the latest write. A number written to an
// id that held a texture makes GetTexture return null for it.
Material::Property& Material::Slot(int id, Kind kind) {
    Property* p = Find(id);
    if (p == nullptr) {
        _properties.push_back({id, kind, {}, {}});
        p = &_properties.back();
    }
    p->kind = kind;
    return *p;
}

void Material::SetFloat(int id, float value) {
    Property& p = Slot(id, Kind::Float);
    // The other three components are cleared, so after SetFloat with 3 GetVector reads (3, 0, 0,
    // 0) and nothing of an earlier vector remains.
    p.value = {value, 0.0f, 0.0f, 0.0f};
    Touch();
}

// Takes the material's own value, then the shader's default, then 0. For a vector property this is
// its x component.
float Material::GetFloat(int id) const {
    if (const Property* p = Find(id)) return p->value.x;
    const auto& desc = Render::ShaderLibrary::Instance().Desc(_shaderIndex);
    const std::string& name = Shader::PropertyName(id);
    for (const auto& u : desc.uniforms) {
        if (name == u.name) return u.defaultValue[0];
    }
    return 0.0f;
}

int Material::GetInt(int id) const { return Mathf::RoundToInt(GetFloat(id)); }

void Material::SetVector(int id, Vector4 value) {
    Property& p = Slot(id, Kind::Vector);
    p.value = value;
    Touch();
}

Vector4 Material::GetVector(int id) const {
    if (const Property* p = Find(id)) return p->value;
    const auto& desc = Render::ShaderLibrary::Instance().Desc(_shaderIndex);
    const std::string& name = Shader::PropertyName(id);
    for (const auto& u : desc.uniforms) {
        if (name == u.name) return {u.defaultValue[0], u.defaultValue[1], u.defaultValue[2], u.defaultValue[3]};
    }
    return {};
}

// Setting null keeps the property with an empty reference, so HasProperty still reports it.
void Material::SetTexture(int id, Texture* texture) {
    Property& p = Slot(id, Kind::Texture);
    p.texture = Ref<Texture>(texture);
    Touch();
}

Texture* Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p != nullptr && p->kind == Kind::Texture ? p->texture.Get() : nullptr;
}

Texture* Material::MainTexture() const { return GetTexture(MainTexId()); }
void Material::SetMainTexture(Texture* texture) { SetTexture(MainTexId(), texture); }
Color Material::GetMainColor() const { return GetColor(ColorId()); }
void Material::SetMainColor(const Color& color) { SetColor(ColorId(), color); }

bool Material::HasProperty(int id) const {
    if (Find(id) != nullptr) return true;
    const auto& desc = Render::ShaderLibrary::Instance().Desc(_shaderIndex);
    const std::string& name = Shader::PropertyName(id);
    // Blend factors are not among the shader's uniforms, so they count as properties only for
    // shaders that take their blending from the material.
    if (desc.blendFromProperties && (id == BlendSrcId() || id == BlendDstId())) return true;
    return std::any_of(desc.uniforms.begin(), desc.uniforms.end(), [&](const auto& u) { return name == u.name; });
}

// Returns a reference to the cached state, which a later call on this material may overwrite. The
// two texture pointers are refreshed on each call, the rest only when the version has moved.
const Render::MaterialState& Material::State() const {
    // Textures are re-read every time: a destroyed texture must read as none.
    _state.mainTexture = GetTexture(MainTexId());
    _state.alphaTexture = GetTexture(AlphaTexId());
    // The version starts at 1 and the state's version at 0, so the first call does not return here
    // and builds the state.
    if (_stateVersion == _version) return _state;
    auto& lib = Render::ShaderLibrary::Instance();
    const auto& desc = lib.Desc(_shaderIndex);
    _state.shaderIndex = _shaderIndex;
    _state.keywordMask = 0;
    for (const auto& k : _keywords) _state.keywordMask |= lib.KeywordBit(_shaderIndex, k);
    // Resized only when the shader's uniform count differs, so a material that changes each frame
    // reuses its storage.
    if (_state.uniforms.size() != desc.uniforms.size()) _state.uniforms.resize(desc.uniforms.size());
    for (std::size_t i = 0; i < desc.uniforms.size(); ++i) {
        const auto& u = desc.uniforms[i];
        const Property* p = Find(Shader::PropertyToID(u.name));
        // Values go in the order of the shader's uniform list. One that is unset, or was last set
        // as a texture, takes the shader's default.
        if (p != nullptr && p->kind != Kind::Texture) {
            _state.uniforms[i] = {p->value.x, p->value.y, p->value.z, p->value.w};
        } else {
            _state.uniforms[i] = u.defaultValue;
        }
    }
    _state.blend = desc.blend;
    if (desc.blendFromProperties) {
        const auto factor = [&](int id, BlendFactor fallback) {
            const Property* p = Find(id);
            if (p == nullptr) return fallback;
            const int v = Mathf::RoundToInt(p->value.x);
            // The range check comes before the cast, so a stray number does not become an invalid
            // factor: 5 is used as it is, while 11 or -1 gives the fallback.
            return v >= 0 && v <= 10 ? static_cast<BlendFactor>(v) : fallback;
        };
        // With neither property set this gives One and OneMinusSrcAlpha, the usual blend for
        // premultiplied colour.
        _state.blend = BlendState::Of(factor(BlendSrcId(), BlendFactor::One),
                                      factor(BlendDstId(), BlendFactor::OneMinusSrcAlpha));
    }
    // Marks the state as current once everything is filled in, so the next call without a write in
    // between returns early.
    _stateVersion = _version;
    return _state;
}

}  // namespace Engine
