#include "framework/utils/QualityAdaptionBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Framework::Quality::QualityAdaptionBase;

class TestQuality : public QualityAdaptionBase {
    SA_COMPONENT(TestQuality, "Tests.Framework.TestQuality", QualityAdaptionBase)
public:
    TestQuality() {
        _startFromLevel = Framework::ToggleInt(3, true);
        // Checks every 3 s, so the 10 s upper delay ends between two checks.
        _adaptQualityInterval = 3.0f;
    }
    TestQuality(const TestQuality&) = default;

    void SetDisableAfterStability(float seconds) { _disableAfterStabilitySeconds = seconds; }
    void SetStartLevel(Framework::ToggleInt level) { _startFromLevel = level; }
    void SetAutoStartDetector(bool on) { _autoStartLowPerformanceDetector = on; }

    std::vector<int> applied;
    int started = 0;
    int detected = 0;

protected:
    void InternalStart() override { ++started; }
    void SwitchToCurrentQuality() override { applied.push_back(_currentQualityLevel); }
    void OnLowPerformanceDetected() override { ++detected; }
};

class QualityAdaptionTest : public Engine::Testing::EngineFixture {
protected:
    TestQuality* Make(void (*configure)(TestQuality&) = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Quality", nullptr, false);
        auto* q = o->AddComponent<TestQuality>();
        if (configure != nullptr) configure(*q);
        o->SetActive(true);
        Step(1, 0.04f);  // Start runs in the first frame
        return q;
    }
    // Frames at a steady rate for the given game time.
    void Run(float fps, float seconds) {
        const float dt = 1.0f / fps;
        const int frames = static_cast<int>(seconds * fps + 0.5f);
        Step(frames, dt);
    }
};

TEST_F(QualityAdaptionTest, FrameRateIsTheMeanOfTheLastTenFrames) {
    TestQuality* q = Make();
    EXPECT_EQ(q->started, 1);
    EXPECT_EQ(q->applied, std::vector<int>{3});
    Run(25.0f, 1.0f);
    EXPECT_NEAR(q->AverageFps(), 25.0f, 1e-3f);
    Step(5, 0.01f);  // 100 fps for half the window
    EXPECT_NEAR(q->AverageFps(), (5 * 25.0f + 5 * 100.0f) / 10.0f, 1e-3f);
}

TEST_F(QualityAdaptionTest, StepsDownWaitsBeforeUpAndStopsWhenFlickering) {
    TestQuality* q = Make([](TestQuality& x) { x.SetDisableAfterStability(60.0f); });
    q->EnableAutomaticAdaption(true);
    Run(25.0f, 3.2f);
    EXPECT_EQ(q->QualityLevel(), 2);  // first check: below 35
    EXPECT_EQ(q->LevelsTrack(), (std::vector<int>{0, 1, 0}));

    // Fast again, but the upper delay runs 10 s from the step down.
    Run(70.0f, 9.0f);  // checks at about 6, 9 and 12 s
    EXPECT_EQ(q->QualityLevel(), 2);
    Run(70.0f, 3.0f);  // the check at about 15 s
    EXPECT_EQ(q->QualityLevel(), 3);
    EXPECT_TRUE(q->IsAutoAdaptionEnabled());

    // Down again: the third change of direction exceeds the flicker limit.
    Run(25.0f, 3.0f);
    EXPECT_EQ(q->QualityLevel(), 2);
    EXPECT_FALSE(q->IsAutoAdaptionEnabled());
    EXPECT_TRUE(q->LastTimeWasAutoDisabled());
    Run(25.0f, 6.0f);
    EXPECT_EQ(q->QualityLevel(), 2);
    EXPECT_EQ(q->applied, (std::vector<int>{3, 2, 3, 2}));
}

TEST_F(QualityAdaptionTest, StableRateEndsAdaptionAndBoundsChangeNothing) {
    TestQuality* q = Make();
    q->EnableAutomaticAdaption(true);
    Run(50.0f, 10.5f);
    EXPECT_FALSE(q->IsAutoAdaptionEnabled());
    EXPECT_FALSE(q->LastTimeWasAutoDisabled());
    EXPECT_EQ(q->QualityLevel(), 3);
    EXPECT_EQ(q->applied, std::vector<int>{3});
}

TEST_F(QualityAdaptionTest, ManualLevelsStayInRange) {
    TestQuality* q = Make();
    q->SwitchQuality(7);
    EXPECT_EQ(q->QualityLevel(), 3);
    q->SwitchQuality(-2);
    EXPECT_EQ(q->QualityLevel(), 1);
    q->IncreaseQuality();
    q->IncreaseQuality();
    q->IncreaseQuality();
    EXPECT_EQ(q->QualityLevel(), 3);
    q->DecreaseQuality();
    EXPECT_EQ(q->QualityLevel(), 2);
    // A later automatic step lands inside the track.
    q->SwitchQuality(99);
    q->EnableAutomaticAdaption(true);
    Run(25.0f, 3.2f);
    EXPECT_EQ(q->QualityLevel(), 2);
    EXPECT_EQ(q->LevelsTrack(), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(q->SwitchToMostUsedQualityLevel());
    EXPECT_EQ(q->QualityLevel(), 2);
}

TEST_F(QualityAdaptionTest, WithoutAStartLevelTheFirstStepGoesUpToOne) {
    TestQuality* q = Make([](TestQuality& x) {
        x.SetStartLevel(Framework::ToggleInt(0, false));
        x.SetDisableAfterStability(60.0f);
    });
    EXPECT_EQ(q->QualityLevel(), 0);
    EXPECT_TRUE(q->applied.empty());
    q->SetLowPerformanceDetector(true);
    EXPECT_FALSE(q->LowPerformanceDetector());  // level 0 is never watched
    q->EnableAutomaticAdaption(true);
    Run(70.0f, 9.0f);  // the checks before the upper delay ends do nothing
    EXPECT_EQ(q->QualityLevel(), 0);
    Run(70.0f, 3.5f);
    EXPECT_EQ(q->QualityLevel(), 1);
}

TEST_F(QualityAdaptionTest, DetectorFiresOnceAfterASecondBelowTheThreshold) {
    TestQuality* q = Make([](TestQuality& x) { x.SetAutoStartDetector(true); });
    int events = 0;
    q->lowPerformanceEvent.Add(Engine::Delegate::Of(q, [&events] { ++events; }));
    EXPECT_TRUE(q->LowPerformanceDetector());
    Run(20.0f, 4.5f);  // still within the 5 s start delay
    EXPECT_EQ(events, 0);
    Run(20.0f, 0.6f);
    Run(50.0f, 0.4f);  // a fast stretch resets the count
    Run(20.0f, 0.9f);
    EXPECT_EQ(events, 0);
    Run(20.0f, 0.6f);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(q->detected, 1);
    EXPECT_FALSE(q->LowPerformanceDetector());  // finished: the repeat toggle is off
    Run(20.0f, 3.0f);
    EXPECT_EQ(events, 1);
    q->SetLowPerformanceDetector(true);
    EXPECT_FALSE(q->LowPerformanceDetector());
    q->RestartLowPerformanceDetector();
    EXPECT_TRUE(q->LowPerformanceDetector());
}

}  // namespace
