#pragma once
// The shell's one message box: a popup state with a text, an optional
// spinning loading indicator and an optional OK button. Any code shows a
// message through NotificationPopup::Show; a second message while one is
// open or about to open changes that one instead of stacking a second box:
//
//   Show("A", ...); Show("B", ...);   // same frame: one popup, text "B"
//
// A popup whose close is already queued does not take a new message: the
// message gets a popup of its own, pushed behind that close.
//
// A popup without the OK button cannot be closed by the player: its caller
// closes it with ClosePopup. With the button, Escape (the back button)
// closes it too.
#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"

namespace Shell {

class NotificationPopup;

struct NotificationPopupData : ShellStateData<NotificationPopup> {};

class NotificationPopup : public Framework::States::GameStateMenuBase,
                          public ShellStateMembers<NotificationPopup, NotificationPopupData> {
    SA_COMPONENT(NotificationPopup, "Shell.NotificationPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = NotificationPopupData;

    NotificationPopup() = default;
    NotificationPopup(const NotificationPopup& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    // The text is shown as given (callers pass translated texts). True when
    // a popup was refreshed or a refresh or push was queued.
    static bool Show(const std::string& message, bool showLoadingAnimation, bool showCloseButton);
    // Pops the notification popup nearest the top of the stack, if any.
    static void ClosePopup();

    // Pops this popup (the OK button).
    void Close();
    void Refresh(const std::string& text, bool showLoadingAnimation, bool showCloseButton);

    // Editor-set.
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::SceneObject> buttonOk;
    Engine::Ref<Engine::SceneObject> loadingAnimation;
    float loaderRotationSpeed = 300.0f;  // degrees per second, clockwise

protected:
    // A Button on buttonOk closes the popup.
    void OnPreInit() override;
    void Update() override;
};

}  // namespace Shell
