// The framework's start-up stages, run by a real runtime start.
#include "framework/FrameworkStartup.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"
#include "engine/runtime/Application.h"
#include "framework/utils/App.h"

namespace {

using Engine::Application;

class FrameworkStartupTest : public Engine::Testing::EngineFixture {
protected:
    // The Registry hook leaves 30 frames per second and background running behind, so the 60 and
    // false read by the test must have been set by App.Start at the later stage.
    void Register(Engine::Runtime& rt) override {
        // Other settings before the entry point: it must set its own.
        rt.Startup().Add(Engine::StartupStage::Registry, "Test.OtherSettings", [] {
            Application::SetTargetFrameRate(30);
            Application::SetRunInBackground(true);
        });
        // Leaves startApp at its default of true; with false the 30 and true set above would
        // remain.
        Framework::RegisterStartupHooks(rt);
    }
};

TEST_F(FrameworkStartupTest, TheEntryPointStartsTheAppAt60FpsInTheForeground) {
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::RunInBackground());
    EXPECT_EQ(Application::SleepTimeout(), Application::kSystemSleep);
    EXPECT_FALSE(Framework::App::Paused());
    // A count of exactly one also shows that the app was not started twice.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Game '" + Application::ProductName() + " " +
                                                    Application::Version() + "' started"),
              1u);
}

}  // namespace
