// The bot's report: the interval, the percentiles and the summaries on small fixed sets of
// results, and what the JSON, CSV and SVG files hold.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/json.h"
#include "sim/report.h"

using namespace bonbrio::sim;

namespace {

// The table holds ordinary win counts next to the two ends, no win and every play won, where the
// interval touches 0 or 1.
TEST(Report, WilsonIntervalMatchesPublishedValues) {
    // Newcombe (1998), the score method without continuity correction.
    struct Case {
        int wins, plays;
        double low, high;
    };
    // The last row mirrors 0 of 20: swapping wins and losses turns an upper bound of 0.1611 into a
    // lower bound of 1 - 0.1611 = 0.8389.
    const Case cases[] = {{81, 263, 0.2553, 0.3662},
                          {15, 148, 0.0624, 0.1605},
                          {0, 20, 0.0, 0.1611},
                          {1, 29, 0.0061, 0.1718},
                          {20, 20, 1 - 0.1611, 1.0}};
    for (const Case& c : cases) {
        const auto [low, high] = WilsonInterval(c.wins, c.plays);
        // The expected bounds are rounded to four decimals, so half a unit in the fourth decimal,
        // 5e-5, is the widest error that rounding explains.
        EXPECT_NEAR(low, c.low, 5e-5) << c.wins << "/" << c.plays;
        EXPECT_NEAR(high, c.high, 5e-5) << c.wins << "/" << c.plays;
    }
    // With no plays there is no win share to compute, as it would divide by zero. The interval is
    // then the whole range from 0 to 1, compared exactly.
    EXPECT_EQ(WilsonInterval(0, 0), std::make_pair(0.0, 1.0));
}

// The percentile is the value at rank ceil(percent / 100 * n) of the sorted values, so it is one
// of the inputs and not an interpolation: 50 % of the numbers 1 to 20 gives 10, not 10.5.
TEST(Report, NearestRankPercentiles) {
    struct Case {
        std::vector<int> values;
        double percent;
        std::optional<int> expected;
    };
    const std::vector<int> five{50, 15, 40, 20, 35};  // unsorted on purpose
    std::vector<int> twenty;
    for (int i = 20; i >= 1; --i)
        twenty.push_back(i);
    // Sorted, five is 15, 20, 35, 40, 50. For 30 % the rank is 1.5, rounded up to 2, which gives
    // 20; 40 % is rank 2 exactly and gives 20 too. A percent of 0 would be rank 0 and takes the
    // first value instead. An empty set has no percentile, hence nullopt and not a number.
    const Case cases[] = {{five, 5, 15},    {five, 30, 20}, {five, 40, 20},        {five, 50, 35},
                          {five, 100, 50},  {five, 0, 15},  {twenty, 95, 19},      {twenty, 5, 1},
                          {twenty, 50, 10}, {{7}, 95, 7},   {{}, 50, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(NearestRank(c.values, c.percent), c.expected)
            << c.percent << " % of " << c.values.size() << " values";
}

// Six plays of level 2 and two of level 5, mixed so that grouping by level cannot rely on
// neighbouring rows. The order matters to the tests below: one reads the first play back from the
// CSV, another sets abilities by position. Seed, taps and abilities keep their defaults.
std::vector<PlayOutcome> Results() {
    auto play = [](int level, int index, bool won, int moves, int score, int stars) {
        PlayOutcome o;
        o.level = level;
        o.play = index;
        o.won = won;
        o.movesLeft = moves;
        o.score = score;
        o.stars = stars;
        return o;
    };
    return {play(2, 0, true, 3, 1000, 1), play(2, 1, false, 0, 400, 0),
            play(2, 2, true, 7, 3000, 3), play(5, 0, false, 0, 100, 0),
            play(2, 3, true, 1, 2000, 2), play(2, 4, false, 0, 600, 0),
            play(2, 5, true, 9, 5000, 3), play(5, 1, false, 0, 300, 0)};
}

TEST(Report, SummaryOfASmallFixedSet) {
    const std::vector<LevelSummary> levels = SummarizeByLevel(Results());
    ASSERT_EQ(levels.size(), 2u);
    const LevelSummary& two = levels[0];
    EXPECT_EQ(two.level, 2);
    EXPECT_EQ(two.plays, 6);
    EXPECT_EQ(two.wins, 4);
    EXPECT_NEAR(two.winRate, 4.0 / 6, 1e-12);
    // The same interval as above, here for 4 wins in 6 plays.
    EXPECT_NEAR(two.winLow, 0.3000, 5e-5);
    EXPECT_NEAR(two.winHigh, 0.9032, 5e-5);
    // Moves left over the four wins only: 1, 3, 7, 9.
    EXPECT_EQ(two.movesLeftMean, 5.0);
    // Four wins give the ranks ceil(0.2) = 1, ceil(2) = 2 and ceil(3.8) = 4, so the values are 1,
    // 3 and 9.
    EXPECT_EQ(two.movesLeftP5, 1);
    EXPECT_EQ(two.movesLeftP50, 3);
    EXPECT_EQ(two.movesLeftP95, 9);
    // Unlike the moves left, the score is averaged over all six plays, lost ones included: 12000 /
    // 6 = 2000.
    EXPECT_NEAR(two.scoreMean, 12000.0 / 6, 1e-9);
    // A loss reaches no star.
    EXPECT_NEAR(two.stars[0], 4.0 / 6, 1e-12);
    // Each entry is the share of plays with at least that many stars, not exactly that many: 3, 2
    // and 3 stars count here, and the two plays with 3 stars count again in the next entry.
    EXPECT_NEAR(two.stars[1], 3.0 / 6, 1e-12);
    EXPECT_NEAR(two.stars[2], 2.0 / 6, 1e-12);

    const LevelSummary& five = levels[1];
    EXPECT_EQ(five.level, 5);
    EXPECT_EQ(five.plays, 2);
    EXPECT_EQ(five.wins, 0);
    // Without a win there are no moves left to average, so these values are absent rather than 0,
    // which would read as wins on the last move.
    EXPECT_FALSE(five.movesLeftMean);
    EXPECT_FALSE(five.movesLeftP50);
    EXPECT_EQ(five.winLow, 0);
    EXPECT_NEAR(five.winHigh, 0.6576, 5e-5);
}

TEST(Report, JsonAndCsvHoldEveryColumn) {
    const std::vector<LevelSummary> levels = SummarizeByLevel(Results());
    // The last member says whether abilities were allowed. It is false here, so the ability
    // columns stay out.
    ReportInfo info{"greedy", 42, 6, false};
    const auto json = platform::ParseJson(ReportJson(info, levels));
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["policy"], "greedy");
    EXPECT_EQ((*json)["seed"], 42);
    const auto& two = (*json)["levels"][0];
    EXPECT_EQ(two["wins"], 4);
    // The report rounds shares to four decimals before writing them, so 4 / 6 reads back as
    // exactly 0.6667 and needs no tolerance.
    EXPECT_EQ(two["win_rate"], 0.6667);
    EXPECT_EQ(two["moves_left_p95"], 9);
    EXPECT_EQ(two["stars_3"], 0.3333);
    EXPECT_TRUE((*json)["levels"][1]["moves_left_mean"].is_null());

    std::istringstream csv(ReportCsv(levels));
    std::string header, row2, row5;
    std::getline(csv, header);
    std::getline(csv, row2);
    std::getline(csv, row5);
    EXPECT_EQ(header,
              "level,plays,wins,win_rate,win_rate_low,win_rate_high,moves_left_mean,"
              "moves_left_p5,moves_left_p50,moves_left_p95,score_mean,stars_1,stars_2,stars_3");
    // Means and shares are printed with four decimals, while counts and percentiles stay whole
    // numbers.
    EXPECT_EQ(row2, "2,6,4,0.6667,0.3000,0.9032,5.0000,1,3,9,2000.0000,0.6667,0.5000,0.3333");
    // No win: the moves-left columns stay empty.
    EXPECT_EQ(row5, "5,2,0,0.0000,0.0000,0.6576,,,,,200.0000,0.0000,0.0000,0.0000");

    // One row per play in the order given, not grouped by level. A win is written as 1.
    std::istringstream plays(PlaysCsv(Results()));
    std::string line;
    std::getline(plays, line);
    EXPECT_EQ(line, "level,play,seed,won,moves_left,score,stars,taps");
    std::getline(plays, line);
    EXPECT_EQ(line, "2,0,0,1,3,1000,1,0");
}

// With abilities allowed the rows say how many ability plays a play made, on average and by
// kind; without, the files keep their columns.
TEST(Report, AbilityPlaysPerPlayWhenAbilitiesAreAllowed) {
    std::vector<PlayOutcome> plays = Results();
    // Counts per ability kind, in the order of the names in the JSON below: the first is
    // bubble_gum, the last candy_dye.
    plays[0].abilities = {2, 0, 0, 1, 0};  // level 2
    plays[1].abilities = {0, 0, 0, 0, 3};  // level 2
    plays[3].abilities = {1, 0, 0, 0, 0};  // level 5
    const std::vector<LevelSummary> levels = SummarizeByLevel(plays);
    ASSERT_EQ(levels.size(), 2u);
    // Level 2 made 3 + 3 = 6 ability plays in 6 plays. Plays that used none still count in the
    // divisor, as on level 5, where 1 in 2 plays gives 0.5.
    EXPECT_NEAR(levels[0].abilitiesMean, 6.0 / 6, 1e-12);
    EXPECT_NEAR(levels[0].abilityMeans[0], 2.0 / 6, 1e-12);
    EXPECT_NEAR(levels[0].abilityMeans[4], 3.0 / 6, 1e-12);
    EXPECT_NEAR(levels[1].abilitiesMean, 0.5, 1e-12);

    const auto json = platform::ParseJson(ReportJson({"greedy", 1, 6, true}, levels));
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["abilities"], true);
    const auto& two = (*json)["levels"][0];
    EXPECT_EQ(two["abilities_mean"], 1.0);
    EXPECT_EQ(two["abilities_by_kind"],
              platform::ParseJson(R"({"bubble_gum": 0.3333, "gummy_bear": 0.0, "candy_cane": 0.0,
                                      "rainbow_lollipop": 0.1667, "candy_dye": 0.5})")
                  .value());
    // The same summaries with only the flag turned off: the flag decides whether the members are
    // written, not whether abilities were played.
    const auto without = platform::ParseJson(ReportJson({"greedy", 1, 6, false}, levels));
    ASSERT_TRUE(without);
    EXPECT_FALSE((*without)["levels"][0].contains("abilities_mean"));

