#include "framework/data/JsonDataStorage.h"

#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/data/PersistentDataUtils.h"

namespace Framework {
namespace {

constexpr Engine::LogTag Tag{"[JsonDataStorage] "};

}  // namespace

void JsonDataStorage::RefuseSaves() {
    _savesRefused = true;
    _refusalLogged = false;
}

void JsonDataStorage::LoadData() {
    if (_loaded) return;
    // Set first, so neither a failed load nor the Save of a first-time load
    // starts another one.
    _loaded = true;
    _savesRefused = false;
    _refusalLogged = false;
    _setAsidePath.clear();

    CreateDataInstance();

    try {
        Engine::FileReadResult read = PersistentDataUtils::ReadBytes(dataPath);
        if (read.Ok()) {
            _readPath = read.path;
            try {
                Deserialize(read.bytes);
            } catch (const std::exception& e) {
                Tag.Error("Couldn't deserialize data! " + Engine::FullDescription(e));
                // What the player had is kept beside the new file, and the
                // record starts clean rather than half-read.
                const Engine::MoveAsideResult moved = Engine::MoveAside(read.path);
                if (moved.ok) _setAsidePath = moved.newPath;
                else RefuseSaves();
                CreateDataInstance();
            }
            _readPath.clear();
        } else if (read.status == Engine::ReadStatus::Missing) {
            try {
                OnFirstTimeLoaded();
                Save();
            } catch (const std::exception& e) {
                Tag.Error("Error while deserializing json data. Exception: " + Engine::FullDescription(e));
            }
        } else {
            // A read error is not a missing file: keep the defaults in memory
            // and never write them over the player's file.
            Tag.Error("Data loading error! " + read.Describe());
            RefuseSaves();
        }
        OnDataLoaded();
    } catch (const std::exception& e) {
        Tag.Error("Data loading error! " + Engine::FullDescription(e));
    }
}

bool JsonDataStorage::KeepCopyAside(std::span<const std::uint8_t> bytes) {
    if (_readPath.empty()) {
        Tag.Error("A copy is set aside only while a file is read");
        return false;
    }
    const Engine::MoveAsideResult copied = Engine::CopyAside(_readPath, bytes);
    if (copied.ok) {
        _setAsidePath = copied.newPath;
        return true;
    }
    RefuseSaves();
    return false;
}

bool JsonDataStorage::Save() {
    LoadData();
    if (_savesRefused) {
        if (!_refusalLogged) {
            _refusalLogged = true;
            Tag.Error("Not saving " + PersistentDataUtils::GetFullPersistentPath(dataPath) +
                      ": the file could not be read or set aside, so it is kept as it was");
        }
        return false;
    }
    std::optional<Engine::Bytes> bytes;
    try {
        bytes = Serialize();
    } catch (const std::exception& e) {
        Tag.Error("Error while serialize data! " + Engine::FullDescription(e));
        return false;
    }
    if (bytes && !PersistentDataUtils::SaveBytesArray(dataPath, *bytes)) return false;
    // The event catches and logs a failing listener itself.
    onDataSaved.Invoke();
    return true;
}

void JsonDataStorage::ResetData(bool alsoResetAsFirstTime) {
    ResetData();
    if (alsoResetAsFirstTime) OnFirstTimeLoaded();
}

}  // namespace Framework
