/*
 * Checks that each image helper changes only the property it names and returns the image it was
 * given, so calls can be chained.
 */
#include "framework/view/SpriteExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Vector2;

class ImageExtensionsTest : public Engine::Testing::EngineFixture {};

TEST_F(ImageExtensionsTest, AlphaColourAndSizeSettersKeepTheRest) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Image", nullptr, true, true);
    Engine::Image* image = o->AddComponent<Engine::Image>();
    o->GetRectTransform()->SetSizeDelta({30, 40});
    image->SetColor({0.2f, 0.4f, 0.6f, 0.5f});

    ImageExtensions::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    // The passed alpha of 1 is dropped and the 0.25 set before survives; comparing addresses
    // proves the same image comes back, not a copy.
    EXPECT_EQ(&ImageExtensions::SetColorKeepAlpha(*image, Color(1, 0, 0, 1)), image);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 0.25f));
    EXPECT_TRUE(image->IsVerticesDirty()) << "a new colour is redrawn";

    EXPECT_EQ(&ImageExtensions::SetWidth(*image, 12), image);
    EXPECT_EQ(o->GetRectTransform()->SizeDelta(), Vector2(12, 40));
    // The inner call yields the image for the outer one, so both 7 and 9 land on one rect.
    ImageExtensions::SetHeight(ImageExtensions::SetWidth(*image, 7), 9);
    EXPECT_EQ(o->GetRectTransform()->SizeDelta(), Vector2(7, 9));
}

}  // namespace
