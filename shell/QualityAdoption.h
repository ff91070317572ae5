#pragma once
// The game's quality levels: what the arena and the food draw at each level
// (QualitySettings), switched by the frame-rate driven base. Levels 1 and 2
// are the low ones, 3 the full one.
#include "framework/utils/QualityAdaptionBase.h"

namespace Shell {

// Read by the arena's and the food's drawing.
struct QualitySettings {
    static inline bool dynamicLightEffect = true;
    static inline bool foodLights = true;
    // A boosting snake draws its light on every N-th body part.
    static inline int drawBoostLightEveryNPart = 1;

    // The values at start (the earliest start-up stage).
    static void ReInitStatic();
};

class QualityAdoption : public Framework::Quality::QualityAdaptionBase {
    SA_COMPONENT(QualityAdoption, "Shell.QualityAdoption", Framework::Quality::QualityAdaptionBase)

public:
    QualityAdoption() = default;
    QualityAdoption(const QualityAdoption& other) = default;

    // OpenGL ES 2 or at most 2048 MB of memory.
    static bool IsLowEndDevice();
    // The flags of a level; any level but 1 to 3 leaves them as they are.
    static void ApplyLevel(int level);

protected:
    void InternalStart() override;
    void SwitchToCurrentQuality() override;
};

}  // namespace Shell
