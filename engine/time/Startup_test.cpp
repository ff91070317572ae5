/*
 * Starts a whole Runtime with hooks in all four stages and checks their order, that a throwing
 * hook does not stop the others, and that the reset stage can run a second time.
 */
#include "engine/time/Startup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/core/Errors.h"
#include "engine/testing/EngineTest.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

class StartupTest : public Testing::EngineTest {};

TEST_F(StartupTest, StagesRunInOrderAndTheEarliestOneCanRunAgain) {
    std::vector<std::string> trace;
    int registryCounter = 0;
    const std::uint32_t liveBefore = Object::LiveCount();
    {
        Runtime rt;
        // Added out of stage order on purpose: the stage decides, then registration order.
        rt.Startup().Add(StartupStage::AfterFirstScene, "after", [&] { trace.push_back("after"); });
        rt.Startup().Add(StartupStage::EntryPoint, "entry", [&] {
            // Reads 1 because the reset hook set the counter to 0 and the registry hook then
            // raised it.
            trace.push_back("entry sees " + std::to_string(registryCounter));
            SceneObject::Create("FromEntry");
        });
        rt.Startup().Add(StartupStage::Registry, "registry", [&] {
            ++registryCounter;
            trace.push_back("registry");
        });
        rt.Startup().Add(StartupStage::ResetStatics, "reset", [&] {
            registryCounter = 0;
            trace.push_back("reset");
        });
        // Sits between two reset hooks, so reset2 in the trace shows that the stage went on after
        // the exception.
        rt.Startup().Add(StartupStage::ResetStatics, "throws", [] { throw std::runtime_error("bad reset"); });
        rt.Startup().Add(StartupStage::ResetStatics, "reset2", [&] { trace.push_back("reset2"); });
        ExpectError("Exception in Startup.ResetStatics 'throws': bad reset");
        // Set before Start so that the reset back to 1 shows.
        Time::SetTimeScale(3.0f);
        rt.Start();
        EXPECT_EQ(trace, (std::vector<std::string>{"reset", "reset2", "registry", "entry sees 1", "after"}));
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(registryCounter, 1);
        rt.Step(0.1f);
        rt.ResetStatics();  // as when the game restarts in the same process
        EXPECT_EQ(registryCounter, 0);
        EXPECT_EQ(Time::FrameCount(), 0);
        // A reset does not make the runtime startable again.
        EXPECT_THROW(rt.Start(), InvalidOperationError);
    }
    // The runtime is gone here, and the object made by the entry hook must be gone with it.
    EXPECT_EQ(Object::LiveCount(), liveBefore);
}

}  // namespace
}  // namespace Engine
