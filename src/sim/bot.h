#pragma once
// The bot: plays the real game scene headless through the taps a player makes, one play per
// simulator, and many plays at once, one thread per core, each play in a world of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/report.h"
#include "sim/scenario.h"
#include "sim/simulator.h"

namespace bonbrio::sim {

struct PlayOptions {
    SimulatorOptions simulator;
    std::string policy = "greedy";  // a name of PolicyNames()
    // The policy may play abilities; the play starts with the stock below.
    bool abilities = false;
    // Check the board's rules after every step (sim/board_checks.h).
    bool checkBoard = false;
};

struct PlayResult {
    PlayOutcome outcome;
    // The whole play as a scenario: `bonbrio-sim run` replays it to the same end.
    Scenario scenario;
    std::string fault;                    // empty when the play could be played
    std::vector<std::string> violations;  // broken board rules, with checkBoard
};

// The seed of play `play` of `level`: from the base seed, the level and the play's index only,
// so a report is the same whatever the thread count and the order plays finish in.
std::uint64_t PlaySeed(std::uint64_t baseSeed, int level, int play);

// A play with abilities starts with the abilities a player has by its level: each one the game
// has unlocked by then (on its unlock level or before) with the four uses the unlock gives.
// Those unlocked on an earlier level are preset in the scenario's settings (a value already
// set is kept), so the recorded play replays with them; the one that unlocks on the level
// itself gets its four from the game, as a player's does.
void AddAbilityStock(Scenario& start);

// Plays the level of `start` (its level or level file, seed, settings and start boosters; its
// steps are not played) with the policy until the level is won or lost. A won level is played
// on until its success screen shows, so the score and stars include the left-over moves.
PlayResult Play(const Scenario& start, const PlayOptions& options);

struct RunOptions {
    std::vector<int> levels;
    // What every play starts with besides its level and seed: settings, start boosters, and a
    // level file to play instead of the numbered levels (which then only name the plays).
    Scenario base;
    int plays = 1;    // per level
    int threads = 1;  // games played at once
    std::uint64_t seed = 1;
    PlayOptions play;
};

// Every play of every level, in order: level by level, plays 0 to N-1. `progress` is called on
// the calling thread now and then, and once at the end, with the plays done so far.
std::vector<PlayResult> RunPlays(const RunOptions& options,
                                 const std::function<void(int done, int total)>& progress = {});

}  // namespace bonbrio::sim
