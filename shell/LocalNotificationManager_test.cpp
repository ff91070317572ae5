// The game's reminders in the notification stand-in's schedule file, the
// notification the game was opened from, and the montage's view of it.
#include "shell/LocalNotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformArguments.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"

namespace Shell {
namespace {

using Engine::LocalNotifications;

// One schedule entry reduced to what the tests compare. The delivery time is kept as an offset
// from the test's clock, so expectations can be written as plain delays.
struct Planned {
    int id;
    std::string title;
    std::int64_t secondsFromNow;
    bool reschedule;
    bool operator==(const Planned&) const = default;
};

// Lets a failed comparison print readable entries, such as {1000 'LOL!! You LOSE!' +259200 r},
// with the r marking a rescheduled one.
std::ostream& operator<<(std::ostream& out, const Planned& p) {
    return out << "{" << p.id << " '" << p.title << "' +" << p.secondsFromNow << (p.reschedule ? " r" : "") << "}";
}

// Gives each test an empty schedule in its own store file and a countdown it can change at will.
// The manager is made as a real component on a scene object, so its Awake and OnDestroy take part
// in what is tested.
class LocalNotificationManagerTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Folders::CreateFolders(Engine::Folders::PersistentDataPath()).Ok());
        LocalNotifications::Reset();
        LocalNotifications::SetStorePath(Engine::Folders::PersistentDataPath() + "/notifications.json");
        // The callback captures the fixture and reads the field at each call, so a test changes
        // the next planned delay just by assigning countdown.
        LocalNotificationManager::SetDailyRewardCountdown([this] { return countdown; });
    }
    void TearDown() override {
        // The callback is static and holds a pointer to this fixture, so it must be dropped before
        // the fixture goes.
        LocalNotificationManager::SetDailyRewardCountdown(nullptr);
        LocalNotifications::Reset();
        EngineFixture::TearDown();
    }
    LocalNotificationManager* Make() {
        return Engine::SceneObject::Create("LocalNotificationManager")->AddComponent<LocalNotificationManager>();
    }
    // What the schedule file holds, read back as a phone would be told.
    std::vector<Planned> Schedule() const {
        std::vector<Planned> out;
        const auto read = Engine::ReadText(LocalNotifications::StorePath());
        EXPECT_TRUE(read.Ok()) << read.Describe();
        const auto parsed = Engine::Json::Parse(read.text);
        // The current local time in whole seconds on DateTime's scale, the same scale as
        // deliveryTicks divided by TicksPerSecond. Subtracting it leaves the delay: a reminder
        // just planned for three days ahead reads 259200.
        const std::int64_t now = Engine::DateTime::UnixEpochTicks / Engine::TimeSpan::TicksPerSecond +
                                 Engine::WallClock::LocalUnixSeconds();
        for (const auto& p : parsed.value["pending"]) {
            const auto& n = p;
            // Holds for each entry read, since PlanReminder passes the same channel, an empty body
            // and the component's default icons whatever the row.
            EXPECT_EQ(n["group"], "game_channel0");
            EXPECT_EQ(n["smallIcon"], "icon_0");
            EXPECT_EQ(n["largeIcon"], "icon_1");
            EXPECT_EQ(n["body"], "");
            out.push_back({n["id"].get<int>(), n["title"].get<std::string>(),
                           n["deliveryTicks"].get<std::int64_t>() / Engine::TimeSpan::TicksPerSecond - now,
                           p.value("reschedule", false)});
        }
        return out;
    }

    double countdown = 0.0;
};

// The expected return reminders are written out rather than taken from kReturnReminders, so a
// change to that table shows up as a failure here.
const Planned kReturns[] = {{1000, "LOL!! You LOSE!", 259200, true},
                            {1001, "360 no scope!!!!!!", 604800, true},
                            {1002, "Wow, wanna see you again!", 1209600, true},
                            {1003, "Come back, new portion of memes are waiting for you", 2419200, true}};

