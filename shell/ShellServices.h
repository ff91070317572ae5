#pragma once
// The shell's answers to the narrow interfaces other modules read through
// the service registry:
//   Krax::IKraxMusicAbTest   the music A/B flag (ABTestID::IsTesting_G_Funk_music)
//   Shell::IMenuScreens      the menus' screens (MenuScreens)
//   Shell::IPlaySession      GameplayState::PlayGame
//   Shell::ISkinsShopMenu    the skins menu and the shop (SkinsShopScreens)
// The local notification manager registers itself (LocalNotificationManager.h).
#include "audio_montage/krax/KraxManager.h"
#include "engine/core/TypeInfo.h"

namespace Engine {
class Runtime;
}

namespace Shell {

class MusicAbTestFlag final : public Engine::Typed, public Krax::IKraxMusicAbTest {
    SA_TYPE(MusicAbTestFlag, "Shell.MusicAbTestFlag", Engine::Typed, Krax::IKraxMusicAbTest)

public:
    // Asks the registered A/B tests each time (an error each time none is).
    bool IsTesting_G_Funk_music() const override;
};

class ShellServices {
public:
    // Registers the process's flag under a layer of its own; false without a
    // registry. Registering again first takes the earlier entry out.
    static bool Register();
    static void Unregister();
    static bool Registered();
};

// Registers the services at the entry-point stage, once the registry exists;
// the advert glue starts fresh at each application load.
void RegisterStartupHooks(Engine::Runtime& runtime);

}  // namespace Shell
