#pragma once
// A pressable button: onClick runs on a left-button click, and on submit
// (Enter while selected), only while it is active and interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    SA_COMPONENT(Button, "Engine.UI.Button", Selectable, IPointerClickHandler, ISubmitHandler)

public:
    Button() = default;
    Button(const Button&) = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
};

}  // namespace Engine
