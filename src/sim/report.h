#pragma once
// The bot's report: per level the win rate with its 95 % interval, the moves left at a win,
// the score and the stars, as JSON, CSV and an SVG chart drawn here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bonbrio::sim {

struct PlayOutcome {
    int level = 0;
    int play = 0;  // index within the level
    std::uint64_t seed = 0;
    bool won = false;
    int movesLeft = 0;               // at the win: the move limit less the taps; 0 for a loss
    int score = 0;                   // at the end, with the left-over moves of a win
    int stars = 0;                   // the stars of a win; 0 for a loss
    int taps = 0;                    // taps that used a move
    std::array<int, 5> abilities{};  // ability plays, by AbilityType
};

// The Wilson score interval of `wins` in `plays` (z = 1.96 for 95 %); {0, 1} for no plays.
std::pair<double, double> WilsonInterval(int wins, int plays, double z = 1.959963984540054);

// The nearest-rank percentile: the smallest value with at least `percent` % of the values at
// or below it (the first value for 0). Nothing for an empty list.
std::optional<int> NearestRank(std::vector<int> values, double percent);

struct LevelSummary {
    int level = 0;
    int plays = 0;
    int wins = 0;
    double winRate = 0;
    double winLow = 0, winHigh = 0;
    // Moves left over the won plays; empty when none was won.
    std::optional<double> movesLeftMean;
    std::optional<int> movesLeftP5, movesLeftP50, movesLeftP95;
    double scoreMean = 0;
    double stars[3] = {0, 0, 0};  // share of plays with at least 1, 2, 3 stars
    // Ability plays per play: all five together, and by AbilityType.
    double abilitiesMean = 0;
    std::array<double, 5> abilityMeans{};
};

LevelSummary Summarize(int level, const std::vector<PlayOutcome>& plays);
// One summary per level, in the order the levels first appear.
std::vector<LevelSummary> SummarizeByLevel(const std::vector<PlayOutcome>& plays);

struct ReportInfo {
    std::string policy;
    std::uint64_t seed = 0;
    int playsPerLevel = 0;
    bool abilities = false;
};

// With abilities allowed, the level rows gain the ability plays per play (`abilities_mean`; in
// JSON also `abilities_by_kind`) and the play rows the ability plays (`abilities`).
std::string ReportJson(const ReportInfo& info, const std::vector<LevelSummary>& levels);
std::string ReportCsv(const std::vector<LevelSummary>& levels, bool abilities = false);
std::string PlaysCsv(const std::vector<PlayOutcome>& plays, bool abilities = false);
// Win rate (bars with the interval) and the 1-, 2- and 3-star shares (lines) across the levels.
std::string ReportSvg(const ReportInfo& info, const std::vector<LevelSummary>& levels);

}  // namespace bonbrio::sim
