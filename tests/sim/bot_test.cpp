// The bot: plays the real game through legal taps only, wins an easy level, keeps each play as
// a scenario that replays to the same end, and reports the same at any thread count.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "blast/game_manager.h"
#include "board/block_catalogue.h"
#include "board/ishape.h"
#include "board/level.h"
#include "platform/core/json.h"
#include "platform/headless/headless_runner.h"
#include "sim/bot.h"
#include "sim/bot_board.h"
#include "sim/bot_command.h"
#include "sim/report.h"
#include "sim/scenario_writer.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace bonbrio::sim;

namespace {

SimulatorOptions Options() {
    SimulatorOptions o;
    o.resourceRoot = BONBRIO_RESOURCE_DIR;
    return o;
}

PlayOptions WithPolicy(const std::string& policy, bool abilities = false) {
    PlayOptions o;
    o.simulator = Options();
    o.policy = policy;
    o.abilities = abilities;
    return o;
}

bool IsAbilityStep(const Step& step) {
    return step.kind == Step::Kind::Ability || step.kind == Step::Kind::Color;
}

Scenario Level(int level, std::uint64_t seed) {
    Scenario s;
    s.level = level;
    s.seed = seed;
    return s;
}

// A short level of three colours: by default ten yellow cubes to collect in eight moves. Its
// number decides which abilities the game has unlocked (all five from 30).
class EasyLevel {
  public:
    explicit EasyLevel(int yellow = 10, int moves = 8, int number = 1) {
        bonbrio::LevelColumns<int> types{};
        bonbrio::LevelColumns<bool> none{};
        bonbrio::LevelColumns<int> zeros{};
        unsigned x = 2024;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) {
                x = x * 1103515245u + 12345u;
                types[c][r] = static_cast<int>((x >> 16) % 3);
            }
        std::vector<int> req(57, 0);
        req[0] = yellow;
        const bonbrio::Level level(number, req, none, types, none, zeros, moves, {0, 1, 2},
                                   std::nullopt, {});
        std::ofstream(file_) << bonbrio::WriteLevelJson(level);
    }
    Scenario Start(std::uint64_t seed) const {
        Scenario s;
        s.levelFile = file_;
        s.seed = seed;
        return s;
    }

  private:
    TempDir temp_;
    std::string file_ = temp_.File("easy.json");
};

struct Replay {
    int status = 0;
    std::string err;
    std::vector<platform::Json> snapshots;
};

// What `bonbrio-sim run` prints for the play's scenario file.
Replay RunRecorded(const Scenario& scenario) {
    TempDir temp;
    const std::string path = temp.File("play.scenario.json");
    std::ofstream(path) << WriteScenario(scenario);
    std::ostringstream out, err;
    Replay r;
    r.status = RunScenarioFile(path, Options(), out, err);
    r.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (auto j = platform::ParseJson(line))
            r.snapshots.push_back(*j);
    return r;
}

// Colour groups found afresh from a snapshot's cells, as a player reads the board: two or more
// side by side of one colour (a colour-changing cube by its colour), neither caged.
bool InColourGroup(const platform::Json& cells, int row, int column) {
    auto colour = [&](int r, int c) {
        if (r < 0 || r > 8 || c < 0 || c > 8)
            return -1;
        const auto& cell = cells[r][c];
        const int t = cell["type"].get<int>();
        if (cell["caged"].get<bool>() || !cell["booster"].is_null())
            return -1;
        return t >= 0 && t <= 5 ? t : t >= 50 && t <= 55 ? t - 50 : -1;
    };
    const int mine = colour(row, column);
    if (mine < 0)
        return false;
    return colour(row + 1, column) == mine || colour(row - 1, column) == mine ||
           colour(row, column + 1) == mine || colour(row, column - 1) == mine;
}

bool IsUncagedBooster(const platform::Json& cells, int row, int column) {
    const auto& cell = cells[row][column];
    return !cell["booster"].is_null() && !cell["caged"].get<bool>();
}

