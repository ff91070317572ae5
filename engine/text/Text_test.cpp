// The text component on an overlay canvas, drawn headless and read back; its
// per-character records against the built mesh; and rebuilds only when
// something changed.
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

constexpr int kW = Testing::DrawingFixture::kScreenWidth;
constexpr int kH = Testing::DrawingFixture::kScreenHeight;

// Counts the text's rebuilds (modifiers run after every build).
class BuildCounter : public Behaviour, public IMeshModifier {
    SA_COMPONENT(BuildCounter, "Tests.Text.BuildCounter", Behaviour, IMeshModifier)

public:
    BuildCounter() = default;
    BuildCounter(const BuildCounter&) = default;
    void ModifyMesh(VertexHelper&) override { ++builds; }
    int builds = 0;
};

class TextTest : public Testing::DrawingFixture {
protected:
    void BeforeEngine() override {
        std::string error;
        ASSERT_NE(Testing::UseBuildFont(&error), nullptr) << error;
    }

    // A text at (x, y) of the size, in an overlay canvas (pixels from the bottom-left).
    Text* MakeText(Vector2 pos, Vector2 size, std::string_view value) {
        SceneObject* c = SceneObject::Create("Canvas", nullptr, true, true);
        c->AddComponent<Canvas>();
        SceneObject* o = SceneObject::Create("Label", c->GetTransform(), true, true);
        PlaceLowerLeft(*o->GetRectTransform(), pos, size);
        Text* t = o->AddComponent<Text>();
        t->SetText(value);
        return t;
    }

    // Rows from the bottom.
    std::vector<std::array<int, 4>> Pixels() {
        std::vector<std::uint8_t> rgba;
        // EXPECT rather than ASSERT, because gtest's fatal checks need a void function and this
        // one returns a value.
        EXPECT_TRUE(Render::FrameRenderer::Instance().ReadScreenPixels(0, 0, kW, kH, rgba));
        std::vector<std::array<int, 4>> px(static_cast<std::size_t>(kW * kH));
        // Four bytes a pixel, row by row: pixel (x, y) ends up at index y * kW + x, so (6, 10) is
        // at 10 * kW + 6.
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        return px;
    }
};

// Green "Hi" in a rect at (6, 10) of 52 x 30: green pixels inside, black
// everywhere outside the rect.
TEST_F(TextTest, DrawsItsGlyphsInsideItsRect) {
    Text* t = MakeText({6, 10}, {52, 30}, "Hi");
    t->SetFontSize(22);
    t->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(t->MainTexture(), Font::GetDefault()->AtlasTexture());
    EXPECT_EQ(t->GetMaterial(), Font::GetDefault()->GetMaterial());
    Step();
    const auto px = Pixels();
    int green = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const auto& p = px[static_cast<std::size_t>(y * kW + x)];
            // Half-open bounds from the rect: 6 + 52 = 58 and 10 + 30 = 40, so column 58 and row
            // 40 already count as outside.
            const bool inside = x >= 6 && x < 58 && y >= 10 && y < 40;
            if (!inside) {
                ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0) << "drawn outside the rect at " << x << "," << y;
            } else if (p[1] >= 200 && p[0] <= 40 && p[2] <= 40) {
                // Only near-solid green counts. A blended edge pixel such as (0, 120, 0) neither
                // adds to the total nor fails the test.
                ++green;
            }
        }
    }
    EXPECT_GT(green, 60);
    // Upper-left alignment: the top rows of the rect hold ink, the bottom ones do not.
    int low = 0;
    // Row 11 is the second row of the rect, which starts at 10. Any green above zero counts here,
    // so even a faint edge pixel would show up.
    for (int x = 6; x < 58; ++x) low += px[static_cast<std::size_t>(11 * kW + x)][1] > 0 ? 1 : 0;
    EXPECT_EQ(low, 0);
}

// Each character's record names its four vertices in the built mesh.
TEST_F(TextTest, CharacterRecordsMatchTheMesh) {
    // Five characters, three of them drawn: the space and the line break get no record, which
    // gives 3 records and 3 * 4 = 12 vertices.
    Text* t = MakeText({0, 0}, {60, 40}, "a b\nc");
    t->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Step();
    const auto chars = t->Characters();
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(t->LineCount(), 2);
    const auto verts = t->Mesh().Vertices();
    ASSERT_EQ(verts.size(), 12u);
    for (const TextCharInfo& c : chars) {
        for (int k = 0; k < 4; ++k) {
            const UIVertex& v = verts[static_cast<std::size_t>(c.vertexIndex + k)];
            EXPECT_EQ(v.position.x, c.corners[k].x);
            EXPECT_EQ(v.position.y, c.corners[k].y);
            EXPECT_EQ(v.color.r, 255);
            EXPECT_EQ(v.uv0.x, c.uvs[k].x);
        }
    }
    EXPECT_EQ(chars[2].codePoint, U'c');
    EXPECT_EQ(chars[2].line, 1);
}

