// The bot's throughput: whole plays of a mid-game level (level 5: cotton candy and a colour
// goal, 32 moves) per second, on one core and on all of them, for each policy.

#include <benchmark/benchmark.h>

#include <thread>

#include "sim/bot.h"

namespace {

int Cores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

// Arg: threads (0 for one per core). Each iteration plays two plays per thread, so every
// thread stays busy for about the same time.
void BotPlaysOfLevel5(benchmark::State& state, const char* policy) {
    bonbrio::sim::RunOptions run;
    run.levels = {5};
    run.threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : Cores();
    run.plays = 2 * run.threads;
    run.play.simulator.resourceRoot = BONBRIO_RESOURCE_DIR;
    run.play.policy = policy;
    std::int64_t plays = 0, wins = 0;
    for (auto _ : state) {
        ++run.seed;  // new plays each time
        for (const auto& r : bonbrio::sim::RunPlays(run)) {
            if (!r.fault.empty()) {
                state.SkipWithError(r.fault.c_str());
                return;
            }
            ++plays;
            wins += r.outcome.won ? 1 : 0;
        }
    }
    state.counters["threads"] = run.threads;
    state.counters["plays_per_second"] =
        benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    state.counters["win_rate"] = static_cast<double>(wins) / static_cast<double>(plays);
}

BENCHMARK_CAPTURE(BotPlaysOfLevel5, greedy, "greedy")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MinTime(5);
BENCHMARK_CAPTURE(BotPlaysOfLevel5, lookahead, "lookahead")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MinTime(10);

}  // namespace
