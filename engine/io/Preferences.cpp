/*
 * Keeps named int, float and string settings in a list of entries with an index from key to
 * position, and carries them to and from a versioned JSON file. Load reads the file through
 * ParseText and rebuilds the index; the getters look up through Find, and the setters go through
 * Set, which marks the store dirty. Save writes the text from ToText, but only when something
 * changed and the file on disk may be replaced. Load decides that last point: a file it cannot
 * read, or whose version it does not know, blocks saving until the next Load.
 */
#include "engine/io/Preferences.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"

namespace Engine {
namespace {

const LogTag Tag{"[Preferences] "};
constexpr std::size_t PrefsCap = 16u * 1024u * 1024u;
// Raising this turns files written before into UnknownVersion, which Load does not take over and
// Save will not replace, unless ParseText also learns the older form.
constexpr std::int64_t FormatVersion = 1;

// One entry's value from {"i":n}, {"f":x} or {"s":"t"}; empty reason on success.
std::string EntryValue(const Json::Value& v, Preferences::Value& out) {
    if (!v.is_object()) return "not an object";
    if (v.size() != 1) return "not exactly one of \"i\", \"f\" and \"s\"";
    const auto first = v.begin();
    const std::string& kind = first.key();
    const Json::Value& item = first.value();
    if (kind == "i") {
        if (!item.is_number_integer()) return "\"i\" is not an integer";
        // An integer may be stored as uint64, so the test against 2147483647 is made in that type,
        // before narrowing; 3000000000 is refused here instead of wrapping to a negative number.
        if (item.is_number_unsigned()) {
            if (item.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return "\"i\" is out of range";
            }
            out = static_cast<std::int32_t>(item.get<std::uint64_t>());
            return {};
        }
        const auto n = item.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
            return "\"i\" is out of range";
        }
        out = static_cast<std::int32_t>(n);
        return {};
    }
    if (kind == "f") {
        if (!item.is_number()) return "\"f\" is not a number";
        float f = 0.0f;
        if (item.is_number_float()) f = item.get<float>();
        else if (item.is_number_unsigned()) f = static_cast<float>(item.get<std::uint64_t>());
        else f = static_cast<float>(item.get<std::int64_t>());
        if (!std::isfinite(f)) return "\"f\" is not finite";
        out = f;
        return {};
    }
    if (kind == "s") {
        if (!item.is_string()) return "\"s\" is not a string";
        out = item.get<std::string>();
        return {};
    }
    return "unknown kind \"" + kind + "\"";
}

}  // namespace

// Damage to the frame, meaning the syntax, the version or the "prefs" object, rejects the whole
// text; a bad entry only adds a line to skipped, and the others are kept. An unknown version is
// told apart from damage because Load treats the two files differently.
Preferences::Parsed Preferences::ParseText(std::string_view text) {
    Parsed p;
    auto corrupt = [&](std::string why) {
        p.status = Parsed::Status::Corrupt;
        p.reason = std::move(why);
        p.entries.clear();
        return p;
    };
    Json::ParseResult parsed = Json::Parse(text, PrefsCap);
    if (!parsed.ok) return corrupt(parsed.error);
    const Json::Value& root = parsed.value;
    if (!root.is_object()) return corrupt("the top level is not an object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) return corrupt("no \"version\" number");
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() != static_cast<std::uint64_t>(FormatVersion)
                                      : version->get<std::int64_t>() != FormatVersion) {
        p.status = Parsed::Status::UnknownVersion;
        p.reason = Format("version {0} is not {1}", version->dump(), FormatVersion);
        return p;
    }
    const auto prefs = root.find("prefs");
    if (prefs == root.end() || !prefs->is_object()) return corrupt("no \"prefs\" object");
    p.entries.reserve(prefs->size());
    for (const auto& [key, value] : prefs->items()) {
        if (key.empty()) {
            p.skipped.push_back("an entry with an empty key");
            continue;
        }
        Value v;
        const std::string why = EntryValue(value, v);
        if (!why.empty()) {
            p.skipped.push_back(Format("\"{0}\": {1}", key, why));
            continue;
        }
        p.entries.push_back({key, std::move(v)});
    }
    return p;
}

std::string Preferences::ToText(const std::vector<Entry>& entries) {
    Json::Value prefs = Json::Value::object();
    auto& members = prefs.get_ref<Json::Value::object_t&>();
    members.reserve(entries.size());
    // Appended in order: the object's own lookup per key would cost the
    // square of their number. A key given twice keeps its first place.
    std::unordered_map<std::string_view, std::size_t> placed;
    // The map's keys are views into entries, which stays unchanged while the map lives.
    placed.reserve(entries.size());
    for (const auto& e : entries) {
        Json::Value item = Json::Value::object();
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) item["i"] = static_cast<std::int64_t>(*i);
        else if (const auto* f = std::get_if<float>(&e.value)) item["f"] = *f;
        else item["s"] = std::get<std::string>(e.value);
        // emplace leaves a known key alone and returns its place. For keys a, b, a the places are
        // 0, 1 and again 0, so the third value overwrites the first member and no second a is
        // written.
        const auto [at, fresh] = placed.emplace(e.key, members.size());
        if (fresh) members.emplace_back(e.key, std::move(item));
        else (members.begin() + static_cast<std::ptrdiff_t>(at->second))->second = std::move(item);
    }
    Json::Value root = Json::Value::object();
    root["version"] = FormatVersion;
    root["prefs"] = std::move(prefs);
    return Json::Dump(root, Json::Style::Compact);
}

