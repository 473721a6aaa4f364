#pragma once
// Remote configuration: check the service's dependencies, fetch values (with a cache expiry),
// activate them, read them as 64-bit integers or text, and look at the last fetch's record.
// Every completion is delivered on the main thread on a later frame, never inside the call.
//
// Providers: FileRemoteConfig (desktop: the key values of a local JSON file) and
// ScriptedRemoteConfig (tests, and the stand-in when none is installed: no network).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json.h"
#include "platform/core/world_system.h"
#include "platform/services/frame_queue.h"

namespace platform {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// How a fetch task ended.
enum class FetchOutcome { Completed, Failed, Cancelled };

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::int64_t fetchTimeMs = 0;         // when the last successful fetch ended
    std::int64_t throttledEndTimeMs = 0;  // fetching is refused until then (when throttled)
};

// The key values of a remote configuration's text: a JSON object, or nothing and the reason.
std::optional<Json> ParseRemoteConfigValues(std::string_view text, std::string* error = nullptr);
// A value as the getters below read it (null: a missing key).
std::int64_t RemoteValueAsInt64(const Json* value);
std::string RemoteValueAsString(const Json* value);

enum class RemoteConfigLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

class RemoteConfigProvider : public WorldSystem {
  public:
    virtual void SetLogLevel(RemoteConfigLogLevel level) { logLevel_ = level; }
    RemoteConfigLogLevel logLevel() const { return logLevel_; }

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Values fetched less than cacheExpirationSeconds ago are answered from the cache; 0 always
    // asks afresh.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) = 0;
    // Makes the last fetched values the ones read. False when there was nothing new to activate.
    virtual bool Activate() = 0;

    virtual bool HasValue(const std::string& key) const = 0;
    // The active value as a whole number: integers as they are (wider ones wrap to 64 bits),
    // reals truncated, text that reads as a number, true = 1; 0 for anything else or a missing key.
    virtual std::int64_t GetInt64(const std::string& key) const = 0;
    // The active value as text (numbers written out); "" for a missing key.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual FetchInfo info() const = 0;

  private:
    RemoteConfigLogLevel logLevel_ = RemoteConfigLogLevel::Warning;
};

// Keeps fetched and active values, the fetch record and the completion queue; a subclass says
// what one fetch gives.
class QueuedRemoteConfig : public RemoteConfigProvider {
  public:
    using NowMs = std::function<std::int64_t()>;  // milliseconds since 1970
    explicit QueuedRemoteConfig(NowMs now = {});

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override;
    bool Activate() override;
    bool HasValue(const std::string& key) const override;
    std::int64_t GetInt64(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    FetchInfo info() const override { return info_; }
    void OnPhase(FramePhase phase) override { queue_.OnPhase(phase); }

    // Counts for tests.
    int fetchCount() const { return fetchCount_; }
    int activateCount() const { return activateCount_; }

  protected:
    struct FetchResult {
        FetchOutcome outcome = FetchOutcome::Failed;
        Json values = Json::object();
        // The record after this fetch; by default success or an error failure by outcome.
        std::optional<FetchInfo> info;
    };
    virtual DependencyStatus Dependencies() { return DependencyStatus::Available; }
    // Runs when the fetch completes (on the later frame).
    virtual FetchResult DoFetch() = 0;
    std::int64_t NowMillis() const { return now_(); }

  private:
    const Json* Active(const std::string& key) const;

    NowMs now_;
    FrameQueue queue_;
    Json fetched_ = Json::object();
    Json active_ = Json::object();
    bool fetchedNew_ = false;
    bool haveFetched_ = false;
    std::int64_t fetchedAtMs_ = 0;
    FetchInfo info_;
    int fetchCount_ = 0;
    int activateCount_ = 0;
};

// Desktop: a JSON file holding one object of key values, e.g. {"Spin_RV": 3,
// "local_notification_message_1": "Hello"}. A missing, unreadable or malformed file (see
// input_file.h) is a failed fetch (one log line) and the defaults stay; the file is read when
// the fetch completes.
class FileRemoteConfig : public QueuedRemoteConfig {
  public:
    explicit FileRemoteConfig(std::string file, NowMs now = {});
    const std::string& file() const { return file_; }

  protected:
    FetchResult DoFetch() override;

  private:
    std::string file_;
};

// Tests: answers what it is told. By default dependencies are available and every fetch fails
// (as without a network).
class ScriptedRemoteConfig : public QueuedRemoteConfig {
  public:
    explicit ScriptedRemoteConfig(NowMs now = {}) : QueuedRemoteConfig(std::move(now)) {}
    void SetDependencies(DependencyStatus s) { dependencies_ = s; }
    // The next fetches end with this outcome and, when completed, these values.
    void SetFetchResult(FetchOutcome outcome, Json values = Json::object()) {
        outcome_ = outcome;
        values_ = std::move(values);
    }
    // Forces the record after the next fetches (throttled, pending...); nothing = by outcome.
    void SetInfoAfterFetch(std::optional<FetchInfo> info) { infoAfter_ = info; }

  protected:
    DependencyStatus Dependencies() override { return dependencies_; }
    FetchResult DoFetch() override { return {outcome_, values_, infoAfter_}; }

  private:
    DependencyStatus dependencies_ = DependencyStatus::Available;
    FetchOutcome outcome_ = FetchOutcome::Failed;
    Json values_ = Json::object();
    std::optional<FetchInfo> infoAfter_;
};

}  // namespace platform
