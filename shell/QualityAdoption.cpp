/*
 * Turns a quality level into the static flags of QualitySettings, which are shared by the whole
 * process. The switch hook passes the current level to ApplyLevel, and InternalStart just logs the
 * graphics API and memory size.
 */
#include "shell/QualityAdoption.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Shell {

// These match level 3, so drawing starts at full quality until a level is applied.
void QualitySettings::ReInitStatic() {
    dynamicLightEffect = true;
    foodLights = true;
    drawBoostLightEveryNPart = 1;
}

bool QualityAdoption::IsLowEndDevice() {
    return Engine::Device::GraphicsApi() == "OpenGLES2" || Engine::Device::SystemMemoryMB() <= 2048;
}

void QualityAdoption::ApplyLevel(int level) {
    if (level == 1 || level == 2) {
        // The dynamic light stays on here too; levels 1 and 2 save on food lights and boost
        // lights.
        QualitySettings::dynamicLightEffect = true;
        QualitySettings::foodLights = false;
        QualitySettings::drawBoostLightEveryNPart = 2;
    } else if (level == 3) {
        QualitySettings::dynamicLightEffect = true;
        QualitySettings::foodLights = true;
        QualitySettings::drawBoostLightEveryNPart = 1;
    }
}

void QualityAdoption::InternalStart() {
    Engine::Log::Info("SystemInfo.graphicsDeviceType = " + Engine::Device::GraphicsApi());
    Engine::Log::Info("SystemInfo.systemMemorySize = " + std::to_string(Engine::Device::SystemMemoryMB()));
}

void QualityAdoption::SwitchToCurrentQuality() { ApplyLevel(_currentQualityLevel); }

}  // namespace Shell
