/*
 * Plays single sounds on pooled audio sources and builds two effects on top of them. An entry
 * becomes active in Play and idle again when its source reports its end or Stop is called; during
 * a fade it already counts as idle but still holds its handle. Both effects keep raw pointers into
 * their own entry lists, so those lists must not be resized while a pointer is held. OnInit drops
 * the pointers and resets the entries.
 */
#include "audio_montage/krax/KraxEffectSound.h"

#include "audio_montage/audio/AssetAudioPlayers.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {

using Framework::Audio::AudioFadeEffectCompleteAction;
using Framework::Audio::AudioFadeEffectVolume;
using Framework::Audio::AudioSourceEx;
using Framework::Audio::AudioSourceExRef;

KraxEffectSound::KraxEffectSound(const KraxEffectSound& other)
    : _audioClip(other._audioClip),
      _audioClipAsset(other._audioClipAsset),
      _loop(other._loop),
      _fadeOnStop(other._fadeOnStop),
      _fadeDuration(other._fadeDuration),
      _resetStopPosition(other._resetStopPosition),
      _volume(other._volume) {}

KraxEffectSound& KraxEffectSound::operator=(const KraxEffectSound& other) {
    if (this == &other) return *this;
    // Gives back whatever this entry was playing before its settings change. The self-assignment
    // check above keeps an entry from cutting its own sound.
    Reset();
    _audioClip = other._audioClip;
    _audioClipAsset = other._audioClipAsset;
    _loop = other._loop;
    _fadeOnStop = other._fadeOnStop;
    _fadeDuration = other._fadeDuration;
    _resetStopPosition = other._resetStopPosition;
    _volume = other._volume;
    return *this;
}

// The listener points at this entry: it must not outlive it.
KraxEffectSound::~KraxEffectSound() { Unsubscribe(); }

// The listener captures the handle it was added for and compares it when the event arrives. A late
// event from an earlier source is then ignored instead of marking the new sound as finished.
void KraxEffectSound::Subscribe() {
    if (Framework::Audio::AudioFinishedEvent* e = _audioSourceEx.OnFinished()) {
        const AudioSourceExRef handle = _audioSourceEx;
        e->Add(Engine::Delegate::Of(this, [this, handle](AudioSourceEx* source, bool manual) {
            if (_audioSourceEx == handle) OnFinishedPlaying(source, manual);
        }));
    }
}

void KraxEffectSound::Unsubscribe() {
    if (Framework::Audio::AudioFinishedEvent* e = _audioSourceEx.OnFinished())
        e->Remove(Engine::Delegate::Of(this, [](AudioSourceEx*, bool) {}));
}

// The listener goes first, so that giving the source back cannot call into this entry; the handle
// is cleared last because both earlier steps need it.
void KraxEffectSound::ReturnHandle() {
    Unsubscribe();
    _audioSourceEx.DisposeToPool();
    _audioSourceEx = {};
}

void KraxEffectSound::Reset() {
    _active = false;
    ReturnHandle();
    _fading = false;
    _stoppedPos = -1.0f;
}

bool KraxEffectSound::Play() {
    if (_active) return false;
    // An entry that is still fading out may be played again at once. The old source is cut here,
    // since the entry can follow only one handle.
    if (_audioSourceEx.IsValid() && _fading) ReturnHandle();
    _active = true;
    _fading = false;
    if (_resetStopPosition) _stoppedPos = 0.0f;

    Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
    const auto& group = Framework::Audio::AudioGroupID::Sound();
    const int loops = _loop ? kLoopForever : 0;
    // Both -1 and 0 start from the beginning. With _resetStopPosition off, a loop stopped at 12.5
    // seconds starts again at 12.5.
    const float from = _stoppedPos > 0.0f ? _stoppedPos : 0.0f;
    AudioSourceExRef handle;
    if (player != nullptr) {
        if (Engine::AudioClip* clip = _audioClip.Get())
            handle = player->PlayAudio(clip, group, _volume, 0.0f, loops, from, 1.0f, 0.0f, nullptr, false);
        else if (_audioClipAsset)
            handle = Framework::Audio::BundlesSystemAudioPlayerExtensions::PlayAudio(
                *player, *_audioClipAsset, group, _volume, 0.0f, loops, from, 1.0f, 0.0f, nullptr, false);
    }
    _audioSourceEx = handle;
    if (!_audioSourceEx.IsValid()) {
        // Nothing plays: the entry must not stay busy for good.
        _active = false;
        return false;
    }
    Subscribe();
    return true;
}

void KraxEffectSound::Stop() {
    // The position is read before anything below can release the source. Only loops keep it; a
    // one-shot sound stores -1 and starts over next time.
    if (_audioSourceEx.IsValid()) _stoppedPos = _loop ? _audioSourceEx.PlaybackPosition() : -1.0f;
    // The handle and its listener are kept during the fade, so OnFinishedPlaying can return the
    // source when the fade has stopped it. The entry is marked idle right away, which lets Play
    // restart it. A second Stop during the fade does not begin another one.
    if (_audioSourceEx.IsPlaying() && _fadeOnStop && !_fading) {
        _fading = true;
        _audioSourceEx.Fade(_fadeDuration, AudioFadeEffectVolume::CurrentVolume, 0.0f,
                            AudioFadeEffectCompleteAction::Stop);
        _active = false;
    }
    // Without a fade the sound is cut and its source returned at once.
    if (!_fading) {
        _active = false;
        if (_audioSourceEx.IsPlaying()) ReturnHandle();
    }
}

