#pragma once
// What the live world asks of later folders, through interfaces they
// implement and register in the service registry: the montage effect
// managers (effects, meme texts, full-screen backgrounds), the game
// settings' montage switch, the player profile and the web portal's game
// data. The world resolves them when a game starts; any that is not
// registered (tests, headless runs) is skipped.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"

namespace Arena {

// A running montage effect, as a manager hands it back.
class IMontageEffect {
public:
    virtual ~IMontageEffect() = default;
    virtual void Stop() = 0;
    virtual void SetScale(float scale) = 0;
};

// The montage effect manager. Each call plays one of its asset lists; a
// manager that plays nothing returns none.
class IMontageEffectManager {
    SA_INTERFACE(IMontageEffectManager, "Arena.IMontageEffectManager")

public:
    // The lists played at the centre of the screen.
    enum class CenterEffect : std::uint8_t { Boost, EatComboSounds, KillComboSounds };
    // The lists one random effect of which plays at a point.
    enum class RandomEffect : std::uint8_t { KillSomeone, EatComboVisual };

    virtual ~IMontageEffectManager() = default;
    virtual IMontageEffect* PlayEffectCenter(CenterEffect effect) = 0;
    // The background music loop of play, at the centre.
    virtual IMontageEffect* PlayGameplayBackgroundMusic() = 0;
    virtual IMontageEffect* PlayRandomEffect(RandomEffect list, float x, float y) = 0;
    virtual void ClearAll() = 0;
    virtual void UpdateManager(float dt) = 0;
};

// Floating meme texts.
class IMontageTextEffects {
    SA_INTERFACE(IMontageTextEffects, "Arena.IMontageTextEffects")

public:
    virtual ~IMontageTextEffects() = default;
    virtual void SpawnEatFood() = 0;
    virtual void SpawnKilledSomeone() = 0;
    virtual void UpdateManager(float dt) = 0;
    virtual void CleanUp() = 0;
};

// Full-screen background effects.
class IMontageBackgroundEffects {
    SA_INTERFACE(IMontageBackgroundEffects, "Arena.IMontageBackgroundEffects")

public:
    virtual ~IMontageBackgroundEffects() = default;
    virtual void SetAlpha(float alpha) = 0;
    // One of its general list.
    virtual void PlayRandomEffect() = 0;
    // One of its kill-combo list.
    virtual void PlayRandomKillComboEffect() = 0;
    virtual void ClearAll() = 0;
    virtual void UpdateManager(float dt) = 0;
};

// The player's montage switch in the game settings.
class IMontageSettings {
    SA_INTERFACE(IMontageSettings, "Arena.IMontageSettings")

public:
    virtual ~IMontageSettings() = default;
    virtual bool KraxMontageEnabled() const = 0;
    // Raised when the switch changes.
    virtual Engine::Event<>& OnKraxEffectsStateChanged() = 0;
};

// The player profile: what the player's snake wears and is called, saved when a game ends.
class IPlayerProfile {
    SA_INTERFACE(IPlayerProfile, "Arena.IPlayerProfile")

public:
    virtual ~IPlayerProfile() = default;
    virtual int SkinId() const = 0;
    virtual std::uint32_t HatId() const = 0;
    virtual std::string PlayerName() const = 0;
    // One more game played; the world saves the profile right after.
    virtual void AddPlay() = 0;
    virtual void Save() = 0;
};

// The web portal's game-data module; told of every kill combo.
class IPortalGameData {
    SA_INTERFACE(IPortalGameData, "Arena.IPortalGameData")

public:
    virtual ~IPortalGameData() = default;
    virtual void KillCombo() = 0;
};

}  // namespace Arena
