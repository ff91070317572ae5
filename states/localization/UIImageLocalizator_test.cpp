/*
 * Checks on one scene object that the localizer picks the right sprite, resizes to it and stops
 * following once disabled. The fixture cuts two sprites of different sizes from one texture, so a
 * swap shows in the size as well. The current language is static state that outlives a test, so
 * the fixture sets it to English before and after each one.
 */
#include "states/localization/UIImageLocalizator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "states/localization/Localization.h"

namespace {

using Engine::Vector2;
using Framework::Localization::Language;
using Framework::Localization::LanguageImagePair;
using Framework::Localization::Localization;
using Framework::Localization::UIImageLocalizator;

class UIImageLocalizatorTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Localization::SetCurrentLanguage(Language::EN);
        texture = std::make_unique<Engine::Texture2D>(64, 64);
        english = Engine::Sprite::Create(texture.get(), {0, 0, 20, 10}, {0, 0});
        russian = Engine::Sprite::Create(texture.get(), {0, 0, 40, 30}, {0, 0});
    }
    void TearDown() override {
        Localization::SetCurrentLanguage(Language::EN);
        Localization::ResetStatic();
        // The sprites were created from the texture, so they are released before it.
        english.reset();
        russian.reset();
        texture.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<Engine::Texture2D> texture;
    std::unique_ptr<Engine::Sprite> english;
    std::unique_ptr<Engine::Sprite> russian;
};

TEST_F(UIImageLocalizatorTest, SwapsThePictureAtNativeSizeWhileEnabled) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Logo", nullptr, false, true);
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSprite(english.get());
    auto* localizator = o->AddComponent<UIImageLocalizator>();
    localizator->localizedImages = {{Language::RU, russian.get()}, {Language::RU, english.get()}};
    // Activation waits until localizedImages is filled: Awake copies the pairs into its table
    // once, and later changes to the list would not be seen.
    o->SetActive(true);
    Step();
    // English has no pair and the image still has its start sprite, so ChangeLanguage leaves it
    // alone.
    EXPECT_EQ(image->GetSprite(), english.get());

    Localization::SetCurrentLanguage(Language::RU);
    EXPECT_EQ(image->GetSprite(), russian.get()) << "the first pair of a language wins";
    EXPECT_EQ(o->GetRectTransform()->SizeDelta(), Vector2(40, 30));

    Localization::SetCurrentLanguage(Language::DE);
    EXPECT_EQ(image->GetSprite(), english.get()) << "no picture for German: the one from start";
    EXPECT_EQ(o->GetRectTransform()->SizeDelta(), Vector2(20, 10));

    localizator->SetEnabled(false);
    Localization::SetCurrentLanguage(Language::RU);
    // The German step left the English sprite in place, so a Russian one here would mean the
    // delegate was still registered.
    EXPECT_EQ(image->GetSprite(), english.get()) << "a disabled localiser does not listen";
    Engine::DestroyImmediate(o);
}

}  // namespace
