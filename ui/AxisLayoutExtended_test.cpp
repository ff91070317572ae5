// The axis layout: expand weights and limits with redistribution, reverse
// order, the orientation switch, the cross-axis curve, percent paddings and
// children that prefer no size at all.
#include "ui/AxisLayoutExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace Framework::UI {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// Shared fixture for the layout tests. A test builds a group, sets fields on the returned
// component, calls Relayout and then measures the children. The members group and kids describe
// the latest Group call only, so every helper that takes an index refers to that group's children.
class AxisLayoutTest : public Engine::Testing::EngineFixture {
protected:
    // The screen starts in portrait, 600 by 800, before the canvas is created. The percent padding
    // test relies on the 600 width, and the orientation test sets its own sizes.
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(600, 800);
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // A group of the given size in the middle of the canvas, with children of
    // the given sizes.
    AxisLayoutExtended* Group(Vector2 size, const std::vector<Vector2>& children) {
        // The children are created before the layout component is added. Because kids is cleared
        // first, indices start at 0 again for each group.
        RectTransform* rt = SceneObject::Create("Group", canvas->GetTransform(), true, true)->GetRectTransform();
        rt->SetSizeDelta(size);
        group = rt;
        kids.clear();
        for (const Vector2& s : children) {
            RectTransform* c = SceneObject::Create("Child", rt, true, true)->GetRectTransform();
            c->SetSizeDelta(s);
            kids.push_back(c);
        }
        return rt->GetSceneObject()->AddComponent<AxisLayoutExtended>();
    }

    // Adds a new component on each call, so call it once per child and keep the pointer to set
    // several limits. The index must be below the number of children passed to Group.
    LayoutElementExtended* Element(int i) {
        return kids[static_cast<std::size_t>(i)]->GetSceneObject()->AddComponent<LayoutElementExtended>();
    }

    // Tests write the layout's public fields directly, and plain fields have no setter that could
    // request a rebuild. The forced rebuild makes the positions and sizes current before they are
    // read.
    void Relayout() {
        Step();
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    }

    // Measured between world corners but compared with layout units, so it holds as long as the
    // canvas has a world scale of 1.
    float Left(int i) const {
        return kids[static_cast<std::size_t>(i)]->GetWorldCorners()[0].x - group->GetWorldCorners()[0].x;
    }
    // World y grows upwards, so the child is subtracted from the group: a larger result means
    // further down.
    float Top(int i) const {
        return group->GetWorldCorners()[1].y - kids[static_cast<std::size_t>(i)]->GetWorldCorners()[1].y;
    }
    float Width(int i) const { return kids[static_cast<std::size_t>(i)]->GetRect().width; }
    float Height(int i) const { return kids[static_cast<std::size_t>(i)]->GetRect().height; }

    static Framework::ToggleFloat Weight(float w) { return {w, true}; }
    // The percentage flag is set before SetValue, the same order as in the SizeExtended
    // constructor, so the value is stored with its kind already known.
    static ToggleSize Limit(float v, bool percent = false) {
        ToggleSize t;
        t.enabled = true;
        t.percentage = percent;
        t.SetValue(v);
        return t;
    }

    Engine::Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
    std::vector<RectTransform*> kids;
};

// Both cases share 300 units among three children that start at 100 each. Weight 2 raises the
// third to 200, and the excess of 100 is taken back by weight as 25, 25 and 50. The maximum cuts
// the first to 50, and the freed 50 goes to the others as 25 each.
TEST_F(AxisLayoutTest, RedistributionExamples) {
    struct Case {
        const char* name;
        int limited;  // child with a limit or weight
        bool weight;  // weight 2, else a maximum of 50 units
        std::vector<float> widths;
    };
    const Case cases[] = {
        {"weight 2 on the third: A/4, A/4, A/2", 2, true, {75, 75, 150}},
        {"maximum 50 on the first: 50, 125, 125", 0, false, {50, 125, 125}},
    };
    for (const Case& c : cases) {
        AxisLayoutExtended* g = Group({300, 100}, {{10, 10}, {10, 10}, {10, 10}});
        g->_expandWidth = true;
        g->_controlWidth = true;
        LayoutElementExtended* le = Element(c.limited);
        if (c.weight) {
            le->SetFlexibleWeightWidth(Weight(2));
        } else {
            le->SetMaxWidth(Limit(50));
        }
        Relayout();
        // With no spacing or padding, each child must start exactly where the widths before it
        // end.
        float left = 0.0f;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Width(i), c.widths[static_cast<std::size_t>(i)], 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(Left(i), left, 0.01f) << c.name << " child " << i;
            left += c.widths[static_cast<std::size_t>(i)];
        }
        // The reported minimum is the sum of the distributed widths, not the 30 units the children
        // had at first.
        EXPECT_NEAR(g->minWidth(), 300.0f, 0.01f);
        // Removes this case's group from the canvas before the next one is built. The pointers in
        // group and kids are stale until Group runs again.
        Engine::DestroyImmediate(group->GetSceneObject());
    }
}

