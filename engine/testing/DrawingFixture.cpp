/*
 * Prepares the headless display, screen size and sorting layers, then starts the engine through
 * the base fixture. Register installs the render stage into the runtime. PixelAt reads the drawn
 * frame back for a test to compare.
 */
#include "engine/testing/DrawingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/HeadlessGraphics.h"

namespace Engine::Testing {

void DrawingFixture::SetUp() {
    std::string error;
    ASSERT_NE(HeadlessDisplay(screenWidth, screenHeight, &error), nullptr) << error;
    // Drawn without presenting: the test reads the frame it just drew.
    Graphics::Attach(nullptr);
    Screen::SetSize(screenWidth, screenHeight);
    SortingLayer::ResetToProjectLayers();
    BeforeEngine();
    // A failed ASSERT in BeforeEngine only leaves that function, so it is checked here before the
    // engine starts.
    if (HasFatalFailure()) return;
    EngineFixture::SetUp();
}

void DrawingFixture::Register(Runtime& runtime) { Graphics::Install(runtime); }

std::array<int, 4> DrawingFixture::PixelAt(int x, int y) {
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(Render::FrameRenderer::Instance().ReadScreenPixels(x, y, 1, 1, rgba));
    // No real channel is -1, so a failed read can't match an expected colour.
    if (rgba.size() < 4) return {-1, -1, -1, -1};
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void DrawingFixture::PlaceLowerLeft(RectTransform& rect, Vector2 pos, Vector2 size) {
    // With both anchors on one point, the size delta is the rect's full size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
}

}  // namespace Engine::Testing
