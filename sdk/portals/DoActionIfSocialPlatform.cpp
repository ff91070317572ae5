/*
 * Compares the current platform's type with a list once, at Start, and on a match runs the
 * configured actions through SetOn or Destroy. Start does not come again, so a component that
 * finds no platform chosen stays idle.
 */
#include "sdk/portals/DoActionIfSocialPlatform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "sdk/portals/SN.h"

namespace SNLibrary {

void DoActionIfSocialPlatform::Start() {
    if (!SN::Initialized()) return;
    const Engine::TypeInfo* current = SN::Platform();
    bool matched = false;
    for (const auto& p : platforms) matched = matched || (current != nullptr && p.SystemType() == current);
    if (matched) {
        for (const DoAction& action : actions) {
            switch (action.type) {
                case DoActionType::Destroy:
                    // The cast gives both branches one pointer type.
                    Engine::Destroy(action.object1 ? action.object1.Get() : static_cast<Engine::Object*>(GetSceneObject()));
                    break;
                case DoActionType::Enable:
                    SetOn(action.object1, true);
                    break;
                case DoActionType::Disable:
                    SetOn(action.object1, false);
                    break;
                case DoActionType::EnableDisable:
                    SetOn(action.object1, true);
                    // An empty object2 also falls back to this component's own object, which is
                    // then switched off.
                    SetOn(action.object2, false);
                    break;
            }
        }
    }
    Engine::Destroy(this);
}

// A component is enabled or disabled, a scene object activated or deactivated; another kind of
// object is left as it is.
void DoActionIfSocialPlatform::SetOn(const Engine::Ref<Engine::Object>& target, bool on) {
    if (!target) {
        GetSceneObject()->SetActive(on);
        return;
    }
    if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(target.Get())) {
        behaviour->SetEnabled(on);
    } else if (auto* object = dynamic_cast<Engine::SceneObject*>(target.Get())) {
        object->SetActive(on);
    }
}

}  // namespace SNLibrary
