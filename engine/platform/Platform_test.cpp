// The platform stand-ins: arguments, screen changes, device, links,
// haptics, notifications, reachability.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/AppHost.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformArguments.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenChanges.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Screen.h"
#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Screen::SetDpi(0.0f);
        ScreenChanges::Reset();
        Device::Reset();
        Haptics::Reset();
        Reachability::Reset();
        // Links are only written down in this mode, so running the tests opens no browser.
        UrlOpener::SetMode(UrlOpenMode::Record);
        UrlOpener::ClearRecorded();
        LocalNotifications::Reset();
        std::string pattern = (fs::temp_directory_path() / "sa-platform-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so it needs the writable buffer,
        // and the name is copied to _folder only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        // Has to follow LocalNotifications::Reset, which forgets the path; otherwise the tests
        // would write to the persistent folder.
        LocalNotifications::SetStorePath(_folder + "/notifications.json");
    }
    void TearDown() override {
        ScreenChanges::Reset();
        Screen::SetSize(1280, 720);
        Device::Reset();
        LocalNotifications::Reset();
        std::error_code ec;
        // With an error_code these calls report instead of throwing. Owner rights are given back
        // first because a folder without them could not be emptied.
        fs::permissions(_folder, fs::perms::owner_all, ec);
        fs::remove_all(_folder, ec);
        EngineTest::TearDown();
    }
    std::string _folder;
};

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// --- Arguments and screen ---------------------------------------------------

TEST_F(PlatformTest, ArgumentsAreParsedAndBadValuesReported) {
    // Mixes both ways of giving a value with arguments that must be passed over. "--screenshot"
    // begins with "--screen", so it shows that a shared prefix is not enough.
    const std::vector<std::string_view> args = {
        "--headless", "--screen", "1080x2400", "--dpi=420", "--safe-area", "0,100,0,0",
        "--screenshot", "shot.png", "--opened-from-notification=3719128", "--reachability", "none"};
    std::vector<std::string> errors;
    const auto parsed = Platform::ParsePlatformArguments(args, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(parsed.screenWidth, 1080);
    EXPECT_EQ(parsed.screenHeight, 2400);
    EXPECT_EQ(parsed.dpi, 420.0f);
    EXPECT_EQ(parsed.safeAreaInsets, (ScreenInsets{0, 100, 0, 0}));
    EXPECT_EQ(parsed.openedFromNotification, 3719128);
    EXPECT_EQ(parsed.reachability, NetworkReachability::NotReachable);

    Platform::ApplyPlatformArguments(parsed);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2400);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    // The area's y is counted from the bottom: a top inset of 100 leaves y at 0 and cuts the
    // height from 2400 to 2300.
    EXPECT_TRUE(SameRect(Screen::SafeArea(), Rect(0.0f, 0.0f, 1080.0f, 2300.0f)));
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    // Nothing is scheduled under this id, so the answer is built from the id alone.
    ASSERT_TRUE(LocalNotifications::LastRespondedNotification().has_value());
    EXPECT_EQ(LocalNotifications::LastRespondedNotification()->id, 3719128);

    struct Bad {
        std::vector<std::string_view> args;
        std::string error;
    };
    // "0x720" splits into 0 and 720, and 0 is below the smallest size. "--screen" with no value
    // after it is reported as "nothing".
    const Bad bad[] = {
        {{"--screen", "12"}, "--screen: expected WxH, got 12"},
        {{"--screen=0x720"}, "--screen: expected WxH, got 0x720"},
        {{"--screen"}, "--screen: expected WxH, got nothing"},
        {{"--dpi", "-3"}, "--dpi: expected a positive number, got -3"},
        {{"--dpi=nan"}, "--dpi: expected a positive number, got nan"},
        {{"--safe-area", "1,2,3"}, "--safe-area: expected L,T,R,B, got 1,2,3"},
        {{"--safe-area=1,2,3,-4"}, "--safe-area: expected L,T,R,B, got 1,2,3,-4"},
        {{"--safe-area=1,2,3,4,5"}, "--safe-area: expected L,T,R,B, got 1,2,3,4,5"},
        {{"--opened-from-notification=x"}, "--opened-from-notification: expected an id, got x"},
        {{"--reachability", "wifi"}, "--reachability: expected none, carrier or lan, got wifi"},
    };
    for (const auto& b : bad) {
        std::vector<std::string> e;
        const auto p = Platform::ParsePlatformArguments(b.args, e);
        ASSERT_EQ(e.size(), 1u) << b.error;
        EXPECT_EQ(e[0], b.error);
        EXPECT_FALSE(p.screenWidth.has_value());
        EXPECT_FALSE(p.safeAreaInsets.has_value());
    }
}

