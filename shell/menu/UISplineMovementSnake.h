#pragma once
// The main menu's snake: it crawls along the UI spline on its own object
// toward smaller distances, wearing the skin skinId and the hat hatId, its
// length growing with the player's best score:
//
//   k = clamp01((bestScore - min(playerScoreToPlayerLength)) / max(playerScoreToPlayerLength))
//   length = snakeLength.Lerp(k)        (150 at 0, 400 from 41,000 with the defaults)
//
// (divided by the range's larger end, not by its width). Every frame it lays
// points from the head at posOnSpline back along the path, one body spacing
// apart, smooths the head's heading, chains each body point's angle toward
// the next one and hands the body mesh to the canvas. Without the spline (2
// points at least), the catalogue, a skin, the canvas or the gameplay
// constants it draws nothing new that frame.
#include "engine/ui/Canvas.h"
#include "framework/utils/RangedValues.h"
#include "shell/menu/UISnakeMeshGraphic.h"
#include "ui/UISpline.h"

namespace Game::Scripts::Data {
class GameplayConstants;
}
namespace Arena {
class IHatChallengesManager;
}

namespace Shell {

class SkinsDb;
class IPlayerBestScore;

class UISplineMovementSnake : public UISnakeMeshGraphic {
    SA_COMPONENT(UISplineMovementSnake, "Shell.UISplineMovementSnake", UISnakeMeshGraphic)

public:
    UISplineMovementSnake() = default;
    UISplineMovementSnake(const UISplineMovementSnake& other) = default;

    float headAngleSmoothCoeff = 5.0f;
    // The head's distance along the spline.
    float posOnSpline = 0.0f;
    float particleRadius = 50.0f;
    Framework::RangedFloat snakeLength{150.0f, 400.0f};
    Framework::RangedFloat playerScoreToPlayerLength{1000.0f, 40000.0f};
    float moveSpeed = 100.0f;
    int skinId = 1;
    unsigned hatId = 0;

    // The catalogue and the profile, set by the menu (the registry's when unset).
    Engine::Ref<SkinsDb> _skinsDb;
    const IPlayerBestScore* _playerData = nullptr;

    float SnakeLength() const { return _snakeLength; }
    // The length for a best score with the given ranges.
    static float LengthForScore(float bestScore, const Framework::RangedFloat& lengths,
                                const Framework::RangedFloat& scores);
    // The direction angle from (fromX, fromY) to (toX, toY), radians in [0, 2pi).
    static float GetAngleToPart(float fromX, float fromY, float toX, float toY);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ClassShared& Shared() override;
    Engine::LogTag Tag() const override { return {"[UISplineMovementSnake] "}; }

private:
    Framework::UI::UISpline* Spline();
    Engine::Canvas* NearestCanvas();
    SkinsDb* Catalogue();

    float _snakeLength = 150.0f;
    float _headPositionSmooth = 0.0f;
    Engine::Ref<Framework::UI::UISpline> _spline;
    Engine::Ref<Engine::Canvas> _canvas;
    const Game::Scripts::Data::GameplayConstants* _gameplayConstants = nullptr;
    Arena::IHatChallengesManager* _hatsChallengesManager = nullptr;
};

}  // namespace Shell
