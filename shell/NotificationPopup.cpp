/*
 * Keeps one message box on the state stack by choosing a path for each request: rewrite the open
 * popup, attach to a push still waiting in the queue, or queue a push of its own. The paths meet
 * in Refresh, which writes the text and the two visibility switches. Closing also goes through the
 * stack, so a box can still be found there while it is on its way out; such a box is passed over.
 */
#include "shell/NotificationPopup.h"

#include "engine/core/Delegate.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Button.h"
#include "engine/time/Time.h"
#include "states/GameStateManager.h"

namespace Shell {

using Framework::States::GameStateInfo;
using Framework::States::GameStateManager;

// The ShellStateMembers base is built fresh instead of copied. A field added to the class must be
// added to this list too, or a copy silently gets its default.
NotificationPopup::NotificationPopup(const NotificationPopup& other)
    : GameStateMenuBase(other),
      ShellStateMembers<NotificationPopup, NotificationPopupData>(),
      message(other.message),
      buttonOk(other.buttonOk),
      loadingAnimation(other.loadingAnimation),
      loaderRotationSpeed(other.loaderRotationSpeed) {}

namespace {

// A popup whose close is already asked for (or running) is going: a new
// message must not end up in it.
bool Closing(const NotificationPopup& popup) {
    if (popup.ExitAnimationsInProgress()) return true;
    for (const auto& command : GameStateManager::WaitingQueue()) {
        if (command.commandType != Framework::States::CommandType::Pop) continue;
        // A pop can name its popup as the exact instance to remove or as the state that asked for
        // the pop, so both are compared.
        if (command.popExactStateInstance.Get() == &popup || command.popCalledFromState.Get() == &popup) return true;
    }
    return false;
}

}  // namespace

bool NotificationPopup::Show(const std::string& text, bool showLoadingAnimation, bool showCloseButton) {
    NotificationPopup* open = GameStateManager::GetFirstStateInstanceOfType<NotificationPopup>();
    if (open != nullptr && !Closing(*open)) {
        open->Refresh(text, showLoadingAnimation, showCloseButton);
        return true;
    }
    // A push already waiting: its popup takes this text once made. Handlers
    // run in the order added, after the push's own, so the last call wins.
    GameStateInfo<NotificationPopup> queued = GameStateManager::GetFirstQueuedPushCommand<NotificationPopup>();
    if (queued) {
        // The arguments are captured by value because the handler runs when the popup is made,
        // after Show has returned and the caller's string may be gone.
        queued.AddOnInitializeHandler([text, showLoadingAnimation, showCloseButton](const GameStateInfo<NotificationPopup>& info) {
            if (NotificationPopup* popup = info.State()) popup->Refresh(text, showLoadingAnimation, showCloseButton);
        });
        return true;
    }
    auto options = std::make_shared<Framework::States::PushOptions>();
    options->fastPop = true;
    // The popup's own close still waiting: the new one comes in without its enter animation.
    if (GameStateManager::NextQueuedStateType() == &NotificationPopup::StaticType()) options->fastPush = true;
    return BuildStateData()->ShowTyped(
        [text, showLoadingAnimation, showCloseButton](const GameStateInfo<NotificationPopup>& info) {
            if (NotificationPopup* popup = info.State()) popup->Refresh(text, showLoadingAnimation, showCloseButton);
        },
        options);
}

void NotificationPopup::ClosePopup() { GameStateManager::PopStateIfOfType<NotificationPopup>(); }

void NotificationPopup::Close() { PopMe(); }

void NotificationPopup::Refresh(const std::string& text, bool showLoadingAnimation, bool showCloseButton) {
    if (Engine::Text* label = message.Get()) label->SetText(text);
    if (Engine::SceneObject* ok = buttonOk.Get()) ok->SetActive(showCloseButton);
    if (Engine::SceneObject* loader = loadingAnimation.Get()) loader->SetActive(showLoadingAnimation);
}

void NotificationPopup::OnPreInit() {
    if (Engine::SceneObject* ok = buttonOk.Get()) {
        if (auto* button = ok->GetComponent<Engine::Button>()) {
            button->onClick.Add(Engine::Delegate::Of<&NotificationPopup::Close>(this));
        }
    }
}

void NotificationPopup::Update() {
    if (Engine::SceneObject* loader = loadingAnimation.Get()) {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 300 degrees
        // a second a 0.05 second frame turns it by -15 degrees.
        loader->GetTransform()->Rotate({0.0f, 0.0f, -loaderRotationSpeed * Engine::Time::DeltaTime()});
    }
    Engine::SceneObject* ok = buttonOk.Get();
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    // Escape follows the button's visibility, so a box waiting for its caller stays open.
    if (ok != nullptr && ok->ActiveSelf() && keyboard != nullptr && (*keyboard)[Engine::Key::Escape].wasPressedThisFrame()) {
        PopMe();
    }
}

}  // namespace Shell