TEST_F(PlatformTest, ScreenChangesNotifyOncePerChangeAndInsetsFollowTheSize) {
    int notified = 0;
    const auto listener = Delegate::Of(this, [&] { ++notified; });
    ScreenChanges::Changed().Add(listener);
    EXPECT_FALSE(ScreenChanges::Poll());  // the first frame is the baseline
    EXPECT_FALSE(ScreenChanges::Poll());
    EXPECT_EQ(notified, 0);

    Screen::SetSize(800, 600);
    Screen::SetSize(1024, 768);  // two changes within one frame: one notice
    EXPECT_TRUE(ScreenChanges::Poll());
    EXPECT_FALSE(ScreenChanges::Poll());
    EXPECT_EQ(notified, 1);

    Screen::SetSize(0, 0);  // minimised: the last size stays
    EXPECT_FALSE(ScreenChanges::Poll());
    EXPECT_EQ(Screen::Width(), 1024);

    ScreenChanges::SetSafeAreaInsets(ScreenInsets{10, 20, 30, 40});
    EXPECT_TRUE(ScreenChanges::Poll());
    // Width is 1024 - 10 - 30 = 984 and height 768 - 20 - 40 = 708; x is the left inset and y the
    // bottom one.
    EXPECT_TRUE(SameRect(Screen::SafeArea(), Rect(10.0f, 40.0f, 984.0f, 708.0f)));
    Screen::SetSize(2000, 1000);
    EXPECT_TRUE(ScreenChanges::Poll());
    // The insets are kept and applied to the new size: 2000 - 40 = 1960 wide, 1000 - 60 = 940
    // high.
    EXPECT_TRUE(SameRect(Screen::SafeArea(), Rect(10.0f, 40.0f, 1960.0f, 940.0f)));
    // One notice each for the 1024x768 size, the insets and the 2000x1000 size; the minimised
    // screen gave none.
    EXPECT_EQ(notified, 3);

    ScreenChanges::SetSafeAreaInsets(std::nullopt);
    // No Poll comes between, so clearing the insets shows in the safe area at once.
    EXPECT_TRUE(SameRect(Screen::SafeArea(), Rect(0.0f, 0.0f, 2000.0f, 1000.0f)));
    // The listener counts into a local variable, so it must be off the list before that variable
    // goes.
    ScreenChanges::Changed().Remove(listener);

    // Insets larger than the screen give an empty area, never a negative one.
    EXPECT_TRUE(SameRect(ScreenChanges::SafeAreaFromInsets(100, 100, {80, 80, 80, 80}), Rect(80.0f, 80.0f, 0.0f, 0.0f)));
}

// --- Device -----------------------------------------------------------------

TEST_F(PlatformTest, LanguageComesFromTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* normal;
    };
    // The codeset and modifier are cut at the first "." or "@", so "C.UTF-8" is treated as "C".
    // Everything after the separator is upper-cased, region or not, hence "zh_HANT". "12" fails
    // the test for two leading letters.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt", "pt_BR"}, {"uk_UA", "uk", "uk_UA"}, {"de", "de", "de"},
        {"en_us@euro", "en", "en_US"},  {"C", "en", "en"},        {"C.UTF-8", "en", "en"},
        {"POSIX", "en", "en"},          {"", "en", "en"},         {"12", "en", "en"},
        {"zh-Hant", "zh", "zh_HANT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(Device::NormalizeLocale(c.locale), c.normal) << c.locale;
    }
}

