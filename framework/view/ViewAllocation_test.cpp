// The camera is read by every snake view and the food every frame: once warm,
// its frame update, the culling reads and a running shake allocate nothing.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "framework/view/CameraEx.h"
#include "framework/view/CameraShaker.h"

namespace {

using Framework::View::CameraEx;
using Framework::View::CameraShaker;

class ViewAllocationTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // The screen size and the camera's static state are set before the fixture starts, so the
        // world begins with both in place.
        Engine::Screen::SetSize(1920, 1080);
        CameraEx::ReInitStatic();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Done after the fixture has shut down, leaving later tests a 1280 by 720 screen.
        Engine::Screen::SetSize(1280, 720);
    }
};

TEST_F(ViewAllocationTest, CameraFrameAndCullingReadsAllocateNothingWhenWarm) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Camera");
    o->SetTag("MainCamera");
    o->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    o->AddComponent<Engine::Camera>()->SetOrthographic(true);
    CameraEx* cam = o->AddComponent<CameraEx>();
    CameraShaker* shaker = o->AddComponent<CameraShaker>();
    shaker->restorePositionWhenFinished = true;
    shaker->Shake(0.5f, 10.0f);
    // Lets first-use allocations happen before counting starts.
    Step(5);

    Engine::Testing::AllocationScope scope;
    int visible = 0;
    for (int i = 0; i < 30; ++i) {
        // The zoom differs on each frame, from 1.00 to 1.29, so the camera cannot pass by reusing
        // one unchanged result.
        cam->SetZoom(1.0f + 0.01f * static_cast<float>(i));
        Step();
        for (int k = 0; k < 100; ++k) {
            // Circles from x = 0 to 19.8 test many positions.
            visible += cam->OrthographicIsCircleVisible(static_cast<float>(k) * 0.2f, 0.0f, 0.5f) ? 1 : 0;
        }
        visible += CameraEx::Get() == cam ? 1 : 0;
        visible += cam->Right() > cam->Left() ? 1 : 0;
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    // Using the total keeps the reads from being discarded as unused and shows that some of them
    // succeeded.
    EXPECT_GT(visible, 0);
}

}  // namespace
