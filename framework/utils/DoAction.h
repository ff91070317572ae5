#pragma once
// Scene components that destroy, enable or disable objects of their scene by
// the compile-time symbols a caller names or by the platform the build targets.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Framework {

class DoActionIfDefine : public Engine::Behaviour {
    SA_COMPONENT(DoActionIfDefine, "Framework.DoActionIfDefine", Engine::Behaviour)

public:
    enum class DoActionType : int { Destroy = 0, Enable = 1, Disable = 2, EnableDisable = 3 };
    struct Define {
        bool active = true;
        std::string name;
    };
    struct DoAction {
        DoActionType action = DoActionType::Destroy;
        Engine::Ref<Engine::Object> object1;
        Engine::Ref<Engine::Object> object2;
    };

    DoActionIfDefine() = default;
    DoActionIfDefine(const DoActionIfDefine&) = default;
    void VisitRefs(Engine::RefRemapper& remapper) override;

    // Acts when every active define is in defs and no inactive one is.
    void Do(const std::set<std::string>& defs);
    // None: this object; a behaviour: its enabled flag; a scene object: its
    // active flag; anything else: nothing.
    void EnableObject(Engine::Object* obj, bool enable);

    std::vector<Define> defines;
    std::vector<DoAction> actions;
};

class DoActionOnPlatform : public Engine::Behaviour {
    SA_COMPONENT(DoActionOnPlatform, "Framework.DoActionOnPlatform", Engine::Behaviour)

public:
    enum class DoActionType : int { Destroy = 0, Enable = 1, Disable = 2, EnableDisable = 3 };
    enum class PlatformType : int { Android = 0, Ios = 1, Win = 2, WebGl = 3 };
    struct DoAction {
        DoActionType type = DoActionType::Destroy;
        Engine::Ref<Engine::Behaviour> behaviour;
        Engine::Ref<Engine::Object> object1;
        Engine::Ref<Engine::Object> object2;
    };

    DoActionOnPlatform() = default;
    DoActionOnPlatform(const DoActionOnPlatform&) = default;
    void VisitRefs(Engine::RefRemapper& remapper) override;

    void EnableObject(Engine::Object* obj, bool enable);
    // The platform the build targets, from the application's platform name.
    static PlatformType TargetPlatform();

    std::vector<PlatformType> platforms;
    std::vector<DoAction> actions;

protected:
    // Acts once, then removes itself.
    void Start() override;
};

}  // namespace Framework
