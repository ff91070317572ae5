#pragma once
// Once per scene start: asks the store whether a newer version exists and,
// when it may be installed at once, starts the store's blocking update flow.
// Every failure is ignored and nothing is logged: the game goes on as it is.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "sdk/zentiq/StoreServices.h"

namespace ZentiqSDK {

class AndroidAppUpdateController : public Engine::Behaviour {
    SA_COMPONENT(AndroidAppUpdateController, "ZentiqSDK.AndroidAppUpdateController", Engine::Behaviour)

public:
    // Scaled time before the check, so that the first frames stay free.
    static constexpr float kStartDelaySeconds = 0.1f;

    AndroidAppUpdateController() = default;
    AndroidAppUpdateController(const AndroidAppUpdateController&) = default;

    IAppUpdateManager* AppUpdateManager() const { return _appUpdateManager.get(); }

protected:
    void Start() override;

private:
    Engine::Routine CheckForUpdate();
    Engine::Routine StartImmediateUpdate(AppUpdateInfo info);

    std::shared_ptr<IAppUpdateManager> _appUpdateManager;
};

}  // namespace ZentiqSDK
