// The drawing fixture's screen size: a test that asks for a screen larger
// than the default one draws and reads back every pixel of it, and the
// tests after it get the default screen again.
#include "engine/testing/DrawingFixture.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Color.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine::Testing {
namespace {

using Px = std::array<int, 4>;
constexpr Px kRed{255, 0, 0, 255};

// A red image over the whole screen.
void FillScreenRed() {
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true, true);
    canvas->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create("Fill", canvas->GetTransform(), true, true);
    RectTransform* rt = o->GetRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    o->AddComponent<Image>()->SetColor(Color::Red());
}

class LargeScreenDrawingTest : public DrawingFixture {
protected:
    LargeScreenDrawingTest() {
        screenWidth = 200;
        screenHeight = 120;
    }
};

TEST_F(LargeScreenDrawingTest, PixelsBeyondTheDefaultSizeAreDrawnAndReadBack) {
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 120);
    FillScreenRed();
    Step();
    EXPECT_EQ(PixelAt(10, 10), kRed);
    EXPECT_EQ(PixelAt(100, 32), kRed);
    EXPECT_EQ(PixelAt(150, 100), kRed);
    EXPECT_EQ(PixelAt(199, 119), kRed);
}

class DefaultScreenDrawingTest : public DrawingFixture {};

TEST_F(DefaultScreenDrawingTest, TheDefaultSizeComesBackAfterALargerScreen) {
    EXPECT_EQ(Screen::Width(), kScreenWidth);
    EXPECT_EQ(Screen::Height(), kScreenHeight);
    FillScreenRed();
    Step();
    EXPECT_EQ(PixelAt(0, 0), kRed);
    EXPECT_EQ(PixelAt(kScreenWidth - 1, kScreenHeight - 1), kRed);
}

}  // namespace
}  // namespace Engine::Testing
