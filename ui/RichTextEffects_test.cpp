/*
 * Tests the text effects in two ways: one fixture reads the vertices a text has generated, the
 * other draws frames and reads pixels back. The vertex tests write an effect's fields, call
 * Rebuild so that the effects run, and compare the quads with fixed values or with the ones Plain
 * took while the host was off. Fields are mostly written directly rather than through setters, so
 * a Rebuild or a Step follows before results are read. The rest cover redraws per frame, copy-from
 * links, empty input and allocations.
 */
#include "ui/RichTextEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"

namespace Framework::UI::RichText {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;

// Alpha has its own keys, 1 at both ends, so the alpha inside a and b plays no part in the alpha
// keys.
Engine::Gradient TwoColours(Color a, Color b) {
    return Engine::Gradient({{a, 0.0f}, {b, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

// Averaging the four corners lets a test measure how far a character moved without a single
// corner's swing from the tilt dominating the result.
Vector2 Centroid(const Engine::UIVertex* q) {
    return {(q[0].position.x + q[1].position.x + q[2].position.x + q[3].position.x) * 0.25f,
            (q[0].position.y + q[1].position.y + q[2].position.y + q[3].position.y) * 0.25f};
}

class RichTextEffectsTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here leaves SetUp before the canvas exists; the test body is then not
        // run, so no test meets the null canvas.
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // A text over a host; the effects switched on by the caller.
    RichTextAdvancedEffects* Title(std::string_view value, Vector2 size = {400, 80}, int fontSize = 30) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Title", canvas->GetTransform(), true, true);
        o->GetRectTransform()->SetSizeDelta(size);
        // The text is added before the host, so it already exists when the host is added beside
        // it.
        auto* t = o->AddComponent<Engine::Text>();
        t->SetFontSize(fontSize);
        t->SetText(value);
        // Keeps the characters on one line even where the box is narrower than the text, as with
        // the box of no width below.
        t->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
        return o->AddComponent<RichTextAdvancedEffects>();
    }

    // The vertices as built without effects.
    static std::vector<Engine::UIVertex> Plain(RichTextAdvancedEffects* host) {
        // Switching the host off keeps its effects out of this rebuild. The vertices are copied
        // because later rebuilds rewrite the mesh, and the host is always left enabled afterwards,
        // so the caller has to rebuild to see effects.
        host->SetEnabled(false);
        host->TextComponent()->Rebuild();
        const auto v = host->TextComponent()->Mesh().Vertices();
        std::vector<Engine::UIVertex> out(v.begin(), v.end());
        host->SetEnabled(true);
        return out;
    }

    // Each character owns four vertices in a row: 0 is bottom-left, 1 top-left, 3 bottom-right.
    // Character 2 therefore starts at vertex 8. The pointer goes straight into the mesh, so fetch
    // it again after a rebuild; the index is not checked.
    static const Engine::UIVertex* Quad(RichTextAdvancedEffects* host, int character) {
        return &host->TextComponent()->Mesh().Vertices()[static_cast<std::size_t>(character) * 4];
    }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(RichTextEffectsTest, GradientModesOnTheFirstCharactersCorners) {
    // The expected bytes follow from value * 255: a text alpha of 0.2 is 51, 0.5 becomes 128 and
    // 0.25 becomes 64. Multiplying two halves gives 128 * 128 / 255 = 64.25, stored as 64. Adding
    // white to 128 passes 255 and must clamp rather than wrap.
    struct Case {
        const char* what;
        RichTextGradientEffect::ColorMode mode;
        bool overrideAlpha;
        Color gradientFrom, gradientTo, textColour;
        Color32 left, right;  // BL (and TL) of the first character; BR of the last
    } const cases[] = {
        {"replace red to blue", RichTextGradientEffect::ColorMode::Replace, true, Color(1, 0, 0, 1), Color(0, 0, 1, 1),
         Color(1, 1, 1, 1), {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"replace keeps alpha without override", RichTextGradientEffect::ColorMode::Replace, false, Color(1, 0, 0, 1),
         Color(0, 0, 1, 1), Color(1, 1, 1, 0.2f), {255, 0, 0, 51}, {0, 0, 255, 51}},
        {"multiply by white changes nothing", RichTextGradientEffect::ColorMode::Multiply, true, Color(1, 1, 1, 1),
         Color(1, 1, 1, 1), Color(0.5f, 0.25f, 1, 1), {128, 64, 255, 255}, {128, 64, 255, 255}},
        {"multiply truncates", RichTextGradientEffect::ColorMode::Multiply, true, Color(0.5f, 0.5f, 0.5f, 1),
         Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 1, 0, 1), {64, 128, 0, 255}, {64, 128, 0, 255}},
        {"add white clamps to white", RichTextGradientEffect::ColorMode::Add, true, Color(1, 1, 1, 1), Color(1, 1, 1, 1),
         Color(0.5f, 0.25f, 0, 1), {255, 255, 255, 255}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        RichTextAdvancedEffects* host = Title("ABC");
        host->TextComponent()->SetColor(c.textColour);
        RichTextGradientEffect& g = host->gradientEffect;
        g.enabled = true;
        // Measured against the text itself, the outer corners lie at the two ends of the gradient.
        // In the 400 wide box three letters would cover only part of it and the end colours would
        // not appear.
        g.bounds = EffectBounds::TextBounds;
        g.direction = RichTextGradientEffect::GradientDirection::Horizontal;
        g.colorMode = c.mode;
        g.overrideAlpha = c.overrideAlpha;
        g.gradient = TwoColours(c.gradientFrom, c.gradientTo);
        host->TextComponent()->Rebuild();
        const Engine::UIVertex* first = Quad(host, 0);
        const Engine::UIVertex* last = Quad(host, 2);
        // Both corners of the left edge share one x, so a horizontal gradient has to give them the
        // same colour.
        EXPECT_EQ(first[0].color, c.left) << c.what;
        EXPECT_EQ(first[1].color, c.left) << c.what;
        EXPECT_EQ(last[3].color, c.right) << c.what;
        // Each case builds its own title; removing it keeps texts from piling up under the shared
        // canvas.
        Engine::DestroyImmediate(host->GetSceneObject());
    }

    // Vertical: the top is the gradient's start.
    RichTextAdvancedEffects* host = Title("A");
    // The direction is not set, so this also covers the default, Vertical.
    host->gradientEffect.enabled = true;
    host->gradientEffect.bounds = EffectBounds::TextBounds;
    host->gradientEffect.gradient = TwoColours(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    host->TextComponent()->Rebuild();
    EXPECT_EQ(Quad(host, 0)[1].color, (Color32{255, 0, 0, 255})) << "top-left";
    EXPECT_EQ(Quad(host, 0)[0].color, (Color32{0, 0, 255, 255})) << "bottom-left";
}

TEST_F(RichTextEffectsTest, BendRaisesTheQuarterCharactersAndTiltsThemOnTheRise) {
    RichTextAdvancedEffects* host = Title("IIIIIIIIIIIIIIIII");
    // Taken before the bend is enabled; the lifts and tilts below are differences from these
    // vertices.
    const std::vector<Engine::UIVertex> plain = Plain(host);
    RichTextBendEffect& bend = host->bendEffect;
    bend.enabled = true;
    bend.bounds = EffectBounds::TextBounds;
    bend.curveScale = 10.0f;
    host->TextComponent()->Rebuild();
    const int n = static_cast<int>(plain.size() / 4);
    ASSERT_EQ(n, 17);
    const Engine::Bounds tb = host->TextComponent()->GetTextBounds();
    // Lift is the rise of a character's centre over its unbent position; place is that unbent
    // centre as a fraction of the text's width. With 17 equal letters character i sits near (i +
    // 0.5) / 17: 4 gives 0.265, 8 gives 0.5 and 12 gives 0.735.
    auto lift = [&](int i) { return Centroid(Quad(host, i)).y - Centroid(&plain[static_cast<std::size_t>(i) * 4]).y; };
    auto place = [&](int i) { return (Centroid(&plain[static_cast<std::size_t>(i) * 4]).x - tb.min().x) / tb.size().x; };
    // 17 characters: the 5th and the 13th sit at a quarter and three quarters.
    EXPECT_NEAR(place(4), 0.25f, 0.03f);
    // The default curve is expected to peak at 2, and curveScale is 10, hence 20. The tolerance of
    // 1 covers the character centres lying slightly off the exact quarter.
    EXPECT_NEAR(lift(4), 20.0f, 1.0f) << "2 x curveScale at a quarter";
    EXPECT_NEAR(lift(12), 20.0f, 1.0f) << "and at three quarters";
    EXPECT_NEAR(lift(8), 0.0f, 0.5f) << "the middle stays";
    EXPECT_LT(lift(0), 3.0f) << "the ends stay near the baseline";
    EXPECT_LT(lift(16), 3.0f);
    // Rising (before the quarter): turned counter-clockwise, so the top edge
    // leans left of the bottom edge.
    const Engine::UIVertex* rising = Quad(host, 2);
    // Character 2 starts at vertex 2 * 4 = 8. Its centre is near 2.5 / 17 = 0.15, where the curve
    // still climbs towards the quarter.
    const Engine::UIVertex* rising0 = &plain[8];
    // Compares how far the left edge runs sideways from bottom to top. Subtracting the plain
    // quad's own run cancels any slant it had before the bend.
    EXPECT_LT(rising[1].position.x - rising[0].position.x, rising0[1].position.x - rising0[0].position.x - 0.5f);
    // Character 6 is near 6.5 / 17 = 0.38, between the peak and the middle, where the curve falls,
    // so the lean must be the opposite one.
    const Engine::UIVertex* falling = Quad(host, 6);
    const Engine::UIVertex* falling0 = &plain[24];
    EXPECT_GT(falling[1].position.x - falling[0].position.x, falling0[1].position.x - falling0[0].position.x + 0.5f);

    // Without alignment, characterAddAngle alone turns every character.
    bend.alightCharactersToCurve = false;
    bend.characterAddAngle = 10.0f;
    // A flat curve leaves the added angle as the only thing that can turn a character.
    bend.curveScale = 0.0f;
    host->TextComponent()->Rebuild();
    for (int i : {0, 4, 8}) {
        const Engine::UIVertex* q = Quad(host, i);
        const Engine::UIVertex* q0 = &plain[static_cast<std::size_t>(i) * 4];
        // The left edge's direction is taken before and after; it starts out about upright, so
        // adding 10 degrees stays far from the jump of atan2 at 180. The factor 57.29578 turns
        // radians into degrees, and a positive result is counter-clockwise.
        const float before = std::atan2(q0[1].position.y - q0[0].position.y, q0[1].position.x - q0[0].position.x);
        const float after = std::atan2(q[1].position.y - q[0].position.y, q[1].position.x - q[0].position.x);
        EXPECT_NEAR((after - before) * 57.29578f, 10.0f, 1e-2f) << i;
    }
}

// With its default curves the stretch between the envelopes must map each height onto itself, so
// the offset of 3 is the whole change in y. The comparison of x is exact because this effect must
// not move vertices sideways.
TEST_F(RichTextEffectsTest, ExtendedBendWithTheDefaultEnvelopeOnlyMovesByItsOffset) {
    RichTextAdvancedEffects* host = Title("ABC");
    const std::vector<Engine::UIVertex> plain = Plain(host);
    host->bendExtendedEffect.enabled = true;
    host->bendExtendedEffect._curveVerticalOffset = 3.0f;
    host->TextComponent()->Rebuild();
    const auto v = host->TextComponent()->Mesh().Vertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].position.y, plain[i].position.y + 3.0f, 1e-3f) << i;
        EXPECT_EQ(v[i].position.x, plain[i].position.x);
    }
}

TEST_F(RichTextEffectsTest, JitterIsRigidPerCharacterAndDeformsPerVertex) {
    // Compares each corner's distance from corner 0 with that of the plain quad. A shift shared by
    // all four corners cancels out; a turn, a scale or separate offsets show up as a difference
    // above 0.001.
    auto shapeKept = [](const Engine::UIVertex* q, const Engine::UIVertex* q0) {
        for (int k = 1; k < 4; ++k) {
            if (std::fabs((q[k].position.x - q[0].position.x) - (q0[k].position.x - q0[0].position.x)) > 1e-3f) return false;
            if (std::fabs((q[k].position.y - q[0].position.y) - (q0[k].position.y - q0[0].position.y)) > 1e-3f) return false;
        }
        return true;
    };
    RichTextAdvancedEffects* host = Title("ABCDEFGH");
    const std::vector<Engine::UIVertex> plain = Plain(host);
    RichTextCharacterJitterEffect& j = host->characterJitterEffect;
    j.enabled = true;
    // A turned quad is still rigid but would fail shapeKept, so rotation is ruled out. The scale
    // range is 1 to 1 by default and needs no change.
    j._rotationJitter = RangedFloat(0.0f, 0.0f);
    host->TextComponent()->Rebuild();
    int moved = 0;
    for (int i = 0; i < 8; ++i) {
        const Engine::UIVertex* q = Quad(host, i);
        EXPECT_TRUE(shapeKept(q, &plain[static_cast<std::size_t>(i) * 4])) << "rigid, character " << i;
        moved += q[0].position.x != plain[static_cast<std::size_t>(i) * 4].position.x ? 1 : 0;
    }
    // The offsets are random and one may come out at zero, so the test asks for some movement and
    // not for all eight characters to move.
    EXPECT_GT(moved, 0);

    j._offsetMode = RichTextCharacterJitterEffect::JitterMode::PerVertex;
    // No frame passes between these rebuilds, so the held values have not run out. Without the
    // clear the offsets drawn for whole characters could be used again and nothing would deform.
    j._characterParams.clear();  // renew now
    host->TextComponent()->Rebuild();
    int deformed = 0;
    for (int i = 0; i < 8; ++i) deformed += shapeKept(Quad(host, i), &plain[static_cast<std::size_t>(i) * 4]) ? 0 : 1;
    EXPECT_GT(deformed, 0) << "per-vertex offsets deform quads";

    // Zero ranges and a unit scale leave the text as it was.
    j._positionXJitter = RangedFloat(0.0f, 0.0f);
    j._positionYJitter = RangedFloat(0.0f, 0.0f);
    j._characterParams.clear();
    host->TextComponent()->Rebuild();
    // Compared with a small tolerance, since the vertices still pass through the jitter's
    // arithmetic even when it changes nothing.
    const auto v = host->TextComponent()->Mesh().Vertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].position.x, plain[i].position.x, 1e-4f);
        EXPECT_NEAR(v[i].position.y, plain[i].position.y, 1e-4f);
    }
}

