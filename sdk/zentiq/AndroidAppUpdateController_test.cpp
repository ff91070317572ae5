// The store's update check over the stand-in: after 0.1 s of scaled time the
// update info is asked for once, and only an update that may be installed at
// once starts the store's update flow; nothing is logged by the controller.
#include "sdk/zentiq/AndroidAppUpdateController.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "sdk/standins/StoreStandIn.h"

namespace ZentiqSDK {
namespace {

using StandIns::StoreScript;
using StandIns::StoreStandIn;

class AndroidAppUpdateControllerTest : public Engine::Testing::EngineFixture {
protected:
    void TearDown() override {
        Store::Reset();
        EngineFixture::TearDown();
    }
    // The maker returns this same object each time, so the counters the test reads are those of
    // the manager the controller uses.
    std::shared_ptr<StoreStandIn> Use(const std::string& updateInfo) {
        StoreScript script;
        script.updateInfo = updateInfo;
        auto store = std::make_shared<StoreStandIn>(script);
        Store::SetUpdateManagerMaker([store] { return store; });
        return store;
    }
};

TEST_F(AndroidAppUpdateControllerTest, OnlyAnImmediateUpdateStartsTheStoresFlow) {
    struct Case {
        const char* updateInfo;
        int updatesStarted;
    };
    // The flexible case has an update that may not be installed at once, so the info is requested
    // but no flow starts.
    const Case cases[] = {{"none", 0}, {"immediate", 1}, {"flexible", 0}, {"error", 0}};
    for (const Case& c : cases) {
        std::shared_ptr<StoreStandIn> store = Use(c.updateInfo);
        // Cleared for each case, so that the log check below sees this case's lines only.
        log.Clear();
        auto* o = Engine::SceneObject::Create("Updates");
        auto* controller = o->AddComponent<AndroidAppUpdateController>();
        Step(5);  // 0.083 s: still waiting
        EXPECT_EQ(store->UpdateInfoRequests(), 0) << c.updateInfo;
        // Now 25 frames, about 0.42 s, have passed: beyond the 0.1 s delay, with frames to spare
        // for the answer and the second routine.
        Step(20);
        EXPECT_EQ(store->UpdateInfoRequests(), 1) << c.updateInfo;
        EXPECT_EQ(controller->AppUpdateManager(), store.get()) << c.updateInfo;
        EXPECT_EQ(store->UpdatesStarted(), c.updatesStarted) << c.updateInfo;
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.text.rfind("[StoreStandIn]", 0), 0u) << c.updateInfo << ": " << e.text;
        }
        // Destroyed at once, so that this case's controller does not run on into the next one.
        Engine::DestroyImmediate(o);
    }
}

TEST_F(AndroidAppUpdateControllerTest, TheCheckWaitsOnScaledTime) {
    std::shared_ptr<StoreStandIn> store = Use("immediate");
    Engine::Time::SetTimeScale(0.0f);
    Engine::SceneObject::Create("Updates")->AddComponent<AndroidAppUpdateController>();
    // At normal speed sixty frames would be a full second, ten times the delay.
    Step(60);
    EXPECT_EQ(store->UpdateInfoRequests(), 0) << "no scaled time has passed";
    Engine::Time::SetTimeScale(1.0f);
    // Ten frames give about 0.17 s of scaled time. The delay starts counting only now, and the
    // remaining frames carry the answer through to the update flow.
    Step(10);
    EXPECT_EQ(store->UpdateInfoRequests(), 1);
    EXPECT_EQ(store->UpdatesStarted(), 1);
}

}  // namespace
}  // namespace ZentiqSDK
