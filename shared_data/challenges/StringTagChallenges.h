#pragma once
// The earlier challenge model: text ids, plain-string tags and conditions over
// int shared variables, with a set asset that stores its achieved ids (as
// JSON strings) in the same enciphered file layout. The game runs the model
// of ChallengeBase.h; this one stays for the constants generator and old data.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/utils/SerializableCollections.h"
#include "shared_data/challenges/AchievedChallengesFile.h"
#include "shared_data/challenges/ChallengeModelCommon.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SharedVarRef.h"

namespace SharedDataSystem::Challenges {

class AbstractChallenges;
using StringTags = std::span<const std::string>;

enum class MetricCondition : int { LessEqual = 0, GreaterEqual = 1 };

// Copies share the reference object; Cloned() makes one of its own.
struct MetricActivationCondition {
    Engine::Ref<IntVariable> metricOld;  // kept from older data, never read
    std::shared_ptr<SharedVarIntRef> metric = std::make_shared<SharedVarIntRef>();
    MetricCondition condition = MetricCondition::GreaterEqual;
    int referenceValue = 0;

    // An unset or unregistered variable reads 0, as value and as default.
    bool Activated() const;
    int GetPointsDifference() const;
    int GetTotalPointsDifference() const;
    MetricActivationCondition Cloned() const;
};

class ChallengeBase {
public:
    using CompleteCallback = Engine::Action<ChallengeBase&>;

    ChallengeBase() = default;
    virtual ~ChallengeBase();
    // The edited content with references of its own; no subscription.
    ChallengeBase(const ChallengeBase& other);
    ChallengeBase& operator=(const ChallengeBase&) = delete;

    CompleteCallback onComplete;

    const std::string& UniqueId() const { return _uniqueId; }
    void SetUniqueId(std::string id) { _uniqueId = std::move(id); }
    const std::string& Name() const { return _challengeName; }
    void SetName(std::string name) { _challengeName = std::move(name); }
    const std::string& Description() const { return _description; }
    void SetDescription(std::string description) { _description = std::move(description); }
    bool Achieved() const { return _achieved; }
    void SetAchievedFlag(bool achieved) { _achieved = achieved; }
    std::vector<MetricActivationCondition>& ActivationConditions() { return _activationConditions; }
    std::vector<std::string>& Tags() { return _tags; }
    bool Enabled() const { return _enabled; }
    // False stops listening; true listens again unless achieved.
    void SetEnabled(bool enabled);
    AbstractChallenges* Owner() const { return _owner; }
    void SetOwner(AbstractChallenges* owner) { _owner = owner; }
    bool IsInitialized() const { return _initialized; }

    // Every condition holds; no condition at all counts as completed.
    bool Completed() const;
    float Progress() const;
    bool HasTag(const std::string& tag) const;
    void Reset();
    void Initialize();
    void CheckComplete();
    void OnConditionMetricValueChanged(int value);
    void SubscribeToAllVariables();
    void UnsubscribeFromAllVariables();

    template <typename T>
        requires std::is_base_of_v<ChallengeBase, T>
    void Copy(T& dst) const {
        CopyTo(dst);
    }

protected:
    virtual void CopyTo(ChallengeBase& dst) const;

private:
    Engine::Action<int> Listener();

    std::string _uniqueId;
    bool _initialized = false;
    bool _achieved = false;
    bool _enabled = true;
    std::string _challengeName;
    std::string _description;
    std::vector<MetricActivationCondition> _activationConditions;
    AbstractChallenges* _owner = nullptr;
    std::vector<std::string> _tags;
    // Whether the listener is in the variables now, so it is never left behind.
    bool _listening = false;
};

class AbstractChallenges : public Framework::ResetableSettingsAsset {
    SA_TYPE(AbstractChallenges, "SharedDataSystem.Challenges.AbstractChallenges", Framework::ResetableSettingsAsset)

public:
    struct MetricDefinition {
        AbstractChallenges* _owner = nullptr;
        Engine::Ref<IntVariable> metricOld;
        std::shared_ptr<SharedVarIntRef> metric = std::make_shared<SharedVarIntRef>();
        std::vector<std::string> tags;

        MetricDefinition Cloned() const;
    };

    std::string challengesStoragePath = "Challenges.data";
    std::vector<std::string> metricTags;
    std::vector<std::string> challengesTags;

    const std::vector<std::string>& ChallengesTags() const { return challengesTags; }
    const std::vector<std::string>& MetricTags() const { return metricTags; }
    std::vector<MetricDefinition>& EditorMetrics() { return _metrics; }
    // With no tag, every declared metric back to its default and an empty
    // list; otherwise the tags' variables, in tag order.
    std::vector<SharedVarIntRef*> GetAllMetrics(StringTags tags);

protected:
    AbstractChallenges() = default;
    AbstractChallenges(const AbstractChallenges& other);
    void OnInit() override;

private:
    std::vector<MetricDefinition> _metrics;
    std::unordered_map<std::string, std::vector<std::shared_ptr<SharedVarIntRef>>> _tagToMetric;
};

struct StringAchievedChallengesData {
    Framework::Utils::EngineSerializedHashSet<std::string> achieved;

    SA_JSON_RECORD(StringAchievedChallengesData)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("achieved", self.achieved);
    }
};

