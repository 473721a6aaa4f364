/*
 * Builds a running game from a level written as text and lets tests tap, wait and read the board
 * back. Layout helpers turn nine lines of tokens, top row first, into level JSON; the GameFixture
 * constructor sets up a headless world, starts that level and runs the two frames it needs. After
 * that, taps go in as pointer input on the screen, the runner advances frames until the board is
 * still, and the board can be printed in the token form it was written in. Sounds are recorded in
 * a list along the way.
 */
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "board/block_catalogue.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "board/level.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "scenes/game_setup.h"
#include "scenes/tutorial_screens.h"
#include "services/service_setup.h"

namespace bonbrio::testing {

namespace {

// One cell of a layout. The defaults describe an empty cell, which is also what a missing token
// becomes.
struct Token {
    int code = kEmptyAtFirstCode;
    bool cage = false;
    bool bubble = false;
};

// Takes the marks c (cage) and b (bubble) off the end, in either order, and reads the rest as the
// code: "0b" is code 0 with a bubble, "1c" code 1 in a cage. A rest that is not ".", "#" or a
// number makes std::stoi throw, as does a mark standing alone.
Token ParseToken(const std::string& text) {
    Token t;
    std::string body = text;
    while (!body.empty() && (body.back() == 'c' || body.back() == 'b')) {
        (body.back() == 'c' ? t.cage : t.bubble) = true;
        body.pop_back();
    }
    if (body == ".")
        t.code = kEmptyAtFirstCode;
    else if (body == "#")
        t.code = kHoleCode;
    else
        t.code = std::stoi(body);
    return t;
}

}  // namespace

std::string LevelText(const BoardLayout& layout) {
    LevelColumns<int> types{};
    LevelColumns<bool> cages{}, bubbles{};
    LevelColumns<int> reserved{};
    for (int line = 0; line < 9; ++line) {
        const int row = 8 - line;
        std::istringstream in(layout.rows[line]);
        for (int column = 0; column < 9; ++column) {
            std::string token;
            in >> token;
            // On a line with fewer than nine tokens the extraction fails and leaves the string
            // empty; the remaining cells on the right are then empty cells.
            const Token t = token.empty() ? Token{} : ParseToken(token);
            types[column][row] = t.code;
            cages[column][row] = t.cage;
            bubbles[column][row] = t.bubble;
        }
    }
    // Goal codes are used as indices without a check, so they must lie below kRequirementEntries.
    std::vector<int> requirements(kRequirementEntries, 0);
    for (const auto& [code, amount] : layout.goals)
        requirements[code] = amount;
    // An empty list is passed on as no value at all, not as a list with no entries.
    std::optional<std::vector<int>> changing;
    if (!layout.colorChanging.empty())
        changing = layout.colorChanging;
    const Level level(1, requirements, bubbles, types, cages, reserved, layout.moves, layout.refill,
                      changing, {});
    return WriteLevelJson(level);
}

BoardLayout NoGroups() {
    BoardLayout layout;
    for (int line = 0; line < 9; ++line) {
        const int row = 8 - line;
        std::string text;
        for (int column = 0; column < 9; ++column) {
            // Side neighbours differ by 1, upper and lower ones by 2 (mod 5).
            text += std::to_string((column + 2 * row) % 5 + 1);
            text += column < 8 ? " " : "";
        }
        layout.rows[line] = text;
    }
    return layout;
}

// The screens of the game scene by name, with a call that opens each one. The scores and stars are
// sample values, so the screens have something to show.
const std::vector<SceneScreen>& GameSceneScreens() {
    static const std::vector<SceneScreen> screens{
        {"out-of-moves", [](UIGameScene& ui) { ui.OutOfMovesScreenActive(4200); }},
        {"fail", [](UIGameScene& ui) { ui.FailScreenActive(4200); }},
        {"success", [](UIGameScene& ui) { ui.SuccessScreenActive(3, 25750); }},
        {"settings-menu", [](UIGameScene& ui) { ui.ButtonSettings(); }},
        {"quit", [](UIGameScene& ui) { ui.QuitScreenActive(); }},
        {"store", [](UIGameScene& ui) { ui.IAPScreenOpen(); }},
    };
    return screens;
}

// Holds the codes from 0 to 56 except 37, 39, 48 and 49, along with holes, one bubble and one
// cage. The double blanks only line up the columns; reading by token skips them.
BoardLayout EveryPieceKind() {
    BoardLayout s;
    s.rows = {
        "#  0  1  2  3  4  5  6  #",  "7  8  9  10 11 12 13 14 15", "16 17 18 19 20 21 22 23 24",
        "25 26 27 28 29 30 31 32 33", "34 35 36 38 40 41 42 43 44", "45 46 47 50 51 52 53 54 55",
        "56 0b 1c 2  3  4  5  0  1",  "2  3  4  #  0  1  2  3  4",  "#  5  0  1  2  3  4  5  #"};
    s.goals = {{2, 9}, {38, 1}, {40, 1}, {6, 2}};
    return s;
}

// Splits the line of this row, replaces one token and joins it again. A short line is first filled
// up with ".", which reads the same as a missing token, so the other cells keep their meaning. Row
// and column must lie in 0 to 8.
void SetCell(BoardLayout& layout, int row, int column, const std::string& token) {
    std::istringstream in(layout.rows[8 - row]);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    tokens.resize(9, ".");
    tokens[column] = token;
    std::string text;
    for (int c = 0; c < 9; ++c) {
        text += tokens[c];
        text += c < 8 ? " " : "";
    }
    layout.rows[8 - row] = text;
}

// The order matters: runner and stored values first, then scenes, templates and controllers, and
// the level last, so that the level starts in a world that is fully set up.
GameFixture::GameFixture(const std::string& levelText, GameOptions options)
    : sounds_(std::make_shared<std::vector<SoundRequest>>()) {
    platform::HeadlessOptions o;
    o.resourceRoots = options.resourceRoots;
    if (o.resourceRoots.empty())
        o.resourceRoots = {BONBRIO_RESOURCE_DIR};
    o.seed = options.seed;
    o.screenWidth = options.screenWidth;
    o.screenHeight = options.screenHeight;
    run_ = std::make_unique<platform::HeadlessRunner>(std::move(o));
    platform::World& w = run_->world();
    w.guids().Seed(options.seed);
    for (const auto& [key, value] : options.storedInts)
        platform::Prefs().SetInt(key, value);

    // The recorder holds its own share of the list and a pointer to the world, not the fixture,
    // and notes the time at which a sound was asked for.
    auto sounds = sounds_;
    platform::World* wp = &w;
    SetSoundPlayer(w, [sounds, wp](GameSounds sound, float delay) {
        sounds->push_back({static_cast<int>(sound), delay, wp->time().time});
    });

    RegisterGameScenes(w);
    scenes::SetLessons(w, options.lessons);
    // Registering null under a name takes that template away for this world's tests, and has to
    // happen before the scene is loaded.
    for (const auto& name : options.withoutTemplates)
        platform::GetResources().RegisterTemplate(name, nullptr);
    CreatePersistentControllers(w);
    if (options.desktopServices)
        InstallGameServiceProviders(w);
    // Videos complete at once with the plain services; desktopServices alone leaves them to the
    // installed providers. Either option brings the service controllers.
    if (options.services)
        SetRewardedVideosCompleteAtOnce(w, true);
    if (options.services || options.desktopServices)
        CreateServiceControllers(w);
    std::string fault;
    // A failed start is reported but does not leave the constructor; game() then throws when a
    // test asks for it.
    if (!StartLevelFromText(w, levelText, "fixture.json", options.level, options.startBoosters,
                            &fault))
        ADD_FAILURE() << "the level did not start: " << fault;
    // The scene loads at the end of the first frame and starts in the second.
    run_->Step(2);
}

GameFixture::~GameFixture() = default;

GameManager& GameFixture::game() const {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        throw std::runtime_error("no game scene");
    return *gm;
}

// This and the two accessors below dereference the instance directly, so they need a scene in
// which it exists.
RequirementsController& GameFixture::goals() const {
    return *RequirementsController::Instance();
}

UIGameScene& GameFixture::screens() const {
    return *UIGameScene::Instance();
}

UserSettings& GameFixture::settings() const {
    return *UserSettings::Instance();
}

// Goes from cell to world to screen through the main camera at the time of the call, so the result
// follows the chosen screen size.
platform::Vec2 GameFixture::CellScreen(int row, int column) const {
    const platform::Camera* cam = platform::Camera::main(run_->world());
    return cam->WorldToScreenPoint(Constants::GetBoardPosition(row, column)).xy();
}

void GameFixture::TapCell(int row, int column) {
    run_->Tap(CellScreen(row, column));
}

// Presses and releases within a single frame and returns the time after it, for tests that look at
// what happens right after a tap instead of waiting for it to settle.
double GameFixture::PressCell(int row, int column) {
    const platform::Vec2 p = CellScreen(row, column);
    run_->PointerMove(p);
    run_->PointerDown(p);
    run_->PointerUp(p);
    run_->Step();
    return Time();
}

// Returns false when maxSeconds pass with the board still busy, and leaves it to the caller to
// judge that.
bool GameFixture::RunUntilSettled(double maxSeconds) {
    return run_->RunUntil(
        [&] {
            return game().GameState() != GameState::Animating &&
                   platform::Tweens().PlayingCount() == 0;
        },
        maxSeconds);
}

// Waits until minSeconds have passed and the board is still. The time counts from before the tap,
// so the frames of the tap itself are included; 1e-9 keeps rounding from costing one more frame.
// After 60 s of waiting the test fails.
void GameFixture::Play(int row, int column, double minSeconds) {
    const double start = Time();
    TapCell(row, column);
    const bool settled = run_->RunUntil(
        [&] {
            return Time() - start >= minSeconds - 1e-9 &&
                   game().GameState() != GameState::Animating &&
                   platform::Tweens().PlayingCount() == 0;
        },
        60);
    EXPECT_TRUE(settled) << "the board did not settle after the tap at " << row << ", " << column;
}

double GameFixture::Time() const {
    return run_->world().time().time;
}

// Gives the type code, -1 for an empty cell and -2 for a hole. An occupied place without a piece
// also counts as -1.
int GameFixture::CodeAt(int row, int column) const {
    const ShapesArray& g = grid();
    switch (g.GetPlaceStatus(row, column)) {
        case PlaceStatus::NotAvailable:
            return -2;
        case PlaceStatus::Empty:
            return -1;
        case PlaceStatus::Occupied:
            break;
    }
    const IShape* piece = g.GetShape(row, column);
    return piece ? piece->GeneralTypeCode() : -1;
}

// Writes the tokens that ParseToken reads, top row first, with the cage mark before the bubble
// mark: code 2 with both becomes "2cb".
std::string GameFixture::Board() const {
    std::string out;
    for (int row = 8; row >= 0; --row) {
        for (int column = 0; column < 9; ++column) {
            const int code = CodeAt(row, column);
            std::string token = code == -2 ? "#" : code == -1 ? "." : std::to_string(code);
            if (grid().HasCage(row, column))
                token += 'c';
            if (grid().GetBubble(row, column))
                token += 'b';
            out += token;
            out += column < 8 ? ' ' : '\n';
        }
    }
    return out;
}

// Takes the position in the goal list, not a type code. Positions outside it give -1, which cannot
// be mistaken for a goal that has reached 0.
int GameFixture::Remaining(int goalSlot) const {
    const auto& amounts = goals().ReqAmounts();
    return goalSlot >= 0 && goalSlot < static_cast<int>(amounts.size()) ? amounts[goalSlot] : -1;
}

bool GameFixture::Press(const std::string& handlerName) {
    return platform::PressButtonByName(run_->world(), handlerName);
}

int GameFixture::SoundCount(int sound) const {
    int n = 0;
    for (const SoundRequest& r : *sounds_)
        n += r.sound == sound;
    return n;
}

}  // namespace bonbrio::testing
