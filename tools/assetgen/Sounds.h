#pragma once
// Stand-in sounds, made from a seed: tones, noise bursts, clicks and a 120 BPM
// drum loop (kick in the low band, snare in the mid band, hats in the high
// band), each as interleaved float samples ready to encode.
#include <cstdint>
#include <vector>

namespace AssetGen {

struct Sound {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;
};

// A decaying sine.
Sound Tone(float hz, float seconds, int rate = 44100);
// White noise under a fast exponential decay.
Sound NoiseBurst(float seconds, std::uint32_t seed, int rate = 44100);
// A short full-scale click followed by silence.
Sound Click(float seconds, int rate = 44100);
// `bars` bars of 4/4 at 120 BPM, stereo: kick on every beat, snare on 2 and 4, hats on the eighths.
Sound DrumLoop(int bars, std::uint32_t seed, int rate = 44100);
// The same drum pattern at any tempo.
Sound DrumLoopAt(float bpm, int bars, std::uint32_t seed, int rate = 44100);
// Beat-detection test tracks: a broadband click on every beat, decaying over
// 60 ms so that a 512-sample output tap read once a frame sees each one; and
// the kick of the drum loop alone.
Sound ClickTrack(float bpm, float seconds, std::uint32_t seed, int rate = 48000);
Sound KickTrack(float bpm, float seconds, int rate = 48000);

// A tune of plucked notes (a few harmonics under a decay); a note of 0 Hz is a rest.
struct Note {
    float hz = 0.0f;
    float seconds = 0.0f;
};
Sound Notes(const std::vector<Note>& notes, int rate = 44100);
// A bowed string: a sawtooth-like tone with vibrato, a slow attack and release.
Sound Violin(float hz, float seconds, int rate = 44100);
// A tone sweeping between two pitches, `period` seconds per sweep up and down.
Sound Siren(float lowHz, float highHz, float period, float seconds, int rate = 44100);
// Steady noise without a decay (static, a stuck signal).
Sound Hiss(float seconds, std::uint32_t seed, int rate = 44100);

}  // namespace AssetGen
