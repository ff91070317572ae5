#pragma once
// The play state's enter animation: a loading meme over the arena while the
// world is set up. The "few moments later" meme when it is due, else one by
// weight; the animation ends once the meme has finished and the world is
// initialised. The meme's object goes when the animation is cleaned up. A
// list with nothing to choose (no positive weight, or a bad index) shows no
// meme, says so once, and waits for the world alone.
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "framework/utils/WeightedRandomElement.h"
#include "states/GameStateRecords.h"
#include "states/animations/StateAnimationBase.h"

namespace Krax {
class ICompleteWait;
}

namespace Shell {

class GameplayEnterAnimation : public Framework::States::Animations::StateAnimationBehaviour {
    SA_COMPONENT(GameplayEnterAnimation, "Shell.GameplayEnterAnimation",
                 Framework::States::Animations::StateAnimationBehaviour)

public:
    class Item : public Framework::Utils::WeightedRandomElement {
    public:
        Engine::Ref<Engine::SceneObject> memeTemplate;
        float duration = 2.0f;
    };

    // It runs beside the wait for the game to start.
    GameplayEnterAnimation() { _runParalleled = true; }
    GameplayEnterAnimation(const GameplayEnterAnimation& other) = default;

    Framework::States::SceneObjectReference canvas;
    // A parent object set directly (before the reference is looked at).
    Engine::Ref<Engine::SceneObject> canvasObject;
    int fewMomentsLaterMemeIndex = 0;
    std::vector<Item> memes;

    void Run(Framework::States::GameStateBase* gameState,
             Framework::States::Animations::StateAnimationState* animationState) override;

    Krax::ICompleteWait* MemeInstance() const { return _memeInstance; }

private:
    Engine::Routine UpdateRoutine(Framework::States::Animations::StateAnimationState* animationState,
                                  Engine::Ref<Framework::States::GameStateBase> gameState);
    const Item* ChooseMeme() const;
    void ShowMeme();

    Krax::ICompleteWait* _memeInstance = nullptr;
    Engine::Ref<Engine::SceneObject> _memeObject;
};

}  // namespace Shell
