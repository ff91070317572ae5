/*
 * Steps tweens and sequences by hand, frame by frame, and checks the values they write, the
 * callbacks they fire and when their handles die. Tests build tweens through the fixture's own
 * manager, advance it with Frame and read the plain floats or vectors that the setters wrote. A
 * tween does not move in the frame it was made in, so many tests spend a Frame(0.0f) before they
 * measure time. The fixture's manager is given no frame source, so each Advance counts as one
 * frame. The unscaled-time test instead uses the process-wide manager and lets a Runtime advance
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationFrame.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

class TweenTest : public Testing::EngineTest {
protected:
    // Getter and setter hold target by reference, so the float has to outlive every frame that is
    // advanced while the tween is still alive.
    Tween FloatTo(float& target, float end, float duration) {
        return tweens.To<float>([&target] { return target; }, [&target](const float& v) { target = v; }, end,
                                duration);
    }
    Tween FloatTo(float end, float duration) { return FloatTo(value, end, duration); }
    // Logs "name@value" when called.
    TweenCallback Note(std::string name) {
        // The value is formatted when the callback runs, not when Note is called, so each entry
        // shows whether the setter had already written by then.
        return [this, name] { calls.push_back(Format("{0}@{1}", name, value)); };
    }
    TweenCallback Mark(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    // Both clocks get the same delta, so scaled and unscaled tweens behave alike here; telling
    // them apart takes the Runtime test below.
    void Frame(float dt) { tweens.Advance(dt, dt); }

    TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TweenTest, WaitsAFrameAndTheDelayThenReadsItsStartAndEndsExactly) {
    const Tween t = FloatTo(10.0f, 1.0f)
                        .SetDelay(0.5f)
                        .SetEase(Ease::Linear)
                        .OnStart(Note("start"))
                        .OnUpdate(Note("update"))
                        .OnComplete(Note("complete"))
                        .OnKill(Note("kill"));
    Frame(0.25f);  // the frame it was made in
    EXPECT_EQ(t.Elapsed(), 0.0f);
    Frame(0.25f);  // inside the delay
    EXPECT_TRUE(calls.empty());
    value = 2.0f;  // moved by something else before the tween starts
    // Counted time is 0.25 + 0.5 = 0.75 s; less the 0.5 s delay, 0.25 s carries over into the
    // tween. The start is read only now, as 2, so the value is 2 + (10 - 2) * 0.25 = 4.
    Frame(0.5f);   // delay over with 0.25 s to spare
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_TRUE(t.IsPlaying());
    // Runs to 1.25 s, past the 1 s duration. The exact comparison that follows holds only if the
    // end value itself is written, not an extrapolated one.
    Frame(1.0f);
    EXPECT_EQ(value, 10.0f);
    // start@2 shows OnStart firing before the first write, while update@4 shows OnUpdate firing
    // after it. On the last frame the order is update, complete, kill.
    EXPECT_EQ(calls, (Calls{"start@2", "update@4", "update@10", "complete@10", "kill@10"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, AdvancingRunningTweensAllocatesNothing) {
    float a = 0.0f, b = 0.0f;
    FloatTo(a, 1.0f, 10.0f).SetEase(Ease::InOutQuad);
    FloatTo(b, 5.0f, 10.0f).SetLoops(-1, LoopType::Yoyo);
    Frame(0.1f);  // warm: both tweens started
    // Counting starts only here, because making the tweens and their std::function closures may
    // allocate.
    Testing::AllocationScope allocations;
    // 100 frames of 1/60 s are about 1.67 s of 10 s tweens, so neither tween completes or wraps to
    // another loop while allocations are counted.
    for (int i = 0; i < 100; ++i) Frame(1.0f / 60.0f);
    EXPECT_EQ(allocations.Allocations(), 0u);
    EXPECT_GT(a, 0.0f);
    EXPECT_GT(b, 0.0f);
}

TEST_F(TweenTest, DefaultEaseZeroDurationAndCurveEase) {
    FloatTo(1.0f, 1.0f);
    Frame(0.0f);
    Frame(0.5f);
    // OutQuad at u = 0.5 is 1 - (1 - 0.5)² = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);  // OutQuad unless set

    float instant = 0.0f;
    // The first frame below is the creation frame and does not count. The next brings the delay to
    // 0.05 s, and the third reaches 0.1 s exactly, which is enough to start and finish a
    // zero-length tween in one frame.
    FloatTo(instant, 5.0f, 0.0f).SetDelay(0.1f).OnComplete(Mark("instant"));
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_EQ(instant, 0.0f);
    Frame(0.05f);
    EXPECT_EQ(instant, 5.0f);
    EXPECT_EQ(calls, (Calls{"instant"}));

    // Curve ease: the curve at u × its last key time, unclamped.
    float curved = 0.0f;
    // The last key is at time 4, so u = 0.25 samples the curve at time 1 and the value becomes 0 +
    // 10 * 0.5 = 5.
    FloatTo(curved, 10.0f, 2.0f).SetEase(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(4.0f, 2.0f)});
    Frame(0.0f);
    Frame(0.5f);  // u = 0.25 -> curve(1) = 0.5
    EXPECT_FLOAT_EQ(curved, 5.0f);
    float flat = 3.0f;
    FloatTo(flat, 10.0f, 1.0f).SetEase(AnimationCurve());
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_EQ(flat, 3.0f);  // an empty curve eases to 0
    Frame(0.5f);
    EXPECT_EQ(flat, 10.0f);  // the end value is still exact
}

TEST_F(TweenTest, FromAndRelativeModes) {
    struct Case {
        const char* what;
        float current;
        float given;
        bool from;
        bool fromRelative;
        bool relative;  // SetRelative after creation (or after From)
        float atStart;  // right after creation
        float atHalf;   // linear
        float atEnd;
    };
    // For the third row the tween runs from 10 back to 3, so half way is 6.5. In the second, the
    // given 3 is added to the current 2, making the end 5 and the middle 3.5.
    const Case cases[] = {
        {"plain", 2.0f, 10.0f, false, false, false, 2.0f, 6.0f, 10.0f},
        {"relative", 2.0f, 3.0f, false, false, true, 2.0f, 3.5f, 5.0f},
        {"from: jumps to the value at once, back to the current one", 3.0f, 10.0f, true, false, false, 10.0f, 6.5f,
         3.0f},
        {"relative from: 1 -> 0", 0.0f, 1.0f, true, true, false, 1.0f, 0.5f, 0.0f},
        {"from, then relative", 0.0f, 1.0f, true, false, true, 1.0f, 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        value = c.current;
        // The 2 s delay separates what From writes at creation from what the running tween writes
        // later.
        Tween t = FloatTo(c.given, 1.0f).SetEase(Ease::Linear).SetDelay(2.0f);
        if (c.from) t.From(c.fromRelative);
        if (c.relative) t.SetRelative();
        // No frame has run yet: a plain tween has left the current value alone, while a From tween
        // must already have written its start value.
        EXPECT_FLOAT_EQ(value, c.atStart);
        Frame(0.0f);
        Frame(1.0f);
        EXPECT_FLOAT_EQ(value, c.atStart) << "the delay shows the start value";
        // 1 + 1.5 = 2.5 s have counted, which is 0.5 s past the delay and so half way through the
        // 1 s tween.
        Frame(1.5f);
        EXPECT_FLOAT_EQ(value, c.atHalf);
        Frame(0.5f);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> afterSteps;  // each step is 0.5 s after the first frame
    };
    // Each loop takes two steps. An odd Yoyo count ends at the end value and an even one back at
    // the start, while Incremental begins its second loop where the first ended and reaches 2.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 1.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}},
        {LoopType::Incremental, 2, {0.5f, 1.0f, 1.5f, 2.0f}},
    };
    for (const auto& c : cases) {
        // Tens carry the loop type and units the loop count, so a failing row can be told from the
        // trace number.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        value = 0.0f;
        const Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Frame(0.0f);
        for (std::size_t i = 0; i < c.afterSteps.size(); ++i) {
            Frame(0.5f);
            EXPECT_FLOAT_EQ(value, c.afterSteps[i]) << "step " << i;
        }
        EXPECT_FALSE(t.IsActive());
    }

    value = 0.0f;
    const Tween endless = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Frame(0.0f);
    // 10 * 0.75 = 7.5 s make seven whole 1 s loops and half of the eighth, hence 7 completed loops
    // and a value of 0.5. An endless tween reports a duration of -1.
    for (int i = 0; i < 10; ++i) Frame(0.75f);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(endless.CompletedLoops(), 7);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(endless.Duration(), -1.0f);
}

TEST_F(TweenTest, CompleteAndKillFireTheAgreedCallbacks) {
    struct Case {
        const char* what;
        int action;  // 0 Complete(), 1 Complete(false), 2 Kill(), 3 Kill(true)
        float expectedValue;
        Calls expectedCalls;
    };
    // Completing early still fires OnStart first, at value 0, because the tween had not started. A
    // plain kill never starts it, so neither start nor complete is logged and the value stays 0.
    const Case cases[] = {
        {"complete with callbacks, even inside the delay", 0, 8.0f,
         {"start@0", "update@8", "complete@8", "kill@8"}},
        {"complete without callbacks", 1, 8.0f, {}},
        {"kill: the value stays, OnKill only", 2, 0.0f, {"kill@0"}},
        {"kill completing", 3, 8.0f, {"start@0", "update@8", "complete@8", "kill@8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        value = 0.0f;
        calls.clear();
        const Tween t = FloatTo(8.0f, 1.0f)
                            .SetDelay(1.0f)
                            .OnStart(Note("start"))
                            .OnUpdate(Note("update"))
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
        Frame(0.0f);
        // Only 0.5 s of the 1 s delay has passed, so each action meets a tween that has not
        // started or written anything.
        Frame(0.5f);
        if (c.action == 0) t.Complete();
        if (c.action == 1) t.Complete(false);
        if (c.action == 2) t.Kill();
        if (c.action == 3) t.Kill(true);
        EXPECT_EQ(value, c.expectedValue);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_FALSE(t.IsActive());
        // A frame far longer than delay and duration together shows that a finished or killed
        // tween writes nothing more and fires no callback twice.
        Frame(5.0f);
        EXPECT_EQ(value, c.expectedValue);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(TweenTest, CompleteAndKillByTargetTouchOnlyThatTargetsStandaloneTweens) {
    // The two ints serve only as addresses: for a type that does not derive from Object, TargetId
    // uses the pointer itself as the identity.
    int card = 0;
    int panel = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    const Tween ta = FloatTo(a, 1.0f, 1.0f).SetTarget(&card).OnKill(Mark("a killed"));
    const Tween tb = FloatTo(b, 1.0f, 1.0f).SetTarget(&card);
    const Tween tc = FloatTo(c, 1.0f, 1.0f).SetTarget(&panel).OnComplete(Mark("c complete"));
    const Tween nested = FloatTo(d, 1.0f, 1.0f).SetTarget(&panel);
    const Sequence seq = tweens.NewSequence();
    seq.Append(nested);
    Frame(0.0f);
    Frame(0.25f);
    // Both card tweens count, though only one has an OnKill callback. Kill without completing
    // leaves a between 0 and 1.
    EXPECT_EQ(tweens.Kill(&card), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 1.0f);  // killed where it was
    EXPECT_EQ(calls, (Calls{"a killed"}));

    // The nested tween has the panel as target too, but belongs to its sequence.
    EXPECT_EQ(tweens.Complete(&panel), 1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(tc.IsActive());
    EXPECT_TRUE(nested.IsActive());
    EXPECT_EQ(calls, (Calls{"a killed", "c complete"}));
    // The completed tween is gone and the nested one is still not counted, so no standalone tween
    // with this target is left.
    EXPECT_EQ(tweens.Kill(&panel), 0);
    // The sequence is alive and was given no target, yet a null target must not match it.
    EXPECT_EQ(tweens.Kill(static_cast<int*>(nullptr)), 0);
}

TEST_F(TweenTest, UnscaledTweensKeepMovingAtTimeScaleZero) {
    Runtime runtime;
    TweenManager& main = TweenManager::Main();
    float scaled = 0.0f;
    float unscaled = 0.0f;
    main.To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    main.To<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // Both tweens exist before the first step, so all three steps count: 3 * 0.1 = 0.3 s for the
    // unscaled one and nothing for the scaled one at time scale 0.
    for (int i = 0; i < 3; ++i) runtime.Step(0.1f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.3f, 1e-5f);

    // Made during a frame's Update (before the animation phase): first moves next frame.
    Time::SetTimeScale(1.0f);
    float late = 0.0f;
    runtime.AddFrameHook(FrameSlot::PointerDispatch, "make", [&] {
        // The hook runs in every frame, so the frame number limits it to one tween, made in the
        // fourth step after the three above.
        if (Time::FrameCount() == 4) {
            main.To<float>([&] { return late; }, [&](const float& v) { late = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        }
    });
    runtime.Step(0.1f);
    EXPECT_EQ(late, 0.0f);
    runtime.Step(0.1f);
    EXPECT_NEAR(late, 0.1f, 1e-6f);
    // The scaled tween stood still for three steps and has moved in two since the scale went back
    // to 1: 2 * 0.1 = 0.2.
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    // The main manager outlives this test, while its tweens hold references to local floats.
    // Without this, frames run by a later test would write through dangling references.
    main.KillAll();
}

TEST_F(TweenTest, SequenceTimingJoinInsertIntervalsAndALongFrame) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    const Tween ta = FloatTo(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("A"));
    const Tween tb = FloatTo(b, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("B"));
    const Tween tc = FloatTo(c, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Mark("C"));
    const Sequence seq = tweens.NewSequence();
    seq.Append(ta)                          // 0 .. 1
        .Join(tb)                           // 0 .. 0.5
        .AppendInterval(0.5f)               // to 1.5
        .AppendCallback(Mark("callback"))   // at 1.5
        .Insert(0.25f, tc);                 // 0.25 .. 0.5
    seq.OnComplete(Mark("sequence"));
    // The callback at 1.5 takes no time and the inserted tween ends at 0.5, so neither makes the
    // sequence longer than its last interval.
    EXPECT_EQ(seq.Duration(), 1.5f);
    EXPECT_TRUE(tb.IsInSequence());

    Frame(0.0f);
    // At 0.375 s tween a is at 0.375, b at 0.375 / 0.5 = 0.75, and c, which begins at 0.25, at
    // 0.125 / 0.25 = 0.5.
    Frame(0.375f);
    EXPECT_FLOAT_EQ(a, 0.375f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FLOAT_EQ(seq.Elapsed(), 0.375f);
    EXPECT_FLOAT_EQ(tc.Elapsed(), 0.125f);  // its own time in the sequence
    EXPECT_FLOAT_EQ(tb.Elapsed(), 0.375f);

    tb.Kill();  // not alone: it belongs to the sequence
    EXPECT_TRUE(tb.IsActive());

    // One long frame: everything ends, in the order of the times.
    Frame(5.0f);
    // B and C both end at 0.5; B, which was added and started earlier, is reported first. The
    // sequence's own OnComplete comes after everything inside it.
    EXPECT_EQ(calls, (Calls{"B", "C", "A", "callback", "sequence"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(ta.IsActive());
}

TEST_F(TweenTest, NestedTweenReadsItsStartWhenReachedAndFromWritesAtOnce) {
    float z = 0.0f;
    float alpha = 0.3f;
    const Sequence seq = tweens.NewSequence();
    // The relative tween must read its start when the sequence reaches it at 1 s: from 20 it runs
    // to 25 and stands at 22.5 after half its time. Read at creation, its start would have been 0.
    seq.Append(FloatTo(z, 20.0f, 1.0f).SetEase(Ease::Linear))
        .Append(FloatTo(z, 5.0f, 1.0f).SetEase(Ease::Linear).SetRelative())
        .Insert(0.0f, FloatTo(alpha, 1.0f, 1.0f).From().SetDelay(1.0f));
    EXPECT_EQ(alpha, 1.0f);  // From writes at creation, also inside a sequence
    Frame(0.0f);
    Frame(1.5f);
    EXPECT_FLOAT_EQ(z, 22.5f);  // the relative step started from 20
    EXPECT_GT(alpha, 0.3f);
    // Reaches 2 s, the end of both the second z tween and the delayed alpha tween. From returns
    // alpha to exactly the value it had before creation.
    Frame(0.5f);
    EXPECT_EQ(z, 25.0f);
    EXPECT_EQ(alpha, 0.3f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, DestroyedTargetOrLinkKillsSilently) {
    auto card = std::make_unique<Object>("Card");
    auto image = std::make_unique<Object>("Image");
    float a = 0.0f, b = 0.0f;
    const Tween ta = FloatTo(a, 1.0f, 1.0f).SetTarget(card.get()).OnKill(Mark("kill")).OnComplete(Mark("done"));
    const Tween tb = FloatTo(b, 1.0f, 1.0f).SetLink(image.get()).OnKill(Mark("kill"));
    Frame(0.0f);
    Frame(0.5f);
    const float aBefore = a;
    // The objects are only marked as destroyed and their memory stays valid, so the tweens must
    // react to the mark itself, whether it was given through SetTarget or SetLink.
    card->MarkDestroyed();
    image->MarkDestroyed();
    // This frame would have brought both tweens to 1 s and completed them, so the check for a
    // destroyed object has to come before the write and the callbacks.
    Frame(0.5f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(a, aBefore);
    EXPECT_TRUE(calls.empty());

    // Inside a sequence the dead one is skipped, the rest plays on.
    auto card2 = std::make_unique<Object>("Card2");
    float c = 0.0f, d = 0.0f;
    const Sequence seq = tweens.NewSequence();
    seq.Append(FloatTo(c, 1.0f, 1.0f).SetTarget(card2.get())).Join(FloatTo(d, 1.0f, 1.0f));
    card2->MarkDestroyed();
    Frame(0.0f);
    Frame(2.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndThrow) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Empty handles come first because the callbacks capture them by reference, and they are
    // assigned only later: tb after ta is made, tc from inside OnComplete.
    Tween tb;
    Tween tc;
    const Tween ta = FloatTo(a, 1.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .OnUpdate([&] {
                             tb.Kill();
                             throw std::runtime_error("boom");
                         })
                         .OnComplete([&] {
                             tc = FloatTo(c, 1.0f, 1.0f).SetEase(Ease::Linear);
                             ta.Kill();  // its own handle, mid-callback
                         });
    // Made after ta, so it comes later in the advancing order and ta's OnUpdate can kill it before
    // its turn.
    tb = FloatTo(b, 1.0f, 1.0f);
    ExpectError("Exception in Tween.OnUpdate: boom");
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(b, 0.0f);  // killed before its turn in the same frame
    EXPECT_EQ(a, 0.5f);  // the throw did not stop the tween
    Frame(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_TRUE(tc.IsActive());
    EXPECT_EQ(c, 0.0f);  // made this frame, moves from the next
    Frame(0.5f);
    EXPECT_EQ(c, 0.5f);
    // OnUpdate threw at 0.5 s and again at 1 s. Each throw is logged, and the second did not keep
    // OnComplete from running.
    EXPECT_EQ(log.Count(LogLevel::Error, "Exception in Tween.OnUpdate: boom"), 2u);
}

TEST_F(TweenTest, SnappingAxisConstraintAndRotationModes) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
    Frame(0.0f);
    Frame(0.25f);
    EXPECT_EQ(value, 2.0f);  // 2.5 rounds half to even

    Vector2 size{0.0f, 0.0f};
    tweens.To<Vector2>([&] { return size; }, [&](const Vector2& v) { size = v; }, Vector2{10.0f, 10.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetAxisConstraint(AxisConstraint::X);
    Frame(0.0f);
    // The setter assigns the whole vector, so 7 survives only if each write takes the
    // unconstrained y from the getter at that moment, not from the captured start.
    size.y = 7.0f;  // driven by something else meanwhile
    Frame(0.5f);
    EXPECT_FLOAT_EQ(size.x, 5.0f);
    EXPECT_EQ(size.y, 7.0f);

    struct Case {
        const char* what;
        Vector3 start;
        Vector3 end;
        RotateMode mode;
        float halfZ;
        float endZ;
    };
    // From 350 to 10 the difference of -340 becomes +20, so the tween writes 360 and then 370
    // without wrapping. A start of -10 is read as 350, and the way to 30 becomes +40, ending at
    // 390.
    const Case cases[] = {
        {"fast goes the short way through 360", {0, 0, 350}, {0, 0, 10}, RotateMode::Fast, 360.0f, 370.0f},
        {"fast reads the start normalised", {0, 0, -10}, {0, 0, 30}, RotateMode::Fast, 370.0f, 390.0f},
        {"beyond 360 keeps the literal difference", {0, 0, 0}, {0, 0, -720}, RotateMode::FastBeyond360, -360.0f,
         -720.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A local captured by reference: the frames below finish the tween before this iteration
        // ends, so no later frame writes to a dead vector.
        Vector3 euler = c.start;
        tweens.Rotate([&] { return euler; }, [&](const Vector3& v) { euler = v; }, c.end, 1.0f, c.mode)
            .SetEase(Ease::Linear);
        Frame(0.0f);
        Frame(0.5f);
        EXPECT_FLOAT_EQ(euler.z, c.halfZ);
        Frame(0.5f);
        EXPECT_FLOAT_EQ(euler.z, c.endZ);
    }
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStartOnTime) {
    Vector3 pos{1.0f, 2.0f, 3.0f};
    const Tween punch = tweens.Punch([&] { return pos; }, [&](const Vector3& v) { pos = v; },
                                     Vector3{0.0f, 0.0f, 12.0f}, 1.0f, 2, 0.5f);
    Frame(0.0f);
    // With vibrato 2 the offset is 12 * (1 - u) * sin(3πu).
    Frame(1.0f / 6.0f);  // sin(3π/6) = 1: full forward swing, scaled by 1 - u
    EXPECT_NEAR(pos.z, 3.0f + 12.0f * (5.0f / 6.0f), 1e-4f);
    Frame(1.0f / 3.0f);  // u = 0.5: sin(1.5π) = -1, backward swing halved
    EXPECT_NEAR(pos.z, 3.0f - 12.0f * 0.5f * 0.5f, 1e-4f);
    EXPECT_EQ(punch.Duration(), 1.0f);
    Frame(0.5f);
    EXPECT_EQ(pos, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(punch.IsActive());

    const auto runShake = [&](std::uint64_t seed) {
        // The generator's state carries on from one shake to the next, so it is reseeded before
        // each shake is made; equal seeds must then give identical samples.
        tweens.SetRandomSeed(seed);
        Vector3 rot{0.0f, 0.0f, 45.0f};
        std::vector<float> seen;
        const Tween shake = tweens.Shake([&] { return rot; }, [&](const Vector3& v) { rot = v; }, 1.0f,
                                         Vector3{0.0f, 0.0f, 30.0f}, 10, 90.0f, true);
        Frame(0.0f);
        for (int i = 0; i < 25; ++i) {
            Frame(0.04f);
            seen.push_back(rot.z);
            // No offset may exceed the strength of 30, and the zero strength on x must leave that
            // axis untouched.
            EXPECT_LE(std::fabs(rot.z - 45.0f), 30.0f + 1e-4f);
            EXPECT_EQ(rot.x, 0.0f);
        }
        // 25 steps of 0.04 s add up to 1 s only within rounding, so one more frame makes sure the
        // shake has ended before the exact comparison.
        Frame(0.04f);
        EXPECT_EQ(rot.z, 45.0f);
        EXPECT_FALSE(shake.IsActive());
        return seen;
    };
    const auto first = runShake(7);
    EXPECT_EQ(runShake(7), first);
    EXPECT_NE(runShake(8), first);
    // The limits above would also hold for a shake that never moves, so the largest swing must
    // exceed 5 degrees.
    float swing = 0.0f;
    for (float z : first) swing = std::fmax(swing, std::fabs(z - 45.0f));
    EXPECT_GT(swing, 5.0f);
}

TEST_F(TweenTest, WaitForCompletionEndsOnCompleteOrKill) {
    const Tween done = FloatTo(1.0f, 0.5f);
    const Tween killed = FloatTo(1.0f, 5.0f);
    const WaitUntil waitDone = WaitForCompletion(done);
    const WaitUntil waitKilled = WaitForCompletion(killed);
    // The conditions are called directly, so no coroutine has to run for this test.
    EXPECT_FALSE(waitDone.condition());
    EXPECT_FALSE(waitKilled.condition());
    Frame(0.0f);
    Frame(0.5f);
    EXPECT_TRUE(waitDone.condition());
    EXPECT_FALSE(waitKilled.condition());
    killed.Kill();
    EXPECT_TRUE(waitKilled.condition());
}

TEST_F(TweenTest, PauseRestartAndKeptCompletedTweens) {
    const Tween t = FloatTo(4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    // Set after creation but before the delay ends, so 1 is the start that gets captured and that
    // Restart returns to.
    value = 1.0f;
    Frame(0.0f);
    // 0.5 s goes to the delay and 0.5 s to the tween: 1 + 3 * 0.5 = 2.5.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Pause();
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frame(1.0f);
    EXPECT_EQ(value, 4.0f);
    // With auto-kill off the handle stays active after completion, which is what lets Restart
    // work. IsDone is true both for this state and, further down, for a killed tween.
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsDone());

    t.Restart();  // from the captured start, the delay again
    EXPECT_EQ(value, 1.0f);
    // A restarted tween does not count as newly made: the very next frame already uses up the 0.5
    // s delay.
    Frame(0.5f);
    EXPECT_EQ(value, 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // Skips the delay, so a single 0.5 s frame is enough to reach 2.5 again.
    t.Restart(false);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Kill();
    EXPECT_TRUE(t.IsDone());

    // A reused slot does not revive an old handle.
    const Tween fresh = FloatTo(1.0f, 1.0f);
    Frame(0.0f);
    EXPECT_TRUE(fresh.IsActive());
    // A handle is resolved by slot and generation together, so the old one matches no newer tween.
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace Engine
