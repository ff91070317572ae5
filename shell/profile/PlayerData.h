#pragma once
// The player's profile: skin, hat, unlocked skins, horns, best score, daily
// reward, nickname, per-skin advert progress, menu badges and the saved game
// and shared variables, kept in "profile.dat" in the persistent folder.
//
// Using it: resolve the asset (the loading state registers it), read and
// change the record through Data(), then call Save() yourself. Horns change
// only through AddHorns and TrySpendHorns.
//
//   PlayerData& profile = *ServiceLocator::Resolve<PlayerData>();
//   if (profile.Data().TrySpendHorns(price)) { profile.Data().UnlockSkin(id); profile.Save(); }
//
// The file, version 4 (all integers int32 little-endian):
//
//   offset 0        4 (the version)
//   offset 4        A, then A bytes: compact JSON of PlayerInfoData, keys in
//                   declaration order {"skin":32,"hatId":0,...}
//   offset 8 + A    B, then B bytes: the game-variable container
//                   {"items":[{"id":"PlayerLevel","value":"1"}]}
//   offset 12+A+B   C, then C bytes: the shared-variable container, same shape
//
// and nothing after it. Version 3 files end after block 2 (the shared
// variables keep their values); any version above 4 is read as 4 and what
// follows its third block is ignored. Files below version 3 held a binary
// record that no build can read: they are set aside like a damaged file.
//
// Reading is bounds-checked and goes block by block, each into a scratch
// value applied only when it decodes whole:
// - a file under 8 bytes, a length of block 1 that does not fit, block 1
//   that is not a JSON object, or an old version: the file is moved aside,
//   and play starts with a new profile (the first-start values, saved);
// - a bad length or bad JSON in block 2 or 3, or bytes after the last block:
//   block 1 is kept (and any block that did decode), a copy of the file is
//   set aside before the next save can replace it, and the error is logged;
// - a field of the wrong kind keeps its default with a warning; the hat
//   indicator is clamped to 0..2; a negative horn count loads as 0.
// Whenever a file was set aside, Notice() holds what the main menu tells the
// player once it opens, naming the kept copy.
//
// Two clocks, never mixed: `lastPlayDate` is local wall-clock Unix seconds;
// `nextDailyReward`, `lastFreeHornsWatchedAdsTime` and
// `lastAdForSkinWatchedTime` are UTC seconds since 0001-01-01
// (TimeUtils::GetTotalSecondsNow).
//
// After every load: the session's best score is published, a legacy level is
// carried into "PlayerLevel", and whole days since `lastPlayDate` (truncated;
// an anchor in the future counts none) advance or break the run of
// consecutive days. A profile asset whose containers lack "PlayerLevel" or
// "PlayedConsecutiveDays" logs an error and skips those two steps only.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena/world/WorldServices.h"
#include "engine/io/Json.h"
#include "framework/data/JsonDataStorage.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/ISharedVar.h"
#include "shared_data/variables/ProfileVariables.h"
#include "shell/menu/MenuServices.h"
#include "shell/profile/ClampedEnumJson.h"
#include "shell/profile/DataFileNotice.h"

namespace Shell {

// The main menu's new-hat indicator.
enum class PlayerIndicatorState : std::int32_t { Disabled = 0, Ready = 1, Consumed = 2 };

}  // namespace Shell

template <>
struct Engine::Json::ValueTraits<Shell::PlayerIndicatorState>
    : Shell::ClampedEnumJson<Shell::PlayerIndicatorState, 0, 2> {};

namespace Shell {

class PlayerData : public Framework::JsonDataStorage, public Arena::IPlayerProfile, public IPlayerBestScore {
    SA_SETTINGS(PlayerData, "Shell.PlayerData", Framework::JsonDataStorage, Arena::IPlayerProfile, IPlayerBestScore)

public:
    static constexpr std::int32_t Version = 4;
    static constexpr const char* AssetName = "PlayerData";
    static constexpr const char* FileName = "profile.dat";
    // The first start: the skin worn and the daily reward one day ahead.
    static constexpr int FirstStartSkin = 32;
    static constexpr std::int64_t DailyRewardDelaySeconds = 86'400;

    using IndicatorState = PlayerIndicatorState;

    class SkinData {
    public:
        int skinId = 0;
        int numWatchedAds = 0;
        SA_JSON_FIELDS(SkinData, skinId, numWatchedAds)
    };

