/*
 * Pins down the marker rule of the input-axis field, the default values of the editor records, and
 * that the gizmo calls compile and return.
 */
#include "framework/utils/EditorAttributes.h"

#include <gtest/gtest.h>

#include "framework/view/GizmosHelper.h"

namespace Framework {
namespace {

TEST(InputAxisField, EmptyNamesBecomeTheMarker) {
    InputAxisField field;
    EXPECT_TRUE(field.IsEmpty());
    field.SetName("Horizontal");
    EXPECT_TRUE(field.HasKey());
    field.SetName("");
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_EQ(field.Name(), "---- EMPTY ----");
    // The null takes the const char* overload, which turns it into an empty view before the marker
    // is stored.
    field.SetName(static_cast<const char*>(nullptr));
    EXPECT_TRUE(field.IsEmpty());
    // This form needs the const char* constructor: going through string_view would take two
    // user-defined conversions, which copy initialisation does not allow.
    const InputAxisField horizontal = "Horizontal";
    EXPECT_TRUE(horizontal.HasKey());
    EXPECT_EQ(static_cast<const std::string&>(horizontal), "Horizontal");
    const InputAxisField none = "";
    EXPECT_EQ(static_cast<const std::string&>(none), "---- EMPTY ----");
}

TEST(EditorAttributes, Defaults) {
    const CurveRangeAttribute curve;
    EXPECT_EQ(curve.MaxX, 1.0f);
    EXPECT_EQ(curve.MaxY, 1.0f);
    EXPECT_EQ(curve.CurveColor, Engine::Color(0, 1, 0, 1));
    // The four-float constructor replaces only the bounds, so the colour still comes from its
    // member initialiser.
    const CurveRangeAttribute bounded(-1, -2, 3, 4);
    EXPECT_EQ(bounded.MinY, -2.0f);
    EXPECT_EQ(bounded.CurveColor, Engine::Color(0, 1, 0, 1));
    const FoldoutClassAttribute foldout;
    EXPECT_EQ(foldout.HeaderFontSize, 13);
    EXPECT_EQ(foldout.Style, FoldoutClassAttribute::HeaderStyle::Rect);
    EXPECT_EQ(foldout.ColorExpanded, "@Color.white");
    EXPECT_EQ(RangedAngleAttribute().Alignment, RangedAngleAttribute::AlignmentMode::After);
}

// Has no runtime expectations; it covers the calls with and without their optional arguments, and
// the static_assert is settled at compile time.
TEST(GizmosHelper, EveryCallCompilesAndDoesNothing) {
    using Debugging::GizmosHelper;
    const Engine::Vector3 a(0, 0, 0), b(1, 1, 0);
    GizmosHelper::DrawLine(a, b);
    GizmosHelper::DrawLine(a, b, 2.0f, Engine::Color::Red());
    GizmosHelper::DrawText(a, "sensor", std::nullopt, GizmosHelper::MAX_TEXT_FONT_SIZE);
    GizmosHelper::DrawWireSector(a, b, 30.0f, 2.0f);
    GizmosHelper::DrawWireCircle(a, 1.0f, Engine::Color::Green(), 2.0f, Engine::Vector3(0, 0, 1));
    LateGizmos::Clear();
    LateGizmos::DrawCross(a, 1.0f, Engine::Color::Blue());
    LateGizmos::Render();
    static_assert(GizmosHelper::MIN_TEXT_FONT_SIZE == 4);
}

}  // namespace
}  // namespace Framework
