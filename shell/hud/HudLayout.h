#pragma once
// Where the minimap sits for the screen's orientation: in landscape at the
// right edge, centred above the boost button; in portrait on the left, under
// the toggles. The level challenge's strip sits under the score, and in
// portrait, where the board reaches under the score, under the board too.
// Placed when shown and again whenever the screen turns. The other panels
// keep one place in both: the score at the top centre, the board at the top
// right, the toggles at the top left.
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace Shell {

class HudLayout : public Engine::Behaviour {
    SA_COMPONENT(HudLayout, "Shell.HudLayout", Engine::Behaviour)

public:
    // Canvas units of the on-screen controls (the boost button at the lower
    // right) and of the HUD's own top row.
    static constexpr float Margin = 16.0f;
    static constexpr float BoostButtonSize = 160.0f;
    static constexpr float BoostButtonMargin = 40.0f;
    static constexpr float ToggleSize = 72.0f;
    static constexpr float MinimapSize = 120.0f;
    static constexpr float MinimapGapOverBoost = 16.0f;
    static constexpr float ChallengesTopLandscape = 92.0f;
    static constexpr float ChallengesTopPortrait = 250.0f;

    HudLayout() = default;
    HudLayout(const HudLayout&) = default;

    Engine::Ref<Engine::RectTransform> minimap;
    // Anchored at the top centre.
    Engine::Ref<Engine::RectTransform> challenges;

    static bool IsPortrait(int width, int height) { return height > width; }
    // Places the minimap for the orientation.
    void Apply(bool portrait);
    bool Portrait() const { return _portrait; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool _placed = false;
    bool _portrait = false;
};

}  // namespace Shell