// Runs at a natural end and at the end of a fade alike, and leaves _stoppedPos untouched, so the
// position saved by Stop survives for the next Play.
void KraxEffectSound::OnFinishedPlaying(AudioSourceEx* source, bool /*manuallyStopped*/) {
    _active = false;
    _fading = false;
    Unsubscribe();
    AudioSourceExRef(source).DisposeToPool();
    _audioSourceEx = {};
}

// ---- KraxEffectSoundData ----------------------------------------------------

void KraxEffectSoundData::OnInit() {
    KraxEffectBase::OnInit();
    _currentPlaying = nullptr;
    _sound.Reset();
    for (KraxEffectSound& s : _sounds) s.Reset();
}

// Walks the list, subtracting each positive weight from the draw until the draw falls inside one.
// With weights 2, 0, 3 the total is 5: a draw of 1 gives index 0, while a draw of 3 becomes 1
// after the first weight, skips the zero and gives index 2.
int KraxEffectSoundData::WeightedIndex(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return -1;
    // The sum is kept in 64 bits and capped here, so that the cast to int cannot overflow.
    const auto maxDraw = static_cast<int>(total > 2147483646 ? 2147483646 : total);
    int draw = Framework::Utils::RandomHelper::Int(maxDraw);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (draw < weights[i]) return static_cast<int>(i);
        draw -= weights[i];
    }
    return -1;
}

bool KraxEffectSoundData::Play() {
    // Stopping first keeps this effect to one current entry. If the same entry is drawn again, it
    // is idle by now and its Play is not refused.
    Stop();
    KraxEffectSound* entry = nullptr;
    if (_fewSounds) {
        const int index = WeightedIndex(_randomWeights);
        // A weight list longer than the sounds can yield an index without an entry; then nothing
        // plays and the result is false.
        if (index >= 0 && static_cast<std::size_t>(index) < _sounds.size())
            entry = &_sounds[static_cast<std::size_t>(index)];
    } else {
        entry = &_sound;
    }
    _currentPlaying = entry;
    return entry != nullptr && entry->Play();
}

void KraxEffectSoundData::Stop() {
    if (_currentPlaying != nullptr) _currentPlaying->Stop();
    _currentPlaying = nullptr;
}

bool KraxEffectSoundData::Validate(std::string& error) const {
    if (!_fewSounds) {
        if (_sound.HasSound()) return true;
        error = "_sound has no clip";
        return false;
    }
    if (_sounds.empty()) {
        error = "_sounds is empty";
        return false;
    }
    // Sounds beyond the end of the weights could not be drawn, so a short list is rejected.
    if (_randomWeights.size() < _sounds.size()) {
        error = Engine::Format("_randomWeights holds {0} weights for {1} sounds", _randomWeights.size(),
                               _sounds.size());
        return false;
    }
    if (WeightedIndex(_randomWeights) < 0) {
        error = "_randomWeights has no positive weight";
        return false;
    }
    for (std::size_t i = 0; i < _sounds.size(); ++i) {
        if (!_sounds[i].HasSound()) {
            error = Engine::Format("_sounds[{0}] has no clip", i);
            return false;
        }
    }
    return true;
}

// ---- KraxSoundsGroup --------------------------------------------------------

void KraxSoundsGroup::OnInit() {
    KraxEffectBase::OnInit();
    _activeEffects.clear();
    for (KraxEffectSound& s : _sounds) s.Reset();
}

bool KraxSoundsGroup::Play() {
    if (_sounds.empty()) return false;
    // Busy entries are skipped by drawing again, a limited number of times, so a call can fail
    // although an entry is free. With one of two entries busy, five even draws would all miss once
    // in 32 calls.
    for (int attempt = 0; attempt < kPlayAttempts; ++attempt) {
        KraxEffectSound& entry =
            _sounds[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(_sounds.size())))];
        if (entry.Active()) continue;
        entry.Play();
        _activeEffects.push_back(&entry);
        return true;
    }
    return false;
}

void KraxSoundsGroup::UpdateEffect(float /*dt*/) {
    // Going backwards makes the swap with the last element sound: whatever is moved into the gap
    // has already been checked in this pass.
    for (std::size_t i = _activeEffects.size(); i-- > 0;) {
        if (_activeEffects[i]->Active()) continue;
        _activeEffects[i] = _activeEffects.back();
        _activeEffects.pop_back();
    }
}

void KraxSoundsGroup::Stop() {
    // Each entry follows its own fade setting, so some may still be heard after the list is
    // cleared.
    for (KraxEffectSound* s : _activeEffects) s->Stop();
    _activeEffects.clear();
}

bool KraxSoundsGroup::Validate(std::string& error) const {
    if (_sounds.empty()) {
        error = "_sounds is empty";
        return false;
    }
    for (std::size_t i = 0; i < _sounds.size(); ++i) {
        if (!_sounds[i].HasSound()) {
            error = Engine::Format("_sounds[{0}] has no clip", i);
            return false;
        }
    }
    return true;
}

}  // namespace Krax
