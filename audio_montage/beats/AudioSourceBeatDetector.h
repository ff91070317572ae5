#pragma once
// Beats of the music an engine audio source is playing, found once per call
// of Process (the owner calls it at most once a frame):
//   Energy        the loudness of channel 0's last output block against the
//                 mean and variance of the last second of blocks;
//   Frequency     the same per frequency range, over the magnitude spectrum;
//   SpectralFlux  per range, the positive spectrum change against a moving
//                 threshold; a peak is reported one Process after it happened.
// A beat threshold falls as a history gets more varied: threshold - 15 x variance.
//
//   AudioSourceBeatDetector<KraxBeatRangeID> d(256, FFTWindow::Rectangular, BeatDetectMode::Energy, 1.0f);
//   d.AddDetectRange(std::make_shared<...::DetectFrequencyRange>(50, 250, KraxBeatRangeID::Low));
//   d.SetAudioSource(channel); d.Process(); float v; if (d.GetAnyDetectedValue(v)) ...
//
// Nothing allocates once warm: the arrays are made on first use, the
// histories are rings, and a full flux history recycles its oldest entry.
// The identifier type T only labels ranges; the work is done in the base.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "arena/data_structures/ObjectsPool.h"
#include "audio_montage/beats/RingQueue.h"
#include "engine/audio/AudioSource.h"
#include "framework/utils/RangedValues.h"

namespace Framework::Audio {

enum class BeatDetectMode : std::uint8_t { Energy = 0, Frequency = 1, SpectralFlux = 2 };

// A band the detector watches, shared by reference between the detector and its owner.
class BeatFrequencyRange {
public:
    static constexpr float kDefaultThreshold = 1.55f;

    BeatFrequencyRange() = default;
    BeatFrequencyRange(float minHz, float maxHz) : frequencyRange(minHz, maxHz) {}
    virtual ~BeatFrequencyRange() = default;

    RangedFloat frequencyRange;  // Min and Max are read: the ends may come in either order
    float threshold = kDefaultThreshold;
    float value = 0.0f;     // strength of the beat of the last Process; 0 when none
    float maxValue = 0.0f;  // largest value since the range was added or the source changed
};

struct SpectralFluxInfo {
    float time = 0.0f;  // the source's playback position when the entry was made
    float spectralFlux = 0.0f;
    float threshold = 0.0f;
    float prunedSpectralFlux = 0.0f;
    bool isPeak = false;
};

class AudioSourceBeatDetectorBase {
public:
    static constexpr int kFluxHistoryMaxSize = 50;
    static constexpr float kDefaultEnergyThreshold = 1.55f;
    // How much a history's variance lowers the beat threshold.
    static constexpr float kVarianceWeight = 15.0f;

    AudioSourceBeatDetectorBase(int windowSize, Engine::Audio::FFTWindow fftWindow, BeatDetectMode detectMode,
                                float keepHistorySeconds);
    AudioSourceBeatDetectorBase(const AudioSourceBeatDetectorBase&) = delete;
    AudioSourceBeatDetectorBase& operator=(const AudioSourceBeatDetectorBase&) = delete;
    virtual ~AudioSourceBeatDetectorBase();

    BeatDetectMode DetectMode = BeatDetectMode::Energy;
    float EnergyThreshold = kDefaultEnergyThreshold;

    void ClearDetectRanges();
    // The same source changes nothing; a new one forgets the beats measured on the old.
    void SetAudioSource(Engine::AudioSource* source);
    // Nothing without a playing source; else the step of the current mode.
    virtual void Process();

    bool IsEnergyDetected() const { return _energyBeatValue > 0.0f; }
    bool IsAnyFrequencyRangeDetected() const { return !_detectedRanges.empty(); }
    bool IsAnyDetected() const {
        return DetectMode == BeatDetectMode::Energy ? IsEnergyDetected() : IsAnyFrequencyRangeDetected();
    }
    // In 0..1; 0 while no beat has been seen since the last reset.
    float GetEnergyBeatValue() const;
    // The first detected range's value over its maximum (range order, not
    // strength), or the energy value; `value` is untouched when false.
    bool GetAnyDetectedValue(float& value) const;

