// bonbrio: the game in a window, or one frame rendered offscreen to a PNG.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/engine.h"
#include "platform/resources/resources.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/display.h"
#include "platform/sdl/font_text_measurer.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/mixer_audio_backend.h"
#include "platform/sdl/screenshot.h"
#include "platform/services/data_folder.h"
#include "platform/services/log_file.h"
#include "platform/store/sqlite_settings_store.h"
#include "sandbox_scene.h"
#include "scenes/game_setup.h"
#include "scenes/splash_scene.h"
#include "services/service_setup.h"
#include "watch_window.h"

namespace {

// Points for a window, pixels for a screenshot; main picks the default to match.
struct Size {
    int width = 0, height = 0;
};

// "540x960" -> 540, 960; nullopt for anything else (or sizes out of 16..8192).
std::optional<Size> ParseSize(const std::string& text) {
    // The tests refuse a missing separator, a missing width ("x960") and a missing height
    // ("540x"). The npos test comes first because npos + 1 wraps round to 0 and would pass the
    // last one.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return std::nullopt;
    // std::stoi throws when no number starts the text or when it overflows an int; both end as
    // nullopt in the catch below.
    try {
        std::size_t used = 0;
        Size s;
        s.width = std::stoi(text.substr(0, x), &used);
        // std::stoi stops quietly at the first character that is no digit, so the count of
        // characters read is compared with the length. "54a0x960" reads 54 from 2 characters where
        // x is 4, and is refused; "540x960x2" fails the same way on its height.
        if (used != x)
            return std::nullopt;
        const std::string h = text.substr(x + 1);
        s.height = std::stoi(h, &used);
        if (used != h.size())
            return std::nullopt;
        // The lower bound also turns away zero and negative sizes, which std::stoi accepts.
        if (s.width < 16 || s.height < 16 || s.width > 8192 || s.height > 8192)
            return std::nullopt;
        return s;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The shipped resources: $BONBRIO_RESOURCES, else the tree the program was built from; the
// generated files (sounds) are a second root when present.
std::vector<std::string> ResourceRoots() {
    std::vector<std::string> roots;
    const char* env = std::getenv("BONBRIO_RESOURCES");
    // A variable that is set but empty counts as unset. This root must stay first: main checks
    // that it exists and hands it to the watch mode as the resource folder.
    roots.emplace_back(env && *env ? env : BONBRIO_RESOURCE_DIR);
    std::error_code ec;
    // With an error code passed in, a folder that can't be read answers false instead of throwing.
    if (std::filesystem::is_directory(BONBRIO_GENERATED_DIR, ec))
        roots.emplace_back(BONBRIO_GENERATED_DIR);
    return roots;
}

std::vector<std::string> FontDirs(const std::vector<std::string>& roots) {
    std::vector<std::string> dirs;
    for (const auto& r : roots)
        dirs.push_back((std::filesystem::path(r) / "Fonts").string());
    return dirs;
}

// The first scene: level N or the engine's sandbox when asked for, otherwise the splash, which
// hands over to the map.
void StartFirstScene(platform::World& world, std::optional<int> level, bool editor, bool sandbox) {
    // The engine must already be installed in the world. Scenes are registered and the controllers
    // made before the first load, so whichever scene comes first finds them there.
    bonbrio::RegisterSandboxScene(world);
    bonbrio::RegisterGameScenes(world);
    bonbrio::CreatePersistentControllers(world);
    bonbrio::CreateServiceControllers(world);
    // Answers to the command line go to the terminal, not only to the log.
    if (editor)
        std::fprintf(stderr,
                     "bonbrio: --editor: the level editor is not built yet; starting the game\n");
    if (sandbox) {
        world.scenes().LoadScene(bonbrio::kSandboxScene);
        return;
    }
    if (level) {
        // A level that refuses to start is no reason to quit: control falls through to the splash
        // and the game opens as usual.
        if (bonbrio::StartLevel(world, *level))
            return;
        std::fprintf(stderr, "bonbrio: --level %d: the level could not start; starting the game\n",
                     *level);
    }
    world.scenes().LoadScene(bonbrio::scenes::kSplashSceneName);
}

}  // namespace

// Parses the options, settles size, data folder, lock, log and resources, then takes one of three
// ways: a watched scenario, a screenshot, or the game in a window. Returns 0 on success, 1 when
// something can't start or be written, and 2 for a malformed --size; parse errors return the
// parser's own code.
int main(int argc, char** argv) {
    CLI::App app{
        "Bonbrio, a candy tap-to-blast puzzle game.\n"
        "Plays in a resizable portrait window; --screenshot renders offscreen instead "
        "and needs no display.",
        "bonbrio"};
    bool version = false;
    std::string dataDir;
    std::optional<int> level;
    bool editor = false;
    bool sandbox = false;
    // Kept optional so that --seed 0 is a real seed, distinct from no seed at all.
    std::optional<std::uint64_t> seed;
    std::string sizeText;
    std::string screenshot;
    int frames = 30;
    std::string watch;
    bool verbose = false;

    app.add_flag("--version", version, "Print the version and exit");
    app.add_flag("--verbose", verbose,
                 "Also print the game's log lines on standard error (they always go to "
                 "bonbrio.log in the data folder when the game plays in a window)");
    app.add_option("--data-dir", dataDir,
                   "Folder for saved progress, settings and screenshots (default " +
                       platform::DataFolderPath() + ")")
        ->type_name("DIR");
    // The range check rejects other numbers while parsing, so the code behind it sees 1 to 160 or
    // no level.
    app.add_option("--level", level, "Start straight in level N (1-160)")
        ->type_name("N")
        ->check(CLI::Range(1, 160));
    app.add_flag("--editor", editor, "Start in the level editor");
    app.add_flag("--sandbox", sandbox,
                 "Show the engine's sandbox (sprites, tweens, texts, buttons, a scroll view) "
                 "instead of the game")
        ->excludes("--level");
    app.add_option("--seed", seed,
                   "Seed of the game's random source, for a run that can be repeated exactly")
        ->type_name("S");
    app.add_option("--size", sizeText,
                   "Window size in points (default 540x960), or with --screenshot the picture's "
                   "size in pixels (default 1080x1920), the game letterboxed in it as a window "
                   "of that shape shows it")
        ->type_name("WxH");
    auto* shot = app.add_option("--screenshot", screenshot,
                                "Render offscreen (no window, no display needed), write the "
                                "frame as a PNG to FILE and exit. Uses a fresh in-memory store, "
                                "so saved progress is neither read nor changed")
                     ->type_name("FILE");
    app.add_option("--frames", frames,
                   "With --screenshot: frames of 1/60 s to run before the picture (default 30)")
        ->type_name("N")
        ->check(CLI::Range(1, 100000))
        ->needs(shot);
    auto* watchOption = app.add_option("--watch", watch,
                                       "Play SCENARIO.json (a recorded bot play, a bug report) "
                                       "in the window at game speed: Space pauses, N or Right "
                                       "plays one step, + and - change the speed, Escape quits. "
                                       "With --screenshot: the picture after --frames of the play");
    watchOption->type_name("SCENARIO");
    bool instantVideos = false;
    app.add_flag("--instant-videos", instantVideos,
                 "With --watch: rewarded videos complete at once, as bonbrio-sim run "
                 "--instant-videos plays them (the recorded plays that watch videos need it)")
        ->needs(watchOption);
    app.footer(
        "Keys: Escape is the back key, F12 saves a screenshot into the data folder.\n"
        "Environment: BONBRIO_RESOURCES overrides the resource folder; SDL_VIDEODRIVER and\n"
        "SDL_AUDIODRIVER choose SDL's drivers (offscreen/dummy run without a display or\n"
        "sound card; the game starts muted when no audio device opens).");
    // The macro returns from main on a parse error and also after --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    // Answered before the data folder and its lock are touched, so it works while a game is
    // running.
    if (version) {
        std::printf("bonbrio %s\n", BONBRIO_VERSION);
        return 0;
    }
    const bool offscreen = !screenshot.empty();
    Size size = offscreen ? Size{1080, 1920} : Size{540, 960};
    if (!sizeText.empty()) {
        auto parsed = ParseSize(sizeText);
        if (!parsed) {
            std::fprintf(stderr, "bonbrio: --size wants WIDTHxHEIGHT, such as 540x960 (got %s)\n",
                         sizeText.c_str());
            return 2;
        }
        size = *parsed;
    }
    // Must come before the lock, the log, the settings database and the screenshot folder, whose
    // paths all derive from the data folder.
    if (!dataDir.empty())
        platform::SetDataFolder(dataDir);
    // One running game per data folder, or the second would write its stale copy of the
    // settings over the first's (data_folder.h). Screenshots and watched scenarios keep their
    // settings in memory and touch no saved data.
    std::unique_ptr<platform::DataFolderLock> lock;
    std::string lockNote;
    if (!offscreen && watch.empty()) {
        lock = platform::DataFolderLock::Acquire(platform::DataFolder(), &lockNote);
        // Null means refused. A lock object can also come back without being held; the game then
        // plays on, and the note is logged further down, once the sink is in place.
        if (!lock) {
            std::fprintf(stderr,
                         "bonbrio: %s; close it first, or give this one its own --data-dir\n",
                         platform::OneLine(lockNote).c_str());
            return 1;
        }
    }
    // The game's own lines are for a bug report, not for the player's terminal.
    std::shared_ptr<platform::LogFile> logFile;
    if (!offscreen)
        logFile = std::make_shared<platform::LogFile>(platform::DataFilePath("bonbrio.log"));
    // The sink keeps its own share of the log file, so the file stays open as long as the sink
    // exists. For a screenshot the pointer is null and lines go to standard error with --verbose
    // or nowhere.
    platform::SetLogSink([logFile, verbose](std::string_view line) {
        if (logFile)
            logFile->Write(line);
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        if (verbose)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });

    const std::vector<std::string> roots = ResourceRoots();
    std::error_code ec;
    // Just the first root is required; the generated one was added after its own check.
    if (!std::filesystem::is_directory(roots.front(), ec)) {
        std::fprintf(stderr, "bonbrio: no resources at %s (set BONBRIO_RESOURCES)\n",
                     roots.front().c_str());
        return 1;
    }
    // Tested before the screenshot branch because a watched play can end in a picture too: the
    // file name goes along, empty when none was asked for.
    if (!watch.empty()) {
        bonbrio::WatchOptions o;
        o.scenario = watch;
        o.resourceRoot = roots.front();
        o.fontDirs = FontDirs(roots);
        o.width = size.width;
        o.height = size.height;
        o.screenshot = screenshot;
        o.frames = frames;
        o.instantVideos = instantVideos;
        return bonbrio::RunWatch(o);
    }
    // Without --seed the clock's tick count serves, so runs differ from each other.
    const std::uint64_t seedValue =
        seed ? *seed
             : static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count());

    if (offscreen) {
        // Nothing here opens a window; keep SDL away from any display all the same.
        if (!std::getenv("SDL_VIDEODRIVER") && !platform::sdl::NoDisplayReason().empty())
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::World world;
        // Unlike the window's options further down, these name no store and no audio backend, so
        // settings.db is never opened here.
        platform::EngineOptions options;
        options.resourceRoots = roots;
        options.seed = seedValue;
        // The game's area of a window of that size, as the window would show it.
        const platform::sdl::PixelRect area = platform::sdl::FitCanvas(size.width, size.height);
        options.screenWidth = area.w;
        options.screenHeight = area.h;
        platform::InstallEngine(world, std::move(options));
        platform::sdl::ScopedFontMeasurer measurer(FontDirs(roots));
        StartFirstScene(world, level, editor, sandbox);
        std::string error;
        // The full picture size goes in here, while the engine was told only of the game's area
        // inside it; the difference becomes the letterbox.
        if (!platform::sdl::RenderWorldScreenshot(world, frames, size.width, size.height,
                                                  screenshot, FontDirs(roots), &error)) {
            std::fprintf(stderr, "bonbrio: no screenshot written: %s\n",
                         platform::OneLine(error).c_str());
            return 1;
        }
        std::printf("bonbrio: wrote %s (%dx%d, after %d frames)\n", screenshot.c_str(), size.width,
                    size.height, frames);
        return 0;
    }

    // Checked before the settings database and the engine are set up, so a machine without a
    // display gets this advice and exits early.
    if (const std::string why = platform::sdl::NoDisplayReason(); !why.empty()) {
        std::fprintf(stderr,
                     "bonbrio: no display to open a window on (%s); play headless with "
                     "`bonbrio-sim run SCENARIO.json`, or take a screenshot with "
                     "`bonbrio --screenshot out.png --frames 30`\n",
                     why.c_str());
        return 1;
    }

    // The pointer can't be null here: screenshots and watched plays have returned above, and a
    // refused lock ended the program.
    if (!lock->held())
        platform::Log("Data folder: " + lockNote + "; playing without the lock");
    // Declared after the lock and so destroyed before it: the store handed to the engine is gone
    // by the time another game can take the folder.
    platform::World world;
    platform::EngineOptions options;
    options.resourceRoots = roots;
    options.store =
        std::make_unique<platform::SqliteSettingsStore>(platform::DataFilePath("settings.db"));
    options.audio = std::make_unique<platform::sdl::MixerAudioBackend>();
    options.seed = seedValue;
    platform::InstallEngine(world, std::move(options));
    platform::sdl::InstallDesktopServices(world);
    // The providers go in before StartFirstScene, which creates the service controllers.
    bonbrio::InstallGameServiceProviders(world);

    platform::sdl::WindowOptions window;
    window.width = size.width;
    window.height = size.height;
    window.fontDirs = FontDirs(roots);
    window.screenshotDir = platform::DataFilePath("screenshots");
    // Needs the engine's resources, hence its place after InstallEngine. The icon is optional;
    // without a file the window opens all the same.
    if (auto icon = platform::GetResources().ResolveFile("Sprites/UI/app_icon", {".svg", ".png"}))
        window.iconFile = *icon;
    std::string error;
    // The window opens before any scene starts, so a failure here ends the program with no game
    // begun. It is declared after the world it shows and is therefore destroyed first.
    auto game = platform::sdl::GameWindow::Open(world, window, error);
    if (!game) {
        std::fprintf(stderr, "bonbrio: cannot open a window (%s)\n", error.c_str());
        return 1;
    }
    // In place before the first scene loads, with the same font folders as the window, so texts
    // are measured with the fonts they are drawn in.
    platform::sdl::ScopedFontMeasurer measurer(window.fontDirs);
    StartFirstScene(world, level, editor, sandbox);
    // Blocks until the game ends; its result is the exit code.
    return game->Run();
}
