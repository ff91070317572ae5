/*
 * Anchors the minimap and the challenge strip by orientation; enabling always places them, and
 * later updates do so only after a turn.
 */
#include "shell/hud/HudLayout.h"

#include "engine/render/Screen.h"

namespace Shell {

void HudLayout::Apply(bool portrait) {
    _portrait = portrait;
    _placed = true;
    if (Engine::RectTransform* strip = challenges.Get()) {
        // Anchored at the top, so down is negative: -92 in landscape, -250 in portrait.
        strip->SetAnchoredPosition({0.0f, -(portrait ? ChallengesTopPortrait : ChallengesTopLandscape)});
    }
    Engine::RectTransform* rect = minimap.Get();
    if (rect == nullptr) return;
    rect->SetSizeDelta({MinimapSize, MinimapSize});
    if (portrait) {
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        // Margin, toggle and margin again: 16 + 72 + 16 puts the top edge at -104.
        rect->SetAnchoredPosition({Margin, -(Margin + ToggleSize + Margin)});
    } else {
        // Centred over the boost button, whose lower-right corner sits BoostButtonMargin in.
        rect->SetAnchorMin({1.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 0.0f});
        // The bottom-centre pivot lands on (-120, 216): half the button in from its margin of 40,
        // and 16 above its top at 200.
        rect->SetPivot({0.5f, 0.0f});
        rect->SetAnchoredPosition({-(BoostButtonMargin + BoostButtonSize * 0.5f),
                                   BoostButtonMargin + BoostButtonSize + MinimapGapOverBoost});
    }
}

void HudLayout::OnEnable() { Apply(IsPortrait(Engine::Screen::Width(), Engine::Screen::Height())); }

void HudLayout::Update() {
    const bool portrait = IsPortrait(Engine::Screen::Width(), Engine::Screen::Height());
    if (!_placed || portrait != _portrait) Apply(portrait);
}

}  // namespace Shell
