#pragma once
// Local notifications: channels, scheduling, cancelling, and the notification
// that opened the game. A stand-in on this machine: nothing is shown; the
// schedule is kept in "notifications.json" in the persistent folder, written
// atomically after every change, so tests and players' machines can see what
// a phone would have been asked to do.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    std::optional<int> id;  // given by the scheduler when absent
    std::string title;
    std::string body;
    std::string group;
    DateTime deliveryTime;  // local time
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

struct PendingNotification {
    LocalNotification notification;
    bool reschedule = false;  // re-planned after a device restart
};

class LocalNotifications {
public:
    // Reads the schedule file; a corrupt one is set aside and the schedule
    // starts empty. An unreadable one leaves it empty and blocks every save,
    // so a passing error cannot wipe what was planned.
    static void Initialize(std::vector<NotificationChannel> channels);
    static bool IsInitialized();
    static const std::vector<NotificationChannel>& Channels();

    // Removes notifications shown on the device (none are shown here).
    static void DismissAllNotifications();
    // The notification the game was opened from, if any.
    static std::optional<LocalNotification> LastRespondedNotification();

    // A blank notification to fill in; none before Initialize or when the
    // stand-in is told to refuse.
    static std::optional<LocalNotification> CreateNotification();
    // A notification with the same id replaces the pending one. None before
    // Initialize.
    static std::optional<PendingNotification> ScheduleNotification(LocalNotification notification);
    static bool SetReschedule(int id, bool reschedule);
    static bool CancelNotification(int id);
    static void CancelAllNotifications();
    static const std::vector<PendingNotification>& Pending();

    // Stand-in controls.
    // Where the schedule lives; default: <persistent>/notifications.json.
    static void SetStorePath(std::string path);
    static std::string StorePath();
    static void SetCreateFails(bool fails);
    // From --opened-from-notification=<id>; none: opened normally.
    static void SetOpenedFromNotification(std::optional<int> id);
    static std::size_t DismissCount();
    // Everything forgotten, the file left alone (tests).
    static void Reset();
};

}  // namespace Engine
