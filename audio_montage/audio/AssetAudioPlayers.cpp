/*
 * Turns a play by reference into a pending request and later into a started source. PlayAudio
 * looks for the reference's load in a static table: a finished load is played at once, a running
 * one gets the request queued, and a missing one is started with a completion handler that carries
 * the first request. The handler leads through PlayLoadedAudioClip to Playback, whose steps serve
 * both the catalogue and the bundle variant. Each variant has its own two tables, one of loads and
 * one of queued requests, and InitStatic empties both.
 */
#include "audio_montage/audio/AssetAudioPlayers.h"

#include "engine/core/Log.h"

namespace Framework::Audio {

namespace {

// A request's source still waits for its clip: valid, flagged as playing, not disposed, no clip.
AudioSourceEx* Waiting(const PlayAudioRequestData& r) {
    AudioSourceEx* s = r.audioSourceEx.Source();
    // The state is tested when the load ends, not when the play was asked for, because the caller
    // may have stopped the source in between. Such a request is skipped without any removal from
    // the queue.
    if (s == nullptr || !s->IsPlaying() || s->IsDisposed() || s->Clip() != nullptr) return nullptr;
    return s;
}

// Gives a waiting source its clip and starts it with the request's values.
void StartWaiting(const PlayAudioRequestData& r, Engine::AudioClip* clip) {
    AudioSourceEx* s = Waiting(r);
    if (s == nullptr) return;
    s->SetClip(clip);
    // A source that is already fading is not passed to Play. If its fade was to end in a pause, it
    // is paused as soon as the clip arrives, without waiting for the fade to run out.
    if (!s->IsFading()) {
        // Refused by the throttle: the source finishes rather than waiting silently forever.
        if (!s->Play(r.volume, r.pan, r.loops, r.playFromPos, r.pitch, r.delaySeconds, r.audioMixerGroup.Get(),
                     r.ignorePlayInterval)) {
            s->FinishWithoutSound();
        }
    } else if (s->FadingCompleteAction() == AudioFadeEffectCompleteAction::Pause) {
        s->SetPaused(true);
    }
}

// A failed load: every source that waited for it ends now.
void FinishWaiting(const PlayAudioRequestData& r) {
    if (AudioSourceEx* s = Waiting(r)) s->FinishWithoutSound();
}

PlayAudioRequestData Request(AudioSourceExRef handle, float volume, float pan, int loops, float playFromPos,
                             float pitch, float delaySeconds, Engine::AudioMixerGroup* mixer,
                             bool ignorePlayInterval) {
    // The values are matched to the struct's fields by position. Several neighbours are floats, so
    // a change of order in PlayAudioRequestData would still compile and mix up, say, pan and
    // volume.
    return PlayAudioRequestData{handle, volume, pan, loops, playFromPos, pitch, delaySeconds, mixer,
                                ignorePlayInterval};
}

// The shared steps of both variants, over a table of loads keyed by reference.
template <typename Key, typename Op, typename Status>
struct Playback {
    // Both tables are keyed by the address of the reference object, not by its text, so two
    // references to the same path load separately. The object must still exist when its load ends,
    // as the failure path reads its key or guid. Playback itself only borrows the tables and is
    // made anew for each call.
    std::map<const Key*, std::shared_ptr<Op>>& handles;
    std::map<const Key*, std::deque<PlayAudioRequestData>>& queued;

    void Fail(const Key* key, const std::string& message) {
        Engine::Log::Error(message);
        // The load is forgotten before any source is finished, so a listener that plays the same
        // reference again starts a new load instead of finding the failed one.
        handles.erase(key);
        if (auto it = queued.find(key); it != queued.end()) {
            // The requests are moved out first: one queued by a listener during the loop belongs
            // to a newer load and must not be finished with these.
            std::deque<PlayAudioRequestData> waiting = std::move(it->second);
            it->second.clear();
            for (const auto& r : waiting) FinishWaiting(r);
        }
    }

    void Completed(const Key* key, const PlayAudioRequestData& first, Engine::AudioClip* clip) {
        // The first request is not in the queue; it travels with the completion handler and goes
        // ahead of the queued ones to keep call order.
        StartWaiting(first, clip);
        auto it = queued.find(key);
        if (it == queued.end()) return;
        // Requests are taken one by one: a started source's listeners may queue more.
        while (!it->second.empty()) {
            PlayAudioRequestData r = it->second.front();
            it->second.pop_front();
            StartWaiting(r, clip);
            // The entry is looked up again after each start because a listener may have emptied
            // the tables, which would leave the old iterator dangling.
            it = queued.find(key);
            if (it == queued.end()) return;
        }
    }

