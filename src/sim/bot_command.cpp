/*
 * Checks the command's options, plays the levels and writes the reports, then the recorded
 * scenarios if a folder was given. Bad options are refused before a play starts, and a play that
 * could not be played ends the command before a file is written. Broken board rules do not stop
 * the reports; they are counted and turn the exit status to 1 at the end. Progress reaches the
 * error stream through a callback handed to RunPlays.
 */
#include "sim/bot_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "sim/bot.h"
#include "sim/bot_policy.h"
#include "sim/report.h"
#include "sim/scenario_writer.h"

namespace bonbrio::sim {

namespace fs = std::filesystem;

namespace {

// Digits alone, so signs and spaces are refused. The limit of four characters sets the 9999
// ceiling and keeps stoi from overflowing. Zero passes here; ParseLevelRange turns it down.
std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// Rounds to the nearest second before splitting, so 59.6 gives 1:00 and 3725.4 gives 1:02:05.
std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

// Times the run from its own construction, so build it just before the plays start. It holds a
// reference to the stream, which must outlive it.
class ProgressBar {
  public:
    ProgressBar(std::ostream& err, bool live) : err_(err), live_(live) {}

    void Show(int done, int total) {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        const bool last = done >= total;
        // The last call gets through in both modes. Without a live bar, a line is printed when the
        // tenth changes: of 40 plays, 4 to 7 are all tenth 1, and 8 starts tenth 2.
        if (live_) {
            if (!last && now - shown_ < std::chrono::milliseconds(100))
                return;
        } else if (!last && done * 10 / std::max(1, total) == tenths_) {
            return;
        }
        shown_ = now;
        tenths_ = done * 10 / std::max(1, total);
        constexpr int kWidth = 30;
        const int filled = total > 0 ? done * kWidth / total : kWidth;
        std::ostringstream line;
        line << "bot: ";
        if (live_)
            line << '[' << std::string(filled, '#') << std::string(kWidth - filled, '-') << "] ";
        line << done << '/' << total << " plays";
        // The time left assumes the coming plays take the average so far: 10 of 40 done in 30 s
        // gives 3 s a play, so 1:30 left. With none done there is no average to divide by.
        if (last)
            line << ", " << Clock(elapsed) << " taken";
        else if (done > 0)
            line << ", " << Clock(elapsed / done * (total - done)) << " left";
        // The carriage return redraws over the old line, and the trailing spaces wipe what a
        // slightly longer one left behind.
        if (live_)
            err_ << '\r' << line.str() << "   " << (last ? "\n" : "") << std::flush;
        else
            err_ << line.str() << '\n' << std::flush;
    }

  private:
    std::ostream& err_;
    bool live_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown_{};
    // No real tenth is -1, so the first call prints a line.
    int tenths_ = -1;
};

// Whole or not at all: a full disk leaves no cut report.
bool WriteText(const fs::path& file, const std::string& text) {
    return platform::WriteWholeFile(file.string(), text);
}

}  // namespace

std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text) {
    // Without a dash this is npos, and substr(0, npos) takes the whole text, so "7" is both ends.
    // In "3-5-8" the second part is "5-8", which WholeNumber refuses.
    const auto dash = text.find('-');
    const auto a = WholeNumber(text.substr(0, dash));
    const auto b = dash == std::string::npos ? a : WholeNumber(text.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a)
        return std::nullopt;
    return std::make_pair(*a, *b);
}

