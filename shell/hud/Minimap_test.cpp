// Both minimaps: the mapping, the refresh timers, the bot markers and the old ring of dots.
#include "shell/hud/MinimapNew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "shell/hud/HudTestSupport.h"
#include "shell/hud/Minimap.h"

namespace Shell {
namespace {

using Engine::Vector3;
using Testing::HudWorld;
using Testing::RankedSnake;

// Each case uses a minimap radius of 54, so a field of 3500 scales by 54 / 3500 and its edge lands
// at 54.
TEST(MinimapMapping, LinearAroundTheCentreWithAZeroFieldAtTheCentre) {
    struct Case {
        float x, y, fieldRadius;
        Vector3 expected;
    };
    // NaN checks the guard's negated form: a plain test for fieldRadius <= 0 would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, 0.0f, 3500.0f, {0, 0, 0}},           // the arena's centre
        {3500.0f, 0.0f, 3500.0f, {54, 0, 0}},       // on the field's edge
        {0.0f, -3500.0f, 3500.0f, {0, -54, 0}},
        {-1750.0f, 1750.0f, 3500.0f, {-27, 27, 0}},
        {7000.0f, 0.0f, 3500.0f, {108, 0, 0}},      // outside: still linear
        {0.0005f, 0.0f, 3500.0f, {0, 0, 0}},        // next to the centre
        {1200.0f, 900.0f, 0.0f, {0, 0, 0}},         // a field of radius 0
        {1200.0f, 900.0f, -10.0f, {0, 0, 0}},
        {1200.0f, 900.0f, nan, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 p = MinimapNew::MapPosition({c.x, c.y}, c.fieldRadius, 54.0f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.x << "," << c.y << " r " << c.fieldRadius;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.x << "," << c.y << " r " << c.fieldRadius;
        EXPECT_EQ(p.z, 0.0f);
    }
}

// Drives the minimap with a hand-made world whose field radius is 1000, so world units scale by
// 0.054 and the expected places are easy to work out.
class MinimapNewTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Testing::MakeProcessUiStatics();
        EngineFixture::SetUp();
        world.mode = &mode;
        mode.radius = 1000.0f;
        Engine::SceneObject* o = Engine::SceneObject::Create("Minimap", nullptr, false, true);
        map = o->AddComponent<MinimapNew>();
        map->SetGameWorld(&world);
        map->minimapPlayer = Engine::SceneObject::Create("Player", o->GetTransform(), true, true)->GetRectTransform();
        // Activation comes last, with the world and the marker already in place; Awake asks the
        // ServiceLocator just when no world has been set.
        o->SetActive(true);
        player = std::make_unique<RankedSnake>("Me", 10.0f, true);
        // At x = 500 the player's marker belongs at 500 * 54 / 1000 = 27.
        player->SetBody({{500.0f, 0.0f, false}});
        world.playerSnake = player.get();
        world.snakes.push_back(player.get());
    }
    // Puts exactly n bots into the world after the player. Snakes made by earlier calls are kept
    // and reused, so lowering n removes them from the world's list without destroying them.
    void Bots(int n) {
        // Keeps entry 0, the player that SetUp added, and drops the bots of the previous call.
        world.snakes.resize(1);
        for (int i = static_cast<int>(bots.size()); i < n; ++i) {
            bots.push_back(std::make_unique<RankedSnake>("b" + std::to_string(i), 10.0f));
            bots.back()->SetBody({{-100.0f * static_cast<float>(i), 200.0f, false}});
            // The factor cycles through 0, 0.5 and 1, so the scales cover both ends and the middle
            // of the range: 0.2, 0.4 and 0.6.
            bots.back()->bodySizeFactor = static_cast<float>(i % 3) * 0.5f;
        }
        for (int i = 0; i < n; ++i) world.snakes.push_back(bots[static_cast<std::size_t>(i)].get());
    }
    int ActiveMarkers() const {
        int n = 0;
        // Dereferences each marker unchecked, which relies on the minimap keeping its markers
        // alive.
        for (const auto& m : map->BotsMarkers()) n += m.Get()->GetSceneObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    Vector3 PlayerMarker() const { return map->minimapPlayer.Get()->LocalPosition(); }

    HudWorld world;
    Testing::RadiusMode mode;
    MinimapNew* map = nullptr;
    std::unique_ptr<RankedSnake> player;
    // Owns the snakes that world.snakes refers to by plain pointer. Growing the vector moves the
    // unique_ptrs but not the snakes, so those pointers stay valid.
    std::vector<std::unique_ptr<RankedSnake>> bots;
};

TEST_F(MinimapNewTest, MarkersAreMadeOnDemandThenOnlyShownAndHidden) {
    struct Step {
        int bots;
        std::size_t markers;
        int active;
    };
    std::vector<Engine::RectTransform*> firstTen;
    // Ten bots create ten markers, five and zero hide some and then all of them, and twelve show
    // the ten again and add two.
    for (const Step& s : {Step{10, 10, 10}, Step{5, 10, 5}, Step{0, 10, 0}, Step{12, 12, 12}}) {
        Bots(s.bots);
        // Calls InternalUpdate directly to bypass the timer, so every step refreshes.
        map->InternalUpdate(0.2f);
        EXPECT_EQ(map->BotsMarkers().size(), s.markers) << s.bots << " bots";
        EXPECT_EQ(ActiveMarkers(), s.active) << s.bots << " bots";
        // Filled in the first step and compared in each one, by pointer, so a marker that was
        // destroyed and made again would fail even with matching counts.
        if (firstTen.empty()) {
            for (const auto& m : map->BotsMarkers()) firstTen.push_back(m.Get());
        }
        for (std::size_t i = 0; i < firstTen.size(); ++i) {
            EXPECT_EQ(map->BotsMarkers()[i].Get(), firstTen[i]) << "marker " << i << " kept at " << s.bots << " bots";
        }
    }
    // Each marker sits at its snake's head and is sized by the snake's body.
    for (std::size_t i = 0; i < 12; ++i) {
        Engine::RectTransform* m = map->BotsMarkers()[i].Get();
        EXPECT_EQ(m->GetSceneObject()->Name(), "Bot Marker");
        EXPECT_EQ(m->GetSceneObject()->Parent(), map->GetSceneObject());
        // Bot 10 stands at x = -1000 and maps to -54; bot 11 at -1100 maps to -59.4, past the
        // edge, as nothing is clamped. All bots share y = 200, which maps to 10.8.
        EXPECT_NEAR(m->LocalPosition().x, -100.0f * static_cast<float>(i) * 54.0f / 1000.0f, 1e-3f) << i;
        EXPECT_NEAR(m->LocalPosition().y, 200.0f * 54.0f / 1000.0f, 1e-3f) << i;
        EXPECT_FLOAT_EQ(m->LocalScale().x, 0.2f + 0.4f * bots[i]->bodySizeFactor) << i;
        auto* image = m->GetSceneObject()->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->raycastTarget);
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.75f);
    }
}

