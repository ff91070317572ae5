// The built HUD in both orientations: the panels where the layout puts them,
// none over another, the minimap beside the boost button in landscape and
// under the toggles in portrait, and the buttons wired to the HUD.
#include "content/hud/HudContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/controls/InputControls.h"
#include "gameplay/controls/VirtualButton.h"
#include "shell/hud/Hud.h"
#include "shell/hud/HudLayout.h"
#include "shell/hud/HudTestSupport.h"
#include "shell/hud/LeaderboardNew.h"
#include "shell/hud/MinimapNew.h"
#include "shell/profile/GameSettings.h"

namespace Content {
namespace {

using Engine::SceneObject;

// Goes up two levels from the running binary, so /out/bin/tests leads to /out/app/assets. If the
// link can't be read, the path comes back empty and the result is the relative app/assets.
std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

struct Box {
    float left, bottom, right, top;
    float CentreX() const { return (left + right) * 0.5f; }
    // The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 10 and
    // 10 to 20 count as apart.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Two opposite corners describe the box fully only while the rectangle is not rotated.
Box ScreenBox(const Engine::RectTransform* rt) {
    const auto c = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class HudContentTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        Shell::Testing::MakeProcessUiStatics();
        Engine::Testing::UseBuildFont();
        EngineFixture::SetUp();
        settings = std::make_unique<Shell::GameSettings>();
        settings->OnEnable();
        settings->LoadData();
        // Set after LoadData, so loading can't replace the mode that the tests rely on.
        settings->Data().controlMode = Shell::ControlMode::FloatingJoystick;
        world.mode = &mode;
        world.playerSnake = &player;
        world.snakes = {&player};
    }
    void TearDown() override {
        // The HUD goes first because its toggles and Hud component were given the settings, and
        // its objects have to be destroyed while the engine is still up.
        if (hud != nullptr) Engine::DestroyImmediate(hud->GetSceneObject());
        settings.reset();
        EngineFixture::TearDown();
    }
    // Sets the screen size before building, and gives the HUD its world before Initialize. It
    // overwrites hud, so a test that calls it twice must destroy the previous HUD first. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Show(int width, int height) {
        Engine::Screen::SetSize(width, height);
        hud = BuildHud(settings.get(), nullptr);
        ASSERT_NE(hud, nullptr);
        hud->SetGameWorld(&world);
        // BuildHud ends by switching the root on, so finding it off here shows that the HUD hid
        // itself as it woke.
        EXPECT_FALSE(hud->GetSceneObject()->ActiveSelf()) << "built hidden";
        hud->GetSceneObject()->SetActive(true);
        hud->Initialize();
        // Lets two frames pass before a test reads any rectangle, as scaling and layout may not
        // have settled right after Initialize.
        Step(2);
    }
    Box Named(const char* path) const {
        Engine::Transform* t = hud->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        // A wrong path is reported above and yields an empty box, so the test goes on to its other
        // checks instead of following a null pointer.
        return t != nullptr ? ScreenBox(t->GetSceneObject()->GetRectTransform()) : Box{};
    }
    Box Boost() const {
        // Reads the mobile set, the one that the floating joystick mode chosen in SetUp makes
        // active.
        auto* controls = hud->controlsNew.Get();
        return ScreenBox(controls->boostButton->GetSceneObject()->GetRectTransform());
    }

