// The lucky wheel's popup over the shipped popup and sector table: a spin
// costs one successful rewarded advert and pays the drawn sector, saved, as
// it starts; the counter counts up 1 s after the stop; no input while the
// advert runs; failed adverts, a missing connection or video and a refused
// wheel pay nothing.
#include "shell/menu/LuckyWheelPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "shell/NotificationPopup.h"
#include "shell/menu/RewardPopupsTestSupport.h"

namespace Shell::Testing {
namespace {

// Collects log messages so tests can count them or compare the newest. Write and Count take the
// same lock, so a message logged from another thread cannot change the list while Count walks it.
class Lines : public Engine::ILogSink {
public:
    void Write(Engine::LogLevel, std::string_view message) override {
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(message);
    }
    // Counts the messages that contain the text, not its occurrences: a message holding it twice
    // still adds one.
    int Count(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

class LuckyWheelPopupTest : public RewardPopupsTest {
protected:
    // The sink joins after the base set-up, so whatever that logs is not in the list.
    void SetUp() override {
        RewardPopupsTest::SetUp();
        Engine::Log::AddSink(&log);
    }
    // The log holds the address of a fixture member, so the sink has to leave before the fixture
    // is destroyed.
    void TearDown() override {
        Engine::Log::RemoveSink(&log);
        RewardPopupsTest::TearDown();
    }
    // Caches the raw wheel and counter of the popup just opened and appends its stops to ended.
    // Both pointers belong to that popup and go stale with it, so a test that opens a second one
    // must come through here again. On a null popup they keep their former values, which is why
    // callers assert the result first.
    LuckyWheelPopup* OpenWheel() {
        LuckyWheelPopup* popup = Open<LuckyWheelPopup>();
        if (popup != nullptr) {
            wheel = popup->luckyWheel.Get();
            counter = popup->hornsPanel.Get();
            wheel->onSpinEndEvent.Add(Engine::Delegate::Of(this, [this](int sector) { ended.push_back(sector); }));
        }
        return popup;
    }
    // Fires the click event directly, without a pointer or a look at the button's state, so a
    // click that should be ignored still reaches the popup's own checks.
    static void ClickSpin(LuckyWheelPopup& popup) { popup.spinButton.Get()->onClick.Invoke(); }
    int RewardOf(LuckyWheelPopup& popup, int sector) {
        return popup.wheelSectorsData.Get()->sectors[static_cast<std::size_t>(sector)].hornsReward;
    }
    // The limit is ten seconds at 60 steps a second, more than the longest turn of 8 s; a wheel
    // that never stops ends the wait instead of hanging the test.
    void StepUntilStopped() { StepUntil([this] { return !wheel->IsSpinning(); }, 60 * 10); }

    Lines log;
    LuckyWheel* wheel = nullptr;
    HornsPanel* counter = nullptr;
    std::vector<int> ended;
};

TEST_F(LuckyWheelPopupTest, ASpinPaysItsSectorSavedAsItStartsAndTheCounterCountsUpASecondAfterTheStop) {
    LuckyWheelPopup* popup = OpenWheel();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->autoRefreshNumHornsActive);
    // The labels show the sectors' horns in wheel order.
    std::vector<std::string> labels;
    for (const auto& t : popup->sectorsTexts.Get()->objects) labels.push_back(t.Get()->GetSceneObject()->GetComponent<Engine::Text>()->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "10", "15", "20", "30", "50", "100", "10"}));

