#pragma once
// The state of a running game. PlayGame pushes it and starts the session in
// the arena world (IGameWorld): the world's Initialize is stepped by hand, one
// step a frame, while the loading meme (GameplayEnterAnimation) plays; when
// both are done the HUD is shown, play starts and the games are counted.
//
// Every frame the world part (StateForcedUpdate) feeds the player's steering
// and boost to the world and runs its fixed and frame ticks with the state's
// own time step; the stack also calls it while a popup covers the state, so
// the arena keeps moving under the game-over popups. The frame part
// (StateUpdate, only on top) runs the world part itself and counts down to
// the advert and the revive offer: never both in one frame.
//
// Offline the world is stepped by small simulated lags instead of the frame
// time; 2.5 s of them end the game with the game-over menu (once). The lost
// time is paid back 0.1 s a frame when the connection returns. Nothing is
// simulated while the time scale is 0 (an advert) or after game over.
//
// Game over: a weighted random meme (its slow-down applied to the world),
// then an interstitial, then the revive offer when a rewarded advert is
// ready, the score is above the revive minimum and the revives in a row are
// below the maximum; else the game-over menu. The best score is raised and
// saved as soon as the session score is stored.
#include <memory>
#include <vector>

#include "arena/world/IGameWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/WeightedRandomElement.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"
#include "states/animations/StateAnimations.h"

namespace Game::Scripts::Data {
class GameplayConstants;
}
namespace Engine {
class InputAction;
}
namespace Framework::Quality {
class QualityAdaptionBase;
}
namespace Gameplay {
class GameInput;
}
namespace Krax {
class ICompleteWait;
}

namespace Shell {

class ChallengesManager;
class GameSettings;
class GameplayEnterAnimation;
class GameplayState;
class IGameplayHud;
class ILevelChallengesPlay;

struct GameplayStateData : ShellStateData<GameplayState> {};

class GameplayState : public Framework::States::GameStateBase,
                      public ShellStateMembers<GameplayState, GameplayStateData> {
    SA_COMPONENT(GameplayState, "Shell.GameplayState", Framework::States::GameStateBase)

public:
    using StateInputData = GameplayStateData;

    class GameOverMemeInfo : public Framework::Utils::WeightedRandomElement {
    public:
        // The meme screen; none: the instant game-over sounds instead.
        Engine::Ref<Engine::SceneObject> template_;
        float duration = 3.0f;
        float beforeShowDelay = 0.2f;
        // The factor on the world's time step while the meme is on screen.
        Framework::ToggleFloat slowDownTime{0.0f, true};
    };

    // The simulated world steps while offline.
    static constexpr float kPacketLostDtSimulation[7] = {0.001f, 0.001f, 0.001f, 0.002f, 0.003f, 0.005f, 0.1f};
    static constexpr float kNoInetCheckDelay = 2.5f;
    static constexpr float kLostTimePayback = 0.1f;
    static constexpr float kMaxLostTime = 2.0f;

    GameplayState();
    GameplayState(const GameplayState& other);
    ~GameplayState() override;

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }
    // Shows the state; once it is made, its StartGame(mode) runs. False when the push was refused.
    static bool PlayGame(Arena::PlayerSnakeStartMode mode);

    bool GameWorldInitialized() const;

    // Editor-set.
    Engine::Ref<Engine::Behaviour> hud;  // an IGameplayHud; none: the registered one
    Engine::Ref<Framework::Quality::QualityAdaptionBase> qualityAdoption;
    Engine::Ref<GameplayEnterAnimation> enterAnimation;
    Engine::Ref<Engine::SceneObject> gameOverMemesParent;
    std::vector<GameOverMemeInfo> _gameOverMemesTemplates;

    // Read by tests and the script's dumps.
    bool GameStarted() const { return _gameStarted; }
    bool GameOver() const { return _gameOver; }
    int ReviveCount() const { return _reviveCount; }
    bool ShowingGameOverMeme() const { return _showingGameOverMeme; }
    float PlayDuration() const { return _playDuration; }
    float NoInetTimeout() const { return _noInetTimeout; }
    float NoInetDtAccum() const { return _noInetDtAccum; }
    Engine::SceneObject* GameOverMemeInstance() const { return _gameOverMemeInstance.Get(); }

    // The script's test hook: the player's score set (logged), then the
    // player killed after the world's next tick, so the world's own game over
    // stores it. False when no session with a live player runs.
    bool ForceGameOver(int score);
    // "hook game_over SCORE" on the play state of the stack.
    static void RegisterScriptHooks();

    // The session score set, the profile's best raised to it and saved.
    static void StoreSessionScore(int score);
    static void RaiseBestScore();

protected:
    void OnPreInit() override;
    void OnInit() override;
    void OnCleanUp() override;
    void OnPause() override;
    void OnResume() override;
    void StateUpdate() override;
    void StateUpdateInput() override;
    void StateFixedUpdate() override {}
    void StateForcedUpdate() override;
    void OnEnterAnimationsFinished() override;
    const Framework::States::Animations::StateAnimationList* DynamicEnterAnimations() override;

private:
    Engine::Routine StartGame(Arena::PlayerSnakeStartMode mode);
    Engine::Routine ShowGameOverMeme();
    void OnGameOver();
    void OnApplicationPauseChanged(bool paused);
    void ShowAdsReviveOrGameover();
    void OnInterstitialDone(bool shown);
    void LeaveToGameOverMenu();
    void OnGameOverMemeFinished();
    float NetworkLag(float dt, bool online, bool simulate);
    void SetHudVisible(bool visible);
    IGameplayHud* Hud() const;
    void DestroyGameOverMeme();
    void Unsubscribe();

    Arena::IGameWorld* _gameWorld = nullptr;
    Game::Scripts::Data::GameplayConstants* _gameplayConstants = nullptr;
    GameSettings* _gameSettings = nullptr;
    // The level challenges; without them, whatever plays their part in the registry.
    ChallengesManager* _levelChallenges = nullptr;
    ILevelChallengesPlay* _challengesManager = nullptr;
    std::unique_ptr<Gameplay::GameInput> _gameInput;
    Engine::InputAction* _movementInputAction = nullptr;
    Engine::InputAction* _boostInputAction = nullptr;
    bool _gameStarted = false;
    bool _gameOver = false;
    int _reviveCount = 0;
    bool _showingGameOverMeme = false;
    Engine::Ref<Engine::SceneObject> _gameOverMemeInstance;
    const GameOverMemeInfo* _currentGameOverMeme = nullptr;
    float _gameOverTimeout = 0.0f;
    float _gameOverTimeoutPause = 0.0f;
    float _noInetTimeout = kNoInetCheckDelay;
    float _noInetDtAccum = 0.0f;
    float _playDuration = 0.0f;
    // One advert-and-offer step per game over; one offline ending per session.
    bool _adsReviveOrGameoverStarted = false;
    bool _offlineEnded = false;
    bool _subscribed = false;
    bool _forcedKill = false;
    Engine::RoutineHandle _memeRoutine;
    GameOverMemeInfo _fallbackMeme;
    std::shared_ptr<Framework::States::Animations::WaitUntilAnimation> _waitStarted;
    Framework::States::Animations::StateAnimationList _enterAnimations;
};

}  // namespace Shell
