/*
 * Plays a playlist of looping tracks and feeds the current one to a beat detector. Play picks a
 * random track or resumes the last one; loop events count its repeats down and then move on to the
 * next track in list order. Stop saves the position, lets the source fade out on its own and
 * releases the handle. UpdateEffect keeps the volume and the detector in step with the playing
 * track. The detector belongs to this asset while the service only points at it, so it must be
 * withdrawn from the service before it is destroyed.
 */
#include "audio_montage/krax/KraxLoopableSound.h"

#include <algorithm>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {

using Framework::Audio::AudioFadeEffectCompleteAction;
using Framework::Audio::AudioFadeEffectVolume;
using Framework::Audio::AudioSourceEx;
using Framework::Audio::AudioSourceExRef;

namespace {
// Listener tags: one token (the asset), one tag per event.
constexpr int kLoopTag = 1;
constexpr int kFinishedTag = 2;
}  // namespace

// Each call creates new range objects, so tracks built from these defaults do not share them.
// Frequencies between the bands, such as 275 or 750, belong to none.
std::vector<std::shared_ptr<KraxLoopableSound::DetectFrequencyRange>> KraxLoopableSound::LoopableMusic::DefaultRanges() {
    return {std::make_shared<DetectFrequencyRange>(50.0f, 250.0f, KraxBeatRangeID::Low),
            std::make_shared<DetectFrequencyRange>(300.0f, 700.0f, KraxBeatRangeID::Mid),
            std::make_shared<DetectFrequencyRange>(800.0f, 1400.0f, KraxBeatRangeID::High)};
}

// The default curve is flat at 1, so switching _constantVolume off changes nothing until the curve
// is edited.
KraxLoopableSound::KraxLoopableSound() : _volumeCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 60.0f, 1.0f)) {}

// A copy starts with no handle, detector or service, as OnInit leaves them.
KraxLoopableSound::KraxLoopableSound(const KraxLoopableSound& other)
    : KraxEffectBase(other),
      _sounds(other._sounds),
      _fadeDuration(other._fadeDuration),
      _constantVolume(other._constantVolume),
      _volume(other._volume),
      _volumeCurve(other._volumeCurve),
      _skipSoundOnNextPlay(other._skipSoundOnNextPlay),
      _numPlaysForSwap(other._numPlaysForSwap) {
    // Copying the list copies only the shared pointers, so each range is cloned; otherwise
    // changing a range in one asset would change it in the other. The pointers must not be null.
    for (LoopableMusic& m : _sounds) {
        for (auto& r : m.beatFreqRanges) r = std::make_shared<DetectFrequencyRange>(*r);
    }
}

KraxLoopableSound::~KraxLoopableSound() { ForgetBeatDetector(); }

void KraxLoopableSound::ForgetBeatDetector() {
    if (KraxBeatDetector* service = _kraxBeatDetector.Get()) {
        // The service is cleared only if it still points at this detector, because another asset
        // may have set its own since. This has to happen before the reset below, which destroys
        // the detector.
        if (service->ActiveBeatDetector() == _beatDetector.get()) service->SetBeatDetector(nullptr);
    }
    _beatDetector.reset();
    _kraxBeatDetector = nullptr;
}

void KraxLoopableSound::OnInit() {
    _active = false;
    // The listeners are removed while the handle is still valid; once the source is given back
    // they could no longer be reached through it.
    Unsubscribe();
    _audioSourceEx.DisposeToPool();
    _fading = false;
    _currentPlaysForSwap = -1;
    _currentStoppedPos = -1.0f;
    _prevMusicIndex = -1;
    // An index of -1 makes the next Play choose a track at random instead of resuming.
    _currentMusicIndex = -1;
    ForgetBeatDetector();
    _currentLoopCount = 0;
    _time = 0.0f;
}

bool KraxLoopableSound::Validate(std::string& error) const {
    if (_sounds.empty()) {
        error = "_sounds is empty";
        return false;
    }
    for (std::size_t i = 0; i < _sounds.size(); ++i) {
        if (_sounds[i].clip.Get() == nullptr && _sounds[i].clipAsset == nullptr) {
            error = Engine::Format("_sounds[{0}] has no clip", i);
            return false;
        }
    }
    return true;
}

