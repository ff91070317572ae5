#include "framework/utils/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace Framework::Utils {
namespace {

class PlayerPrefsTest : public Engine::Testing::EngineTest {
protected:
    PlayerPrefsTest() : store(std::make_unique<Engine::Preferences>(folder.File("prefs.json"))) { store->Load(); }

    // A new run: a fresh store over the same file.
    void Restart() {
        store = std::make_unique<Engine::Preferences>(folder.File("prefs.json"));
        store->Load();
    }

    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::Preferences> store;
};

TEST_F(PlayerPrefsTest, BoolIsStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    PlayerPrefBool consent(*store, "Consent", true);
    EXPECT_TRUE(consent.Value());
    EXPECT_FALSE(store->HasKey("Consent"));  // creating and reading write nothing

    consent = false;
    EXPECT_FALSE(consent);
    EXPECT_EQ(store->GetInt("Consent", -1), 0);
    consent.SetValue(true);
    EXPECT_EQ(store->GetInt("Consent", -1), 1);

    for (const std::int32_t stored : {2, -1, 0}) {
        store->SetInt("Consent", stored);
        EXPECT_FALSE(consent.Value()) << stored;
    }
    // A string under the key is not an integer: the default answers.
    store->SetString("Consent", "1");
    EXPECT_TRUE(consent.Value());
    PlayerPrefBool offByDefault(*store, "Consent", false);
    EXPECT_FALSE(offByDefault.Value());
}

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    {
        PlayerPrefBool firstLaunch(*store, "FirstLaunch", true);
        PlayerPrefInt games(*store, "RateUsGames", 3);
        PlayerPrefString group(*store, "ABGroup", "");
        firstLaunch = false;
        games = 11;
        group = "B";
        EXPECT_FALSE(store->IsDirty());  // every write saved at once
    }
    Restart();
    PlayerPrefBool firstLaunch(*store, "FirstLaunch", true);
    PlayerPrefInt games(*store, "RateUsGames", 3);
    PlayerPrefString group(*store, "ABGroup", "");
    EXPECT_FALSE(firstLaunch);
    EXPECT_EQ(static_cast<std::int32_t>(games), 11);
    EXPECT_EQ(group.Value(), "B");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDefaults) {
    PlayerPrefInt best(*store, "BestScore", 5);
    best.DeleteKey();  // missing: nothing happens
    EXPECT_FALSE(best.HasKey());
    best = 40;
    EXPECT_TRUE(best.HasKey());
    best.DeleteKey();
    EXPECT_FALSE(best.HasKey());
    EXPECT_EQ(best.Value(), 5);

    // The default belongs to the handle, not to the store.
    best.SetDefault(9);
    EXPECT_EQ(best.Value(), 9);
    EXPECT_FALSE(store->HasKey("BestScore"));

    // Two handles on one key see each other at once.
    PlayerPrefString a(*store, "Name", "a");
    PlayerPrefString b(*store, "Name", "b");
    a = "snake";
    EXPECT_EQ(b.Value(), "snake");
    b.SetKey("Other");
    EXPECT_EQ(b.Value(), "b");
}

}  // namespace
}  // namespace Framework::Utils
