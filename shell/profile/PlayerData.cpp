/*
 * Keeps the player's profile: a JSON record and two variable containers, written as a version
 * followed by three length-prefixed blocks. A failure up to block 1 throws, while later damage
 * leaves in place what could be read; _startAfresh carries that difference from Deserialize to
 * OnDataLoaded, which builds a new profile or goes on with the loaded one. UseGameContainers
 * belongs before the load, since saved variables are read into the containers and
 * RunDayAndLevelSteps looks items up there by name.
 */
#include "shell/profile/PlayerData.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string_view>

#include "arena/world/GameWorldNew.h"
#include "engine/assets/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtils.h"
#include "shared_data/variables/SerializedVariables.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/FakeNames.h"

namespace Shell {
namespace {

constexpr Engine::LogTag Tag{"[PlayerData] "};
constexpr std::size_t HeaderSize = 8;  // the version and A

using Framework::Utils::TimeUtils;
using SharedDataSystem::ProfileVariables;

// No bounds check: the caller has to know that four bytes follow the offset. The value is built in
// an unsigned integer, so a set top bit is no overflow, and FF FF FF FF comes out as -1.
std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(u);
}

void WriteInt32(Engine::Bytes& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The length counts bytes, not characters, and is checked before anything is written, so a refused
// block adds nothing to the output. An empty text gives four zero bytes.
void WriteBlock(Engine::Bytes& out, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Engine::InvalidOperationError("A profile block is too long for its length field");
    }
    WriteInt32(out, static_cast<std::int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The block whose length field starts at `offset`, moving `offset` past it;
// none, with the reason, when the field or the block does not fit.
std::optional<std::string_view> NextBlock(std::span<const std::uint8_t> bytes, std::size_t& offset, int number,
                                          std::string& error) {
    // The offset must not exceed the size, or this unsigned subtraction would wrap to a huge
    // number. A failed call leaves the offset as it was, which keeps that true for the next one.
    if (bytes.size() - offset < 4) {
        error = Engine::Format("the file ends before the length of block {0} ({1} bytes)", number, bytes.size());
        return std::nullopt;
    }
    const std::int32_t length = ReadInt32(bytes, offset);
    const std::size_t remaining = bytes.size() - offset - 4;
    // In a 20-byte file with the length field at offset 4, 12 bytes remain: a length of 13 is
    // refused, while 12 is taken from offset 8 and moves the offset to 20.
    if (length < 0 || static_cast<std::size_t>(length) > remaining) {
        error = Engine::Format("block {0} claims {1} bytes where {2} remain", number, length, remaining);
        return std::nullopt;
    }
    const std::string_view text = Engine::AsText(bytes.subspan(offset + 4, static_cast<std::size_t>(length)));
    offset += 4 + static_cast<std::size_t>(length);
    return text;
}

// A variables block into its container: whole or not at all for the JSON,
// then per id; false only when the JSON does not decode.
template <typename Container>
bool ApplyVariablesBlock(Container& container, std::string_view json, int number, std::string& error) {
    SharedDataSystem::SerializedVariableDataListProxy list;
    std::string parseError;
    if (!SharedDataSystem::Detail::ParseVariablesJson(json, list, parseError)) {
        error = Engine::Format("block {0} is not a variables list: {1}", number, parseError);
        return false;
    }
    std::string fillError;
    if (!container.FillFromSerializedProxyList(list, fillError)) {
        Tag.Warning(Engine::Format("Some saved variables of block {0} kept their values: {1}", number, fillError));
    }
    return true;
}

// A DateTime of local Unix seconds, held inside the calendar's range so that
// a damaged anchor still compares the right way round.
Engine::DateTime ClampedUnixTime(std::int64_t seconds) {
    // The division rounds toward zero and so pulls both limits inward; going back from seconds to
    // ticks then cannot pass MinTicks or MaxTicks.
    constexpr std::int64_t MinSeconds =
        (Engine::DateTime::MinTicks - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
    constexpr std::int64_t MaxSeconds =
        (Engine::DateTime::MaxTicks - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
    return TimeUtils::FromUnixTime(std::clamp(seconds, MinSeconds, MaxSeconds));
}

}  // namespace

// --- the record ------------------------------------------------------------

void PlayerData::PlayerInfoData::AddHorns(int n) {
    if (n < 0) {
        Tag.Error(Engine::Format("AddHorns({0}) refused: horns are taken only by TrySpendHorns", n));
        return;
    }
    // Compares with the room left instead of adding first, as the sum could overflow. With
    // 2147483640 horns and n = 10 the room is 7, so the count stops at 2147483647. This relies on
    // numHorns not being negative, which Deserialize ensures for loaded records.
    numHorns = n > std::numeric_limits<int>::max() - numHorns ? std::numeric_limits<int>::max() : numHorns + n;
}

bool PlayerData::PlayerInfoData::TrySpendHorns(int cost) {
    if (cost < 0) {
        Tag.Error(Engine::Format("TrySpendHorns({0}) refused: a cost is never negative", cost));
        return false;
    }
    if (cost > numHorns) return false;
    numHorns -= cost;
    return true;
}

PlayerData::SkinData* PlayerData::PlayerInfoData::FindSkinData(int skinId) {
    for (SkinData& data : _numWatchedAdsForSkin) {
        if (data.skinId == skinId) return &data;
    }
    return nullptr;
}

// Appends without looking for an existing entry, so call it only after FindSkinData returned null;
// a second entry for the same skin would be hidden behind the first. The returned reference points
// into the list, so changes through it go into the record.
PlayerData::SkinData& PlayerData::PlayerInfoData::RegisterDefaultSkinData(int skinId) {
    _numWatchedAdsForSkin.push_back(SkinData{skinId, 0});
    return _numWatchedAdsForSkin.back();
}

void PlayerData::PlayerInfoData::UnlockSkin(int skinId) {
    if (std::find(unlockedSkins.begin(), unlockedSkins.end(), skinId) == unlockedSkins.end()) {
        unlockedSkins.push_back(skinId);
    }
}

bool PlayerData::PlayerInfoData::HasDailyReward() const { return nextDailyReward < TimeUtils::GetTotalSecondsNow(); }

// The count runs from 0 to 6 and starts over: from 6 it goes to 7 and is at once set to 0. The
// delay is counted from now, not from the time the reward fell due, so a late pick-up moves the
// next one as well.
void PlayerData::PlayerInfoData::RegisterDailyRewardReceived(int addHorns) {
    playConsequentDays += 1;
    if (playConsequentDays > 6) playConsequentDays = 0;
    AddHorns(addHorns);
    nextDailyReward = TimeUtils::GetTotalSecondsNow() + DailyRewardDelaySeconds;
}

int PlayerData::PlayerInfoData::GetNextDailyRewardSeconds() const {
    const std::int64_t left = nextDailyReward - TimeUtils::GetTotalSecondsNow();
    if (left <= 0) return 0;
    return left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(left);
}

// --- the asset -------------------------------------------------------------

PlayerData::PlayerInfoData& PlayerData::Data() {
    LoadData();
    return _data;
}

void PlayerData::SetHat(std::uint32_t id) {
    // Loads first, since a load after the change would replace the record and lose the hat.
    LoadData();
    _data.hatId = id;
    JsonDataStorage::Save();
}

// Rebuilds both lists from nothing, so calling it again leaves no double entries.
// RunDayAndLevelSteps looks up the level and day-count items by the same constants and skips its
// work when one is missing.
void PlayerData::UseGameContainers(SharedDataSystem::GameVariableBase* playerLevelAsset) {
    using SharedDataSystem::Variables::Generated::SharedVars;
    VariablesData().variables.clear();
    VariablesData().variables.emplace_back(std::string(ProfileVariables::PlayerLevelItem), playerLevelAsset);
    VariablesData().OnAfterDeserialize();
    SharedVariablesToSave().variables.clear();
    SharedVariablesToSave().variables.emplace_back(std::string(ProfileVariables::PlayerLevelItem),
                                                   SharedVars::Persistent::PlayerLevel.ID());
    SharedVariablesToSave().variables.emplace_back(std::string(ProfileVariables::PlayedConsecutiveDaysItem),
                                                   SharedVars::Persistent::PlayedConsecutiveDays.ID());
    // The totals the challenges count over more than one game: without them a
    // restart would take back a hat's or a level's progress.
    for (const auto& [item, variable] : SavedTotals()) {
        SharedVariablesToSave().variables.emplace_back(std::string(item), variable->ID());
    }
}

std::span<const std::pair<std::string_view, SharedDataSystem::ISharedVar*>> PlayerData::SavedTotals() {
    using SharedDataSystem::Variables::Generated::SharedVars;
    // Static, so the returned span stays valid after the call. The 7 must match the rows: a larger
    // count would leave a null pointer at the end, which UseGameContainers would dereference. The
    // two GamesPlayed variables need different item names, as one is persistent and the other per
    // day.
    static const std::array<std::pair<std::string_view, SharedDataSystem::ISharedVar*>, 7> totals{{
        {"CollectedFood", &SharedVars::Persistent::CollectedFood},
        {"KilledEnemies", &SharedVars::Persistent::KilledEnemies},
        {"CollectedDollars", &SharedVars::Persistent::CollectedDollars},
        {"NumNameChanges", &SharedVars::Persistent::NumNameChanges},
        {"GamesPlayed", &SharedVars::Persistent::GamesPlayed},
        {"NumSkinChanges", &SharedVars::Persistent::NumSkinChanges},
        {"GamesPlayedToday", &SharedVars::PerDay::GamesPlayed},
    }};
    return totals;
}

void PlayerData::RegisterResources() {
    Engine::Resources::RegisterSettings("PlayerLevel", [] {
        auto level = std::make_unique<SharedDataSystem::IntVariable>(1);
        level->SetName("PlayerLevel");
        return level;
    });
    Engine::Resources::RegisterSettings(AssetName, [] {
        auto profile = std::make_unique<PlayerData>();
        profile->UseGameContainers(Engine::Resources::Load<SharedDataSystem::IntVariable>("PlayerLevel"));
        return profile;
    });
}

void PlayerData::CreateDataInstance() { _data = PlayerInfoData{}; }

std::optional<Engine::Bytes> PlayerData::Serialize() {
    // Invalid UTF-8 in a name is written as U+FFFD, so it cannot stop a save.
    const Engine::Json::WriteResult record = Engine::Json::ToText(_data);
    if (!record.ok) throw Engine::InvalidOperationError(record.error);
    const std::string variables = _variables._variablesData.ToJson();
    const std::string shared = _variables._sharedVariablesToSave.ToJson();
    Engine::Bytes out;
    // 16 is the version and three length fields of 4 bytes each, which makes the reserved size
    // exact.
    out.reserve(16 + record.text.size() + variables.size() + shared.size());
    WriteInt32(out, Version);
    WriteBlock(out, record.text);
    WriteBlock(out, variables);
    WriteBlock(out, shared);
    return out;
}

void PlayerData::Deserialize(std::span<const std::uint8_t> bytes) {
    // Until block 1 is applied, any way out of here starts a new profile.
    _startAfresh = true;
    if (bytes.size() < 4) {
        throw Engine::FormatError(Engine::Format("The profile file is {0} bytes long, too short for its version",
                                                 bytes.size()));
    }
    const std::int32_t version = ReadInt32(bytes, 0);
    if (version < 3) {
        throw Engine::FormatError(Engine::Format(
            "The profile file has version {0}, whose binary form this game cannot read", version));
    }
    if (bytes.size() < HeaderSize) {
        throw Engine::FormatError(Engine::Format("The profile file is {0} bytes long, too short for its first block",
                                                 bytes.size()));
    }
    std::size_t offset = 4;
    std::string error;
    const std::optional<std::string_view> block1 = NextBlock(bytes, offset, 1, error);
    if (!block1) throw Engine::FormatError("The profile file's " + error);

    // A fresh record and not _data: absent keys get the defaults, and if the text is refused _data
    // has not been touched.
    PlayerInfoData record;
    const Engine::Json::ReadResult read = Engine::Json::ReadOver(*block1, record);
    if (read.Failed()) throw Engine::FormatError("The profile's block 1 is not a profile record: " + read.error);
    if (!read.Ok()) Tag.Warning("Some profile fields kept their defaults: " + read.Describe());
    if (record.numHorns < 0) {
        Tag.Warning(Engine::Format("The profile held {0} horns; it loads with 0", record.numHorns));
        record.numHorns = 0;
    }
    _data = std::move(record);
    _startAfresh = false;

    // From here a damaged part costs only itself: what decoded stays.
    std::string damage;
    const std::optional<std::string_view> block2 = NextBlock(bytes, offset, 2, damage);
    bool located = block2.has_value();
    // If the JSON does not decode, block 2 still counts as located, because its length was good
    // and the offset already stands at block 3. Only a bad length makes the rest unreachable.
    if (block2) ApplyVariablesBlock(_variables._variablesData, *block2, 2, damage);
    // A version 3 file has two blocks, so the third is looked for from version 4 on.
    if (located && version >= 4) {
        std::string blockError;
        const std::optional<std::string_view> block3 = NextBlock(bytes, offset, 3, blockError);
        located = block3.has_value();
        if (block3) ApplyVariablesBlock(_variables._sharedVariablesToSave, *block3, 3, blockError);
        if (!blockError.empty()) damage = damage.empty() ? blockError : damage + "; " + blockError;
    }

    if (!damage.empty()) {
        Tag.Error("The profile file is damaged: " + damage + "; what could be read is kept");
        KeepCopyAside(bytes);
    } else if (located && version <= Version && offset != bytes.size()) {
        // Not reached for versions above the current one, which may carry blocks this code does
        // not know.
        Tag.Warning(Engine::Format("The profile file has {0} bytes after its last block; the profile is kept",
                                   bytes.size() - offset));
        KeepCopyAside(bytes);
    }
}

// Sets five fields and leaves the others alone, so the record has to be a fresh one; that is why
// OnDataLoaded calls CreateDataInstance before this. The first daily reward is one full delay
// away.
void PlayerData::OnFirstTimeLoaded() {
    _data.nextDailyReward = TimeUtils::GetTotalSecondsNow() + DailyRewardDelaySeconds;
    _data.playerName = FakeNames::GetRandomPlayerName();
    _data.skin = FirstStartSkin;
    _data.unlockedSkins = {0, 1};
    _data.lastPlayDate = TimeUtils::GetUnixTimestampLocal();
}

void PlayerData::OnDataLoaded() {
    const bool startedAfresh = _startAfresh;
    _startAfresh = false;
    if (startedAfresh) {
        // The damaged file is aside: this is a first start, kept at once.
        CreateDataInstance();
        OnFirstTimeLoaded();
        JsonDataStorage::Save();
    }
    if (!SetAsidePath().empty()) {
        _notice.Set({dataPath, SetAsidePath(), startedAfresh, {}});
    } else {
        _notice.Clear();
    }

    // Comes after the branch above, so that a new profile passes on its own best score.
    Arena::GameSessionParams::score = _data.bestScore;
    RunDayAndLevelSteps();
    // The two lists cannot be missing from a record read from JSON: an absent
    // key keeps its default (an empty advert list, skins [0, 1]).
}

void PlayerData::RunDayAndLevelSteps() {
    // The missing entries are collected first, so that one error names them all and the steps run
    // with complete data or not at all.
    std::string missing;
    if (VariablesData().GetVariable<SharedDataSystem::IntVariable>(ProfileVariables::PlayerLevelItem) == nullptr) {
        missing = "the game variable \"PlayerLevel\"";
    }
    for (std::string_view item : {ProfileVariables::PlayerLevelItem, ProfileVariables::PlayedConsecutiveDaysItem}) {
        SharedDataSystem::SharedVarRef* ref = SharedVariablesToSave().GetVariable(item);
        if (ref == nullptr || !ref->IsValidReference()) {
            missing += (missing.empty() ? "" : ", ") + Engine::Format("the shared variable \"{0}\"", item);
        }
    }
    if (!missing.empty()) {
        Tag.Error("The profile asset lacks " + missing + "; the level carry-over and the day count are skipped");
        return;
    }
    Engine::DateTime anchor = ClampedUnixTime(_data.lastPlayDate);
    const std::int64_t nowSeconds = TimeUtils::GetUnixTimestampLocal();
    const Engine::DateTime now = ClampedUnixTime(nowSeconds);
    const std::int64_t before = anchor.Ticks();
    _variables.OnDataLoaded(_data.level, anchor, now);
    // A moved anchor is the sign that the date has to be renewed. The comparison starts from the
    // clamped value, so clamping alone does not rewrite lastPlayDate. The new date is only put
    // into the record here; writing it to the file is left to a later save.
    if (anchor.Ticks() != before) _data.lastPlayDate = nowSeconds;
}

}  // namespace Shell
