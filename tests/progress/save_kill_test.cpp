// The game's saving, killed: a writer process saves progress the way the game does (coins, a
// best score, a start-booster count, through UserSettings on the headless runner with the
// SQLite store) and is killed with SIGKILL at seeded random moments, a thousand times over.
// After every kill the store must open undamaged with every step it reported, and every key
// must hold its value from before the step in flight or from after it, never anything else.
//
// BONBRIO_KILLS=N sets the number of kills (the long run: 100000).

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/store/sqlite_settings_store.h"
#include "progress/user_settings.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

constexpr const char* kStepKey = "kill_test_step";
constexpr int kLevels = 20;  // best scores go round these levels

int LevelOf(int step) {
    return step % kLevels + 1;
}

// One step of saving, in the game's own calls; the step's number is stored last.
void SaveStep(UserSettings& settings, int step) {
    settings.AddCoins(1);
    settings.SetLevelHighscore(LevelOf(step), step);
    settings.SetStartBoosterCount(step % 3, step);
    platform::Prefs().SetInt(kStepKey, step);
}

// What the absolute keys hold after every step up to `step` has been saved. (The coins are
// counted on: a step cut short after its coins is saved again whole by the next writer, and
// adds them a second time, as a game killed mid-save would.)
struct Saved {
    int highscore[kLevels + 1], boosters[3];
};
Saved After(int step) {
    Saved s{};
    for (int j = 1; j <= step; ++j) {
        s.highscore[LevelOf(j)] = j;
        s.boosters[j % 3] = j;
    }
    for (int b = 0; b < 3; ++b)
        if (s.boosters[b] == 0)
            s.boosters[b] = UserSettings::kDefaultStartBoosterCount;
    return s;
}

// The child: saves steps from where the store left off, reporting each once it has returned.
[[noreturn]] void Writer(const std::string& file, int reportFd) {
    platform::HeadlessOptions options;
    options.store = std::make_unique<platform::SqliteSettingsStore>(file);
    platform::HeadlessRunner run(std::move(options));
    platform::WorldScope scope(run.world());
    auto* settings = run.world().CreateObject("UserSettings")->AddComponent<UserSettings>();
    run.Step();
    for (int step = platform::Prefs().GetInt(kStepKey, 0) + 1;; ++step) {
        SaveStep(*settings, step);
        if (write(reportFd, &step, sizeof step) != static_cast<ssize_t>(sizeof step))
            _exit(1);
        run.Step();
    }
}

// Reports are 4 bytes written at once: a pipe never splits writes that small.
void ReadReports(int fd, std::vector<int>& into, int timeoutMs, bool& closed) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return;
    int buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) {
        closed = true;
        return;
    }
    into.insert(into.end(), buf, buf + n / static_cast<ssize_t>(sizeof(int)));
}

int Kills() {
    const char* env = std::getenv("BONBRIO_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 1000;
}

TEST(SaveKillTest, KilledMidSaveTheStoreHoldsEveryReportedStepAndOnlyOldOrNewValues) {
    // In memory when the machine has it: SIGKILL takes the process, not the system's file cache,
    // so a disk would add only time.
    std::error_code ec;
    TempDir dir(std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                    ? std::filesystem::path("/dev/shm")
                    : std::filesystem::temp_directory_path());
    const std::string file = dir.File("settings.db");
    const int kills = Kills();
    std::mt19937 rng(20261224);
    int reported = 0;   // the last step any writer reported
    long inFlight = 0;  // kills that caught a step half saved
    int coinsSeen = UserSettings::kDefaultCoinCount, coinsStep = 0;  // at the last check
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        // A seeded number of steps (none, sometimes: a kill while the store opens), then a
        // seeded few microseconds more, so the kill falls anywhere in a step.
        std::vector<int> got;
        bool closed = false;
        const auto steps = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 8)(rng));
        const int extraMicros = std::uniform_int_distribution<int>(0, 300)(rng);
        while (got.size() < steps && !closed)
            ReadReports(fds[0], got, 5000, closed);
        std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        while (!closed)
            ReadReports(fds[0], got, 5000, closed);
        close(fds[0]);
        for (int step : got) {
            ASSERT_EQ(step, reported + 1) << "steps follow each other across kills";
            reported = step;
        }

        platform::LogCapture log;
        platform::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        // Saved through the last report, and perhaps one step more that was not reported.
        const int step = store.GetInt(kStepKey, 0);
        ASSERT_GE(step, reported) << "a reported step was lost";
        ASSERT_LE(step, reported + 1);
        reported = step;
        const Saved old = After(step), next = After(step + 1);
        const int oldCoins = coinsSeen + (step - coinsStep), nextCoins = oldCoins + 1;
        const int coinsNow =
            store.GetInt(UserSettings::kCoinCountKey, UserSettings::kDefaultCoinCount);
        const int level = LevelOf(step + 1), booster = (step + 1) % 3;
        // The keys of the step in flight hold their value from before it or from after it.
        const bool coins = coinsNow == nextCoins;
        const bool score = store.GetInt(UserSettings::Key(UserSettings::kHighscorePrefix, level),
                                        0) == next.highscore[level];
        const bool count =
            store.GetInt(UserSettings::Key(UserSettings::kStartBoosterPrefix, booster),
                         UserSettings::kDefaultStartBoosterCount) == next.boosters[booster];
        EXPECT_TRUE(coins || coinsNow == oldCoins) << coinsNow << " coins";
        EXPECT_TRUE(score || store.GetInt(UserSettings::Key(UserSettings::kHighscorePrefix, level),
                                          0) == old.highscore[level]);
        EXPECT_TRUE(count ||
                    store.GetInt(UserSettings::Key(UserSettings::kStartBoosterPrefix, booster),
                                 UserSettings::kDefaultStartBoosterCount) == old.boosters[booster]);
        inFlight += coins;
        coinsSeen = coinsNow;
        coinsStep = step;
        // Every other key holds exactly what the saved steps gave it.
        for (int l = 1; l <= kLevels; ++l) {
            if (l != level) {
                EXPECT_EQ(store.GetInt(UserSettings::Key(UserSettings::kHighscorePrefix, l), 0),
                          old.highscore[l])
                    << "level " << l;
            }
        }
        for (int b = 0; b < 3; ++b) {
            if (b != booster) {
                EXPECT_EQ(store.GetInt(UserSettings::Key(UserSettings::kStartBoosterPrefix, b),
                                       UserSettings::kDefaultStartBoosterCount),
                          old.boosters[b])
                    << "start booster " << b;
            }
        }
        if (HasFailure())
            break;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    std::printf("[ kill test ] %d kills, %d steps saved, %ld kills mid-step, 0 lost, %lld ms\n",
                kills, reported, inFlight, static_cast<long long>(ms));
    EXPECT_GT(reported, kills) << "the writer must get work done between kills";
}

}  // namespace
}  // namespace bonbrio
