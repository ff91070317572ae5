/*
 * Mixes playing voices into interleaved stereo at the mix rate and decodes streamed clips ahead
 * into ring buffers. One mutex guards voices, buses, listener and capture; setters take it, change
 * a slot and leave, and Mix holds it for a whole block. Decoding runs outside it: FillStreams
 * picks streams, FillOne claims one, decodes unlocked and publishes under the lock, and MixVoice
 * consumes what was published. A reposition bumps the stream's epoch so that a fill already under
 * way is thrown away. Voices and buses are named by index and generation, so an id outlives its
 * slot harmlessly. Errors and underruns are flagged while mixing or filling and logged later by
 * FlushMessages.
 */
#include "engine/audio/Mixer.h"

#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine::Audio {

namespace {

constexpr LogTag kTag{"[Audio] "};
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
// The null device mixes in blocks this long, filling the streams before each:
// a stream ring then always holds what the block reads, even at the top pitch.
constexpr int kRenderBlock = 256;
// Room well beyond one block: at pitch 8 a 48 kHz clip moves 256 × 8 = 2048 frames per block, an
// eighth of this.
constexpr std::int64_t kMinRingFrames = 16384;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Gain from 0 to 1 for a distance. Logarithmic with minimum 1 and maximum 500: distance 4 gives
// 1/4, and distance 1000 stays at 1/500. Otherwise linear: minimum 2, maximum 10 and distance 4
// give 1 - 2/8 = 0.75.
float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    if (mode == AudioRolloffMode::Logarithmic) {
        // Past maxDistance the sound keeps its level there. A minimum of 0
        // leaves nothing to scale from: silent anywhere but on the listener.
        const float reach = std::max(maxDistance, minDistance);
        const float at = std::min(distance, reach);
        if (at <= minDistance) return 1.0f;
        return minDistance <= 0.0f ? 0.0f : minDistance / at;
    }
    if (distance <= minDistance) return 1.0f;
    const float span = maxDistance - minDistance;
    // Equal distances leave no slope to divide by, so the sound cuts off just past the minimum.
    return span <= 0.0f ? 0.0f : Clamp01(1.0f - (distance - minDistance) / span);
}

}  // namespace

// Decoded frames of one streamed voice, kept as a ring. The mutex guards the fields shared with
// the mixer; `decoder` and `scratch` belong, without the lock, to the filler holding `busy`. Ring
// frame n stands for clip frame head + n, taken modulo the clip length when looping, and is stored
// at (ringStart + n) % capacity.
struct Mixer::Stream {
    std::unique_ptr<VorbisStream> decoder;  // touched only by the filler that set `busy`
    int channels = 0;
    std::int64_t frames = 0;
    std::int64_t capacity = 0;  // ring frames
    std::vector<float> ring;
    std::int64_t ringStart = 0;  // storage index of the first ring frame
    std::int64_t count = 0;      // frames held
    std::int64_t head = 0;       // clip frame of the first ring frame
    bool loop = false;
    bool ended = false;   // the decoder reached the end (no loop)
    bool error = false;   // damaged data: silence to the end of the pass
    bool errorPending = false;
    std::string errorText;
    bool busy = false;
    // Starts true, so the first fill positions the decoder before it reads.
    bool seekPending = true;
    std::int64_t seekTarget = 0;
    // Bumped by each reposition; a fill compares it before and after decoding to learn whether its
    // frames still belong at the ring's end.
    std::uint32_t epoch = 0;
    std::vector<float> scratch;  // the filler's decode buffer
};

// One slot of the voice table. Slots are reused, never removed, and `generation` tells the current
// owner's id from older ones.
struct Mixer::Voice {
    std::uint32_t generation = 1;
    bool alive = false;
    std::shared_ptr<const ClipData> clip;
    std::shared_ptr<Stream> stream;
    VoiceState state = VoiceState::Stopped;
    double pos = 0.0;  // clip frames
    float volume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    BusId bus;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    Vector3 position{};
    // The last kTapSamples mixed samples of channel 0, circular; `tapWrite` is the next place to
    // write and so also the oldest sample.
    std::vector<float> tap = std::vector<float>(kTapSamples, 0.0f);
    int tapWrite = 0;
    bool underrunPending = false;
};

struct Mixer::Bus {
    std::uint32_t generation = 1;
    bool alive = false;
    float volume = 1.0f;
    bool mute = false;
};