    // Three spins on one popup show that a finished spin leaves the wheel and the counter ready
    // for the next. Each round measures from its own starting balance, while the advert count runs
    // on across rounds, hence spin + 1.
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(::testing::Message() << "spin " << spin + 1);
        const int before = profile->Data().NumHorns();
        const int logged = log.Count("Reward horns = ");
        ended.clear();
        auto shows = [this] { return counter->numHorns.Get()->GetText(); };
        EXPECT_EQ(shows(), std::to_string(before));
        ClickSpin(*popup);
        EXPECT_EQ(ads->shown, spin + 1);
        ASSERT_TRUE(wheel->IsSpinning());
        // The sector is drawn at random, so the payment is taken from the change in the balance
        // and checked later against the sector the wheel reports.
        const int paid = profile->Data().NumHorns() - before;
        EXPECT_GT(paid, 0);
        EXPECT_EQ(HornsOnDisk(), before + paid) << "saved before the wheel moves";
        EXPECT_EQ(log.Count("Reward horns = "), logged + 1);
        EXPECT_EQ(log.lines.back(), "[LuckyWheelPopup] Reward horns = " + std::to_string(paid));
        // Three seconds fall inside even the shortest 6 s spin, so the label must still show the
        // old balance although the profile already holds the new one.
        StepSeconds(3.0f);
        EXPECT_EQ(shows(), std::to_string(before)) << "no count while it spins";
        StepUntilStopped();
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(RewardOf(*popup, ended[0]), paid) << "the sector it stopped on is the one paid";
        EXPECT_EQ(profile->Data().NumHorns(), before + paid) << "nothing more at the stop";
        // 0.9 s and then 0.9 + 0.15 = 1.05 s after the stop bracket kCounterDelay of 1 s: the old
        // number before it, the new one after it.
        StepSeconds(0.9f);
        EXPECT_EQ(shows(), std::to_string(before));
        StepSeconds(0.15f);
        EXPECT_EQ(shows(), std::to_string(before + paid));
    }
}

TEST_F(LuckyWheelPopupTest, AFailedAdvertSpinsNothingAndPaysNothing) {
    LuckyWheelPopup* popup = OpenWheel();
    ASSERT_NE(popup, nullptr);
    ads->answer = false;
    ClickSpin(*popup);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(popup->InputEnabled());
    // Longer than the longest turn of 8 s, so a spin started in spite of the failure would have
    // shown itself by its payment or its end event.
    StepSeconds(9.0f);
    EXPECT_EQ(profile->Data().NumHorns(), 0);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(log.Count("Reward horns"), 0);
}

TEST_F(LuckyWheelPopupTest, NoInputWhileTheAdvertRunsAndNoAdvertWhileTheWheelTurns) {
    LuckyWheelPopup* popup = OpenWheel();
    ASSERT_NE(popup, nullptr);
    // Holds the advert open until Finish is called, which gives the test a moment in which input
    // must be off.
    ads->answerAtOnce = false;
    ClickSpin(*popup);
    EXPECT_FALSE(popup->InputEnabled());
    ClickSpin(*popup);
    EXPECT_EQ(ads->shown, 1);
    ads->Finish(true);
    EXPECT_TRUE(popup->InputEnabled());
    EXPECT_TRUE(wheel->IsSpinning());
    const int paid = profile->Data().NumHorns();
    // A click during the spin offers no advert: the spin could not start.
    ClickSpin(*popup);
    EXPECT_EQ(ads->shown, 1);
    StepUntilStopped();
    EXPECT_EQ(profile->Data().NumHorns(), paid);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(LuckyWheelPopupTest, LeavingMidSpinKeepsTheReward) {
    LuckyWheelPopup* popup = OpenWheel();
    ASSERT_NE(popup, nullptr);
    ClickSpin(*popup);
    const int paid = profile->Data().NumHorns();
    StepSeconds(2.0f);
    // The close button's part is to ask for the main screen; the test then closes the popup
    // itself, with the wheel still turning.
    popup->closeButton.Get()->onClick.Invoke();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main"}));
    Close(popup);
    StepSeconds(8.0f);
    // Read through Restart() and not from the live profile, so the horns must have been saved
    // before the popup went away.
    EXPECT_EQ(Restart().Data().NumHorns(), paid);
}

TEST_F(LuckyWheelPopupTest, NoInternetOrNoVideoIsToldAndSpinsNothing) {
    struct Row {
        const char* name;
        bool internet, video;
    } rows[] = {{"no internet", false, true}, {"no video", true, false}};
    // Each row takes away one condition of the reward gate and leaves the other in place. Both are
    // restored at the end of the round, so the next popup opens with a connection and a ready
    // video.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LuckyWheelPopup* popup = OpenWheel();
        ASSERT_NE(popup, nullptr);
        Engine::Reachability::Set(r.internet ? Engine::NetworkReachability::ViaLocalNetwork
                                             : Engine::NetworkReachability::NotReachable);
        ads->ready = r.video;
        ClickSpin(*popup);
        Settle();
        EXPECT_EQ(Framework::States::GameStateManager::ActiveStateType(), &NotificationPopup::StaticType());
        EXPECT_EQ(ads->shown, 0);
        EXPECT_FALSE(wheel->IsSpinning());
        NotificationPopup::ClosePopup();
        Settle();
        Close(popup);
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        ads->ready = true;
    }
    EXPECT_EQ(profile->Data().NumHorns(), 0);
}