TEST(Bot, TapsOnlyLegalCellsAndEveryTapUsesAMove) {
    // Levels with obstacles, cages, bubbles and windmills, where pieces can stand in each
    // other's way; and the lookahead on a short one.
    const EasyLevel easy;
    struct Case {
        const char* what;
        Scenario start;
        const char* policy;
    };
    const Case cases[] = {{"level 6", Level(6, 3), "greedy"},
                          {"level 3", Level(3, 6), "greedy"},
                          {"easy", easy.Start(7), "lookahead"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.policy);
        const PlayResult play = Play(c.start, WithPolicy(c.policy));
        ASSERT_EQ(play.fault, "");
        const Replay replay = RunRecorded(play.scenario);
        ASSERT_EQ(replay.status, 0) << replay.err;
        ASSERT_EQ(replay.snapshots.size(), play.scenario.steps.size() + 1);
        int taps = 0;
        for (std::size_t i = 0; i < play.scenario.steps.size(); ++i) {
            const Step& step = play.scenario.steps[i];
            if (step.kind != Step::Kind::Tap)
                continue;
            ++taps;
            const platform::Json& before = replay.snapshots[i];
            const platform::Json& after = replay.snapshots[i + 1];
            EXPECT_EQ(before["state"], "None") << "step " << i;
            EXPECT_TRUE(InColourGroup(before["cells"], step.row, step.column) ||
                        IsUncagedBooster(before["cells"], step.row, step.column))
                << "step " << i << " taps " << step.row << "," << step.column;
            EXPECT_EQ(after["moves_left"].get<int>(), before["moves_left"].get<int>() - 1)
                << "step " << i << ": the game did not take the tap";
        }
        EXPECT_EQ(taps, play.outcome.taps);
    }
}

// A piece still standing over another one's cell (it has not moved away yet) takes the tap
// there: the cell under it is no legal tap, the piece on top is one where it stands.
TEST(Bot, APieceHiddenUnderAnotherIsNoLegalTap) {
    const EasyLevel easy;
    SimulatorOptions rulesOnly = Options();
    rulesOnly.lessons = false;  // the board as it is, no lesson holding its taps
    Simulator sim(rulesOnly);
    std::string fault;
    ASSERT_TRUE(sim.Start(easy.Start(5), fault)) << fault;
    const BoardView before = ReadBoard(sim);
    CellPos under{-1, -1}, over{-1, -1};
    for (const auto& group : before.groups)
        for (const CellPos& c : group)
            if (c.row == 0 && c.column + 1 < 9 && IsLegalTap(before, {0, c.column + 1}) &&
                under.row < 0) {
                under = c;
                over = {0, c.column + 1};
            }
    ASSERT_GE(under.row, 0);
    {
        platform::WorldScope scope(sim.runner().world());
        auto* gm = bonbrio::GameManager::Instance();
        platform::GameObject* top = gm->Shapes().GetShape(over.row, over.column)->GetGameObject();
        platform::GameObject* hidden =
            gm->Shapes().GetShape(under.row, under.column)->GetGameObject();
        platform::Vec3 at = hidden->position();
        at.z -= 1;  // nearer the viewer
        top->SetPosition(at);
    }
    const BoardView after = ReadBoard(sim);
    EXPECT_FALSE(IsLegalTap(after, under));
    EXPECT_TRUE(IsLegalTap(after, over));
    const auto legal = LegalTaps(after);
    EXPECT_EQ(std::find(legal.begin(), legal.end(), under), legal.end());
}

TEST(Bot, WinsAnEasyLevelNearlyAlways) {
    const EasyLevel easy;
    struct Case {
        const char* policy;
        int plays;
    };
    for (const Case& c : {Case{"greedy", 8}, Case{"lookahead", 4}}) {
        int wins = 0;
        for (int i = 0; i < c.plays; ++i) {
            const PlayResult play = Play(easy.Start(PlaySeed(9, 1, i)), WithPolicy(c.policy));
            ASSERT_EQ(play.fault, "");
            if (play.outcome.won) {
                ++wins;
                EXPECT_GT(play.outcome.movesLeft, 0);
                EXPECT_GE(play.outcome.stars, 1);
            }
        }
        EXPECT_GE(wins, c.plays - 1) << c.policy;
    }
}

