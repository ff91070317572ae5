#pragma once
// Sound settings as JSON: mixer groups by name, clips by their path under
// assets/, and the record forms of groups, toggles and ranges that audio
// events and the player's settings files hold.
//
//   assets/settings/AudioMixer.json
//     {"groups": [{"name": "Sounds", "volume": 1, "mute": false}],
//      "groupMixers": [{"group": 0, "mixer": "Sounds"}]}
//   a clip item of an event:   {"clip": "sounds/tone_440.ogg", ...}
//   a mixer field:             "audioMixer": "Sounds"   (null: none)
//
// Names and paths that resolve to nothing are reported as errors of the
// field and leave it empty; the rest of the file still applies.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio_montage/audio/AudioGroupID.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"

namespace Framework::Audio {

// The game's mixer groups, by name, for the process.
class AudioMixerGroups {
public:
    static Engine::AudioMixerGroup* Find(std::string_view name);
    // The group of that name, made on first request.
    static Engine::AudioMixerGroup* GetOrCreate(const std::string& name);
    static std::size_t Count();
    // Destroys every group (before the mixer goes).
    static void Clear();
};

// Clips named by their path under the streaming-assets folder, loaded once
// and kept for the process. The path must stay inside that folder.
class AudioClipFiles {
public:
    // Null with the reason when the path is not allowed, the file cannot be read or does not decode.
    static Engine::AudioClip* Load(const std::string& path, std::string& error);
    static void Clear();
};

struct AudioMixerGroupSettings {
    std::string name;
    float volume = 1.0f;
    bool mute = false;
    SA_JSON_FIELDS(AudioMixerGroupSettings, name, volume, mute)
};

struct AudioGroupMixerSettings {
    int group = 0;
    std::string mixer;
    SA_JSON_FIELDS(AudioGroupMixerSettings, group, mixer)
};

// "AudioMixer": the mixer groups and each audio group's default mixer group.
class AudioMixerSettings : public Engine::SettingsAsset {
    SA_TYPE(AudioMixerSettings, "Framework.Audio.AudioMixerSettings", Engine::SettingsAsset)

public:
    std::vector<AudioMixerGroupSettings> groups;
    std::vector<AudioGroupMixerSettings> groupMixers;
    SA_JSON_FIELDS(AudioMixerSettings, groups, groupMixers)

    // Makes (or updates) every listed mixer group; a repeated name keeps its first entry (warning).
    void Apply() const;
    // The default mixer group of an audio group id; none when unlisted or unknown.
    Engine::AudioMixerGroup* DefaultMixerFor(int groupId) const;
};

}  // namespace Framework::Audio

namespace Engine::Json {

template <>
struct ValueTraits<Engine::Ref<Engine::AudioMixerGroup>> {
    static void Write(const Engine::Ref<Engine::AudioMixerGroup>& value, Value& out);
    static bool Read(const Value& in, Engine::Ref<Engine::AudioMixerGroup>& value, std::string& error);
};

template <>
struct ValueTraits<Engine::Ref<Engine::AudioClip>> {
    static void Write(const Engine::Ref<Engine::AudioClip>& value, Value& out);
    static bool Read(const Value& in, Engine::Ref<Engine::AudioClip>& value, std::string& error);
};

SA_JSON_VALUE_FIELDS_(::Framework::Audio::AudioGroupField, id)
SA_JSON_VALUE_FIELDS_(::Framework::ToggleFloat, enabled, value)
SA_JSON_VALUE_FIELDS_(::Framework::Types::ToggleRangedFloat, enabled, value)
SA_JSON_VALUE_FIELDS_(::Framework::Types::ToggleRangedInt, enabled, value)

}  // namespace Engine::Json
