// Settings store speed: a committed write, a cached read, and opening a store with a full
// player's worth of keys (160 levels of stars and scores plus the rest).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/sqlite_settings_store.h"

using namespace platform;

namespace {

// Times SqliteSettingsStore on a database file in a temporary folder made anew for each benchmark
// function call. The folder object is declared before the store, so the store is destroyed first
// and the directory is removed after it. The write benchmark starts without keys; the read and
// open benchmarks first write a player's keys through the store's own setters.
class Folder {
  public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bonbrio-bench-XXXXXX");
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File() const { return (path_ / "settings.db").string(); }

  private:
    std::filesystem::path path_;
};

// Writes 2 * 160 + 1 = 321 keys.
void FillPlayer(SettingsStore& s) {
    for (int level = 1; level <= 160; ++level) {
        s.SetInt("start_count_" + std::to_string(level), level % 4);
        s.SetInt("highscore_level_" + std::to_string(level), level * 1000);
    }
    s.SetString("candy_wheel_timer_start_time", "2026,1,3,18,55,0");
}

void BM_SqliteSetInt(benchmark::State& state) {
    Folder folder;
    SqliteSettingsStore store(folder.File());
    // Counting up makes each write store a new value, so none repeats the one before.
    int i = 0;
    for (auto _ : state)
        store.SetInt("coin_count", ++i);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
    Folder folder;
    SqliteSettingsStore store(folder.File());
    FillPlayer(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("highscore_level_80"));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteOpenFullPlayer(benchmark::State& state) {
    Folder folder;
    {
        // The inner scope destroys this store before timing starts.
        SqliteSettingsStore store(folder.File());
        FillPlayer(store);
    }
    for (auto _ : state) {
        // The store dies at the end of each pass, so closing it is timed too.
        SqliteSettingsStore store(folder.File());
        benchmark::DoNotOptimize(store.GetInt("start_count_1"));
    }
}
BENCHMARK(BM_SqliteOpenFullPlayer);

}  // namespace
