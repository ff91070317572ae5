#pragma once
// The preferences store: small typed values under string keys (consent
// answers, launch counts, best scores), kept in prefs.json in the persistent
// folder:
//   {"version":1,"prefs":{"Zentiq.AppLaunchCount":{"i":3},"a":{"f":0.5},"b":{"s":"x"}}}
// Keys keep their insertion order. A key holds one kind at a time; reading it
// as another kind gives the fallback. Writes are visible at once and durable
// at Save, which writes atomically and only when something changed.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/io/Files.h"

namespace Engine {

class Preferences {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // The parse of a file's text, without touching any file.
    struct Parsed {
        enum class Status : std::uint8_t { Ok, Corrupt, UnknownVersion };
        Status status = Status::Ok;
        std::string reason;                // why it is corrupt or unknown
        std::vector<Entry> entries;        // in file order, bad entries left out
        std::vector<std::string> skipped;  // one line per bad entry
    };
    static Parsed ParseText(std::string_view text);
    // The file's text for these entries.
    static std::string ToText(const std::vector<Entry>& entries);

    // A store on this file; nothing is read until Load.
    explicit Preferences(std::string path);

    // Reads the file. Missing: empty. Corrupt: set aside (MoveAside), empty,
    // logged. Bad entries: left out, logged, and the file is copied aside
    // (CopyAside) before the next save writes it without them. Unreadable, or written by a newer version: empty, logged, and
    // every Save is refused for this run, so that a passing read error can
    // never overwrite the player's answers.
    void Load();

    const std::string& Path() const { return _path; }
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // False, logged and nothing stored for an empty key or a non-finite float.
    // Invalid UTF-8 in keys and strings is replaced.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // Writes the file when something changed since the last good save.
    [[nodiscard]] FileWriteResult Save();

    bool IsDirty() const { return _dirty; }
    bool SavesRefused() const { return _savesRefused; }
    const std::vector<Entry>& Entries() const { return _entries; }

    // The game's store: <persistent folder>/prefs.json, loaded on first use.
    static Preferences& Shared();

private:
    const Value* Find(std::string_view key) const;
    bool Set(std::string_view key, Value value);
    void Reindex();

    std::string _path;
    // The file as read when it had bad entries, copied aside before the first
    // save writes it without them.
    Bytes _withBadEntries;
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
    bool _dirty = false;
    bool _savesRefused = false;
    bool _refusalLogged = false;
};

}  // namespace Engine
