#pragma once
// A challenge: a goal over shared numeric variables. It holds a list of
// conditions (Metric), each comparing one variable with a target; while it is
// active it listens to those variables and, the first time every condition
// holds, it becomes achieved, stops listening and raises OnAchieved. All of
// this happens inside the write of the variable that fulfilled it.
//
// Challenges live in a challenge set (ChallengesData.h) that a manager runs
// (ChallengesManager.h); the game shell derives its level and hat challenges
// from ChallengeBase.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "shared_data/variables/SharedVarRef.h"

namespace SharedDataSystem::SharedVariablesChallenges {

class IChallengesData;

// A tag is its id; the name is only a label for the editor and TagsString.
struct Tag {
    std::string name;
    std::uint32_t id = 0;

    Tag() = default;
    Tag(std::string tagName, std::uint32_t tagId) : name(std::move(tagName)), id(tagId) {}

    friend bool operator==(const Tag& a, const Tag& b) noexcept { return a.id == b.id; }
    friend bool operator!=(const Tag& a, const Tag& b) noexcept { return a.id != b.id; }
};

struct TagHash {
    std::size_t operator()(const Tag& tag) const noexcept { return std::hash<std::uint32_t>{}(tag.id); }
};

enum class MetricCondition : int { LessEqual = 0, GreaterEqual = 1 };

// One condition of a challenge. Copying a Metric shares its reference object
// (clones made by ChallengeBase::Copy watch the very same reference); a set's
// runtime copy uses Cloned() for a reference of its own.
struct Metric {
    std::shared_ptr<SharedVarNumericRef> metric = std::make_shared<SharedVarNumericRef>();
    MetricCondition condition = MetricCondition::GreaterEqual;
    int referenceValue = 0;

    Metric() = default;
    Metric(std::shared_ptr<SharedVarNumericRef> ref, MetricCondition cond, int reference)
        : metric(std::move(ref)), condition(cond), referenceValue(reference) {}

    // The condition holds now.
    bool Activated() const;
    // How far the variable still is from the target.
    int GetPointsDifference() const;
    // How far the variable's default is from the target.
    int GetTotalPointsDifference() const;

    Metric Cloned() const;
};

// One declared metric variable of a set, with the metric tags it resets under.
struct MetricDefinition {
    IChallengesData* _owner = nullptr;
    std::shared_ptr<SharedVarNumericRef> metric = std::make_shared<SharedVarNumericRef>();
    std::vector<Tag> tags;

    MetricDefinition Cloned() const;
};

class IChallenge {
public:
    using AchievedEvent = Engine::Event<IChallenge&>;

    virtual ~IChallenge() = default;

    virtual std::uint32_t UniqueId() const = 0;
    virtual void SetUniqueId(std::uint32_t id) = 0;
    virtual bool Enabled() const = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool Achieved() const = 0;
    virtual float Progress() const = 0;
    virtual bool IsMetricsActuated() const = 0;
    virtual void Initialize(bool forceActivate) = 0;
    virtual void TryAchieve() = 0;
    virtual void ForceAchieve() = 0;
    virtual AchievedEvent& OnAchieved() = 0;
    virtual void Reset() = 0;
    virtual bool HasTag(const Tag& tag) const = 0;
    virtual std::string Name() const = 0;
};

class ChallengeBase : public IChallenge {
public:
    ChallengeBase() = default;
    virtual ~ChallengeBase() override;
    // The edited content: id, flags, texts, tags and conditions, each
    // condition with a reference of its own. Listening state and callbacks
    // stay with the original.
    ChallengeBase(const ChallengeBase& other);
    ChallengeBase& operator=(const ChallengeBase&) = delete;

    std::uint32_t UniqueId() const override { return _uniqueId; }
    void SetUniqueId(std::uint32_t id) override { _uniqueId = id; }
    bool Enabled() const override { return true; }
    bool Active() const override { return _active; }
    // True starts tracking (without checking the conditions) unless achieved;
    // false stops it.
    void SetActive(bool active) override;
    bool Achieved() const override { return _achieved; }
    float Progress() const override;
    bool IsMetricsActuated() const override;
    void Initialize(bool forceActivate) override;
    void TryAchieve() override;
    void ForceAchieve() override;
    AchievedEvent& OnAchieved() override { return _onAchieved; }
    void Reset() override;
    bool HasTag(const Tag& tag) const override;
    std::string Name() const override { return _challengeName; }

    IChallengesData* Owner() const { return _owner; }
    void SetOwner(IChallengesData* owner) { _owner = owner; }
    const std::string& Description() const { return _description; }
    // The list itself, not a copy.
    std::vector<Metric>& AchieveConditions() { return _activationConditions; }
    const std::vector<Metric>& AchieveConditions() const { return _activationConditions; }
    const std::vector<Tag>& Tags() const { return _tags; }
    std::string TagsString() const;

    // The listener registered with the condition variables; the value is ignored.
    void OnMetricValueChanged(int value);
    void SubscribeToMetrics();
    void UnsubscribeFromMetrics();
    bool IsSubscribed() const { return _subscribedToVariables; }

    // Copies this challenge's definition into an existing challenge: owner,
    // active flag, texts, a new tag list and a new condition list whose
    // conditions share this one's reference objects. Not copied: the id,
    // the subscription, the force flag and the callbacks.
    template <typename T>
        requires std::is_base_of_v<ChallengeBase, T>
    void Copy(T& dst) const {
        CopyTo(dst);
    }

    // Editor-side setup (challenge builders and tests).
    void SetName(std::string name) { _challengeName = std::move(name); }
    void SetDescription(std::string description) { _description = std::move(description); }
    std::vector<Tag>& EditTags() { return _tags; }
    // The set marks a stored achievement this way, without raising OnAchieved.
    void SetAchievedFlag(bool achieved) { _achieved = achieved; }

protected:
    // A derived challenge that adds fields overrides this and calls the base.
    virtual void CopyTo(ChallengeBase& dst) const;

private:
    Engine::Action<int> MetricListener();

    std::uint32_t _uniqueId = 0;
    bool _subscribedToVariables = false;
    AchievedEvent _onAchieved;
    bool _achieved = false;
    bool _active = false;
    std::string _challengeName;
    std::string _description;
    std::vector<Metric> _activationConditions;
    std::vector<Tag> _tags;
    bool _forceAchieveFlag = false;
    IChallengesData* _owner = nullptr;
};

}  // namespace SharedDataSystem::SharedVariablesChallenges
