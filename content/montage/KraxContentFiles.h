#pragma once
// Reading the montage's content descriptions: lenient field reads (a missing
// or mistyped field keeps its default) and a reader of the files under one
// assets folder, which keeps paths inside it and records each problem (also
// logged as a warning) instead of failing: what a problem touches is left out.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace Engine {
class AudioClip;
class SpriteAtlas;
}  // namespace Engine

namespace Content::KraxFiles {

using Json = nlohmann::json;

bool FileExists(const std::string& path);
// Relative, without "..", backslashes or a leading "/".
bool InsideFolder(const std::string& path);

template <typename T>
T Field(const Json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return it->is_number() ? it->get<T>() : fallback;
    } else {
        return it->is_string() ? it->get<std::string>() : fallback;
    }
}
// The object or array under key; an empty one when missing or of another kind.
const Json& Section(const Json& j, const char* key);
const Json& List(const Json& j, const char* key);
// [r, g, b, a] in 0..1; false (out untouched) for anything else.
bool ReadColor(const Json& j, Engine::Color& out);
// "#RRGGBB", opaque.
bool ParseHexColor(const std::string& text, Engine::Color& out);

using ClipStore = std::map<std::string, std::unique_ptr<Engine::AudioClip>>;

class Reader {
public:
    Reader(std::string folder, Engine::LogTag tag, std::vector<std::string>& problems)
        : _folder(std::move(folder)), _tag(tag), _problems(problems) {}

    void Warn(std::string message);
    // The JSON object of "<folder>/<file>"; an empty object, with the problem
    // recorded, when it cannot be read or is not an object.
    Json Description(const std::string& file);
    // "<folder>/atlases/<name>.json"; none, with the problem recorded, when missing.
    std::unique_ptr<Engine::SpriteAtlas> Atlas(const std::string& name);
    // A clip under the folder, loaded once into store; none, with the problem
    // recorded against field, when outside the folder, unreadable or not audio.
    Engine::AudioClip* Clip(const std::string& path, const std::string& field, ClipStore& store);
    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
    Engine::LogTag _tag;
    std::vector<std::string>& _problems;
};

}  // namespace Content::KraxFiles