TEST_F(PlatformTest, DeviceReadsTheEnvironmentAndTakesOverrides) {
    // Environment of this process only; restored below.
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) {
        const char* v = getenv(n);
        // Copied into a string at once, since unsetenv may invalidate the pointer from getenv.
        saved.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
        // All four are removed so that only LANG, set below, can decide; a LANGUAGE left over from
        // the developer's shell would win over it.
        unsetenv(n);
    }
    setenv("LANG", "pt_BR.UTF-8", 1);
    Device::Reset();
    EXPECT_EQ(Device::Language(), "pt");
    EXPECT_EQ(Device::Locale(), "pt_BR");
    setenv("LANG", "C", 1);
    // The first answer is kept, so without this Reset the new LANG would not be seen.
    Device::Reset();
    EXPECT_EQ(Device::Language(), "en");
    // The checks above are EXPECT, not ASSERT, so a failure does not leave the test before the
    // environment is put back.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }

    Device::Reset();
    EXPECT_EQ(Device::Model(), "Linux PC");
    EXPECT_FALSE(Device::DeviceName().empty());
    EXPECT_TRUE(Device::OperatingSystem().starts_with("Linux"));
    EXPECT_EQ(Device::ApiLevel(), 0);
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    EXPECT_GT(Device::ProcessMemoryBytes(), 0);
    EXPECT_EQ(Device::GraphicsApi(), "Null");
    Device::SetGraphicsApi("OpenGLES2");
    EXPECT_EQ(Device::GraphicsApi(), "OpenGLES2");
    EXPECT_EQ(Device::AppVersion(), SA_VERSION);

    DeviceOverrides o;
    o.locale = "uk_UA";
    o.model = "ABC 1";
    o.deviceName = "xyz";
    o.systemMemoryMB = 1024;
    // Gpu still holds "OpenGLES2" from above, so the "Null" expected below can only come from the
    // override.
    o.graphicsApi = "Null";
    o.appVersion = "2.5.0";
    Device::SetOverrides(o);
    EXPECT_EQ(Device::Language(), "uk");  // follows the overridden locale
    EXPECT_EQ(Device::Locale(), "uk_UA");
    EXPECT_EQ(Device::Model(), "ABC 1");
    EXPECT_EQ(Device::DeviceName(), "xyz");
    EXPECT_EQ(Device::SystemMemoryMB(), 1024);
    EXPECT_EQ(Device::GraphicsApi(), "Null");
    EXPECT_EQ(Device::AppVersion(), "2.5.0");
}

// --- Links, haptics, reachability -------------------------------------------

TEST_F(PlatformTest, OnlyWebAddressesLeaveTheGameAndTestsOnlyRecord) {
    // The answer is true in record mode as well: it says the address was accepted, not that
    // anything opened (opened stays false below).
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/privacy?utm_source=game"));
    EXPECT_TRUE(UrlOpener::OpenURL("http://example.com/"));
    for (const char* refused : {"market://details?id=com.game", "javascript:alert(1)", "file:///etc/passwd",
                                "https://a b/", "--help", "https:///nohost"}) {
        EXPECT_FALSE(UrlOpener::OpenURL(refused)) << refused;
    }
    const auto& r = UrlOpener::Recorded();
    // Refused addresses are recorded too: 2 accepted and 6 refused make 8, in call order, so index
    // 2 is the market address.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].url, "https://example.com/privacy?utm_source=game");
    EXPECT_FALSE(r[0].opened);
    EXPECT_FALSE(r[0].refused);
    EXPECT_TRUE(r[2].refused);
    EXPECT_EQ(r[2].url, "market://details?id=com.game");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[OpenURL] Not opening a market: address outside the game"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "[OpenURL] Recorded instead of opening: https://example.com/privacy"));
}

TEST_F(PlatformTest, HapticsCountPerPresetOnlyWhileEnabled) {
    Haptics::Play(HapticPreset::Light);
    Haptics::Play(HapticPreset::Light);
    Haptics::Play(HapticPreset::Heavy);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPreset::Medium);
    EXPECT_EQ(Haptics::PlayCount(HapticPreset::Light), 2u);
    EXPECT_EQ(Haptics::PlayCount(HapticPreset::Medium), 0u);
    EXPECT_EQ(Haptics::PlayCount(HapticPreset::Heavy), 1u);
    EXPECT_EQ(Haptics::TotalPlayCount(), 3u);
    // At most one, not exactly one: Haptics::Reset does not bring the notice back, so an earlier
    // test in the same process may have used it up.
    EXPECT_LE(log.CountTagged("[Haptics] "), 1u);  // says once what it stands in for
}

