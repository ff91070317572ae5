/*
 * Turns the output of a playing audio source into beat results, one step per Process call. The
 * step for the current mode reads samples or a spectrum, reduces them to one number (per range
 * outside Energy mode), and compares it with a threshold built from that number's recent history.
 * The getters then report the outcome until the next step replaces it. Ranges, their energy rings
 * and their flux rings are parallel arrays sharing one index, so they must grow and clear
 * together. The two spectrum modes also share the spectrum buffer and the list of detected ranges.
 */
#include "audio_montage/beats/AudioSourceBeatDetector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Mixer.h"
#include "engine/core/Mathf.h"

namespace Framework::Audio {

// The history length is counted in blocks: 48000 / 256 x 0.5 s = 93.75, truncated to 93. The
// pool's factory captures this and reads _historyMaxSize when it runs, so the object has to stay
// at one address; copying is deleted in the class.
AudioSourceBeatDetectorBase::AudioSourceBeatDetectorBase(int windowSize, Engine::Audio::FFTWindow fftWindow,
                                                         BeatDetectMode detectMode, float keepHistorySeconds)
    : DetectMode(detectMode),
      _windowSize(windowSize),
      _samplingFrequency(Engine::Audio::kMixRate),
      _nyquistFrequency(_samplingFrequency >> 1),
      _historyMaxSize(Engine::Mathf::TruncToInt(static_cast<float>(_samplingFrequency) /
                                                static_cast<float>(windowSize) * keepHistorySeconds)),
      _fftWindow(fftWindow),
      _queuesPool(0, [this] {
          // One spare slot: a history takes the new entry before it drops the oldest.
          return std::make_unique<RingQueue<float>>(static_cast<std::size_t>(std::max(0, _historyMaxSize)) + 1);
      }) {
    // A negative keepHistorySeconds would give a negative size, which turns into a huge number
    // when AppendToHistory casts it to size_t.
    _historyMaxSize = std::max(0, _historyMaxSize);
    _energyHistory.Reserve(static_cast<std::size_t>(_historyMaxSize) + 1);
}

AudioSourceBeatDetectorBase::~AudioSourceBeatDetectorBase() = default;

void AudioSourceBeatDetectorBase::AddDetectRangeBase(std::shared_ptr<BeatFrequencyRange> range) {
    // A null range is dropped before any array grows, which keeps the indexes aligned.
    if (!range) return;
    _detectRanges.push_back(std::move(range));
    RingQueue<float>* history = _queuesPool.Get();
    history->Clear();
    _energyHistoryPerRange.push_back(history);
    const std::size_t n = _detectRanges.size();
    _rangeEnergy.resize(n, 0.0f);
    _avgFreqSpectrum.resize(n, 0.0f);
    _varianceSpectrum.resize(n, 0.0f);
    _spectralFluxSamples.emplace_back(static_cast<std::size_t>(_fluxHistoryMaxSize));
    // Room for every range to beat at once, so push_back during Process does not reallocate.
    _detectedRanges.reserve(n);
}

void AudioSourceBeatDetectorBase::ClearDetectRanges() {
    _detectRanges.clear();
    // This list holds plain pointers to ranges owned through _detectRanges, so the two must be
    // emptied together.
    _detectedRanges.clear();
    _maxEnergyValue = 0.0f;
    for (RingQueue<float>* history : _energyHistoryPerRange) {
        history->Clear();
        _queuesPool.Dispose(history);
    }
    _energyHistoryPerRange.clear();
    // The rings hold only pointers to pooled entries; each entry goes back to the pool before its
    // ring is destroyed.
    for (RingQueue<SpectralFluxInfo*>& queue : _spectralFluxSamples) {
        while (!queue.Empty()) _spectralFluxPool.Dispose(queue.Pop());
    }
    _spectralFluxSamples.clear();
    _energyHistory.Clear();
}

void AudioSourceBeatDetectorBase::SetAudioSource(Engine::AudioSource* source) {
    // Returns early only if both the raw pointer and the one Get yields equal source; if they
    // differ, the reset below runs.
    if (_audioSource.RawPointer() == source && _audioSource.Get() == source) return;
    _audioSource = source;
    _maxEnergyValue = 0.0f;
    for (auto& range : _detectRanges) {
        range->value = 0.0f;
        range->maxValue = 0.0f;
    }
    for (RingQueue<float>* history : _energyHistoryPerRange) history->Clear();
}

void AudioSourceBeatDetectorBase::Process() {
    Engine::AudioSource* source = _audioSource.Get();
    // Leaving here keeps the last results, so a beat found just before a stop is still reported
    // afterwards.
    if (source == nullptr || !source->IsPlaying()) return;
    switch (DetectMode) {
        case BeatDetectMode::Energy: ProcessEnergyMode(); break;
        case BeatDetectMode::Frequency: ProcessFrequencyMode(); break;
        case BeatDetectMode::SpectralFlux: ProcessSpectralFlux(); break;
    }
}

float AudioSourceBeatDetectorBase::GetEnergyBeatValue() const {
    // ProcessEnergyMode raises the maximum right after setting the value, so the ratio cannot
    // exceed 1. The test covers the zero maximum left by a reset.
    return _maxEnergyValue > 0.0f ? _energyBeatValue / _maxEnergyValue : 0.0f;
}

bool AudioSourceBeatDetectorBase::GetAnyDetectedValue(float& value) const {
    if (DetectMode == BeatDetectMode::Energy) {
        const float x = GetEnergyBeatValue();
        if (!(x > 0.0f)) return false;
        value = x;
        return true;
    }
    if (_detectedRanges.empty()) return false;
    const BeatFrequencyRange& first = *_detectedRanges.front();
    if (!(first.maxValue > 0.0f)) return false;
    value = first.value / first.maxValue;
    return true;
}

std::span<const float> AudioSourceBeatDetectorBase::Data() const {
    return DetectMode == BeatDetectMode::Energy ? std::span<const float>(_samplesData)
                                                : std::span<const float>(_spectrumData);
}

// With a window of 256 and a Nyquist frequency of 24000, 250 Hz gives 2.67 and so bin 2, while
// 30000 Hz gives 320 and is clamped to 255.
int AudioSourceBeatDetectorBase::BandIndex(float hz) const {
    const float at = static_cast<float>(_windowSize) * hz / static_cast<float>(_nyquistFrequency);
    return std::clamp(Engine::Mathf::FloorToInt(at), 0, _windowSize - 1);
}

// Needs at least two entries in the window, or the divisor is 0. ProcessSpectralFlux asks for the
// newest of three or more, where the window is cut off at the end. With equal fluxes f and
// multiplier 1.55, 3 entries give 2f / 1 x 1.55 = 3.1f, and 50 give 26f / 25 x 1.55, about 1.61f.
float AudioSourceBeatDetectorBase::GetFluxThreshold(const RingQueue<SpectralFluxInfo*>& queue, int index,
                                                   float multiplier) {
    const int count = static_cast<int>(queue.Count());
    const int half = count / 2;
    const int start = std::max(0, index - half);
    const int end = std::min(count - 1, index + half);
    float sum = 0.0f;
    for (int i = start; i <= end; ++i) sum += queue.At(static_cast<std::size_t>(i))->spectralFlux;
    // The divisor is one less than the entries summed: the game's tuning rests on it.
    return sum / static_cast<float>(end - start) * multiplier;
}

// Population variance, divided by n. An empty history yields 0 for both, so the first block with
// any energy counts as a beat.
void AudioSourceBeatDetectorBase::MeanAndVariance(const RingQueue<float>& history, float& mean, float& variance) {
    mean = 0.0f;
    variance = 0.0f;
    const std::size_t n = history.Count();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) mean += history.At(i);
    mean /= static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float d = history.At(i) - mean;
        variance += d * d;
    }
    variance /= static_cast<float>(n);
}