TEST_F(LocalNotificationManagerTest, WithTheRewardDueFourRemindersArePlannedElseFive) {
    struct Row {
        const char* name;
        double countdown;
        bool daily;
    };
    // Zero and -3 both fail PlanReminder's positive test; 18000 is 5 * 3600 seconds.
    const Row rows[] = {{"reward due", 0.0, false}, {"reward in 5 h", 18000.0, true}, {"negative", -3.0, false}};
    for (const Row& row : rows) {
        // A reset and a store file named after the row keep one row's reminders out of the next
        // row's count.
        LocalNotifications::Reset();
        LocalNotifications::SetStorePath(Engine::Folders::PersistentDataPath() + "/" + row.name + ".json");
        countdown = row.countdown;
        LocalNotificationManager* manager = Make();
        manager->RegisterReturnNotifications();
        std::vector<Planned> expected;
        // The daily entry goes first because RegisterReturnNotifications plans it ahead of the
        // table, and the comparison is sensitive to order.
        if (row.daily) expected.push_back({3719128, "Daily reward is ready!", 18000, true});
        expected.insert(expected.end(), std::begin(kReturns), std::end(kReturns));
        EXPECT_EQ(Schedule(), expected) << row.name;
        // Destroyed at once rather than later, so OnDestroy has given up the registration before
        // the next row makes its manager.
        Engine::DestroyImmediate(manager->GetSceneObject());
    }
}

TEST_F(LocalNotificationManagerTest, ADueRowLeavesTheEarlierReminderAndAClaimPlansTheRewardAgain) {
    countdown = 3600.0;
    LocalNotificationManager* manager = Make();
    manager->RegisterReturnNotifications();
    ASSERT_EQ(Schedule().front(), (Planned{3719128, "Daily reward is ready!", 3600, true}));

    // Later the reward is due: the earlier reminder stays, the others move on.
    wallClock.AdvanceMilliseconds(7'200'000);
    // The callback now answers 0, so PlanReminder returns before it cancels anything under the
    // daily id.
    countdown = 0.0;
    manager->RegisterReturnNotifications();
    std::vector<Planned> now = Schedule();
    ASSERT_EQ(now.size(), 5u);
    // Planned 3600 s ahead, then the clock moved 7200 s: 3600 - 7200 = -3600. The untouched entry
    // is simply in the past.
    EXPECT_EQ(now.front(), (Planned{3719128, "Daily reward is ready!", -3600, true}));
    // This one was cancelled and planned from the moved clock, so its offset is the full 259200
    // again and not 252000.
    EXPECT_EQ(now[1], kReturns[0]) << "a full three days from now again";

    // The daily claim: cancelled and planned with the new delay, one entry.
    countdown = 86400.0;
    manager->RescheduleDailyReminder();
    now = Schedule();
    ASSERT_EQ(now.size(), 5u);
    // Counts the matches instead of looking at a fixed position, so the test does not depend on
    // where the replanned entry lands. More than one would mean the old entry was not cancelled.
    int daily = 0;
    for (const Planned& p : now) {
        if (p.id == 3719128) {
            ++daily;
            EXPECT_EQ(p, (Planned{3719128, "Daily reward is ready!", 86400, true}));
        }
    }
    EXPECT_EQ(daily, 1);
}

