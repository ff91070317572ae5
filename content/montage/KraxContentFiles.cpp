/*
 * Reads content files leniently: a helper that meets bad input returns a neutral value instead of
 * throwing. The free functions check paths, sections and colours, and the Reader builds on them,
 * joining its folder to a relative name, loading the file and passing each failure to Warn.
 * Callers therefore get an empty object or a null pointer and must cope with it, while the
 * caller's problem list keeps the reason.
 */
#include "content/montage/KraxContentFiles.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"

namespace Content::KraxFiles {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Works on the text alone, one segment between slashes at a time. "a/../b" yields "a", then "..",
// and is refused, while "a..b" is a single segment of four characters and passes.
bool InsideFolder(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // With no further slash, find gives npos and min turns it into the text's length; start
        // then becomes length + 1, which ends the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

const Json& Section(const Json& j, const char* key) {
    // The function returns a reference, so the fallback must be static. Otherwise the result
    // points into j, which has to outlive it.
    static const Json empty = Json::object();
    const auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

const Json& List(const Json& j, const char* key) {
    static const Json empty = Json::array();
    const auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

bool ReadColor(const Json& j, Engine::Color& out) {
    // All four elements are checked before out is written, so a bad last element cannot leave a
    // half-changed colour.
    if (!j.is_array() || j.size() != 4) return false;
    for (const Json& c : j) {
        if (!c.is_number()) return false;
    }
    out = Engine::Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
    return true;
}

// Takes either letter case and leaves out untouched on failure. "#FF8000" accumulates to 0xFF8000,
// whose bytes 255, 128 and 0 become about 1.0, 0.502 and 0.0.
bool ParseHexColor(const std::string& text, Engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        rgb = rgb * 16u + digit;
    }
    out = Engine::Color(static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
                        static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f);
    return true;
}

void Reader::Warn(std::string message) {
    // Logging comes first because the next line moves the message away.
    _tag.Warning(message);
    _problems.push_back(std::move(message));
}

Json Reader::Description(const std::string& file) {
    const std::string path = _folder + "/" + file;
    const Engine::TextReadResult text = Engine::ReadText(path);
    if (!text.Ok()) {
        Warn(Engine::Format("{0} cannot be read ({1}): nothing it describes is made", path, text.Describe()));
        return Json::object();
    }
    // With exceptions turned off, malformed text parses to a discarded value. That is no object
    // either, so the check below covers both bad syntax and a wrong top-level kind.
    Json description = Json::parse(text.text, nullptr, false);
    if (!description.is_object()) {
        Warn(Engine::Format("{0} is not a JSON object: nothing it describes is made", path));
        return Json::object();
    }
    return description;
}

std::unique_ptr<Engine::SpriteAtlas> Reader::Atlas(const std::string& name) {
    const std::string path = _folder + "/atlases/" + name + ".json";
    std::unique_ptr<Engine::SpriteAtlas> atlas;
    // The check sees only the part below the folder, since the folder itself may be an absolute
    // path. A refused name, a missing file and a failed load all end in the same warning.
    if (InsideFolder("atlases/" + name) && FileExists(path)) atlas = Engine::SpriteAtlas::Load(path);
    if (atlas == nullptr) Warn(Engine::Format("no atlas at {0}: what needs its pictures is left out", path));
    return atlas;
}

Engine::AudioClip* Reader::Clip(const std::string& path, const std::string& field, ClipStore& store) {
    // Only clips that loaded are stored, so a repeated good path costs no second read, while a
    // failing one is tried and warned about again. The store owns the clip, and the returned
    // pointer is good only while its entry remains.
    if (auto it = store.find(path); it != store.end()) return it->second.get();
    if (!InsideFolder(path)) {
        Warn(Engine::Format("{0}: the clip path '{1}' is not inside the assets folder; left out", field, path));
        return nullptr;
    }
    const Engine::FileReadResult read = Engine::ReadFile(_folder + "/" + path);
    if (!read.Ok()) {
        Warn(Engine::Format("{0}: the clip '{1}' cannot be read ({2}); left out", field, path, read.Describe()));
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Engine::AudioClip> loaded = Engine::AudioClip::FromBytes(path, read.bytes, error);
    if (loaded == nullptr) {
        Warn(Engine::Format("{0}: the clip '{1}' does not decode ({2}); left out", field, path, error));
        return nullptr;
    }
    return store.emplace(path, std::move(loaded)).first->second.get();
}

}  // namespace Content::KraxFiles
