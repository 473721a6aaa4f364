// bonbrio-sim: the game scene without a window, on the virtual clock, as fast as it runs.

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <cstdlib>
#include <iostream>
#include <string>

#include "sim/bot_command.h"
#include "sim/simulator.h"

// Each option is bound to a variable here, and parsing fills it in, so nothing below may read
// scenario, options or bot before the parse. The exit status is the chosen subcommand's own.
int main(int argc, char** argv) {
    CLI::App app{"Bonbrio's headless simulator: plays scenarios on the real game scene."};
    app.set_version_flag("--version", std::string("bonbrio-sim ") + BONBRIO_VERSION);
    app.require_subcommand(1);

    // The environment sets the default before parsing, so --resources on the command line still
    // wins. A variable that is set but empty counts as unset and gives the built-in folder.
    const char* env = std::getenv("BONBRIO_RESOURCES");
    bonbrio::sim::SimulatorOptions options;
    options.resourceRoot = env && *env ? env : BONBRIO_RESOURCE_DIR;
    app.add_option("--resources", options.resourceRoot,
                   "folder of the game's resources (levels, sprites)");

    std::string scenario;
    auto* run = app.add_subcommand(
        "run", "play SCENARIO.json and print one JSON snapshot per step (JSON Lines)");
    run->add_option("scenario", scenario, "the scenario file (format: docs/simulator.md)")
        ->required();
    run->add_flag("--instant-videos", options.instantRewardedVideos,
                  "rewarded videos complete at once (opened, started, ended, rewarded, closed)");

    bonbrio::sim::BotCommand bot;
    auto* botCommand = app.add_subcommand(
        "bot", "play levels many times with a bot, one game per thread, and write a report");
    botCommand->add_option("--levels", bot.levels, "the levels to play, A-B or A")->required();
    botCommand->add_option("--plays", bot.plays, "plays per level")->required();
    botCommand->add_option("--threads", bot.threads, "games at once (default: the cores present)");
    botCommand->add_option("--policy", bot.policy, "greedy (default) or lookahead");
    botCommand->add_option("--seed", bot.seed, "base seed of the plays (default 1)");
    botCommand->add_flag("--abilities", bot.abilities, "let the bot use abilities");
    botCommand->add_option("--out", bot.out, "folder for the report (default bot-report)");
    botCommand->add_option("--record", bot.record,
                           "folder to keep every play in as a scenario for `run`");
    botCommand->add_flag("--check-board", bot.checkBoard,
                         "check the board's rules after every step; exit 1 if one breaks");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version as parse errors too: exit prints their text and
        // returns 0, which is kept. Its various error codes are folded into 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (*run)
        return bonbrio::sim::RunScenarioFile(scenario, options, std::cout, std::cerr);
    if (*botCommand) {
        // Set when stderr is a terminal, so it stays off when the output goes to a file or a pipe.
        bot.liveProgress = isatty(STDERR_FILENO) == 1;
        return bonbrio::sim::RunBotCommand(bot, options, std::cerr);
    }
    // Exactly one subcommand is required, so a successful parse has already returned through one
    // of the two branches above.
    return 2;
}
