#pragma once
// A challenge set: a settings asset with the challenges of one kind, their
// tags, the declared metric variables with their metric tags, and the record
// of which challenges were achieved (stored in its own enciphered file, see
// AchievedChallengesFile.h). At run time the set works on a runtime copy
// made by InitRuntimeMode, so the edited asset itself never changes.
//
// The level and the hat challenge sets must each have their own file; their
// default paths differ, and a second set that reads or writes a path another
// set already uses is refused with an error.
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/utils/RandomHelper.h"
#include "framework/utils/SerializableCollections.h"
#include "shared_data/challenges/AchievedChallengesFile.h"
#include "shared_data/challenges/ChallengeBase.h"
#include "shared_data/challenges/ChallengeModelCommon.h"

namespace SharedDataSystem::SharedVariablesChallenges {

// Default file names of the game's two sets.
inline constexpr const char* LevelChallengesStoragePath = "Challenges.data";
inline constexpr const char* HatChallengesStoragePath = "HatChallenges.data";

using Tags = std::span<const Tag>;

class IChallengesData {
    SA_INTERFACE(IChallengesData, "SharedDataSystem.SharedVariablesChallenges.IChallengesData")

public:
    virtual ~IChallengesData() = default;

    virtual const std::vector<Tag>& MetricTags() const = 0;
    virtual const std::vector<Tag>& ChallengesTags() const = 0;
    virtual std::vector<SharedVarNumericRef*> GetAllMetrics(Tags tags) = 0;
    virtual std::vector<IChallenge*> Challenges() = 0;
    virtual void InitRuntimeMode() = 0;
    virtual void ResetChallenges(Tags tags) = 0;
    // The set takes the challenge, which must be of its challenge type.
    virtual IChallenge& AddRuntimeChallenge(std::unique_ptr<IChallenge> challenge, std::uint32_t uniqueId) = 0;
    virtual void ReadChallengesDataFromStorage() = 0;
    virtual void WriteChallengesDataToStorage() = 0;
    virtual std::uint32_t GetUniqueChallengeID() = 0;
};

// The ids of the achieved challenges; {"achieved":{"valueData":[...]}} as JSON.
struct AchievedChallengesData {
    using EngineSerializedHashSet_uint = Framework::Utils::EngineSerializedHashSet<std::uint32_t>;

    EngineSerializedHashSet_uint achieved;

    // The set always exists here; an existing one keeps its contents.
    void Init() {}
    void ClearAllAchievedChallenges() { achieved.Clear(); }
    // Empties the set, then adds the enabled and achieved ones in list order.
    template <typename T>
    void FillFromChallenges(const std::vector<std::unique_ptr<T>>& challenges) {
        achieved.Clear();
        for (const auto& c : challenges) {
            if (c && c->Enabled() && c->Achieved()) achieved.Add(c->UniqueId());
        }
    }

    SA_JSON_RECORD(AchievedChallengesData)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("achieved", self.achieved);
    }
};

template <typename T>
class ChallengesDataGeneric : public Framework::ResetableSettingsAsset, public IChallengesData {
    static_assert(std::is_base_of_v<ChallengeBase, T>, "a challenge set holds challenges");
    SA_TYPE(ChallengesDataGeneric, "SharedDataSystem.SharedVariablesChallenges.ChallengesDataGeneric",
            Framework::ResetableSettingsAsset, IChallengesData)

public:
    using AchievedChallengesData = SharedVariablesChallenges::AchievedChallengesData;
    using ChallengeList = std::vector<std::unique_ptr<T>>;

    // Relative to the persistent-data folder.
    std::string challengesDataStoragePath = LevelChallengesStoragePath;
    std::vector<Tag> metricTags;
    std::vector<Tag> challengesTags;

    ~ChallengesDataGeneric() override { DiscardRuntimeCopy(); }

    const std::vector<Tag>& MetricTags() const override { return metricTags; }
    const std::vector<Tag>& ChallengesTags() const override { return challengesTags; }

    // The runtime copy's list (the asset's own before a copy exists).
    const ChallengeList& ChallengesList() { return Runtime()._challenges; }

    std::vector<IChallenge*> Challenges() override {
        std::vector<IChallenge*> out;
        out.reserve(ChallengesList().size());
        for (const auto& c : ChallengesList()) out.push_back(c.get());
        return out;
    }

    // Editor content: the challenges and metric declarations of the asset.
    ChallengeList& EditorChallenges() { return _challenges; }
    std::vector<MetricDefinition>& EditorMetrics() { return _metrics; }
    // The runtime copy, once made; the asset itself before.
    ChallengesDataGeneric& Runtime() { return _runtimeData != nullptr ? *_runtimeData : *this; }
    bool IsRuntimeInstance() const { return _runtimeInstance; }
    const std::optional<AchievedChallengesData>& AchievedRecord() const { return _achievedChallengesData; }
    const AchievedChallengesFile& StorageFile() const { return _file; }

