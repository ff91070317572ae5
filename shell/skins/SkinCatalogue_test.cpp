// The catalogue's rules over the profile and the portal layer: which skins
// count as unlocked, the badge and the jump, the platform filter, the load
// checks, the colour and head-rotation tables, and the live snakes' skin pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/snake/RuntimeSnakeSkin.h"
#include "engine/io/Json.h"
#include "engine/time/Time.h"
#include "framework/utils/RandomHelper.h"
#include "shell/skins/EconomyTestSupport.h"
#include "shell/skins/SkinsDb.h"

namespace Shell::Testing {
namespace {

// Skins 10 (free), 11 (20 horns, horns only), 12 (20, adverts only), 13 (40), 14 (not on this platform).
constexpr const char* kTable = R"({"_skins": [
    {"id": 10, "unlockedByDefault": true},
    {"id": 11, "unlockCost": 20, "canUnlockByAds": false},
    {"id": 12, "unlockCost": 20, "canUnlockByCoins": false},
    {"id": 13, "unlockCost": 40},
    {"id": 14, "unlockCost": 0, "android": false}]})";

// Each test starts with `db` filled from kTable, the portal layer down and no profile registered
// by this fixture. Tests that need locked skins or a profile call StartPortal and StartRegistered
// themselves, and the order of those calls is part of what they check.
class SkinCatalogueTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        const auto read = Engine::Json::ReadOver(kTable, db);
        ASSERT_TRUE(read.Ok()) << read.Describe();
        // ReadOver only fills in the fields; the platform filter and load checks are expected to
        // have been applied once OnInit has run, so no look-up comes before it.
        db.OnInit();
    }
    void TearDown() override {
        // `db` is a member and outlives TearDown. Its skins are let go here, ahead of the base
        // TearDown, instead of in the fixture's destructor.
        db._skins.clear();
        db.OnInit();
        EconomyTest::TearDown();
    }
    std::vector<int> Unlocked() const {
        std::vector<int> ids;
        for (const auto& s : db.Skins()) {
            if (db.IsSkinUnlocked(s.get())) ids.push_back(s->ID());
        }
        return ids;
    }
    SkinsDb db;
};

