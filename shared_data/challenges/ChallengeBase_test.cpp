// The challenge model: conditions, achievement inside the variable write,
// activation rules, progress and copies.
#include "shared_data/challenges/ChallengeBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "shared_data/challenges/ChallengesTestSupport.h"
#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::SharedVariablesChallenges::Testing {
namespace {

using Food = decltype(SharedVars::Session::CollectedFood);

// Each test starts with freshly set up variables and an empty log. Watch fills the log with
// entries such as "Eat 3@3", so one comparison checks which challenges fired, in what order, how
// often and at what value.
class ChallengeBaseTest : public SharedDataSystem::Testing::SharedVarsTest {
protected:
    void SetUp() override {
        SharedVarsTest::SetUp();
        SharedVars::_InitVars();
    }

    // Records every achievement with what the variable held at that moment.
    void Watch(IChallenge& c) {
        // The challenge's address goes in as an extra value that differs for each challenge
        // watched, since the object and the lambda are the same for all of them.
        c.OnAchieved().Add(Engine::Delegate::Of(this, [this](IChallenge& done) {
            // The logged value is that of CollectedFood, even for a challenge that has no
            // condition on it.
            achieved.push_back(done.Name() + "@" + std::to_string(SharedVars::Session::CollectedFood.Value()));
        }, reinterpret_cast<std::uintptr_t>(&c)));
    }