TEST_F(TextTest, RebuildsOnlyWhenSomethingChanged) {
    Text* t = MakeText({0, 0}, {60, 40}, "12");
    auto* counter = t->GetSceneObject()->AddComponent<BuildCounter>();
    Step();
    // The first frame may build more than once, so its count is only a baseline; the later checks
    // compare against it exactly.
    const int builds = counter->builds;
    EXPECT_GE(builds, 1);
    t->SetText("12");
    EXPECT_FALSE(t->IsVerticesDirty());
    Step(3);
    EXPECT_EQ(counter->builds, builds);
    t->SetText("13");
    EXPECT_TRUE(t->IsVerticesDirty());
    Step();
    EXPECT_EQ(counter->builds, builds + 1);
    EXPECT_EQ(t->GetText(), "13");
    // Setting a property to the value it already has must leave the text clean, while the
    // different alignment after it must mark it dirty.
    t->SetFontSize(t->GetFontSize());
    t->SetAlignment(t->GetAlignment());
    EXPECT_FALSE(t->IsVerticesDirty());
    t->SetAlignment(TextAnchor::MiddleCenter);
    EXPECT_TRUE(t->IsVerticesDirty());
}

// A counter changing its digits every frame: relaid out, drawn, no allocation.
TEST_F(TextTest, ChangingTextEveryFrameAllocatesNothingOnceWarm) {
    Text* t = MakeText({0, 0}, {60, 40}, "0");
    const char* values[] = {"10", "25", "37", "48"};
    // Two passes over the four strings, so buffers can grow to their size before counting starts.
    // The second loop begins with "10" after "48", so each of its frames really changes the text.
    for (int i = 0; i < 8; ++i) {
        t->SetText(values[i % 4]);
        Step();
    }
    Testing::AllocationScope scope;
    for (int i = 0; i < 8; ++i) {
        t->SetText(values[i % 4]);
        Step();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

// A listener of the pre-render event edits positions and colours in place;
// the mesh takes the edits, and a text marked dirty in LateUpdate is
// regenerated, and the event fired again, in the same frame.
class LateDirtier : public Behaviour {
    SA_COMPONENT(LateDirtier, "Tests.Text.LateDirtier", Behaviour)

public:
    LateDirtier() = default;
    LateDirtier(const LateDirtier&) = default;
    // LateUpdate comes before the canvas rebuild stage, so the mark is handled within the same
    // frame. Needs a Text on the same object.
    void LateUpdate() override { GetComponent<Text>()->SetVerticesDirty(); }
};

TEST_F(TextTest, PreRenderListenersEditTheCharactersInPlace) {
    Text* t = MakeText({0, 0}, {60, 40}, "a b\nc");
    int fired = 0;
    TextInfo seen;
    t->onPreRenderText.Add(Delegate::Of(this, [&](TextInfo& info) {
        ++fired;
        seen.characterCount = info.characterCount;
        // Copies the first characterCount records so they can be checked after the callback has
        // returned.
        seen.characterInfo.assign(info.characterInfo.begin(), info.characterInfo.begin() + info.characterCount);
        TextMeshData& mesh = info.meshInfo[0];
        const int v = info.characterInfo[0].vertexIndex;
        for (int k = 0; k < 4; ++k) {
            // Moves and recolours just the first character's quad, four vertices from vertexIndex
            // on, so the checks below can tell edited vertices from untouched ones.
            mesh.vertices[v + k].y += 100.0f;
            mesh.colors32[v + k] = Color32(1, 2, 3, 4);
        }
    }));
    Step();
    ASSERT_EQ(fired, 1);
    ASSERT_EQ(seen.characterCount, 3) << "the space draws nothing";
    const auto lines = t->Layout().Lines();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(seen.characterInfo[i].isVisible);
        // Quads are packed without a gap for the space: the records start at vertices 0, 4 and 8.
        EXPECT_EQ(seen.characterInfo[i].vertexIndex, i * 4);
        EXPECT_EQ(seen.characterInfo[i].baseLine, lines[static_cast<std::size_t>(t->Characters()[i].line)].baseline);
    }
    EXPECT_LT(seen.characterInfo[2].baseLine, seen.characterInfo[0].baseLine) << "second line lower";
    const auto verts = t->Mesh().Vertices();
    EXPECT_EQ(verts[0].position.y, t->Characters()[0].corners[0].y + 100.0f);
    EXPECT_EQ(verts[0].color, Color32(1, 2, 3, 4));
    EXPECT_EQ(verts[4].position.y, t->Characters()[1].corners[0].y) << "others untouched";
    // The text's own box comes from the layout, before the edits.
    const Bounds b = t->GetTextBounds();
    // Corner 1 is a top corner, and only the first two characters are on the upper line. Had the
    // listener's edit counted, the first quad would lift the box by about 100.
    EXPECT_FLOAT_EQ(b.max().y, std::max(t->Characters()[0].corners[1].y, t->Characters()[1].corners[1].y));

    t->GetSceneObject()->AddComponent<LateDirtier>();
    Step(3);
    // One firing from the first Step and one for each of the three frames after it: 1 + 3 = 4.
    EXPECT_EQ(fired, 4) << "regenerated once in each frame";
    EXPECT_FALSE(t->HavePropertiesChanged());
    t->SetFontStyle(FontStyles::Bold);
    EXPECT_TRUE(t->HavePropertiesChanged());
}

TEST_F(TextTest, PreferredValuesWrapAtAGivenWidthAndGradientsTintTheCorners) {
    Text* t = MakeText({0, 0}, {60, 40}, "aa aa aa");
    const Vector2 wide = t->GetPreferredValues(1000.0f);
    // Half the unwrapped width cannot hold the three words on one line, so the height has to grow
    // while the reported width stays.
    const Vector2 narrow = t->GetPreferredValues(wide.x * 0.5f);
    EXPECT_FLOAT_EQ(narrow.x, wide.x) << "the width is the unwrapped one";
    EXPECT_GT(narrow.y, wide.y * 1.5f) << "wrapped onto more lines";
    t->SetMargin({2, 0, 3, 0});
    // The first and third margins are horizontal and add to the width: 2 + 3 = 5.
    EXPECT_FLOAT_EQ(t->GetPreferredValues(1000.0f).x, wide.x + 5.0f);
    t->SetMargin({});

    VertexGradient g;
    // Just two opposite corners are set; the others keep their default, which the check of vertex
    // 0 expects to be white.
    g.topLeft = Color(1, 0, 0, 1);
    g.bottomRight = Color(0, 0, 1, 1);
    t->SetColorGradient(g);
    t->SetEnableVertexGradient(true);
    Step();
    const auto verts = t->Mesh().Vertices();
    EXPECT_EQ(verts[1].color, Color32(255, 0, 0, 255)) << "top-left";
    EXPECT_EQ(verts[3].color, Color32(0, 0, 255, 255)) << "bottom-right";
    EXPECT_EQ(verts[0].color, Color32(255, 255, 255, 255));

    // Empty text must clear what the earlier string left behind: no characters and a box of size
    // zero.
    t->SetText("");
    Step();
    EXPECT_EQ(t->GetTextInfo().characterCount, 0);
    EXPECT_EQ(t->GetTextBounds().size(), (Vector3{0, 0, 0}));
}

TEST_F(TextTest, SizeFitterOverAVerticalGroupOfTextsFollowsTheirLines) {
    SceneObject* c = SceneObject::Create("Canvas", nullptr, true, true);
    c->AddComponent<Canvas>();
    SceneObject* list = SceneObject::Create("List", c->GetTransform(), true, true);
    // Starts one pixel high, so the height checked below has to come from the fitter.
    PlaceLowerLeft(*list->GetRectTransform(), {0, 0}, {60, 1});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // Without forced expansion the labels are not stretched to share spare height, so each rect
    // can equal its label's preferred height.
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(2);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Text*> texts;
    for (const char* value : {"a", "a\nb", "a\nb\nc"}) {
        SceneObject* o = SceneObject::Create("Label", list->GetTransform(), true, true);
        Text* t = o->AddComponent<Text>();
        t->SetText(value);
        texts.push_back(t);
    }
    Step();
    const float line = texts[0]->preferredHeight();
    ASSERT_GT(line, 0.0f);
    EXPECT_GT(texts[1]->preferredHeight(), line * 1.5f);
    // Three labels leave two gaps of spacing 2, so the sum starts at 4.
    float sum = 2 * 2;
    for (Text* t : texts) {
        sum += t->preferredHeight();
        EXPECT_FLOAT_EQ(t->GetRectTransform().GetRect().height, t->preferredHeight());
    }
    EXPECT_FLOAT_EQ(list->GetRectTransform()->GetRect().height, sum);
    // More lines: the list grows in the same frame.
    texts[0]->SetText("a\nb\nc\nd");
    Step();
    // Only the first label changed, so the expected height swaps its old height, line, for the new
    // one.
    EXPECT_FLOAT_EQ(list->GetRectTransform()->GetRect().height,
                    sum - line + texts[0]->preferredHeight());
}

}  // namespace
}  // namespace Engine