// Ties the angle arithmetic to the laid-out popup. With 8 sectors, sector 1 and offset 18 give an
// orientation of 342 degrees, which is 18 clockwise from rest, so its label must stand at 90 - 18
// = 72 degrees.
TEST_F(LuckyWheelPopupTest, TheDiscPutsEachSectorUnderTheArrowAtItsStop) {
    LuckyWheelPopup* popup = OpenWheel();
    ASSERT_NE(popup, nullptr);
    Engine::RectTransform* disc = wheel->sectorsRotatable.Get();
    const Engine::Vector3 centre = disc->Position();
    // Angle seen from the disc's centre, counted anticlockwise from the right and folded into 0 to
    // 360, so straight up is 90.
    auto direction = [&](Engine::Transform* t) {
        const Engine::Vector3 d = t->Position() - centre;
        return Engine::Mathf::Repeat(std::atan2(d.y, d.x) * 180.0f / 3.14159265f, 360.0f);
    };
    EXPECT_NEAR(direction(wheel->arrowRect.Get()), 90.0f, 0.5f) << "the arrow stands above the disc";
    const std::size_t sectors = popup->wheelSectorsData.Get()->sectors.size();
    const float a = 360.0f / static_cast<float>(sectors);
    for (std::size_t i = 0; i < sectors; ++i) {
        // An offset of 18 either way stays within the half sector of 22.5 degrees, so the sector
        // tested is still the one at the arrow.
        for (float offset : {0.0f, -18.0f, 18.0f}) {
            disc->SetLocalRotation(
                Engine::Quaternion::Euler({0.0f, 0.0f, LuckyWheel::FinalOrientation(a, static_cast<int>(i), offset)}));
            const float label = direction(popup->sectorsTexts.Get()->objects[i].Get());
            const float highlight = direction(popup->sectorsEffectsDistribution.Get()->objects[i].Get());
            EXPECT_NEAR(label, 90.0f - offset, 0.5f) << "sector " << i << " offset " << offset;
            EXPECT_NEAR(highlight, 90.0f - offset, 0.5f) << "sector " << i << " offset " << offset;
        }
    }
}

TEST_F(LuckyWheelPopupTest, FewerLabelsThanSectorsRefuseTheWheel) {
    ExpectError("[LuckyWheelPopup] sectorsTexts holds 7 labels for the 8 sectors of LuckyWheelItems; the wheel will not spin");
    // The altered template has to be registered before the popup opens, since the popup is built
    // from it. Dropping one label leaves 7 for 8 sectors.
    Engine::Templates::Register(Content::LuckyWheelPopupTemplate, [] {
        Engine::SceneObject* root = Content::BuildLuckyWheelPopupTemplate(nullptr);
        auto* popup = root->GetComponent<LuckyWheelPopup>();
        popup->sectorsTexts.Get()->objects.pop_back();
        return root;
    });
    LuckyWheelPopup* popup = OpenWheel();
    ASSERT_NE(popup, nullptr);
    ClickSpin(*popup);
    // Called directly as well, past the button and the advert, to show that the refusal also holds
    // in RotateWheel.
    popup->RotateWheel();
    EXPECT_EQ(ads->shown, 0);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(profile->Data().NumHorns(), 0);
}

}  // namespace
}  // namespace Shell::Testing