TEST_F(RichTextEffectsTest, TimeDependentEffectsRegenerateEveryFrameAndOthersDoNot) {
    RichTextAdvancedEffects* host = Title("ABC");
    int passes = 0;
    // Counts regenerations by listening to the same event that the host uses to run its effects.
    host->TextComponent()->onPreRenderText.Add(Engine::Delegate::Of(this, [&](Engine::TextInfo&) { ++passes; }));
    host->gradientEffect.enabled = true;
    // Lets the passes caused by creating the text and enabling the gradient happen before the
    // count is taken.
    Step(2);
    const int settled = passes;
    Step(3);
    EXPECT_EQ(passes, settled) << "a gradient needs no redraw";
    // Written to the field and not through SetEnabled, so the three extra passes rely on the host
    // asking every frame whether an effect changes with time.
    host->characterJitterEffect.enabled = true;
    Step(3);
    EXPECT_EQ(passes, settled + 3) << "jitter redraws every frame";
    host->SetEnabled(false);
    Step(2);
    // The count must not move at all: the jitter stops driving redraws, and switching the host off
    // brings no pass of its own either.
    EXPECT_EQ(passes, settled + 3);
}

TEST_F(RichTextEffectsTest, CopyLinksResolveAndCyclesEnd) {
    RichTextAdvancedEffects* a = Title("A");
    RichTextAdvancedEffects* b = Title("B");
    a->gradientEffect.enabled = true;
    b->gradientEffect.enabled = true;
    b->gradientEffect.colorMode = RichTextGradientEffect::ColorMode::Add;
    a->gradientEffect.copyFrom = true;
    a->gradientEffect.copyFromSource = b;
    // Compares addresses, so the result has to be b's effect object itself and not a copy of its
    // settings.
    EXPECT_EQ(a->GetEffect(0), &b->gradientEffect);
    EXPECT_EQ(a->GetMostTopOwnerOfEffect(&a->gradientEffect, 0), b);

    // The source's entry is disabled: resolution returns it, the pass skips it.
    b->gradientEffect.enabled = false;
    EXPECT_EQ(a->GetEffect(0), &b->gradientEffect);
    b->gradientEffect.enabled = true;

    // Effect-level cycle.
    b->gradientEffect.copyFrom = true;
    b->gradientEffect.copyFromSource = a;
    // Getting a result at all shows that the walk ended. Which of the two effects it stops at is
    // left open here.
    EXPECT_NE(a->GetEffect(0), nullptr);
    EXPECT_NE(a->GetMostTopOwnerOfEffect(&a->gradientEffect, 0), nullptr);
    // Host-level cycle.
    a->copyFrom = true;
    // From here the hosts link to each other as well, on top of the effect links, so a lookup
    // meets both kinds of cycle at once.
    a->source = b;
    b->copyFrom = true;
    b->source = a;
    EXPECT_NE(a->GetEffect(0), nullptr);
    EXPECT_EQ(a->GetEffect(2), nullptr) << "bend is off everywhere";
    EXPECT_EQ(b->GetMostTopOwnerOfEffect(&b->gradientEffect, 0), b) << "the chain came back to the asker";
    a->TextComponent()->Rebuild();  // a pass over cycles ends

    // A disabled source host: the own stack.
    b->SetEnabled(false);
    // Removes the effect's own link while a's host link to b stays on. With b disabled that link
    // must be ignored, which leaves a's own effect as the answer.
    a->gradientEffect.copyFrom = false;
    EXPECT_EQ(a->GetEffect(0), &a->gradientEffect);
}

