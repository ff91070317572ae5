// Hostile sound settings: any AudioMixer text is applied (its groups made and
// dropped again), then any audio event text is read over an event whose
// mixer names resolve against those groups. Clip paths outside the assets
// folder must be refused; nothing may crash.
#include <cstdint>
#include <string_view>

#include "audio_montage/audio/AudioEvent.h"
#include "audio_montage/audio/AudioJson.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    // The two texts are split at the first NUL byte.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    const std::string_view mixerText = all.substr(0, split);
    const std::string_view eventText = split == std::string_view::npos ? std::string_view{} : all.substr(split + 1);

    Framework::Audio::AudioMixerSettings mixer;
    (void)Engine::Json::ReadOver(mixerText, mixer);
    if (mixer.groups.size() <= 64) mixer.Apply();
    for (const auto& m : mixer.groupMixers) (void)mixer.DefaultMixerFor(m.group);

    Framework::Audio::SequenceAudioEvent event;
    (void)Engine::Json::ReadOver(eventText, event);
    (void)Engine::Json::ToText(event);
    Framework::Audio::AudioMixerGroups::Clear();
    Framework::Audio::AudioClipFiles::Clear();
    return 0;
}