// The FFT set-up and buffers for one bin count, kept for reuse by later calls of that size.
struct Mixer::SpectrumPlan {
    int bins = 0;
    kiss_fftr_cfg cfg = nullptr;
    std::vector<float> in;
    std::vector<kiss_fft_cpx> out;
    // Indexed by the numeric FFTWindow value, so those values must stay within 0 to 5. A table is
    // filled on its first use.
    std::vector<float> windows[6];
    ~SpectrumPlan() {
        if (cfg != nullptr) kiss_fftr_free(cfg);
    }
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

// ---- voices ----

Mixer::Voice* Mixer::Find(VoiceId id) {
    // Call with `_mutex` held, and drop the pointer before releasing it. Generation 0 is never
    // given to a slot, so an id carrying it names no voice.
    if (id.generation == 0 || id.index >= _voices.size()) return nullptr;
    Voice* v = _voices[id.index].get();
    return v->alive && v->generation == id.generation ? v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

VoiceId Mixer::CreateVoice() {
    std::lock_guard lock(_mutex);
    std::uint32_t index;
    if (!_freeVoices.empty()) {
        index = _freeVoices.back();
        _freeVoices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_voices.size());
        _voices.push_back(std::make_unique<Voice>());
    }
    Voice& v = *_voices[index];
    // The generation has to survive the reset below: a fresh Voice starts at 1, which would make
    // ids from the slot's earlier owners valid again.
    const std::uint32_t generation = v.generation;
    std::vector<float> tap = std::move(v.tap);
    v = Voice{};
    v.generation = generation;
    v.tap = std::move(tap);
    std::fill(v.tap.begin(), v.tap.end(), 0.0f);
    v.alive = true;
    return VoiceId{index, generation};
}

void Mixer::DestroyVoice(VoiceId id) {
    std::shared_ptr<Stream> stream;  // released outside the lock
    std::shared_ptr<const ClipData> clip;
    {
        std::lock_guard lock(_mutex);
        Voice* v = Find(id);
        if (v == nullptr) return;
        stream = std::move(v->stream);
        clip = std::move(v->clip);
        v->alive = false;
        v->state = VoiceState::Stopped;
        // Ends the validity of ids handed out for this slot. On wrap-around 0 is skipped, because
        // Find takes it as "no voice".
        if (++v->generation == 0) v->generation = 1;
        _freeVoices.push_back(id.index);
    }
}

bool Mixer::IsValid(VoiceId id) const {
    std::lock_guard lock(_mutex);
    return Find(id) != nullptr;
}

// Empties the ring and asks for a decoder seek to `frame`; the seek itself happens in the next
// fill. Call with the mutex held and after v.loop is set, since the stream copies it here. The
// error flag is cleared too, so callers that want it kept save and restore it.
void Mixer::ResetStreamLocked(Voice& v, std::int64_t frame) {
    Stream& s = *v.stream;
    s.count = 0;
    s.ringStart = 0;
    s.head = frame;
    s.ended = false;
    s.error = false;
    s.loop = v.loop;
    s.seekPending = true;
    s.seekTarget = frame;
    // A fill decoding right now sees the change when it comes back and discards its frames.
    ++s.epoch;
}

// Stops the voice, rewinds it and swaps in the clip. A streamed clip gets its own decoder and ring
// per voice, so two voices can play the same clip at different places.
void Mixer::SetClip(VoiceId id, std::shared_ptr<const ClipData> clip) {
    std::shared_ptr<Stream> made;
    std::string error;
    if (clip && clip->Streamed()) {
        // The decoder is made here, on the caller's thread, never on the audio thread.
        made = std::make_shared<Stream>();
        made->decoder = VorbisStream::Open(clip->encoded, error);
        made->channels = clip->channels;
        made->frames = clip->frames;
        made->capacity = std::max<std::int64_t>(
            kMinRingFrames, static_cast<std::int64_t>(std::ceil(kStreamAheadSeconds * clip->frequency)));
        made->ring.assign(static_cast<std::size_t>(made->capacity * clip->channels), 0.0f);
        // As large as the ring, because a fill after a seek may decode a full ring in one go.
        made->scratch.assign(made->ring.size(), 0.0f);
        // A decoder that did not open leaves the voice playable but silent; the text waits for
        // FlushMessages.
        if (!made->decoder) {
            made->error = true;
            made->errorPending = true;
            made->errorText = error;
        }
    }
    // Declared outside the locked block, so the old stream and clip are let go after the mutex is
    // released.
    std::shared_ptr<Stream> old;
    std::shared_ptr<const ClipData> oldClip;
    {
        std::lock_guard lock(_mutex);
        Voice* v = Find(id);
        if (v == nullptr) return;
        // Must come before the stream is moved out: stopping bumps the old stream's epoch and sets
        // the position to 0 for the new clip.
        StopLocked(*v);
        old = std::move(v->stream);
        oldClip = std::move(v->clip);
        v->clip = std::move(clip);
        v->stream = std::move(made);
        if (v->stream) {
            // The reset clears the error flag. Without putting it back, the silence of an unopened
            // decoder would be counted as an underrun.
            const bool broken = v->stream->error;
            ResetStreamLocked(*v, 0);
            v->stream->error = broken;
        }
    }
}

const ClipData* Mixer::Clip(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    return v != nullptr ? v->clip.get() : nullptr;
}

void Mixer::Play(VoiceId id) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (v == nullptr || !v->clip) return;
    // The position is left alone, so a paused voice resumes, a time set beforehand is honoured,
    // and playing an already playing voice does not restart it.
    v->state = VoiceState::Playing;
}

