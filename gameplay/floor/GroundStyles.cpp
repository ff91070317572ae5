/*
 * Picks the floor style in use and supplies the palette's colours, both as a smooth cycle and as
 * random draws. Bad settings degrade rather than fail: an index is clamped, and an empty palette
 * gives white.
 */
#include "gameplay/floor/GroundStyles.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/utils/RandomHelper.h"

namespace Gameplay {

namespace {
constexpr Engine::LogTag kTag{"[GroundStyles] "};

// Eight bright colours: the floor's cycle and the random food colours.
const Engine::Color kBrightColors[] = {
    {1.0f, 0.25f, 0.25f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}, {1.0f, 0.95f, 0.2f, 1.0f}, {0.35f, 1.0f, 0.3f, 1.0f},
    {0.2f, 0.95f, 0.9f, 1.0f},  {0.3f, 0.5f, 1.0f, 1.0f}, {0.7f, 0.35f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.8f, 1.0f},
};
}  // namespace

const GroundStyles::GroundStyle* GroundStyles::GetCurrent() const {
    if (styles.empty()) {
        kTag.Error("No floor styles: the floor is not drawn");
        return nullptr;
    }
    const int last = static_cast<int>(styles.size()) - 1;
    // With two styles, last is 1, so 99 gives style 1 and -3 gives style 0.
    if (currentStyle < 0 || currentStyle > last) {
        const int used = currentStyle < 0 ? 0 : last;
        kTag.Warning(Engine::Format("Style {0} is outside the {1} styles; style {2} is used", currentStyle,
                                    styles.size(), used));
        return &styles[static_cast<std::size_t>(used)];
    }
    return &styles[static_cast<std::size_t>(currentStyle)];
}

GameColorsDef::GameColorsDef() : colors(std::begin(kBrightColors), std::end(kBrightColors)) { OnEnable(); }

// The interpolator is built from the list here and restarts at progress 0. A later change to
// colors reaches the cycle only through another OnEnable, whereas getNiceColor reads the list
// directly.
void GameColorsDef::OnEnable() { backgroundColors = Framework::Graphics::ColorInterpolator(colors, 0.0f); }

Engine::Color GameColorsDef::getNiceColor() const {
    if (colors.empty()) return Engine::Color::White();
    return colors[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(colors.size())))];
}

}  // namespace Gameplay
