/*
 * Turns the options record into the bytes of the settings file and back, and passes sound and
 * vibration on to the audio player and the haptics. Deserialize changes the record only once the
 * text has parsed; OnDataLoaded then applies the result to both and sets or clears the notice. The
 * setters work on the record in memory without loading it first, so a load that comes later can
 * replace what they set.
 */
#include "shell/profile/GameSettings.h"

#include <cstring>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace Shell {
namespace {

constexpr Engine::LogTag Tag{"[GameSettings] "};
constexpr std::size_t VersionSize = 4;

// The caller must make sure that four bytes exist at the offset. Bytes are taken from the highest
// down: 2C 01 00 00 gives 0x12C, which is 300.
std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(u);
}

void WriteInt32(Engine::Bytes& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The audio player reads as none once it went at quit.
void ApplySound(bool soundEnabled) {
    if (Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get()) player->SetMuted(!soundEnabled);
}

}  // namespace

GameSettings::GameSettingsData& GameSettings::Data() {
    LoadData();
    return _data;
}

void GameSettings::SetKraxEnabled(bool value) {
    if (_data.kraxMontageEnabled == value) return;
    _data.kraxMontageEnabled = value;
    onKraxEffectsStateChanged.Invoke();
    Save();
}

void GameSettings::SetSound(bool value) {
    _data.soundEnabled = value;
    ApplySound(value);
}

void GameSettings::SetVibration(bool value) {
    _data.vibrationEnabled = value;
    Engine::Haptics::SetEnabled(value);
}

void GameSettings::CreateDataInstance() { _data = GameSettingsData{}; }

void GameSettings::Deserialize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < VersionSize) {
        throw Engine::FormatError(Engine::Format("The settings file is {0} bytes long, too short for its version",
                                                 bytes.size()));
    }
    const std::int32_t version = ReadInt32(bytes, 0);
    // Any other number, 9 for instance, goes on to the JSON reader.
    if (version == 1) {
        // Its binary record belonged to a serializer this game does not have.
        throw Engine::FormatError("The settings file has version 1, whose binary form this game cannot read");
    }
    const std::string_view text = Engine::AsText(bytes.subspan(VersionSize));
    if (text.empty()) return;  // the record defaults stay

    // Read into a scratch record: a text that does not parse applies nothing.
    GameSettingsData read = _data;
    // Failed means that the text as a whole is unusable; not Ok without Failed means that single
    // fields had problems and the rest still counts.
    const Engine::Json::ReadResult r = Engine::Json::ReadOver(text, read);
    if (r.Failed()) throw Engine::FormatError("The settings text is not a settings record: " + r.error);
    if (!r.Ok()) Tag.Warning("Some settings kept their defaults: " + r.Describe());
    _data = read;
}

std::optional<Engine::Bytes> GameSettings::Serialize() {
    const Engine::Json::WriteResult w = Engine::Json::ToText(_data);
    if (!w.ok) throw Engine::InvalidOperationError(w.error);
    Engine::Bytes out;
    out.reserve(VersionSize + w.text.size());
    WriteInt32(out, Version);
    out.insert(out.end(), w.text.begin(), w.text.end());
    return out;
}

// These values replace the record defaults on a first start; a damaged file does not get them, so
// there controlMode stays Arrow.
void GameSettings::OnFirstTimeLoaded() {
    _data.firstPlay = true;
    _data.vibrationEnabled = false;
    _data.controlMode = ControlMode::FloatingJoystick;
}

void GameSettings::OnDataLoaded() {
    Engine::Haptics::SetEnabled(_data.vibrationEnabled);
    ApplySound(_data.soundEnabled);
    if (!SetAsidePath().empty()) {
        // Any damage to the settings file leaves the record defaults in play.
        _notice.Set({dataPath, SetAsidePath(), false, "the options are back to their defaults."});
    } else {
        _notice.Clear();
    }
}

}  // namespace Shell
