/*
 * Turns a list of finished plays into per-level statistics and writes them out as JSON, CSV or an
 * SVG chart. SummarizeByLevel splits the plays by level and hands them to Summarize, which counts,
 * averages and calls WilsonInterval and NearestRank; the three report writers only format the
 * resulting LevelSummary values. PlaysCsv skips that step and lists the plays themselves. Nothing
 * is kept between calls and no file is opened here: each writer returns its whole text as a
 * string. JSON and CSV round to four decimals, so the two agree on a value.
 */
#include "sim/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/core/json.h"

namespace bonbrio::sim {

namespace {

// Rounds to four decimals, halves away from zero, so 2/3 becomes 0.6667. The result is still a
// double, for JSON numbers; text output goes through Fixed instead.
double Round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// Keeps trailing zeros (0.5 gives "0.5000"), so a CSV column has the same number of decimals in
// every row. With 0 digits it prints a whole number without a point, as the SVG size needs.
std::string Fixed(double v, int digits = 4) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// A missing value becomes an empty CSV field, which stays distinct from a real 0: a level with no
// win has no moves-left figure, while a level won on the last move has 0. Whole numbers are
// printed without decimals.
template <class T>
std::string OrEmpty(const std::optional<T>& v) {
    if (!v)
        return "";
    if constexpr (std::is_floating_point_v<T>)
        return Fixed(*v);
    else
        return std::to_string(*v);
}

// The JSON counterpart of OrEmpty: a missing value is written as null, so the key is present for
// every level. The return type is spelled out because the three branches return different types.
template <class T>
platform::OrderedJson OrNull(const std::optional<T>& v) {
    if (!v)
        return nullptr;
    if constexpr (std::is_floating_point_v<T>)
        return Round4(*v);
    else
        return *v;
}

// The abilities by AbilityType, as the report names them.
constexpr const char* kAbilityNames[5] = {"bubble_gum", "gummy_bear", "candy_cane",
                                          "rainbow_lollipop", "candy_dye"};

// Makes text fit for XML content. Each input character is looked at once and the output is never
// scanned again, so the "&" of an inserted "&lt;" is not escaped a second time.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// Wilson score interval for the true win rate behind `wins` of `plays`; z sets the confidence.
// Unlike p plus or minus an error, it keeps a width when every play was won or lost: 0 wins of 20
// with z = 1.96 gives centre and half both about 0.081, so 0 to 0.161.
std::pair<double, double> WilsonInterval(int wins, int plays, double z) {
    // Without plays nothing is known about the rate, so the answer is the whole range; this also
    // keeps n from being a zero divisor.
    if (plays <= 0)
        return {0, 1};
    const double n = plays;
    const double p = static_cast<double>(wins) / n;
    const double z2 = z * z;
    // The centre is pulled from p towards 0.5, strongly for few plays and hardly at all for many.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // At p = 0 or 1 one end falls exactly on the limit in theory; the clamp removes what
    // floating-point rounding may add beyond it.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Returns a value that really occurs in the list, never one interpolated between two. For {2, 5,
// 7, 9}, 50 % is rank 2, so 5, and 95 % is rank 3.8 rounded up to 4, so 9. The list is taken by
// value because it is sorted here, leaving the caller's order alone.
std::optional<int> NearestRank(std::vector<int> values, double percent) {
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    // A hair under the product, so 95 % of 20 values is rank 19 and not 20 by rounding.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * n - 1e-9));
    // Ranks count from 1 and indices from 0. The lower clamp matters at 0 %, where the rank comes
    // out as 0 and the subtraction would wrap around.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// Plays of other levels are skipped, so the full list can be passed. Score, stars and abilities
// are averaged over all plays of the level, lost ones included; moves left only over the won ones.
LevelSummary Summarize(int level, const std::vector<PlayOutcome>& plays) {
    LevelSummary s;
    s.level = level;
    std::vector<int> movesLeft;
    double score = 0;
    int stars[3] = {0, 0, 0};
    std::array<int, 5> abilities{};
    for (const PlayOutcome& p : plays) {
        if (p.level != level)
            continue;
        ++s.plays;
        score += p.score;
        for (std::size_t k = 0; k < abilities.size(); ++k)
            abilities[k] += p.abilities[k];
        // The star counts are cumulative: a play with 2 stars adds to stars[0] and stars[1] but
        // not to stars[2]. The shares therefore never rise from one to the next and do not sum to
        // 1.
        for (int k = 0; k < 3; ++k)
            stars[k] += p.stars >= k + 1 ? 1 : 0;
        if (p.won) {
            ++s.wins;
            movesLeft.push_back(p.movesLeft);
        }
    }
    // Every rate below divides by s.plays, so a level without plays returns here with its other
    // fields as LevelSummary initialises them.
    if (s.plays == 0)
        return s;
    s.winRate = static_cast<double>(s.wins) / s.plays;
    std::tie(s.winLow, s.winHigh) = WilsonInterval(s.wins, s.plays);
    // With no win the four moves-left fields stay unset, which the writers show as an empty field
    // or null.
    if (!movesLeft.empty()) {
        double sum = 0;
        for (int m : movesLeft)
            sum += m;
        s.movesLeftMean = sum / static_cast<double>(movesLeft.size());
        s.movesLeftP5 = NearestRank(movesLeft, 5);
        s.movesLeftP50 = NearestRank(movesLeft, 50);
        s.movesLeftP95 = NearestRank(movesLeft, 95);
    }
    s.scoreMean = score / s.plays;
    for (int k = 0; k < 3; ++k)
        s.stars[k] = static_cast<double>(stars[k]) / s.plays;
    int allAbilities = 0;
    for (std::size_t k = 0; k < abilities.size(); ++k) {
        s.abilityMeans[k] = static_cast<double>(abilities[k]) / s.plays;
        allAbilities += abilities[k];
    }
    s.abilitiesMean = static_cast<double>(allAbilities) / s.plays;
    return s;
}

// Levels come out in the order they first appear in `plays`, not sorted by number, and the reports
// and the chart's axis keep that order. Each level walks the whole list again.
std::vector<LevelSummary> SummarizeByLevel(const std::vector<PlayOutcome>& plays) {
    std::vector<int> levels;
    for (const PlayOutcome& p : plays)
        if (std::find(levels.begin(), levels.end(), p.level) == levels.end())
            levels.push_back(p.level);
    std::vector<LevelSummary> out;
    for (int level : levels)
        out.push_back(Summarize(level, plays));
    return out;
}

std::string ReportJson(const ReportInfo& info, const std::vector<LevelSummary>& levels) {
    platform::OrderedJson j;
    j["policy"] = info.policy;
    j["seed"] = info.seed;
    j["plays_per_level"] = info.playsPerLevel;
    j["abilities"] = info.abilities;
    j["interval"] = "Wilson score, 95 %";
    j["percentiles"] = "nearest rank, over the won plays";
    platform::OrderedJson list = platform::OrderedJson::array();
    for (const LevelSummary& s : levels) {
        platform::OrderedJson l;
        l["level"] = s.level;
        l["plays"] = s.plays;
        l["wins"] = s.wins;
        l["win_rate"] = Round4(s.winRate);
        l["win_rate_low"] = Round4(s.winLow);
        l["win_rate_high"] = Round4(s.winHigh);
        l["moves_left_mean"] = OrNull(s.movesLeftMean);
        l["moves_left_p5"] = OrNull(s.movesLeftP5);
        l["moves_left_p50"] = OrNull(s.movesLeftP50);
        l["moves_left_p95"] = OrNull(s.movesLeftP95);
        l["score_mean"] = Round4(s.scoreMean);
        l["stars_1"] = Round4(s.stars[0]);
        l["stars_2"] = Round4(s.stars[1]);
        l["stars_3"] = Round4(s.stars[2]);
        // The ability keys are left out entirely when the run did not allow abilities, rather than
        // written as zeros.
        if (info.abilities) {
            l["abilities_mean"] = Round4(s.abilitiesMean);
            platform::OrderedJson kinds;
            // Means and names are matched by index alone, so both must follow the order of
            // AbilityType and have the same length.
            for (std::size_t k = 0; k < s.abilityMeans.size(); ++k)
                kinds[kAbilityNames[k]] = Round4(s.abilityMeans[k]);
            l["abilities_by_kind"] = kinds;
        }
        list.push_back(std::move(l));
    }
    j["levels"] = list;
    return j.dump(2) + "\n";
}

// The header and the row below are separate lists: a column added or moved in one must be changed
// in the other at the same place. Only the ability total is given here; the split by kind is in
// the JSON.
std::string ReportCsv(const std::vector<LevelSummary>& levels, bool abilities) {
    std::ostringstream out;
    out << "level,plays,wins,win_rate,win_rate_low,win_rate_high,moves_left_mean,"
           "moves_left_p5,moves_left_p50,moves_left_p95,score_mean,stars_1,stars_2,stars_3"
        << (abilities ? ",abilities_mean\n" : "\n");
    for (const LevelSummary& s : levels) {
        out << s.level << ',' << s.plays << ',' << s.wins << ',' << Fixed(s.winRate) << ','
            << Fixed(s.winLow) << ',' << Fixed(s.winHigh) << ',' << OrEmpty(s.movesLeftMean) << ','
            << OrEmpty(s.movesLeftP5) << ',' << OrEmpty(s.movesLeftP50) << ','
            << OrEmpty(s.movesLeftP95) << ',' << Fixed(s.scoreMean) << ',' << Fixed(s.stars[0])
            << ',' << Fixed(s.stars[1]) << ',' << Fixed(s.stars[2]);
        if (abilities)
            out << ',' << Fixed(s.abilitiesMean);
        out << '\n';
    }
    return out.str();
}

// One row per play in the order given, lost plays included. `abilities` sums the uses of all kinds
// in that play.
std::string PlaysCsv(const std::vector<PlayOutcome>& plays, bool abilities) {
    std::ostringstream out;
    out << "level,play,seed,won,moves_left,score,stars,taps" << (abilities ? ",abilities\n" : "\n");
    for (const PlayOutcome& p : plays) {
        out << p.level << ',' << p.play << ',' << p.seed << ',' << (p.won ? 1 : 0) << ','
            << p.movesLeft << ',' << p.score << ',' << p.stars << ',' << p.taps;
        if (abilities) {
            int used = 0;
            for (int n : p.abilities)
                used += n;
            out << ',' << used;
        }
        out << '\n';
    }
    return out.str();
}

std::string ReportSvg(const ReportInfo& info, const std::vector<LevelSummary>& levels) {
    // Counting an empty list as one level avoids dividing by zero below and still gives a chart
    // with axes and legend.
    const int n = std::max<int>(1, static_cast<int>(levels.size()));
    // Each level gets an equal share of 720 units within limits: 20 levels get 36 each, 5 are held
    // at 72, and 100 are held at 8, which widens the plot to 800.
    const double slot = std::clamp(720.0 / n, 8.0, 72.0);
    const double left = 70, top = 60, plotW = slot * n, plotH = 320, legendW = 200;
    const double width = left + plotW + 30 + legendW, height = top + plotH + 70;
    const char* kWin = "#e8618c";
    const char* kStar[3] = {"#7cb342", "#1e88e5", "#8e24aa"};
    auto x = [&](int i) { return left + slot * (i + 0.5); };
    // SVG's y grows downwards, so the share is flipped: 1 lies at 60, the top of the plot, and 0
    // at 380, its base.
    auto y = [&](double share) { return top + plotH * (1 - share); };

    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Fixed(width, 0) << "\" height=\""
      << Fixed(height, 0) << "\" viewBox=\"0 0 " << Fixed(width, 0) << ' ' << Fixed(height, 0)
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s << "<text x=\"" << Fixed(left, 0) << "\" y=\"28\" font-size=\"16\" font-weight=\"bold\">"
      << Escaped("Bot: win rate and stars per level (policy " + info.policy + ", " +
                 std::to_string(info.playsPerLevel) + " plays per level, seed " +
                 std::to_string(info.seed) + ")")
      << "</text>\n";
    // Axes and grid: 0 to 100 % in steps of 20.
    for (int k = 0; k <= 5; ++k) {
        const double yy = y(k / 5.0);
        s << "<line x1=\"" << Fixed(left, 1) << "\" y1=\"" << Fixed(yy, 1) << "\" x2=\""
          << Fixed(left + plotW, 1) << "\" y2=\"" << Fixed(yy, 1) << "\" stroke=\""
          << (k == 0 ? "#000000" : "#dddddd") << "\"/>\n";
        s << "<text x=\"" << Fixed(left - 8, 1) << "\" y=\"" << Fixed(yy + 4, 1)
          << "\" text-anchor=\"end\">" << k * 20 << " %</text>\n";
    }
    s << "<line x1=\"" << Fixed(left, 1) << "\" y1=\"" << Fixed(top, 1) << "\" x2=\""
      << Fixed(left, 1) << "\" y2=\"" << Fixed(top + plotH, 1) << "\" stroke=\"#000000\"/>\n";
    s << "<text transform=\"translate(18 " << Fixed(top + plotH / 2, 1)
      << ") rotate(-90)\" text-anchor=\"middle\">share of plays</text>\n";
    s << "<text x=\"" << Fixed(left + plotW / 2, 1) << "\" y=\"" << Fixed(top + plotH + 48, 1)
      << "\" text-anchor=\"middle\">level</text>\n";
    // Level labels, thinned out so they do not run into each other.
    const int every = std::max(1, static_cast<int>(std::ceil(28.0 / slot)));
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (i % every == 0)
            s << "<text x=\"" << Fixed(x(i), 1) << "\" y=\"" << Fixed(top + plotH + 18, 1)
              << "\" text-anchor=\"middle\">" << levels[i].level << "</text>\n";
    // Win rate bars with their interval.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const LevelSummary& l = levels[i];
        const double bw = slot * 0.6;
        // The bar starts at its top edge and reaches down to the base line: a win rate of 0.25
        // starts at y = 300 with height 80 and ends at 380. The title element is shown as a
        // tooltip by browsers.
        s << "<rect x=\"" << Fixed(x(i) - bw / 2, 1) << "\" y=\"" << Fixed(y(l.winRate), 1)
          << "\" width=\"" << Fixed(bw, 1) << "\" height=\"" << Fixed(plotH * l.winRate, 1)
          << "\" fill=\"" << kWin << "\" fill-opacity=\"0.75\">"
          << "<title>level " << l.level << ": " << Fixed(l.winRate * 100, 1) << " % won ("
          << Fixed(l.winLow * 100, 1) << "-" << Fixed(l.winHigh * 100, 1) << " %)</title></rect>\n";
        // Half the width of the interval's end strokes, kept within the bar when slots are narrow.
        const double cap = std::min(6.0, bw / 3);
        s << "<path d=\"M" << Fixed(x(i), 1) << ' ' << Fixed(y(l.winLow), 1) << " V"
          << Fixed(y(l.winHigh), 1) << " M" << Fixed(x(i) - cap, 1) << ' ' << Fixed(y(l.winLow), 1)
          << " H" << Fixed(x(i) + cap, 1) << " M" << Fixed(x(i) - cap, 1) << ' '
          << Fixed(y(l.winHigh), 1) << " H" << Fixed(x(i) + cap, 1)
          << "\" stroke=\"#333333\" fill=\"none\"/>\n";
    }
    // Star shares as lines with a dot per level.
    for (int k = 0; k < 3; ++k) {
        s << "<polyline fill=\"none\" stroke=\"" << kStar[k] << "\" stroke-width=\"2\" points=\"";
        for (int i = 0; i < static_cast<int>(levels.size()); ++i)
            s << (i ? " " : "") << Fixed(x(i), 1) << ',' << Fixed(y(levels[i].stars[k]), 1);
        s << "\"/>\n";
        for (int i = 0; i < static_cast<int>(levels.size()); ++i)
            s << "<circle cx=\"" << Fixed(x(i), 1) << "\" cy=\"" << Fixed(y(levels[i].stars[k]), 1)
              << "\" r=\"3\" fill=\"" << kStar[k] << "\"/>\n";
    }
    // Legend.
    const double lx = left + plotW + 30, ly = top + 10;
    s << "<rect x=\"" << Fixed(lx, 1) << "\" y=\"" << Fixed(ly, 1)
      << "\" width=\"14\" height=\"14\" fill=\"" << kWin << "\" fill-opacity=\"0.75\"/>\n";
    s << "<text x=\"" << Fixed(lx + 22, 1) << "\" y=\"" << Fixed(ly + 12, 1)
      << "\">win rate (95 % interval)</text>\n";
    const char* names[3] = {"1 star or more", "2 stars or more", "3 stars"};
    for (int k = 0; k < 3; ++k) {
        // Star rows follow the win-rate row at steps of 22; the stroke sits 7 below the row's top,
        // the middle of a 14-high swatch like the one above.
        const double yy = ly + 30 + 22 * k;
        s << "<line x1=\"" << Fixed(lx, 1) << "\" y1=\"" << Fixed(yy + 7, 1) << "\" x2=\""
          << Fixed(lx + 14, 1) << "\" y2=\"" << Fixed(yy + 7, 1) << "\" stroke=\"" << kStar[k]
          << "\" stroke-width=\"2\"/>\n";
        s << "<text x=\"" << Fixed(lx + 22, 1) << "\" y=\"" << Fixed(yy + 12, 1) << "\">"
          << names[k] << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace bonbrio::sim
