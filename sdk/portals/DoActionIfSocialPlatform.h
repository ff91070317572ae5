#pragma once
// A scene component that adapts a screen to the platform the game runs on:
// at start, when the chosen platform is one of `platforms`, it runs its
// actions in order (destroy, enable, disable, or enable one and disable the
// other); then it removes itself either way. Before a platform is chosen it
// does nothing and stays.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "framework/utils/SerializableType.h"

namespace SNLibrary {

class DoActionIfSocialPlatform : public Engine::Behaviour {
    SA_COMPONENT(DoActionIfSocialPlatform, "SNLibrary.DoActionIfSocialPlatform", Engine::Behaviour)

public:
    enum class DoActionType { Destroy = 0, Enable = 1, Disable = 2, EnableDisable = 3 };

    struct DoAction {
        DoActionType type = DoActionType::Destroy;
        Engine::Ref<Engine::Object> behaviour;  // not used
        // An empty object means this component's own scene object.
        Engine::Ref<Engine::Object> object1;
        Engine::Ref<Engine::Object> object2;
    };

    std::vector<Framework::Utils::SerializableType> platforms;
    std::vector<DoAction> actions;

protected:
    void Start() override;

private:
    void SetOn(const Engine::Ref<Engine::Object>& target, bool on);
};

// Editor hints kept with the modules' declarations; the game never reads them.
// The platforms a module class implements: the further types, then the first.
struct SocialModuleImplAttribute {
    std::vector<const Engine::TypeInfo*> Platforms;
    SocialModuleImplAttribute(const Engine::TypeInfo* platform, std::vector<const Engine::TypeInfo*> more = {})
        : Platforms(std::move(more)) {
        Platforms.push_back(platform);
    }
};

// Shows a settings field only when the named member equals one of the values.
struct ShowIfOrAttribute {
    std::string Condition;
    bool Animate = false;
    std::vector<std::string> Values;
};

}  // namespace SNLibrary
