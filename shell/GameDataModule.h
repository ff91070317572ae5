#pragma once
// The game's own portal module: the start-up flags the shell reads per
// platform, and the game's analytics hooks, which each platform variant
// sends to its own analytics. The settings ("SocialSettings") assign one
// variant per platform; the shell reaches it as SN::Module<GameDataModule>().
//
//   variant                     hooks
//   GameDataModule              nothing (Init completes at once)
//   AndroidIosGameDataModule    the analytics service and the SDK
//   PokiGameDataModule          nothing, as the base
#include <string>

#include "sdk/portals/SN.h"

namespace Shell {

class GameDataModule : public SNLibrary::SocialModule {
    SA_TYPE(GameDataModule, "Shell.GameDataModule", SNLibrary::SocialModule)

public:
    static constexpr const char* kPlayDurationProgression = "Play duration";

    void Init(Callback onComplete) override {
        if (onComplete) onComplete();
    }

    virtual void KillCombo() {}
    virtual void Track_Event(const std::string& /*eventName*/) {}
    virtual void Track_Event(const std::string& /*eventName*/, float /*value*/) {}
    virtual void Track_GamelpayStart() {}
    virtual void Track_GamelpayStop(bool /*levelComplete*/, float /*score*/, float /*playDuration*/) {}

    // The main menu shows its shop button.
    bool hasShop = false;
    // Skins can be locked; false unlocks every skin.
    bool hasLockedSkins = false;

    SA_JSON_FIELDS(GameDataModule, hasShop, hasLockedSkins)
};

class AndroidIosGameDataModule : public GameDataModule {
    SA_TYPE(AndroidIosGameDataModule, "Shell.AndroidIosGameDataModule", GameDataModule)

public:
    // Design events of the analytics service.
    void Track_Event(const std::string& eventName) override;
    void Track_Event(const std::string& eventName, float value) override;
    void Track_GamelpayStart() override;
    // A "Play duration" progression (complete) scored with the whole seconds
    // played, truncated toward zero, then the SDK's game-finished event.
    void Track_GamelpayStop(bool levelComplete, float score, float playDuration) override;

    SA_JSON_RECORD(AndroidIosGameDataModule)
};

class PokiGameDataModule : public GameDataModule {
    SA_TYPE(PokiGameDataModule, "Shell.PokiGameDataModule", GameDataModule)

public:
    SA_JSON_RECORD(PokiGameDataModule)
};

}  // namespace Shell
