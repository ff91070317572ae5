/*
 * Repairs the snake view settings once they are loaded, so that later code can divide by the body
 * size range and use the death delay without meeting a zero span or NaN.
 */
#include "arena/snake/SnakeViewConfig.h"

#include <cmath>

#include "arena/snake/SnakeConfig.h"
#include "engine/core/Format.h"

namespace Arena {

void SnakeViewConfig::OnInit() {
    // BodySizeFactor divides by S(2) - S(0); the body radius must stay finite.
    const bool finite = Detail::CurveIsSound(renderParticlesSize, 0.0f, SizeCurveEnd, Detail::CurveSampleStep, false);
    const float s0 = SizeAtStart();
    const float s2 = SizeAtEnd();
    // Written as a negated comparison so that NaN on either side also counts as broken. A flat
    // curve with S(0) = S(2) = 40 becomes a straight line from 40 to 41.
    if (!finite || !(s2 > s0)) {
        const float start = finite && s0 > MinBodySize ? s0 : MinBodySize;
        const float end = finite && s2 > start ? s2 : start + 1.0f;
        Detail::ReportRepair(AssetName, "renderParticlesSize",
                             Engine::Format("S(2) = {0} must be finite and above S(0) = {1}; a straight size from {2} to {3} is used",
                                            s2, s0, start, end));
        renderParticlesSize = Engine::AnimationCurve{Engine::Keyframe(0.0f, start), Engine::Keyframe(SizeCurveEnd, end)};
    }
    Detail::RepairScalar(AssetName, "deathVisualDelay", deathVisualDelay, 0.0f, SnakeConfig::MaxScalar);
    if (!std::isfinite(maxWeightForMaxRenderSize)) {
        Detail::ReportRepair(AssetName, "maxWeightForMaxRenderSize", "is not finite; 10000 is used");
        maxWeightForMaxRenderSize = 10000.0f;
    }
}

}  // namespace Arena
