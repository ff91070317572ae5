#pragma once
// Shared pieces of the bot tests: a steering target that records what the
// decisions ask of it.
#include "gameplay/bots/AIDecisionBase.h"

namespace SnakeAI::Testing {

class RecordingSteering : public IBotSteering {
public:
    explicit RecordingSteering(float initialTarget = 7.0f) : target(initialTarget) {}

    void SnakeSteerToDirection(float angle, bool /*drawGizmos*/) override {
        target = angle;
        ++steers;
    }
    float TargetAngle() const override { return target; }
    void SetAccelerationEnabled(bool value) override { boost = value; }
    bool AccelerationEnabled() const override { return boost; }

    float target;
    int steers = 0;
    bool boost = false;
};

}  // namespace SnakeAI::Testing