void Mixer::StopLocked(Voice& v) {
    // A voice already stopped at 0 keeps its ring, so frames decoded ahead for the next Play are
    // not thrown away by a repeated Stop.
    const bool wasStopped = v.state == VoiceState::Stopped && v.pos == 0.0;
    v.state = VoiceState::Stopped;
    v.pos = 0.0;
    if (v.stream && !wasStopped) ResetStreamLocked(v, 0);
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) StopLocked(*v);
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    // A stopped voice stays stopped; otherwise it would count as paused and its taps would be
    // read.
    if (v != nullptr && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

VoiceState Mixer::State(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    return v != nullptr ? v->state : VoiceState::Stopped;
}

std::vector<std::string> Mixer::PlayingClipNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& v : _voices) {
        // A clip playing on several voices is listed once for each of them.
        if (v != nullptr && v->alive && v->state == VoiceState::Playing && v->clip != nullptr) names.push_back(v->clip->name);
    }
    return names;
}

// Body of a simple setter: locks, looks up the parameter named `id` and ignores a dead one. `expr`
// may hold several statements split by semicolons, but a comma outside parentheses would split the
// macro argument.
#define SA_VOICE_SET(expr)              \
    std::lock_guard lock(_mutex);       \
    if (Voice* v = Find(id)) { expr; }

// With 0 as the first argument, std::max also turns a NaN volume into 0.
void Mixer::SetVolume(VoiceId id, float volume) { SA_VOICE_SET(v->volume = std::max(0.0f, volume)) }
void Mixer::SetPan(VoiceId id, float pan) { SA_VOICE_SET(v->pan = std::clamp(pan, -1.0f, 1.0f)) }
void Mixer::SetPitch(VoiceId id, float pitch) {
    // The comparison with itself catches NaN, which would otherwise spread into the play position.
    // The lower bound keeps the position moving forward.
    SA_VOICE_SET(v->pitch = pitch != pitch ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch))
}
void Mixer::SetBus(VoiceId id, BusId bus) { SA_VOICE_SET(v->bus = bus) }
void Mixer::SetSpatialBlend(VoiceId id, float blend) { SA_VOICE_SET(v->spatialBlend = Clamp01(blend)) }
void Mixer::SetDistances(VoiceId id, float minDistance, float maxDistance) {
    // The minimum is stored first because the maximum is held against it: (5, 2) becomes 5 and 5,
    // which keeps the roll-off span from going negative.
    SA_VOICE_SET(v->minDistance = std::max(0.0f, minDistance); v->maxDistance = std::max(v->minDistance, maxDistance))
}
void Mixer::SetPosition(VoiceId id, Vector3 position) { SA_VOICE_SET(v->position = position) }
void Mixer::SetRolloff(VoiceId id, AudioRolloffMode mode) { SA_VOICE_SET(v->rolloff = mode) }

#undef SA_VOICE_SET

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    // An unchanged setting leaves early, sparing a stream the loss of its decoded frames.
    if (v == nullptr || v->loop == loop) return;
    v->loop = loop;
    // What was decoded past the end was decoded for the other rule.
    if (v->stream) {
        const bool broken = v->stream->error;
        // Decoding restarts at the voice's own frame, so playback goes on from the same place
        // under the new rule.
        ResetStreamLocked(*v, static_cast<std::int64_t>(v->pos));
        v->stream->error = broken;
    }
}

double Mixer::Time(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    if (v == nullptr || !v->clip || v->clip->frequency <= 0) return 0.0;
    return v->pos / v->clip->frequency;
}

std::int64_t Mixer::TimeSamples(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    // Drops the fraction: position 10.75 reads as 10.
    return v != nullptr ? static_cast<std::int64_t>(v->pos) : 0;
}