TEST_F(RichTextEffectsTest, EmptyTextsAndEmptyBoxesAreLeftAlone) {
    RichTextAdvancedEffects* empty = Title("");
    empty->gradientEffect.enabled = true;
    empty->bendEffect.enabled = true;
    empty->TextComponent()->Rebuild();
    EXPECT_EQ(empty->TextComponent()->Mesh().Vertices().size(), 0u);
    // Without characters there is nothing to place, so no bounds may be measured although two
    // effects are enabled.
    EXPECT_EQ(empty->LastPassMeasurements(), 0);

    // A rect of no width: gradient and bend leave the vertices, no NaN.
    RichTextAdvancedEffects* flat = Title("AB", {0, 80});
    const std::vector<Engine::UIVertex> plain = Plain(flat);
    flat->gradientEffect.enabled = true;
    // Horizontal makes the gradient divide by the width, which is zero here; the default vertical
    // direction would not test that.
    flat->gradientEffect.direction = RichTextGradientEffect::GradientDirection::Horizontal;
    flat->gradientEffect.gradient = TwoColours(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    flat->bendEffect.enabled = true;
    flat->bendExtendedEffect.enabled = true;
    flat->TextComponent()->Rebuild();
    const auto v = flat->TextComponent()->Mesh().Vertices();
    ASSERT_EQ(v.size(), plain.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Exact equality also catches NaN, which compares unequal to everything.
        EXPECT_EQ(v[i].position.x, plain[i].position.x);
        EXPECT_EQ(v[i].position.y, plain[i].position.y);
        EXPECT_EQ(v[i].color, plain[i].color);
    }
    EXPECT_EQ(flat->LastPassMeasurements(), 1) << "three effects on the rect share one measurement";
    // Moves one of the three effects to the other kind of box: one measurement for the rect and
    // one for the text make 2.
    flat->bendEffect.bounds = EffectBounds::TextBounds;
    flat->TextComponent()->Rebuild();
    EXPECT_EQ(flat->LastPassMeasurements(), 2);
}

TEST_F(RichTextEffectsTest, AWarmJitterTitleAllocatesNothing) {
    std::string hundred(100, 'W');
    RichTextAdvancedEffects* host = Title(hundred, {1600, 80}, 14);
    host->characterJitterEffect.enabled = true;
    // The first frames may still grow buffers, such as the stored parameters of the 100
    // characters. Counting starts after them, and since jitter regenerates the text every frame,
    // the ten steps below do real work.
    Step(5);
    Engine::Testing::AllocationScope scope;
    Step(10);
    EXPECT_EQ(scope.Allocations(), 0u);
}

// Drawn and read back.
class RichTextEffectsDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    void BeforeEngine() override {
        std::string error;
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
    }

    RichTextAdvancedEffects* Title(std::string_view value, int fontSize) {
        Engine::SceneObject* c = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        c->AddComponent<Engine::Canvas>();
        Engine::SceneObject* o = Engine::SceneObject::Create("Title", c->GetTransform(), true, true);
        // The text is centred in a 64 by 64 box at the lower left, so its ink lies around row 32.
        // The pixel scans below depend on that.
        PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {64, 64});
        auto* t = o->AddComponent<Engine::Text>();
        t->SetFontSize(fontSize);
        t->SetAlignment(Engine::TextAnchor::MiddleCenter);
        t->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
        t->SetText(value);
        return o->AddComponent<RichTextAdvancedEffects>();
    }

    // The x extent of lit pixels and the top lit row within columns [x0, x1).
    static int TopRow(int x0, int x1) {
        // Rows count upwards, so the first hit from the top is the highest one. A pixel needs a
        // colour sum above 300 out of 765, which leaves out faint edge pixels. Columns without ink
        // give -1, lower than any real row.
        for (int y = kScreenHeight - 1; y >= 0; --y) {
            for (int x = x0; x < x1; ++x) {
                if (PixelAt(x, y)[3] > 0 && (PixelAt(x, y)[0] + PixelAt(x, y)[1] + PixelAt(x, y)[2]) > 300) return y;
            }
        }
        return -1;
    }
};

