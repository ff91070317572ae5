#pragma once
// Meme phrases of the montage: on a kill by the player, and now and then when
// the player eats, a pooled text pops up at a random place in the inner 60 %
// of the HUD's effects container, plays one of its animation clips at random
// (each clip ends by calling OnAnimationComplete) and cycles its colour. All
// texts share one colour phase, which every text advances by its own frame
// time x 3 each frame.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Text.h"
#include "framework/graphics/ColorInterpolator.h"

namespace Krax {

// The HUD's container of screen-space montage effects (the HUD's
// `kraxScreenSpaceEffectsContainer`), resolved through the service registry.
class IKraxEffectsContainer {
    SA_INTERFACE(IKraxEffectsContainer, "Krax.IKraxEffectsContainer")

public:
    virtual ~IKraxEffectsContainer() = default;
    virtual Engine::RectTransform* KraxScreenSpaceEffectsContainer() const = 0;
};

// Whether the game runs on the Poki portal (the portal layer's platform type).
class IKraxPlatformInfo {
    SA_INTERFACE(IKraxPlatformInfo, "Krax.IKraxPlatformInfo")

public:
    virtual ~IKraxPlatformInfo() = default;
    virtual bool IsPokiPlatform() const = 0;
};

class KraxTextEffect : public Engine::Behaviour {
    SA_COMPONENT(KraxTextEffect, "Krax.KraxTextEffect", Engine::Behaviour)

public:
    static constexpr float kColorSpeed = 3.0f;
    // The animation event every clip of the text ends with.
    static constexpr const char* kCompleteEvent = "OnAnimationComplete";

    KraxTextEffect() = default;
    KraxTextEffect(const KraxTextEffect& other);

    Framework::Graphics::ColorInterpolator _colors;
    Engine::Ref<Engine::Text> _text;
    bool active = false;

    void SetText(std::string_view text);
    void OnAnimationComplete();
    void Stop() { OnAnimationComplete(); }
    const std::vector<std::string>& AllAnimations() const { return _allAnimations; }

    static float ColorPhase() { return _colorDt; }
    static void ReInitStatic() { _colorDt = 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Animation> _animation;
    std::vector<std::string> _allAnimations;
    static inline float _colorDt = 0.0f;
};

class KraxTextEffectManager : public Engine::Behaviour {
    SA_COMPONENT(KraxTextEffectManager, "Krax.KraxTextEffectManager", Engine::Behaviour)

public:
    static constexpr float kMargin = 0.2f;  // of each side of the container

    KraxTextEffectManager() = default;
    KraxTextEffectManager(const KraxTextEffectManager& other) = default;

    bool active = true;
    Engine::Ref<KraxTextEffect> _textEffectTemplate;
    float _killedTextsStartupDelay = 0.5f;
    float _eatTextDelay = 8.0f;

    void SpawnKilledSomeone();
    void SpawnEatFood();
    void UpdateManager(float dt);
    void CleanUp();
    Engine::Vector2 GetScreenRandomPos() const;

    const std::vector<std::string>& EatFoodTexts() const { return _eatFoodTexts; }
    const std::vector<std::string>& KilledSomeoneTexts() const { return _killedSomeone; }
    const std::vector<Engine::Ref<KraxTextEffect>>& ActiveEffects() const { return _activeEffects; }
    Engine::RectTransform* Container() const { return _container.Get(); }
    void SetContainer(Engine::RectTransform* container) { _container = container; }
    float EatTextTimer() const { return _eatTextTimer; }
    float KilledTextsStartupDelay() const { return _killedTextsStartupDelay; }

protected:
    void Start() override;

private:
    void Show(const std::vector<std::string>& phrases);

    std::vector<std::string> _eatFoodTexts;
    std::vector<std::string> _killedSomeone;
    Engine::Ref<Engine::RectTransform> _container;
    float _eatTextTimer = 0.0f;
    std::vector<Engine::Ref<KraxTextEffect>> _activeEffects;
};

}  // namespace Krax
