#pragma once
// `bonbrio-sim bot`: many plays of a range of levels on every core, a progress bar on standard
// error, and the report (JSON, CSV, SVG) written to a folder.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "sim/simulator.h"

namespace bonbrio::sim {

struct BotCommand {
    std::string levels;  // "A-B" or "A"
    int plays = 0;
    std::optional<int> threads;  // default: the cores present
    std::string policy = "greedy";
    bool abilities = false;
    std::uint64_t seed = 1;
    std::string out = "bot-report";
    std::string record;  // folder for every play's scenario; none when empty
    // Check the board's rules after every step of every play (a soak); a broken rule is
    // reported on standard error and the command exits with status 1.
    bool checkBoard = false;
    // A live bar redrawn in place (a terminal), otherwise a line every tenth of the plays.
    bool liveProgress = false;
};

// Returns the exit status: 0 written, 1 a report file could not be written or a board rule
// broke (--check-board), 2 bad input (one line on `err`).
int RunBotCommand(const BotCommand& command, const SimulatorOptions& options, std::ostream& err);

// "3-7" -> {3, 7}; "4" -> {4, 4}; nothing for anything else or a range outside 1-9999.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text);

}  // namespace bonbrio::sim