    struct Case {
        std::string text;
        const char* header;
        const char* first;
    };
    // The level rows carry only the overall mean, without the split by kind. The play rows carry
    // the sum over the kinds, 2 + 1 = 3 for the first play.
    const Case cases[] = {
        {ReportCsv(levels, true),
         "level,plays,wins,win_rate,win_rate_low,win_rate_high,moves_left_mean,moves_left_p5,"
         "moves_left_p50,moves_left_p95,score_mean,stars_1,stars_2,stars_3,abilities_mean",
         "2,6,4,0.6667,0.3000,0.9032,5.0000,1,3,9,2000.0000,0.6667,0.5000,0.3333,1.0000"},
        {PlaysCsv(plays, true), "level,play,seed,won,moves_left,score,stars,taps,abilities",
         "2,0,0,1,3,1000,1,0,3"},
        {PlaysCsv(plays, false), "level,play,seed,won,moves_left,score,stars,taps",
         "2,0,0,1,3,1000,1,0"}};
    for (const Case& c : cases) {
        std::istringstream lines(c.text);
        std::string header, first;
        std::getline(lines, header);
        std::getline(lines, first);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(first, c.first);
    }
}

// Counts occurrences of part, going on one character after each hit, so overlapping ones would
// count too. The tags searched for below cannot overlap.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Report, ChartHasABarPerLevelThreeStarLinesAxesAndLegend) {
    std::vector<PlayOutcome> results = Results();
    // Thirty more levels of one play each make 32 with levels 2 and 5. Those divisible by 3 are
    // won with 2 stars, so the chart also gets levels without a win.
    for (int level = 10; level < 40; ++level) {
        PlayOutcome o;
        o.level = level;
        o.won = level % 3 == 0;
        o.stars = o.won ? 2 : 0;
        results.push_back(o);
    }
    const std::vector<LevelSummary> levels = SummarizeByLevel(results);
    // The policy name holds a "<" to show that text is escaped before it goes into the SVG.
    const std::string svg = ReportSvg({"a<b", 1, 6, false}, levels);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // One win-rate bar per level and one in the legend.
    EXPECT_EQ(Count(svg, "<title>level "), levels.size());
    EXPECT_EQ(Count(svg, "<polyline "), 3u);
    // Each of the three star lines has one point per level: 3 * 32 = 96 circles.
    EXPECT_EQ(Count(svg, "<circle "), 3 * levels.size());
    for (const char* label :
         {"0 %", "100 %", "share of plays", ">level<", "win rate (95 % interval)", "1 star or more",
          "2 stars or more", "3 stars"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_NE(svg.find("policy a&lt;b"), std::string::npos);
    EXPECT_EQ(svg.find("a<b"), std::string::npos);
}

}  // namespace