TEST(Bot, RecordedPlayReplaysToTheSameEnd) {
    // A win, played on to its success screen, and a loss; and both with abilities, whose
    // stock the recorded settings carry.
    const EasyLevel easy, hopeless(60, 3), easy30(10, 8, 30), hopeless30(200, 3, 30);
    struct Case {
        const EasyLevel* level;
        bool abilities, wins;
    };
    for (const Case& c : {Case{&easy, false, true}, Case{&hopeless, false, false},
                          Case{&easy30, true, true}, Case{&hopeless30, true, false}}) {
        SCOPED_TRACE(c.abilities ? "with abilities" : "without abilities");
        const PlayResult play = Play(c.level->Start(21), WithPolicy("greedy", c.abilities));
        ASSERT_EQ(play.fault, "");
        EXPECT_EQ(play.outcome.won, c.wins);
        EXPECT_EQ(
            std::any_of(play.scenario.steps.begin(), play.scenario.steps.end(), IsAbilityStep),
            c.abilities);
        const Replay replay = RunRecorded(play.scenario);
        ASSERT_EQ(replay.status, 0) << replay.err;
        ASSERT_FALSE(replay.snapshots.empty());
        const platform::Json& end = replay.snapshots.back();
        EXPECT_EQ(end["state"] == "Success", play.outcome.won);
        EXPECT_EQ(end["score"].get<int>(), play.outcome.score);
        if (play.outcome.won) {
            EXPECT_EQ(end["stars"].get<int>(), play.outcome.stars);
            EXPECT_EQ(end["screens"], platform::Json::array({"SuccessScreen"}));
        } else {
            EXPECT_EQ(end["screens"], platform::Json::array({"OutOfMovesScreen"}));
        }
    }
}

// Plays in threads, each in a world of its own: the report does not depend on how many, with
// abilities too (a level where all five are unlocked).
TEST(GamesSideBySideBot, SameSeedGivesTheSameReportAtOneTwoAndEightThreads) {
    const EasyLevel easy, easy30(10, 8, 30);
    for (bool abilities : {false, true}) {
        SCOPED_TRACE(abilities ? "with abilities" : "without abilities");
        RunOptions run;
        run.levels = {1, 2};
        run.base = (abilities ? easy30 : easy).Start(0);
        run.plays = 5;
        run.seed = 77;
        run.play = WithPolicy("greedy", abilities);
        std::string first;
        int abilityPlays = 0;
        for (int threads : {1, 2, 8}) {
            run.threads = threads;
            const auto results = RunPlays(run);
            ASSERT_EQ(results.size(), 10u);
            std::vector<PlayOutcome> outcomes;
            std::string scenarios;
            for (const auto& r : results) {
                ASSERT_EQ(r.fault, "");
                outcomes.push_back(r.outcome);
                scenarios += WriteScenario(r.scenario);
                for (int n : r.outcome.abilities)
                    abilityPlays += n;
            }
            const std::string report = ReportCsv(SummarizeByLevel(outcomes), abilities) +
                                       PlaysCsv(outcomes, abilities) + scenarios;
            if (first.empty())
                first = report;
            else
                EXPECT_TRUE(report == first) << threads << " threads gave another report";
            // In play order, level by level.
            for (std::size_t i = 0; i < results.size(); ++i) {
                EXPECT_EQ(results[i].outcome.level, i < 5 ? 1 : 2);
                EXPECT_EQ(results[i].outcome.play, static_cast<int>(i % 5));
                EXPECT_EQ(results[i].outcome.seed,
                          PlaySeed(77, results[i].outcome.level, results[i].outcome.play));
            }
        }
        EXPECT_EQ(abilityPlays > 0, abilities);
    }
}

