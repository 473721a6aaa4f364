/*
 * Keeps the wheel's button locked until the waiting time since the last collected prize has
 * passed. The start is stored as local calendar time in text; the remaining seconds are worked out
 * from it once at Start and again on SetTime, and Update then counts them down frame by frame.
 * While they are above zero the button is off and the text shows the time. At zero or below the
 * text is cleared and the button is enabled and pulses, which is also the state when no readable
 * start time is stored.
 */
#include "rewards/candy_wheel_timer_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_manager.h"
#include "progress/user_settings.h"
#include "services/firebase_controller.h"

namespace bonbrio {

namespace {

// Used while there is no FirebaseController to ask: 120 minutes, or 7200 seconds.
constexpr int kDefaultWaitMinutes = 120;

// The month must be 1 to 12, as it indexes the table. By the leap rule 2000 has a February 29 and
// 1900 has none.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Local date and time as seconds of a calendar that has no zones (a UTC clock's): both times
// compared are local, so their difference is the time between them.
std::int64_t CalendarSeconds(const platform::LocalDateTime& t) {
    return platform::ManualClock()
        .At(t.year, t.month, t.day, t.hour, t.minute, t.second)
        .epochSeconds;
}

double WaitSeconds() {
    const FirebaseController* remote = FirebaseController::Instance();
    return 60.0 * (remote ? remote->GetCandyWheelActivationTimer() : kDefaultWaitMinutes);
}

}  // namespace

// Numbers are written without leading zeros, for example "2024,3,5,9,7,0". ParseStartTime reads
// this same order of fields, so the two must change together.
std::string CandyWheelTimerScript::FormatStartTime(const platform::LocalDateTime& t) {
    std::string out;
    for (int v : {t.year, t.month, t.day, t.hour, t.minute, t.second}) {
        if (!out.empty())
            out += ',';
        out += std::to_string(v);
    }
    return out;
}

std::optional<std::int64_t> CandyWheelTimerScript::ParseStartTime(const std::string& text) {
    std::vector<int> parts;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (parts.size() < 6) {
        int v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        // from_chars skips no spaces and reports a number too large for an int as an error, so
        // either one makes the whole text unreadable.
        if (ec != std::errc() || next == p)
            return std::nullopt;
        parts.push_back(v);
        p = next;
        if (p == end)
            break;
        if (*p != ',')
            return std::nullopt;
        ++p;
    }
    // Too few fields end the loop early with fewer than six parts; a seventh number leaves p short
    // of the end.
    if (parts.size() != 6 || p != end)
        return std::nullopt;
    const int y = parts[0], mo = parts[1], d = parts[2], h = parts[3], mi = parts[4], s = parts[5];
    // The month is tested before DaysInMonth is called, and the order matters because that
    // function does not check it. Second 60 is let through, the value a leap second has.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 ||
        h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    return CalendarSeconds(
        {.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s});
}

// Fractions are cut and negative times become zero: 7325.9 gives "02:02:05" and -1 gives
// "00:00:00".
std::string CandyWheelTimerScript::FormatCountdown(double seconds) {
    const auto total = static_cast<std::int64_t>(std::max(0.0, std::trunc(seconds)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                  static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
    return buffer;
}

void CandyWheelTimerScript::StoreStartTime(platform::World& world) {
    platform::Prefs().SetString(UserSettings::kCandyWheelTimerStartTimeKey,
                                FormatStartTime(world.clock().Now()));
}

// Reading the time back through GetRemainingTime gives a new countdown the same rules as one found
// at Start.
void CandyWheelTimerScript::SetTime() {
    StoreStartTime(world());
    remainingTime = GetRemainingTime();
}

// Returns the seconds left, where zero or less means the wheel is free. With a start at 10:00:00,
// a wait of 7200 seconds and a clock at 10:30:00, it is -1800 + 7200 = 5400.
double CandyWheelTimerScript::GetRemainingTime() const {
    const double period = WaitSeconds();
    const std::string stored =
        platform::Prefs().GetString(UserSettings::kCandyWheelTimerStartTimeKey, "");
    if (stored.empty())
        return -1;
    const std::optional<std::int64_t> start = ParseStartTime(stored);
    if (!start) {
        // Only this script writes it; whatever else is there frees the wheel.
        platform::Log("CandyWheelTimerScript: unreadable start time \"" + stored + "\"");
        return -1;
    }
    const auto left = static_cast<double>(*start - CalendarSeconds(world().clock().Now())) + period;
    // A clock set back puts the start in the future. One hour ahead would give 3600 + 7200 =
    // 10800, and the cap holds it at the full wait of 7200.
    return std::min(left, period);
}

void CandyWheelTimerScript::AnimateButton() {
    if (!wheelButton)
        return;
    // Ends an earlier pulse first, so two endless tweens never pull at the same scale.
    pulse_.Kill();
    pulse_ = platform::Tweens()
                 .Scale(wheelButton->gameObject(), platform::Vec3{1.03f, 1.03f, 1}, 1)
                 .SetEase(platform::Ease::InOutCubic)
                 .SetLoops(-1, platform::LoopType::Yoyo);
}

// Called each frame of the countdown, but builds a new text only when the whole second changes.
void CandyWheelTimerScript::ShowCountdown() {
    const auto second = static_cast<std::int64_t>(std::max(0.0, std::trunc(remainingTime)));
    if (timerText && second != shownSecond_)
        timerText->text = FormatCountdown(remainingTime);
    shownSecond_ = second;
}

void CandyWheelTimerScript::SetButtonInteractable(bool on) {
    // The button refreshes its own tint every frame; only the state needs setting.
    if (wheelButton && wheelButton->interactable() != on)
        wheelButton->SetInteractable(on);
}

void CandyWheelTimerScript::Start() {
    if (Instance() != this)
        return;
    const UserSettings* settings = UserSettings::Instance();
    if (settings && settings->GetActiveLevel() < kFirstWheelLevel && gameObject()->parent())
        gameObject()->parent()->SetActive(false);
    if (!timerText)
        timerText = gameObject()->GetComponent<platform::Text>();
    // Time that passed before this start is already counted, since the rest comes from the stored
    // start and the clock.
    remainingTime = GetRemainingTime();
}

void CandyWheelTimerScript::Update() {
    if (remainingTime > 0) {
        ShowCountdown();
        SetButtonInteractable(false);
        remainingTime -= world().time().deltaTime;
        // The pulse may stop in mid-swing, so the scale is put back to 1; otherwise the button
        // would stay slightly enlarged through the wait.
        if (pulse_.IsActive()) {
            pulse_.Kill();
            if (wheelButton)
                wheelButton->gameObject()->SetLocalScale({1, 1, 1});
        }
        return;
    }
    // A running pulse shows that the free state is already set up, so the steps below are not
    // repeated each frame.
    if (pulse_.IsActive())
        return;
    if (timerText)
        timerText->text.clear();
    // No real second is negative, so the next countdown is sure to write its first text even if it
    // begins at the second shown last.
    shownSecond_ = -1;
    SetButtonInteractable(true);
    AnimateButton();
}

}  // namespace bonbrio
