#pragma once
// The horns counter of the menus: the profile's horns in decimal, kept up to
// date every frame unless the owner turns that off (the lucky wheel counts up
// itself and calls UpdateAnimated at the end), a glow cycling through its
// colours, and the claim effect when a level reward is paid. A click explains
// what horns are.
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/graphics/ColorInterpolator.h"

namespace Shell {

class PlayerData;

class HornsPanel : public Engine::Behaviour {
    SA_COMPONENT(HornsPanel, "Shell.HornsPanel", Engine::Behaviour)

public:
    // The glow moves this many colours per second.
    static constexpr float GlowSpeed = 0.35f;

    HornsPanel() = default;
    HornsPanel(const HornsPanel& other);

    void RefreshNumHorns();
    void UpdateAnimated();
    void OnClick();

    Engine::Ref<Engine::Text> numHorns;
    Engine::Ref<Engine::ParticleSystem> claimEffect;
    Framework::Graphics::ColorInterpolator glowColor;
    Engine::Ref<Engine::Image> glowImage;
    bool autoRefreshNumHornsActive = true;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnClaimReward();
    PlayerData* Profile();

    PlayerData* _playerData = nullptr;
    bool _subscribed = false;
};

}  // namespace Shell
