// Image effects on UI images: glitch bursts and pauses (seeded), the two
// material variants, the clipping rectangle from the sprite's atlas rect, and
// the vignette's values reaching its material through the modifier pass.
#include "audio_montage/image_effects/ImageEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {
namespace {

// A later modifier on the object: records what it was handed and passes it on.
class RecordingModifier : public Engine::Behaviour, public Engine::IMaterialModifier {
    SA_COMPONENT(RecordingModifier, "Krax.Tests.RecordingModifier", Engine::Behaviour, Engine::IMaterialModifier)

public:
    // Stays null until the modifier pass reaches this component.
    Engine::Material* seen = nullptr;
    Engine::Material* GetModifiedMaterial(Engine::Material* base) override {
        seen = base;
        return base;
    }
};

// Supplies a plain sprite and an alpha-split one on small textures whose sizes give exact
// fractions. Each test makes one object through Make, which TearDown destroys.
class ImageEffectsTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();  // made once per process, before the count
        EngineFixture::SetUp();
        // Fixes the random sequence, so the burst and pause lengths repeat from run to run.
        Framework::Utils::RandomHelper::SetSeed(113);
        texture = std::make_unique<Engine::Texture2D>(8, 4);
        alpha = std::make_unique<Engine::Texture2D>(8, 4);
        // The rect covers part of the 8 by 4 texture, so a clipping result that ignored the rect
        // would differ from the expected one.
        sprite = Engine::Sprite::Create(texture.get(), {2, 0, 4, 2}, {0, 0});
        // The alpha texture selects the split variant, and the last argument, 0.5, is the atlas
        // scale that the clipping data must include.
        splitSprite = Engine::Sprite::Create(texture.get(), {0, 0, 8, 4}, {0, 0}, 100.0f, {}, alpha.get(), 0.5f);
    }
    void TearDown() override {
        // The object holds a component that points at a sprite, so it is destroyed before the
        // sprites, and these before their textures.
        Engine::DestroyImmediate(object);
        sprite.reset();
        splitSprite.reset();
        texture.reset();
        alpha.reset();
        EngineFixture::TearDown();
    }
    template <typename T>
    T* Make() {
        object = Engine::SceneObject::Create("Image", nullptr, true, true);
        return object->AddComponent<T>();
    }

    Engine::SceneObject* object = nullptr;
    std::unique_ptr<Engine::Texture2D> texture, alpha;
    std::unique_ptr<Engine::Sprite> sprite, splitSprite;
};

TEST_F(ImageEffectsTest, GlitchAlternatesBurstsAndPausesWithinTheirRanges) {
    auto* g = Make<ImageGlitchEffect>();
    g->SetSprite(sprite.get());
    Step(5);
    EXPECT_EQ(g->CurrentMaterial(), nullptr);  // nothing before a material exists
    // Asking for the material is what creates it; the effect writes its first burst and clipping
    // data in the same call, so the checks below need no step in between.
    Engine::Material* m = g->MaterialForRendering();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShaderName(), "Hidden/ImageGlitchEffect");
    EXPECT_TRUE(g->Glitching());  // the first burst starts with the material
    EXPECT_TRUE(m->IsKeywordEnabled("_WRAP_DISP_COORDS"));
    EXPECT_FALSE(m->IsKeywordEnabled("ETC1_EXTERNAL_ALPHA"));
    // From the rect (2, 0, 4, 2): 2/8, 0/4, 4/8 and 2/4.
    EXPECT_EQ(m->GetVector("_ClippingData"), Engine::Vector4(0.25f, 0.0f, 0.5f, 0.5f));
    const Engine::Vector4 d = m->GetVector("_DisplacementAmount");
    EXPECT_GE(d.x, 0.1f);
    EXPECT_LE(d.x, 2.0f);
    // The default range for the vertical stripe shift is 0 to 0, so the draw must give exactly 0.
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_GE(d.z, 0.05f);
    EXPECT_LE(d.z, 0.1f);
    EXPECT_EQ(m->GetVector("_StripesOffset"), Engine::Vector4(0.0f, 0.0f, 5.0f, 5.0f));
    EXPECT_FLOAT_EQ(m->GetFloat("_StripesFill"), 0.5f);

    std::vector<float> bursts, pauses;
    bool glitching = true;
    int run = 0;
    bool nonZeroInBurst = false;
    // Runs long enough to collect many switches. Each run is counted in frames, the one where the
    // state flips included, then turned into seconds.
    for (int f = 0; f < 60 * 30; ++f) {
        Step(1);
        ++run;
        if (!g->Glitching()) {
            EXPECT_EQ(m->GetFloat("_GlitchEffect"), 0.0f) << "frame " << f;
        } else if (m->GetFloat("_GlitchEffect") != 0.0f) {
            nonZeroInBurst = true;
        }
        if (g->Glitching() != glitching) {
            (glitching ? bursts : pauses).push_back(static_cast<float>(run) * kFrame);
            glitching = g->Glitching();
            run = 0;
        }
    }
    ASSERT_GE(bursts.size(), 10u);
    ASSERT_GE(pauses.size(), 10u);
    EXPECT_TRUE(nonZeroInBurst);
    for (float b : bursts) {
        // A state can only change on a frame boundary, so measured lengths miss the drawn ones by
        // a frame or so. The margins around the default range of 0.1 to 2 seconds allow for that.
        EXPECT_GE(b, 0.1f - kFrame);
        EXPECT_LE(b, 2.0f + 2.0f * kFrame);
    }
    // Only the upper end is checked, since a delay may be drawn as 0.
    for (float p : pauses) EXPECT_LE(p, 0.2f + 2.0f * kFrame);

    g->settings.wrapDisplace = false;
    // The keyword changes at once, without a step or a new material.
    g->OnSettingsChanged();
    EXPECT_FALSE(m->IsKeywordEnabled("_WRAP_DISP_COORDS"));
}

