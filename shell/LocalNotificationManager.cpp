/*
 * Plans the game's reminders through the platform's local notifications and remembers which
 * notification, if any, opened the game. On waking, the component sets up the channel, reads the
 * launch notification and joins the service registry. The return reminders and the daily one both
 * pass through PlanReminder, which turns a delay into a local delivery time and hands it to
 * SendNotification. The daily delay comes from a static callback, so it can be set before a
 * manager exists.
 */
#include "shell/LocalNotificationManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/WallClock.h"
#include "framework/services/ServiceLocator.h"

namespace Shell {

namespace {

constexpr Engine::LogTag kLog{"[LocalNotificationManager] "};

// The function-local static is built on first use, so no initialisation order between files
// matters. It starts empty, which RescheduleDailyReminder tests for.
std::function<double()>& Countdown() {
    static std::function<double()> countdown;
    return countdown;
}

Engine::DateTime LocalNow() {
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks +
                                Engine::WallClock::LocalUnixSeconds() * Engine::TimeSpan::TicksPerSecond,
                            Engine::DateTimeKind::Local);
}

}  // namespace

void LocalNotificationManager::SetDailyRewardCountdown(std::function<double()> secondsUntilNextReward) {
    Countdown() = std::move(secondsUntilNextReward);
}

// Copies just the icon names. The copy's layer stays 0 until its own Awake registers it, so
// destroying an unwoken copy cannot unregister the original.
LocalNotificationManager::LocalNotificationManager(const LocalNotificationManager& other)
    : Engine::Behaviour(other), smallIconName(other.smallIconName), largeIconName(other.largeIconName) {}

void LocalNotificationManager::Awake() {
    Engine::LocalNotifications::Initialize({{ChannelId, kChannelName, kChannelDescription}});
    Engine::LocalNotifications::DismissAllNotifications();
    _gameOpenedFromNotification = Engine::LocalNotifications::LastRespondedNotification();
    if (ServicesHub* hub = ServiceLocator::Hub()) {
        _layer = ServiceLocator::GetUniqueBinderLayer();
        hub->RegisterService(this, _layer);
    }
}

void LocalNotificationManager::OnDestroy() {
    // Layer 0 means Awake found no hub and registered nothing.
    if (_layer == 0) return;
    if (ServicesHub* hub = ServiceLocator::Hub()) hub->UnregisterService<LocalNotificationManager>(_layer);
    _layer = 0;
}

bool LocalNotificationManager::IsOpenedFromDailyRewardNotification() const {
    // Both optionals are tested before the dereference, since a notification may carry no id.
    return _gameOpenedFromNotification.has_value() && _gameOpenedFromNotification->id.has_value() &&
           *_gameOpenedFromNotification->id == _dailyRewardNotification;
}

void LocalNotificationManager::RegisterReturnNotifications() {
    RescheduleDailyReminder();
    for (const ReturnReminder& r : kReturnReminders) PlanReminder(r.id, r.title, static_cast<double>(r.delaySeconds));
}

void LocalNotificationManager::RescheduleDailyReminder() {
    const auto& countdown = Countdown();
    if (!countdown) {
        kLog.Warning("No daily reward countdown is set; the daily reward reminder is not planned");
        return;
    }
    PlanReminder(_dailyRewardNotification, kDailyRewardTitle, countdown());
}

void LocalNotificationManager::PlanReminder(int id, const std::string& title, double delaySeconds) {
    // Written as a negated comparison so that NaN is turned away too; isfinite then stops
    // infinity. Returning before the cancel is what leaves an earlier reminder pending.
    if (!(delaySeconds > 0.0) || !std::isfinite(delaySeconds)) return;
    const Engine::DateTime delivery = LocalNow().AddSeconds(delaySeconds);
    Engine::LocalNotifications::CancelNotification(id);
    SendNotification(title, "", delivery, std::nullopt, true, ChannelId, smallIconName, largeIconName, id);
}

void LocalNotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                Engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                                bool reschedule, const std::string& channelId,
                                                const std::string& smallIcon, const std::string& largeIcon, int id) {
    std::optional<Engine::LocalNotification> made = Engine::LocalNotifications::CreateNotification();
    if (!made) return;
    Engine::LocalNotification& n = *made;
    if (id != -1) n.id = id;
    n.title = title;
    n.body = body;
    n.group = channelId.empty() ? std::string(ChannelId) : channelId;
    n.deliveryTime = deliveryTime;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    if (badgeNumber) n.badgeNumber = badgeNumber;
    const std::optional<Engine::PendingNotification> pending = Engine::LocalNotifications::ScheduleNotification(n);
    // The id is read from the scheduler's result, because with -1 it was not known before
    // scheduling.
    if (pending && pending->notification.id) Engine::LocalNotifications::SetReschedule(*pending->notification.id, reschedule);
}

}  // namespace Shell