int RunBotCommand(const BotCommand& command, const SimulatorOptions& options, std::ostream& err) {
    auto fail = [&](const std::string& why) {
        err << "bonbrio-sim bot: " << platform::OneLine(why) << "\n";
        return 2;
    };
    // Made just to test the name, then dropped; the plays are given the name.
    if (!MakePolicy(command.policy))
        return fail("--policy: unknown policy \"" + command.policy + "\" (greedy or lookahead)");
    const auto range = ParseLevelRange(command.levels);
    if (!range)
        return fail("--levels wants A-B or A, level numbers 1-9999 (got \"" + command.levels +
                    "\")");
    if (command.plays < 1)
        return fail("--plays must be at least 1");
    if (command.threads && *command.threads < 1)
        return fail("--threads must be at least 1");

    RunOptions run;
    for (int level = range->first; level <= range->second; ++level) {
        // The error_code form does not throw: a path that cannot be examined counts as a missing
        // level and is skipped, and the rest of the range still plays.
        std::error_code ec;
        const fs::path file =
            fs::path(options.resourceRoot) / "Levels" / ("Level" + std::to_string(level) + ".json");
        if (fs::is_regular_file(file, ec))
            run.levels.push_back(level);
        else
            err << "bonbrio-sim bot: level " << level << ": no level file, skipped\n";
    }
    if (run.levels.empty())
        return fail("no level of " + command.levels + " has a level file");
    // May be 0 when the count is unknown; one thread is used then.
    const unsigned cores = std::thread::hardware_concurrency();
    run.threads = command.threads.value_or(cores > 0 ? static_cast<int>(cores) : 1);
    run.plays = command.plays;
    run.seed = command.seed;
    run.play.simulator = options;
    run.play.policy = command.policy;
    run.play.abilities = command.abilities;
    run.play.checkBoard = command.checkBoard;

    ProgressBar bar(err, command.liveProgress);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<PlayResult> results =
        RunPlays(run, [&](int done, int total) { bar.Show(done, total); });
    // Taken before the reports are written, so the rate covers the plays alone.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<PlayOutcome> outcomes;
    std::size_t broken = 0;
    for (const PlayResult& r : results) {
        if (!r.fault.empty())
            return fail("level " + std::to_string(r.outcome.level) + ", play " +
                        std::to_string(r.outcome.play) + ": " + r.fault);
        outcomes.push_back(r.outcome);
        // Counts them all but prints the first 20: with 35 broken, 20 lines appear and the closing
        // line says 35.
        for (const std::string& v : r.violations)
            if (++broken <= 20)
                err << "bonbrio-sim bot: board rule broken: " << platform::OneLine(v) << "\n";
    }

    std::error_code ec;
    const fs::path out(command.out);
    // The error is not looked at here: if the folder is missing, the first write below fails and
    // reports it.
    fs::create_directories(out, ec);
    ReportInfo info{command.policy, command.seed, command.plays, command.abilities};
    const std::vector<LevelSummary> levels = SummarizeByLevel(outcomes);
    // Stops at the first failed write; files written before it stay.
    if (!WriteText(out / "report.json", ReportJson(info, levels)) ||
        !WriteText(out / "report.csv", ReportCsv(levels, command.abilities)) ||
        !WriteText(out / "plays.csv", PlaysCsv(outcomes, command.abilities)) ||
        !WriteText(out / "report.svg", ReportSvg(info, levels))) {
        err << "bonbrio-sim bot: " << platform::OneLine(command.out)
            << ": cannot write the report\n";
        return 1;
    }
    if (!command.record.empty()) {
        const fs::path dir(command.record);
        fs::create_directories(dir, ec);
        // Level and play index together make the file name, so plays do not overwrite one another.
        // The reports are already on disk if a write fails here.
        for (const PlayResult& r : results) {
            const std::string name = "level" + std::to_string(r.outcome.level) + "-play" +
                                     std::to_string(r.outcome.play) + ".scenario.json";
            if (!WriteText(dir / name, WriteScenario(r.scenario))) {
                err << "bonbrio-sim bot: " << platform::OneLine(command.record)
                    << ": cannot write the recorded plays\n";
                return 1;
            }
        }
    }
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(results.size()) / seconds);
    // A play runs on one thread, so 8 threads with 3 plays are reported as 3.
    const std::size_t threads = std::min(static_cast<std::size_t>(run.threads), results.size());
    err << "bonbrio-sim bot: " << results.size() << " plays on " << threads << " threads, " << rate
        << " plays/s; report in " << platform::OneLine(command.out) << "\n";
    if (command.checkBoard) {
        err << "bonbrio-sim bot: board rules checked after every step: " << broken << " broken\n";
        if (broken > 0)
            return 1;
    }
    return 0;
}

}  // namespace bonbrio::sim
