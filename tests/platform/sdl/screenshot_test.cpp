// The game program's offscreen mode and command line, run as a player would run it: a PNG of the
// splash, the map or the sandbox that is not blank, with or without a display, and clear
// failures for bad input.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_libraries.h"
#include "support/bad_files.h"

extern char** environ;

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string output;
};

// Runs the game with `args`; `env` entries override (or, when empty, remove) variables. A
// file size limit (bytes, 0 for none) stands in for a disk that fills up.
Outcome RunGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                const fs::path& dir, rlim_t fileSizeLimit = 0) {
#ifndef BONBRIO_GAME_EXE
    (void)args;
    (void)env;
    (void)dir;
    (void)fileSizeLimit;
    return {};
#else
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        const std::string name = v.substr(0, v.find('='));
        if (!env.count(name))
            vars.push_back(v);
    }
    for (const auto& [k, v] : env)
        if (!v.empty())
            vars.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv_s{BONBRIO_GAME_EXE};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_s)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string log = (dir / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Outcome r;
    // The child inherits the limit and, ignored, the signal a write past it would send.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    void (*handler)(int) = SIG_DFL;
    if (fileSizeLimit > 0) {
        handler = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    if (fileSizeLimit > 0) {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, handler);
    }
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
#endif
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameProgram : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef BONBRIO_GAME_EXE
        GTEST_SKIP() << "the game program is not built";
#endif
        dir_ = fs::temp_directory_path() /
               ("bonbrio_screenshot_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The environment of a machine with no display at all, unless a test says otherwise.
    std::map<std::string, std::string> NoDisplay() {
        return {{"DISPLAY", ""},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"XDG_DATA_HOME", (dir_ / "data").string()}};
    }
    fs::path dir_;
};

struct PictureFacts {
    int width = 0, height = 0;
    std::size_t distinctColours = 0;
    double commonestShare = 1;  // of the most frequent colour
    double topHalfLuma = 0, bottomHalfLuma = 0;
};

PictureFacts Inspect(const fs::path& png) {
    SdlLibraries libs;
    PictureFacts f;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw)
        return f;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return f;
    f.width = s->w;
    f.height = s->h;
    std::map<std::uint32_t, std::size_t> counts;
    double luma[2] = {0, 0};
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
            luma[y < s->h / 2 ? 0 : 1] += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        }
    }
    std::size_t most = 0;
    for (const auto& [c, n] : counts)
        most = std::max(most, n);
    const double total = static_cast<double>(s->w) * s->h;
    f.distinctColours = counts.size();
    f.commonestShare = static_cast<double>(most) / total;
    f.topHalfLuma = luma[0] / (total / 2);
    f.bottomHalfLuma = luma[1] / (total / 2);
    SDL_FreeSurface(s);
    return f;
}

// The colour at (x, y) as 0xRRGGBB; -1 when the picture cannot be read.
long PixelAt(const fs::path& png, int x, int y) {
    SdlLibraries libs;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw)
        return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return -1;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const long colour = (long{p[0]} << 16) | (long{p[1]} << 8) | p[2];
    SDL_FreeSurface(s);
    return colour;
}

void ExpectRealPicture(const PictureFacts& f, int w, int h) {
    EXPECT_EQ(f.width, w);
    EXPECT_EQ(f.height, h);
    // Sprites, gradients and anti-aliased text give thousands of colours; a blank or
    // single-colour frame gives one or a handful.
    EXPECT_GT(f.distinctColours, 2000u);
    EXPECT_LT(f.commonestShare, 0.2);
    // Not black, not white: something was drawn over the clear colour.
    EXPECT_GT(f.topHalfLuma, 40);
    EXPECT_LT(f.topHalfLuma, 250);
}

TEST_F(GameProgram, ScreenshotOfTheSplashWithNoDisplayAtAll) {
    const fs::path out = dir_ / "out.png";
    Outcome r = RunGame({"--screenshot", out.string(), "--frames", "30"}, NoDisplay(), dir_);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(fs::exists(out)) << r.output;
    ExpectRealPicture(Inspect(out), 1080, 1920);
    // The player's data folder is left alone by screenshots.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "bonbrio" / "settings.db"));
}