    std::vector<std::string> achieved;
};

// Follows one challenge through its whole life: activation, two writes that fall short, the write
// that fulfils it, silence afterwards, then a reset and a second achievement.
TEST_F(ChallengeBaseTest, AchievedInsideTheWriteOfTheNthFoodAndOnlyOnce) {
    auto c = MakeChallenge(7u, "Eat 3", {AtLeast(SharedVars::Session::CollectedFood, 3)});
    Watch(*c);
    c->Initialize(true);
    EXPECT_TRUE(c->Active());
    EXPECT_TRUE(c->IsSubscribed());

    // A listener added after the challenge hears the write after the achievement.
    bool achievedWhenOthersHeard = false;
    SharedVars::Session::CollectedFood.AddListener(
        Engine::Delegate::Of(this, [&](int) { achievedWhenOthersHeard = c->Achieved(); }), false);

    for (int n = 1; n <= 2; ++n) SharedVars::Session::CollectedFood.SetValue(n);
    EXPECT_FALSE(c->Achieved());
    // The default is 0 and the target 3, so at 2 one of three points is missing and two thirds are
    // done.
    EXPECT_FLOAT_EQ(c->Progress(), 2.0f / 3.0f);
    SharedVars::Session::CollectedFood.SetValue(3);
    EXPECT_TRUE(c->Achieved());
    EXPECT_TRUE(achievedWhenOthersHeard);
    // The value after the @ is already 3, so the variable holds the new value by the time its
    // listeners run.
    EXPECT_EQ(achieved, (std::vector<std::string>{"Eat 3@3"}));
    EXPECT_FALSE(c->IsSubscribed());

    for (int n = 4; n <= 6; ++n) SharedVars::Session::CollectedFood.SetValue(n);
    EXPECT_EQ(achieved.size(), 1u) << "no more calls after the achievement";
    EXPECT_FLOAT_EQ(c->Progress(), 1.0f);

    // A reset challenge is still marked active but listens again only after activation.
    c->Reset();
    EXPECT_TRUE(c->Active());
    // TryAchieve removed the listener at the achievement and Reset does not bring it back, so 7
    // goes unheard although it meets the target.
    SharedVars::Session::CollectedFood.SetValue(7);
    EXPECT_FALSE(c->Achieved());
    // Subscribes again but does not look at the 7 already stored; the write of 8 triggers the
    // check, hence the second entry "Eat 3@8".
    c->SetActive(true);
    SharedVars::Session::CollectedFood.SetValue(8);
    EXPECT_EQ(achieved, (std::vector<std::string>{"Eat 3@3", "Eat 3@8"}));
}

// Points are measured from the current value and the total from the variable's default, so the
// total stays the same whatever the case writes. For rank at most 3, a value of 10 leaves 7
// points, while the default 10000 gives a total of 9997.
TEST_F(ChallengeBaseTest, MetricEvaluation) {
    // Session/BestRank has the default 10000, the others 0.
    struct Case {
        const char* what;
        Metric metric;
        int value;
        bool activated;
        int points;
        int total;
    };
    auto& food = SharedVars::Session::CollectedFood;
    auto& rank = SharedVars::Session::BestRank;
    // The last three rows are the edges. An unknown condition never holds and has no distance; an
    // unregistered id reads as 0, which meets a target of 0; and the gap between the smallest and
    // the largest int does not fit an int, so it is capped at the largest.
    const Case cases[] = {
        {"greater-equal below", AtLeast(food, 50), 20, false, 30, 50},
        {"greater-equal at", AtLeast(food, 50), 50, true, 0, 50},
        {"greater-equal above", AtLeast(food, 50), 70, true, 0, 50},
        {"less-equal above", AtMost(rank, 3), 10, false, 7, 9997},
        {"less-equal at", AtMost(rank, 3), 3, true, 0, 9997},
        {"less-equal below", AtMost(rank, 3), 1, true, 0, 9997},
        {"unknown condition", Metric(RefTo(food), static_cast<MetricCondition>(5), 1), 9, false, 0, 0},
        {"unregistered variable", Metric(std::make_shared<SharedVarNumericRef>(4242u), MetricCondition::GreaterEqual, 0),
         0, true, 0, 0},
        {"wide difference", AtLeast(food, std::numeric_limits<int>::max()), std::numeric_limits<int>::min(), false,
         std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        // Both variables go back to their defaults, so a value written by one row cannot leak into
        // the next.
        food.SetValue(0);
        rank.SetValue(10000);
        // The row does not name its variable, so it is found through the reference; whatever is
        // not the rank, the unregistered id included, writes to the food.
        if (c.metric.metric->CachedVariable() == &rank) rank.SetValue(c.value);
        else food.SetValue(c.value);
        EXPECT_EQ(c.metric.Activated(), c.activated) << c.what;
        EXPECT_EQ(c.metric.GetPointsDifference(), c.points) << c.what;
        EXPECT_EQ(c.metric.GetTotalPointsDifference(), c.total) << c.what;
    }
}

TEST_F(ChallengeBaseTest, ActivationDoesNotCheckButInitializeDoes) {
    SharedVars::Session::CollectedFood.SetValue(5);
    auto activated = MakeChallenge(1u, "A", {AtLeast(SharedVars::Session::CollectedFood, 3)});
    auto initialized = MakeChallenge(2u, "I", {AtLeast(SharedVars::Session::CollectedFood, 3)});
    Watch(*activated);
    Watch(*initialized);

    activated->SetActive(true);
    EXPECT_FALSE(activated->Achieved()) << "writing Active does not check";
    initialized->Initialize(true);
    EXPECT_EQ(achieved, (std::vector<std::string>{"I@5"})) << "achieved during Initialize";

    SharedVars::Session::CollectedFood.SetValue(6);
    EXPECT_EQ(achieved, (std::vector<std::string>{"I@5", "A@6"})) << "the next change achieves it";

    // Activating an achieved challenge changes nothing.
    initialized->SetActive(false);
    initialized->SetActive(true);
    EXPECT_FALSE(initialized->Active());
    EXPECT_FALSE(initialized->IsSubscribed());
}

// With no conditions, only the force flag can fulfil a challenge, yet its progress reads 1.
// Progress of 1 therefore does not mean that IsMetricsActuated is true.
TEST_F(ChallengeBaseTest, ForceAchieveNeedsAnActiveChallengeAndEmptyConditionsNeverAchieve) {
    auto empty = MakeChallenge(1u, "Empty", {});
    Watch(*empty);
    EXPECT_FALSE(empty->IsMetricsActuated());
    EXPECT_FLOAT_EQ(empty->Progress(), 1.0f);

    // The call sets the force flag, but TryAchieve stops at the inactive check and the flag stays
    // set until SetActive(true) clears it.
    empty->ForceAchieve();
    EXPECT_FALSE(empty->Achieved()) << "inactive";
    empty->SetActive(true);
    empty->TryAchieve();
    EXPECT_FALSE(empty->Achieved()) << "activation cleared the force flag";
    // Now the challenge is active, so the same call gets through. The log shows 0 because this
    // test never writes the food.
    empty->ForceAchieve();
    EXPECT_EQ(achieved, (std::vector<std::string>{"Empty@0"}));
}

// A removes its own listener while the food write is still notifying, and B, subscribed after it,
// must be reached all the same.
TEST_F(ChallengeBaseTest, TwoChallengesOnOneVariableAreBothNotified) {
    auto a = MakeChallenge(1u, "A", {AtLeast(SharedVars::Session::CollectedFood, 2)});
    auto b = MakeChallenge(2u, "B", {AtLeast(SharedVars::Session::CollectedFood, 2),
                                     AtMost(SharedVars::Session::BestRank, 10)});
    Watch(*a);
    Watch(*b);
    a->Initialize(true);
    b->Initialize(true);
    // This write makes B check its conditions, but the food is still 0, so B waits for the food
    // write as A does.
    SharedVars::Session::BestRank.SetValue(5);
    SharedVars::Session::CollectedFood.SetValue(2);
    EXPECT_EQ(achieved, (std::vector<std::string>{"A@2", "B@2"}));
}

// When the targets equal the defaults the total distance is 0, and the progress must come out as 1
// rather than from a division by zero. Half has 30 of 50 points left at a value of 20, which gives
// 0.4. Neither challenge is activated, as progress reads the variables directly.
TEST_F(ChallengeBaseTest, ProgressIsOneWhenEveryTargetEqualsItsDefault) {
    auto c = MakeChallenge(1u, "Zero", {AtLeast(SharedVars::Session::CollectedFood, 0),
                                        AtMost(SharedVars::Session::BestRank, 10000)});
    EXPECT_FLOAT_EQ(c->Progress(), 1.0f);
    auto half = MakeChallenge(2u, "Half", {AtLeast(SharedVars::Session::CollectedFood, 50)});
    SharedVars::Session::CollectedFood.SetValue(20);
    EXPECT_FLOAT_EQ(half->Progress(), 0.4f);
}

// The id 11 is found under another name, while the name "Food" with id 33 is not. Equal tags must
// also hash alike, or a hashed container would miss them.
TEST_F(ChallengeBaseTest, TagsCompareByIdOnly) {
    auto c = MakeChallenge(1u, "T", {}, {Tag{"Food", 11u}, Tag{"Kill", 22u}});
    EXPECT_TRUE(c->HasTag(Tag{"renamed", 11u}));
    EXPECT_FALSE(c->HasTag(Tag{"Food", 33u}));
    EXPECT_EQ(c->TagsString(), "Food, Kill");
    EXPECT_TRUE(Tag("a", 1u) == Tag("b", 1u));
    EXPECT_TRUE(Tag("a", 1u) != Tag("a", 2u));
    EXPECT_EQ(TagHash{}(Tag("a", 1u)), TagHash{}(Tag("b", 1u)));
}

TEST_F(ChallengeBaseTest, CopySharesReferencesAndLeavesIdCallbacksAndSubscription) {
    auto original = MakeChallenge(5u, "Eat", {AtLeast(SharedVars::Session::CollectedFood, 4)}, {FoodTag});
    original->SetDescription("eat four");
    // Activation has to come before the achieved flag is set, because SetActive(true) does nothing
    // on an achieved challenge.
    original->SetActive(true);
    original->SetAchievedFlag(true);

    TestChallenge clone;
    clone.SetUniqueId(9u);
    original->Copy(clone);
    EXPECT_EQ(clone.UniqueId(), 9u);
    // The copy starts unachieved although its source is achieved. It is active without listening,
    // because the copy keeps the destination's own subscription state, here none.
    EXPECT_FALSE(clone.Achieved());
    EXPECT_TRUE(clone.Active());
    EXPECT_FALSE(clone.IsSubscribed());
    EXPECT_EQ(clone.Name(), "Eat");
    EXPECT_EQ(clone.Description(), "eat four");
    EXPECT_TRUE(clone.HasTag(FoodTag));
    ASSERT_EQ(clone.AchieveConditions().size(), 1u);
    // Compares the pointers, not the ids: both challenges hold one reference object.
    EXPECT_EQ(clone.AchieveConditions()[0].metric, original->AchieveConditions()[0].metric) << "shared reference";

    // The shell raises the clone's target; the original keeps its own.
    clone.AchieveConditions()[0].referenceValue = 8;
    // Only the reference object is shared; the target belongs to each condition, so raising the
    // clone's to 8 leaves 4 here.
    EXPECT_EQ(original->AchieveConditions()[0].referenceValue, 4);

    // A full copy (the set's runtime copy) gets a reference of its own.
    TestChallenge deep(static_cast<const TestChallenge&>(*original));
    EXPECT_EQ(deep.UniqueId(), 5u);
    // The copy constructor clones the reference: another object, but with the same variable id.
    EXPECT_NE(deep.AchieveConditions()[0].metric, original->AchieveConditions()[0].metric);
    EXPECT_EQ(deep.AchieveConditions()[0].metric->ID(), SharedVars::Session::CollectedFood.ID());
}

TEST_F(ChallengeBaseTest, ADestroyedChallengeLeavesNoListenerBehind) {
    // Counted relative to the start, so the test does not depend on how many listeners the
    // variable already has.
    const std::size_t before = SharedVars::Session::CollectedFood.ListenerCount();
    {
        auto c = MakeChallenge(1u, "Gone", {AtLeast(SharedVars::Session::CollectedFood, 3)});
        c->SetActive(true);
        EXPECT_EQ(SharedVars::Session::CollectedFood.ListenerCount(), before + 1);
    }
    EXPECT_EQ(SharedVars::Session::CollectedFood.ListenerCount(), before);
    SharedVars::Session::CollectedFood.SetValue(3);  // would reach freed memory otherwise
}

}  // namespace
}  // namespace SharedDataSystem::SharedVariablesChallenges::Testing