TEST_F(AxisLayoutTest, MinimumInPercentOfTheAvailableLength) {
    AxisLayoutExtended* g = Group({400, 100}, {{10, 10}, {10, 10}});
    g->_expandWidth = true;
    g->_controlWidth = true;
    g->m_Spacing = 100;  // A = 300
    // The percentage refers to the 300 left after spacing, not to the full 400, which would give
    // 320. The second child drops from its even share of 150 to 60, and starts at 240 + 100 = 340.
    Element(0)->SetMinWidth(Limit(80, true));  // 240
    Relayout();
    EXPECT_NEAR(Width(0), 240.0f, 0.01f);
    EXPECT_NEAR(Width(1), 60.0f, 0.01f);
    EXPECT_NEAR(Left(1), 340.0f, 0.01f);
}

// Positions add up from the last child: 0, then 70 + 5 = 75, then 75 + 60 + 5 = 140. The unused
// 110 units stay on the right.
TEST_F(AxisLayoutTest, ReverseArrangementLaysTheLastChildFirst) {
    AxisLayoutExtended* g = Group({300, 100}, {{50, 10}, {60, 10}, {70, 10}});
    g->m_ReverseArrangement = true;
    g->m_Spacing = 5;
    Relayout();
    EXPECT_NEAR(Left(2), 0.0f, 0.01f);
    EXPECT_NEAR(Left(1), 75.0f, 0.01f);
    EXPECT_NEAR(Left(0), 140.0f, 0.01f);
    EXPECT_NEAR(Width(0), 50.0f, 0.01f) << "not controlled: sizes stay";
}

// The axis stays at its horizontal default, so a switched layout must become vertical. The middle
// case is the control: automatic switching is on, but screen and default orientation agree.
TEST_F(AxisLayoutTest, ALandscapeScreenSwitchesAPortraitLayoutToTheOtherAxis) {
    struct Case {
        int screenW, screenH;
        AxisLayoutExtended::Orientation defaultOrientation;
        bool switched;
    };
    const Case cases[] = {
        {800, 600, AxisLayoutExtended::Orientation::Portrait, true},
        {600, 800, AxisLayoutExtended::Orientation::Portrait, false},
        {600, 800, AxisLayoutExtended::Orientation::Landscape, true},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.screenW, c.screenH);
        AxisLayoutExtended* g = Group({300, 300}, {{50, 40}, {50, 40}});
        g->_autoSwitchOrientation = true;
        g->_defaultOrientation = c.defaultOrientation;
        g->_overrideSpacing = Framework::ToggleFloat(10.0f);
        Relayout();
        EXPECT_EQ(g->IterationSwitched(), c.switched) << c.screenW << "x" << c.screenH;
        if (c.switched) {
            EXPECT_EQ(g->IterationAxis(), AxisLayoutExtended::LayoutAxis::Vertical);
            // The step is height 40 plus the override spacing 10. Unswitched, the step is width 50
            // with the normal spacing of 0, which shows that the override is ignored there.
            EXPECT_NEAR(Top(1) - Top(0), 50.0f, 0.01f) << "laid out downwards with the switched spacing";
            EXPECT_NEAR(Left(1), Left(0), 0.01f);
        } else {
            EXPECT_EQ(g->IterationAxis(), AxisLayoutExtended::LayoutAxis::Horizontal);
            EXPECT_NEAR(Left(1) - Left(0), 50.0f, 0.01f);
        }
        Engine::DestroyImmediate(group->GetSceneObject());
    }
}

// The two children take the curve's end values 0 and 10, and the offset 3 is added to both, giving
// 3 and 13 from the top.
TEST_F(AxisLayoutTest, TheCrossAxisCurveOffsetsLaterChildren) {
    AxisLayoutExtended* g = Group({300, 100}, {{50, 20}, {50, 20}});
    g->_secondaryAxisDistribution.curve = Engine::AnimationCurve({Engine::Keyframe(0, 0, 0, 0), Engine::Keyframe(1, 10, 0, 0)});
    g->_secondaryAxisDistribution.offset = 3;
    Relayout();
    EXPECT_NEAR(Top(0), 3.0f, 0.01f);
    EXPECT_NEAR(Top(1) - Top(0), 10.0f, 0.01f);
}

TEST_F(AxisLayoutTest, PercentPaddingsAndChildrenThatPreferNoSize) {
    AxisLayoutExtended* g = Group({300, 100}, {{10, 10}, {10, 10}, {10, 10}});
    g->_usePreferredSize = true;
    g->_expandWidth = true;
    g->_controlWidth = true;
    // 10% of the parent (the canvas, 600 wide) on the left: 60 units.
    g->_paddingLeft = SizeExtended(10.0f, true);
    // Percentages resolve against the parent's width of 600, not the group's own 300. That leaves
    // 300 - 60 = 240, or 80 for each child.
    g->_paddingRight = SizeExtended(0.0f, true);
    Relayout();
    // No child has a preferred width: equal shares of 240, not a division by zero.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(Width(i)));
        EXPECT_NEAR(Width(i), 80.0f, 0.01f) << i;
        EXPECT_NEAR(Left(i), 60.0f + 80.0f * static_cast<float>(i), 0.01f) << i;
    }
    // A lone int selects the units constructor; a percentage needs the two-argument form.
    EXPECT_EQ(SizeExtended(5).Value(), 5.0f);
    EXPECT_FALSE(SizeExtended(5).percentage);
    EXPECT_EQ(SizeExtended(150.0f, true).Value(), 100.0f) << "percent is clamped";
}

}  // namespace
}  // namespace Framework::UI