void Mixer::SetTime(VoiceId id, double seconds) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (v == nullptr || !v->clip || v->clip->frames <= 0) return;
    const double frames = static_cast<double>(v->clip->frames);
    double pos = seconds != seconds ? 0.0 : seconds * v->clip->frequency;
    // The upper bound is the largest double below the length, so the voice always stands on a real
    // frame. For 48000 frames, a time past the end lands in frame 47999; a looping voice is
    // clamped as well, not wrapped.
    pos = std::clamp(pos, 0.0, std::nextafter(frames, 0.0));
    v->pos = pos;
    if (v->stream) {
        const bool broken = v->stream->error;
        // Also done when the position has not changed, so each call on a streamed voice costs a
        // seek and a refill.
        ResetStreamLocked(*v, static_cast<std::int64_t>(pos));
        v->stream->error = broken;
    }
}

// ---- buses ----

BusId Mixer::CreateBus() {
    // Reuses a freed slot when there is one. Its generation was already raised by DestroyBus, so
    // the new id differs from the old.
    std::lock_guard lock(_mutex);
    std::uint32_t index;
    if (!_freeBuses.empty()) {
        index = _freeBuses.back();
        _freeBuses.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_buses.size());
        _buses.emplace_back();
    }
    Bus& b = _buses[index];
    b.alive = true;
    b.volume = 1.0f;
    b.mute = false;
    return BusId{index, b.generation};
}

void Mixer::DestroyBus(BusId id) {
    std::lock_guard lock(_mutex);
    if (id.generation == 0 || id.index >= _buses.size()) return;
    Bus& b = _buses[id.index];
    if (!b.alive || b.generation != id.generation) return;
    b.alive = false;
    // Voices still holding this id are not touched; MixVoice finds the mismatch and plays them at
    // bus gain 1.
    if (++b.generation == 0) b.generation = 1;
    _freeBuses.push_back(id.index);
}

void Mixer::SetBusVolume(BusId id, float volume) {
    std::lock_guard lock(_mutex);
    if (id.index < _buses.size() && _buses[id.index].alive && _buses[id.index].generation == id.generation) {
        _buses[id.index].volume = std::max(0.0f, volume);
    }
}

void Mixer::SetBusMute(BusId id, bool mute) {
    std::lock_guard lock(_mutex);
    if (id.index < _buses.size() && _buses[id.index].alive && _buses[id.index].generation == id.generation) {
        _buses[id.index].mute = mute;
    }
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _masterVolume = std::max(0.0f, volume);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _masterVolume;
}

void Mixer::SetListenerPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _listenerPaused = paused;
}

bool Mixer::ListenerPaused() const {
    std::lock_guard lock(_mutex);
    return _listenerPaused;
}

void Mixer::SetListenerPosition(Vector3 position) {
    std::lock_guard lock(_mutex);
    _listenerPosition = position;
}

// ---- mixing ----

void Mixer::Mix(float* out, int frames) {
    // Cleared before anything else, since voices add into the buffer and a paused listener adds
    // nothing.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kMixChannels, 0.0f);
    std::lock_guard lock(_mutex);
    // A paused listener skips the voices entirely, so their positions and taps stand still while
    // the capture and the clock below go on.
    if (!_listenerPaused) {
        for (auto& v : _voices) {
            if (v->alive && v->state == VoiceState::Playing && v->clip) MixVoice(*v, out, frames);
        }
    }
    if (_capturing) {
        // Room is counted in whole frames and never exceeded, so the insert cannot reallocate on
        // the mixing thread. With room for 100 frames and a block of 256, the first 100 are kept
        // and 156 counted as dropped.
        const std::size_t room = (_capture.capacity() - _capture.size()) / kMixChannels;
        const std::size_t keep = std::min(room, static_cast<std::size_t>(frames));
        _capture.insert(_capture.end(), out, out + keep * kMixChannels);
        _captureDropped += static_cast<std::size_t>(frames) - keep;
    }
    _mixedFrames.fetch_add(frames, std::memory_order_release);
}

void Mixer::SetCapture(bool enabled) {
    std::lock_guard lock(_mutex);
    _capturing = enabled;
    if (enabled) {
        // Each start begins a new recording. Switching off leaves the samples in place for
        // CapturedSamples.
        _capture.clear();
        _captureDropped = 0;
    }
}

bool Mixer::IsCapturing() const {
    std::lock_guard lock(_mutex);
    return _capturing;
}

void Mixer::ReserveCapture(std::size_t frames) {
    std::lock_guard lock(_mutex);
    // Makes room for `frames` more beyond what is already kept; Mix relies on this, as it never
    // grows the buffer itself.
    const std::size_t need = _capture.size() + frames * kMixChannels;
    // Doubling keeps the number of reallocations small over a long run.
    if (need > _capture.capacity()) _capture.reserve(std::max(need, 2 * _capture.capacity()));
}

