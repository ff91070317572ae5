// Audio events: item selection per mode, the drawn values, and the event's throttle.
#include "audio_montage/audio/AudioEvent.h"

#include <gtest/gtest.h>

#include <map>

#include "audio_montage/AudioMontageStartup.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"

namespace Framework::Audio {
namespace {

// Gives each test a fresh event and four clips whose one-letter names let a run of picks be
// compared as a string.
class AudioEventTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the random draws, and so the statistical checks, repeat from run to
        // run.
        Utils::RandomHelper::SetSeed(7);
        for (const char* name : {"A", "B", "C", "D"}) {
            clips.push_back(Engine::AudioClip::FromPcm(name, Engine::Testing::ConstantPcm(0.5f, 0.05f)));
        }
        event = std::make_unique<SequenceAudioEvent>();
    }
    void TearDown() override {
        // The items refer to the clips, so the event goes first, then the clips, and the engine
        // last.
        event.reset();
        clips.clear();
        EngineFixture::TearDown();
    }
    // Takes a count of up to 4, the number of clips made in SetUp. Weights, when given, need at
    // least that many entries.
    void Items(int count, std::vector<float> weights = {}) {
        event->clips.clear();
        for (int i = 0; i < count; ++i) {
            SequenceAudioEventItem item;
            item.clip = clips[static_cast<std::size_t>(i)].get();
            if (!weights.empty()) item.weight = weights[static_cast<std::size_t>(i)];
            event->clips.push_back(item);
        }
        // Without the reset the sequence position, the last pick and the cached weight total would
        // carry over from the previous list.
        event->ResetInternalState();
    }
    // Goes through GetNextClip, so the throttle plays no part and many picks can be made within
    // one frame.
    std::string Next() {
        Engine::AudioClip* clip = event->GetNextClip();
        return clip != nullptr ? clip->Name() : "-";
    }
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    std::unique_ptr<SequenceAudioEvent> event;
};

TEST_F(AudioEventTest, SequenceStartsAtTheSecondItemAfterAReset) {
    Items(3);
    std::string order;
    for (int i = 0; i < 6; ++i) order += Next();
    EXPECT_EQ(order, "BCABCA");
    // With one item the step to index 1 wraps straight back to 0.
    Items(1);
    EXPECT_EQ(Next() + Next(), "AA");
}

TEST_F(AudioEventTest, RandomSkipsThePreviousItemFromThreeItemsOn) {
    event->SetSelectClipMode(AudioEventSelectClipMode::Random);
    event->tryToSkipPreviousClip = true;
    Items(3);
    std::string last = Next();
    for (int i = 0; i < 200; ++i) {
        const std::string now = Next();
        ASSERT_NE(now, last) << "draw " << i;
        last = now;
    }
    Items(2);
    bool repeated = false;
    last = Next();
    // Under a uniform pick from two items, 200 draws without a repeat are practically impossible,
    // so a failure means the skip rule was applied.
    for (int i = 0; i < 200 && !repeated; ++i) {
        const std::string now = Next();
        repeated = now == last;
        last = now;
    }
    EXPECT_TRUE(repeated);  // with two items the rule does not apply
}

TEST_F(AudioEventTest, ShufflePlaysEachItemOncePerCycle) {
    event->SetSelectClipMode(AudioEventSelectClipMode::Shuffle);
    event->tryToSkipPreviousClip = true;
    Items(4);
    std::string previousEnd;
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::string seen;
        for (int i = 0; i < 4; ++i) seen += Next();
        // The first cycle has no predecessor. Later ones must not open with the item that closed
        // the one before.
        if (!previousEnd.empty()) {
            EXPECT_NE(seen.substr(0, 1), previousEnd) << "cycle " << cycle;
        }
        previousEnd = seen.substr(3, 1);
        // Sorting removes the random order, so the comparison checks only that each item came up
        // exactly once.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, "ABCD") << "cycle " << cycle;
    }
}

TEST_F(AudioEventTest, WeighedRandomFollowsTheWeights) {
    event->SetSelectClipMode(AudioEventSelectClipMode::WeighedRandom);
    Items(2, {1.0f, 3.0f});
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[Next()];
    // Weights 1 and 3 lead to about 1000 and 3000 picks out of 4000, a ratio near 3.
    EXPECT_NEAR(static_cast<double>(counts["B"]) / counts["A"], 3.0, 0.3);
    Items(3, {0.0f, 0.0f, 0.0f});  // nothing weighs: a uniform pick
    counts.clear();
    for (int i = 0; i < 3000; ++i) ++counts[Next()];
    // The standard deviation of each count is about 26, so a margin of 120 leaves ample room for
    // chance.
    for (const char* name : {"A", "B", "C"}) EXPECT_NEAR(counts[name], 1000, 120) << name;
}

TEST_F(AudioEventTest, ItemVolumesCombineByMode) {
    struct Case {
        ValueOverrideMode mode;
        float expected;
    };
    Items(1);
    // Both ranges hold a single value, which makes the random draw exact and the results
    // comparable.
    event->volume = RangedFloat(0.8f);
    event->clips[0].volume = Types::ToggleRangedFloat(RangedFloat(0.5f), true);
    for (const Case c : {Case{ValueOverrideMode::Replace, 0.5f}, Case{ValueOverrideMode::Multiply, 0.4f},
                         Case{ValueOverrideMode::Add, 1.3f}}) {
        event->volumeMode = c.mode;
        EXPECT_FLOAT_EQ(event->GetClipVolume(event->clips[0]), c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(AudioEventTest, TheThrottleHandsOutFallbacksAndStillAdvances) {
    Items(3);
    // The reset leaves a last play time of 0, and the interval is counted from there, so the first
    // play has to wait it out as well.
    Step(6);  // the throttle needs a time above 0
    AudioSourceExRef first = event->Play();
    EXPECT_FALSE(first.IsFallback());
    EXPECT_EQ(first.Clip()->Name(), "B");
    Step(3);  // 0.05 s later, under the 0.1 s interval
    AudioSourceExRef second = event->Play(PlayInterval::Respect);
    EXPECT_TRUE(second.IsFallback());
    AudioSourceExRef third = event->Play(PlayInterval::Ignore);
    EXPECT_FALSE(third.IsFallback());
    EXPECT_EQ(third.Clip()->Name(), "A");  // C went to the refused play

    event->playInterval.enabled = false;  // the flag is not consulted
    // The ignored-interval play above recorded the current time. No step has passed since, so the
    // difference is 0 and the play is refused.
    EXPECT_TRUE(event->Play().IsFallback());

    Items(0);
    // An event without items still returns a usable handle, which belongs to a fallback that has
    // been started.
    AudioSourceExRef empty = event->Play();
    EXPECT_TRUE(empty.IsValid());
    Step(1);
    EXPECT_FALSE(empty.IsValid());  // the fallback finished at the next physics step
}

}  // namespace
}  // namespace Framework::Audio