// Pushes before it pops, which is why the rings have one slot more than the limit. With a limit of
// 0 the new value is dropped at once and the history stays empty.
void AudioSourceBeatDetectorBase::AppendToHistory(RingQueue<float>& history, float value) const {
    history.Push(value);
    while (history.Count() > static_cast<std::size_t>(_historyMaxSize)) history.Pop();
}

void AudioSourceBeatDetectorBase::ReadSpectrum(std::vector<float>& into) {
    _audioSource->GetSpectrumData(into, _fftWindow);
}

void AudioSourceBeatDetectorBase::ProcessEnergyMode() {
    _energyBeatValue = 0.0f;
    if (_samplesData.size() != static_cast<std::size_t>(_windowSize))
        _samplesData.assign(static_cast<std::size_t>(_windowSize), 0.0f);
    _audioSource->GetOutputData(_samplesData);

    float instant = 0.0f;
    // Absolute values, because positive and negative samples would otherwise cancel out.
    for (float s : _samplesData) instant += std::fabs(s);
    instant /= static_cast<float>(_windowSize);

    float avg = 0.0f;
    float variance = 0.0f;
    MeanAndVariance(_energyHistory, avg, variance);
    const float c = FrequencyBeatThreshold(variance, EnergyThreshold);
    // With mean 0.2, variance 0.01 and threshold 1.55, c is 1.4 and the block must exceed 0.28.
    // The comparison is strict, so silence after silence (0 against 0) is no beat.
    if (instant - avg * c > 0.0f) _energyBeatValue = instant;
    _maxEnergyValue = std::max(_maxEnergyValue, _energyBeatValue);
    // Appended last, so a block is never part of the mean it is judged against.
    AppendToHistory(_energyHistory, instant);
}

