/*
 * Writes analytics events to a file as JSON lines, and counts events recorded in memory.
 * JsonLinesAnalytics opens its file once, in the constructor; Record then turns each event into
 * one object, appends it and flushes. Both share failed_: once opening or writing has failed it
 * stays set, so one message is logged and later events are dropped without touching the file.
 */
#include "platform/services/analytics.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace platform {

std::string_view AnalyticsKindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::Event:
            return "event";
        case AnalyticsKind::EarnVirtualCurrency:
            return "earn_virtual_currency";
        case AnalyticsKind::SpendVirtualCurrency:
            return "spend_virtual_currency";
        case AnalyticsKind::LevelStart:
            return "level_start";
        case AnalyticsKind::LevelFail:
            return "level_fail";
    }
    return "event";
}

int RecordingAnalytics::Count(AnalyticsKind kind, std::string_view name) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.kind == kind && e.name == name)
            ++n;
    return n;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::string file, Now now)
    : file_(std::move(file)), now_(std::move(now)) {
    // An empty clock is replaced here, so Record can call now_ without testing it.
    if (!now_)
        now_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    std::error_code ec;
    const std::filesystem::path path(file_);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // The error from making the folders is not looked at: a folder still missing makes this open
    // fail, which is logged below.
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) {
        failed_ = true;
        Log("Analytics: cannot open " + file_ + "; events are not kept");
    }
}

void JsonLinesAnalytics::Record(const AnalyticsEvent& event) {
    if (failed_)
        return;
    Json line = {{"time", now_()}, {"kind", AnalyticsKindName(event.kind)}};
    if (!event.name.empty())
        line["name"] = event.name;
    if (event.parameter) {
        Json value;
        // The visit keeps the stored type: an integer 2 is written as 2, a double 2 as 2.0.
        std::visit([&](const auto& v) { value = v; }, event.parameter->value);
        line["parameter"] = {{"name", event.parameter->name}, {"value", value}};
    }
    // Invalid UTF-8 in a name is replaced rather than allowed to throw.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        Log("Analytics: writing " + file_ + " failed; later events are not kept");
    }
}

}  // namespace platform