TEST_F(RichTextEffectsDrawingTest, RedToBlueTitle) {
    RichTextAdvancedEffects* host = Title("HHHH", 20);
    host->gradientEffect.enabled = true;
    host->gradientEffect.bounds = EffectBounds::TextBounds;
    host->gradientEffect.direction = RichTextGradientEffect::GradientDirection::Horizontal;
    host->gradientEffect.gradient = TwoColours(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    Step();
    int leftmost = -1, rightmost = -1, row = 32;
    for (int y = 20; y < 44 && leftmost < 0; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const auto p = PixelAt(x, y);
            // Red plus blue suits the whole gradient, since what one loses the other gains;
            // halfway both are near 128 and still pass 150 together.
            if (p[0] + p[2] < 150) continue;
            if (leftmost < 0) {
                leftmost = x;
                row = y;
            }
        }
    }
    ASSERT_GE(leftmost, 0) << "the title is drawn";
    // Searches the row where the left pixel was found, so both samples share a height. The left
    // pixel itself passes the test, so rightmost is always set.
    for (int x = kScreenWidth - 1; x >= 0; --x) {
        const auto p = PixelAt(x, row);
        if (p[0] + p[2] >= 150) {
            rightmost = x;
            break;
        }
    }
    const auto left = PixelAt(leftmost, row);
    const auto right = PixelAt(rightmost, row);
    EXPECT_GT(left[0], left[2] + 100) << "red on the left";
    EXPECT_GT(right[2], right[0] + 100) << "blue on the right";
}

