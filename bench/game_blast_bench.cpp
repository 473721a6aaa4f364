// The blast engine under load: the group search on a full board, and whole simulated taps.

#include <benchmark/benchmark.h>

#include "blast/game_manager.h"
#include "board/level.h"
#include "sim/simulator.h"

namespace {

// A full board of four colours in a fixed scatter; refills draw the same four.
std::string FullBoard(int moves) {
    bonbrio::LevelColumns<int> types{};
    bonbrio::LevelColumns<bool> none{};
    bonbrio::LevelColumns<int> zeros{};
    unsigned x = 12345;
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r) {
            x = x * 1103515245u + 12345u;
            types[c][r] = static_cast<int>((x >> 16) % 4);
        }
    std::vector<int> req(57, 0);
    req[0] = 500;
    const bonbrio::Level level(1, req, none, types, none, zeros, moves, {0, 1, 2, 3}, std::nullopt,
                               {});
    return bonbrio::WriteLevelJson(level);
}

bonbrio::sim::SimulatorOptions Options() {
    bonbrio::sim::SimulatorOptions o;
    o.resourceRoot = BONBRIO_RESOURCE_DIR;
    return o;
}

void FindAllMatchesOnAFullBoard(benchmark::State& state) {
    bonbrio::sim::Simulator sim(Options());
    std::string fault;
    bonbrio::sim::Scenario s;
    s.seed = 1;
    if (!sim.StartFromText(s, FullBoard(30), fault)) {
        state.SkipWithError(fault.c_str());
        return;
    }
    auto* gm = bonbrio::GameManager::Instance();
    for (auto _ : state) {
        gm->FindAllMatches();
        benchmark::DoNotOptimize(gm->AllMatches().size());
    }
}
BENCHMARK(FindAllMatchesOnAFullBoard);

// Taps the first group of the last search until the 30 moves are used: taps per second of
// the simulator, each tap played until the board has settled.
void SimulatedTapsOnA30MoveLevel(benchmark::State& state) {
    std::int64_t taps = 0;
    for (auto _ : state) {
        bonbrio::sim::Simulator sim(Options());
        std::string fault;
        bonbrio::sim::Scenario s;
        s.seed = 7;
        if (!sim.StartFromText(s, FullBoard(30), fault)) {
            state.SkipWithError(fault.c_str());
            return;
        }
        auto* gm = bonbrio::GameManager::Instance();
        for (int i = 0;
             i < 30 && gm->MovesLeft() > 0 && gm->GameState() == bonbrio::GameState::None; ++i) {
            if (gm->AllMatches().empty())
                break;
            const auto cell = gm->AllMatches().front().front();
            bonbrio::sim::Step tap;
            tap.kind = bonbrio::sim::Step::Kind::Tap;
            tap.row = static_cast<int>(cell.x);
            tap.column = static_cast<int>(cell.y);
            sim.Run(tap, fault);
            ++taps;
        }
    }
    state.counters["taps_per_second"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}
BENCHMARK(SimulatedTapsOnA30MoveLevel)->Unit(benchmark::kMillisecond);

}  // namespace
