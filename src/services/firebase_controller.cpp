/*
 * Fills the holder of the tuned values from the remote configuration and answers questions about
 * them. Start checks the service's dependencies, then FetchDataAsync asks for values and
 * FetchComplete activates them before ReadValues copies them into the members through the kKeys
 * table. If a step fails, the members keep what they had, so readers need no error handling. Later
 * steps use `remote_`, which Start sets, so none may run before it.
 */
#include "services/firebase_controller.h"

#include <array>
#include <ctime>
#include <variant>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"

namespace bonbrio {

namespace {

using platform::FetchFailureReason;
using platform::FetchOutcome;
using platform::LastFetchStatus;

using IntField = int FirebaseController::*;
using TextField = std::string FirebaseController::*;

// Ties a key to the member it fills; the variant's alternative tells ReadValues whether to fetch
// an integer or a text. A new value needs a row in kKeys and a matching array size: with too many
// rows it does not compile, with too few the last entries have a null key, which ReadValues would
// pass on.
struct RemoteKey {
    const char* key;
    std::variant<IntField, TextField> field;
};

// Every key, in the order they are read after a fetch.
const std::array<RemoteKey, 22> kKeys = {{
    {"firstFullScreenLevel", &FirebaseController::firstFullScreenLevel},
    {"firstBannerLevel", &FirebaseController::firstBannerLevel},
    {"firstRatingLevel", &FirebaseController::firstRatingLevel},
    {"candyWheelActivationTimer", &FirebaseController::candyWheelActivationTimer},
    {"local_notification_after_days", &FirebaseController::localNotifAfterDays},
    {"local_notification_message_1", &FirebaseController::localNotifMessage1},
    {"local_notification_message_2", &FirebaseController::localNotifMessage2},
    {"local_notification_message_3", &FirebaseController::localNotifMessage3},
    {"KeepPlay_RV_first", &FirebaseController::RVCount_KeepPlayFirst},
    {"KeepPlay_RV_second", &FirebaseController::RVCount_KeepPlaySecond},
    {"KeepPlay_RV_third", &FirebaseController::RVCount_KeepPlayThird},
    {"B_BubbleGum_RV", &FirebaseController::RVCount_BubbleGum},
    {"B_GummyBear_RV", &FirebaseController::RVCount_GummyBear},
    {"B_CandyCane_RV", &FirebaseController::RVCount_CandyCane},
    {"B_Lollipop_RV", &FirebaseController::RVCount_Lollipop},
    {"B_Topping_RV", &FirebaseController::RVCount_Topping},
    {"Spin_RV", &FirebaseController::RVCount_Spin2x},
    {"Chest_RV", &FirebaseController::RVCount_Chest2x},
    {"Chest_Coin_Min", &FirebaseController::chestCoinMin},
    {"Chest_Coin_Max", &FirebaseController::chestCoinMax},
    {"Spin_Coin_Reward", &FirebaseController::spinCoinReward},
    {"Interstitial_Level_Count", &FirebaseController::interstitialLevelCnt},
}};

// Milliseconds since 1970 as a UTC date and time, "2026-01-01 00:00:00".
std::string FormatTime(std::int64_t ms) {
    // Whole seconds only: 1767225600999 ms becomes 1767225600 s, shown as "2026-01-01 00:00:00".
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    // A time that has no calendar form is shown as its raw number of milliseconds.
    if (!gmtime_r(&seconds, &tm))
        return std::to_string(ms);
    // The usual text takes 19 characters and a terminator. Even the nine-digit years that 64-bit
    // milliseconds can reach fit.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

std::int32_t FirebaseController::Narrow(std::int64_t value) {
    // Going through unsigned types cuts the value modulo 2^32: 4294967301, which is 2^32 + 5,
    // becomes 5. Values within the int range, negative ones too, come out unchanged, but
    // 2147483648 turns into -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

void FirebaseController::Start() {
    // A copy that is not the registered instance sends no fetch, and its `remote_` stays null.
    if (Instance() != this)
        return;
    remote_ = &platform::RemoteConfig();
    remote_->SetLogLevel(platform::RemoteConfigLogLevel::Info);
    world().DontDestroyOnLoad(gameObject());
    platform::Ref<FirebaseController> self(this);
    remote_->CheckAndFixDependencies([self](platform::DependencyStatus status) {
        if (!self)
            return;
        // Without its dependencies the service is not asked for anything, and the built-in
        // defaults stay for the run.
        if (status == platform::DependencyStatus::Available) {
            self->FetchDataAsync();
        } else {
            platform::Log(std::string("Could not resolve all remote config dependencies: ") +
                          platform::DependencyStatusName(status));
        }
    });
}

void FirebaseController::FetchDataAsync() {
    platform::Log("Fetching data...");
    platform::Ref<FirebaseController> self(this);
    // No cache: always ask for fresh values.
    remote_->Fetch(0, [self](FetchOutcome outcome) {
        if (self)
            self->FetchComplete(outcome);
    });
}

// Handles two separate reports: the outcome of this call, which decides whether values are read,
// and the service's record of its last fetch, which is mainly logged.
void FirebaseController::FetchComplete(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Cancelled:
            platform::Log("Fetch canceled.");
            break;
        case FetchOutcome::Failed:
            platform::Log("Fetch encountered an error.");
            break;
        case FetchOutcome::Completed:
            platform::Log("Fetch completed successfully!");
            // Activation has to precede ReadValues, which reads the activated values.
            remote_->Activate();
            ReadValues();
            break;
    }

    const platform::FetchInfo info = remote_->info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending:
            platform::Log("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::Failure:
            // Only a throttled fetch has an end time to show. Failure reasons other than these two
            // are passed over without a log line.
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                platform::Log("Fetch throttled until " + FormatTime(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                platform::Log("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Success:
            remote_->Activate();
            platform::Log("Remote data loaded and ready, last fetch time: " +
                          FormatTime(info.fetchTimeMs));
            break;
        default:
            break;
    }
}

void FirebaseController::ReadValues() {
    // Values are kept as they come, without a range check. A key the configuration does not
    // hold keeps its default: a hand-written file names only what it changes, and reading
    // such a key would give 0 or "" (no videos needed, empty notifications).
    for (const RemoteKey& k : kKeys) {
        if (!remote_->HasValue(k.key))
            continue;
        // get_if gives null when the row holds a text member, which leads to the else branch,
        // where std::get cannot throw because the variant has just two alternatives.
        if (const auto* f = std::get_if<IntField>(&k.field))
            this->*(*f) = Narrow(remote_->GetInt64(k.key));
        else
            this->*std::get<TextField>(k.field) = remote_->GetString(k.key);
    }
}

const std::string& FirebaseController::LocalNotifMessageForDraw(float r) const {
    // For evenly spread draws the shares are about 34, 33 and 33 percent. A limit belongs to the
    // text after it: 0.34f picks the second, 0.67f the third.
    if (r < 0.34f)
        return localNotifMessage1;
    if (r < 0.67f)
        return localNotifMessage2;
    return localNotifMessage3;
}

std::string FirebaseController::GetLocalNotifMessage() const {
    // Returns a copy, so the caller's text stays the same if ReadValues later replaces the member.
    return LocalNotifMessageForDraw(world().looks().Value());
}

int RequiredVideos(RVCountType type) {
    // Asks for the instance on each call, so a count that a fetch has replaced applies from the
    // next question on.
    const FirebaseController* remote = FirebaseController::Instance();
    return remote ? remote->GetRVCount(type) : 1;
}

std::string VideoProgressText(int watched, int needed) {
    // Both numbers are printed as given: 1 and 3 make "1/3".
    return std::to_string(watched) + "/" + std::to_string(needed);
}

int FirebaseController::GetRVCount(RVCountType type) const {
    // With no default case, a compiler that checks switches can point out a new reward type that
    // has no count here.
    switch (type) {
        case RVCountType::KeepPlayFirst:
            return RVCount_KeepPlayFirst;
        case RVCountType::KeepPlaySecond:
            return RVCount_KeepPlaySecond;
        case RVCountType::KeepPlayThird:
            return RVCount_KeepPlayThird;
        case RVCountType::BubbleGum:
            return RVCount_BubbleGum;
        case RVCountType::GummyBear:
            return RVCount_GummyBear;
        case RVCountType::CandyCane:
            return RVCount_CandyCane;
        case RVCountType::Lollipop:
            return RVCount_Lollipop;
        case RVCountType::Topping:
            return RVCount_Topping;
        case RVCountType::Spin2x:
            return RVCount_Spin2x;
        case RVCountType::Chest2x:
            return RVCount_Chest2x;
    }
    return 1;
}

}  // namespace bonbrio
