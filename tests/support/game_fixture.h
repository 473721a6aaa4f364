#pragma once
// The real game scene, headless, on a level given as text: boots the headless runner with the
// game's scenes and controllers, starts the level, and offers what tests and the simulator
// need: taps at a cell's piece, running until the board has settled, and the board as codes.
//
//   GameFixture game(BoardLevel({"0 0 1 ...", ...}, 20));
//   game.TapCell(0, 0);
//   game.RunUntilSettled();
//   EXPECT_EQ(game.Score(), 100);

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blast/game_manager.h"
#include "board/shapes_array.h"
#include "goals/requirements_controller.h"
#include "platform/headless/headless_runner.h"
#include "progress/ui_game_scene.h"
#include "progress/user_settings.h"

namespace bonbrio::testing {

// A level described by a picture of its board: nine rows, top row (8) first, nine tokens each:
// a type code, "." for a cell that starts empty (49), "#" for a hole (39); a suffix "c" cages
// the piece, "b" puts a bubble on the cell ("2c", "0b", ".b").
struct BoardLayout {
    std::array<std::string, 9> rows;
    int moves = 20;
    std::vector<int> refill{0, 1, 2, 3, 4, 5};
    std::map<int, int> goals;  // type code -> amount
    std::vector<int> colorChanging;
};

// The level file text for the layout.
std::string LevelText(const BoardLayout& layout);

// A full board on which no two touching cubes share a colour (colours 1-5, never yellow), so
// only the cells a test sets form groups.
BoardLayout NoGroups();
// Every cell code that stands on a board, with a bubble, a cage and holes; the boosters sit on
// row 5 and four goals are set.
BoardLayout EveryPieceKind();
// Replaces the token of one cell (row 0 at the bottom).
void SetCell(BoardLayout& layout, int row, int column, const std::string& token);

// The overlay screens of the game scene, each with how a test opens it.
struct SceneScreen {
    const char* name;
    void (*open)(UIGameScene&);
};
const std::vector<SceneScreen>& GameSceneScreens();

struct GameOptions {
    std::uint64_t seed = 7;
    // Decides the board offset and the star thresholds (level 3 has the default offset).
    int level = 3;
    std::vector<int> startBoosters;
    std::map<std::string, int> storedInts;  // preset stored values ("coin_count", ...)
    // The service controllers (remote values at their defaults, rewarded videos that complete
    // at once), as the simulator has them.
    bool services = false;
    // The desktop's service providers (rewarded video, banner, interstitial, store) and the
    // service controllers, in place before the scene builds.
    bool desktopServices = false;
    int screenWidth = 1080, screenHeight = 1920;  // pixels
    // Resource folders instead of the shipped one, and templates taken away before the start.
    std::vector<std::string> resourceRoots;
    std::vector<std::string> withoutTemplates;
    // The level's lessons, for a player who has not seen them; without, the level plays as if
    // it had none.
    bool lessons = false;
};

class GameFixture {
  public:
    explicit GameFixture(const std::string& levelText, GameOptions options = {});
    explicit GameFixture(const BoardLayout& layout, GameOptions options = {})
        : GameFixture(LevelText(layout), std::move(options)) {}
    ~GameFixture();

    platform::HeadlessRunner& run() { return *run_; }
    platform::World& world() { return run_->world(); }
    GameManager& game() const;
    ShapesArray& grid() const { return game().Shapes(); }
    RequirementsController& goals() const;
    UIGameScene& screens() const;
    UserSettings& settings() const;

    // The screen point of a cell's board position.
    platform::Vec2 CellScreen(int row, int column) const;
    // Injects a pointer tap there (press and release over two frames).
    void TapCell(int row, int column);
    // Presses there and steps the one frame in which the press is seen; returns that frame's
    // game time (the moment the tap's routine starts). The release follows in the next frame.
    double PressCell(int row, int column);
    // Runs until the tap driver is not animating and no tween plays; false after maxSeconds.
    bool RunUntilSettled(double maxSeconds = 30);
    // Taps and settles, with at least `minSeconds` of game time after the tap.
    void Play(int row, int column, double minSeconds = 1.5);
    void RunFor(double seconds) { run_->RunFor(seconds); }
    double Time() const;

    // -1 empty, -2 no cell, else the piece's type code.
    int CodeAt(int row, int column) const;
    // The board as nine lines, top row first, tokens as in BoardLayout (empty "." hole "#").
    std::string Board() const;
    int Score() const { return game().Score(); }
    int MovesLeft() const { return game().MovesLeft(); }
    GameState State() const { return game().GameState(); }
    int Remaining(int goalSlot) const;
    std::vector<std::string> Screens() const { return screens().ShownScreens(); }
    // Presses a shown button by its handler's name.
    bool Press(const std::string& handlerName);

    // Sound requests since the start, in order, with their delays.
    struct SoundRequest {
        int sound;
        float delay;
        double at;
    };
    const std::vector<SoundRequest>& Sounds() const { return *sounds_; }
    int SoundCount(int sound) const;

  private:
    std::unique_ptr<platform::HeadlessRunner> run_;
    std::shared_ptr<std::vector<SoundRequest>> sounds_;
};

}  // namespace bonbrio::testing
