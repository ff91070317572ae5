#pragma once
// The play session's overlay. It holds both control sets (the on-screen
// joystick with its boost button, and the Free mode's steer-to-pointer), the
// heading arrow of the joystick sets, both generations of minimap and
// leaderboard, the no-internet notice and the container of the montage's
// screen-space texts. It starts hidden; the play state shows it, calls
// Initialize (which picks the control set from the settings and the panels
// from the world: the live world has a game mode and takes the new ones),
// then every frame UpdateInput before the world's tick and HudUpdate after.
//
//   control mode       controls       stick behaviour   arrow
//   Joystick, Arrow    joystick set   Floating          yes
//   FloatingJoystick   joystick set   Dynamic           yes
//   Free               free-move set  -                 never updated
#include "audio_montage/krax/KraxTextEffects.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/controls/ControlsSettings.h"
#include "shell/GameplayServices.h"
#include "shell/hud/HeadingArrow.h"
#include "shell/hud/HudPanels.h"

namespace Arena {
class IGameWorld;
}
namespace Engine {
class Canvas;
}
namespace Gameplay {
class InputControls;
class EmojiSpawner;
}  // namespace Gameplay

namespace Shell {

class GameSettings;
class Minimap;
class MinimapNew;
class Leaderboard;
class LeaderboardNew;

// What the controls read of the game settings: the control mode, the
// tutorial flag and saving, over the shell's settings file.
class GameSettingsControls final : public Gameplay::IControlsSettings {
public:
    explicit GameSettingsControls(GameSettings* settings) : _settings(settings) {}
    Gameplay::ControlMode controlMode() const override;
    bool tutorialFinished() const override;
    void SetTutorialFinished(bool finished) override;
    void Save() override;

private:
    GameSettings* _settings;
};

class Hud : public Engine::Behaviour, public Krax::IKraxEffectsContainer, public IGameplayHud {
    SA_COMPONENT(Hud, "Shell.Hud", Engine::Behaviour, Krax::IKraxEffectsContainer, IGameplayHud)

public:
    Hud() = default;
    Hud(const Hud& other);

    float spawnArrowDistanceFromHead = 40.0f;
    float arrowMinDistanceToHead = 20.0f;
    bool showArrow = true;
    Engine::Ref<Minimap> minimap;
    Engine::Ref<MinimapNew> minimapNew;
    Engine::Ref<Leaderboard> leaderboard;
    Engine::Ref<LeaderboardNew> leaderboardNew;
    Engine::Ref<Engine::RectTransform> arrowControl;
    Engine::Ref<Engine::SceneObject> noInternetConnection;
    // Resolved from the services when not set.
    Engine::Ref<GameSettings> gameSettings;
    Engine::Ref<Gameplay::InputControls> controlsNew;
    Engine::Ref<Gameplay::InputControls> freeMoveControls;
    Engine::Ref<Engine::RectTransform> kraxScreenSpaceEffectsContainer;
    Engine::Ref<Gameplay::EmojiSpawner> emojiSpawner;
    // Laid out with the HUD; nothing here drives them.
    Engine::Ref<Engine::SceneObject> fxButton;
    Engine::Ref<Engine::SceneObject> audioButton;
    Engine::Ref<Engine::SceneObject> emojiButton;
    Engine::Ref<Engine::SceneObject> challengesContainer;

    // Once the HUD's object is active: the control set, the arrow, the panels.
    void Initialize() override;
    // The engine's frame time, before the world's tick (the joystick sets only).
    void UpdateInput(float dt) override;
    // The play state's time step, after the world's tick.
    void HudUpdate(float dt) override;
    // The pause button: back to the main menu.
    void OnPauseClick();

    Engine::RectTransform* KraxScreenSpaceEffectsContainer() const override {
        return kraxScreenSpaceEffectsContainer.Get();
    }

    bool Initialized() const { return _initialized; }
    bool ArrowOrJoystickMode() const { return _arrowOrJoystickMode; }
    Gameplay::InputControls* ActiveInputControls() const { return _activeInputControls.Get(); }
    IMinimap* ActiveMinimap() const { return _activeMinimap; }
    ILeaderboard* ActiveLeaderboard() const { return _activeLeaderboard; }
    const HeadingArrow& Arrow() const { return _arrow; }
    Engine::Canvas* RootCanvas() const { return _rootCanvas.Get(); }
    // The world it reads; resolved at creation and again at Initialize when not set.
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    GameSettings* Settings();
    Arena::IGameWorld* World();

    Arena::IGameWorld* _gameWorld = nullptr;
    IMinimap* _activeMinimap = nullptr;
    ILeaderboard* _activeLeaderboard = nullptr;
    Engine::Ref<Engine::Canvas> _rootCanvas;
    Engine::Ref<Gameplay::InputControls> _activeInputControls;
    HeadingArrow _arrow;
    bool _arrowOrJoystickMode = true;
    bool _initialized = false;
};

}  // namespace Shell
