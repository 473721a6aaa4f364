/*
 * Passes each event straight to the current world's analytics service, keeping no state of its
 * own; int values are widened to 64 bits on the way, and levels go out by name.
 */
#include "services/game_analytics.h"

#include <cstdint>

#include "platform/services/services.h"

namespace bonbrio {

void GameAnalytics::LogEvent(const std::string& name) {
    platform::Analytics().LogEvent(name);
}

void GameAnalytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
    platform::Analytics().LogEvent(name, parameter, static_cast<std::int64_t>(value));
}

void GameAnalytics::EarnVirtualCurrency(const std::string& parameter, int value) {
    platform::Analytics().EarnVirtualCurrency(parameter, static_cast<std::int64_t>(value));
}

void GameAnalytics::EarnVirtualCurrency(const std::string& parameter, const std::string& value) {
    platform::Analytics().EarnVirtualCurrency(parameter, value);
}

void GameAnalytics::SpendVirtualCurrency(const std::string& parameter, int value) {
    platform::Analytics().SpendVirtualCurrency(parameter, static_cast<std::int64_t>(value));
}

void GameAnalytics::LevelStart(int level) {
    // LevelStart and LevelFail both take their name from LevelName, so the two events of one level
    // match: level 12 is "Level_12" in each.
    platform::Analytics().LevelStart(LevelName(level));
}

void GameAnalytics::LevelFail(int level) {
    platform::Analytics().LevelFail(LevelName(level));
}

std::string GameAnalytics::LevelName(int level) {
    std::string name = "Level_";
    name += std::to_string(level);
    return name;
}

}  // namespace bonbrio