std::vector<float> Mixer::CapturedSamples() const {
    std::lock_guard lock(_mutex);
    return _capture;
}

std::uint64_t Mixer::DroppedCaptureFrames() const {
    std::lock_guard lock(_mutex);
    return _captureDropped;
}

// Adds one voice to `out` and moves it forward; the caller holds the mutex. A gain of 0, from mute
// or distance, still runs the loop, so a muted voice keeps its place in time.
void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const ClipData& clip = *v.clip;
    const std::int64_t length = clip.frames;
    const int channels = clip.channels;
    if (length <= 0 || channels <= 0) {
        v.state = VoiceState::Stopped;
        return;
    }
    float busGain = 1.0f;
    // Without a bus, or with one that has been destroyed, the gain stays 1.
    if (v.bus.generation != 0 && v.bus.index < _buses.size()) {
        const Bus& b = _buses[v.bus.index];
        if (b.alive && b.generation == v.bus.generation) busGain = b.mute ? 0.0f : b.volume;
    }
    float rolloff = 1.0f;
    float directionPan = 0.0f;
    if (v.spatialBlend > 0.0f) {
        const Vector3 d = v.position - _listenerPosition;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        rolloff = DistanceGain(v.rolloff, distance, v.minDistance, v.maxDistance);
        // A voice on the listener has no direction: centred.
        if (distance > 1e-6f) directionPan = std::clamp(d.x / distance, -1.0f, 1.0f);
    }
    const float blend = v.spatialBlend;
    // The blend fades between no distance effect and the full roll-off: blend 0.5 with roll-off
    // 0.5 gives 0.5 + 0.25 = 0.75.
    const float gain = v.volume * busGain * _masterVolume * (1.0f - blend + blend * rolloff);
    // Panning lowers the far side and never raises the near one: pan 0.25 gives left 0.75 and
    // right 1, and the centre is 1 on both.
    const float panLeft = v.pan > 0.0f ? 1.0f - v.pan : 1.0f;
    const float panRight = v.pan < 0.0f ? 1.0f + v.pan : 1.0f;
    const float dirLeft = directionPan > 0.0f ? 1.0f - directionPan : 1.0f;
    const float dirRight = directionPan < 0.0f ? 1.0f + directionPan : 1.0f;
    // As the blend grows, the set pan gives way to the direction; at blend 1 the set pan has no
    // effect.
    const float gainLeft = gain * ((1.0f - blend) * panLeft + blend * dirLeft);
    const float gainRight = gain * ((1.0f - blend) * panRight + blend * dirRight);
    // Clip frames per output frame, which also converts the sample rate: a 44100 Hz clip at pitch
    // 1 moves 0.91875.
    const double step = static_cast<double>(v.pitch) * clip.frequency / kMixRate;
    Stream* stream = v.stream.get();
    const float* data = clip.samples.data();

    // A sample of the clip, 0 past a non-looping end; `ok` false when a stream has not decoded it.
    auto sample = [&](std::int64_t frame, int channel, bool& ok) -> float {
        if (frame >= length) {
            if (!v.loop) return 0.0f;
            // The interpolation reads one frame ahead, so the last frame of a loop blends into the
            // first and the seam has no gap.
            frame -= length;
        }
        if (stream == nullptr) return data[frame * channels + channel];
        std::int64_t offset = frame - stream->head;
        // After the voice wraps, the ring's head may still lie near the clip's end: head 900,
        // length 1000 and frame 20 give offset 120.
        if (offset < 0 && v.loop) offset += length;
        if (offset < 0 || offset >= stream->count) {
            ok = false;
            return 0.0f;
        }
        const std::int64_t at = (stream->ringStart + offset) % stream->capacity;
        return stream->ring[static_cast<std::size_t>(at * channels + channel)];
    };

    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        // Linear interpolation between neighbouring frames: position 10.25 takes 0.75 of frame 10
        // and 0.25 of frame 11.
        const auto i0 = static_cast<std::int64_t>(v.pos);
        const float frac = static_cast<float>(v.pos - static_cast<double>(i0));
        bool ok = true;
        float s0 = sample(i0, 0, ok) * (1.0f - frac) + sample(i0 + 1, 0, ok) * frac;
        // Mono goes to both sides. A clip with more than two channels is heard through its first
        // two.
        float s1 = s0;
        if (channels > 1) s1 = sample(i0, 1, ok) * (1.0f - frac) + sample(i0 + 1, 1, ok) * frac;
        if (!ok) {
            // Damaged stream data plays as silence to the end of the pass; a late decoder is an underrun.
            s0 = s1 = 0.0f;
            // Flagged here and logged by FlushMessages, which keeps logging out of the locked
            // mixing path.
            if (stream != nullptr && !stream->error) v.underrunPending = true;
        }
        out[2 * i] += s0 * gainLeft;
        out[2 * i + 1] += s1 * gainRight;
        // Taken after the voice's own volume but before bus, master, pan and distance, so the taps
        // do not show those.
        v.tap[static_cast<std::size_t>(v.tapWrite)] = s0 * v.volume;
        v.tapWrite = (v.tapWrite + 1) % kTapSamples;
        // Moves on through missing data too, so a late decoder costs a stretch of silence and does
        // not delay the clip.
        v.pos += step;
        if (v.pos >= static_cast<double>(length)) {
            if (v.loop) {
                // The remainder, not one subtraction, because a step can exceed a tiny clip: 4
                // frames, position 3 and step 8 give 11, which wraps to 3.
                v.pos = std::fmod(v.pos, static_cast<double>(length));
            } else {
                ended = true;
                break;
            }
        }
    }
    if (ended) {
        // A natural end leaves the voice as Stop does, at 0 with the stream asked to rewind, so
        // Play can start it again. The rest of the block stays silent.
        v.state = VoiceState::Stopped;
        v.pos = 0.0;
        std::fill(v.tap.begin(), v.tap.end(), 0.0f);
        if (stream != nullptr) {
            stream->count = 0;
            stream->ringStart = 0;
            stream->head = 0;
            stream->ended = false;
            stream->error = false;
            stream->seekPending = true;
            stream->seekTarget = 0;
            ++stream->epoch;
        }
        return;
    }
    if (stream != nullptr) {
        // Frames before the play position are done with.
        const auto frame = static_cast<std::int64_t>(v.pos);
        std::int64_t offset = frame - stream->head;
        if (offset < 0 && v.loop) offset += length;
        // An offset equal to the count is still in step: all held frames are used up and the next
        // one expected is exactly the decoder's next.
        if (offset >= 0 && offset <= stream->count) {
            // Start moves up and count goes down by the same amount, so the ring's write end stays
            // where it was, even while a fill is decoding.
            stream->ringStart = (stream->ringStart + offset) % stream->capacity;
            stream->count -= offset;
            stream->head = frame;
        } else if (!stream->error && !stream->seekPending) {
            // The decoder fell behind: start it again from where the voice is.
            stream->count = 0;
            stream->ringStart = 0;
            stream->head = frame;
            // Reached only without a pending seek or an error. A failed stream is left alone, so
            // it is not sent back to the damaged data block after block.
            stream->seekPending = true;
            stream->seekTarget = frame;
            ++stream->epoch;
        }
    }
}

