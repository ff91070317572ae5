#pragma once
// The base of the canvas toolkit's own behaviours (layout groups, fitters,
// scroll views): a behaviour on a rect object that hears when its rect's size
// changed. The canvas update registry asks every enabled one once per frame,
// before the layout runs, so a resized canvas relays out in the same frame.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

class UIBehaviour : public Behaviour {
    SA_COMPONENT(UIBehaviour, "Engine.EventSystems.UIBehaviour", Behaviour)

public:
    ~UIBehaviour() override;

    // Enabled and on an active object.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    // Null on an object without a rect transform.
    RectTransform* rectTransform() const;

    // Calls OnRectTransformDimensionsChange on every enabled UI behaviour whose
    // rect size differs from the last poll.
    static void PollDimensionChanges();

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) : Behaviour(other) {}

    void OnEnable() override;
    void OnDisable() override;
    virtual void OnRectTransformDimensionsChange() {}

private:
    Vector2 _lastSize{-1.0f, -1.0f};
    bool _watched = false;
};

}  // namespace Engine
