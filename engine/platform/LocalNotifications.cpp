/*
 * Keeps a schedule of notifications in memory and mirrors it to a JSON file. Initialize stores the
 * channels and loads the pending entries; after that, a change to the schedule edits the list and
 * then rewrites the whole file through Save. Load decides whether Save may write at all: an
 * unreadable file blocks it, a missing or corrupt one does not. The store path must be set before
 * Initialize, because the file is read only there. It all shares one process-wide state that Reset
 * replaces, path included.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"

namespace Engine {

namespace {

using JsonValue = Json::Value;

constexpr LogTag kLog{"[LocalNotifications] "};
constexpr int kFileVersion = 1;

struct State {
    bool initialized = false;
    bool saveBlocked = false;
    bool createFails = false;
    std::vector<NotificationChannel> channels;
    std::vector<PendingNotification> pending;
    std::optional<int> openedFrom;
    std::string storePath;
    std::size_t dismissCount = 0;
};

State& S() {
    static State s;
    return s;
}

JsonValue ToJson(const PendingNotification& p) {
    const LocalNotification& n = p.notification;
    JsonValue j;
    j["id"] = n.id ? JsonValue(*n.id) : JsonValue(nullptr);
    j["title"] = n.title;
    j["body"] = n.body;
    j["group"] = n.group;
    j["deliveryTime"] = n.deliveryTime.ToIsoString();  // for people; the ticks are read back
    j["deliveryTicks"] = n.deliveryTime.Ticks();
    j["smallIcon"] = n.smallIcon;
    j["largeIcon"] = n.largeIcon;
    j["badgeNumber"] = n.badgeNumber ? JsonValue(*n.badgeNumber) : JsonValue(nullptr);
    j["reschedule"] = p.reschedule;
    return j;
}

bool ReadString(const JsonValue& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadOptionalInt(const JsonValue& j, const char* key, std::optional<int>& out) {
    const auto it = j.find(key);
    // Absent and null both mean "no value" and count as read; only a wrong type or range fails.
    if (it == j.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_number_integer()) return false;
    // Read at 64 bits so that 3000000000 fails the range check instead of being narrowed to
    // another int.
    const auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

std::optional<PendingNotification> FromJson(const JsonValue& j) {
    if (!j.is_object()) return std::nullopt;
    PendingNotification p;
    LocalNotification& n = p.notification;
    // ReadOptionalInt accepts a missing id, so the second test is what turns such an entry away:
    // pending entries are found by id.
    if (!ReadOptionalInt(j, "id", n.id) || !n.id) return std::nullopt;
    if (!ReadString(j, "title", n.title) || !ReadString(j, "body", n.body) || !ReadString(j, "group", n.group) ||
        !ReadString(j, "smallIcon", n.smallIcon) || !ReadString(j, "largeIcon", n.largeIcon)) {
        return std::nullopt;
    }
    const auto ticks = j.find("deliveryTicks");
    if (ticks == j.end() || !ticks->is_number_integer()) return std::nullopt;
    const auto t = ticks->get<std::int64_t>();
    // Ticks are checked before a DateTime is built from them, so a bad number drops the entry.
    if (!DateTime::IsValidTicks(t)) return std::nullopt;
    n.deliveryTime = DateTime(t, DateTimeKind::Local);
    if (!ReadOptionalInt(j, "badgeNumber", n.badgeNumber)) return std::nullopt;
    const auto r = j.find("reschedule");
    if (r == j.end() || !r->is_boolean()) return std::nullopt;
    p.reschedule = r->get<bool>();
    return p;
}

void Save() {
    State& s = S();
    // The flag holds until the next Load or a Reset; meanwhile changes live in memory only.
    if (s.saveBlocked) {
        kLog.Error("Schedule not saved: the schedule file could not be read at start-up");
        return;
    }
    JsonValue root;
    root["version"] = kFileVersion;
    JsonValue channels = JsonValue::array();
    for (const auto& c : s.channels) {
        channels.push_back(JsonValue{{"id", c.id}, {"name", c.name}, {"description", c.description}});
    }
    root["channels"] = std::move(channels);
    JsonValue pending = JsonValue::array();
    for (const auto& p : s.pending) pending.push_back(ToJson(p));
    root["pending"] = std::move(pending);
    // A title with broken UTF-8 is mended, never a reason to lose the schedule.
    const std::string text = root.dump(4, ' ', false, JsonValue::error_handler_t::replace);
    const FileWriteResult result = WriteTextAtomic(LocalNotifications::StorePath(), text);
    if (!result.Ok()) kLog.Error(Format("Schedule not saved: {0}", result.Describe()));
}

void Load() {
    State& s = S();
    s.pending.clear();
    s.saveBlocked = false;
    const std::string path = LocalNotifications::StorePath();
    const TextReadResult read = ReadText(path, 4u * 1024u * 1024u);
    // No file yet is a normal first start: the schedule is empty and saves stay allowed, so the
    // first one creates it.
    if (read.status == ReadStatus::Missing) return;
    if (!read.Ok()) {
        s.saveBlocked = true;
        kLog.Error(Format("Schedule not read: {0}", read.Describe()));
        return;
    }
    const Json::ParseResult parsed = Json::Parse(read.text);
    const JsonValue& root = parsed.value;
    // The order matters: root is indexed with "pending" only once it is known to be an object
    // holding that key.
    const bool shaped = parsed.ok && root.is_object() && root.contains("pending") && root["pending"].is_array();
    if (!shaped) {
        // saveBlocked stays false, so the next Save starts a fresh file at the same path.
        MoveAside(path);
        kLog.Error(Format("Schedule file is corrupt and was set aside: {0}", path));
        return;
    }
    for (const auto& entry : root["pending"]) {
        auto p = FromJson(entry);
        if (!p) {
            kLog.Warning("A scheduled notification could not be read and was dropped");
            continue;
        }
        // Keeps ids unique in the list: for entries 5, 7, 5 the later 5 wins and the result is 7,
        // 5. The lambda still reads p, so p may be moved from only afterwards.
        std::erase_if(s.pending, [&](const PendingNotification& q) { return q.notification.id == p->notification.id; });
        s.pending.push_back(std::move(*p));
    }
}

PendingNotification* FindPending(int id) {
    for (auto& p : S().pending) {
        // The pointer goes into the vector and is good only until the list next grows, shrinks or
        // is replaced.
        if (p.notification.id == id) return &p;
    }
    return nullptr;
}

}  // namespace

void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
    State& s = S();
    // The channels come from the caller at each start; Load takes only the pending list from the
    // file.
    s.channels = std::move(channels);
    s.initialized = true;
    kLog.Info(Format("Stand-in for the phone's local notifications: the schedule is kept in {0}", StorePath()));
    Load();
}

bool LocalNotifications::IsInitialized() { return S().initialized; }
const std::vector<NotificationChannel>& LocalNotifications::Channels() { return S().channels; }

void LocalNotifications::DismissAllNotifications() { ++S().dismissCount; }

std::optional<LocalNotification> LocalNotifications::LastRespondedNotification() {
    State& s = S();
    if (!s.openedFrom) return std::nullopt;
    // Looked up at call time, so the id may be set before Initialize has loaded the schedule. If
    // it is not pending, the answer carries the id and otherwise blank fields.
    if (const PendingNotification* p = FindPending(*s.openedFrom)) return p->notification;
    LocalNotification n;
    n.id = s.openedFrom;
    return n;
}

std::optional<LocalNotification> LocalNotifications::CreateNotification() {
    State& s = S();
    if (!s.initialized || s.createFails) return std::nullopt;
    return LocalNotification{};
}

std::optional<PendingNotification> LocalNotifications::ScheduleNotification(LocalNotification notification) {
    State& s = S();
    if (!s.initialized) {
        kLog.Warning("Schedule refused: not initialised");
        return std::nullopt;
    }
    if (!notification.id) {
        int next = 1;
        for (const auto& p : s.pending) next = std::max(next, p.notification.id.value_or(0) + 1);
        notification.id = next;
    }
    // A replacement starts with reschedule off even if the pending one had it on, so SetReschedule
    // has to be called again.
    PendingNotification pending{std::move(notification), false};
    // Replacing in place keeps the entry's position. The id is present by now, given by the caller
    // or by the block above.
    if (PendingNotification* existing = FindPending(*pending.notification.id)) {
        *existing = pending;
    } else {
        s.pending.push_back(pending);
    }
    Save();
    // Returned even when Save logged a failure: the entry is then scheduled in memory but not in
    // the file.
    return pending;
}

bool LocalNotifications::SetReschedule(int id, bool reschedule) {
    PendingNotification* p = FindPending(id);
    if (p == nullptr) return false;
    // An unchanged flag costs no write, and the answer is still true because the id was found.
    if (p->reschedule != reschedule) {
        p->reschedule = reschedule;
        Save();
    }
    return true;
}

bool LocalNotifications::CancelNotification(int id) {
    State& s = S();
    const auto removed = std::erase_if(s.pending, [&](const PendingNotification& p) { return p.notification.id == id; });
    if (removed > 0) Save();
    return removed > 0;
}

void LocalNotifications::CancelAllNotifications() {
    State& s = S();
    if (s.pending.empty()) return;
    s.pending.clear();
    Save();
}

const std::vector<PendingNotification>& LocalNotifications::Pending() { return S().pending; }

void LocalNotifications::SetStorePath(std::string path) { S().storePath = std::move(path); }

std::string LocalNotifications::StorePath() {
    const State& s = S();
    if (!s.storePath.empty()) return s.storePath;
    return Folders::Join(Folders::PersistentDataPath(), "notifications.json");
}

// Affects CreateNotification only; ScheduleNotification does not look at it.
void LocalNotifications::SetCreateFails(bool fails) { S().createFails = fails; }
void LocalNotifications::SetOpenedFromNotification(std::optional<int> id) { S().openedFrom = id; }
std::size_t LocalNotifications::DismissCount() { return S().dismissCount; }

void LocalNotifications::Reset() { S() = State{}; }

}  // namespace Engine