    class PlayerInfoData {
    public:
        int skin = 0;
        std::uint32_t hatId = 0;
        int numPlays = 0;
        int bestScore = 0;
        std::int64_t lastPlayDate = 0;  // local Unix seconds
        bool shouldReceiveRewardForLevelComplete = false;
        int level = 0;  // legacy; carried into "PlayerLevel" at load and kept 0
        int playConsequentDays = 0;
        std::int64_t nextDailyReward = 0;              // UTC seconds since 0001-01-01
        std::int64_t lastFreeHornsWatchedAdsTime = 0;  // same clock
        bool skinsMenuOpenedAfterNewSkin = false;
        IndicatorState hatsMenuIndicator = IndicatorState::Disabled;
        std::vector<int> unlockedSkins{0, 1};
        std::vector<SkinData> _numWatchedAdsForSkin;
        std::string playerName;
        std::int64_t lastAdForSkinWatchedTime = 0;  // same clock as nextDailyReward

        int NumHorns() const { return numHorns; }
        // Adds n >= 0, stopping at the largest int; a negative n is refused
        // with an error.
        void AddHorns(int n);
        // Takes cost >= 0 when the player has that many; false, and nothing
        // taken, when short (or for a negative cost).
        bool TrySpendHorns(int cost);

        // The first entry of the skin, or null.
        SkinData* FindSkinData(int skinId);
        // Appends (skinId, 0) without looking for one; the reference lasts
        // until the list grows again.
        SkinData& RegisterDefaultSkinData(int skinId);
        // Appends the id unless it is there.
        void UnlockSkin(int skinId);

        // nextDailyReward is strictly before now.
        bool HasDailyReward() const;
        // Next day of the week of rewards (6 wraps to 0), the horns, and the
        // next reward one day from now. Does not save.
        void RegisterDailyRewardReceived(int addHorns);
        // Seconds until the next reward, never negative.
        int GetNextDailyRewardSeconds() const;

    private:
        friend class PlayerData;  // a negative stored count loads as 0
        int numHorns = 0;

    public:
        SA_JSON_FIELDS(PlayerInfoData, skin, hatId, numPlays, bestScore, lastPlayDate,
                       shouldReceiveRewardForLevelComplete, level, numHorns, playConsequentDays, nextDailyReward,
                       lastFreeHornsWatchedAdsTime, skinsMenuOpenedAfterNewSkin, hatsMenuIndicator, unlockedSkins,
                       _numWatchedAdsForSkin, playerName, lastAdForSkinWatchedTime)
    };

    PlayerData() { dataPath = FileName; }
    PlayerData(const PlayerData&) = default;

    // Loads first when needed.
    PlayerInfoData& Data();
    // hatId = id, then saved.
    void SetHat(std::uint32_t id);

    // The saved variables (UseGameContainers fills them for the game).
    SharedDataSystem::SerializedVariablesContainer& VariablesData() { return _variables._variablesData; }
    SharedDataSystem::SerializedSharedVarsContainer& SharedVariablesToSave() {
        return _variables._sharedVariablesToSave;
    }
    // Fills both containers: the "PlayerLevel" game variable; the shared
    // "PlayerLevel" and "PlayedConsecutiveDays", then SavedTotals in order.
    void UseGameContainers(SharedDataSystem::GameVariableBase* playerLevelAsset);
    // The other persistent counters and the day's games, by their item ids.
    static std::span<const std::pair<std::string_view, SharedDataSystem::ISharedVar*>> SavedTotals();
    // Registers the resources "PlayerLevel" (the game variable, default 1)
    // and "PlayerData" (this asset with UseGameContainers), for
    // Resources::Load<PlayerData>(PlayerData::AssetName).
    static void RegisterResources();

    // Set when a load set the file (or a copy) aside; the main menu takes it.
    DataFileNoticeSlot& Notice() { return _notice; }

    // The arena's view. Save() writes the whole profile (as JsonDataStorage::Save).
    int SkinId() const override { return _data.skin; }
    std::uint32_t HatId() const override { return _data.hatId; }
    std::string PlayerName() const override { return _data.playerName; }
    void AddPlay() override {
        if (_data.numPlays < std::numeric_limits<int>::max()) ++_data.numPlays;
    }
    void Save() override { JsonDataStorage::Save(); }
    // The menus' view: the best session score (the loading state loads the
    // profile before any menu exists).
    int BestScore() const override { return _data.bestScore; }
    // The same save, telling whether it was written.
    bool TrySave() { return JsonDataStorage::Save(); }

    // The asset's editor data: {"dataPath":"profile.dat"}.
    SA_JSON_FIELDS(PlayerData, dataPath)

protected:
    void CreateDataInstance() override;
    void Deserialize(std::span<const std::uint8_t> bytes) override;
    std::optional<Engine::Bytes> Serialize() override;
    void OnFirstTimeLoaded() override;
    void OnDataLoaded() override;

private:
    void RunDayAndLevelSteps();

    PlayerInfoData _data;
    SharedDataSystem::ProfileVariables _variables;
    DataFileNoticeSlot _notice;
    bool _startAfresh = false;  // block 1 could not be used
};

}  // namespace Shell
