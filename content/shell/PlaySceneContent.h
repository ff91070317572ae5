#pragma once
// The play scene as an editor would hold it ("Scenes/Game"): the live arena
// (world, food, camera, bots, montage) with the board's score service
// registered as the world's IScores, the HUD, the play state with its
// loading meme (the few-moments-later screen first) and its game-over memes
// (the meme screens, weighted alike, 3 s each, the arena frozen 0.2 s after
// a meme appears), and the canvases the memes show on. The states list names
// the play state by its object's path in this scene.
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace Arena {
class ArenaHarness;
}
namespace Engine {
class Font;
class SceneObject;
}
namespace Shell {
class GameplayEnterAnimation;
class GameplayState;
class Hud;
class ScoresNew;
}

namespace Content {

class KraxMemeScreens;

inline constexpr const char* PlaySceneName = "Scenes/Game";
inline constexpr const char* GameOverMenuTemplate = "States/GameOverMenu";
inline constexpr const char* RevivePopupTemplate = "States/RevivePopup";
inline constexpr const char* PlayStateObject = "GameplayState";

// The scene's arena and meme screens, made when it wakes and gone with it.
class PlayArena : public Engine::Behaviour {
    SA_COMPONENT(PlayArena, "Content.PlayArena", Engine::Behaviour)

public:
    PlayArena();
    PlayArena(const PlayArena& other);
    ~PlayArena() override;

    // The folder holding "settings/<Name>.json"; empty: the streaming assets folder.
    std::string assetsFolder;
    // What the arena and its meme screens are handed to once both exist: the
    // scene wakes its objects after it is built, so the builder cannot.
    Engine::Ref<Shell::GameplayState> playState;
    Engine::Ref<Shell::GameplayEnterAnimation> enterAnimation;
    Engine::Ref<Shell::Hud> hud;

    // Gives the play state its loading and game-over memes and the HUD the
    // world's camera; nothing until the arena is awake.
    void LinkScene();

    // Null when the settings could not be read.
    Arena::ArenaHarness* Harness() const { return _arena.get(); }
    KraxMemeScreens* MemeScreens() const { return _memes.get(); }
    Shell::ScoresNew* Scores() const { return _scores.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Arena::ArenaHarness> _arena;
    std::unique_ptr<KraxMemeScreens> _memes;
    Engine::Ref<Shell::ScoresNew> _scores;
    int _scoresLayer = 0;
};

// The game-over menu's look: the final length over the best one, "Play" and
// the shop, on a full-screen canvas scaled from 1280x720.
Engine::SceneObject* BuildGameOverMenuTemplate(Engine::Font* font);

// The revive offer's look: a panel with the title, the description,
// "Revive" with its advert mark, and a close button, over a dim layer.
Engine::SceneObject* BuildRevivePopupTemplate(Engine::Font* font);

// Registers the scene's builder (assets from the streaming assets folder)
// and the templates of the revive offer and the game-over menu; the font
// belongs to the caller.
void RegisterPlayScene(Engine::Font* font);

}  // namespace Content