// The curve is read at the total time spent updating while playing. Only OnInit sets that time
// back to zero, so the curve runs on across track changes and pauses.
float KraxLoopableSound::GetVolume() const { return _constantVolume ? _volume : _volumeCurve.Evaluate(_time); }

float KraxLoopableSound::TrackVolume(const LoopableMusic& track) const {
    return track.overrideVolume.enabled ? track.overrideVolume.value : GetVolume();
}

AudioSourceExRef KraxLoopableSound::PlayTrack(const LoopableMusic& track, float fromPosition, float volume) {
    Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get();
    if (player == nullptr) return {};
    // A stopped position of -1 means that none is stored and becomes a start at 0.
    const float from = std::max(0.0f, fromPosition);
    const auto& group = Framework::Audio::AudioGroupID::Sound();
    // The source loops practically forever, and the track's own loop count is kept by
    // OnLoopComplete. A direct clip wins over the asset reference; with neither, the empty handle
    // tells the caller that nothing started.
    if (Engine::AudioClip* clip = track.clip.Get())
        return player->PlayAudio(clip, group, volume, 0.0f, kLoopForever, from, 1.0f, 0.0f, nullptr, true);
    if (track.clipAsset)
        return Framework::Audio::AssetCatalogAudioPlayerExtensions::PlayAudio(
            *player, *track.clipAsset, group, volume, 0.0f, kLoopForever, from, 1.0f, 0.0f, nullptr, true);
    return {};
}

// Each listener remembers the handle it was added for: a loop or finish
// event of a source that has since gone back to the pool and been taken
// again by another sound is not this asset's any more.
void KraxLoopableSound::Subscribe() {
    if (!_audioSourceEx.IsValid()) return;
    const AudioSourceExRef handle = _audioSourceEx;
    _audioSourceEx.OnLoopComplete()->Add(Engine::Delegate::Of(
        this,
        [this, handle] {
            if (_audioSourceEx == handle) OnLoopComplete();
        },
        kLoopTag));
    _audioSourceEx.OnFinished()->Add(Engine::Delegate::Of(
        this,
        [this, handle](AudioSourceEx* source, bool manual) {
            if (_audioSourceEx == handle) OnFinishedPlaying(source, manual);
        },
        kFinishedTag));
}

// The delegates here have empty bodies because removal goes by owner and tag. The tags must
// therefore match those used in Subscribe.
void KraxLoopableSound::Unsubscribe() {
    if (!_audioSourceEx.IsValid()) return;
    _audioSourceEx.OnLoopComplete()->Remove(Engine::Delegate::Of(this, [] {}, kLoopTag));
    _audioSourceEx.OnFinished()->Remove(Engine::Delegate::Of(this, [](AudioSourceEx*, bool) {}, kFinishedTag));
}

bool KraxLoopableSound::Play() {
    if (_active) return false;
    if (_sounds.empty()) return false;  // an empty playlist is refused at load; nothing to play
    _active = true;
    _fading = false;
    // A new track is drawn on the first Play, or when skipping is on and the loops or plays are
    // used up. With _numPlaysForSwap at 2 and loops left over, the first Play draws a track and
    // leaves 1, the second resumes it and leaves 0, and the third draws again.
    const bool usedUp = _currentLoopCount <= 0 || _currentPlaysForSwap <= 0;
    if (_currentMusicIndex == -1 || (_skipSoundOnNextPlay && usedUp)) {
        _currentStoppedPos = -1.0f;
        _currentPlaysForSwap = _numPlaysForSwap;
        const int count = static_cast<int>(_sounds.size());
        // Drawing repeats until the index differs from the previous pick. The count check is
        // essential: with a single track the loop would never end.
        int index = Framework::Utils::RandomHelper::Int(count);
        while (index == _prevMusicIndex && count > 1) index = Framework::Utils::RandomHelper::Int(count);
        _currentMusicIndex = index;
        _prevMusicIndex = index;
    }
    const LoopableMusic& track = _sounds[static_cast<std::size_t>(_currentMusicIndex)];
    // The loop count starts afresh on each Play, even when the track resumes from a stored
    // position.
    _currentLoopCount = track.loops;
    _audioSourceEx = PlayTrack(track, _currentStoppedPos, TrackVolume(track));
    --_currentPlaysForSwap;
    Subscribe();
    return true;
}

