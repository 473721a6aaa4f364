// bonbrio-sim: the game scene without a window, on the virtual clock, as fast as it runs.

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

#include "sim/simulator.h"

int main(int argc, char** argv) {
    CLI::App app{"Bonbrio's headless simulator: plays scenarios on the real game scene."};
    app.set_version_flag("--version", std::string("bonbrio-sim ") + BONBRIO_VERSION);
    app.require_subcommand(1);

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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (*run)
        return bonbrio::sim::RunScenarioFile(scenario, options, std::cout, std::cerr);
    return 2;
}