TEST_F(PlatformTest, ReachabilityDefaultsToTheLocalNetwork) {
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ViaLocalNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    EXPECT_EQ(static_cast<int>(NetworkReachability::ViaCarrier), 1);
    EXPECT_EQ(ParseNetworkReachability("carrier"), NetworkReachability::ViaCarrier);
    EXPECT_EQ(ParseNetworkReachability("2"), NetworkReachability::ViaLocalNetwork);
    EXPECT_FALSE(ParseNetworkReachability("wifi").has_value());
}

// --- Local notifications ----------------------------------------------------

LocalNotification Reminder(int id, const char* title, int day) {
    LocalNotification n;
    n.id = id;
    n.title = title;
    n.group = "game_channel0";
    n.deliveryTime = DateTime(2030, 1, day, 10, 0, 0, DateTimeKind::Local);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    return n;
}

std::string ReadAll(const std::string& path) {
    // A file that is absent reads as an empty string, so a search in it simply finds nothing.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PlatformTest, NotificationScheduleSurvivesARestart) {
    EXPECT_FALSE(LocalNotifications::CreateNotification().has_value());  // not initialised
    LocalNotifications::Initialize({{"game_channel0", "Game Alerts", "Game notifications"}});
    ASSERT_TRUE(LocalNotifications::CreateNotification().has_value());
    LocalNotifications::ScheduleNotification(Reminder(1000, "LOL!! You LOSE!", 3));
    LocalNotifications::ScheduleNotification(Reminder(1001, "360 no scope!!!!!!", 7));
    // Takes over the first entry's position in the list; the title and day 4 tell the two apart
    // after the reload.
    LocalNotifications::ScheduleNotification(Reminder(1000, "replaced", 4));  // same id replaces
    EXPECT_TRUE(LocalNotifications::SetReschedule(1001, true));
    // The helper fills in an id each time, so it is cleared to make the scheduler give one.
    auto noId = Reminder(0, "no id", 5);
    noId.id.reset();
    const auto given = LocalNotifications::ScheduleNotification(noId);
    ASSERT_TRUE(given.has_value());
    // One above the highest pending id, which is 1001 here.
    EXPECT_EQ(given->notification.id, 1002);
    EXPECT_TRUE(LocalNotifications::CancelNotification(1002));
    EXPECT_FALSE(LocalNotifications::CancelNotification(1002));

    const std::string path = LocalNotifications::StorePath();
    EXPECT_NE(ReadAll(path).find("\"Game Alerts\""), std::string::npos);

    // Stands for a restart: memory is emptied and the file stays. The path is forgotten as well
    // and must be set before Initialize reads the file.
    LocalNotifications::Reset();
    LocalNotifications::SetStorePath(path);
    // Can come before Initialize, because the id is looked up in the schedule only when asked for.
    LocalNotifications::SetOpenedFromNotification(1001);
    LocalNotifications::Initialize({{"game_channel0", "Game Alerts", "Game notifications"}});
    const auto& pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.id, 1000);
    EXPECT_EQ(pending[0].notification.title, "replaced");
    EXPECT_EQ(pending[0].notification.deliveryTime.Ticks(), Reminder(1000, "", 4).deliveryTime.Ticks());
    EXPECT_FALSE(pending[0].reschedule);
    EXPECT_TRUE(pending[1].reschedule);
    EXPECT_EQ(pending[1].notification.largeIcon, "icon_1");
    ASSERT_TRUE(LocalNotifications::LastRespondedNotification().has_value());
    EXPECT_EQ(LocalNotifications::LastRespondedNotification()->title, "360 no scope!!!!!!");

    LocalNotifications::SetCreateFails(true);
    EXPECT_FALSE(LocalNotifications::CreateNotification().has_value());
}

