#pragma once
// Base of the game's data files (the player profile, the game settings). The
// derived class owns its record and turns it into the file's bytes and back;
// this class decides when the file is read and written, in which order the
// hooks run and what survives a failure:
//
//   first start   CreateDataInstance, OnFirstTimeLoaded, Serialize (saved), OnDataLoaded
//   later starts  CreateDataInstance, Deserialize, OnDataLoaded
//
// The file is read once per enable of the asset, on the first LoadData (the
// record's accessors call it). A player must never lose what they earned, so:
// - a file that exists but cannot be read is left alone: the defaults stay in
//   memory, no first-time values are written and every Save is refused until
//   the asset is enabled again;
// - a file that fails to decode is moved aside ("<name>.corrupt-<time>") and
//   logged before anything is written in its place, and the record starts
//   again from CreateDataInstance;
// - saves are atomic, and a failed save returns false without raising
//   onDataSaved.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Event.h"
#include "engine/io/Files.h"
#include "framework/data/ResetableSettingsAsset.h"

namespace Framework {

class JsonDataStorage : public ResetableSettingsAsset {
    SA_TYPE(JsonDataStorage, "Framework.JsonDataStorage", ResetableSettingsAsset)

public:
    // Raised after every save that worked (and when Serialize had nothing to
    // write); never after a failed one.
    Engine::Event<> onDataSaved;
    // Relative to the persistent-data folder; each asset needs its own.
    std::string dataPath = "data.txt";

    // Loads the file unless loaded since the last enable. Failures are
    // logged; a failure of CreateDataInstance reaches the caller.
    void LoadData();
    // Loads first when needed, then writes the whole record. False when
    // nothing could be written (refused, Serialize failed, write failed).
    bool Save();
    // ResetData(), then OnFirstTimeLoaded() when asked. Does not save.
    void ResetData(bool alsoResetAsFirstTime);

    bool IsLoaded() const { return _loaded; }
    // True after a load met a file it could not read or set aside.
    bool SavesRefused() const { return _savesRefused; }
    // Where the last load moved a file that failed to decode; empty when it
    // moved none. Menus name it when they tell the player.
    const std::string& SetAsidePath() const { return _setAsidePath; }

protected:
    JsonDataStorage() = default;
    JsonDataStorage(const JsonDataStorage&) = default;

    void OnInit() override { _loaded = false; }

    // Puts first-time values into the fresh record.
    virtual void OnFirstTimeLoaded() {}
    // Resets the record. A derived class that overrides it should add
    // `using JsonDataStorage::ResetData;` to keep the flagged form visible.
    virtual void ResetData() {}
    // A fresh record with its defaults.
    virtual void CreateDataInstance() = 0;
    // Fills the record from the whole file; throws when the bytes do not decode.
    virtual void Deserialize(std::span<const std::uint8_t> data) = 0;
    // The whole new file, or none to write nothing.
    virtual std::optional<Engine::Bytes> Serialize() = 0;
    // Runs at the end of every load.
    virtual void OnDataLoaded() {}

    // For a Deserialize that keeps what it could read of a damaged file and
    // returns normally: writes the file as read beside it, named like a file
    // set aside, so the next save cannot replace the player's bytes, and
    // records it as SetAsidePath(). When the copy cannot be written every
    // save is refused, as for an unreadable file. Only during Deserialize.
    bool KeepCopyAside(std::span<const std::uint8_t> bytes);

private:
    void RefuseSaves();

    bool _loaded = false;
    bool _savesRefused = false;
    bool _refusalLogged = false;
    std::string _setAsidePath;
    std::string _readPath;  // the file being deserialized
};

}  // namespace Framework