// A play with abilities starts with those a player has by the level: each one unlocked on an
// earlier level with its unlock gift preset in the settings, the one unlocking on this level
// with the game's own gift, none before the first unlock.
TEST(BotAbilities, StartWithTheStockOfTheLevel) {
    struct Case {
        int level;
        std::vector<std::string> preset;
        std::array<int, 5> uses;
    };
    const Case cases[] = {
        {1, {}, {-1, -1, -1, -1, -1}},
        {11, {}, {4, -1, -1, -1, -1}},
        {12, {"ability_0"}, {4, -1, -1, -1, -1}},
        {21, {"ability_0", "ability_1"}, {4, 4, 4, -1, -1}},
        {30, {"ability_0", "ability_1", "ability_2", "ability_3"}, {4, 4, 4, 4, 4}},
        {160, {"ability_0", "ability_1", "ability_2", "ability_3", "ability_4"}, {4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const EasyLevel level(10, 8, c.level);
        Scenario start = level.Start(3);
        AddAbilityStock(start);
        std::vector<std::string> preset;
        for (const auto& [key, value] : start.settings) {
            preset.push_back(key);
            EXPECT_EQ(value, (std::variant<int, bool, std::string>{4})) << key;
        }
        EXPECT_EQ(preset, c.preset);
        Simulator sim(Options());
        std::string fault;
        ASSERT_TRUE(sim.Start(start, fault)) << fault;
        EXPECT_EQ(ReadBoard(sim).abilityUses, c.uses);
    }
    // A value the scenario already sets is kept.
    const EasyLevel level(10, 8, 30);
    Scenario start = level.Start(3);
    start.settings["ability_2"] = 1;
    AddAbilityStock(start);
    EXPECT_EQ(start.settings["ability_2"], (std::variant<int, bool, std::string>{1}));
}

// Where an ability may be aimed, on a small board: a piece the tap lands on, never a booster,
// a toy or windmill only for the row and column abilities, Candy Dye only on a cube and to
// another colour, and nothing without uses left.
TEST(BotAbilities, LegalTargets) {
    BoardView board;
    board.hasBoard = true;
    board.abilityUses = {1, 1, 1, 1, 1};
    for (auto& row : board.cells)
        for (BoardCell& cell : row) {
            cell.type = 1;
            cell.shape = bonbrio::ShapeType::Blue;
            cell.reachable = true;
        }
    auto put = [&](CellPos at, int type, bonbrio::ShapeType shape) {
        board.cells[at.row][at.column].type = type;
        board.cells[at.row][at.column].shape = shape;
    };
    using bonbrio::AbilityType;
    using bonbrio::ShapeType;
    put({0, 1}, 40, ShapeType::Toy);
    put({0, 2}, bonbrio::kWindmillCode, ShapeType::Windmill);
    put({0, 3}, bonbrio::kCrackerCode, ShapeType::Cracker);
    put({0, 4}, bonbrio::kBombCode, ShapeType::Blue);
    board.cells[0][4].booster = true;
    put({0, 5}, -1, ShapeType::Yellow);  // empty
    put({0, 6}, -2, ShapeType::Yellow);  // hole
    board.cells[0][7].reachable = false;
    put({0, 8}, 52, ShapeType::Red);  // a colour-changing cube
    board.cells[1][0].caged = true;
    struct Case {
        CellPos cell;
        std::array<bool, 5> legal;  // by AbilityType
    };
    const Case cases[] = {
        {{0, 0}, {true, true, true, true, true}},
        {{0, 1}, {false, true, true, false, false}},
        {{0, 2}, {false, true, true, false, false}},
        {{0, 3}, {true, true, true, true, false}},
        {{0, 4}, {false, false, false, false, false}},
        {{0, 5}, {false, false, false, false, false}},
        {{0, 6}, {false, false, false, false, false}},
        {{0, 7}, {false, false, false, false, false}},
        {{0, 8}, {true, true, true, true, true}},
        {{1, 0}, {true, true, true, true, true}},
        {{9, 0}, {false, false, false, false, false}},
        {{0, -1}, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(IsLegalAbilityTarget(board, static_cast<AbilityType>(k), c.cell), c.legal[k])
                << "ability " << k << " at " << c.cell.row << "," << c.cell.column;
    EXPECT_TRUE(IsLegalDyeColour(board, {0, 0}, 3));
    EXPECT_FALSE(IsLegalDyeColour(board, {0, 0}, 1));  // its own colour
    EXPECT_FALSE(IsLegalDyeColour(board, {0, 8}, 2));  // red already
    EXPECT_FALSE(IsLegalDyeColour(board, {0, 0}, 6));
    EXPECT_FALSE(IsLegalDyeColour(board, {0, 3}, 2));  // not a cube
    board.abilityUses = {0, -1, 0, 0, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(IsLegalAbilityTarget(board, static_cast<AbilityType>(k), {0, 0})) << k;
}

// What a player sees before each ability play, read from the replayed snapshots: uses left,
// the box selected, a target the ability acts on, no move spent and one use taken.
void ExpectLegalAbilityPlays(const PlayResult& play, int& abilityPlays) {
    const Replay replay = RunRecorded(play.scenario);
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_EQ(replay.snapshots.size(), play.scenario.steps.size() + 1);
    const auto& steps = play.scenario.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind != Step::Kind::Ability)
            continue;
        SCOPED_TRACE("step " + std::to_string(i) + ", ability " + std::to_string(steps[i].index));
        ++abilityPlays;
        const int k = steps[i].index;
        const platform::Json& before = replay.snapshots[i];
        EXPECT_EQ(before["state"], "None");
        EXPECT_GT(before["abilities"][k].get<int>(), 0);
        ASSERT_LT(i + 1, steps.size());
        ASSERT_EQ(steps[i + 1].kind, Step::Kind::Tap);
        const platform::Json& aimed = replay.snapshots[i + 1];
        EXPECT_EQ(aimed["ability_selected"], k);
        const platform::Json& cell = aimed["cells"][steps[i + 1].row][steps[i + 1].column];
        const int type = cell["type"].get<int>();
        const bool toyOrWindmill = (type >= 40 && type <= 47) || type == bonbrio::kWindmillCode;
        const bool cube = (type >= 0 && type <= 5) || (type >= 50 && type <= 55);
        EXPECT_GE(type, 0);
        EXPECT_TRUE(cell["booster"].is_null());
        if (k == 0 || k == 3) {
            EXPECT_FALSE(toyOrWindmill) << type;
        }
        std::size_t used = i + 2;  // the snapshot where the use is taken
        if (k == 4) {
            EXPECT_TRUE(cube) << type;
            ASSERT_LT(i + 3, steps.size());
            ASSERT_EQ(steps[i + 2].kind, Step::Kind::Color);
            EXPECT_EQ(replay.snapshots[i + 2]["screens"],
                      platform::Json::array({"AbilityColorSelectScreen"}));
            EXPECT_NE(steps[i + 2].index, type % 50) << "dyed its own colour";
            ++used;
        }
        const platform::Json& after = replay.snapshots[used];
        EXPECT_EQ(after["moves_left"], before["moves_left"]) << "an ability spent a move";
        EXPECT_EQ(after["abilities"][k].get<int>(), before["abilities"][k].get<int>() - 1);
    }
    int counted = 0;
    for (int n : play.outcome.abilities)
        counted += n;
    EXPECT_EQ(counted,
              static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const Step& s) {
                  return s.kind == Step::Kind::Ability;
              })));
}

