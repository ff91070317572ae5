#pragma once
// What the two challenge models (ChallengeBase.h with id tags, and the older
// StringTagChallenges.h) do alike, written once: the arithmetic of a
// condition and of a challenge's progress, tag matching, the runtime copy of
// a set, and the glue between a set's achieved record and its file. Only the
// two models include this; their public types stay their own.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/assets/Resources.h"
#include "shared_data/challenges/AchievedChallengesFile.h"

namespace SharedDataSystem::ChallengeModelCommon {

// Differences of two ints can leave the int range; they are worked out wide
// and clamped, so extreme edited targets cannot overflow.
inline int Clamped(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Each model has its own condition enum, both with GreaterEqual and LessEqual.
// A value outside the enum never holds and is no distance from anything.
template <typename Condition>
bool ConditionHolds(Condition condition, std::int64_t value, std::int64_t reference) {
    switch (condition) {
        case Condition::GreaterEqual: return value >= reference;
        case Condition::LessEqual: return value <= reference;
    }
    return false;
}

// How far `value` still is from the target (0 once the condition holds).
template <typename Condition>
int PointsDifference(Condition condition, std::int64_t value, std::int64_t reference) {
    switch (condition) {
        case Condition::GreaterEqual: return value <= reference ? Clamped(reference - value) : 0;
        case Condition::LessEqual: return value >= reference ? Clamped(value - reference) : 0;
    }
    return 0;
}

// How far the variable's default is from the target.
template <typename Condition>
int TotalPointsDifference(Condition condition, std::int64_t defaultValue, std::int64_t reference) {
    switch (condition) {
        case Condition::GreaterEqual:
        case Condition::LessEqual:
            return Clamped(reference >= defaultValue ? reference - defaultValue : defaultValue - reference);
    }
    return 0;
}

// The share of the way from the defaults to the targets, over the conditions
// that have a reference; 1 with no condition or no distance to cover.
template <typename Conditions>
float Progress(const Conditions& conditions) {
    if (conditions.empty()) return 1.0f;
    std::int64_t total = 0;
    std::int64_t done = 0;
    for (const auto& c : conditions) {
        if (!c.metric) continue;
        const int t = c.GetTotalPointsDifference();
        total += t;
        done += std::min(c.GetPointsDifference(), t);
    }
    if (total == 0) return 1.0f;
    return 1.0f - static_cast<float>(done) / static_cast<float>(total);
}

template <typename Challenge, typename TagList>
bool HasAnyTag(const Challenge& challenge, const TagList& tags) {
    for (const auto& tag : tags) {
        if (challenge.HasTag(tag)) return true;
    }
    return false;
}

// Each declared metric's reference under each of its tags.
template <typename Definitions, typename Owner, typename TagMap>
void IndexMetricsByTag(Definitions& metrics, Owner* owner, TagMap& tagToMetric) {
    tagToMetric.clear();
    for (auto& m : metrics) {
        m._owner = owner;
        for (const auto& tag : m.tags) tagToMetric[tag].push_back(m.metric);
    }
}

// With no tag, every declared metric back to its default and an empty list;
// otherwise the tags' variables, in tag order.
template <typename Ref, typename Definitions, typename TagMap, typename TagList>
std::vector<Ref*> MetricsOfTags(Definitions& metrics, const TagMap& tagToMetric, const TagList& tags) {
    std::vector<Ref*> out;
    if (tags.empty()) {
        for (auto& m : metrics) {
            if (m.metric) m.metric->SetDefault();
        }
        return out;
    }
    for (const auto& tag : tags) {
        const auto it = tagToMetric.find(tag);
        if (it == tagToMetric.end()) continue;
        for (const auto& ref : it->second) out.push_back(ref.get());
    }
    return out;
}

// A deep copy of a set for run time, or null (logged) when it cannot be made.
template <typename Set>
std::unique_ptr<Set> RuntimeCopyOf(const Set& set) {
    Engine::SettingsAsset* clone = set.CloneAsset_();
    auto* copy = dynamic_cast<Set*>(clone);
    if (copy == nullptr) {
        delete clone;
        Engine::Log::Error(Engine::Format("{0} can't be copied for run time", set.GetType().Name()));
        return nullptr;
    }
    return std::unique_ptr<Set>(copy);
}

template <typename Id>
std::vector<Id> StoredIds(const Engine::Json::Value& json) {
    if constexpr (std::is_same_v<Id, std::string>) return AchievedChallengesFile::TextIds(json);
    else return AchievedChallengesFile::NumericIds(json);
}

// Reads the set's file into its record. A read or corrupt (set aside) file
// gives the record its ids and then runs `markStored`; failures are logged.
// Afterwards the record always exists.
template <typename Record, typename MarkStored>
void ReadAchievedRecord(AchievedChallengesFile& file, std::string_view path, std::optional<Record>& record,
                        MarkStored&& markStored) {
    using Id = std::decay_t<decltype(*record->achieved.begin())>;
    try {
        const AchievedChallengesFile::ReadResult read = file.Read(path);
        if (read.status == AchievedChallengesFile::ReadStatus::Read ||
            read.status == AchievedChallengesFile::ReadStatus::Corrupt) {
            if (!record) record.emplace();
            for (Id& id : StoredIds<Id>(read.json)) record->achieved.Add(id);
            markStored();
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::FullDescription(e));
    }
    if (!record) record.emplace();
}

// Writes the record that `fillRecord` returns (it may throw to refuse the
// write); failures are logged and leave the old file.
template <typename FillRecord>
void WriteAchievedRecord(AchievedChallengesFile& file, std::string_view path, FillRecord&& fillRecord) {
    try {
        const Engine::Json::WriteResult json = Engine::Json::ToText(fillRecord());
        if (!json.ok) {
            Engine::Log::Error(json.error);
            return;
        }
        file.Write(path, json.text);
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::FullDescription(e));
    }
}

// Marks the challenges whose ids the record holds as achieved. Every listed
// challenge that `counts` is reset first; of two with one id the later is
// logged and left out; ids of no challenge are logged.
template <typename ChallengeList, typename IdSet, typename Counts, typename MarkAchieved>
void MarkStoredAchievements(const ChallengeList& challenges, const IdSet& achieved, Counts&& counts,
                            MarkAchieved&& markAchieved) {
    using Challenge = typename ChallengeList::value_type::element_type;
    using Id = std::decay_t<decltype(std::declval<Challenge&>().UniqueId())>;
    std::unordered_map<Id, Challenge*> byId;
    for (const auto& c : challenges) {
        if (!c || !counts(*c)) continue;
        if (byId.contains(c->UniqueId())) {
            Engine::Log::Error(
                Engine::Format("Found duplicated challenge id '{0}' name '{1}'", c->UniqueId(), c->Name()));
            continue;
        }
        c->Reset();
        byId.emplace(c->UniqueId(), c.get());
    }
    for (const Id& id : achieved) {
        const auto it = byId.find(id);
        if (it != byId.end()) markAchieved(*it->second);
        else Engine::Log::Warning("Found achieved challenge which is not supported by current game version");
    }
}

}  // namespace SharedDataSystem::ChallengeModelCommon
