#pragma once
// Render tests on the process's headless GL display: a screen of a fixed
// size, drawn without presenting so a test reads back the frame it just drew,
// with the project's sorting layers and the render stage installed.
//
//   class MyTest : public Engine::Testing::DrawingFixture {};
//   TEST_F(MyTest, ...) { ...; Step(); EXPECT_EQ(PixelAt(3, 4)[0], 255); }
#include <array>

#include "engine/core/Vector.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
class RectTransform;
}

namespace Engine::Testing {

class DrawingFixture : public EngineFixture {
public:
    static constexpr int kScreenWidth = 64;
    static constexpr int kScreenHeight = 64;

protected:
    void SetUp() override;
    // Set in a constructor for a screen of another size.
    int screenWidth = kScreenWidth;
    int screenHeight = kScreenHeight;
    void Register(Runtime& runtime) override;
    // After the display exists, before the engine starts: objects made here
    // (fonts, shared textures) count as there before the test.
    virtual void BeforeEngine() {}

    // One pixel of the drawn frame (RGBA, rows from the bottom).
    static std::array<int, 4> PixelAt(int x, int y);
    // Anchors and pivot at the parent's lower-left: pos and size in parent units.
    static void PlaceLowerLeft(RectTransform& rect, Vector2 pos, Vector2 size);
};

}  // namespace Engine::Testing