// One fill in three steps: claim the stream under the lock, decode without it, publish under it
// again. Returns true when it did work, including a failed or discarded fill, and false when there
// was nothing to do. Takes the mutex itself, so it must be called without it.
bool Mixer::FillOne(Stream& s) {
    bool seek;
    std::int64_t target;
    std::int64_t want;
    std::uint32_t epoch;
    bool loop;
    {
        std::lock_guard lock(_mutex);
        // `busy` keeps a second filler off the decoder and scratch buffer while the lock is open.
        if (s.busy || !s.decoder) return false;
        // A pending seek overrides end, error and a full ring, since it makes all three out of
        // date.
        if (!s.seekPending && (s.ended || s.error || s.count >= s.capacity)) return false;
        s.busy = true;
        seek = s.seekPending;
        s.seekPending = false;
        target = s.seekTarget;
        epoch = s.epoch;
        loop = s.loop;
        // After a seek the ring is empty, so a full ring is wanted. Otherwise just the free part
        // is, which the mixer can enlarge but not shrink while decoding runs.
        want = seek ? s.capacity : s.capacity - s.count;
        if (seek) {
            s.error = false;
            s.ended = false;
        }
    }
    std::string error;
    bool failed = false;
    bool ended = false;
    if (seek && !s.decoder->Seek(target, error)) failed = true;
    std::int64_t produced = 0;
    int emptyWraps = 0;
    while (!failed && produced < want) {
        const long got = s.decoder->Read(s.scratch.data() + produced * s.channels, static_cast<long>(want - produced), error);
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            // Two empty reads in a row, with a rewind between them, mean the clip yields nothing;
            // without this count a looping one would spin here forever.
            if (!loop || ++emptyWraps > 1) {
                ended = true;
                break;
            }
            // Looped audio is decoded straight on from the start, so the ring holds the seam
            // without a break.
            if (!s.decoder->Seek(0, error)) failed = true;
            continue;
        }
        emptyWraps = 0;
        produced += got;
    }
    // The stream may have been played from or repositioned meanwhile, so the free room and write
    // place are worked out afresh below.
    std::lock_guard lock(_mutex);
    s.busy = false;
    if (s.epoch != epoch) return true;  // seeked meanwhile: what was decoded is stale
    const std::int64_t room = s.capacity - s.count;
    const std::int64_t take = std::min(produced, room);
    for (std::int64_t f = 0; f < take; ++f) {
        const std::int64_t at = (s.ringStart + s.count + f) % s.capacity;
        std::copy_n(s.scratch.data() + f * s.channels, s.channels, s.ring.data() + at * s.channels);
    }
    // Frames decoded before a failure are published as well, so the sound runs up to the damaged
    // place before it goes silent.
    s.count += take;
    if (ended) s.ended = true;
    if (failed) {
        s.error = true;
        s.errorPending = true;
        s.errorText = error;
    }
    return true;
}

