/*
 * Runs the resizing component against a small scene with one camera and sprites of known size.
 * Objects are set up while inactive, resized by waking or by a Step, and their rendered size or
 * transform is compared with figures worked out from the camera. The last test leaves the
 * component out and checks the sprite helpers directly, including how they treat mirrored scales.
 */
#include "framework/view/SpriteFullscreenResize.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/view/SpriteExtensions.h"

namespace {

using Engine::SceneObject;
using Engine::Sprite;
using Engine::SpriteRenderer;
using Engine::Vector3;
using Framework::View::SpriteFullscreenResize;
using R = Framework::View::SpriteFullscreenResize;

class SpriteFullscreenResizeTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = std::make_unique<Engine::Texture2D>(8, 8);
        square = Sprite::Create(texture.get(), {0, 0, 4, 4}, {2, 2}, 4.0f);  // 1 x 1 unit
        wide = Sprite::Create(texture.get(), {0, 0, 8, 4}, {4, 2}, 2.0f);    // 4 x 2 units
        SceneObject* c = SceneObject::Create("Camera");
        c->SetTag("MainCamera");
        // Ten units in front of the z = 0 plane, a distance the perspective test counts on.
        c->GetTransform()->SetPosition({3.0f, 4.0f, -10.0f});
        cam = c->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        // The orthographic size is half the height, so the view is 10 high and, at aspect 2, 20
        // wide.
        cam->SetOrthographicSize(5.0f);
        cam->SetAspect(2.0f);
    }
    void TearDown() override {
        // The sprites were created from the raw texture pointer, so they are released before it.
        wide.reset();
        square.reset();
        texture.reset();
        EngineFixture::TearDown();
    }
    // Configured while inactive, then woken, as a scene would.
    SpriteFullscreenResize* Make(Sprite* sprite, void (*configure)(SpriteFullscreenResize&) = nullptr) {
        // Created inactive, so that the sprite and the settings are in place before Awake does its
        // first resize.
        SceneObject* o = SceneObject::Create("Background", nullptr, false);
        o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        auto* r = o->AddComponent<SpriteFullscreenResize>();
        if (configure != nullptr) configure(*r);
        // Waking resizes at once, which lets callers read the size without a Step.
        o->SetActive(true);
        return r;
    }
    // Reads the size back through the helpers, so it covers sprite and scale together; z is just
    // filler.
    static Vector3 Size(const SpriteFullscreenResize* r) {
        const auto* sr = r->GetComponent<SpriteRenderer>();
        return {SpriteRendererExtensions::GetWidth(*sr), SpriteRendererExtensions::GetHeight(*sr), 0.0f};
    }

    std::unique_ptr<Engine::Texture2D> texture;
    std::unique_ptr<Sprite> square;
    std::unique_ptr<Sprite> wide;
    Engine::Camera* cam = nullptr;
};

void ExpectSize(Vector3 got, float w, float h) {
    EXPECT_NEAR(got.x, w, 1e-4f);
    EXPECT_NEAR(got.y, h, 1e-4f);
}

TEST_F(SpriteFullscreenResizeTest, StretchCoversTheView) {
    SpriteFullscreenResize* r = Make(square.get());
    ExpectSize(Size(r), 20.0f, 10.0f);  // at creation
    // Half the height is now 2, so the view shrinks to 8 by 4 and the sprite must follow on the
    // next frame.
    cam->SetOrthographicSize(2.0f);
    Step();
    ExpectSize(Size(r), 8.0f, 4.0f);  // every frame

    // This one wakes while the camera size is still 2; the Step after the change back to 5 brings
    // it to 10 + 0.5 high and twice that wide.
    SpriteFullscreenResize* added = Make(square.get(), [](R& x) {
        x.expandInPercents = false;
        x.expandValue = Framework::RangedFloat(0.5f);
    });
    cam->SetOrthographicSize(5.0f);
    Step();
    ExpectSize(Size(added), 21.0f, 10.5f);

    // The default mode multiplies: 10 x 1.5 is 15 high, and the aspect makes it 30 wide.
    SpriteFullscreenResize* scaled = Make(square.get(), [](R& x) { x.expandValue = Framework::RangedFloat(1.5f); });
    ExpectSize(Size(scaled), 30.0f, 15.0f);
}