    // Samples in mode Energy, the spectrum in the others (empty before the first Process).
    std::span<const float> Data() const;
    Engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
    float HzPerBand() const { return static_cast<float>(_nyquistFrequency) / static_cast<float>(_windowSize); }
    int NyquistFrequency() const { return _nyquistFrequency; }
    int WindowSize() const { return _windowSize; }
    int HistoryMaxSize() const { return _historyMaxSize; }
    std::size_t RangeCount() const { return _detectRanges.size(); }
    std::size_t DetectedCount() const { return _detectedRanges.size(); }
    const RingQueue<float>& EnergyHistory() const { return _energyHistory; }
    const RingQueue<float>& RangeEnergyHistory(std::size_t range) const { return *_energyHistoryPerRange[range]; }
    const RingQueue<SpectralFluxInfo*>& FluxHistory(std::size_t range) const { return _spectralFluxSamples[range]; }
    float MaxEnergyValue() const { return _maxEnergyValue; }

    // floor(windowSize x hz / nyquist), clamped to the bins.
    int BandIndex(float hz) const;
    // The sum of the spectral flux around `index` (half the count to each
    // side) over end - start, one less than the entries summed, x multiplier.
    static float GetFluxThreshold(const RingQueue<SpectralFluxInfo*>& queue, int index, float multiplier);
    static float FrequencyBeatThreshold(float variance, float threshold) {
        return threshold - kVarianceWeight * variance;
    }

protected:
    void AddDetectRangeBase(std::shared_ptr<BeatFrequencyRange> range);
    const BeatFrequencyRange& RangeBase(std::size_t i) const { return *_detectRanges[i]; }
    const BeatFrequencyRange& DetectedBase(std::size_t i) const { return *_detectedRanges[i]; }

    void ProcessEnergyMode();
    void ProcessFrequencyMode();
    void ProcessSpectralFlux();

    int _windowSize;
    int _samplingFrequency;
    int _nyquistFrequency;
    std::vector<float> _rangeEnergy;
    std::vector<float> _avgFreqSpectrum;
    std::vector<float> _varianceSpectrum;
    int _historyMaxSize;
    std::vector<RingQueue<float>*> _energyHistoryPerRange;
    RingQueue<float> _energyHistory;
    int _fluxHistoryMaxSize = kFluxHistoryMaxSize;
    std::vector<RingQueue<SpectralFluxInfo*>> _spectralFluxSamples;
    std::vector<std::shared_ptr<BeatFrequencyRange>> _detectRanges;
    std::vector<BeatFrequencyRange*> _detectedRanges;
    float _energyBeatValue = 0.0f;
    float _maxEnergyValue = 0.0f;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Audio::FFTWindow _fftWindow;
    std::vector<float> _spectrumData;
    std::vector<float> _spectrumDataPrev;
    std::vector<float> _samplesData;
    DataStructures::ObjectsPool<RingQueue<float>> _queuesPool;
    DataStructures::ObjectsPool<SpectralFluxInfo> _spectralFluxPool;

private:
    void AppendToHistory(RingQueue<float>& history, float value) const;
    void ReadSpectrum(std::vector<float>& into);
    static void MeanAndVariance(const RingQueue<float>& history, float& mean, float& variance);
};

template <typename T>
class AudioSourceBeatDetector : public AudioSourceBeatDetectorBase {
public:
    class DetectFrequencyRange : public BeatFrequencyRange {
    public:
        DetectFrequencyRange() = default;
        DetectFrequencyRange(float minHz, float maxHz, T id) : BeatFrequencyRange(minHz, maxHz), ID(id) {}
        T ID{};
    };

    using AudioSourceBeatDetectorBase::AudioSourceBeatDetectorBase;

    void AddDetectRange(std::shared_ptr<DetectFrequencyRange> range) { AddDetectRangeBase(std::move(range)); }
    const DetectFrequencyRange& FrequencyRange(std::size_t i) const {
        return static_cast<const DetectFrequencyRange&>(RangeBase(i));
    }
    // The ranges that beat in the last Process, in range order.
    const DetectFrequencyRange& DetectedRange(std::size_t i) const {
        return static_cast<const DetectFrequencyRange&>(DetectedBase(i));
    }
};

}  // namespace Framework::Audio
