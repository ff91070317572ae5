#include "framework/utils/DoAction.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/runtime/Application.h"

namespace Framework {

namespace {

void EnableObjectOf(Engine::Component& self, Engine::Object* obj, bool enable) {
    if (obj == nullptr) {
        if (Engine::SceneObject* own = self.GetSceneObject()) own->SetActive(enable);
        return;
    }
    if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(obj)) {
        behaviour->SetEnabled(enable);
    } else if (auto* object = dynamic_cast<Engine::SceneObject*>(obj)) {
        object->SetActive(enable);
    }
}

// Both components' action lists hold the same four actions under their own
// enum. Destroying goes through `destroy` (deferred or immediate), on the
// component's own object when no target is set. The targets are read only
// when used: an earlier step may have destroyed one.
template <typename ActionType, typename DestroyFn>
void ApplyAction(Engine::Component& self, ActionType type, const Engine::Ref<Engine::Object>& object1,
                 const Engine::Ref<Engine::Object>& object2, DestroyFn&& destroy) {
    switch (type) {
        case ActionType::Destroy: {
            Engine::Object* target = object1.Get();
            destroy(target != nullptr ? target : self.GetSceneObject());
            break;
        }
        case ActionType::Enable: EnableObjectOf(self, object1.Get(), true); break;
        case ActionType::Disable: EnableObjectOf(self, object1.Get(), false); break;
        case ActionType::EnableDisable:
            EnableObjectOf(self, object1.Get(), true);
            EnableObjectOf(self, object2.Get(), false);
            break;
    }
}

}  // namespace

void DoActionIfDefine::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    for (DoAction& a : actions) {
        remapper.Remap(a.object1);
        remapper.Remap(a.object2);
    }
}

void DoActionIfDefine::EnableObject(Engine::Object* obj, bool enable) { EnableObjectOf(*this, obj, enable); }

void DoActionIfDefine::Do(const std::set<std::string>& defs) {
    for (const Define& d : defines) {
        if (defs.contains(d.name) != d.active) return;
    }
    // Destroying may take this component with it (its own object, or an
    // ancestor): nothing of it is touched after that.
    const Engine::Ref<DoActionIfDefine> self(this);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const DoAction a = actions[i];
        ApplyAction(*this, a.action, a.object1, a.object2,
                    [](Engine::Object* target) { Engine::DestroyImmediate(target); });
        if (!self) return;
    }
}

void DoActionOnPlatform::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    for (DoAction& a : actions) {
        remapper.Remap(a.behaviour);
        remapper.Remap(a.object1);
        remapper.Remap(a.object2);
    }
}

void DoActionOnPlatform::EnableObject(Engine::Object* obj, bool enable) { EnableObjectOf(*this, obj, enable); }

DoActionOnPlatform::PlatformType DoActionOnPlatform::TargetPlatform() {
    const std::string& name = Engine::Application::Platform();
    if (name == "iOS" || name == "Ios") return PlatformType::Ios;
    if (name == "Windows" || name == "Win") return PlatformType::Win;
    if (name == "WebGL" || name == "WebGl" || name == "Web") return PlatformType::WebGl;
    return PlatformType::Android;
}

void DoActionOnPlatform::Start() {
    if (std::find(platforms.begin(), platforms.end(), TargetPlatform()) != platforms.end()) {
        for (const DoAction& a : actions) {
            ApplyAction(*this, a.type, a.object1, a.object2, [](Engine::Object* target) { Engine::Destroy(target); });
        }
    }
    Engine::Destroy(this);
}

}  // namespace Framework