TEST(BotAbilities, BothPoliciesPlayAbilitiesOnlyAtLegalTargetsWithoutSpendingMoves) {
    // Goals the taps cannot reach alone, so the bot reaches for every ability it has; and the
    // built-in level 6 (windmills, crackers, wrapped candies, cages, bubbles) renumbered past
    // the last unlock.
    const EasyLevel hopeless(200, 4, 30);
    TempDir temp;
    const std::string obstacles = temp.File("level6-as-30.json");
    {
        std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level6.json");
        std::stringstream text;
        text << in.rdbuf();
        auto level = platform::ParseJson(text.str());
        ASSERT_TRUE(level);
        (*level)["number"] = 30;
        std::ofstream(obstacles) << level->dump();
    }
    Scenario level6;
    level6.levelFile = obstacles;
    level6.seed = 8;
    struct Case {
        const char* what;
        Scenario start;
        const char* policy;
    };
    const Case cases[] = {{"greedy", hopeless.Start(5), "greedy"},
                          {"lookahead", hopeless.Start(6), "lookahead"},
                          {"greedy on level 6's layout", level6, "greedy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayResult play = Play(c.start, WithPolicy(c.policy, true));
        ASSERT_EQ(play.fault, "");
        int abilityPlays = 0;
        ExpectLegalAbilityPlays(play, abilityPlays);
        EXPECT_GT(abilityPlays, 0);
    }
}

TEST(BotCommand, WritesTheReportAndTheRecordedPlaysAndSkipsLevelsWithoutFile) {
    TempDir temp;
    BotCommand c;
    c.levels = "6-7";
    c.plays = 2;
    c.threads = 2;
    c.out = temp.File("report");
    c.record = temp.File("plays");
    std::ostringstream err;
    ASSERT_EQ(RunBotCommand(c, Options(), err), 0) << err.str();
    EXPECT_NE(err.str().find("level 7: no level file, skipped"), std::string::npos) << err.str();
    for (const char* name : {"report.json", "report.csv", "plays.csv", "report.svg"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(c.out) / name)) << name;
    std::ifstream json(fs::path(c.out) / "report.json");
    std::stringstream text;
    text << json.rdbuf();
    const auto report = platform::ParseJson(text.str());
    ASSERT_TRUE(report);
    ASSERT_EQ((*report)["levels"].size(), 1u);
    EXPECT_EQ((*report)["levels"][0]["level"], 6);
    EXPECT_EQ((*report)["levels"][0]["plays"], 2);
    // Each kept play replays to the result the report counted.
    for (int play = 0; play < 2; ++play) {
        const fs::path file =
            fs::path(c.record) / ("level6-play" + std::to_string(play) + ".scenario.json");
        ASSERT_TRUE(fs::is_regular_file(file));
        std::ostringstream out, errs;
        EXPECT_EQ(RunScenarioFile(file.string(), Options(), out, errs), 0) << errs.str();
    }
}

TEST(BotCommand, RefusesBadInputInOneLine) {
    struct Case {
        const char* what;
        BotCommand command;
        const char* says;
    };
    BotCommand base;
    base.levels = "1-2";
    base.plays = 1;
    std::vector<Case> cases;
    cases.push_back({"policy", base, "unknown policy"});
    cases.back().command.policy = "random";
    cases.push_back({"levels", base, "--levels"});
    cases.back().command.levels = "3-1";
    cases.push_back({"plays", base, "--plays"});
    cases.back().command.plays = 0;
    cases.push_back({"threads", base, "--threads"});
    cases.back().command.threads = 0;
    cases.push_back({"no level", base, "no level of"});
    cases.back().command.levels = "900-901";
    for (const Case& c : cases) {
        TempDir temp;
        BotCommand command = c.command;
        command.out = temp.File("report");
        std::ostringstream err;
        EXPECT_EQ(RunBotCommand(command, Options(), err), 2) << c.what;
        // The fault is the last line, after any note on skipped levels.
        std::istringstream lines(err.str());
        std::string line, last;
        while (std::getline(lines, line)) {
            EXPECT_EQ(line.rfind("bonbrio-sim bot: ", 0), 0u) << c.what << ": " << line;
            last = line;
        }
        EXPECT_NE(last.find(c.says), std::string::npos) << c.what << ": " << err.str();
        EXPECT_FALSE(fs::exists(command.out)) << c.what;
    }
}

TEST(BotCommand, ReadsLevelRanges) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> range;
    };
    const Case cases[] = {
        {"1-6", std::pair{1, 6}}, {"4", std::pair{4, 4}}, {"10-160", std::pair{10, 160}},
        {"6-1", std::nullopt},    {"0-3", std::nullopt},  {"1-", std::nullopt},
        {"-3", std::nullopt},     {"a-b", std::nullopt},  {"", std::nullopt},
        {"1-99999", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseLevelRange(c.text), c.range) << c.text;
}

}  // namespace
