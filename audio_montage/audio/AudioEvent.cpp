/*
 * Chooses which item a sequence event plays next. GetNextItem turns the current mode and the kept
 * state into an index, and each of its paths ends in Returned, which stores that index and
 * converts it to an item. The state consists of indices, so OnInit and the mode setter can reset
 * it without touching the clips.
 */
#include "audio_montage/audio/AudioEvent.h"

#include "engine/core/Mathf.h"
#include "framework/utils/ListExtensions.h"
#include "framework/utils/RandomHelper.h"

namespace Framework::Audio {

using Utils::RandomHelper;

void SequenceAudioEvent::OnInit() {
    GenericAudioEvent::OnInit();
    _lastPlayedClip = -1;
    _totalWeightsCalculated = false;
    // Sequence mode adds one before it reads, so the first pick after a reset is item 1: three
    // items play as 1, 2, 0.
    _sequencePlayClipIndex = 0;
    // A shuffled cycle survives a reset.
}

void SequenceAudioEvent::SetSelectClipMode(AudioEventSelectClipMode mode) {
    if (mode == _selectClipMode) return;
    _lastPlayedClip = -1;
    _selectClipMode = mode;
    if (mode == AudioEventSelectClipMode::Shuffle) {
        if (!_shuffledClips) _shuffledClips.emplace();
        _shuffledClips->clear();
    }
}

const SequenceAudioEventItem* SequenceAudioEvent::Returned(int index) {
    _lastPlayedClip = index;
    // The pointer leads into clips, so it holds only until that vector changes.
    return index >= 0 && index < static_cast<int>(clips.size()) ? &clips[static_cast<std::size_t>(index)] : nullptr;
}

int SequenceAudioEvent::GetWeighedRandomIndex() {
    if (!_totalWeightsCalculated) {
        _totalWeight = 0.0f;
        for (const auto& item : clips) _totalWeight += item.weight;
        _totalWeightsCalculated = true;
    }
    const int count = static_cast<int>(clips.size());
    // With a total of 0 the walk below would stop at item 0 each time, hence the uniform pick.
    if (Engine::Mathf::Approximately(_totalWeight, 0.0f)) return RandomHelper::Int(count);
    float r = RandomHelper::FloatFull(_totalWeight);
    // Weights 1 and 3 with r = 2.5: item 0 fails and leaves r = 1.5, which item 1 covers.
    for (int i = 0; i < count; ++i) {
        const float w = clips[static_cast<std::size_t>(i)].weight;
        if (r <= w) return i;
        r -= w;
    }
    return -1;
}

const SequenceAudioEventItem* SequenceAudioEvent::GetNextItem() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return Returned(-1);
    switch (_selectClipMode) {
        case AudioEventSelectClipMode::Sequence: {
            int index = _sequencePlayClipIndex + 1;
            if (index >= count) index = 0;
            _sequencePlayClipIndex = index;
            return Returned(index);
        }
        case AudioEventSelectClipMode::Random: {
            int index = RandomHelper::Int(count);
            // With one item the redraw would never end, and with two the order would merely
            // alternate.
            if (tryToSkipPreviousClip && count >= 3) {
                while (index == _lastPlayedClip) index = RandomHelper::Int(count);
            }
            return Returned(index);
        }
        case AudioEventSelectClipMode::WeighedRandom: {
            const int index = GetWeighedRandomIndex();
            // Nothing found by weight (rounding, negative weights): a uniform pick.
            return Returned(index >= 0 ? index : RandomHelper::Int(count));
        }
        case AudioEventSelectClipMode::Shuffle: {
            if (!_shuffledClips) _shuffledClips.emplace();
            std::vector<int>& cycle = *_shuffledClips;
            // Indices past a shortened list are dropped.
            std::erase_if(cycle, [count](int i) { return i >= count; });
            if (cycle.empty()) {
                for (int i = 0; i < count; ++i) cycle.push_back(i);
                ::ListExtensions::Shuffle(cycle);
                // Picks are taken from the back, so the back of a new cycle is what follows the
                // last item of the old one.
                if (tryToSkipPreviousClip && count >= 3) {
                    while (cycle.back() == _lastPlayedClip) ::ListExtensions::Shuffle(cycle);
                }
            }
            const int index = cycle.back();
            cycle.pop_back();
            return Returned(index);
        }
    }
    return Returned(0);
}

}  // namespace Framework::Audio