// One pass over the voices, true if a stream was worked on. Callers repeat it until it returns
// false, when the streams are full, ended or failed.
bool Mixer::FillStreams() {
    bool any = false;
    // Copies taken under the lock keep each stream alive while it decodes outside.
    for (std::size_t i = 0;; ++i) {
        std::shared_ptr<Stream> s;
        {
            std::lock_guard lock(_mutex);
            // The size is read again under the lock on each turn, because voices can be added
            // while a stream decodes.
            if (i >= _voices.size()) break;
            if (_voices[i]->alive) s = _voices[i]->stream;
        }
        if (s && FillOne(*s)) any = true;
    }
    return any;
}

// Renders in blocks with the streams topped up before each; 800 frames become 256, 256, 256 and
// 32.
void Mixer::RenderNow(float* out, int frames) {
    for (int done = 0; done < frames;) {
        const int block = std::min(kRenderBlock, frames - done);
        while (FillStreams()) {
        }
        Mix(out + static_cast<std::ptrdiff_t>(done) * kMixChannels, block);
        done += block;
    }
}

// ---- taps ----

void Mixer::GetOutputData(VoiceId id, std::span<float> out) const {
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    // A paused voice passes this check and returns the samples it last played.
    if (v == nullptr || v->state == VoiceState::Stopped) return;
    const std::size_t n = std::min<std::size_t>(out.size(), kTapSamples);
    // A request longer than the tap is zero at the front, so the newest sample stands at the end
    // whatever the size.
    const std::size_t skip = out.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back n samples from the write place; kTapSamples is added first so that the
        // unsigned subtraction cannot go below zero.
        const std::size_t at = (static_cast<std::size_t>(v->tapWrite) + kTapSamples - n + i) % kTapSamples;
        out[skip + i] = v->tap[at];
    }
}

