/*
 * Keeps a schedule of local notifications, mirrors it to a JSON file and logs each message when
 * its time comes. Schedule and CancelAll edit scheduled_ and then call Changed, where
 * FileNotifications brings due_ into line and rewrites the file. Its constructor reads the file
 * back through Load, which fills scheduled_ and due_ without writing. In each input phase OnPhase
 * compares due_ with the clock. due_ is keyed by notification id and holds the fire time it was
 * built from and the next showing.
 */
#include "platform/services/notifications.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/input_file.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/output_file.h"

namespace platform {

namespace {

// Channels become whole numbers from 0 to 255, clamped first so that out-of-range colours still
// fit: 0.5 gives 127.5, stored as 128.
Json ColorJson(const Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return Json::array({byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
}

// Anything but an array of four gives white, and a channel that is not a number counts as full, so
// a damaged colour never rejects its entry.
Color ColorFrom(const Json& j) {
    if (!j.is_array() || j.size() != 4)
        return Color::White();
    float v[4];
    for (std::size_t i = 0; i < 4; ++i)
        v[i] = j[i].is_number() ? j[i].get<float>() / 255.0f : 1.0f;
    return {v[0], v[1], v[2], v[3]};
}

// A whole number member that fits T; the default for anything else (a real such as 1e300 would
// not convert to an integer at all).
template <class T>
T Whole(const Json& v, T defaultValue) {
    if (!v.is_number_integer())
        return defaultValue;
    // Unsigned values are compared as unsigned, since one above the int64 range would change its
    // value if read as signed. For int, 3000000000 exceeds 2147483647 and yields the default.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(u)
                                                                              : defaultValue;
    }
    const auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max()
               ? static_cast<T>(i)
               : defaultValue;
}

template <class T>
T WholeMember(const Json& j, const char* key, T defaultValue) {
    const auto it = j.find(key);
    return it == j.end() ? defaultValue : Whole(*it, defaultValue);
}

std::string LocalText(std::int64_t epochSeconds) {
    const LocalDateTime t = ToLocalDateTime(epochSeconds, false);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

}  // namespace

MemoryNotifications::MemoryNotifications(Now now) : now_(std::move(now)) {
    if (!now_)
        now_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

int MemoryNotifications::Schedule(const LocalNotification& notification) {
    ScheduledNotification s{notification, 0};
    // An id of zero or less asks for a fresh one. A caller's own id pushes nextId_ past it, so
    // that later automatic ids do not collide with it: after id 7, nextId_ is at least 8.
    if (s.notification.id <= 0)
        s.notification.id = NextId();
    else
        nextId_ = std::max(nextId_, s.notification.id + 1);
    const double delay = std::isfinite(notification.delaySeconds) ? notification.delaySeconds : 0;
    // Fractions round down, so a delay of 2.9 fires 2 seconds from now; an infinite or NaN delay
    // was turned into 0 above.
    s.fireAtSeconds = now_() + static_cast<std::int64_t>(std::floor(delay));
    // An id is scheduled once: a new notification replaces the old one with its id and goes to the
    // end of the list.
    std::erase_if(scheduled_, [&](const ScheduledNotification& o) {
        return o.notification.id == s.notification.id;
    });
    scheduled_.push_back(std::move(s));
    Changed();
    return scheduled_.back().notification.id;
}

void MemoryNotifications::CancelAll() {
    ++cancelCount_;
    scheduled_.clear();
    Changed();
}

FileNotifications::FileNotifications(std::string file, Now now)
    : MemoryNotifications(std::move(now)), file_(std::move(file)) {
    Load();
}

void FileNotifications::Load() {
    InputFault fault;
    auto json = ReadJsonFile(file_, &fault);
    if (!json && fault.missing)
        return;  // nothing scheduled yet
    // A missing file is normal and returns silently above; one that is unreadable or has the wrong
    // shape is logged. Either way the schedule starts empty.
    if (!json || !json->is_object() || !json->contains("notifications") ||
        !(*json)["notifications"].is_array()) {
        Log("Notifications: " + OneLine(file_) + ": " + (json ? "not a schedule" : fault.reason) +
            "; starting with none");
        return;
    }
    int skipped = 0;
    for (const auto& j : (*json)["notifications"]) {
        if (!j.is_object()) {
            ++skipped;
            continue;
        }
        // LoadOne appends to scheduled_ as its last step, so an entry that throws halfway leaves
        // nothing behind and the rest still load.
        try {
            if (!LoadOne(j))
                ++skipped;
        } catch (const Json::exception&) {
            ++skipped;  // a hand-edited entry of the wrong type
        }
    }
    const std::int64_t now = NowSeconds();
    // Times that passed before this load are not made up: a one-time notification gets no further
    // showing, and a repeating one waits for its next turn.
    for (const auto& s : scheduled_)
        due_[s.notification.id] = {s.fireAtSeconds, NextShowing(s, now)};
    if (skipped > 0)
        Log("Notifications: skipped " + std::to_string(skipped) + " unreadable entries in " +
            file_);
}

bool FileNotifications::LoadOne(const Json& j) {
    {
        ScheduledNotification s;
        LocalNotification& n = s.notification;
        // The next id is one more: the largest int cannot be one.
        n.id = WholeMember(j, "id", 0);
        if (n.id <= 0 || n.id == std::numeric_limits<int>::max())
            return false;
        s.fireAtSeconds = WholeMember(j, "fireAt", std::int64_t{0});
        n.delaySeconds = j.value("delaySeconds", 0.0);
        n.repeatSeconds = j.value("repeatSeconds", 0.0);
        n.title = j.value("title", "");
        n.message = j.value("message", "");
        n.ticker = j.value("ticker", "");
        n.smallIcon = j.value("smallIcon", "");
        n.smallIconColor = ColorFrom(j.value("smallIconColor", Json()));
        n.largeIcon = j.value("largeIcon", "");
        n.sound = j.value("sound", true);
        n.vibrate = j.value("vibrate", false);
        if (j.contains("vibrationPatternMs") && j["vibrationPatternMs"].is_array())
            for (const auto& v : j["vibrationPatternMs"])
                if (const auto ms = Whole<std::int64_t>(v, INT64_MIN);
                    ms >= INT_MIN && ms <= INT_MAX)
                    n.vibrationPatternMs.push_back(static_cast<int>(ms));
        n.lights = j.value("lights", false);
        n.lightColor = ColorFrom(j.value("lightColor", Json()));
        n.lightOnMs = WholeMember(j, "lightOnMs", 0);
        n.lightOffMs = WholeMember(j, "lightOffMs", 0);
        n.exact = j.value("exact", false);
        nextId_ = std::max(nextId_, n.id + 1);
        scheduled_.push_back(std::move(s));
    }
    return true;
}

// Returns the first showing strictly later than `after`, or the largest int64 when there is none.
// With fireAt 100, a repeat of 60 and after 250, 150 / 60 is 2, so the result is 100 + 3 * 60 =
// 280.
std::int64_t FileNotifications::NextShowing(const ScheduledNotification& s, std::int64_t after) {
    if (s.fireAtSeconds > after)
        return s.fireAtSeconds;
    const auto repeat = static_cast<std::int64_t>(s.notification.repeatSeconds);
    // A repeat under one second or above 1e12 counts as no repeat; the lower bound also keeps the
    // division below from dividing by zero.
    if (!(s.notification.repeatSeconds >= 1) || s.notification.repeatSeconds > 1e12)
        return std::numeric_limits<std::int64_t>::max();
    return s.fireAtSeconds + ((after - s.fireAtSeconds) / repeat + 1) * repeat;
}

void FileNotifications::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input || scheduled_.empty())
        return;
    const std::int64_t now = NowSeconds();
    for (const auto& s : scheduled_) {
        auto it = due_.find(s.notification.id);
        if (it == due_.end() || it->second.next > now)
            continue;
        Log("Notification: " + OneLine(s.notification.message));
        // Moving past now, not by one repeat, means that a long gap between frames logs one
        // message instead of one for each missed turn.
        it->second.next = NextShowing(s, now);
    }
}

void FileNotifications::Changed() {
    // A new notification shows at its time, at once when that has passed.
    std::map<int, Due> due;
    for (const auto& s : scheduled_) {
        const auto it = due_.find(s.notification.id);
        // An unchanged fire time keeps its progress, so editing one notification does not show the
        // others again. A new id or a new fire time starts afresh, and cancelled ids drop out
        // because the map is rebuilt.
        due[s.notification.id] = it != due_.end() && it->second.fireAt == s.fireAtSeconds
                                     ? it->second
                                     : Due{s.fireAtSeconds, s.fireAtSeconds};
    }
    due_ = std::move(due);

    Json list = Json::array();
    for (const auto& s : scheduled_) {
        const LocalNotification& n = s.notification;
        list.push_back({{"id", n.id},
                        {"fireAt", s.fireAtSeconds},
                        {"fireAtLocal", LocalText(s.fireAtSeconds)},
                        {"delaySeconds", n.delaySeconds},
                        {"repeatSeconds", n.repeatSeconds},
                        {"title", n.title},
                        {"message", n.message},
                        {"ticker", n.ticker},
                        {"smallIcon", n.smallIcon},
                        {"smallIconColor", ColorJson(n.smallIconColor)},
                        {"largeIcon", n.largeIcon},
                        {"sound", n.sound},
                        {"vibrate", n.vibrate},
                        {"vibrationPatternMs", n.vibrationPatternMs},
                        {"lights", n.lights},
                        {"lightColor", ColorJson(n.lightColor)},
                        {"lightOnMs", n.lightOnMs},
                        {"lightOffMs", n.lightOffMs},
                        {"exact", n.exact}});
    }
    const Json doc = {{"notifications", list}};
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    // Whole or not at all: a reader never sees half a schedule, a full disk keeps the last one.
    std::error_code ec;
    const std::filesystem::path path(file_);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::string why;
    if (WriteWholeFile(file_, text, &why)) {
        writesFailing_ = false;
        return;
    }
    if (!writesFailing_)
        Log("Notifications: cannot write " + OneLine(file_) + " (" + why +
            "); the schedule is kept for this run");
    // Set until a write succeeds, so a run of failures is logged once and a new failure after a
    // success is logged again.
    writesFailing_ = true;
}

}  // namespace platform
