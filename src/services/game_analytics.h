#pragma once
// The analytics events the game reports: named events with at most one parameter, the
// standard earn and spend virtual-currency events, and level start and fail ("Level_" + n).
// They go to the current world's analytics service (a JSON-lines file in the data folder on
// the desktop).

#include <string>

namespace bonbrio {

class GameAnalytics {
  public:
    static void LogEvent(const std::string& name);
    // e.g. LogEvent("B_BubbleGum_RV", "#OfVideoWatched", 2).
    static void LogEvent(const std::string& name, const std::string& parameter, int value);
    // e.g. EarnVirtualCurrency("Chest", 25), EarnVirtualCurrency("CandyWheel", "Coin25").
    static void EarnVirtualCurrency(const std::string& parameter, int value);
    static void EarnVirtualCurrency(const std::string& parameter, const std::string& value);
    // e.g. SpendVirtualCurrency("KeepPlaying", 25).
    static void SpendVirtualCurrency(const std::string& parameter, int value);
    static void LevelStart(int level);
    static void LevelFail(int level);

    // "Level_" + level.
    static std::string LevelName(int level);
};

}  // namespace bonbrio