namespace {

// Weight of sample n of `size`. x runs from 0 to 1 with both ends included, so the windows are
// symmetrical and `size` must be at least 2. Hanning is 0 at both ends, Hamming 0.54 - 0.46 =
// 0.08.
float WindowValue(FFTWindow window, int n, int size) {
    const double x = static_cast<double>(n) / (size - 1);
    const double twoPi = 2.0 * std::numbers::pi;
    switch (window) {
        case FFTWindow::Rectangular: return 1.0f;
        case FFTWindow::Triangle: return static_cast<float>(1.0 - std::abs(2.0 * x - 1.0));
        case FFTWindow::Hamming: return static_cast<float>(0.54 - 0.46 * std::cos(twoPi * x));
        case FFTWindow::Hanning: return static_cast<float>(0.5 * (1.0 - std::cos(twoPi * x)));
        case FFTWindow::Blackman:
            return static_cast<float>(0.42 - 0.5 * std::cos(twoPi * x) + 0.08 * std::cos(2.0 * twoPi * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * std::cos(twoPi * x) + 0.14128 * std::cos(2.0 * twoPi * x) -
                                      0.01168 * std::cos(3.0 * twoPi * x));
    }
    return 1.0f;
}

}  // namespace

// Magnitudes of the newest 2 × bins tap samples, windowed. Bin k lies at k × 24000 / bins Hz. The
// plans and their buffers are used outside the mutex, so calls must not overlap.
void Mixer::GetSpectrumData(VoiceId id, std::span<float> out, FFTWindow window) {
    std::fill(out.begin(), out.end(), 0.0f);
    const int bins = static_cast<int>(out.size());
    // A power of two has a single bit set, so and-ing it with one less gives 0: 512 & 511 is 0,
    // 768 & 767 is 512. A refused request leaves `out` zeroed.
    if (bins < kMinSpectrumBins || bins > kMaxSpectrumBins || (bins & (bins - 1)) != 0) {
        kTag.Error(Format("GetSpectrumData needs a power of two from {0} to {1} bins, got {2}", kMinSpectrumBins,
                          kMaxSpectrumBins, bins));
        return;
    }
    SpectrumPlan* plan = nullptr;
    for (auto& p : _plans) {
        if (p->bins == bins) plan = p.get();
    }
    if (plan == nullptr) {
        auto made = std::make_unique<SpectrumPlan>();
        made->bins = bins;
        made->cfg = kiss_fftr_alloc(2 * bins, 0, nullptr, nullptr);
        made->in.resize(static_cast<std::size_t>(2 * bins));
        // A real FFT of 2 × bins samples yields bins + 1 values; the last, at half the mix rate,
        // is computed but not returned.
        made->out.resize(static_cast<std::size_t>(bins + 1));
        plan = made.get();
        _plans.push_back(std::move(made));
    }
    auto& table = plan->windows[static_cast<int>(window)];
    if (table.empty()) {
        table.resize(static_cast<std::size_t>(2 * bins));
        for (int n = 0; n < 2 * bins; ++n) table[static_cast<std::size_t>(n)] = WindowValue(window, n, 2 * bins);
    }
    GetOutputData(id, plan->in);
    for (std::size_t n = 0; n < plan->in.size(); ++n) plan->in[n] *= table[n];
    kiss_fftr(plan->cfg, plan->in.data(), plan->out.data());
    // A sine of amplitude A centred on a bin comes out of the FFT as A × bins, so this brings it
    // back to A for the rectangular window. The other windows read lower.
    const float scale = 1.0f / static_cast<float>(bins);
    for (int k = 0; k < bins; ++k) {
        const kiss_fft_cpx c = plan->out[static_cast<std::size_t>(k)];
        out[static_cast<std::size_t>(k)] = std::sqrt(c.r * c.r + c.i * c.i) * scale;
    }
}

// ---- messages ----

void Mixer::FlushMessages() {
    // Collected under the lock and logged after it, so the mixing thread does not wait for the
    // log. The shared pointers keep the clips alive until their names are printed.
    std::vector<std::pair<std::shared_ptr<const ClipData>, std::string>> errors;
    std::vector<std::shared_ptr<const ClipData>> underruns;
    {
        std::lock_guard lock(_mutex);
        for (auto& v : _voices) {
            if (!v->alive) continue;
            if (v->underrunPending) {
                v->underrunPending = false;
                ++_counters.underruns;
                // The exchange lets a clip warn once, whichever voice plays it, while the counter
                // goes on rising. The counter moves by at most one per voice and flush.
                if (v->clip && !v->clip->underrunReported.exchange(true)) underruns.push_back(v->clip);
            }
            if (v->stream && v->stream->errorPending) {
                v->stream->errorPending = false;
                ++_counters.streamErrors;
                errors.emplace_back(v->clip, v->stream->errorText);
            }
        }
    }
    for (const auto& clip : underruns) {
        kTag.Warning(Format("the decoder fell behind in clip {0}; a moment of silence was played", clip->name));
    }
    for (const auto& [clip, text] : errors) {
        kTag.Error(Format("clip {0} cannot be decoded further ({1}); silent to the end of the pass",
                          clip ? clip->name : std::string("?"), text));
    }
}

MixerCounters Mixer::Counters() const {
    std::lock_guard lock(_mutex);
    return _counters;
}

// Ends all live voices and buses and returns the listener, clock, counters and capture to their
// starting state. The slots stay for reuse.
void Mixer::Reset() {
    std::vector<std::unique_ptr<Voice>> voices;
    {
        std::lock_guard lock(_mutex);
        for (std::uint32_t i = 0; i < _voices.size(); ++i) {
            Voice& v = *_voices[i];
            // Dead slots are already on the free list; adding them again would hand one slot to
            // two owners.
            if (!v.alive) continue;
            v.alive = false;
            v.state = VoiceState::Stopped;
            v.clip.reset();
            v.stream.reset();
            // Raised as in DestroyVoice, so ids from before the reset do not reach voices created
            // after it.
            if (++v.generation == 0) v.generation = 1;
            _freeVoices.push_back(i);
        }
        for (std::uint32_t i = 0; i < _buses.size(); ++i) {
            Bus& b = _buses[i];
            if (!b.alive) continue;
            b.alive = false;
            if (++b.generation == 0) b.generation = 1;
            _freeBuses.push_back(i);
        }
        _masterVolume = 1.0f;
        _listenerPaused = false;
        _listenerPosition = Vector3{};
        _mixedFrames.store(0, std::memory_order_release);
        _counters = {};
        _capturing = false;
        _capture = {};
        _captureDropped = 0;
    }
}

}  // namespace Engine::Audio
