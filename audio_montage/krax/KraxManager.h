#pragma once
// The montage effect player of a scene: starts effects (on a runtime copy of
// each asset, made once per process; music assets play themselves), keeps
// the running ones in an active list that its owner updates every frame, and
// stops everything on clean-up. Effect data that cannot play (an empty list,
// a track or sound without a clip, weights that pick nothing) is refused when
// the manager wakes, with the asset and field named, and left out.
#include <map>
#include <string>
#include <vector>

#include "audio_montage/krax/KraxEffectAnimated.h"
#include "audio_montage/krax/KraxEffectBase.h"
#include "audio_montage/krax/KraxEffectSound.h"
#include "audio_montage/krax/KraxLoopableSound.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"

namespace Krax {

// The A/B test flag of the gameplay music ("G_Funk_music"), as the game's
// A/B tests module answers it; resolved through the service registry.
class IKraxMusicAbTest {
    SA_INTERFACE(IKraxMusicAbTest, "Krax.IKraxMusicAbTest")

public:
    virtual ~IKraxMusicAbTest() = default;
    virtual bool IsTesting_G_Funk_music() const = 0;
};

class KraxManager : public Engine::Behaviour {
    SA_COMPONENT(KraxManager, "Krax.KraxManager", Engine::Behaviour)

public:
    KraxManager() = default;
    KraxManager(const KraxManager& other) = default;

    Engine::Ref<KraxLoopableSound> boostEffects;
    Engine::Ref<KraxLoopableSound> mainMenuMusic;
    Engine::Ref<KraxLoopableSound> luckyWheelMusic;
    Engine::Ref<KraxLoopableSound> gameplayBackgroundMusicEpic;
    Engine::Ref<KraxLoopableSound> gameplayBackgroundMusicGFunk;
    Engine::Ref<KraxLoopableSound> claimRewardMusic;
    Engine::Ref<KraxLoopableSound> dailyRewardMusic;
    Engine::Ref<KraxEffectSoundData> violinEffect;
    Engine::Ref<KraxSoundsGroup> killComboSounds;
    Engine::Ref<KraxSoundsGroup> eatComboSounds;
    Engine::Ref<KraxSoundsGroup> instantGameOverSounds;
    std::vector<Engine::Ref<KraxEffectBase>> killSomeoneEffects;
    std::vector<Engine::Ref<KraxEffectBase>> eatComboVisualEffects;
    std::vector<Engine::Ref<KraxEffectBase>> gameOverVisualEffects;
    Engine::Ref<Engine::Transform> _effectsContainer;

    // Empties the runtime copies; the engine calls it once when the application loads.
    static void InitStatic();
    static std::size_t RuntimeInstanceCount() { return _runtimeEffectInstances.size(); }
    // Stops and destroys the runtime copy of an asset that is going away, so
    // that a later asset made at the same address gets a copy of its own.
    static void ForgetRuntimeEffect(const KraxEffectBase* asset);

    KraxLoopableSound* GetGameplayBackgroundMusic() const;
    // None for an empty list.
    static KraxEffectBase* GetRandomEffect(const std::vector<Engine::Ref<KraxEffectBase>>& list);
    KraxEffectBase* PlayRandomEffect(const std::vector<Engine::Ref<KraxEffectBase>>& list, float posX, float posY);
    KraxEffectBase* PlayRandomEffectCenter(const std::vector<Engine::Ref<KraxEffectBase>>& list);

    // The runtime effect that plays (none when the manager is disabled or the asset is none).
    template <typename T>
    T* PlayEffect(T* effect, float posX, float posY) {
        return dynamic_cast<T*>(PlayEffectBase(effect, posX, posY));
    }
    template <typename T>
    T* PlayEffectCenter(T* effect) {
        return PlayEffect(effect, 0.0f, 0.0f);
    }
    template <typename T>
    static T* GetRuntimeEffect(T* effect) {
        return dynamic_cast<T*>(GetRuntimeEffectBase(effect));
    }

    void UpdateManager(float dt);
    void ClearAll();

    const std::vector<Engine::Ref<KraxEffectBase>>& ActiveEffects() const { return _activeEffects; }
    bool GFunkMusic() const { return _gFunkMusic; }

protected:
    void Awake() override;

private:
    KraxEffectBase* PlayEffectBase(KraxEffectBase* effect, float posX, float posY);
    static KraxEffectBase* GetRuntimeEffectBase(KraxEffectBase* effect);
    void RefuseMalformedEffects();

    std::vector<Engine::Ref<KraxEffectBase>> _activeEffects;
    bool _gFunkMusic = false;
    static inline std::map<const KraxEffectBase*, Engine::Ref<KraxEffectBase>> _runtimeEffectInstances;
};

}  // namespace Krax
