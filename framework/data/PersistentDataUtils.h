#pragma once
// Whole files under the persistent-data folder. A sub-path is joined to the
// folder with one "/" and may name subfolders, which are never created: a
// write into a missing one fails and is logged.
//
// Failures are logged with the failure's own description and give the empty
// result; a missing file is not a failure and logs nothing. Every write goes
// through the engine's atomic write, so a crash mid-write leaves the old file.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace Framework {

class PersistentDataUtils {
public:
    PersistentDataUtils() = delete;

    static std::string GetFullPersistentPath(std::string_view subPath);

    // The read with its kind (Ok, Missing, Unreadable), for callers that must
    // not take a read error for a missing file. Logs nothing.
    static Engine::FileReadResult ReadBytes(std::string_view subPath);

    // None when the file is missing (silently) or unreadable (logged).
    static std::optional<Engine::Bytes> LoadBytesArray(std::string_view subPath);
    // False, logged, and the old file untouched when the write fails.
    static bool SaveBytesArray(std::string_view subPath, std::span<const std::uint8_t> bytes);

    // UTF-8 unless a byte-order mark says otherwise; false and empty text
    // when missing or unreadable.
    static bool LoadTextFile(std::string_view subPath, std::string& text);
    // UTF-8 without a byte-order mark.
    static bool SaveTextData(std::string_view subPath, std::string_view data);

    // A new record from the file's record JSON; false and no record when the
    // file is missing or does not read.
    template <typename T>
    static bool LoadData(std::string_view subPath, std::optional<T>& obj) {
        obj.reset();
        std::string text;
        if (!LoadTextFile(subPath, text)) return false;
        T fresh{};
        const Engine::Json::ReadResult r = Engine::Json::ReadOver(text, fresh);
        if (r.Failed()) {
            Engine::Log::Error(r.Describe());
            return false;
        }
        if (!r.Ok()) Engine::Log::Warning(r.Describe());
        obj.emplace(std::move(fresh));
        return true;
    }

    // Reads the file over the fields of obj. False with obj untouched when
    // missing; false on a failed read, which applies nothing.
    template <typename T>
    static bool LoadDataOverwrite(std::string_view subPath, T& obj) {
        std::string text;
        if (!LoadTextFile(subPath, text)) return false;
        const Engine::Json::ReadResult r = Engine::Json::ReadOver(text, obj);
        if (r.Failed()) {
            Engine::Log::Error(r.Describe());
            return false;
        }
        if (!r.Ok()) Engine::Log::Warning(r.Describe());
        return true;
    }

    template <typename T>
    static bool SaveData(std::string_view subPath, T& obj) {
        const Engine::Json::WriteResult w = Engine::Json::ToText(obj);
        if (!w.ok) {
            Engine::Log::Error(w.error);
            return false;
        }
        return SaveTextData(subPath, w.text);
    }

    static bool IsDataExist(std::string_view subPath);
    static void RemoveData(std::string_view subPath);
};

}  // namespace Framework