    void Queue(const Key* key, PlayAudioRequestData request) { queued[key].push_back(std::move(request)); }
};

}  // namespace

// ---- the catalogue ----

AudioSourceExRef AssetCatalogAudioPlayerExtensions::PlayAudio(AudioPlayer& player,
                                                              const AssetReferenceAudioClip& clipAsset,
                                                              const AudioGroupRefPtr& audioGroup, float volume,
                                                              float pan, int loops, float playFromPos, float pitch,
                                                              float delaySeconds,
                                                              Engine::AudioMixerGroup* audioMixerGroup,
                                                              bool ignorePlayInterval) {
    Playback<AssetReferenceAudioClip, AudioClipLoad, int> playback{_audioAsyncOperationHandles, _audioQueuedForPlay};
    const AssetReferenceAudioClip* key = &clipAsset;
    if (auto it = _audioAsyncOperationHandles.find(key); it != _audioAsyncOperationHandles.end()) {
        const std::shared_ptr<AudioClipLoad> op = it->second;
        if (op->Failed()) {
            // This call gets an empty handle and no retry of its own. Fail has erased the entry,
            // so the call after it starts a new load.
            playback.Fail(key, "Failed to load audio clip. " + clipAsset.Key());
            return AudioSourceExRef(nullptr);
        }
        if (op->Succeeded()) {
            return player.PlayAudio(op->Result(), audioGroup, volume, pan, loops, playFromPos, pitch, delaySeconds,
                                    audioMixerGroup, ignorePlayInterval);
        }
        AudioSourceExRef handle = player.GetAudioSourceAndFlagItAsPlaying(audioGroup, true);
        playback.Queue(key, Request(handle, volume, pan, loops, playFromPos, pitch, delaySeconds, audioMixerGroup,
                                    ignorePlayInterval));
        return handle;
    }
    std::shared_ptr<AudioClipLoad> op = AudioClipCatalog::LoadAsync(clipAsset.Key());
    _audioAsyncOperationHandles[key] = op;
    AudioSourceExRef handle = player.GetAudioSourceAndFlagItAsPlaying(audioGroup, true);
    // The request is copied into the handler below, so the caller's arguments need not outlive
    // this call; the clip reference itself is kept only as a pointer.
    const PlayAudioRequestData first =
        Request(handle, volume, pan, loops, playFromPos, pitch, delaySeconds, audioMixerGroup, ignorePlayInterval);
    op->AddCompleteHandler([key, first](AudioClipLoad& done) {
        auto it = _audioAsyncOperationHandles.find(key);
        // Comparing the operation as well as the key matters: after a reset the same reference may
        // already have a new load, and the old one's completion must not act on it.
        if (it == _audioAsyncOperationHandles.end() || it->second.get() != &done) return;  // a reset dropped it
        PlayLoadedAudioClip(key, first, it->second);
    });
    return handle;
}

void AssetCatalogAudioPlayerExtensions::PlayLoadedAudioClip(const AssetReferenceAudioClip* clipAsset,
                                                            PlayAudioRequestData first,
                                                            const std::shared_ptr<AudioClipLoad>& op) {
    Playback<AssetReferenceAudioClip, AudioClipLoad, int> playback{_audioAsyncOperationHandles, _audioQueuedForPlay};
    if (op->Failed()) {
        // Fail finishes only the queued requests, so the first one has to be ended here.
        FinishWaiting(first);
        playback.Fail(clipAsset, "Failed to load audio clip. " + clipAsset->Key());
        return;
    }
    playback.Completed(clipAsset, first, op->Result());
}

void AssetCatalogAudioPlayerExtensions::InitStatic() {
    // Requests still queued are dropped without being started or finished. A completion that
    // arrives later finds no entry and returns.
    _audioAsyncOperationHandles.clear();
    _audioQueuedForPlay.clear();
}

// ---- the bundle system ----

bool BundlesSystemAudioPlayerExtensions::Load::Failed() {
    // Failed also fills in the reason, so it has to be called before the reason is read. The first
    // reason found is kept by later calls.
    if (handle->IsFail()) {
        if (reason.empty()) reason = handle->Error();
        return true;
    }
    if (handle->IsCompleted() && Clip() == nullptr) {
        // The guid names an asset of another kind.
        if (reason.empty()) reason = "the bundle holds no sound under this guid";
        return true;
    }
    return false;
}

namespace {
std::string BundleFailure(const BundlesSystem::BundleAssetAudioClipRef& ref, const std::string& reason) {
    std::string message = "Failed to load audio clip. " + ref.Guid();
    // A known reason goes on a second line, as in "Failed to load audio clip. clip-bad" followed
    // by the decoder's message; with no reason the message stays on one line.
    if (!reason.empty()) message += "\n" + reason;
    return message;
}
}  // namespace

AudioSourceExRef BundlesSystemAudioPlayerExtensions::PlayAudio(
    AudioPlayer& player, const BundlesSystem::BundleAssetAudioClipRef& clipAsset, const AudioGroupRefPtr& audioGroup,
    float volume, float pan, int loops, float playFromPos, float pitch, float delaySeconds,
    Engine::AudioMixerGroup* audioMixerGroup, bool ignorePlayInterval) {
    Playback<BundlesSystem::BundleAssetAudioClipRef, Load, int> playback{_audioAsyncOperationHandles,
                                                                          _audioQueuedForPlay};
    const BundlesSystem::BundleAssetAudioClipRef* key = &clipAsset;
    if (auto it = _audioAsyncOperationHandles.find(key); it != _audioAsyncOperationHandles.end()) {
        const std::shared_ptr<Load> op = it->second;
        // Done covers completion without a clip too, which Failed then reports as an error, so
        // Clip below is not null.
        if (op->Done()) {
            if (op->Failed()) {
                playback.Fail(key, BundleFailure(clipAsset, op->reason));
                return AudioSourceExRef(nullptr);
            }
            return player.PlayAudio(op->Clip(), audioGroup, volume, pan, loops, playFromPos, pitch, delaySeconds,
                                    audioMixerGroup, ignorePlayInterval);
        }
        AudioSourceExRef handle = player.GetAudioSourceAndFlagItAsPlaying(audioGroup, true);
        playback.Queue(key, Request(handle, volume, pan, loops, playFromPos, pitch, delaySeconds, audioMixerGroup,
                                    ignorePlayInterval));
        return handle;
    }
    auto op = std::make_shared<Load>();
    op->handle = BundlesSystem::BundleSystem::LoadAsset(clipAsset);
    // The entry must be in the table and the source flagged as playing before the handler is
    // added: it may run inside that call, and it ignores a load it cannot find in the table. The
    // handle returned at the end may therefore already have its clip, or have finished.
    _audioAsyncOperationHandles[key] = op;
    AudioSourceExRef handle = player.GetAudioSourceAndFlagItAsPlaying(audioGroup, true);
    const PlayAudioRequestData first =
        Request(handle, volume, pan, loops, playFromPos, pitch, delaySeconds, audioMixerGroup, ignorePlayInterval);
    // An operation that has already ended (loaded before, or not found) runs this at once.
    static_cast<BundlesSystem::AsyncOperationHandle<>&>(*op->handle)
        .AddCompleteHandler([key, first, weak = std::weak_ptr<Load>(op)](BundlesSystem::AsyncOperationHandle<>&) {
            std::shared_ptr<Load> load = weak.lock();
            auto it = _audioAsyncOperationHandles.find(key);
            if (!load || it == _audioAsyncOperationHandles.end() || it->second != load) return;
            PlayLoadedAudioClip(key, first, load);
        });
    return handle;
}

void BundlesSystemAudioPlayerExtensions::PlayLoadedAudioClip(const BundlesSystem::BundleAssetAudioClipRef* clipAsset,
                                                             PlayAudioRequestData first,
                                                             const std::shared_ptr<Load>& op) {
    Playback<BundlesSystem::BundleAssetAudioClipRef, Load, int> playback{_audioAsyncOperationHandles,
                                                                          _audioQueuedForPlay};
    if (op->Failed()) {
        // As in the catalogue variant, the first request is outside the queue and is ended
        // separately. Failed has just filled in the reason used in the message.
        FinishWaiting(first);
        playback.Fail(clipAsset, BundleFailure(*clipAsset, op->reason));
        return;
    }
    playback.Completed(clipAsset, first, op->Clip());
}

void BundlesSystemAudioPlayerExtensions::InitStatic() {
    // Dropping a Load also lets its weak pointer in the completion handler expire, so a late
    // completion does nothing.
    _audioAsyncOperationHandles.clear();
    _audioQueuedForPlay.clear();
}

}  // namespace Framework::Audio
