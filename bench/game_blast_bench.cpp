// The blast engine under load: the group search on a full board, and a whole simulated play.

#include <benchmark/benchmark.h>

#include <memory>

#include "blast/game_manager.h"
#include "board/level.h"
#include "sim/simulator.h"

namespace {

constexpr int kMoves = 30;

// A full board of four colours in a fixed scatter; refills draw the same four. The goal is
// out of reach, so the level lasts all its moves.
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

std::unique_ptr<bonbrio::sim::Simulator> StartedGame(unsigned seed, std::string& fault) {
    auto sim = std::make_unique<bonbrio::sim::Simulator>(Options());
    bonbrio::sim::Scenario s;
    s.seed = seed;
    if (!sim->StartFromText(s, FullBoard(kMoves), fault))
        return nullptr;
    return sim;
}

void FindAllMatchesOnAFullBoard(benchmark::State& state) {
    std::string fault;
    auto sim = StartedGame(1, fault);
    if (!sim) {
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

// Plays taps on the first group of the last search until the moves are used up, each tap as
// `bonbrio-sim run` plays it (until the board has settled); returns the taps played.
int PlayAllMoves(bonbrio::sim::Simulator& sim) {
    auto* gm = bonbrio::GameManager::Instance();
    int taps = 0;
    std::string fault;
    while (gm->MovesLeft() > 0 && gm->GameState() == bonbrio::GameState::None &&
           !gm->AllMatches().empty()) {
        const auto cell = gm->AllMatches().front().front();
        bonbrio::sim::Step tap;
        tap.kind = bonbrio::sim::Step::Kind::Tap;
        tap.row = static_cast<int>(cell.x);
        tap.column = static_cast<int>(cell.y);
        if (!sim.Run(tap, fault))
            break;
        ++taps;
    }
    return taps;
}

// One whole 30-move play per iteration; building the level and tearing it down are left out.
void SimulatedTapsOnA30MoveLevel(benchmark::State& state) {
    std::int64_t taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string fault;
        auto sim = StartedGame(7, fault);
        if (!sim) {
            state.SkipWithError(fault.c_str());
            return;
        }
        state.ResumeTiming();
        const int played = PlayAllMoves(*sim);
        state.PauseTiming();
        if (played != kMoves) {
            state.SkipWithError("the play ended before its 30 moves");
            return;
        }
        taps += played;
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["taps_per_second"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
}
BENCHMARK(SimulatedTapsOnA30MoveLevel)->Unit(benchmark::kMillisecond);

}  // namespace