TEST_F(RichTextEffectsDrawingTest, ABentTitlesQuarterCharacterIsHigherThanItsEnd) {
    // Nine letters and eight spaces make 17 characters, so index 4, a letter, sits near the
    // quarter and index 16 at the end.
    RichTextAdvancedEffects* host = Title("I I I I I I I I I", 12);
    Step(2);
    // Columns of the text's quarter and its last character, found unbent.
    int x0 = kScreenWidth, x1 = -1;
    for (int x = 0; x < kScreenWidth; ++x) {
        for (int y = 0; y < kScreenHeight; ++y) {
            if (PixelAt(x, y)[0] > 150) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
    }
    // If nothing was drawn, x0 is still kScreenWidth and x1 is -1, and the test stops here.
    ASSERT_LT(x0, x1);
    // The highest ink around the quarter (tilted characters lean), against
    // the last character's columns.
    auto highestAround = [&](int from, int to) {
        int top = -1;
        for (int x = from; x <= to; ++x) top = std::max(top, TopRow(x, x + 1));
        return top;
    };
    const int w = x1 - x0;
    // The window is centred on w / 4 and reaches w / 8 to each side: for w = 40 it covers columns
    // 5 to 15 after x0.
    const int flatQuarter = highestAround(x0 + w / 8, x0 + 3 * w / 8);
    const int flatEnd = TopRow(x1 - 2, x1 + 1);
    host->bendEffect.bounds = EffectBounds::TextBounds;
    host->bendEffect.curveScale = 5.0f;
    // Goes last and through the setter: a bend is not redrawn every frame, so the text needs a
    // request to regenerate, and by then the bounds and scale are in place.
    host->bendEffect.SetEnabled(true);
    Step();
    const int bentQuarter = highestAround(x0 + w / 8, x0 + 3 * w / 8);
    const int bentEnd = TopRow(x1 - 2, x1 + 1);
    // The curve's peak of 2 times the scale of 5 gives about 10 rows; asking for 6 leaves room for
    // tilt and pixel rounding.
    EXPECT_GE(bentQuarter, flatQuarter + 6) << "raised by about 2 x 5";
    EXPECT_LE(bentEnd, flatEnd + 5) << "the end stays low";
    EXPECT_GT(bentQuarter, bentEnd + 4);
}

}  // namespace
}  // namespace Framework::UI::RichText