Preferences::Preferences(std::string path) : _path(std::move(path)) {}

// Resets the whole state before reading, so changes not saved yet are lost and an earlier refusal
// to save is judged anew.
void Preferences::Load() {
    _entries.clear();
    _index.clear();
    _withBadEntries.clear();
    _dirty = false;
    _savesRefused = false;
    _refusalLogged = false;
    const FileReadResult read = ReadFile(_path, PrefsCap);
    if (read.status == ReadStatus::Missing) return;
    if (!read.Ok()) {
        _savesRefused = true;
        Tag.Error("Could not read the preferences; they will not be saved in this run: " + read.Describe());
        return;
    }
    Parsed parsed = ParseText(Utf8::DecodeText(std::span<const std::uint8_t>(read.bytes)));
    switch (parsed.status) {
        case Parsed::Status::Ok: break;
        case Parsed::Status::UnknownVersion:
            // The entries stay empty here, and a save would put that empty store over the other
            // version's settings.
            _savesRefused = true;
            Tag.Error(Format("The preferences file {0} is from another version ({1}); it is kept and not saved over",
                             _path, parsed.reason));
            return;
        case Parsed::Status::Corrupt: {
            Tag.Error(Format("The preferences file {0} is corrupt ({1}); starting empty", _path, parsed.reason));
            // Set aside first: the next Save must not overwrite what is left of it.
            if (!MoveAside(_path).ok) _savesRefused = true;
            return;
        }
    }
    for (const auto& line : parsed.skipped) Tag.Warning("Skipped a bad entry: " + line);
    // The raw bytes are kept because the skipped entries are not in _entries: the next save would
    // erase them, so Save first writes these bytes to a copy.
    if (!parsed.skipped.empty()) _withBadEntries = read.bytes;
    _entries = std::move(parsed.entries);
    Reindex();
}

// Positions in _index have to match _entries, so this runs after a change that moves entries;
// appending in Set only adds one position.
void Preferences::Reindex() {
    _index.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) _index[_entries[i].key] = i;
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto it = _index.find(std::string(key));
    return it == _index.end() ? nullptr : &_entries[it->second].value;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
    const auto it = _index.find(std::string(key));
    if (it == _index.end()) return;
    // Later entries move down by one: after b goes from a, b, c, the entry c is at 1 and not 2,
    // hence the rebuild.
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    _dirty = true;
}

void Preferences::DeleteAll() {
    if (_entries.empty()) return;
    _entries.clear();
    _index.clear();
    _dirty = true;
}

// There is no conversion between kinds: a key that holds a float gives the fallback here, as a
// missing key does.
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    const Value* v = Find(key);
    const auto* i = v != nullptr ? std::get_if<std::int32_t>(v) : nullptr;
    return i != nullptr ? *i : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    const auto* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Value* v = Find(key);
    const auto* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::string(fallback);
}

bool Preferences::Set(std::string_view rawKey, Value value) {
    if (rawKey.empty()) {
        Tag.Error("A preference needs a key");
        return false;
    }
    const std::string key = Utf8::SanitizeUtf8(rawKey);
    const auto it = _index.find(key);
    if (it != _index.end()) {
        Value& slot = _entries[it->second].value;
        // An equal value does not mark the store dirty, which spares a write. The kind counts too:
        // int 1 and float 1.0 differ.
        if (slot == value) return true;
        slot = std::move(value);  // another kind replaces the old one
    } else {
        _index.emplace(key, _entries.size());
        _entries.push_back({key, std::move(value)});
    }
    _dirty = true;
    return true;
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) { return Set(key, value); }

bool Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no number for NaN or infinity, and EntryValue would not take such an entry back on
    // the next load.
    if (!std::isfinite(value)) {
        Tag.Error(Format("Refused a non-finite value for \"{0}\"", Utf8::SanitizeUtf8(key)));
        return false;
    }
    return Set(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Set(key, Utf8::SanitizeUtf8(value));
}

FileWriteResult Preferences::Save() {
    if (_savesRefused) {
        if (!_refusalLogged) {
            _refusalLogged = true;
            Tag.Warning("Not saving the preferences: the file could not be read at start");
        }
        return {WriteStatus::IoError, "Saving is refused because the file could not be read", _path};
    }
    if (!_dirty) return FileWriteResult::Success(_path);
    if (!_withBadEntries.empty()) {
        // What the dropped entries held stays beside the file; without that
        // copy the file is not written.
        const MoveAsideResult copy = CopyAside(_path, _withBadEntries);
        if (!copy.ok) {
            return {WriteStatus::IoError, "The file with bad entries could not be copied aside: " + copy.osMessage,
                    _path};
        }
        // Dropped only after the copy succeeded; until then each Save tries the copy again and
        // leaves the file as it is.
        _withBadEntries.clear();
    }
    FileWriteResult r = WriteTextAtomic(_path, ToText(_entries));
    // After a failed write the store stays dirty, so the next Save tries again.
    if (r.Ok()) _dirty = false;
    else Tag.Error("Could not save the preferences: " + r.Describe());
    return r;
}

// The store is built and loaded at the first call, once even with several threads calling, as the
// language promises for a local static. If the file cannot be read, the object is still returned,
// empty.
Preferences& Preferences::Shared() {
    static std::unique_ptr<Preferences> shared = [] {
        auto p = std::make_unique<Preferences>(Folders::Join(Folders::PersistentDataPath(), "prefs.json"));
        p->Load();
        return p;
    }();
    return *shared;
}

}  // namespace Engine
