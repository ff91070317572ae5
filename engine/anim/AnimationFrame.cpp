#include "engine/anim/AnimationFrame.h"

#include "engine/anim/TweenManager.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

void InstallAnimation(Runtime& runtime) {
    runtime.AddFrameHook(FrameSlot::Animation, "Tweens",
                         [] { TweenManager::Main().Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    runtime.Startup().Add(StartupStage::ResetStatics, "Tweens", [] {
        TweenManager& tweens = TweenManager::Main();
        tweens.KillAll();
        tweens.SetDefaultEase(Ease::OutQuad);
    });
}

}  // namespace Engine
