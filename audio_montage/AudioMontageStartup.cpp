/*
 * Hooks the sound module into the runtime's start-up stages and its frame loop. The reset stage
 * empties the static tables and registers the clip-dropping step to run again on quitting, so one
 * function serves both ends of a run. The other hooks reach the audio player or the catalogue only
 * when they fire.
 */
#include "audio_montage/AudioMontageStartup.h"

#include "audio_montage/audio/AssetAudioPlayers.h"
#include "audio_montage/audio/AudioClipCatalog.h"
#include "audio_montage/audio/AudioGroupID.h"
#include "audio_montage/audio/AudioJson.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "audio_montage/krax/KraxBackgroundEffects.h"
#include "audio_montage/krax/KraxManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "framework/utils/App.h"

namespace AudioMontage {

namespace {

// Loaded clips are engine objects: they go before the runtime does.
void DropLoadedClips() {
    // A loaded catalogue clip is shared between the player's table and the catalogue's kept list,
    // so both must be emptied before it is freed.
    Framework::Audio::AssetCatalogAudioPlayerExtensions::InitStatic();
    Framework::Audio::BundlesSystemAudioPlayerExtensions::InitStatic();
    Framework::Audio::AudioClipCatalog::Reset();
    Framework::Audio::AudioClipFiles::Clear();
    Framework::Audio::AudioMixerGroups::Clear();
    // Runtime copies of montage effects belong to the runtime's asset store.
    Krax::KraxManager::InitStatic();
    Krax::KraxBackgroundEffectManager::ReInitStatic();
    Krax::KraxAnimatedBackgroundEffect::ReleaseSharedMaterials();
}

void ResetStatics() {
    Framework::Audio::AudioGroupID::ReInitStatic();
    Framework::Audio::AudioSourcesPool::ReInitStatic();
    DropLoadedClips();
    Engine::Application::Quitting().Add(Engine::Delegate::Of(&DropLoadedClips));
}

}  // namespace

void RegisterStartupHooks(Engine::Runtime& runtime) {
    using Engine::StartupStage;
    runtime.Startup().Add(StartupStage::ResetStatics, "AudioMontage.ReInitStatic", &ResetStatics);
    // After the framework's own resets, which forget earlier hooks.
    runtime.Startup().Add(StartupStage::Registry, "AudioPlayer.PauseHooks", [] {
        // Both hooks look the player up at each call instead of holding a pointer. The pause hook
        // returns false when there is no player, which tells the caller that nothing was pushed;
        // the resume hook then does nothing.
        Framework::App::SetAudioPauseHooks(Framework::AudioPauseHooks{
            [](bool paused) {
                Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
                if (player == nullptr) return false;
                player->PushPaused(paused);
                return true;
            },
            [] {
                if (Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get()) player->PopPaused();
            }});
    });
    runtime.Startup().Add(StartupStage::AfterFirstScene, "AudioGroupID.MissionComplete",
                          [] { ::AudioGroupID::RegisterGameGroups(); });
    // Workers only store their results; this poll is what runs the completion handlers and so
    // starts the waiting sources.
    runtime.AddFrameHook(Engine::FrameSlot::AsyncCompletions, "AudioClipCatalog",
                         [] { Framework::Audio::AudioClipCatalog::PollCompletions(); });
}

}  // namespace AudioMontage
