#pragma once
// What the shell's state-stack tests build their scenes and states lists
// from: UI objects, a state's entry in the list, the manager's object, a
// check that the stack has settled, a screens service that records, and an
// ads module whose adverts answer when the test says.
//
//   Ui("Settings", UiCanvas())->AddComponent<SettingsMenu>();
//   list->states.push_back(StateOn<SettingsMenu>(kScene, StatePushMethod::ReplaceAll, "Canvas/Settings"));
//   StartStateManager();
//   StepUntil(StackSettled, 30);
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/utils/SerializableType.h"
#include "sdk/portals/SocialModules.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "states/GameStateManager.h"
#include "states/GameStateRecords.h"

namespace Shell::Testing {

// A UI object (with a rectangle) under `parent`; without one, a root.
inline Engine::SceneObject* Ui(const char* name, Engine::SceneObject* parent = nullptr) {
    return Engine::SceneObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr, true, true);
}

// A root UI object with a canvas: the scene's screen.
inline Engine::SceneObject* UiCanvas() {
    Engine::SceneObject* canvas = Ui("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    return canvas;
}

// The states list's entry for state T on the object at `path` of `scene`.
template <typename T>
Framework::States::StateDefinition StateOn(const char* scene, Framework::States::StatePushMethod method,
                                           const char* path) {
    Framework::States::StateDefinition def;
    def.stateScript.scriptType = Framework::Utils::SerializableType(&T::StaticType());
    def.pushMethod = method;
    def.sceneObjectRef.scenePath = scene;
    def.sceneObjectRef.objectPath = path;
    return def;
}

// The manager's object, active: the stack runs from the next frame.
inline Framework::States::GameStateManagerEngine* StartStateManager() {
    Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
    auto* manager = object->AddComponent<Framework::States::GameStateManagerEngine>();
    object->SetActive(true);
    return manager;
}

// Nothing queued on the stack and nothing animating.
inline bool StackSettled() {
    return Framework::States::GameStateManager::WaitingQueue().empty() &&
           !Framework::States::GameStateManager::Instance()->Busy();
}

// The screens asked for, in order: "main", "skins", "credits", "settings",
// "wardrobe", "wheel".
class RecordingScreens : public Engine::Typed, public IMenuScreens {
public:
    std::vector<std::string> shown;
    void ShowMainMenu() override { shown.push_back("main"); }
    void ShowSkinsMenu(bool, bool) override { shown.push_back("skins"); }
    void ShowCredits() override { shown.push_back("credits"); }
    void ShowSettings() override { shown.push_back("settings"); }
    void ShowWardrobe() override { shown.push_back("wardrobe"); }
    void ShowLuckyWheel() override { shown.push_back("wheel"); }
};

// Adverts always offered and never skipped, counted by the concrete module's
// shows; each answers at once, or, with answerAtOnce off, on Finish.
class ScriptedAdsModule : public SNLibrary::AdsModule {
public:
    ScriptedAdsModule() {
        showInterstitialEveryNCall = 0;
        rewardedSupported = true;
    }
    bool HasRewardedVideo() override { return rewardedReady; }

    bool answerAtOnce = true;
    bool rewardedReady = true;
    int interstitials = 0;
    int rewardeds = 0;
    BoolCallback pending;

    // Answers the advert that waits, if one does.
    void Finish(bool result) {
        BoolCallback call = std::move(pending);
        pending = nullptr;
        if (call) call(result);
    }

protected:
    void Answer(BoolCallback done, bool result) {
        if (answerAtOnce) {
            done(result);
        } else {
            pending = std::move(done);
        }
    }
};

}  // namespace Shell::Testing
