#include "framework/utils/MotionExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Vector2;

class MotionExtensionsTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        parent = Engine::SceneObject::Create("Parent", nullptr, true, true);
        parent->GetRectTransform()->SetSizeDelta({800.0f, 600.0f});
        child = Engine::SceneObject::Create("Child", parent->GetTransform(), true, true)->GetRectTransform();
        child->SetSizeDelta({10.0f, 20.0f});
        child->SetAnchoredPosition({5.0f, 7.0f});
    }
    Engine::SceneObject* parent = nullptr;
    Engine::RectTransform* child = nullptr;
};

TEST_F(MotionExtensionsTest, OneAxisTweensKeepTheOther) {
    MotionExtensions::DOSizeDeltaX(*child, 100.0f, 0.5f);
    MotionExtensions::DOAnchorPosXParentPercentage(*child, 0.5f, 0.5f);
    Step(40, 0.02f);
    EXPECT_EQ(child->SizeDelta(), Vector2(100.0f, 20.0f));
    EXPECT_EQ(child->AnchoredPosition(), Vector2(400.0f, 7.0f));

    MotionExtensions::DOSizeDeltaY(*child, 33.3f, 0.5f, true);
    MotionExtensions::DOAnchorPosYScreenPercentage(*child, 0.25f, 0.5f);
    Step(40, 0.02f);
    EXPECT_EQ(child->SizeDelta(), Vector2(100.0f, 33.0f));  // snapped
    EXPECT_EQ(child->AnchoredPosition(), Vector2(400.0f, 180.0f));

    MotionExtensions::DOAnchorPosScreenPercentage(*child, 0.5f, 0.5f);
    Step(40, 0.02f);
    EXPECT_EQ(child->AnchoredPosition(), Vector2(640.0f, 360.0f));
}

}  // namespace
