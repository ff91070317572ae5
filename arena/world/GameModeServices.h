#pragma once
// What the game mode asks of later folders, through interfaces they
// implement: the audio layer's spawn sound, the controls' input actions and
// the shell's bot names. The last two are resolved from the service registry;
// with none registered (tests, headless runs) the mode does without.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Shell {
class SkinDef;
class HatChallenge;
}  // namespace Shell

namespace Arena {

// A sound event the mode plays; with ignorePlayInterval false a play within
// the event's minimum interval is skipped.
class IGameModeSound {
public:
    virtual ~IGameModeSound() = default;
    virtual void Play(bool ignorePlayInterval) = 0;
};

// The player map's actions of the generated input wrapper.
class IGameInputActions {
    SA_INTERFACE(IGameInputActions, "Arena.IGameInputActions")

public:
    virtual ~IGameInputActions() = default;
    virtual void EnablePlayerMovement() = 0;
    virtual void EnablePlayerBoost() = 0;
};

// Makes a new input-actions instance, so each user (the mode, the play state,
// a control scheme) has its own enable state; the controls register one.
class IGameInputActionsMaker {
    SA_INTERFACE(IGameInputActionsMaker, "Arena.IGameInputActionsMaker")

public:
    virtual ~IGameInputActionsMaker() = default;
    virtual std::unique_ptr<IGameInputActions> MakeGameInput() = 0;
};

// Player-like names for bots; the shell registers one over its name lists.
class IBotNameGenerator {
    SA_INTERFACE(IBotNameGenerator, "Arena.IBotNameGenerator")

public:
    virtual ~IBotNameGenerator() = default;
    virtual std::string GetRandom() = 0;
};

// The skin catalogue; the snake views register it.
class ISkinsDb {
    SA_INTERFACE(ISkinsDb, "Arena.ISkinsDb")

public:
    virtual ~ISkinsDb() = default;
    virtual Engine::Ref<Shell::SkinDef> GetFirstSkin() = 0;
    virtual Engine::Ref<Shell::SkinDef> GetRandomSkin() = 0;
    // The skin with that id; none when the catalogue has none.
    virtual Engine::Ref<Shell::SkinDef> GetSkinWithId(int id) = 0;
};

// The hats that challenges unlock; the shell registers it.
class IHatChallengesManager {
    SA_INTERFACE(IHatChallengesManager, "Arena.IHatChallengesManager")

public:
    virtual ~IHatChallengesManager() = default;
    // A random enabled hat, or none.
    virtual Shell::HatChallenge* GetRandom() = 0;
    // The hat with that id, or none.
    virtual Shell::HatChallenge* GetHat(std::uint32_t id) = 0;
};

}  // namespace Arena
