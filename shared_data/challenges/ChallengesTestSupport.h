/*
 * Builds a challenge from the inside out. A variable becomes a reference by id and name, AtLeast
 * or AtMost turns that into a condition, and MakeChallenge moves the conditions and tags into a
 * new TestChallenge, which the caller then places in a TestChallengesData.
 */
#pragma once
// Helpers of the challenge tests: a concrete challenge and set, and builders
// for conditions over the game's shared variables.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "shared_data/challenges/ChallengesData.h"
#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem::SharedVariablesChallenges::Testing {

using Variables::Generated::SharedVars;

class TestChallenge : public ChallengeBase {
public:
    TestChallenge() = default;
    TestChallenge(const TestChallenge&) = default;

    // Challenges are enabled unless a test clears this before the manager starts, which is when
    // the manager reads it.
    bool enabled = true;
    bool Enabled() const override { return enabled; }
};

class TestChallengesData : public ChallengesDataGeneric<TestChallenge> {
    SA_SETTINGS(TestChallengesData, "SharedDataSystem.Tests.TestChallengesData", ChallengesDataGeneric<TestChallenge>)

public:
    TestChallengesData() = default;
    TestChallengesData(const TestChallengesData&) = default;
};

inline std::shared_ptr<SharedVarNumericRef> RefTo(const ISharedVar& variable) {
    return std::make_shared<SharedVarNumericRef>(variable.ID(), variable.Name());
}

// The bound is inclusive: with a reference of 5, a value of 4 fails and 5 holds.
inline Metric AtLeast(const ISharedVar& variable, int reference) {
    return Metric(RefTo(variable), MetricCondition::GreaterEqual, reference);
}
inline Metric AtMost(const ISharedVar& variable, int reference) {
    return Metric(RefTo(variable), MetricCondition::LessEqual, reference);
}

// The caller owns the result until it moves it into a set's list.
inline std::unique_ptr<TestChallenge> MakeChallenge(std::uint32_t id, std::string name, std::vector<Metric> conditions,
                                                    std::vector<Tag> tags = {}) {
    auto c = std::make_unique<TestChallenge>();
    c->SetUniqueId(id);
    c->SetName(std::move(name));
    c->AchieveConditions() = std::move(conditions);
    c->EditTags() = std::move(tags);
    return c;
}

inline const Tag FoodTag{"Food", 11u};
inline const Tag KillTag{"Kill", 22u};

}  // namespace SharedDataSystem::SharedVariablesChallenges::Testing