TEST_F(SkinCatalogueTest, UnlockRulesApplyInOrder) {
    struct Row {
        const char* name;
        bool portal;          // the portal layer is up
        bool lockedSkins;     // its game data module has locked skins
        bool profile;         // a profile is registered
        std::vector<int> owned;
        std::vector<int> unlocked;  // of 10..13
    };
    // The row with the portal down must stay first: StartPortal is called once and nothing in the
    // loop takes the layer down again. In the last row 14 is owned but missing from the result
    // because Skins() does not list it, while 10 is there without being owned.
    const Row rows[] = {
        {"portal not up: all unlocked", false, true, true, {}, {10, 11, 12, 13}},
        {"no locked skins on this platform", true, false, false, {}, {10, 11, 12, 13}},
        {"no profile: only the free skin", true, true, false, {}, {10}},
        {"profile owning none", true, true, true, {}, {10}},
        {"profile owning 12 and 14", true, true, true, {12, 14}, {10, 12}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SkinsDb fresh;  // resolves the profile anew
        ASSERT_TRUE(Engine::Json::ReadOver(kTable, fresh).Ok());
        fresh.OnInit();
        if (row.portal && gameData == nullptr) StartPortal();
        // Set for each portal row, since the same module object serves them all and would
        // otherwise keep the value of the row before.
        if (row.portal) gameData->hasLockedSkins = row.lockedSkins;
        // Matters for the rows without a profile: StartRegistered clears the old entry itself, but
        // those rows never call it.
        UnregisterProfile();
        if (row.profile) StartRegistered().Data().unlockedSkins = row.owned;
        std::vector<int> ids;
        for (const auto& s : fresh.Skins()) {
            if (fresh.IsSkinUnlocked(s.get())) ids.push_back(s->ID());
        }
        EXPECT_EQ(ids, row.unlocked);
        // A null skin is unlocked only while nothing can be locked, that is, with the portal down
        // or a module without locked skins. Once skins can be locked the answer is false, with or
        // without a profile.
        EXPECT_EQ(fresh.IsSkinUnlocked(nullptr), !row.portal || !row.lockedSkins) << "no skin";
    }
}

TEST_F(SkinCatalogueTest, TheBadgeAndTheJumpCountEveryLockedSkinWithItsPrice) {
    StartPortal();
    EXPECT_FALSE(db.IsHaveSkinsToUnlock()) << "no profile";
    PlayerData& profile = StartRegistered();
    profile.Data().unlockedSkins = {};
    struct Row {
        int horns;
        std::vector<int> owned;
        bool badge;
        int jump;  // -1: none
    };
    // A price equal to the balance is enough: 20 horns reach skin 11 at 20, and 19 do not. With 11
    // and 12 owned the next price is 40, so 39 gives nothing and 40 gives 13. With all owned, even
    // 1000 horns leave no badge.
    const Row rows[] = {
        {19, {}, false, -1},
        {20, {}, true, 11},
        {25, {11}, true, 12},  // 12 cannot be bought with horns, yet it counts
        {39, {11, 12}, false, -1},
        {40, {11, 12}, true, 13},
        {1000, {11, 12, 13}, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.horns << " horns");
        profile.Data().unlockedSkins = row.owned;
        // Spends the whole balance before adding, so the profile holds exactly row.horns. Going
        // from the second row to the third, 20 are spent and 25 added, instead of ending at 45.
        profile.Data().TrySpendHorns(profile.Data().NumHorns());
        profile.Data().AddHorns(row.horns);
        EXPECT_EQ(db.IsHaveSkinsToUnlock(), row.badge);
        // The jump takes the horns as an argument while the badge reads them from the profile. The
        // two must agree: a row has a jump exactly when it has a badge.
        SkinDef* jump = db.GetFirstAvailableForUnlockSkin(row.horns);
        EXPECT_EQ(jump != nullptr ? jump->ID() : -1, row.jump);
    }
}

TEST_F(SkinCatalogueTest, LookUpsSeeOnlyThePlatformsSkinsAndTheFirstUnlockedSkin) {
    EXPECT_EQ(db.GetSkinsNum(), 4);
    EXPECT_EQ(db.GetSkin(14), nullptr);
    EXPECT_FALSE(db.IsSkinExist(14));
    EXPECT_FALSE(db.IsSkinAvailable(14));
    EXPECT_TRUE(db.IsSkinAvailable(13));
    // Two look-ups whose names differ only in the case of the last letter: for an unknown id, ById
    // gives 0, which is also the index of a real skin, and ByID gives -1. Swapping one for the
    // other changes what a caller sees for a missing skin.
    EXPECT_EQ(db.GetSkinIndexById(14), 0);
    EXPECT_EQ(db.GetSkinIndexByID(14), -1);
    EXPECT_EQ(db.GetSkinIndexByID(13), 3);
    EXPECT_EQ(db.GetSkinAtIndex(-1), nullptr);
    // The valid indices are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(db.GetSkinAtIndex(4), nullptr);
    EXPECT_EQ(db.GetLastSkin()->ID(), 13);
    // The fixed seed makes the 40 draws the same on each run, so a failure can be repeated.
    Framework::Utils::RandomHelper::SetSeed(9);
    for (int i = 0; i < 40; ++i) EXPECT_NE(db.GetRandomSkinId(), 14);

    // The first unlocked skin follows the profile once skins can be locked.
    SkinsDb paid;
    // None of these skins is marked as unlocked by default, so once the portal is up only the
    // profile decides.
    ASSERT_TRUE(Engine::Json::ReadOver(R"({"_skins": [{"id": 1}, {"id": 2}, {"id": 3}]})", paid).Ok());
    paid.OnInit();
    EXPECT_EQ(paid.GetFirstUnlockedSkin()->ID(), 1) << "portal not up";
    StartPortal();
    StartRegistered().Data().unlockedSkins = {3};
    EXPECT_EQ(paid.GetFirstUnlockedSkin()->ID(), 3);
    // An unknown id falls back to the first unlocked skin, here 3, and not to the first in the
    // list.
    EXPECT_EQ(paid.GetSkinOrDefault(99)->ID(), 3);
    paid.PlayerData()->Data().unlockedSkins = {};
    EXPECT_EQ(paid.GetFirstUnlockedSkin()->ID(), 1) << "none unlocked: the first skin";
}

TEST_F(SkinCatalogueTest, SkinsThatCannotBeDrawnOrPricedAreRefusedNamingTheField) {
    struct Row {
        const char* skin;
        const char* error;
    };
    // The second row gives no colours and still fails for having one, so it also relies on a new
    // SkinDef starting with a single colour.
    const Row rows[] = {
        {R"({"id": 5, "colors": []})", "SkinsDb: _skins[1] (id 5): colors is empty; the skin is left out"},
        {R"({"id": 5, "firstColorOneStep": true})",
         "SkinsDb: _skins[1] (id 5): colors holds one colour, and firstColorOneStep needs two; the skin is left out"},
        {R"({"id": 5, "colorChangeStep": 0})", "SkinsDb: _skins[1] (id 5): colorChangeStep is below 1; the skin is left out"},
        {R"({"id": 5, "unlockCost": -1})", "SkinsDb: _skins[1] (id 5): unlockCost is negative; the skin is left out"},
        {R"({"id": 5, "numWatchAds": -3})", "SkinsDb: _skins[1] (id 5): numWatchAds is negative; the skin is left out"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.skin);
        SkinsDb bad;
        // A good skin with id 4 goes first. The bad one is then at index 1, which the message must
        // name, and the list has something left to keep.
        ASSERT_TRUE(Engine::Json::ReadOver(std::string(R"({"_skins": [{"id": 4}, )") + row.skin + "]}", bad).Ok());
        // The error has to be announced before OnInit, which is the call that logs it.
        ExpectError(std::string("[SkinsDb] ") + row.error);
        bad.OnInit();
        EXPECT_EQ(bad.GetSkinsNum(), 1);
        EXPECT_EQ(bad.GetFirstSkin()->ID(), 4);
    }
    // The log runs on over all rows: five bad skins and five errors mean that each was reported
    // once.
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 5u);
}