    void InitRuntimeMode() override {
        DiscardRuntimeCopy();
        std::unique_ptr<ChallengesDataGeneric> copy = ChallengeModelCommon::RuntimeCopyOf(*this);
        if (!copy) return;
        _runtimeCopy = std::move(copy);
        _runtimeCopy->OnEnable();
        _runtimeCopy->_runtimeInstance = true;
        _runtimeData = _runtimeCopy.get();
    }

    void ReadChallengesDataFromStorage() override {
        ChallengeModelCommon::ReadAchievedRecord(_file, challengesDataStoragePath, _achievedChallengesData,
                                                 [this] { MarkStoredAchievements(); });
    }

    void WriteChallengesDataToStorage() override {
        ChallengeModelCommon::WriteAchievedRecord(_file, challengesDataStoragePath,
                                                  [this]() -> AchievedChallengesData& {
                                                      if (!_achievedChallengesData) _achievedChallengesData.emplace();
                                                      _achievedChallengesData->FillFromChallenges(ChallengesList());
                                                      return *_achievedChallengesData;
                                                  });
    }

    void ResetChallenges(Tags tags) override {
        for (const auto& c : ChallengesList()) {
            if (!c || !c->Enabled()) continue;
            if (tags.empty() || ChallengeModelCommon::HasAnyTag(*c, tags)) c->Reset();
        }
    }

    // With no tag, every declared metric back to its default (silently) and
    // an empty list; otherwise the tags' variables, in tag order.
    std::vector<SharedVarNumericRef*> GetAllMetrics(Tags tags) override {
        return ChallengeModelCommon::MetricsOfTags<SharedVarNumericRef>(_metrics, _tagToMetric, tags);
    }

    IChallenge& AddRuntimeChallenge(std::unique_ptr<IChallenge> challenge, std::uint32_t uniqueId) override {
        auto* typed = dynamic_cast<T*>(challenge.get());
        if (typed == nullptr) throw Engine::InvalidOperationError("The challenge is not of the set's challenge type");
        challenge.release();
        typed->SetUniqueId(uniqueId);
        return *Runtime()._challenges.emplace_back(typed);
    }

    std::uint32_t GetUniqueChallengeID() override {
        std::unordered_set<std::uint32_t> used;
        for (const auto& c : ChallengesList()) {
            if (c) used.insert(c->UniqueId());
        }
        for (;;) {
            const std::uint32_t id = Framework::Utils::RandomHelper::UInt();
            if (id != 0 && !used.contains(id)) return id;
        }
    }

    void MakeChallengeAchieved(T& challenge) { challenge.SetAchievedFlag(true); }

    bool HasChallengeWithId(std::uint32_t id) {
        for (const auto& c : ChallengesList()) {
            if (c && c->Enabled() && c->UniqueId() == id) return true;
        }
        return false;
    }

protected:
    ChallengesDataGeneric() = default;
    explicit ChallengesDataGeneric(std::string defaultStoragePath)
        : challengesDataStoragePath(std::move(defaultStoragePath)) {}
    // The edited content, deep: new challenges, conditions, references and lists.
    ChallengesDataGeneric(const ChallengesDataGeneric& other)
        : Framework::ResetableSettingsAsset(other),
          challengesDataStoragePath(other.challengesDataStoragePath),
          metricTags(other.metricTags),
          challengesTags(other.challengesTags) {
        _metrics.reserve(other._metrics.size());
        for (const MetricDefinition& m : other._metrics) _metrics.push_back(m.Cloned());
        _challenges.reserve(other._challenges.size());
        for (const auto& c : other._challenges) _challenges.push_back(c ? std::make_unique<T>(*c) : nullptr);
    }

    void OnInit() override {
        ChallengeModelCommon::IndexMetricsByTag(_metrics, this, _tagToMetric);
        for (const auto& c : _challenges) {
            if (!c) continue;
            c->SetOwner(this);
            c->Reset();
        }
        _runtimeInstance = false;
        // The copy is forgotten but kept until the next InitRuntimeMode, so a
        // manager still holding its challenges never holds freed ones.
        _runtimeData = nullptr;
        _achievedChallengesData.reset();
        _file.Reset();
    }

private:
    void DiscardRuntimeCopy() {
        if (_runtimeCopy) {
            // Its challenges stop listening before they go.
            for (const auto& c : _runtimeCopy->_challenges) {
                if (c) c->SetActive(false);
            }
            _runtimeCopy.reset();
        }
        _runtimeData = nullptr;
    }

    void MarkStoredAchievements() {
        ChallengeModelCommon::MarkStoredAchievements(
            ChallengesList(), _achievedChallengesData->achieved, [](const T& c) { return c.Enabled(); },
            [this](T& c) { MakeChallengeAchieved(c); });
    }

    std::vector<MetricDefinition> _metrics;
    ChallengeList _challenges;
    std::optional<AchievedChallengesData> _achievedChallengesData;
    ChallengesDataGeneric* _runtimeData = nullptr;
    std::unique_ptr<ChallengesDataGeneric> _runtimeCopy;
    bool _runtimeInstance = false;
    std::unordered_map<Tag, std::vector<std::shared_ptr<SharedVarNumericRef>>, TagHash> _tagToMetric;
    AchievedChallengesFile _file;
};

}  // namespace SharedDataSystem::SharedVariablesChallenges