// With loops at 3, the third event brings the count to 0 and changes the track; a value of 1 or
// less changes it at the first event.
void KraxLoopableSound::OnLoopComplete() {
    --_currentLoopCount;
    if (_currentLoopCount > 0) return;
    if (_audioSourceEx.IsValid()) {
        // Unsubscribing before the stop keeps the finish event from reaching OnFinishedPlaying,
        // which would mark the playlist inactive in the middle of a track change.
        Unsubscribe();
        _audioSourceEx.Stop();
    }
    PlayNext();
    // If the next track could not start, no further loop event would come, so the playlist is made
    // inactive here.
    if (!_audioSourceEx.IsValid()) Stop();
}

void KraxLoopableSound::PlayNext() {
    if (_sounds.empty()) return;
    // Wraps around at the end: in a list of three, index 2 is followed by 0.
    _currentMusicIndex = (_currentMusicIndex + 1) % static_cast<int>(_sounds.size());
    _currentStoppedPos = 0.0f;
    const LoopableMusic& track = _sounds[static_cast<std::size_t>(_currentMusicIndex)];
    _currentLoopCount = track.loops;
    _audioSourceEx = PlayTrack(track, 0.0f, TrackVolume(track));
    Subscribe();
}

// Handles a source that ended by other means, since Stop and the track change both unsubscribe
// first. The position is read before the source goes back to the pool, so that a later Play can
// resume there.
void KraxLoopableSound::OnFinishedPlaying(AudioSourceEx* source, bool /*manuallyStopped*/) {
    if (_audioSourceEx.IsValid()) {
        _currentStoppedPos = _audioSourceEx.PlaybackPosition();
        Unsubscribe();
    }
    _active = false;
    _fading = false;
    AudioSourceExRef(source).DisposeToPool();
    _audioSourceEx = {};
}

void KraxLoopableSound::Stop() {
    if (!_active) return;
    if (_audioSourceEx.IsValid()) {
        _currentStoppedPos = _audioSourceEx.PlaybackPosition();
        // The fade ends after this asset has let go of the source. Without its listeners, that
        // late finish cannot disturb a new Play, which may start while the old sound is still
        // fading.
        Unsubscribe();
    }
    if (_audioSourceEx.IsPlaying()) {
        _fading = true;
        _audioSourceEx.Fade(_fadeDuration, AudioFadeEffectVolume::CurrentVolume, 0.0f,
                            AudioFadeEffectCompleteAction::Stop);
        _audioSourceEx = {};  // the fading source finishes by itself
    }
    _active = false;
}

void KraxLoopableSound::UpdateEffect(float dt) {
    if (!_active || !_audioSourceEx.IsPlaying()) return;
    if (_currentMusicIndex < 0 || _currentMusicIndex >= static_cast<int>(_sounds.size())) return;
    const LoopableMusic& track = _sounds[static_cast<std::size_t>(_currentMusicIndex)];
    _time += dt;
    // Volume is set again each frame, because the curve moves with time and a track may override
    // it.
    _audioSourceEx.SetVolume(TrackVolume(track));
    // The service is looked up again each frame until it is found; the music plays on without it.
    if (!_kraxBeatDetector) _kraxBeatDetector = ServiceLocator::Resolve<KraxBeatDetector>();
    if (!_beatDetector) {
        _beatDetector = std::make_unique<KraxAudioBeatDetector>(kDetectorWindow, Engine::Audio::FFTWindow::Rectangular,
                                                                Framework::Audio::BeatDetectMode::Energy,
                                                                kDetectorHistorySeconds);
        // The ranges stay those of the track playing now: later tracks do not add theirs.
        for (const auto& range : track.beatFreqRanges) _beatDetector->AddDetectRange(range);
    }
    // The source, threshold and mode are passed on each frame because one detector serves the
    // whole playlist and a track change replaces all three.
    _beatDetector->SetAudioSource(_audioSourceEx.Channel());
    _beatDetector->EnergyThreshold = track.energyThreshold;
    _beatDetector->DetectMode = track.detectMode;
    // Setting it each frame makes the asset updated last the one the service listens to.
    if (KraxBeatDetector* service = _kraxBeatDetector.Get()) service->SetBeatDetector(_beatDetector.get());
}

}  // namespace Krax
