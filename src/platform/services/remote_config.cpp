/*
 * Runs fetches through a queue and keeps two sets of values: a completed fetch fills fetched_, and
 * Activate copies that to active_, which the getters read. The getters look a key up with Active
 * and hand the pointer, null for a missing key, to the free conversion functions. FileRemoteConfig
 * supplies DoFetch by reading and parsing its file when the queued step runs.
 */
#include "platform/services/remote_config.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/core/input_file.h"
#include "platform/core/log.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

namespace {

std::int64_t WallMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Casting a real outside the 64-bit range is undefined, so the range is checked first. The upper
// bound is 2^63, one more than the largest value, hence >=; -2^63 itself fits and passes.
std::int64_t RealToInt64(double d) {
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
        return 0;
    return static_cast<std::int64_t>(d);
}

// Trims spaces and tabs, then tries a whole integer and, failing that, a real; either must use up
// the text. " 42 " gives 42; "3.9" stops the integer parse at the point and gives 3 as a real;
// "12abc" and empty text give 0.
std::int64_t TextToInt64(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    const char* first = s.data() + b;
    const char* last = s.data() + e;
    std::int64_t v = 0;
    if (auto [p, ec] = std::from_chars(first, last, v); ec == std::errc() && p == last)
        return v;
    double d = 0;
    if (auto [p, ec] = std::from_chars(first, last, d); ec == std::errc() && p == last)
        return RealToInt64(d);
    return 0;
}

}  // namespace

QueuedRemoteConfig::QueuedRemoteConfig(NowMs now) : now_(std::move(now)) {
    // Calling an empty std::function throws, so the system clock takes its place.
    if (!now_)
        now_ = WallMillis;
}

void QueuedRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    queue_.Post([this, done = std::move(done)] {
        const DependencyStatus s = Dependencies();
        if (done)
            done(s);
    });
}

void QueuedRemoteConfig::Fetch(double cacheExpirationSeconds,
                               std::function<void(FetchOutcome)> done) {
    // The count and the Pending mark change inside the call; everything else waits for the queue,
    // so the cache's age is measured when the step runs.
    ++fetchCount_;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    queue_.Post([this, cacheExpirationSeconds, done = std::move(done)] {
        const std::int64_t now = now_();
        // With an expiry of 60 seconds, values 59999 ms old are fresh and values 60000 ms old are
        // not.
        const bool fresh =
            cacheExpirationSeconds > 0 && haveFetched_ &&
            now - fetchedAtMs_ < static_cast<std::int64_t>(cacheExpirationSeconds * 1000.0);
        FetchOutcome outcome = FetchOutcome::Completed;
        if (!fresh) {
            FetchResult r = DoFetch();
            outcome = r.outcome;
            // A fetch that does not complete leaves the earlier values, their time and fetchedNew_
            // alone, so they can still be activated or answer from the cache.
            if (outcome == FetchOutcome::Completed) {
                fetched_ = r.values.is_object() ? std::move(r.values) : Json::object();
                fetchedNew_ = true;
                haveFetched_ = true;
                fetchedAtMs_ = now;
            }
            // A record supplied by the subclass replaces the whole of info_ and wins over the one
            // derived from the outcome.
            if (r.info) {
                info_ = *r.info;
            } else if (outcome == FetchOutcome::Completed) {
                info_ = {LastFetchStatus::Success, FetchFailureReason::Invalid, now, 0};
            } else {
                // Only these two fields change, so fetchTimeMs still tells of the last success.
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
            }
        } else {
            // Takes the status back from Pending; the rest of the record stays, as nothing was
            // fetched.
            info_.lastFetchStatus = LastFetchStatus::Success;
        }
        // Called last, so the callback already sees the new record and can call Activate.
        if (done)
            done(outcome);
    });
}

bool QueuedRemoteConfig::Activate() {
    ++activateCount_;
    // Set by each completed fetch, even one that brought the same values; a second call without
    // another fetch returns false.
    if (!fetchedNew_)
        return false;
    active_ = fetched_;
    fetchedNew_ = false;
    return true;
}

// The pointer leads into active_, so it must not be kept across an Activate.
const Json* QueuedRemoteConfig::Active(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? nullptr : &*it;
}

bool QueuedRemoteConfig::HasValue(const std::string& key) const {
    return Active(key) != nullptr;
}

std::optional<Json> ParseRemoteConfigValues(std::string_view text, std::string* error) {
    std::string why;
    auto json = ParseJson(text, &why);
    if (json && json->is_object())
        return json;
    if (error)
        *error = json ? "not a JSON object of key values" : "not JSON: " + why;
    return std::nullopt;
}

std::int64_t RemoteValueAsInt64(const Json* v) {
    if (!v)
        return 0;
    // is_number_integer is also true for unsigned numbers; those go to the next branch, where 2^64
    // - 1 wraps to -1.
    if (v->is_number_integer() && !v->is_number_unsigned())
        return v->get<std::int64_t>();
    if (v->is_number_unsigned())
        return static_cast<std::int64_t>(v->get<std::uint64_t>());
    if (v->is_number_float())
        return RealToInt64(v->get<double>());
    if (v->is_boolean())
        return v->get<bool>() ? 1 : 0;
    if (v->is_string())
        return TextToInt64(v->get<std::string>());
    return 0;
}

std::int64_t QueuedRemoteConfig::GetInt64(const std::string& key) const {
    return RemoteValueAsInt64(Active(key));
}

std::string RemoteValueAsString(const Json* v) {
    if (!v || v->is_null())
        return "";
    // Returned directly because dump would put quotes around it.
    if (v->is_string())
        return v->get<std::string>();
    // Arrays and objects come out as JSON on one line; the replace handler keeps invalid UTF-8
    // inside them from throwing.
    return v->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string QueuedRemoteConfig::GetString(const std::string& key) const {
    return RemoteValueAsString(Active(key));
}

FileRemoteConfig::FileRemoteConfig(std::string file, NowMs now)
    : QueuedRemoteConfig(std::move(now)), file_(std::move(file)) {}

QueuedRemoteConfig::FetchResult FileRemoteConfig::DoFetch() {
    FetchResult r;
    InputFault fault;
    auto text = ReadInputFile(file_, &fault);
    std::string error;
    std::optional<Json> values = text ? ParseRemoteConfigValues(*text, &error) : std::nullopt;
    if (!values) {
        Log("Remote config: " + OneLine(file_) + ": " + (text ? error : fault.reason) +
            "; the defaults stay");
        // r still holds its default outcome, Failed, and no record, so Fetch writes an error
        // failure.
        return r;
    }
    r.outcome = FetchOutcome::Completed;
    r.values = std::move(*values);
    return r;
}

}  // namespace platform
