// Canvas tweens and animated properties over frames: a group fading out, a
// graphic's colour, and clip-style writes of "alpha" and "color.*".
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

class UITweensTest : public Testing::EngineFixture {
protected:
    // Puts a canvas group and one image under the same canvas; both pointers belong to the scene,
    // not to the fixture.
    void SetUp() override {
        Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        SceneObject* c = SceneObject::Create("Canvas", nullptr, true, true);
        c->AddComponent<Canvas>();
        group = c->AddComponent<CanvasGroup>();
        image = SceneObject::Create("Image", c->GetTransform(), true, true)->AddComponent<Image>();
    }
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
};

TEST_F(UITweensTest, GroupAlphaAndGraphicColourFollowTheirTweens) {
    Tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ColorTo(image, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    // Thirty frames are about half of the one-second tween. The image starts white, so red falls
    // from 1 to about 0.5 while blue stays at 1. The tolerance of 0.05 allows for about three
    // frames.
    Step(30);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(image->GetColor().r, 0.5f, 0.05f);
    EXPECT_NEAR(image->GetColor().b, 1.0f, 0.001f);
    // Seventy frames in total run past the end, so the end values are expected exactly, without a
    // tolerance.
    Step(40);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->GetColor(), Color(0, 0, 1, 1));
    // A destroyed target stops the tween quietly.
    Tweens::Fade(image, 0.0f, 1.0f);
    // Destroyed while its fade is still running; the ten frames after it give the tween the chance
    // to touch the lost object.
    DestroyImmediate(image->GetSceneObject());
    Step(10);
}

// The rows build on each other: each expected colour keeps the channels written before it, so
// their order matters. The last row shows that "alpha" and "color.a" are the same channel, going
// from 0.75 to 0.1.
TEST_F(UITweensTest, GraphicsTakeAnimatedColourChannels) {
    IAnimatedProperties* p = image;
    struct Row {
        const char* name;
        float value;
        Color expected;
    } rows[] = {
        {"color.r", 0.25f, {0.25f, 1, 1, 1}},
        {"color.g", 0.5f, {0.25f, 0.5f, 1, 1}},
        {"color.b", 0.0f, {0.25f, 0.5f, 0, 1}},
        {"color.a", 0.75f, {0.25f, 0.5f, 0, 0.75f}},
        {"alpha", 0.1f, {0.25f, 0.5f, 0, 0.1f}},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(p->SetAnimatedFloat(r.name, r.value)) << r.name;
        EXPECT_EQ(image->GetColor(), r.expected) << r.name;
        // Starts at a value no row uses, so a getter that returns true without writing is noticed.
        float back = -1;
        EXPECT_TRUE(p->GetAnimatedFloat(r.name, back)) << r.name;
        EXPECT_FLOAT_EQ(back, r.value) << r.name;
    }
    EXPECT_FALSE(p->SetAnimatedFloat("color.x", 1.0f));
    IAnimatedProperties* g = group;
    EXPECT_TRUE(g->SetAnimatedFloat("alpha", 0.3f));
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
}

}  // namespace
}  // namespace Engine
