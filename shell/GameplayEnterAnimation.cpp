/*
 * Shows a loading meme and then checks once a frame whether both the meme and the game world are
 * ready. Run starts that routine on the animation state and leaves it a finalize action that
 * destroys the meme. The routine reports its end by setting finished on the same state.
 * _memeInstance borrows a component of the object held in _memeObject, so the two are cleared
 * together.
 */
#include "shell/GameplayEnterAnimation.h"

#include "audio_montage/audio/AudioGroup.h"
#include "audio_montage/memes/FewMomentsLaterMeme.h"
#include "audio_montage/memes/MemeScreens.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/utils/RandomHelper.h"
#include "shell/GameplayState.h"
#include "states/animations/StateAnimationState.h"

namespace Shell {

namespace {
const Engine::LogTag kLog{"[GameplayEnterAnimation] "};
}

void GameplayEnterAnimation::Run(Framework::States::GameStateBase* gameState,
                                 Framework::States::Animations::StateAnimationState* animationState) {
    StateAnimationBehaviour::Run(gameState, animationState);
    Engine::Ref<GameplayEnterAnimation> self(this);
    // Holds a Ref instead of this, so the action does nothing if the component has been destroyed
    // by the time it runs.
    animationState->finalizeAction = [self] {
        GameplayEnterAnimation* animation = self.Get();
        if (animation == nullptr) return;
        if (Engine::SceneObject* meme = animation->_memeObject.Get()) Engine::Destroy(meme);
        animation->_memeObject = Engine::Ref<Engine::SceneObject>();
        animation->_memeInstance = nullptr;
    };
    animationState->StartUpdateRoutine(UpdateRoutine(animationState, Engine::Ref<Framework::States::GameStateBase>(gameState)));
}

const GameplayEnterAnimation::Item* GameplayEnterAnimation::ChooseMeme() const {
    if (Krax::FewMomentsLaterMeme::ShouldBeShownWhileLoading()) {
        // With 5 memes, indexes 0 to 4 pass. A bad index gives no meme at all; it does not fall
        // back to the weighted choice.
        if (fewMomentsLaterMemeIndex >= 0 && fewMomentsLaterMemeIndex < static_cast<int>(memes.size())) {
            return &memes[static_cast<std::size_t>(fewMomentsLaterMemeIndex)];
        }
        kLog.Error(Engine::Format("The few-moments-later meme index {0} is outside the {1} memes; no loading meme",
                                  fewMomentsLaterMemeIndex, memes.size()));
        return nullptr;
    }
    const Item* item = Framework::Utils::RandomHelper::GetWeightedRandomElement(memes);
    if (item == nullptr) kLog.Error("No loading meme has a positive weight; no loading meme");
    return item;
}

void GameplayEnterAnimation::ShowMeme() {
    // Cleared before the early returns below, because UpdateRoutine takes a null instance as a
    // meme that is done.
    _memeInstance = nullptr;
    _memeObject = Engine::Ref<Engine::SceneObject>();
    const Item* item = ChooseMeme();
    if (item == nullptr || item->memeTemplate.Get() == nullptr) return;
    Engine::SceneObject* parent = canvasObject.Get();
    if (parent == nullptr) parent = canvas.FindGo();
    Engine::SceneObject* instance =
        Engine::Instantiate(item->memeTemplate.Get(), parent != nullptr ? parent->GetTransform() : nullptr);
    _memeObject = Engine::Ref<Engine::SceneObject>(instance);
    _memeInstance = instance != nullptr ? instance->GetComponent<Krax::ICompleteWait>() : nullptr;
    // The object stays in _memeObject even when it has no such screen, so the finalize action
    // still removes it.
    if (_memeInstance == nullptr) {
        kLog.Error("The loading meme has no screen that ends; waiting for the world alone");
        return;
    }
    _memeInstance->Show(item->duration);
}

Engine::Routine GameplayEnterAnimation::UpdateRoutine(Framework::States::Animations::StateAnimationState* animationState,
                                                      Engine::Ref<Framework::States::GameStateBase> gameState) {
    ShowMeme();
    for (;;) {
        // Looked up anew each frame: if the state is gone or is not a GameplayState, the animation
        // ends instead of waiting for a world it cannot ask.
        auto* play = dynamic_cast<GameplayState*>(gameState.Get());
        const bool memeDone = _memeInstance == nullptr || _memeInstance->Finished();
        // Both conditions must hold. If the meme ends at 2 s and the world is ready at 3 s, the
        // animation finishes on the first check from 3 s on.
        if (play == nullptr || (memeDone && play->GameWorldInitialized())) {
            animationState->finished = true;
            co_return;
        }
        co_yield Engine::Next{};
    }
}

}  // namespace Shell