    std::unique_ptr<Shell::GameSettings> settings;
    Shell::Testing::HudWorld world;
    Shell::Testing::RadiusMode mode;
    Shell::Testing::RankedSnake player{"Me", 10.0f, true};
    Shell::Hud* hud = nullptr;
};

TEST_F(HudContentTest, BothOrientationsKeepThePanelsApartAndMoveTheMinimap) {
    struct Row {
        int width, height;
    };
    // The same checks run on one screen and on that screen turned, each time with a newly built
    // HUD.
    for (const Row row : {Row{1280, 720}, Row{720, 1280}}) {
        Show(row.width, row.height);
        const float w = static_cast<float>(row.width);
        const float h = static_cast<float>(row.height);
        const bool portrait = row.height > row.width;
        const std::string at = std::to_string(row.width) + "x" + std::to_string(row.height);
        const Box score = Named("PlayerScore/Score");
        const Box board = Named("LeaderboardNew");
        const Box pause = Named("PauseButton");
        const Box fx = Named("FxButton");
        const Box sound = Named("AudioButton");
        const Box map = Named("Minimap");
        const Box boost = Boost();
        const Box goal = Named("Challenges/ChallengeProgress");
        const Box boxes[] = {score, board, pause, fx, sound, map, boost, goal};
        for (const Box& b : boxes) {
            EXPECT_GE(b.left, 0.0f) << at;
            EXPECT_LE(b.right, w) << at;
            EXPECT_GE(b.bottom, 0.0f) << at;
            EXPECT_LE(b.top, h) << at;
        }
        // Starting j after i compares each pair once and no box with itself: 8 boxes give 28
        // pairs.
        for (std::size_t i = 0; i < std::size(boxes); ++i) {
            for (std::size_t j = i + 1; j < std::size(boxes); ++j) {
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << at << ": boxes " << i << " and " << j;
            }
        }
        EXPECT_NEAR(score.CentreX(), w * 0.5f, 1.0f) << at << ": score at the top centre";
        EXPECT_GT(score.top, h - 40.0f) << at;
        EXPECT_GT(board.right, w - 40.0f) << at << ": board at the top right";
        EXPECT_GT(board.top, h - 40.0f) << at;
        EXPECT_LT(pause.left, 40.0f) << at << ": toggles at the top left";
        EXPECT_LT(pause.right, fx.left) << at;
        EXPECT_LT(fx.right, sound.left) << at;
        EXPECT_GT(sound.top, h - 40.0f) << at;
        // Portrait expects the map's top within 40 pixels below the pause button; landscape
        // expects its bottom within 40 above the boost button, with their centres in line. The
        // limits allow for scaled margins without fixing exact positions.
        if (portrait) {
            EXPECT_LT(map.left, 40.0f) << at << ": minimap on the left";
            EXPECT_LT(map.top, pause.bottom) << at << ": under the toggles";
            EXPECT_GT(map.top, pause.bottom - 40.0f) << at;
        } else {
            EXPECT_NEAR(map.CentreX(), boost.CentreX(), 1.0f) << at << ": minimap over the boost button";
            EXPECT_GT(map.bottom, boost.top) << at;
            EXPECT_LT(map.bottom, boost.top + 40.0f) << at;
        }
        Engine::DestroyImmediate(hud->GetSceneObject());
        // Cleared so that TearDown does not destroy the same HUD again after the last pass.
        hud = nullptr;
    }
}

TEST_F(HudContentTest, TheButtonsReachTheHudAndTheSettings) {
    Show(1280, 720);
    auto click = [&](const char* name) {
        // Invokes the click event directly, so this covers the wiring from button to handler, not
        // whether a pointer would hit the button.
        hud->GetTransform()->Find(name)->GetSceneObject()->GetComponent<Engine::Button>()->onClick.Invoke();
    };
    click("FxButton");
    // One click has to turn the setting off, so this check and the sound check below depend on
    // both starting enabled.
    EXPECT_FALSE(settings->KraxEnabled());
    click("AudioButton");
    EXPECT_FALSE(settings->Sound());
    click("PauseButton");  // no menu screens registered
    // The warning is the evidence that the click reached the HUD's pause handler, as there is no
    // menu here to open.
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "[Hud] No menu screens are registered"));
    // The live world takes the new panels; the mode took the joystick set.
    EXPECT_TRUE(hud->minimapNew->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(hud->leaderboardNew->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(hud->ActiveInputControls(), hud->controlsNew.Get());
    EXPECT_NE(hud->KraxScreenSpaceEffectsContainer(), nullptr);
}

}  // namespace
}  // namespace Content
