#pragma once
// The player's options: sound, vibration, control mode, the montage switch
// and a few one-time flags, kept in "settings.dat" in the persistent folder.
//
// The file, version 2 (all integers little-endian):
//
//   offset 0   int32 2
//   offset 4   the compact JSON of GameSettingsData up to the end of the file
//              (no length field), keys in declaration order:
//              {"soundEnabled":true,...,"controlMode":3}
//
// Reading: an empty text after the version keeps the record defaults (which
// are not the first-start values: controlMode Arrow, not FloatingJoystick);
// a field of the wrong kind keeps its default with a warning; a control mode
// out of range is clamped to 0..3 with a warning. Version 1 files held a
// binary record whose layout no build can read: they are set aside like a
// corrupt file, the error naming the version, and the defaults are used. A
// file under 4 bytes or text that is not a JSON object is corrupt. A file set
// aside leaves a notice for the main menu naming the copy.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "arena/world/WorldServices.h"
#include "engine/core/Event.h"
#include "engine/io/Json.h"
#include "framework/data/JsonDataStorage.h"
#include "shell/profile/ClampedEnumJson.h"
#include "shell/profile/DataFileNotice.h"

namespace Shell {

enum class ControlMode : std::int32_t { Joystick = 0, Arrow = 1, Free = 2, FloatingJoystick = 3 };

}  // namespace Shell

template <>
struct Engine::Json::ValueTraits<Shell::ControlMode> : Shell::ClampedEnumJson<Shell::ControlMode, 0, 3> {};

namespace Shell {

class GameSettings : public Framework::JsonDataStorage, public Arena::IMontageSettings {
    SA_SETTINGS(GameSettings, "Shell.GameSettings", Framework::JsonDataStorage, Arena::IMontageSettings)

public:
    static constexpr std::int32_t Version = 2;
    static constexpr const char* AssetName = "GameSettings";
    static constexpr const char* FileName = "settings.dat";

    class GameSettingsData {
    public:
        bool soundEnabled = true;
        bool vibrationEnabled = false;
        bool firstPlay = true;
        bool swapControls = true;
        bool tutorialFinished = false;
        bool kraxMontageAksPopupShown = false;
        bool kraxMontageEnabled = true;
        bool settingsOpened = false;
        ControlMode controlMode = ControlMode::Arrow;
        SA_JSON_FIELDS(GameSettingsData, soundEnabled, vibrationEnabled, firstPlay, swapControls, tutorialFinished,
                       kraxMontageAksPopupShown, kraxMontageEnabled, settingsOpened, controlMode)
    };

    // Raised when the montage switch changes.
    Engine::Event<> onKraxEffectsStateChanged;

    GameSettings() { dataPath = FileName; }
    GameSettings(const GameSettings&) = default;

    // Loads first when needed. Callers change the record and Save.
    GameSettingsData& Data();

    // The three properties read the record as it is (held by value, so an
    // early read gives the defaults); the settings load at start-up.
    bool KraxEnabled() const { return _data.kraxMontageEnabled; }
    // A change is stored, announced, then saved; the same value does nothing.
    void SetKraxEnabled(bool value);
    bool Sound() const { return _data.soundEnabled; }
    // Mutes the audio player at once; the settings menu saves on close.
    void SetSound(bool value);
    bool Vibration() const { return _data.vibrationEnabled; }
    // Switches vibration at once; the settings menu saves on close.
    void SetVibration(bool value);

    // Set when a load set the file aside; the main menu takes it.
    DataFileNoticeSlot& Notice() { return _notice; }

    bool KraxMontageEnabled() const override { return KraxEnabled(); }
    Engine::Event<>& OnKraxEffectsStateChanged() override { return onKraxEffectsStateChanged; }

    // The asset's editor data: {"dataPath":"settings.dat"}.
    SA_JSON_FIELDS(GameSettings, dataPath)

protected:
    void CreateDataInstance() override;
    void Deserialize(std::span<const std::uint8_t> bytes) override;
    std::optional<Engine::Bytes> Serialize() override;
    void OnFirstTimeLoaded() override;
    void OnDataLoaded() override;

private:
    GameSettingsData _data;
    DataFileNoticeSlot _notice;
};

}  // namespace Shell