TEST_F(PlatformTest, CorruptScheduleIsSetAsideAndUnreadableOneIsNeverOverwritten) {
    const std::string path = LocalNotifications::StorePath();
    {
        // The inner scope closes the stream, so the text is written out before Initialize reads
        // it.
        std::ofstream out(path);
        out << "{\"version\":1,\"pending\":[";  // cut short
    }
    AllowErrors();  // the set-aside is reported as an error
    LocalNotifications::Initialize({});
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "[LocalNotifications] Schedule file is corrupt and was set aside: " + path));
    int asideCount = 0;
    for (const auto& e : fs::directory_iterator(_folder)) {
        // Only the start of the new name is relied on here, so the match is by prefix.
        if (e.path().filename().string().starts_with("notifications.json.corrupt-")) ++asideCount;
    }
    EXPECT_EQ(asideCount, 1);

    // A bad entry is dropped, the good ones stay.
    {
        std::ofstream out(path);
        // The first entry's id is text, so FromJson refuses it; the second has each required
        // field.
        out << R"({"version":1,"pending":[{"id":"x"},{"id":5,"title":"t","body":"","group":"g",)"
               R"("deliveryTicks":638000000000000000,"smallIcon":"","largeIcon":"","badgeNumber":2,"reschedule":false}]})";
    }
    LocalNotifications::Reset();
    LocalNotifications::SetStorePath(path);
    LocalNotifications::Initialize({});
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].notification.badgeNumber, 2);

    // A folder where the file should be: unreadable, so saves are refused.
    const std::string blocked = _folder + "/blocked.json";
    // It exists but cannot be read as text, so Load takes the error path, not the missing-file
    // one, and blocks saving.
    fs::create_directory(blocked);
    LocalNotifications::Reset();
    LocalNotifications::SetStorePath(blocked);
    LocalNotifications::Initialize({});
    // Drops the read error logged by Initialize, so the check below sees only what the save
    // reports.
    log.Clear();
    LocalNotifications::ScheduleNotification(Reminder(7, "t", 2));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "[LocalNotifications] Schedule not saved: the schedule file could not be read at start-up"));
    EXPECT_TRUE(fs::is_directory(blocked));
}

TEST_F(PlatformTest, DeeplyNestedScheduleIsSetAsideWithoutCrashing) {
    // A list nested 100,000 deep inside an entry, with members after it: once
    // a stack overflow while the entry's object grew.
    const std::string path = LocalNotifications::StorePath();
    {
        std::ofstream out(path);
        // The brackets balance, so the text is well-formed and only its depth can be the reason
        // for refusing it.
        out << R"({"version":1,"pending":[{"id":5,"junk":)" << std::string(100000, '[') << std::string(100000, ']')
            << R"(,"title":"t"}],"channels":[]})";
    }
    AllowErrors();
    LocalNotifications::Initialize({});
    // The parse fails as a whole, so the file is set aside rather than one entry dropped.
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "[LocalNotifications] Schedule file is corrupt and was set aside: " + path));
    EXPECT_FALSE(fs::exists(path));
    // The next schedule writes a fresh file beside the one set aside.
    LocalNotifications::ScheduleNotification(Reminder(7, "t", 2));
    ASSERT_TRUE(fs::exists(path));
    // The space after the colon comes from the indented output that Save writes.
    EXPECT_NE(ReadAll(path).find("\"id\": 7"), std::string::npos);
}

// --- Frame pacing ------------------------------------------------------------

TEST(FramePacingTest, TheGamesTargetRateWinsOverTheHostsOption) {
    struct Case {
        int applicationRate, hostRate;
        double seconds;
    };
    // In these rows a positive application rate is used; at 0 or below the host's rate counts, and
    // with neither the frame time is 0. So 60 against 30 gives 1/60 of a second.
    const Case cases[] = {
        {60, 30, 1.0 / 60},  // App::Start(60, ...) at start-up
        {-1, 30, 1.0 / 30},  // the platform default: the host's option
        {0, 120, 1.0 / 120},
        {-1, 0, 0.0},        // neither asks: unpaced
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Platform::PacedFrameSeconds(c.applicationRate, c.hostRate), c.seconds)
            << c.applicationRate << " / " << c.hostRate;
    }
    EXPECT_FALSE(Platform::StepsWhileHidden(false));
    EXPECT_TRUE(Platform::StepsWhileHidden(true));
}

}  // namespace
}  // namespace Engine
