/*
 * Adds the framework's hooks to the runtime's start-up list by stage; the hooks run later, when
 * the runtime starts. The hooks added directly here are resets at the ResetStatics stage, plus an
 * optional App.Start at EntryPoint, while the service locator, the pools and the bundle system add
 * their own.
 */
#include "framework/FrameworkStartup.h"

#include "engine/runtime/Runtime.h"
#include "framework/bundles/BundleSystem.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/App.h"
#include "framework/utils/StaticResets.h"
#include "framework/utils/WebHelpers.h"
#include "framework/view/Camera3DEx.h"
#include "framework/view/CameraEx.h"
#include "framework/view/SafeArea.h"

namespace Framework {

// With startApp false the resets are still registered, so a game that calls App::Start itself
// begins from the same cleared statics.
void RegisterStartupHooks(Engine::Runtime& runtime, bool startApp) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "Framework.StaticResets", &StaticResets::RunAll);
    ServiceLocator::RegisterStartupHooks(runtime);
    ObjectPooling::PoolManager::RegisterStartupHooks(runtime);
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "CameraEx.ReInitStatic", &View::CameraEx::ReInitStatic);
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "Camera3DEx.ReInitStatic",
                          &View::Camera3DEx::ReInitStatic);
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "SafeAreaTracker.ReInitStatic",
                          &View::SafeAreaTracker::ReInitStatic);
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "App.ReInitStatic", &App::ReInitStatic);
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "GETParameters.ReInitStatic",
                          &Web::GETParameters::ReInitStatic);
    // Drops the tables and the initialisation handle of an earlier run, so the next bundle request
    // initialises again.
    BundlesSystem::BundleSystem::RegisterStartupHooks(runtime);
    // At the same stage as the registry's creation.
    if (startApp) runtime.Startup().Add(Engine::StartupStage::EntryPoint, "App.Start", [] { App::Start(60, false); });
}

}  // namespace Framework
