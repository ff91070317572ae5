#pragma once
// The device's local notifications as the game uses them: one channel, the
// daily-reward reminder and four return reminders, and the notification the
// game was opened from (--opened-from-notification=<id> on this machine).
//
// The component registers itself in the service registry while it lives,
// under its own type, which also answers the montage's
// Krax::IKraxNotificationLaunch. Reminders, each `delay` from now (local time):
//
//   3719128  "Daily reward is ready!"                          until the next daily reward
//   1000     "LOL!! You LOSE!"                                 3 days
//   1001     "360 no scope!!!!!!"                              7 days
//   1002     "Wow, wanna see you again!"                       14 days
//   1003     "Come back, new portion of memes are waiting for you"  28 days
//
// A row whose delay is not positive plans nothing and leaves what an earlier
// run planned under its id; otherwise the pending one is cancelled first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "audio_montage/audio/AudioGroup.h"  // before the meme header, which needs it whole
#include "audio_montage/memes/FewMomentsLaterMeme.h"
#include "engine/core/DateTime.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/scene/Component.h"

namespace Shell {

class LocalNotificationManager : public Engine::Behaviour, public Krax::IKraxNotificationLaunch {
    SA_COMPONENT(LocalNotificationManager, "Shell.LocalNotificationManager", Engine::Behaviour,
                 Krax::IKraxNotificationLaunch)

public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* kChannelName = "Game Alerts";
    static constexpr const char* kChannelDescription = "Game notifications";
    static constexpr int kDailyRewardNotificationId = 3719128;
    static constexpr const char* kDailyRewardTitle = "Daily reward is ready!";

    struct ReturnReminder {
        int id;
        const char* title;
        std::int64_t delaySeconds;
    };
    static constexpr ReturnReminder kReturnReminders[] = {
        {1000, "LOL!! You LOSE!", 259200},
        {1001, "360 no scope!!!!!!", 604800},
        {1002, "Wow, wanna see you again!", 1209600},
        {1003, "Come back, new portion of memes are waiting for you", 2419200},
    };

    // Seconds until the next daily reward, 0 when it is due: the player
    // profile's countdown, set by whoever loads the profile. Without one the
    // daily-reward row plans nothing.
    static void SetDailyRewardCountdown(std::function<double()> secondsUntilNextReward);

    LocalNotificationManager() = default;
    LocalNotificationManager(const LocalNotificationManager& other);

    // Called by the main menu when it is first made.
    void RegisterReturnNotifications();
    // After a daily claim: the reward reminder cancelled and planned again
    // with the countdown's new delay.
    void RescheduleDailyReminder();

    bool IsOpenedFromNotification() const { return _gameOpenedFromNotification.has_value(); }
    bool IsOpenedFromDailyRewardNotification() const;
    void ClearLastNotification() { _gameOpenedFromNotification.reset(); }
    bool WasOpenedFromNotification() const override { return IsOpenedFromNotification(); }

    // id -1: the scheduler gives one. Nothing when no notification can be made.
    void SendNotification(const std::string& title, const std::string& body, Engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIconName, const std::string& largeIconName, int id);

    std::string smallIconName = "icon_0";
    std::string largeIconName = "icon_1";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Cancels and plans one reminder when its delay is positive.
    void PlanReminder(int id, const std::string& title, double delaySeconds);

    int _dailyRewardNotification = kDailyRewardNotificationId;
    std::optional<Engine::LocalNotification> _gameOpenedFromNotification;
    int _layer = 0;
};

}  // namespace Shell