void AudioSourceBeatDetectorBase::ProcessFrequencyMode() {
    _detectedRanges.clear();
    const std::size_t n = _detectRanges.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_energyHistoryPerRange[i]->Empty()) continue;
        MeanAndVariance(*_energyHistoryPerRange[i], _avgFreqSpectrum[i], _varianceSpectrum[i]);
    }
    if (_spectrumData.size() != static_cast<std::size_t>(_windowSize))
        _spectrumData.assign(static_cast<std::size_t>(_windowSize), 0.0f);
    ReadSpectrum(_spectrumData);

    for (std::size_t i = 0; i < n; ++i) {
        BeatFrequencyRange& range = *_detectRanges[i];
        range.value = 0.0f;
        const int lo = BandIndex(range.frequencyRange.Min());
        const int hi = BandIndex(range.frequencyRange.Max());
        float sum = 0.0f;
        for (int b = lo; b <= hi; ++b) sum += _spectrumData[static_cast<std::size_t>(b)];
        // The mean over the bins, so wide and narrow ranges compare alike: 50 to 250 Hz covers
        // bins 0 to 2 and divides by 3.
        _rangeEnergy[i] = sum / static_cast<float>(std::max(1, hi - lo + 1));
    }
    for (std::size_t i = 0; i < n; ++i) {
        BeatFrequencyRange& range = *_detectRanges[i];
        const float c = FrequencyBeatThreshold(_varianceSpectrum[i], range.threshold);
        if (_rangeEnergy[i] - c * _avgFreqSpectrum[i] > 0.0f) {
            range.value = _rangeEnergy[i];
            range.maxValue = std::max(range.maxValue, range.value);
            _detectedRanges.push_back(&range);
        }
    }
    // Every range's energy is stored, beat or not, and only after the comparisons above have used
    // the older entries.
    for (std::size_t i = 0; i < n; ++i) AppendToHistory(*_energyHistoryPerRange[i], _rangeEnergy[i]);
}

void AudioSourceBeatDetectorBase::ProcessSpectralFlux() {
    const auto size = static_cast<std::size_t>(_windowSize);
    if (_spectrumData.size() != size) _spectrumData.assign(size, 0.0f);
    if (_spectrumDataPrev.size() != size) _spectrumDataPrev.assign(size, 0.0f);
    // The last spectrum becomes the previous one without a copy, and ReadSpectrum then overwrites
    // the older buffer. Reading before the swap would lose the spectrum to compare with.
    std::swap(_spectrumData, _spectrumDataPrev);
    ReadSpectrum(_spectrumData);

    _detectedRanges.clear();
    const float position = _audioSource->Time();
    const std::size_t n = _detectRanges.size();
    for (std::size_t r = 0; r < n; ++r) {
        BeatFrequencyRange& range = *_detectRanges[r];
        RingQueue<SpectralFluxInfo*>& q = _spectralFluxSamples[r];
        range.value = 0.0f;

        // Until the ring holds 50 entries a pooled one is added; after that the oldest is popped
        // and pushed back as the newest, so the count stays at 50.
        SpectralFluxInfo* entry = q.Count() < static_cast<std::size_t>(_fluxHistoryMaxSize)
                                      ? _spectralFluxPool.Get()
                                      : q.Pop();
        q.Push(entry);
        // A reused entry still carries its old results, and the early continue below would leave
        // them in place.
        entry->isPeak = false;
        entry->time = position;
        entry->threshold = 0.0f;
        entry->prunedSpectralFlux = 0.0f;

        const int lo = BandIndex(range.frequencyRange.Min());
        const int hi = BandIndex(range.frequencyRange.Max());
        float sum = 0.0f;
        float flux = 0.0f;
        for (int b = lo; b <= hi; ++b) {
            const auto bi = static_cast<std::size_t>(b);
            sum += _spectrumData[bi];
            // Only rises count: a bin going from 0.2 to 0.5 adds 0.3, and one falling back adds
            // nothing.
            flux += std::max(0.0f, _spectrumData[bi] - _spectrumDataPrev[bi]);
        }
        entry->spectralFlux = flux;
        // The peak test needs three entries, and the threshold's divisor is at least 1 from three
        // on.
        if (q.Count() <= 2) continue;

        const int count = static_cast<int>(q.Count());
        const float t = GetFluxThreshold(q, count - 1, range.threshold);
        entry->threshold = t;
        entry->prunedSpectralFlux = std::max(0.0f, entry->spectralFlux - t);

        // A peak shows only once its successor is known, so the entry before the newest is tested.
        // Pruned fluxes of 0.1, 0.4, 0.2 make the 0.4 a peak; a tie with either neighbour does not
        // count.
        SpectralFluxInfo* candidate = q.At(static_cast<std::size_t>(count - 2));
        const SpectralFluxInfo* before = q.At(static_cast<std::size_t>(count - 3));
        if (candidate->prunedSpectralFlux > entry->prunedSpectralFlux &&
            candidate->prunedSpectralFlux > before->prunedSpectralFlux) {
            // The strength comes from the current spectrum, the one that confirmed the peak, while
            // isPeak marks the entry before it.
            range.value = sum / static_cast<float>(std::max(1, hi - lo + 1));
            range.maxValue = std::max(range.maxValue, range.value);
            candidate->isPeak = true;
            _detectedRanges.push_back(&range);
        }
    }
}

}  // namespace Framework::Audio
