#pragma once
// The arena world's montage interfaces over the montage managers of a scene:
// the world names the lists it wants played, and these hand its calls to
// KraxManager, KraxTextEffectManager and KraxBackgroundEffectManager. The
// world keeps the effects it started (the music, the boost) across frames,
// so what it gets back is a handle that holds the runtime effect weakly: a
// Stop or SetScale after the effect has gone does nothing. The food reads the
// beat service through KraxFoodBeat.
#include <map>
#include <memory>

#include "arena/world/WorldServices.h"
#include "audio_montage/krax/KraxBackgroundEffects.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/krax/KraxTextEffects.h"
#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "gameplay/food/FoodServices.h"

namespace Krax {

// A started montage effect as the world holds it.
class KraxWorldEffect final : public Arena::IMontageEffect {
public:
    explicit KraxWorldEffect(KraxEffectBase* effect) : _effect(effect) {}
    void Stop() override;
    void SetScale(float scale) override;
    KraxEffectBase* Effect() const { return _effect.Get(); }

private:
    Engine::Ref<KraxEffectBase> _effect;
};

// The effect manager behind the world's IMontageEffectManager; a missing
// (or gone) manager plays nothing.
class KraxWorldEffects final : public Engine::Typed, public Arena::IMontageEffectManager {
public:
    explicit KraxWorldEffects(KraxManager* effects) : _effects(effects) {}
    Arena::IMontageEffect* PlayEffectCenter(CenterEffect effect) override;
    Arena::IMontageEffect* PlayGameplayBackgroundMusic() override;
    Arena::IMontageEffect* PlayRandomEffect(RandomEffect list, float x, float y) override;
    void ClearAll() override;
    void UpdateManager(float dt) override;
    KraxManager* Manager() const { return _effects.Get(); }

private:
    // One handle per runtime effect, kept for the montage's life (runtime
    // effects are made once per asset, so the map stays small).
    Arena::IMontageEffect* Handle(KraxEffectBase* effect);

    Engine::Ref<KraxManager> _effects;
    std::map<const KraxEffectBase*, std::unique_ptr<KraxWorldEffect>> _handles;
};

// The meme texts behind the world's IMontageTextEffects.
class KraxWorldTexts final : public Engine::Typed, public Arena::IMontageTextEffects {
public:
    explicit KraxWorldTexts(KraxTextEffectManager* texts) : _texts(texts) {}
    void SpawnEatFood() override;
    void SpawnKilledSomeone() override;
    void UpdateManager(float dt) override;
    void CleanUp() override;

private:
    Engine::Ref<KraxTextEffectManager> _texts;
};

// The overlays behind the world's IMontageBackgroundEffects.
class KraxWorldBackgrounds final : public Engine::Typed, public Arena::IMontageBackgroundEffects {
public:
    explicit KraxWorldBackgrounds(KraxBackgroundEffectManager* backgrounds) : _backgrounds(backgrounds) {}
    void SetAlpha(float alpha) override;
    void PlayRandomEffect() override;
    void PlayRandomKillComboEffect() override;
    void ClearAll() override;
    void UpdateManager(float dt) override;

private:
    Engine::Ref<KraxBackgroundEffectManager> _backgrounds;
};

// The three, registered as the world's montage interfaces until Unregister.
class KraxWorldMontage {
public:
    KraxWorldMontage(KraxManager* effects, KraxTextEffectManager* texts, KraxBackgroundEffectManager* backgrounds)
        : effects(effects), texts(texts), backgrounds(backgrounds) {}
    ~KraxWorldMontage() { Unregister(); }
    KraxWorldMontage(const KraxWorldMontage&) = delete;
    KraxWorldMontage& operator=(const KraxWorldMontage&) = delete;

    void Register(int binderLayer);
    void Unregister();

    KraxWorldEffects effects;
    KraxWorldTexts texts;
    KraxWorldBackgrounds backgrounds;

private:
    int _layer = 0;
};

// The player's montage switch (the game settings' "Krax effects" toggle) for
// runs without the settings screen: on unless switched.
class KraxMontageSwitch final : public Engine::Typed, public Arena::IMontageSettings {
public:
    explicit KraxMontageSwitch(bool enabled = true) : _enabled(enabled) {}
    bool KraxMontageEnabled() const override { return _enabled; }
    Engine::Event<>& OnKraxEffectsStateChanged() override { return _changed; }
    // Raises the change event only when the value changes.
    void SetEnabled(bool enabled);

private:
    bool _enabled;
    Engine::Event<> _changed;
};

// The beat service as the food asks for it.
class KraxFoodBeat final : public Engine::Typed, public Gameplay::IKraxBeatDetector {
public:
    explicit KraxFoodBeat(KraxBeatDetector* beats) : _beats(beats) {}
    float GetAnyBeatValue() const override;

private:
    Engine::Ref<KraxBeatDetector> _beats;
};

}  // namespace Krax
