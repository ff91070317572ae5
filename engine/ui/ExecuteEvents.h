#pragma once
// Sending one UI event to an object. A handler counts when its component is an
// active and enabled behaviour (or a plain component on an active object).
// Execute runs every such handler of the object in component order; a handler
// that throws is logged through the exception barrier and the others still
// run. Nothing here allocates.
#include "engine/ui/EventHandlers.h"

namespace Engine {

class SceneObject;
class Component;

namespace ExecuteEvents {

// Whether the component handles the kind, and is live enough to get it.
bool Handles(const Component& component, EventKind kind);
// The object has at least one live handler of the kind.
bool CanHandle(const SceneObject* object, EventKind kind);
// The nearest object at or above `object` with a live handler; null when none.
SceneObject* GetEventHandler(SceneObject* object, EventKind kind);

// Runs the object's handlers of the kind; true when at least one ran. The
// data must be a PointerEventData for the pointer kinds and an AxisEventData
// for Move; another type sends nothing (logged once).
bool Execute(SceneObject* object, BaseEventData& data, EventKind kind);
// Execute on GetEventHandler(root, kind); returns the object that handled it.
SceneObject* ExecuteHierarchy(SceneObject* root, BaseEventData& data, EventKind kind);

}  // namespace ExecuteEvents
}  // namespace Engine