// With no flag the game starts at the splash and is on the map a second later; --level and
// --sandbox open their scenes straight away.
TEST_F(GameProgram, TheFirstSceneFollowsTheFlags) {
    auto shoot = [&](const std::string& name, std::vector<std::string> flags, int frames) {
        const fs::path out = dir_ / name;
        flags.insert(flags.end(), {"--screenshot", out.string(), "--frames", std::to_string(frames),
                                   "--seed", "3"});
        Outcome r = RunGame(flags, NoDisplay(), dir_);
        EXPECT_EQ(r.status, 0) << r.output;
        ExpectRealPicture(Inspect(out), 1080, 1920);
        return ReadBytes(out);
    };
    const std::string splash = shoot("splash.png", {}, 20);
    const std::string map = shoot("map.png", {}, 120);
    const std::string sandbox = shoot("sandbox.png", {"--sandbox"}, 20);
    const std::string level = shoot("level.png", {"--level", "1"}, 20);
    EXPECT_NE(splash, map) << "the splash hands over to the map";
    EXPECT_NE(splash, sandbox);
    EXPECT_NE(splash, level);
    EXPECT_NE(sandbox, level);
    Outcome both = RunGame({"--sandbox", "--level", "2"}, NoDisplay(), dir_);
    EXPECT_NE(both.status, 0);
    EXPECT_NE(both.output.find("--sandbox"), std::string::npos) << both.output;
}

TEST_F(GameProgram, LevelFlagOpensTheGameSceneAndAMissingLevelFallsBack) {
    const fs::path level = dir_ / "level.png", splash = dir_ / "splash.png";
    Outcome r =
        RunGame({"--level", "1", "--screenshot", level.string(), "--frames", "40", "--seed", "3"},
                NoDisplay(), dir_);
    ASSERT_EQ(r.status, 0) << r.output;
    ExpectRealPicture(Inspect(level), 1080, 1920);
    ASSERT_EQ(RunGame({"--screenshot", splash.string(), "--frames", "40", "--seed", "3"},
                      NoDisplay(), dir_)
                  .status,
              0);
    EXPECT_NE(ReadBytes(level), ReadBytes(splash)) << "--level shows the board, not the splash";
    // A level without a file says so and starts the game instead of failing.
    Outcome missing =
        RunGame({"--level", "160", "--screenshot", (dir_ / "m.png").string(), "--frames", "5"},
                NoDisplay(), dir_);
    EXPECT_EQ(missing.status, 0) << missing.output;
    EXPECT_NE(missing.output.find("--level 160"), std::string::npos) << missing.output;
}

TEST_F(GameProgram, ScreenshotOnTheOffscreenDriverAndAtAnotherSize) {
    auto env = NoDisplay();
    env["SDL_VIDEODRIVER"] = "offscreen";
    const fs::path out = dir_ / "small.png";
    Outcome r =
        RunGame({"--screenshot", out.string(), "--frames", "5", "--size", "540x960"}, env, dir_);
    ASSERT_EQ(r.status, 0) << r.output;
    ExpectRealPicture(Inspect(out), 540, 960);

    // A landscape picture shows the game as a window of that shape does: a portrait column
    // between two bars, not the game laid out for a screen it never has.
    const fs::path wide = dir_ / "wide.png";
    r = RunGame(
        {"--level", "1", "--screenshot", wide.string(), "--frames", "5", "--size", "1280x720"}, env,
        dir_);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Inspect(wide).width, 1280);
    EXPECT_EQ(PixelAt(wide, 5, 360), 0x000000);
    EXPECT_EQ(PixelAt(wide, 1274, 360), 0x000000);
    EXPECT_NE(PixelAt(wide, 640, 360), 0x000000);
}

TEST_F(GameProgram, TheSameSeedAndFramesGiveTheSamePicture) {
    const fs::path a = dir_ / "a.png", b = dir_ / "b.png", c = dir_ / "c.png";
    ASSERT_EQ(
        RunGame({"--screenshot", a.string(), "--frames", "20", "--seed", "7"}, NoDisplay(), dir_)
            .status,
        0);
    ASSERT_EQ(
        RunGame({"--screenshot", b.string(), "--frames", "20", "--seed", "7"}, NoDisplay(), dir_)
            .status,
        0);
    ASSERT_EQ(
        RunGame({"--screenshot", c.string(), "--frames", "50", "--seed", "7"}, NoDisplay(), dir_)
            .status,
        0);
    EXPECT_EQ(ReadBytes(a), ReadBytes(b));
    EXPECT_NE(ReadBytes(a), ReadBytes(c));  // the splash's bar fills: later frames differ
}

TEST_F(GameProgram, WithoutADisplayThePlayerIsToldHowToGoOn) {
    Outcome r = RunGame({}, NoDisplay(), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--screenshot"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("bonbrio-sim"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST_F(GameProgram, BadCommandLinesFailWithoutWritingAnything) {
    const fs::path out = dir_ / "never.png";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--screenshot", out.string(), "--size", "wide"}, "--size"},
        {{"--screenshot", out.string(), "--size", "10x20000"}, "--size"},
        {{"--frames", "3"}, "--screenshot"},
        {{"--screenshot", out.string(), "--frames", "0"}, "--frames"},
        {{"--level", "0"}, "--level"},
    };
    for (const auto& c : cases) {
        Outcome r = RunGame(c.args, NoDisplay(), dir_);
        EXPECT_NE(r.status, 0) << c.args.back();
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out));
    }
}