template <typename T>
class ChallengesBase : public AbstractChallenges {
    static_assert(std::is_base_of_v<ChallengeBase, T>);
    SA_TYPE(ChallengesBase, "SharedDataSystem.Challenges.ChallengesBase", AbstractChallenges)

public:
    using AchievedChallengesData = StringAchievedChallengesData;
    using ChallengeList = std::vector<std::unique_ptr<T>>;

    ChallengeList& EditorChallenges() { return _challenges; }
    const ChallengeList& ChallengesList() { return Runtime()._challenges; }
    ChallengesBase& Runtime() { return _runtimeData != nullptr ? *_runtimeData : *this; }

    // Makes the deep copy once; an existing copy stays in place.
    void InitRuntimeMode() {
        if (_runtimeData != nullptr && _runtimeData != this) return;
        std::unique_ptr<ChallengesBase> copy = ChallengeModelCommon::RuntimeCopyOf(*this);
        if (!copy) return;
        _runtimeCopy = std::move(copy);
        _runtimeCopy->OnEnable();
        _runtimeData = _runtimeCopy.get();
    }

    void ReadChallengesFromStorage() {
        ChallengeModelCommon::ReadAchievedRecord(_file, challengesStoragePath, _achievedChallengesData,
                                                 [this] { MarkStoredAchievements(); });
    }

    // Lists every achieved challenge, enabled or not. Before any read there
    // is no record, and nothing is written.
    void WriteChallengesToStorage() {
        ChallengeModelCommon::WriteAchievedRecord(_file, challengesStoragePath, [this]() -> AchievedChallengesData& {
            if (!_achievedChallengesData) {
                throw Engine::InvalidOperationError("The achieved challenges were not read before this write");
            }
            _achievedChallengesData->achieved.Clear();
            for (const auto& c : ChallengesList()) {
                if (c && c->Achieved()) _achievedChallengesData->achieved.Add(c->UniqueId());
            }
            return *_achievedChallengesData;
        });
    }

    void ResetChallenges(StringTags tags) {
        for (const auto& c : ChallengesList()) {
            if (!c || !(tags.empty() || ChallengeModelCommon::HasAnyTag(*c, tags))) continue;
            c->Reset();
            c->Initialize();
        }
        WriteChallengesToStorage();
    }

    T& AddChallenge(std::unique_ptr<T> challenge, std::string uniqueId) {
        challenge->SetUniqueId(std::move(uniqueId));
        return *Runtime()._challenges.emplace_back(std::move(challenge));
    }

protected:
    ChallengesBase() = default;
    ChallengesBase(const ChallengesBase& other) : AbstractChallenges(other) {
        _challenges.reserve(other._challenges.size());
        for (const auto& c : other._challenges) _challenges.push_back(c ? std::make_unique<T>(*c) : nullptr);
    }

    void OnInit() override {
        AbstractChallenges::OnInit();
        for (const auto& c : _challenges) {
            if (c) c->SetOwner(this);
        }
        _runtimeData = this;
        _achievedChallengesData.reset();
        _file.Reset();
    }

private:
    void MarkStoredAchievements() {
        ChallengeModelCommon::MarkStoredAchievements(
            ChallengesList(), _achievedChallengesData->achieved, [](const T&) { return true; },
            [](T& c) { c.SetAchievedFlag(true); });
    }

    ChallengeList _challenges;
    std::optional<AchievedChallengesData> _achievedChallengesData;
    ChallengesBase* _runtimeData = nullptr;
    std::unique_ptr<ChallengesBase> _runtimeCopy;
    AchievedChallengesFile _file;
};

// Writes a source file of constants from a string-tag set: the challenges'
// ids and the challenge and metric tags, each under an identifier made from
// its name.
class ChallengesCodeGenerator {
public:
    static constexpr int SPACES_PER_INDENT_LEVEL = 4;

    struct Writer {
        std::string buffer;
        int indentLevel = 0;

        void WriteLine(std::string_view text);
        // "{" and one level deeper.
        void BeginBlock();
        // One level back and "}" followed by `tail` (";" closes a class).
        void EndBlock(std::string_view tail = {});
        void WriteIndent();
    };

    template <typename T>
    static std::string GenerateCode(ChallengesBase<T>& data) {
        std::vector<std::pair<std::string, std::string>> challenges;
        for (const auto& c : data.ChallengesList()) {
            if (c && !c->Name().empty()) challenges.emplace_back(c->Name(), c->UniqueId());
        }
        return GenerateText(challenges, data.ChallengesTags(), data.MetricTags());
    }

    // False when the file already holds the same text (nothing written).
    template <typename T>
    static bool GenerateCode(const std::string& filePath, ChallengesBase<T>& data) {
        return WriteIfChanged(filePath, GenerateCode(data));
    }

    // Letters, digits and "_" of the name, a letter after a space raised to
    // upper case, "_" in front of a leading digit, then the suffix. An empty
    // name throws Engine::ArgumentError naming "name".
    static std::string MakeIdentifier(std::string_view name, std::string_view suffix);

    // The text of GenerateCode from (name, id) pairs and the two tag lists.
    static std::string GenerateText(const std::vector<std::pair<std::string, std::string>>& challenges,
                                    const std::vector<std::string>& challengeTags,
                                    const std::vector<std::string>& metricTags);
    static bool WriteIfChanged(const std::string& filePath, const std::string& text);
};

// Empty; kept for the older data's tooling.
class ChallengesUtils {};

}  // namespace SharedDataSystem::Challenges