// Three things are checked in turn on the same minimap: the refresh period, a dead or absent
// player, and a field without a size. Each part starts from the timer and marker that the one
// before left behind.
TEST_F(MinimapNewTest, RefreshesAtOnceThenEveryFifthOfASecondAndKeepsADeadPlayersPlace) {
    map->MinimapUpdate(0.016f);
    EXPECT_NEAR(PlayerMarker().x, 27.0f, 1e-4f) << "the first call updates at once";
    player->SetBody({{-1000.0f, 0.0f, false}});
    // The first call set the timer to 0.2, so 0.1 remains and the moved player is not drawn yet.
    map->MinimapUpdate(0.1f);
    EXPECT_NEAR(PlayerMarker().x, 27.0f, 1e-4f);
    // This step brings the timer to zero, which counts as due; the head at -1000 then maps to -54.
    map->MinimapUpdate(0.1f);
    EXPECT_NEAR(PlayerMarker().x, -54.0f, 1e-4f);

    player->isDead = true;
    player->SetBody({{0.0f, 1000.0f, false}});
    // A full period passes, so the refresh does run and it is the dead check that holds the marker
    // back. The new head would have mapped to (0, 54).
    map->MinimapUpdate(0.2f);
    EXPECT_NEAR(PlayerMarker().x, -54.0f, 1e-4f) << "a dead player's marker stays";
    EXPECT_NEAR(PlayerMarker().y, 0.0f, 1e-4f);
    world.playerSnake = nullptr;
    map->MinimapUpdate(0.2f);
    EXPECT_NEAR(PlayerMarker().x, -54.0f, 1e-4f);

    // A field of radius 0 (the mode not set up yet) puts everything at the centre.
    world.playerSnake = player.get();
    player->isDead = false;
    mode.radius = 0.0f;
    Bots(2);
    // Markers for the two bots are first created in this refresh, so they show that a new marker
    // also gets the centre.
    map->MinimapUpdate(0.2f);
    EXPECT_EQ(PlayerMarker(), Vector3(0, 0, 0));
    for (const auto& m : map->BotsMarkers()) EXPECT_EQ(m.Get()->LocalPosition(), Vector3(0, 0, 0));
}

// The world exists but has no mode, so InternalUpdate returns before either marker update. The
// player at x = 500 would otherwise move the marker to 27, and three bot markers would appear.
TEST_F(MinimapNewTest, WithoutAGameModeNothingMoves) {
    world.mode = nullptr;
    Bots(3);
    map->MinimapUpdate(0.2f);
    EXPECT_EQ(PlayerMarker(), Vector3(0, 0, 0));
    EXPECT_TRUE(map->BotsMarkers().empty());
}

