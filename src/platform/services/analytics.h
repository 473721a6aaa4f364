#pragma once
// Analytics: named events with at most one parameter, the standard earn and spend
// virtual-currency events, and level start and fail. Providers: a JSON-lines file (desktop) and
// a recorder (tests).

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/world_system.h"

namespace platform {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

enum class AnalyticsKind {
    Event,
    EarnVirtualCurrency,
    SpendVirtualCurrency,
    LevelStart,
    LevelFail
};

// "event", "earn_virtual_currency", "spend_virtual_currency", "level_start", "level_fail".
std::string_view AnalyticsKindName(AnalyticsKind kind);

struct AnalyticsEvent {
    AnalyticsKind kind = AnalyticsKind::Event;
    // The event's own name for named events; the level name ("Level_" + n) for level events;
    // empty for the currency events, whose one parameter says what was earned or spent.
    std::string name;
    std::optional<AnalyticsParameter> parameter;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService : public WorldSystem {
  public:
    void LogEvent(const std::string& name) { Record({AnalyticsKind::Event, name, {}}); }
    void LogEvent(const std::string& name, const std::string& parameter, AnalyticsValue value) {
        Record({AnalyticsKind::Event, name, AnalyticsParameter{parameter, std::move(value)}});
    }
    // e.g. EarnVirtualCurrency("CandyWheel", "Coin25"), SpendVirtualCurrency("KeepPlaying", 25).
    void EarnVirtualCurrency(const std::string& parameter, AnalyticsValue value) {
        Record({AnalyticsKind::EarnVirtualCurrency, "",
                AnalyticsParameter{parameter, std::move(value)}});
    }
    void SpendVirtualCurrency(const std::string& parameter, AnalyticsValue value) {
        Record({AnalyticsKind::SpendVirtualCurrency, "",
                AnalyticsParameter{parameter, std::move(value)}});
    }
    void LevelStart(const std::string& levelName) {
        Record({AnalyticsKind::LevelStart, levelName, {}});
    }
    void LevelFail(const std::string& levelName) {
        Record({AnalyticsKind::LevelFail, levelName, {}});
    }

    virtual void Record(const AnalyticsEvent& event) = 0;
};

// Keeps every event in memory, in order.
class RecordingAnalytics : public AnalyticsService {
  public:
    void Record(const AnalyticsEvent& event) override { events_.push_back(event); }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // How many events of this kind and name were recorded.
    int Count(AnalyticsKind kind, std::string_view name) const;
    void Clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
};

// Appends one JSON object per event to a file, flushed at once:
//   {"time":1767225600,"kind":"event","name":"Chest_RV","parameter":{"name":"#OfVideoWatched","value":2}}
// "parameter" is left out when there is none. A file that cannot be opened is logged once and
// the events are dropped.
class JsonLinesAnalytics : public AnalyticsService {
  public:
    using Now = std::function<std::int64_t()>;  // seconds since 1970
    explicit JsonLinesAnalytics(std::string file, Now now = {});
    void Record(const AnalyticsEvent& event) override;
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    Now now_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace platform
