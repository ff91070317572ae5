#pragma once
// What the food system asks of its neighbours, kept narrow so that the sound,
// montage, floor and quality code can come later and tests can record: the
// eat sound, the music beat, the palette of glow colours and the glow switch.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/TypeInfo.h"

namespace Gameplay {

// Whether a play may come sooner than the event's minimum interval after the
// last one. Named, so that no delay or other number is taken for it.
enum class AudioPlayInterval : int { Respect = 0, Ignore = 1 };

// A sound event of the audio layer (the eat sound of a food kind).
class IAudioEvent {
public:
    virtual ~IAudioEvent() = default;
    virtual void Play(AudioPlayInterval interval) = 0;
};

// The music beat detector of the montage layer, resolved from the service registry.
class IKraxBeatDetector {
    SA_INTERFACE(IKraxBeatDetector, "Gameplay.IKraxBeatDetector")

public:
    virtual ~IKraxBeatDetector() = default;
    // Strength of any detected beat, fading linearly to 0 over the beat.
    virtual float GetAnyBeatValue() const = 0;
};

// The palette of bright colours that glows are tinted from.
class IGameColorsDef {
public:
    virtual ~IGameColorsDef() = default;
    // A uniformly random colour of the palette.
    virtual Engine::Color getNiceColor() const = 0;
};

// Switches the quality adaption sets.
struct QualitySettings {
    // Glow sprites of eatables: on at the top quality level.
    static inline bool foodLights = true;
    // Boost lights on every n-th render point of a snake (0: the head's only);
    // read every frame. 0 until the quality adaption sets it.
    static inline int drawBoostLightEveryNPart = 0;
};

}  // namespace Gameplay
