// The game in its window (on SDL's offscreen driver) over a data folder of its own: bad files
// in the folder, a second copy on the same folder, and SIGTERM, as a player's machine would
// give them. Waits are real time, each bounded: a game that hangs fails the test instead of
// stalling it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/bad_files.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartLimit = std::chrono::seconds(60);  // slow under the sanitizers
constexpr auto kQuitLimit = std::chrono::seconds(15);

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polls until `done` holds or `limit` has passed.
bool WaitFor(const std::function<bool()>& done, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// One run of the game program on `data`, its output in `data`/../<name>.out.
class Game {
  public:
    Game(const fs::path& data, const std::string& name)
        : out_(data.parent_path() / (name + ".out")) {
#ifdef BONBRIO_GAME_EXE
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
                !v.starts_with("SDL_VIDEODRIVER=") && !v.starts_with("SDL_AUDIODRIVER="))
                vars.push_back(v);
        }
        vars.push_back("SDL_VIDEODRIVER=offscreen");
        vars.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::vector<std::string> args{BONBRIO_GAME_EXE, "--data-dir", data.string(), "--seed", "5"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
#endif
    }
    ~Game() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool started() const {
        return pid_ > 0;
    }
    // The exit status once it has ended by itself within `limit` (-1: ended by a signal).
    std::optional<int> Exit(Clock::duration limit) {
        WaitFor([&] { return Ended(); }, limit);
        return status_;
    }
    bool Ended() {
        if (status_)
            return true;
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) != pid_)
            return false;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return true;
    }
    void Terminate() const {
        kill(pid_, SIGTERM);
    }
    std::string output() const {
        return ReadAll(out_);
    }

  private:
    fs::path out_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// True while another process holds the folder's lock.
bool LockHeld(const fs::path& data) {
    const int fd = open((data / "bonbrio.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

// True once the game plays frames: the remote configuration is read on a frame after the
// first, and says so in the log whatever it finds.
bool Playing(const fs::path& data) {
    return ReadAll(data / "bonbrio.log").find("Remote config: ") != std::string::npos;
}

class GameDataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef BONBRIO_GAME_EXE
        GTEST_SKIP() << "the game program is not built";
#endif
    }
    TempDir dir;
};

// Whatever stands in the place of the remote configuration and the notification record, the
// game starts, says what it refused in its log, keeps its defaults and ends on SIGTERM.
TEST_F(GameDataFolder, BadFilesInTheFolderNeitherCrashNorHangTheGame) {
    const std::vector<BadFile> cases = BadFiles(R"({"notifications": []})");
    std::vector<fs::path> folders;
    std::vector<std::unique_ptr<Game>> games;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        folders.push_back(dir.path() / ("data" + std::to_string(i)));
        fs::create_directories(folders.back());
        cases[i].Make((folders.back() / "remote_config.json").string());
        cases[i].Make((folders.back() / "notifications.json").string());
        games.push_back(std::make_unique<Game>(folders.back(), "game" + std::to_string(i)));
        ASSERT_TRUE(games.back()->started());
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Game& game = *games[i];
        const fs::path log = folders[i] / "bonbrio.log";
        const bool told = WaitFor(
            [&] {
                const std::string text = ReadAll(log);
                return game.Ended() || (text.find("Remote config: ") != std::string::npos &&
                                        text.find("Notifications: ") != std::string::npos);
            },
            kStartLimit);
        EXPECT_TRUE(told) << "the game never got to read its files";
        EXPECT_FALSE(game.Ended()) << "the game stopped by itself: " << game.output();
        const std::string text = ReadAll(log);
        for (const char* file : {"remote_config.json", "notifications.json"}) {
            const auto at = text.find((folders[i] / file).string());
            ASSERT_NE(at, std::string::npos) << text;
            const std::string line = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(line.find(cases[i].fault), std::string::npos) << line;
        }
        game.Terminate();
        EXPECT_EQ(game.Exit(kQuitLimit), 0) << "SIGTERM ends the game at once";
    }
}

// A second copy on the folder of a running game says so in one line and leaves, so it cannot
// write its stale copy of the settings over the first's; once the first has ended, the folder
// is free again.
TEST_F(GameDataFolder, ASecondCopyOnTheSameFolderSaysSoAndLeaves) {
    const fs::path data = dir.path() / "data";
    Game first(data, "first");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(WaitFor([&] { return Playing(data) || first.Ended(); }, kStartLimit));
    ASSERT_FALSE(first.Ended()) << first.output();
    EXPECT_TRUE(LockHeld(data));

    Game second(data, "second");
    EXPECT_EQ(second.Exit(kStartLimit), 1);
    const std::string said = second.output();
    EXPECT_NE(said.find("another copy of the game is using"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(first.Ended()) << "the first plays on";

    first.Terminate();
    EXPECT_EQ(first.Exit(kQuitLimit), 0);
    EXPECT_FALSE(LockHeld(data));
    fs::remove(data / "bonbrio.log");
    Game third(data, "third");
    EXPECT_TRUE(WaitFor([&] { return Playing(data) || third.Ended(); }, kStartLimit));
    EXPECT_FALSE(third.Ended()) << third.output();
    EXPECT_TRUE(LockHeld(data));
    third.Terminate();
    EXPECT_EQ(third.Exit(kQuitLimit), 0);
}

}  // namespace