TEST_F(SpriteFullscreenResizeTest, ProportionalFitModes) {
    struct Case {
        R::FitMode mode;
        bool wideSprite;
        float w;
        float h;
    };
    // For the square sprite on the 20 by 10 view, modes that follow the width give 20 by 20 and
    // overflow the height, while those that follow the height give 10 by 10 and leave the sides
    // open.
    const Case cases[] = {
        {R::FitMode::ScaleToFill, false, 20.0f, 20.0f}, {R::FitMode::ScaleToFit, false, 10.0f, 10.0f},
        {R::FitMode::FitWidth, false, 20.0f, 20.0f},    {R::FitMode::FitHeight, false, 10.0f, 10.0f},
        {R::FitMode::ScaleOnMaxAxis, false, 20.0f, 20.0f},
        // A 2:1 sprite on a 2:1 view fits exactly either way.
        {R::FitMode::ScaleToFill, true, 20.0f, 10.0f},  {R::FitMode::ScaleToFit, true, 20.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // Adds the mode's number to a failure message, since the cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Built by hand because Make takes a plain function pointer, and a lambda that captures
        // the case does not convert to one.
        SceneObject* o = SceneObject::Create("Background", nullptr, false);
        o->AddComponent<SpriteRenderer>()->SetSprite(c.wideSprite ? wide.get() : square.get());
        auto* r = o->AddComponent<SpriteFullscreenResize>();
        r->resizeType = R::ResizeMode::Proportional;
        r->fitType = c.mode;
        o->SetActive(true);
        ExpectSize(Size(r), c.w, c.h);
    }
}

TEST_F(SpriteFullscreenResizeTest, OneAxisAndFollowingTheCamera) {
    SpriteFullscreenResize* r = Make(square.get(), [](R& x) {
        x.axis = R::Axis::Horizontal;
        x.keepCameraPosition = true;
    });
    // The y scale of 3 is a marker: with only the horizontal axis enabled it must survive the
    // Step, while x becomes 20 for the 1-unit square.
    r->GetTransform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    Step();
    EXPECT_EQ(r->GetTransform()->LocalScale(), Vector3(20.0f, 3.0f, 1.0f));
    EXPECT_EQ(r->GetTransform()->Position(), Vector3(3.0f, 4.0f, 0.0f));  // z kept on XY

    // No sprite: Proportional leaves the scale alone.
    SpriteFullscreenResize* empty = Make(nullptr, [](R& x) { x.resizeType = R::ResizeMode::Proportional; });
    Step();
    EXPECT_EQ(empty->GetTransform()->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(SpriteFullscreenResizeTest, TiledDrawingScalesTilesAndKeepsTheRenderedSize) {
    SpriteFullscreenResize* r = Make(square.get(), [](R& x) {
        // Draw mode and tile scale are set before waking, so the first resize already takes the
        // tiled path.
        x.GetComponent<SpriteRenderer>()->SetDrawMode(Engine::SpriteDrawMode::Tiled);
        x.tileScale = {0.5f, 0.25f};
    });
    const auto* sr = r->GetComponent<SpriteRenderer>();
    const Vector3 scale = r->GetTransform()->LocalScale();
    // The scale is one over the tile scale: 1 / 0.5 is 2 and 1 / 0.25 is 4. The drawing sizes are
    // 10 and 2.5, so the products below come back to the full view of 20 by 10.
    EXPECT_EQ(scale, Vector3(2.0f, 4.0f, 1.0f));
    EXPECT_NEAR(sr->Size().x * scale.x, 20.0f, 1e-4f);
    EXPECT_NEAR(sr->Size().y * scale.y, 10.0f, 1e-4f);
}

TEST_F(SpriteFullscreenResizeTest, PerspectiveCameraCoversTheFrustumAtTheSprite) {
    cam->SetOrthographic(false);
    cam->SetFieldOfView(90.0f);
    // The sprite is placed before it wakes, since its distance from the camera decides the size of
    // the frustum there.
    SpriteFullscreenResize* r = Make(square.get(), [](R& x) { x.GetTransform()->SetPosition({3.0f, 4.0f, 0.0f}); });
    ExpectSize(Size(r), 40.0f, 20.0f);  // 2 x 10 x tan 45, aspect 2
}

TEST_F(SpriteFullscreenResizeTest, SpriteExtensionsKeepMirroringAndAspect) {
    auto sprite = Sprite::Create(texture.get(), {0, 0, 4, 4}, {1, 3}, 2.0f);  // 2 x 2 units
    auto narrow = Sprite::Create(texture.get(), {0, 0, 3, 3}, {0, 0}, 2.0f);  // 1.5 units
    // The pivot is given in pixels: 1 of 4 and 3 of 4 make 0.25 and 0.75. Measured from the
    // centre, 0.5 is taken off each.
    EXPECT_EQ(SpriteExtensions::NormalizedPivot(*sprite), Engine::Vector2(0.25f, 0.75f));
    EXPECT_EQ(SpriteExtensions::NormalizedPivotRelativeCenter(*sprite), Engine::Vector2(-0.25f, 0.25f));

    SceneObject* o = SceneObject::Create("Sprite");
    auto* sr = o->AddComponent<SpriteRenderer>();
    Engine::Transform* t = o->GetTransform();

    // Without a sprite nothing changes and the sizes read 0.
    t->SetLocalScale({2.0f, 2.0f, 1.0f});
    SpriteRendererExtensions::SetWidthHeight(*sr, 5.0f, 5.0f);
    EXPECT_EQ(t->LocalScale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(SpriteRendererExtensions::GetHeight(*sr), 0.0f);

    sr->SetSprite(sprite.get());
    t->SetLocalScale({-1.0f, 1.0f, 1.0f});
    // A width of 4 on a 2-unit sprite needs a scale of 2; the minus sign of the mirrored x must be
    // kept.
    SpriteRendererExtensions::SetWidth(*sr, 4.0f);
    EXPECT_EQ(t->LocalScale(), Vector3(-2.0f, 1.0f, 1.0f));
    EXPECT_EQ(SpriteRendererExtensions::GetWidth(*sr), 4.0f);
    // 3 / 2 and 5 / 2 give the magnitudes, and again only x is negative.
    SpriteRendererExtensions::SetWidthHeight(*sr, 3.0f, 5.0f);
    EXPECT_EQ(t->LocalScale(), Vector3(-1.5f, 2.5f, 1.0f));

    sr->SetSprite(narrow.get());
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The sprite is 1.5 units wide, so 3 units need a scale of 2, which is applied to y as well.
    SpriteRendererExtensions::SetWidthSaveAspect(*sr, 3.0f);
    EXPECT_EQ(t->LocalScale(), Vector3(2.0f, 2.0f, 1.0f));
    t->SetLocalScale({-1.0f, 1.0f, 1.0f});
    SpriteRendererExtensions::SetWidthSaveAspect(*sr, 3.0f);
    // Setting the width gives y the sign of the mirrored x, whereas setting the height, checked
    // next, leaves y positive and x mirrored.
    EXPECT_EQ(t->LocalScale(), Vector3(-2.0f, -2.0f, 1.0f));
    t->SetLocalScale({-1.0f, 1.0f, 1.0f});
    SpriteRendererExtensions::SetHeightSaveAspect(*sr, 3.0f);
    EXPECT_EQ(t->LocalScale(), Vector3(-2.0f, 2.0f, 1.0f));

    sr->SetColor({0.2f, 0.2f, 0.2f, 0.5f});
    SpriteRendererExtensions::SetColorKeepAlpha(*sr, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(sr->GetColor().a, 0.5f);
    EXPECT_EQ(sr->GetColor().r, 1.0f);
    SpriteRendererExtensions::SetAlpha(*sr, 0.25f);
    EXPECT_EQ(sr->GetColor().a, 0.25f);
    SpriteRendererExtensions::SetRotation(*sr, 30.0f);
    EXPECT_NEAR(t->EulerAngles().z, 30.0f, 1e-3f);
    // The renderer was last given narrow, a local sprite that is freed when the test returns, so
    // the object goes first.
    Engine::DestroyImmediate(o);
}

}  // namespace
