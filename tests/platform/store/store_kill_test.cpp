// A writer process is killed with SIGKILL at random moments, again and again; every value it
// reported as written must be there afterwards, and nothing may read back damaged.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_settings_store.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

constexpr int kRounds = 100;
constexpr int kSlots = 64;

std::string Slot(const char* prefix, int slot) {
    return prefix + std::to_string(slot);
}

// Text whose number and body must agree; a torn or mixed write would show.
std::string Text(int i) {
    return "text-" + std::to_string(i) + "-" +
           std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
}

// The child: writes one round of values per step and reports the step's number once every
// Set call of it has returned.
[[noreturn]] void Writer(const std::string& file, int reportFd) {
    SqliteSettingsStore store(file);
    int i = store.GetInt("counter", 0);
    for (;;) {
        ++i;
        const int slot = i % kSlots;
        store.SetInt(Slot("slot_", slot), i);
        store.SetString(Slot("text_", slot), Text(i));
        store.SetBool(Slot("odd_", slot), i % 2 == 1);
        store.SetInt("counter", i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(1);
    }
}

struct Reports {
    int fd;
    std::vector<int> values;
    bool closed = false;
    // Reads whatever has arrived; waits up to timeoutMs for the first bytes.
    void Read(int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return;
        int buf[256];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) {
            closed = true;
            return;
        }
        // Reports are 4 bytes written at once: a pipe never splits writes that small.
        values.insert(values.end(), buf, buf + n / static_cast<ssize_t>(sizeof(int)));
    }
};

TEST(StoreKillTest, KilledWriterLosesNothingItReported) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    std::mt19937 rng(20261223);
    std::vector<int> lastReported(kSlots, 0);
    int maxReported = 0;
    long reportedTotal = 0;
    long checked = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);

        // Let it write a seeded number of steps (none, sometimes: a kill while it opens or
        // recovers), then a seeded few microseconds more, and kill it mid-write.
        Reports reports{fds[0], {}, false};
        const int steps = std::uniform_int_distribution<int>(0, 150)(rng);
        const int extraMicros = std::uniform_int_distribution<int>(0, 400)(rng);
        while (static_cast<int>(reports.values.size()) < steps && !reports.closed)
            reports.Read(1000);
        std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        while (!reports.closed)
            reports.Read(1000);  // what it reported before dying
        close(fds[0]);

        for (int v : reports.values) {
            ASSERT_GT(v, maxReported) << "steps are reported in order";
            maxReported = v;
            lastReported[v % kSlots] = v;
        }
        reportedTotal += static_cast<long>(reports.values.size());

        LogCapture log;
        SqliteSettingsStore store(file);
        ASSERT_TRUE(store.persistent());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_GE(store.GetInt("counter"), maxReported);
        ++checked;
        for (int slot = 0; slot < kSlots; ++slot) {
            if (lastReported[slot] == 0)
                continue;
            const int v = store.GetInt(Slot("slot_", slot), -1);
            EXPECT_GE(v, lastReported[slot]) << "slot " << slot;
            EXPECT_EQ(v % kSlots, slot);
            // The text may be one step behind its slot if the kill fell between the two.
            const std::string text = store.GetString(Slot("text_", slot));
            const int n = std::atoi(text.c_str() + (text.size() > 5 ? 5 : text.size()));
            EXPECT_EQ(text, Text(n)) << "slot " << slot;
            EXPECT_GE(n, lastReported[slot]);
            EXPECT_EQ(n % kSlots, slot);
            ASSERT_TRUE(store.HasKey(Slot("odd_", slot)));
            EXPECT_EQ(store.GetBool(Slot("odd_", slot), slot % 2 == 0), slot % 2 == 1);
            checked += 3;
        }
        if (HasFailure())
            break;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    std::printf(
        "[ kill test ] %d rounds, %ld reported steps (%ld writes), %ld values checked, "
        "%lld ms\n",
        kRounds, reportedTotal, reportedTotal * 4, checked, static_cast<long long>(ms));
    EXPECT_GT(reportedTotal, kRounds) << "the writer must get some work done between kills";
}

}  // namespace