// A screenshot that cannot be written whole is a failure in one line and status 1, and leaves
// no cut file: nor over an earlier picture, nor beside it.
TEST_F(GameProgram, AScreenshotThatCannotBeWrittenFailsAndLeavesNoCutFile) {
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const fs::path kept = shots / "kept.png";
    { std::ofstream(kept, std::ios::binary) << "the earlier picture"; }
    struct Case {
        const char* name;
        std::string file;
        rlim_t limit;
        const char* reason;
    } cases[] = {
        {"a full device", "/dev/full", 0, "No space left on device"},
        {"a disk that fills up", kept.string(), 20000, "File too large"},
        {"a missing folder", (shots / "none" / "x.png").string(), 0, "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = RunGame({"--screenshot", c.file, "--frames", "2"}, NoDisplay(), dir_, c.limit);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(r.output.find("wrote"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    EXPECT_EQ(ReadBytes(kept), "the earlier picture");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(shots))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"kept.png"});
}

TEST_F(GameProgram, WatchRendersAFrameOfAScenarioWithNoDisplay) {
    const fs::path scenario = dir_ / "play.scenario.json";
    std::ofstream(scenario) << R"({"level": 1, "seed": 3, "steps": [{"tap": [0, 0]},
                                  {"tap": [4, 4]}, {"wait": 2}]})";
    auto shot = [&](const std::string& name, int frames) {
        const fs::path out = dir_ / name;
        Outcome r = RunGame({"--watch", scenario.string(), "--screenshot", out.string(), "--frames",
                             std::to_string(frames)},
                            NoDisplay(), dir_);
        EXPECT_EQ(r.status, 0) << r.output;
        return out;
    };
    const fs::path early = shot("early.png", 20), late = shot("late.png", 200),
                   again = shot("again.png", 200);
    ExpectRealPicture(Inspect(late), 1080, 1920);
    EXPECT_EQ(ReadBytes(late), ReadBytes(again));  // the play is the same every time
    EXPECT_NE(ReadBytes(early), ReadBytes(late));  // and it moves on

    // A play that watches a rewarded video to the end needs them instant, as when recorded.
    const fs::path store = dir_ / "store.scenario.json";
    std::ofstream(store) << R"({"scene": "MainMenu", "seed": 3, "settings":
        {"terms_privacy_accepted": true, "active_level": 9, "show_rate_panel": false,
         "candy_wheel_timer_start_time": "2025,12,31,0,0,0"},
        "steps": [{"button": "ButtonCandyWheel"}, {"button": "ButtonSpinWithVideo"},
                  {"wait": 12}, {"button": "ButtonSpinWatchRVFor2x"}]})";
    for (const bool instant : {false, true}) {
        std::vector<std::string> flags = {"--watch",      store.string(),
                                          "--screenshot", (dir_ / "wheel.png").string(),
                                          "--frames",     "1500"};
        if (instant)
            flags.push_back("--instant-videos");
        const Outcome r = RunGame(flags, NoDisplay(), dir_);
        EXPECT_EQ(r.status, instant ? 0 : 2) << r.output;
    }

    // A scenario that cannot be read is named; a window needs a display.
    const fs::path never = dir_ / "never.png";
    Outcome missing =
        RunGame({"--watch", (dir_ / "none.json").string(), "--screenshot", never.string()},
                NoDisplay(), dir_);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("none.json: cannot read the scenario file"), std::string::npos)
        << missing.output;
    EXPECT_FALSE(fs::exists(never));
    Outcome window = RunGame({"--watch", scenario.string()}, NoDisplay(), dir_);
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.output.find("no display"), std::string::npos) << window.output;
}

// A scenario to watch is read as every outside file is: whatever stands in its place is one
// line naming it and the fault, status 2, and nothing is drawn.
TEST_F(GameProgram, WatchRefusesAScenarioThatIsNoReadableFile) {
    const fs::path never = dir_ / "never.png";
    for (const BadFile& bad : BadFiles(R"({"level": 1, "seed": 3, "steps": []})")) {
        SCOPED_TRACE(bad.name);
        const fs::path scenario = dir_ / "bent.scenario.json";
        fs::remove_all(scenario);
        bad.Make(scenario.string());
        Outcome r = RunGame({"--watch", scenario.string(), "--screenshot", never.string()},
                            NoDisplay(), dir_);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(scenario.string()), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(bad.fault), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(never));
        fs::remove_all(scenario);
    }
}

TEST_F(GameProgram, HelpExplainsEveryFlagAndVersionPrintsIt) {
    Outcome help = RunGame({"--help"}, NoDisplay(), dir_);
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--help", "--version", "--data-dir", "--level", "--editor", "--sandbox", "--seed",
          "--size", "--screenshot", "--frames", "--watch"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    Outcome version = RunGame({"--version"}, NoDisplay(), dir_);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("bonbrio ", 0), 0u) << version.output;
}

}  // namespace
}  // namespace platform::sdl