TEST_F(LocalNotificationManagerTest, OpenedFromANotificationUntilClearedAndTheMontageSeesIt) {
    struct Row {
        const char* argument;
        bool opened;
        bool daily;
    };
    // Three launches: none, by a return reminder, and by the daily one. The middle row tells the
    // two queries apart, since 1001 opens the game but is not the daily id.
    const Row rows[] = {{nullptr, false, false}, {"--opened-from-notification=1001", true, false},
                        {"--opened-from-notification=3719128", true, true}};
    for (const Row& row : rows) {
        LocalNotifications::Reset();
        LocalNotifications::SetStorePath(Engine::Folders::PersistentDataPath() + "/notifications.json");
        // A string_view must not be built from a null pointer, so the row without an argument
        // skips the parsing. The arguments have to be applied before Make, because Awake reads the
        // launch notification once and keeps it.
        if (row.argument != nullptr) {
            std::vector<std::string> errors;
            const std::string_view args[] = {row.argument};
            Engine::Platform::ApplyPlatformArguments(Engine::Platform::ParsePlatformArguments(args, errors));
            ASSERT_TRUE(errors.empty());
        }
        LocalNotificationManager* manager = Make();
        EXPECT_EQ(LocalNotifications::DismissCount(), 1u) << "shown ones dismissed at start";
        ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
        EXPECT_EQ(LocalNotifications::Channels()[0].id, "game_channel0");
        EXPECT_EQ(LocalNotifications::Channels()[0].name, "Game Alerts");
        EXPECT_EQ(LocalNotifications::Channels()[0].description, "Game notifications");
        EXPECT_EQ(manager->IsOpenedFromNotification(), row.opened) << (row.argument ? row.argument : "none");
        EXPECT_EQ(manager->IsOpenedFromDailyRewardNotification(), row.daily);
        EXPECT_EQ(ServiceLocator::Resolve<LocalNotificationManager>(), manager);
        // Looks the manager up by the interface instead of its own type; both must lead to the
        // same object.
        const auto* launch = ServiceLocator::ResolveForBase<Krax::IKraxNotificationLaunch>();
        ASSERT_EQ(launch, manager);
        EXPECT_EQ(launch->WasOpenedFromNotification(), row.opened);
        manager->ClearLastNotification();
        EXPECT_FALSE(manager->IsOpenedFromNotification());
        // The interface answers from the same optional that ClearLastNotification empties, so the
        // pointer obtained earlier sees the change.
        EXPECT_FALSE(launch->WasOpenedFromNotification());
        Engine::DestroyImmediate(manager->GetSceneObject());
        // OnDestroy unregisters by the concrete type and layer, and the interface lookup must come
        // up empty as well.
        EXPECT_EQ(ServiceLocator::ResolveForBase<Krax::IKraxNotificationLaunch>(), nullptr) << "gone with it";
    }
}

TEST_F(LocalNotificationManagerTest, SendingFillsTheNotificationAndARefusalSendsNothing) {
    LocalNotificationManager* manager = Make();
    const Engine::DateTime at(2031, 5, 6, 7, 8, 9, Engine::DateTimeKind::Local);
    // Covers the fallbacks in one call: the empty channel becomes ChannelId, and -1 leaves the id
    // unset for the scheduler to fill.
    manager->SendNotification("Title", "Body", at, 4, false, "", "s", "l", -1);
    // The opposite choices: a named channel and a given id are kept, and no badge number is set.
    manager->SendNotification("Other", "", at, std::nullopt, true, "other_channel", "s", "l", 77);
    const auto& pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_TRUE(pending[0].notification.id.has_value()) << "the scheduler gives one";
    EXPECT_EQ(pending[0].notification.title, "Title");
    EXPECT_EQ(pending[0].notification.body, "Body");
    EXPECT_EQ(pending[0].notification.group, "game_channel0") << "an empty channel means the game's";
    EXPECT_EQ(pending[0].notification.badgeNumber, 4);
    EXPECT_EQ(pending[0].notification.smallIcon, "s");
    EXPECT_EQ(pending[0].notification.deliveryTime.Ticks(), at.Ticks());
    EXPECT_FALSE(pending[0].reschedule);
    EXPECT_EQ(pending[1].notification.id, 77);
    EXPECT_EQ(pending[1].notification.group, "other_channel");
    EXPECT_FALSE(pending[1].notification.badgeNumber.has_value());
    EXPECT_TRUE(pending[1].reschedule);

    LocalNotifications::SetCreateFails(true);
    // CreateNotification now yields nothing, so SendNotification returns before scheduling and the
    // count stays at 2.
    manager->SendNotification("Refused", "", at, std::nullopt, true, "", "s", "l", 78);
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
    LocalNotifications::SetCreateFails(false);

    // No countdown known: the daily row plans nothing, with a warning.
    LocalNotificationManager::SetDailyRewardCountdown(nullptr);
    // Clears the two entries sent above, so the 4 counted below are the return reminders alone.
    LocalNotifications::CancelAllNotifications();
    manager->RegisterReturnNotifications();
    EXPECT_EQ(LocalNotifications::Pending().size(), 4u);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "the daily reward reminder is not planned"));
}

}  // namespace
}  // namespace Shell