TEST_F(ImageEffectsTest, AlphaSplitSpritesGetTheirOwnVariant) {
    auto* g = Make<ImageGlitchEffect>();
    g->SetSprite(splitSprite.get());
    Engine::Material* split = g->MaterialForRendering();
    EXPECT_EQ(split->GetFloat("_EnableExternalAlpha"), 1.0f);
    EXPECT_TRUE(split->IsKeywordEnabled("ETC1_EXTERNAL_ALPHA"));
    // The atlas scale enters the clipping data: a half-size sheet.
    EXPECT_EQ(split->GetVector("_ClippingData"), Engine::Vector4(0.0f, 0.0f, 0.5f, 0.5f));
    g->SetSprite(sprite.get());
    Engine::Material* plain = g->MaterialForRendering();
    // Switching the sprite switches the variant, and switching back must return the very same
    // material instead of building another.
    EXPECT_NE(plain, split);
    EXPECT_EQ(plain->GetFloat("_EnableExternalAlpha"), 0.0f);
    g->SetSprite(splitSprite.get());
    EXPECT_EQ(g->MaterialForRendering(), split);  // made once, kept
}

TEST_F(ImageEffectsTest, VignetteValuesReachTheMaterialAtTheNextRenderingQuery) {
    auto* v = Make<UIImageVignette>();
    // Added after the vignette, so it comes later in component order and receives the vignette's
    // output.
    auto* later = object->AddComponent<RecordingModifier>();
    v->GetRectTransform().SetSizeDelta({40.0f, 20.0f});
    Engine::Material* m = v->MaterialForRendering();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShaderName(), "Hidden/Sprite-Default-Vignette");
    EXPECT_EQ(later->seen, m);  // the later modifier saw the vignette's material
    // A 40 by 20 rect around a centred pivot starts at (-20, -10).
    EXPECT_EQ(m->GetVector("_Bounds"), Engine::Vector4(-20.0f, -10.0f, 40.0f, 20.0f));
    EXPECT_EQ(m->GetVector("_VignetteParams"), Engine::Vector4(15.0f, 0.25f, 0.0f, 0.0f));
    EXPECT_EQ(m->GetColor("_VignetteColor"), Engine::Color::Black());

    struct Row {
        float scale, reaches;
    };
    // Covers a scale above the range, one below it and one inside it, each paired with the value
    // that should reach the shader.
    for (const Row r : {Row{1.5f, 1.0f}, Row{-0.2f, 0.0f}, Row{0.4f, 0.4f}}) {
        v->SetVignetteScale(r.scale);
        EXPECT_TRUE(v->MaterialDirty());
        // Checks that the setter alone writes nothing: before the 0.4 row is queried the material
        // still holds 0 from the row above. The other rows compare with -1, which a clamped scale
        // cannot be.
        EXPECT_NE(m->GetVector("_VignetteParams2").x, r.reaches == 0.4f ? 0.4f : -1.0f);
        v->MaterialForRendering();
        EXPECT_FALSE(v->MaterialDirty());
        EXPECT_FLOAT_EQ(m->GetVector("_VignetteParams2").x, r.reaches) << r.scale;
    }
    v->SetVignetteRadius(8.0f);
    v->SetVignettePower(0.5f);
    v->SetOffset({0.1f, 0.2f});
    v->SetVignetteColor(Engine::Color::Red());
    EXPECT_EQ(m->GetVector("_VignetteParams"), Engine::Vector4(15.0f, 0.25f, 0.0f, 0.0f));  // only marked dirty
    v->MaterialForRendering();
    EXPECT_EQ(m->GetVector("_VignetteParams"), Engine::Vector4(8.0f, 0.5f, 0.1f, 0.2f));
    EXPECT_EQ(m->GetColor("_VignetteColor"), Engine::Color::Red());
}

}  // namespace
}  // namespace Krax