// Covers the older minimap, which uses its own fixed field radius, so the world here needs no
// mode.
class OldMinimapTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Testing::MakeProcessUiStatics();
        EngineFixture::SetUp();
        Engine::SceneObject* o = Engine::SceneObject::Create("Minimap", nullptr, false, true);
        // A width of 120 gives the half size of 60 from which the outer limit of the dots follows.
        o->GetRectTransform()->SetSizeDelta({120.0f, 120.0f});
        map = o->AddComponent<Minimap>();
        map->SetGameWorld(&world);
        map->minimapPlayer = Engine::SceneObject::Create("Player", o->GetTransform(), true, true)->GetRectTransform();
        o->SetActive(true);
        player.SetBody({{2000.0f, -4000.0f, false}});
        world.playerSnake = &player;
    }
    // Copies the positions, so a later layout can be compared with an earlier one.
    std::vector<Vector3> DotPlaces() const {
        std::vector<Vector3> p;
        for (const auto& d : map->ActivityDots()) p.push_back(d.Get()->LocalPosition());
        return p;
    }

    HudWorld world;
    RankedSnake player{"Me", 10.0f, true};
    Minimap* map = nullptr;
};

TEST_F(OldMinimapTest, SixteenDotsComeBackToTheSamePlacesEveryFourteenSeconds) {
    ASSERT_EQ(map->ActivityDots().size(), 16u);
    EXPECT_FLOAT_EQ(map->MinimapHalfSize(), 60.0f);
    for (const auto& d : map->ActivityDots()) {
        EXPECT_EQ(d.Get()->GetSceneObject()->Name(), "Dots");
        EXPECT_FLOAT_EQ(d.Get()->LocalScale().x, 0.3f);
    }
    // Both timers start at zero, so this small step lays out the dots and places the player at
    // once.
    map->MinimapUpdate(0.016f);
    const std::vector<Vector3> first = DotPlaces();
    for (const Vector3& p : first) {
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        EXPECT_GE(r, 10.0f - 1e-3f);
        // The outer limit is 0.7 * 60 = 42; the small margins absorb rounding in the sine, cosine
        // and square root.
        EXPECT_LE(r, 0.7f * 60.0f + 1e-3f);
    }
    // The dots go round: 16 steps of a sixteenth of a turn.
    const float a0 = std::atan2(first[0].y, first[0].x);
    const float a1 = std::atan2(first[1].y, first[1].x);
    // atan2 jumps from pi to -pi, so the raw difference may be off by a full turn; remainder
    // brings it back to the short way round, about 0.3927 radians.
    EXPECT_NEAR(std::remainder(a1 - a0, 6.2831855f), 6.2831855f / 16.0f, 1e-4f);

    // The head at (2000, -4000) scales by 45 / 4000 to (22.5, -45), on the lower edge in y.
    EXPECT_NEAR(map->minimapPlayer.Get()->LocalPosition().x, 2000.0f * 45.0f / 4000.0f, 1e-3f);
    EXPECT_NEAR(map->minimapPlayer.Get()->LocalPosition().y, -45.0f, 1e-3f);

    auto rotations = [this] {
        std::vector<float> z;
        for (const auto& d : map->ActivityDots()) z.push_back(d.Get()->LocalEulerAngles().z);
        return z;
    };
    const std::vector<float> turned = rotations();
    // About 0.1 s is left on the 14 s timer after these steps. Staying that far from zero keeps
    // the rounding of 139 subtractions from deciding the result.
    for (int i = 0; i < 139; ++i) map->MinimapUpdate(0.1f);  // 13.9 s more: not yet
    EXPECT_EQ(rotations(), turned);
    // Takes the timer to about -0.1, clearly past zero, so the dots are laid out again.
    map->MinimapUpdate(0.2f);
    EXPECT_NE(rotations(), turned) << "new rotations at the refresh";
    const std::vector<Vector3> again = DotPlaces();
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_NEAR(again[i].x, first[i].x, 1e-4f) << "dot " << i;
        EXPECT_NEAR(again[i].y, first[i].y, 1e-4f) << "dot " << i;
    }
}

TEST_F(OldMinimapTest, TheDeadPlayersMarkerStays) {
    map->MinimapUpdate(0.1f);
    const Vector3 placed = map->minimapPlayer.Get()->LocalPosition();
    player.isDead = true;
    player.SetBody({{0.0f, 0.0f, false}});
    // The marker's period is 0.1 s, so this call is due as well and the marker stays because the
    // player is dead, not because the timer is still running.
    map->MinimapUpdate(0.1f);
    EXPECT_EQ(map->minimapPlayer.Get()->LocalPosition(), placed);
}

}  // namespace
}  // namespace Shell
