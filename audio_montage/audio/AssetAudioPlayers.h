#pragma once
// Plays clips named by an asset reference instead of a loaded clip: the first
// play of a reference starts one load and at once returns a handle on a
// source flagged as playing without a clip; plays during the load get their
// own such handles and queue; the load's completion starts the first request,
// then the queued ones in call order, each with its own values. Once loaded
// the clip stays cached and plays go straight to AudioPlayer::PlayAudio. A
// failed load is logged and forgotten (the next play tries again), and every
// source that waited for it finishes (OnFinished(false), back to the pool)
// instead of staying "playing" in silence.
//
// Two variants with separate tables: the sound catalogue (AudioClipCatalog,
// keys are paths under assets/) and the asset-bundle system (the clip's bytes
// travel as a TextAsset and are decoded once).
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "audio_montage/audio/AudioClipCatalog.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "framework/bundles/BundleAssetRef.h"
#include "framework/bundles/BundleSystem.h"

namespace Framework::Audio {

// A catalogue reference: the clip's path under assets/.
class AssetReferenceAudioClip {
public:
    explicit AssetReferenceAudioClip(std::string key) : _key(std::move(key)) {}
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

struct PlayAudioRequestData {
    AudioSourceExRef audioSourceEx;
    float volume = 1.0f;
    float pan = 0.0f;
    int loops = 0;
    float playFromPos = 0.0f;
    float pitch = 1.0f;
    float delaySeconds = 0.0f;
    Engine::Ref<Engine::AudioMixerGroup> audioMixerGroup;
    bool ignorePlayInterval = false;
};

class AssetCatalogAudioPlayerExtensions {
public:
    static AudioSourceExRef PlayAudio(AudioPlayer& player, const AssetReferenceAudioClip& clipAsset,
                                      const AudioGroupRefPtr& audioGroup, float volume = 1.0f, float pan = 0.0f,
                                      int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                                      float delaySeconds = 0.0f, Engine::AudioMixerGroup* audioMixerGroup = nullptr,
                                      bool ignorePlayInterval = false);
    static void InitStatic();
    static std::size_t LoadCount() { return _audioAsyncOperationHandles.size(); }

private:
    static void PlayLoadedAudioClip(const AssetReferenceAudioClip* clipAsset, PlayAudioRequestData first,
                                    const std::shared_ptr<AudioClipLoad>& op);
    static inline std::map<const AssetReferenceAudioClip*, std::shared_ptr<AudioClipLoad>> _audioAsyncOperationHandles;
    static inline std::map<const AssetReferenceAudioClip*, std::deque<PlayAudioRequestData>> _audioQueuedForPlay;
};

class BundlesSystemAudioPlayerExtensions {
public:
    static AudioSourceExRef PlayAudio(AudioPlayer& player, const BundlesSystem::BundleAssetAudioClipRef& clipAsset,
                                      const AudioGroupRefPtr& audioGroup, float volume = 1.0f, float pan = 0.0f,
                                      int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                                      float delaySeconds = 0.0f, Engine::AudioMixerGroup* audioMixerGroup = nullptr,
                                      bool ignorePlayInterval = false);
    static void InitStatic();
    static std::size_t LoadCount() { return _audioAsyncOperationHandles.size(); }

    // The bundle's load of the clip (the bundle decodes it, once).
    struct Load {
        BundlesSystem::AsyncOperationHandlePtr<Engine::AudioClip> handle;
        std::string reason;
        bool Done() const { return handle->IsCompleted() || handle->IsFail(); }
        bool Failed();
        Engine::AudioClip* Clip() const { return handle->IsCompleted() ? handle->Result() : nullptr; }
    };

private:
    static void PlayLoadedAudioClip(const BundlesSystem::BundleAssetAudioClipRef* clipAsset,
                                    PlayAudioRequestData first, const std::shared_ptr<Load>& op);
    static inline std::map<const BundlesSystem::BundleAssetAudioClipRef*, std::shared_ptr<Load>>
        _audioAsyncOperationHandles;
    static inline std::map<const BundlesSystem::BundleAssetAudioClipRef*, std::deque<PlayAudioRequestData>>
        _audioQueuedForPlay;
};

}  // namespace Framework::Audio
