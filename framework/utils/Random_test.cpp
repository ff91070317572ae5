/*
 * Checks the random number code with GoogleTest: seedable PseudoRandom instances, the static
 * RandomHelper and the weighted picks of both. Where an edge case hangs on one rare draw,
 * StateBefore works the generator backwards to a state that leads to it, and AboutToDrawOne wraps
 * this up for a unit value of 1. Other tests fix a seed or repeat draws and check bounds.
 * RandomHelper carries its sequence from one static call to the next, so the repeat test reseeds
 * before each run it compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/utils/PseudoRandom.h"
#include "framework/utils/RandomHelper.h"

namespace Framework::Utils {
namespace {

// A state whose next step is `wanted`: the wrapped product is `wanted` or
// `wanted` + (2^31 - 1), and 16807 is odd, so it has an inverse modulo 2^32.
std::uint32_t StateBefore(std::uint32_t wanted) {
    std::uint32_t inv = 16807u;
    // Newton's iteration for the inverse modulo 2^32. An odd number times itself is 1 modulo 8, so
    // the start value is right in 3 bits, and a round doubles that: 6, 12, 24, 48. Four rounds
    // cover 32 bits; the fifth changes nothing.
    for (int i = 0; i < 5; ++i) inv *= 2u - 16807u * inv;
    for (const std::uint64_t product : {std::uint64_t{wanted}, std::uint64_t{wanted} + 2147483647u}) {
        // The sum is made in 64 bits so that one too large for a 32-bit product is dropped here
        // instead of wrapping into a wrong candidate.
        if (product > 0xFFFFFFFFu) continue;
        const std::uint32_t s = static_cast<std::uint32_t>(product) * inv;
        // The candidate is tried on Step itself, so a wrong assumption about the reduction ends in
        // the failure below, not in a silently wrong seed.
        if (PseudoRandom::Step(s) == wanted) return s;
    }
    ADD_FAILURE() << "no state steps to " << wanted;
    return 0;
}

// A generator whose next unit value is exactly 1 (the state 2147483584).
PseudoRandom AboutToDrawOne() {
    PseudoRandom r(1);
    // As a float, 2147483584 lies halfway between 2147483520 and 2147483648 and rounds to the even
    // one, 2147483648, which is also what 2^31 - 1 becomes. One less, 2147483583, rounds down.
    static const std::uint32_t before = StateBefore(2147483584u);
    static const std::uint32_t beforeBefore = StateBefore(before);
    r.seed(beforeBefore);  // the setter steps once, to `before`
    return r;
}

TEST(PseudoRandom, SequenceOfSeedOneWrapsAt32Bits) {
    PseudoRandom r(1);
    // The constructor steps once too, so seed 1 reads back as 16807, and the first Gen gives 16807
    // * 16807 = 282475249.
    EXPECT_EQ(r.seed(), 16807u);
    EXPECT_EQ(r.Gen(), 282475249u);
    EXPECT_EQ(r.Gen(), 1622647863u);  // 1622650073 without the 32-bit wrap
    EXPECT_EQ(r.Gen(), 947787490u);
    // Modulo 2^32 this product is 2^31 - 33614 = 2147450034, already below 2^31 - 1, so it is not
    // reduced further.
    EXPECT_EQ(PseudoRandom::Step(2147483646u), 2147450034u);
}

TEST(PseudoRandom, ReseedingRepeatsTheSequence) {
    PseudoRandom r(7);
    r.seed(12345);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(r.Range(-3.0f, 3.0f));
    r.seed(12345);
    // Exact float comparison fits here: the same state through the same arithmetic gives the same
    // bits.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Range(-3.0f, 3.0f), first[static_cast<std::size_t>(i)]);
    const auto s = r.seed();
    EXPECT_EQ(r.seed(), s);  // reading does not advance
}

// Zero times the multiplier is zero, so the state cannot leave it and the draws stay at the lowest
// value.
TEST(PseudoRandom, ZeroSeedStaysZero) {
    PseudoRandom r(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Float(5.0f), 0.0f);
        EXPECT_FALSE(r.Bool());
    }
}

TEST(PseudoRandom, UnitValueReachesOneOnTheTopStates) {
    PseudoRandom r = AboutToDrawOne();
    EXPECT_EQ(r.Float(1.0f), 1.0f);
    // A draw moves the state on, so each call under test needs a generator of its own.
    PseudoRandom i = AboutToDrawOne();
    EXPECT_EQ(i.Int(10), 10);  // the contract: Int(n) can be n
    PseudoRandom k = AboutToDrawOne();
    EXPECT_EQ(k.Index(10), 9);  // as an index it stays on the last element
    PseudoRandom below(1);
    // The inner call finds the state before the draw; the outer one allows for the step that the
    // setter takes.
    below.seed(StateBefore(StateBefore(2147483583u)));
    EXPECT_LT(below.Float(1.0f), 1.0f);
}

TEST(PseudoRandom, SeededShuffleStaysInsideTheArrayOnTheTopState) {
    PseudoRandom r = AboutToDrawOne();
    std::vector<int> a{1, 2, 3};
    r.ShuffleArray(a);  // the first draw is u == 1
    // Sorting a copy shows that no element was lost or duplicated, and leaves the shuffled order
    // in place for the check of a[0].
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a[0], 3);  // swapped with the last, not past it
}

TEST(PseudoRandom, RangesAndErrors) {
    PseudoRandom r(99);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int v = r.RangeFull(2, 4);
        EXPECT_TRUE(v >= 2 && v <= 4) << v;
        seen.insert(v);
        const int w = r.Range(2, 4);
        EXPECT_TRUE(w >= 2 && w < 4) << w;
        const int x = r.Range(INT_MIN, INT_MAX);  // wraps, never UB
        (void)x;
    }
    // Both ends of RangeFull must turn up. The seed is fixed, so this is a repeatable result and
    // not a matter of luck.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_THROW(r.Int(-5), Engine::ArgumentOutOfRangeError);
}

// List element for the weighted tests. Both values go through the setters, so the weight rules
// apply from construction on.
struct Item : WeightedRandomElement {
    explicit Item(float w, bool on = true) {
        SetWeight(w);
        SetEnabled(on);
    }
};

TEST(WeightedRandomElement, WeightRules) {
    Item a(-2.0f);
    EXPECT_EQ(a.Weight(), 0.0f);
    Item b(3.0f, false);
    // Disabling hides the weight without erasing it: the 3 comes back once the flag is set.
    EXPECT_EQ(b.Weight(), 0.0f);
    b.SetEnabled(true);
    EXPECT_EQ(b.Weight(), 3.0f);
    EXPECT_EQ(WeightedRandomElement().Weight(), 1.0f);
}

TEST(WeightedPicks, NothingQualifiesGivesMinusOneOrNull) {
    const std::vector<Item> disabled{Item(1, false), Item(2, false)};
    EXPECT_EQ(RandomHelper::GetWeightedRandomElement(disabled), nullptr);
    EXPECT_EQ(RandomHelper::GetWeightedRandomElement(std::vector<Item>{}), nullptr);
    PseudoRandom r(5);
    EXPECT_EQ(r.GetWeightedRandomElementIndex(disabled, 3.0f), -1);
    const std::vector<int> zeros{0, 0};
    EXPECT_EQ(RandomHelper::GetWeightedRandomElementIndex(zeros), -1);
    const std::vector<float> fzeros{0.0f, -1.0f};
    EXPECT_EQ(RandomHelper::GetWeightedRandomElementIndex(fzeros), -1);
}

TEST(WeightedPicks, SkipDisabledNullAndWeightless) {
    Item off(5.0f, false), none(0.0f), on(2.0f);
    // The expected index counts the skipped slots too, so `on` is 3 and not 0.
    const std::vector<const Item*> list{nullptr, &off, &none, &on};
    EXPECT_FLOAT_EQ(RandomHelper::GetWeightedListSum(list), 2.0f);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RandomHelper::GetWeightedRandomElementIndex(list), 3);
        EXPECT_EQ(RandomHelper::GetWeightedRandomElement(list), &on);
    }
    std::vector<std::unique_ptr<Item>> owned;
    owned.push_back(std::make_unique<Item>(0.0f));
    owned.push_back(std::make_unique<Item>(1.0f));
    EXPECT_EQ(RandomHelper::GetWeightedRandomElement(owned), owned[1].get());
    const std::vector<int> ints{0, 3};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomHelper::GetWeightedRandomElementIndex(ints), 1);
    // More negative than positive weight: still a pick, never an exception.
    const std::vector<int> mixed{-9, 3};
    // The plain sum is -9 + 3 = -6, yet the 3 is still found, as the only positive weight.
    EXPECT_EQ(RandomHelper::GetWeightedRandomElementIndex(mixed), 1);
    const std::vector<int> overflow{INT_MAX, 1};
    // The total would be INT_MAX + 1, which no int holds; it must be reported, not wrapped.
    EXPECT_THROW(RandomHelper::GetWeightedRandomElementIndex(overflow), Engine::ArgumentError);
}

TEST(RandomHelper, SeededSequenceRepeatsAfterReseeding) {
    struct Draws {
        float f, full;
        int range;
        std::uint32_t u;
        bool operator==(const Draws&) const = default;
    };
    const auto draw = [] {
        std::vector<Draws> d;
        for (int i = 0; i < 10; ++i) {
            const float f = RandomHelper::Float(1.0f);
            const int range = RandomHelper::Range(-1000, 1000);
            const float full = RandomHelper::RangeFull(0.0f, 5.0f);
            // The first three values come from statements of their own, which fixes the draw
            // order. It differs from the member order: range is drawn before full.
            d.push_back({f, full, range, RandomHelper::UInt()});
        }
        return d;
    };
    RandomHelper::SetSeed(42);
    const auto first = draw();
    RandomHelper::SetSeed(42);
    EXPECT_TRUE(draw() == first);
    RandomHelper::SetSeed(43);
    EXPECT_FALSE(draw() == first);
}

TEST(RandomHelper, RangeEnds) {
    EXPECT_EQ(RandomHelper::Int(0), 0);
    // Equal ends give that end, although the upper end is otherwise excluded; reversed ends throw,
    // as checked below.
    EXPECT_EQ(RandomHelper::Range(5, 5), 5);
    EXPECT_EQ(RandomHelper::Range(1, 1), 1);
    bool sawMin = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomHelper::Range(0, 1), 0);
        const int f = RandomHelper::RangeFull(0, 1);
        EXPECT_TRUE(f == 0 || f == 1);
        const int wide = RandomHelper::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        // Any negative value sets the flag, not just INT_MIN, so 200 draws are ample.
        sawMin |= wide < 0;
        const float x = RandomHelper::FloatFull(2.0f);
        EXPECT_TRUE(x >= 0.0f && x <= 2.0f);
    }
    EXPECT_TRUE(sawMin);  // the 64-bit span covers the negative half
    EXPECT_THROW(RandomHelper::Int(-1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(RandomHelper::Range(3, 2), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(RandomHelper::Int(3, 2), Engine::ArgumentOutOfRangeError);
}

TEST(RandomHelper, ShuffleAndStrings) {
    std::vector<int> empty;
    RandomHelper::ShuffleArray(empty);
    std::vector<int> one{7};
    EXPECT_EQ(RandomHelper::ShuffleArray(one), std::vector<int>{7});
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    RandomHelper::ShuffleArray(many);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Length 0 needs no character, so an empty alphabet is accepted; length 3 with the same
    // alphabet throws.
    EXPECT_EQ(RandomHelper::RandomString(0, ""), "");
    const std::string s = RandomHelper::RandomString(12, "ab");
    EXPECT_EQ(s.size(), 12u);
    EXPECT_EQ(s.find_first_not_of("ab"), std::string::npos);
    EXPECT_THROW(RandomHelper::RandomString(3, ""), Engine::ArgumentError);
}

TEST(RandomHelper, PointsStayInTheirShapes) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(RandomHelper::GetPointInsideCircle(2.0f).Magnitude(), 2.0f + 1e-5f);
        const float ring = RandomHelper::GetPointInsideRing(1.0f, 2.0f).Magnitude();
        EXPECT_TRUE(ring >= 1.0f - 1e-5f && ring <= 2.0f + 1e-5f) << ring;
        const auto p = RandomHelper::GetPointOnCircleSector({1, 0}, 30.0f, 1.0f);
        EXPECT_GE(p.x, 0.866f - 1e-4f);  // within 30 degrees either side of +X
        const auto cap = RandomHelper::GetPointOnUnitSphereCapRange(Engine::Vector3(1, 0, 0), 30.0f, 10.0f);
        EXPECT_NEAR(cap.Magnitude(), 1.0f, 1e-4f);
        // On a unit sphere, x is the cosine of the angle to +X: cos 30 = 0.866 and cos 10 =
        // 0.9848, so the wider angle sets the lower bound.
        EXPECT_TRUE(cap.x <= 0.9849f + 1e-4f && cap.x >= 0.866f - 1e-4f) << cap.x;  // 10..30 degrees off +X
        const auto q = RandomHelper::PointInRect(0, 0, 1, 2);
        EXPECT_TRUE(q.x >= 0 && q.x <= 1 && q.y >= 0 && q.y <= 2);
    }
}

}  // namespace
}  // namespace Framework::Utils
