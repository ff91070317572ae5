/*
 * Checks curve evaluation against a table of worked values, then the rules for editing, sorting
 * and copying keys. The table covers interpolation, jumps, steps, the wrap modes on both sides and
 * non-finite times. The remaining tests change curves through the public methods and read back
 * both the keys and the evaluated values, so a stale automatic tangent shows up directly.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

// A row of the table test; what is printed on failure to tell which row broke.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;  // worked out by hand from the Hermite basis
};

// A straight line with value equal to time inside 0 to 1, so under Loop or PingPong the result is
// the folded time itself.
AnimationCurve Ramp(WrapMode pre, WrapMode post) {
    AnimationCurve c{Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)};
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

// The carousel's default scale curve: symmetric about 0.5 once ping-ponged.
AnimationCurve CarouselScale() {
    // The keys span 1.5 seconds, so a full swing lasts 3. Time 0.6 is 1.6 past the start, folds to
    // 1.4 and lands on the key at 0.4; time 2 is exactly one swing and lands back on the first
    // key.
    return AnimationCurve::CreatePingPong({Keyframe(-1.0f, 0.6f, 0.02f, 0.02f, 0.0f, 0.1f),
                                           Keyframe(0.4f, 1.0f, 0.0f, 0.0f, 0.33f, 0.31f),
                                           Keyframe(0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f)});
}

TEST(AnimationCurveTest, EvaluatesHandComputedValues) {
    const AnimationCurve flatEnds = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // dt = 2, out0 = 2, in1 = -1.
    const AnimationCurve tangents{Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, -1.0f, 0.0f)};
    // The middle key's out slope and the last key's in slope are both -0.5, so the second segment
    // is straight: 0.75 at time 1.5.
    const AnimationCurve autoThree{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(3.0f, 0.0f)};
    // Two keys at time 1 form a jump from 0 to 5 with no segment between them to interpolate.
    const AnimationCurve steps{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(1.0f, 0.0f, 0.0f, 0.0f),
                               Keyframe(1.0f, 5.0f, 0.0f, 0.0f), Keyframe(2.0f, 5.0f, 0.0f, 0.0f)};
    // The infinite tangents hold 2 up to time 1, where the right key's 7 takes over.
    const AnimationCurve stepped{Keyframe(0.0f, 2.0f, 0.0f, Inf), Keyframe(1.0f, 7.0f, Inf, 0.0f)};

    const CurveCase cases[] = {
        {"empty curve", AnimationCurve(), 0.3f, 0.0f},
        {"empty curve far out", AnimationCurve(), -50.0f, 0.0f},
        {"one key", AnimationCurve{Keyframe(2.0f, 3.0f)}, -10.0f, 3.0f},
        {"two zero keys at one time", AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(0.0f, 0.0f)}, 0.0f, 0.0f},
        {"flat ends, middle", flatEnds, 0.5f, 0.5f},
        {"flat ends, quarter: h01(0.25)", flatEnds, 0.25f, 0.15625f},
        {"tangents, s = 0.25", tangents, 0.5f, 0.8125f},
        {"tangents, s = 0.5", tangents, 1.0f, 1.25f},
        {"tangents, on the last key", tangents, 2.0f, 1.0f},
        {"(time, value) keys make a ramp", AnimationCurve{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)}, 0.25f, 0.75f},
        {"auto tangents, second segment s = 0.25", autoThree, 1.5f, 0.75f},
        {"auto tangents, second segment s = 0.5", autoThree, 2.0f, 0.5f},
        {"equal times: the later key wins", steps, 1.0f, 5.0f},
        {"equal times: before the jump", steps, 0.5f, 0.0f},
        {"equal times: after the jump", steps, 1.5f, 5.0f},
        {"infinite tangent holds the left key", stepped, 0.9f, 2.0f},
        {"infinite tangent, at the right key", stepped, 1.0f, 7.0f},
        {"clamp before", Ramp(WrapMode::Clamp, WrapMode::Clamp), -1.0f, 0.0f},
        {"clamp after", Ramp(WrapMode::Clamp, WrapMode::Clamp), 2.0f, 1.0f},
        {"loop after", Ramp(WrapMode::Clamp, WrapMode::Loop), 1.25f, 0.25f},
        {"loop after, far", Ramp(WrapMode::Clamp, WrapMode::Loop), 7.5f, 0.5f},
        {"loop after, on a whole period", Ramp(WrapMode::Clamp, WrapMode::Loop), 3.0f, 0.0f},
        {"loop before", Ramp(WrapMode::Loop, WrapMode::Clamp), -0.25f, 0.75f},
        {"ping-pong after, going back", Ramp(WrapMode::Clamp, WrapMode::PingPong), 1.25f, 0.75f},
        {"ping-pong after, second pass", Ramp(WrapMode::Clamp, WrapMode::PingPong), 2.25f, 0.25f},
        {"ping-pong after, at a turn", Ramp(WrapMode::Clamp, WrapMode::PingPong), 3.0f, 1.0f},
        {"ping-pong before", Ramp(WrapMode::PingPong, WrapMode::Clamp), -0.25f, 0.25f},
        {"ping-pong before, far", Ramp(WrapMode::PingPong, WrapMode::Clamp), -1.5f, 0.5f},
        {"carousel curve mirrored at 0.5", CarouselScale(), 0.6f, 1.0f},
        {"carousel curve a full swing away", CarouselScale(), 2.0f, 0.6f},
        {"carousel curve, first segment s = 0.5", CarouselScale(), -0.3f, 0.8035f},
        {"NaN reads the first key", Ramp(WrapMode::Loop, WrapMode::Loop), NAN, 0.0f},
        {"+inf clamps to the last key", Ramp(WrapMode::Clamp, WrapMode::Clamp), Inf, 1.0f},
        {"-inf clamps to the first key", Ramp(WrapMode::Clamp, WrapMode::Clamp), -Inf, 0.0f},
        {"+inf with repetition reads the first key", Ramp(WrapMode::Loop, WrapMode::PingPong), Inf, 0.0f},
        {"-inf with repetition reads the first key", Ramp(WrapMode::PingPong, WrapMode::Loop), -Inf, 0.0f},
    };
    for (const auto& c : cases) {
        // The tolerance absorbs rounding, as times like -0.3 and 0.6 have no exact float form.
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurveTest, ZeroLengthRangeIsConstantUnderEveryWrap) {
    for (WrapMode mode : {WrapMode::Clamp, WrapMode::Loop, WrapMode::PingPong}) {
        // Both keys sit at time 1, so the span is 0 and there is nothing to repeat: times before
        // read the first key, times at or after it the second.
        AnimationCurve c{Keyframe(1.0f, 2.0f), Keyframe(1.0f, 3.0f)};
        c.preWrapMode = mode;
        c.postWrapMode = mode;
        EXPECT_EQ(c.Evaluate(0.0f), 2.0f);
        EXPECT_EQ(c.Evaluate(1.0f), 3.0f);
        EXPECT_EQ(c.Evaluate(9.0f), 3.0f);
    }
}

TEST(AnimationCurveTest, KeysStaySortedStablyAndAutoTangentsFollowEdits) {
    // Given in reverse order; sorting puts (0,0) first, and its slope to (1,10) is 10.
    AnimationCurve c{Keyframe(1.0f, 10.0f), Keyframe(0.0f, 0.0f)};
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 10.0f);

    // Same time as an existing key: goes after it.
    const Keyframe marker(1.0f, 20.0f, 0.0f, 0.0f);
    // Index 2 puts it behind (0,0) and (1,10), and as the later key at time 1 it decides the value
    // there.
    EXPECT_EQ(c.AddKey(marker), 2);
    EXPECT_EQ(c.Keys()[2].value, 20.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 20.0f);

    EXPECT_EQ(c.AddKey(0.5f, 0.0f), 1);
    // The first key's out tangent now points at the new neighbour.
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 0.0f);
    // The rise to the next key is 10 over half a second; the marker at the same time comes after
    // that key and plays no part.
    EXPECT_FLOAT_EQ(c.Keys()[1].outTangent, 20.0f);

    // The curve holds four keys, so 4 is the first index past the end.
    EXPECT_FALSE(c.RemoveKey(4));
    EXPECT_FALSE(c.RemoveKey(-1));
    EXPECT_TRUE(c.RemoveKey(1));
    EXPECT_EQ(c.Length(), 3);
    // With the key at 0.5 gone, the first key looks to (1,10) again.
    EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 10.0f);
    // Explicit tangents are never rewritten.
    EXPECT_EQ(c.Keys()[2].inTangent, 0.0f);
}

TEST(AnimationCurveTest, CopiesAreIndependentValues) {
    AnimationCurve a = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    AnimationCurve b = a;
    EXPECT_EQ(a, b);
    // The new key sits at 0 where the line passes 2, so a shared key store would show in a's value
    // at time 1.
    b.AddKey(1.0f, 0.0f);
    b.postWrapMode = WrapMode::Loop;
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(a.Length(), 2);
    EXPECT_EQ(a.EndTime(), 2.0f);
}

}  // namespace
}  // namespace Engine