TEST(SkinColours, IndexTables) {
    const Engine::Color A = Engine::Color::Red(), B = Engine::Color::Green(), C = Engine::Color::Blue();
    struct Row {
        const char* name;
        bool firstColorOneStep;
        bool allColorsInPeriod;
        std::vector<Engine::Color> points;  // from point 0
    };
    // With step 2, plain colouring takes colour (p / 2) % 3: point 5 gives 2, C, and point 6 wraps
    // to A. With the first colour on one step the period is 5 points. Either all colours share it
    // (A, then B and C twice each), or A is followed by four points of a single colour, B in the
    // first period and C in the second.
    const Row rows[] = {
        {"plain, step 2", false, false, {A, A, B, B, C, C, A}},
        {"first one step, all colours in a period", true, true, {A, B, B, C, C, A, B, B, C, C}},
        {"first one step, a colour per period", true, false, {A, B, B, B, B, A, C, C, C, C}},
    };
    for (const Row& row : rows) {
        SkinDef skin;
        skin.colors = {A, B, C};
        skin.colorChangeStep = 2;
        skin.firstColorOneStep = row.firstColorOneStep;
        skin.allColorsInPeriod = row.allColorsInPeriod;
        // The colour fields are set before OnInit, so whatever it prepares from them fits this
        // row.
        skin.OnInit();
        for (std::size_t p = 0; p < row.points.size(); ++p) {
            EXPECT_EQ(skin.GetRenderPointColor(static_cast<int>(p)), row.points[p]) << row.name << ", point " << p;
        }
    }
}

TEST_F(SkinCatalogueTest, HeadRotationByAnimation) {
    // Moves the clock off zero first, so that the expected values below depend on real time and
    // frame length.
    Step(5, 0.1f);
    const float t = Engine::Time::ScaledTime();
    const float dt = Engine::Time::DeltaTime();
    struct Row {
        const char* name;
        SkinDef::HeadAnimation animation;
        float before;
        float after;
    };
    // None ignores the old angle and gives 0. One direction adds speed times frame time to it:
    // with a frame of 0.1 s, 1.0 becomes 1.3. Sine also ignores the old angle, here 7.0, and maps
    // the sine from -1..1 onto -0.4..0.4, so a sine of 0 gives 0 and a sine of 1 gives 0.4.
    const Row rows[] = {
        {"none resets", SkinDef::HeadAnimation::None, 1.2f, 0.0f},
        {"one direction turns on", SkinDef::HeadAnimation::RotateOneDirection, 1.0f, 1.0f + 3.0f * dt},
        {"sine swings in its range", SkinDef::HeadAnimation::RotateSine, 7.0f,
         -0.4f + 0.8f * (0.5f + 0.5f * std::sin(t * 3.0f))},
    };
    for (const Row& row : rows) {
        SkinDef skin;
        skin.headAnimation = row.animation;
        skin.headRotationSpeed = 3.0f;
        skin.headRotationSinRange = Framework::RangedFloat(-0.4f, 0.4f);
        float r = row.before;
        skin.GetHeadRotation(r);
        EXPECT_NEAR(r, row.after, 1e-5f) << row.name;
    }
    // Guards the rows above: with a frame time of 0 the turning row would expect its own starting
    // value and pass without any turning.
    EXPECT_GT(t, 0.3f);
    EXPECT_GT(dt, 0.05f);
}

TEST_F(SkinCatalogueTest, ASnakesSkinReturnedTwiceIsLoggedAndThePoolKeepsOneCopy) {
    // The pool is static and shared by the whole process, so it is set up anew here and again at
    // the end, keeping this test's skins out of others.
    Arena::RuntimeSnakeSkin::InitStatic();
    auto& pool = Arena::RuntimeSnakeSkin::pool();
    Arena::RuntimeSnakeSkin* skin = pool.Get();
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->InPool());
    // Gives the skin a definition, so that the null check after Dispose shows a real clearing and
    // not a field that was empty all along.
    skin->skinDef = Engine::Ref<SkinDef>(db.GetSkin(13));
    pool.Dispose(skin);
    EXPECT_TRUE(skin->InPool());
    EXPECT_EQ(skin->skinDef.Get(), nullptr) << "cleared on return";
    ExpectError("Object RuntimeSnakeSkin(inPool=True, hat=False) is already in the pool!");
    // The second return must only log. If it stored the pointer again, two later Gets could hand
    // the same object to two snakes.
    pool.Dispose(skin);
    // Ten ready, each handed out once before any comes back twice.
    std::vector<Arena::RuntimeSnakeSkin*> taken;
    for (int i = 0; i < Arena::RuntimeSnakeSkin::ReadyInstances; ++i) taken.push_back(pool.Get());
    // Compares every pair, since a double entry need not come out in neighbouring calls.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        for (std::size_t j = i + 1; j < taken.size(); ++j) EXPECT_NE(taken[i], taken[j]);
    }
    for (auto* s : taken) pool.Dispose(s);
    Arena::RuntimeSnakeSkin::InitStatic();
}

}  // namespace
}  // namespace Shell::Testing
