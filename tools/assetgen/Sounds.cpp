/*
 * Synthesises sounds as float samples: the functions size a Sound from a duration and a rate, then
 * write samples directly or sum them in through Add. Noise comes from a generator seeded anew in
 * each call, so equal arguments give equal sounds. DrumLoopAt alone layers different voices on the
 * same frames, and it clamps the sum at the end.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kBeatsPerMinute = 120.0;

// A small seeded generator: the same seed gives the same noise on every machine.
struct Noise {
    std::uint32_t state;
    // The unsigned state wraps modulo 2^32. The shift drops the low 8 bits, which repeat with
    // short periods in this kind of generator, and leaves 24 bits that a float holds exactly; the
    // result runs from -1 to just below 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Samples are interleaved: frame 3, channel 1 of a stereo sound is index 7. Writes past the end
// are dropped, so callers may start a hit near the end and let it be cut off.
void Add(Sound& s, std::size_t frame, int channel, float value) {
    const std::size_t at = frame * static_cast<std::size_t>(s.channels) + static_cast<std::size_t>(channel);
    if (at < s.samples.size()) s.samples[at] += value;
}

}  // namespace

Sound Tone(float hz, float seconds, int rate) {
    Sound s{1, rate, {}};
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    s.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The decay is tied to the length, so about 2 % of the level is left at the end whatever
        // the duration.
        const double env = std::exp(-4.0 * t / static_cast<double>(seconds));
        s.samples[i] = static_cast<float>(0.6 * env * std::sin(kTwoPi * static_cast<double>(hz) * t));
    }
    return s;
}

Sound NoiseBurst(float seconds, std::uint32_t seed, int rate) {
    Sound s{1, rate, {}};
    Noise noise{seed};
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    s.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        s.samples[i] = static_cast<float>(0.5 * std::exp(-10.0 * t / static_cast<double>(seconds))) * noise.Next();
    }
    return s;
}

Sound Click(float seconds, int rate) {
    Sound s{1, rate, {}};
    s.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
    // One millisecond of samples, 48 at a rate of 48000, or fewer if the whole sound is shorter.
    // The sign flips on each sample, the fastest change the rate allows, and the rest stays
    // silent.
    const std::size_t clickFrames = std::min<std::size_t>(s.samples.size(), static_cast<std::size_t>(rate / 1000));
    for (std::size_t i = 0; i < clickFrames; ++i) s.samples[i] = i % 2 == 0 ? 0.9f : -0.9f;
    return s;
}

Sound DrumLoop(int bars, std::uint32_t seed, int rate) {
    return DrumLoopAt(static_cast<float>(kBeatsPerMinute), bars, seed, rate);
}

Sound ClickTrack(float bpm, float seconds, std::uint32_t seed, int rate) {
    constexpr double kDecaySeconds = 0.06;
    constexpr double kTimeConstant = kDecaySeconds / 4.0;  // about 2 % left at the end
    Sound s{1, rate, {}};
    const auto frames = static_cast<std::size_t>(static_cast<double>(seconds) * rate);
    s.samples.assign(frames, 0.0f);
    Noise noise{seed};
    const double beat = 60.0 / static_cast<double>(bpm);
    const auto clickFrames = static_cast<std::size_t>(kDecaySeconds * rate);
    for (int b = 0;; ++b) {
        // Computed from the beat number instead of by adding a rounded step, so the error does not
        // build up: 130 bpm at 44100 starts at 20353, 40707 and 61061, where repeated steps of
        // 20353 would reach 61059. bpm must be positive for the loop to reach its end.
        const auto start = static_cast<std::size_t>(b * beat * rate);
        if (start >= frames) break;
        for (std::size_t i = 0; i < clickFrames; ++i) {
            const double t = static_cast<double>(i) / rate;
            Add(s, start + i, 0, static_cast<float>(0.8 * std::exp(-t / kTimeConstant)) * noise.Next());
        }
    }
    return s;
}

Sound KickTrack(float bpm, float seconds, int rate) {
    Sound s{1, rate, {}};
    const auto frames = static_cast<std::size_t>(static_cast<double>(seconds) * rate);
    s.samples.assign(frames, 0.0f);
    const double beat = 60.0 / static_cast<double>(bpm);
    // A short, clean kick: 120 ms at a steady 80 Hz under a fast decay, so
    // nothing in its tail reads as a second beat.
    constexpr double kKickSeconds = 0.12;
    // Capped at one beat so that kicks do not overlap; this matters only above 500 bpm, where a
    // beat is shorter than 0.12 s.
    const auto kickFrames = static_cast<std::size_t>(std::min(beat, kKickSeconds) * rate);
    for (int b = 0;; ++b) {
        const auto start = static_cast<std::size_t>(b * beat * rate);
        if (start >= frames) break;
        for (std::size_t i = 0; i < kickFrames; ++i) {
            const double t = static_cast<double>(i) / rate;
            // The exponential alone would still be near 3 % at 120 ms. The linear factor brings it
            // to 0 there, so a full-length kick ends without a step.
            const double env = std::exp(-30.0 * t) * (1.0 - t / kKickSeconds);
            Add(s, start + i, 0, static_cast<float>(0.8 * env * std::sin(kTwoPi * 80.0 * t)));
        }
    }
    return s;
}

Sound DrumLoopAt(float bpm, int bars, std::uint32_t seed, int rate) {
    Sound s{2, rate, {}};
    const double beat = 60.0 / static_cast<double>(bpm);
    const int beats = bars * 4;
    const auto frames = static_cast<std::size_t>(beats * beat * rate);
    s.samples.assign(frames * 2, 0.0f);
    // Snare and hats draw from this one generator in turn, so an added or removed draw changes all
    // the noise after it.
    Noise noise{seed};
    // Whole frames, so the beats are equally long, 24000 frames at 120 bpm and 48000. The
    // fractions that are cut off end up as a little extra length after the last beat.
    const auto beatFrames = static_cast<std::size_t>(beat * rate);
    for (int b = 0; b < beats; ++b) {
        const std::size_t start = static_cast<std::size_t>(b) * beatFrames;
        // Kick: a sine falling from 110 to 50 Hz.
        for (std::size_t i = 0; i < beatFrames / 2; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double hz = 50.0 + 60.0 * std::exp(-30.0 * t);
            const float v = static_cast<float>(0.8 * std::exp(-12.0 * t) * std::sin(kTwoPi * hz * t));
            Add(s, start + i, 0, v);
            Add(s, start + i, 1, v);
        }
        // Snare on beats 2 and 4: a 200 Hz body and band-limited noise.
        if (b % 4 == 1 || b % 4 == 3) {
            float last = 0.0f;
            for (std::size_t i = 0; i < beatFrames / 3; ++i) {
                const double t = static_cast<double>(i) / rate;
                const float n = noise.Next();
                const float mid = n - last;  // a first difference leans the noise upwards
                last = n;
                const float v = static_cast<float>(std::exp(-20.0 * t) * (0.3 * std::sin(kTwoPi * 200.0 * t))) +
                                static_cast<float>(0.25 * std::exp(-18.0 * t)) * mid;
                Add(s, start + i, 0, v);
                Add(s, start + i, 1, v);
            }
        }
        // Hats on every eighth: short bright noise.
        for (int half = 0; half < 2; ++half) {
            // Multiplied before dividing: the second hat starts half a beat in, rounded down to a
            // whole frame.
            const std::size_t at = start + static_cast<std::size_t>(half) * beatFrames / 2;
            float last = 0.0f;
            for (std::size_t i = 0; i < beatFrames / 12; ++i) {
                const double t = static_cast<double>(i) / rate;
                const float n = noise.Next();
                const float high = n - last;
                last = n;
                const float v = static_cast<float>(0.12 * std::exp(-60.0 * t)) * high;
                Add(s, at + i, 0, v);
                // The quieter right channel sets the hats slightly to the left; kick and snare are
                // equal on both sides.
                Add(s, at + i, 1, v * 0.8f);
            }
        }
    }
    // Kick, snare and hat start on the same frame on beats 2 and 4, so their sum can pass 1.
    for (float& v : s.samples) v = std::clamp(v, -1.0f, 1.0f);
    return s;
}

Sound Notes(const std::vector<Note>& notes, int rate) {
    Sound s{1, rate, {}};
    double total = 0.0;
    for (const Note& n : notes) total += static_cast<double>(n.seconds);
    s.samples.assign(static_cast<std::size_t>(total * rate), 0.0f);
    std::size_t start = 0;
    for (const Note& n : notes) {
        const auto frames = static_cast<std::size_t>(static_cast<double>(n.seconds) * rate);
        // A pitch of 0 or less is a rest: nothing is written, but start still moves on below.
        if (n.hz > 0.0f) {
            for (std::size_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / rate;
                const double hz = static_cast<double>(n.hz);
                // The min term ramps up over the first 5 ms, so a note does not begin with a
                // click; the exponential falls to about 5 % by the note's end.
                const double env = std::exp(-3.0 * t / static_cast<double>(n.seconds)) * std::min(1.0, t * 200.0);
                const double v = std::sin(kTwoPi * hz * t) + 0.4 * std::sin(kTwoPi * 2.0 * hz * t) +
                                 0.2 * std::sin(kTwoPi * 3.0 * hz * t);
                Add(s, start + i, 0, static_cast<float>(0.35 * env * v));
            }
        }
        start += frames;
    }
    return s;
}

Sound Violin(float hz, float seconds, int rate) {
    constexpr int kHarmonics = 8;
    constexpr double kVibratoHz = 5.5;
    constexpr double kAttackSeconds = 0.3;
    Sound s{1, rate, {}};
    const auto frames = static_cast<std::size_t>(static_cast<double>(seconds) * rate);
    s.samples.resize(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = static_cast<double>(hz) * (1.0 + 0.006 * std::sin(kTwoPi * kVibratoHz * t));
        // The phase is summed up sample by sample because the pitch changes. With sin(f * t) the
        // vibrato would swing wider as t grows. At 440 Hz it moves by about 2.6 Hz either way.
        phase += f / rate;
        double v = 0.0;
        // Harmonics at 1/k strength approximate a sawtooth, the bright tone of a bowed string.
        for (int k = 1; k <= kHarmonics; ++k) v += std::sin(kTwoPi * k * phase) / k;
        const double left = static_cast<double>(seconds) - t;
        // Rises over 0.3 s and falls over the last 0.3 s. Below 0.6 s the two ramps meet early: a
        // 0.4 s note peaks at about 0.67.
        const double env = std::min({1.0, t / kAttackSeconds, left / kAttackSeconds});
        s.samples[i] = static_cast<float>(0.3 * env * v);
    }
    return s;
}

Sound Siren(float lowHz, float highHz, float period, float seconds, int rate) {
    Sound s{1, rate, {}};
    const auto frames = static_cast<std::size_t>(static_cast<double>(seconds) * rate);
    s.samples.resize(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Starts at 0, reaches 1 after half a period and returns to 0, so the pitch glides from
        // lowHz to highHz and back without a jump.
        const double sweep = 0.5 - 0.5 * std::cos(kTwoPi * t / static_cast<double>(period));
        phase += (static_cast<double>(lowHz) + (static_cast<double>(highHz) - static_cast<double>(lowHz)) * sweep) / rate;
        const double v = std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * 3.0 * phase);
        s.samples[i] = static_cast<float>(0.3 * v);
    }
    return s;
}

Sound Hiss(float seconds, std::uint32_t seed, int rate) {
    Sound s{1, rate, {}};
    Noise noise{seed};
    s.samples.resize(static_cast<std::size_t>(static_cast<double>(seconds) * rate));
    // No envelope: the level is the same from the first sample to the last.
    for (float& v : s.samples) v = 0.25f * noise.Next();
    return s;
}

}  // namespace AssetGen
