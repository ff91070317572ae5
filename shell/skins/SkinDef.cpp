/*
 * Turns a skin's settings into the values that draw a snake: head angle, scale along the body and
 * colour at a render point. OnInit has to run after the settings change, because
 * GetRenderPointColor multiplies by the inverse step cached there.
 */
#include "shell/skins/SkinDef.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include "engine/time/Time.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[SkinDef] "};
}

void SkinDef::OnInit() {
    // A step below 1 would divide by zero or run the colours backwards.
    if (colorChangeStep < 1) {
        kTag.Error(Engine::Format("Skin {0}: colorChangeStep {1} is below 1; 1 is used", id, colorChangeStep));
        colorChangeStep = 1;
    }
    if (colors.empty()) {
        kTag.Error(Engine::Format("Skin {0} has no colours; white is used", id));
        colors.push_back(Engine::Color::White());
    }
    colorChangeStepInv = 1.0f / static_cast<float>(colorChangeStep);
}

// The sine mode overwrites the angle from the clock, while the one-direction mode adds to it, so
// the caller must keep the value between calls.
void SkinDef::GetHeadRotation(float& currentRotation) const {
    switch (headAnimation) {
        case HeadAnimation::RotateSine:
            currentRotation =
                headRotationSinRange.LerpAngle(std::sin(Engine::Time::ScaledTime() * headRotationSpeed) * 0.5f + 0.5f);
            break;
        case HeadAnimation::RotateOneDirection: currentRotation += headRotationSpeed * Engine::Time::DeltaTime(); break;
        default: currentRotation = 0.0f; break;
    }
}

float SkinDef::GetDeformScaleAt(int partIndex) const {
    return _scaleAlongRenderPoints.Evaluate(static_cast<float>(partIndex));
}

namespace {
// Integer remainder that a broken table (no colours) cannot turn into a division by zero.
int Mod(int a, int n) { return n > 0 ? a % n : 0; }
int Trunc(float v) {
    // The negated test also catches NaN, whose cast to int would be undefined, like that of a
    // value too large for int.
    if (!(std::fabs(v) < 2.0e9f)) return 0;
    return static_cast<int>(v);
}
}  // namespace

Engine::Color SkinDef::GetRenderPointColor(int p) const {
    const int n = static_cast<int>(colors.size());
    if (n == 0) return Engine::Color::White();
    const float pf = static_cast<float>(p);
    int index = 0;
    if (!firstColorOneStep || n < 2) {
        // With step 2 and three colours, points 0 and 1 take colour 0, 2 and 3 colour 1, 4 and 5
        // colour 2, and 6 starts over.
        index = Mod(Trunc(pf * colorChangeStepInv), n);
    } else {
        // In float: a huge step must not overflow the int period.
        const float pp = static_cast<float>(colorChangeStep) * static_cast<float>(n - 1) + 1.0f;
        // Step 2 and three colours give a period of 5, so points 0, 5 and 10 show colour 0.
        if (std::fmod(pf, pp) == 0.0f) {
            index = 0;
        } else {
            const int q = Trunc((1.0f / pp) * pf);
            // q counts the periods passed. With step 2 and three colours, points 1 to 4 give 1, 1,
            // 2, 2 when allColorsInPeriod is set; otherwise all four show colour 1, and points 6
            // to 9 show colour 2.
            const int k = allColorsInPeriod ? Trunc(colorChangeStepInv * static_cast<float>(p - q - 1)) : q;
            index = Mod(k, n - 1) + 1;
        }
    }
    // A remainder keeps the sign of its dividend: point -2 with step 2 and three colours gives -1,
    // which becomes 2.
    if (index < 0) index += n;
    return colors[static_cast<std::size_t>(index)];
}

}  // namespace Shell
