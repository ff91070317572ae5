#pragma once
// The plain arena mode of the game executable (snake-arena --arena): the live
// world's test game mode started directly, its player steered and boosted by
// the player's input actions through the play state's reading rule. Until the
// play state exists this is how the controls are tried in a window and
// checked end to end headless.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "gameplay/controls/ArenaControls.h"
#include "gameplay/controls/ControlsSettings.h"

namespace Arena {
class ArenaHarness;
}

namespace Gameplay {

class GameInput;

class ArenaPlay : public Engine::Behaviour {
    SA_COMPONENT(ArenaPlay, "Gameplay.ArenaPlay", Engine::Behaviour)

public:
    ArenaPlay();
    // A copy starts its own game.
    ArenaPlay(const ArenaPlay& other);
    ~ArenaPlay() override;

    // The folder holding "settings/<Name>.json"; empty: the streaming assets folder.
    std::string assetsFolder;
    // Frames between the heading lines of the log; 0: none.
    int logEveryFrames = 30;
    // The on-screen controls (made at Start); the control mode picks the scheme.
    bool buildControls = true;
    ControlMode controlMode = ControlMode::FloatingJoystick;
    // The snakes with their body meshes and views (read when the game starts,
    // so set it on an inactive object); off, the world keeps the drawn length
    // without meshes.
    bool drawSnakes = false;
    // The montage layer (music, meme effects and texts) over the world; the
    // executable turns it on, the controls' own checks run without it.
    bool montage = false;
    // Above 0: the player's snake starts with this weight (set before waking).
    float playerStartWeight = 0.0f;
    // The player's snake takes no collisions (checks of the controls run without dying).
    bool playerInvincible = false;

    // Null until the game has started (or when the settings could not be read).
    Arena::ArenaHarness* Harness() const { return _arena.get(); }
    GameInput* Input() const { return _input.get(); }
    const ArenaControls& Controls() const { return _controls; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Arena::ArenaHarness> _arena;
    std::unique_ptr<GameInput> _input;
    long long _frames = 0;
    // Until the shell's game settings exist.
    ControlsSettingsStandIn _settings;
    ArenaControls _controls;
};

}  // namespace Gameplay
