/*
 * Plays small scenarios through the simulator and checks what comes out: the status, the JSON
 * snapshot lines and the error text. The fixture's helpers write a level and a scenario into a
 * temporary folder, run them with RunScenarioFile and parse the output, so that index 0 is the
 * board before the first step and index n the board after step n. Two tests drive a Simulator
 * object directly, to count frames or to start on another scene. The running game is reached
 * through GameManager::Instance(), so a test that needs two simulators ends the first before it
 * builds the second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "blast/game_manager.h"
#include "board/level.h"
#include "platform/core/json.h"
#include "platform/headless/headless_runner.h"
#include "platform/tween/tween_manager.h"
#include "sim/simulator.h"
#include "support/bad_files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using bonbrio::sim::RunScenarioFile;
using bonbrio::sim::SimulatorOptions;

namespace {

// GoogleTest builds a new fixture object for each test, so a test may change options or write
// files without the next one noticing.
class SimulatorTest : public ::testing::Test {
  protected:
    TempDir temp;
    // Initialised from temp, so it has to stay declared after it: members are built in the order
    // of their declaration.
    fs::path dir = temp.path();
    SimulatorOptions options;

    void SetUp() override {
        options.resourceRoot = BONBRIO_RESOURCE_DIR;
        // The rules as they are: no lesson of the fixtures' level numbers holds the taps.
        options.lessons = false;
    }

    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed out. A second call with the same name replaces the first
    // text, as happens when one test calls Play several times.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    // Columns of yellow and blue cubes in turn: every column is one group of nine.
    std::string StripedLevel(int moves, int yellowGoal = 30) {
        bonbrio::LevelColumns<int> types{};
        bonbrio::LevelColumns<bool> none{};
        bonbrio::LevelColumns<int> zeros{};
        // Levels are indexed column first, while the cells of a snapshot are indexed row first.
        // Even columns get type 0 (yellow) and odd ones type 1 (blue), so neighbouring columns do
        // not join into one group.
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r)
                types[c][r] = c % 2;
        // Goals are indexed by type code, so entry 0 counts yellow cubes. The default of 30 is
        // more than the nine cubes of one column, which keeps the level from being won by the
        // first tap.
        std::vector<int> req(57, 0);
        req[0] = yellowGoal;
        const bonbrio::Level level(1, req, none, types, none, zeros, moves, {0, 1, 2, 3},
                                   std::nullopt, {});
        return Write("level.json", bonbrio::WriteLevelJson(level));
    }

    // What one run leaves behind: the status, both streams as text, and the output lines parsed in
    // the order they were written.
    struct Result {
        int status;
        std::vector<platform::Json> snapshots;
        std::string out, err;
    };
    // Runs the whole scenario before it parses anything, with the options as they stand at the
    // time of the call. A line that is not JSON fails the test but is left out of snapshots, which
    // shifts the later indices; tests therefore assert the count before they read by index.
    Result Play(const std::string& scenario) {
        std::ostringstream out, err;
        Result r;
        r.status = RunScenarioFile(Write("scenario.json", scenario), options, out, err);
        r.out = out.str();
        r.err = err.str();
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            auto j = platform::ParseJson(line);
            EXPECT_TRUE(j) << line;
            if (j)
                r.snapshots.push_back(*j);
        }
        return r;
    }
};

TEST_F(SimulatorTest, SameSeedAndTapsGiveTheSameBytes) {
    // The level is written once and its path shared, so both runs read the same file.
    const std::string level = StripedLevel(10);
    const std::string scenario = R"({"level_file": ")" + level +
                                 R"(", "seed": 11, "steps": [{"tap": [0, 0]}, {"tap": [4, 3]},
                                 {"wait": 0.5}, {"tap": [8, 8]}]})";
    // The two outputs are compared as text and not as parsed JSON, so the order of members and the
    // way numbers are written have to repeat as well.
    const Result a = Play(scenario), b = Play(scenario);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.snapshots.size(), 5u) << "one before the first step and one after each";
}

TEST_F(SimulatorTest, SnapshotsDescribeTheBoardAndTheTapsPlayed) {
    const Result r = Play(R"({"level_file": ")" + StripedLevel(10) +
                          R"(", "seed": 3, "steps": [{"tap": [0, 0]}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.snapshots.size(), 2u);
    const auto& first = r.snapshots[0];
    for (const char* member :
         {"step", "time", "state", "score", "moves_left", "stars", "goals", "cells", "screens"})
        EXPECT_TRUE(first.contains(member)) << member;
    ASSERT_EQ(first["cells"].size(), 9u);
    ASSERT_EQ(first["cells"][0].size(), 9u);
    // Type 1 proves the index order: row 0, column 1 lies in a blue column. Were the indices
    // swapped, this would be column 0, row 1, which is yellow and has type 0.
    EXPECT_EQ(first["cells"][0][1]["type"], 1) << "row 0 first, column 0 first";
    EXPECT_EQ(first["goals"][0]["type"], 0);
    EXPECT_EQ(first["goals"][0]["remaining"], 30);
    const auto& after = r.snapshots[1];
    EXPECT_EQ(after["step"], 1);
    EXPECT_EQ(after["state"], "None");
    EXPECT_EQ(after["moves_left"], 9);
    // Nine cubes: eight scored (the tapped cell holds the new booster), 25 * 8 * 8.
    EXPECT_EQ(after["score"], 1600);
    // Column 0 held type 0 before the tap, so a code from 28 to 36 can only come from the piece
    // that replaced the tapped cube.
    const int tapped = after["cells"][0][0]["type"];
    EXPECT_TRUE(tapped >= 28 && tapped <= 36) << "nine cubes leave a booster, not " << tapped;
    EXPECT_FALSE(after["cells"][0][0]["booster"].is_null()) << "nine cubes leave a booster";
    // The tolerance of a millionth absorbs the rounding of two times that were written as text and
    // subtracted.
    EXPECT_GE(after["time"].get<double>() - first["time"].get<double>(), 1.5 - 1e-6);
}

// A tap returns after 1.5 s when the game is done by then, and later, at the first frame the
// board has settled, when it is not.
TEST_F(SimulatorTest, ATapReturnsOnceSettledAndNotBefore1Point5Seconds) {
    bonbrio::LevelColumns<int> types{};
    bonbrio::LevelColumns<bool> none{};
    bonbrio::LevelColumns<int> zeros{};
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r)
            types[c][r] = c % 2;
    types[8][0] = 39;  // a hole at row 0, column 8
    std::vector<int> req(57, 0);
    // Sixty yellow cubes are well beyond what the first column gives, so the level is still being
    // played when the booster is fired.
    req[0] = 60;
    const bonbrio::Level level(1, req, none, types, none, zeros, 10, {0, 1}, std::nullopt, {});
    bonbrio::sim::Scenario scenario;
    scenario.seed = 4;
    std::string fault;
    // Plays one tap step and returns how many frames the simulator ran for it. The difference of
    // frame counts gives a whole number to compare, free of the rounding that times in seconds
    // would bring.
    auto tap = [&](bonbrio::sim::Simulator& sim, int row, int column) {
        bonbrio::sim::Step step;
        step.kind = bonbrio::sim::Step::Kind::Tap;
        step.row = row;
        step.column = column;
        const std::int64_t before = sim.runner().frame();
        EXPECT_TRUE(sim.Run(step, fault)) << fault;
        return sim.runner().frame() - before;
    };
    // Both halves are needed: the state tells whether the board is still animating, the tween
    // count whether something is still moving on the screen.
    const auto settled = [] {
        return bonbrio::GameManager::Instance()->GameState() != bonbrio::GameState::Animating &&
               platform::Tweens().PlayingCount() == 0;
    };
    // At 60 frames a second, 1.5 s * 60 = 90 frames.
    const std::int64_t minFrames = 90;  // 1.5 s of frames
    std::int64_t fired = 0;
    {
        // The block ends this simulator before the second one is built, because settled() and the
        // checks ask the one global GameManager. Only the frame count in fired outlives it.
        bonbrio::sim::Simulator sim(options);
        ASSERT_TRUE(sim.StartFromText(scenario, bonbrio::WriteLevelJson(level), fault)) << fault;
        // Nothing has to settle here, so the count is exactly the minimum.
        EXPECT_EQ(tap(sim, 0, 8), minFrames) << "a tap on a hole is taken by nothing";
        EXPECT_EQ(tap(sim, 0, 0), minFrames) << "a column of nine settles within 1.5 s";
        // Column 0 now holds a booster: firing it takes longer than 1.5 s.
        ASSERT_TRUE(bonbrio::GameManager::Instance()->Shapes().GetShape(0, 0)->IsBooster());
        fired = tap(sim, 0, 0);
        EXPECT_GT(fired, minFrames);
        EXPECT_TRUE(settled());
        // Of ten moves two are gone: the tap on the hole costs none, the column one and the
        // booster one.
        EXPECT_EQ(bonbrio::GameManager::Instance()->MovesLeft(), 8);
    }

    // Replayed, the same tap one frame short of its end is not yet settled.
    bonbrio::sim::Simulator again(options);
    ASSERT_TRUE(again.StartFromText(scenario, bonbrio::WriteLevelJson(level), fault)) << fault;
    // The same seed and the same taps have to come first, or cell 0, 0 would not hold the same
    // booster and fired would not be its frame count.
    tap(again, 0, 8);
    tap(again, 0, 0);
    // Read after the two taps, since the piece at this cell is the booster made by the second of
    // them.
    const platform::Vec3 at =
        bonbrio::GameManager::Instance()->Shapes().GetShape(0, 0)->GetGameObject()->position();
    ASSERT_TRUE(again.runner().TapWorld(at));
    // This and the single Step below add up to fired - 2 frames, so the replay ends on the same
    // frame only if TapWorld itself runs two. If its frame count changes, the 3 has to change with
    // it.
    again.runner().Step(static_cast<int>(fired) - 3);
    EXPECT_FALSE(settled()) << "the frame before the tap returned, the board was still busy";
    again.runner().Step();
    EXPECT_TRUE(settled());
}

TEST_F(SimulatorTest, LayeredPiecesShowTheirStateAndOthersDoNot) {
    bonbrio::LevelColumns<int> types{};
    bonbrio::LevelColumns<bool> none{};
    bonbrio::LevelColumns<int> zeros{};
    // Neighbours differ in type, so no groups form. Cell 2, 2, read below as the plain cube, gets
    // (2 + 4) % 5 + 1 = 2.
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r)
            types[c][r] = (c + 2 * r) % 5 + 1;
    types[4][1] = 22;  // yellow macaron at row 1, column 4
    types[0][0] = 15;  // windmill
    types[8][8] = 56;  // wrapped candy
    std::vector<int> req(57, 0);
    req[1] = 5;
    // The last argument lists the layers of single pieces as type, column, row and count: type 22
    // at column 4, row 1 starts with 3 toppings. The snapshot shows it at cells[1][4], row first.
    const bonbrio::Level level(1, req, none, types, none, zeros, 9, {1, 2, 3}, std::nullopt,
                               {{22, 4, 1, 3}});
    const std::string file = Write("layers.json", bonbrio::WriteLevelJson(level));
    // Without steps the run yields the starting snapshot alone.
    const Result r = Play(R"({"level_file": ")" + file + R"(", "seed": 1, "steps": []})");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& cells = r.snapshots.at(0)["cells"];
    EXPECT_EQ(cells[1][4]["toppings"], 3);
    EXPECT_EQ(cells[0][0]["wings"], platform::Json::array()) << "no wing shows at the start";
    EXPECT_EQ(cells[8][8]["wrapped"], true);
    // These members have to be absent and not merely null, hence contains. The booster member is
    // different: a plain cube has it too, with the value null.
    EXPECT_FALSE(cells[2][2].contains("toppings") || cells[2][2].contains("wings") ||
                 cells[2][2].contains("wrapped"))
        << "a plain cube has no layer members";
    EXPECT_TRUE(cells[2][2]["booster"].is_null());
}

TEST_F(SimulatorTest, StartBoostersAreSelectedBeforeTheLevelStarts) {
    // The start_boosters list as JSON text, and the boosters it must put on the board. Naming
    // booster 2 twice still gives one, which a multiset can tell from two.
    const struct {
        const char* selected;
        std::multiset<std::string> kinds;
    } cases[] = {
        {"[]", {}},
        {"[1]", {"Bomb"}},
        {"[2, 2]", {"DestroyAType"}},
        {"[0, 1, 2]", {"Rocket", "Bomb", "DestroyAType"}},
    };
    // The case with an empty list shows that level 1 has no boosters of its own, so what the other
    // cases find comes from the selection.
    for (const auto& c : cases) {
        const Result r = Play(std::string(R"({"level": 1, "seed": 9, "start_boosters": )") +
                              c.selected + R"(, "steps": []})");
        ASSERT_EQ(r.status, 0) << r.err;
        std::multiset<std::string> kinds;
        for (const auto& row : r.snapshots.at(0)["cells"])
            for (const auto& cell : row)
                if (!cell["booster"].is_null()) {
                    std::string kind = cell["booster"];
                    // Kinds with Rocket in their name are counted under that one word, so the
                    // expectation does not depend on which of them was placed.
                    kinds.insert(kind.find("Rocket") != std::string::npos ? "Rocket" : kind);
                }
        EXPECT_EQ(kinds, c.kinds) << c.selected;
    }
}

TEST_F(SimulatorTest, StoredValuesArePresetBeforeTheLevelStarts) {
    // Five more moves cost 25 coins: they come only with the coins preset.
    for (const int coins : {100, 24}) {
        // The single move is used by the tap, and the wait lets the out-of-moves screen take the
        // press. The amounts lie on both sides of the price: 100 covers 25, 24 is one short.
        const Result r = Play(R"({"level_file": ")" + StripedLevel(1) +
                              R"(", "seed": 5, "settings": {"coin_count": )" +
                              std::to_string(coins) + R"(}, "steps": [{"tap": [0, 0]},
                              {"wait": 1}, {"button": "ButtonOutOfMovesScreenKeepPlaying"}]})");
        // Too few coins are not bad input: the button is pressed and the status is 0 in both
        // cases, only the moves do not come.
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.snapshots.back()["moves_left"], coins >= 25 ? 5 : 0) << coins << " coins";
    }
}

TEST_F(SimulatorTest, OutOfMovesVideoGrantsTwoMovesOnlyWhenWatched) {
    // One move: the tap uses it and the out-of-moves screen opens.
    const std::string scenario = R"({"level_file": ")" + StripedLevel(1) +
                                 R"(", "seed": 5, "steps": [{"tap": [0, 0]}, {"wait": 1},
                                 {"button": "ButtonOutOfMovesScreenWatchRV"}, {"wait": 1}]})";
    // Play reads the fixture's options when it is called, so this holds for the next run and is
    // switched back below.
    options.instantRewardedVideos = true;
    const Result instant = Play(scenario);
    ASSERT_EQ(instant.status, 0) << instant.err;
    ASSERT_EQ(instant.snapshots.size(), 5u);
    // Index 2 is the snapshot after the first wait, before the video button. Index 4 follows the
    // second wait, when the reward has been given.
    EXPECT_EQ(instant.snapshots[2]["state"], "Over");
    EXPECT_EQ(instant.snapshots[2]["moves_left"], 0);
    EXPECT_EQ(instant.snapshots[4]["moves_left"], 2) << "one watched video gives two moves";
    EXPECT_EQ(instant.snapshots[4]["state"], "None");

    // A real video plays its seconds; pressing its close button early gives nothing.
    options.instantRewardedVideos = false;
    // The close button comes straight after the press that starts the video, with no wait between,
    // so the video cannot have played to its end. The level stays lost even after a further
    // second.
    const Result closed = Play(R"({"level_file": ")" + StripedLevel(1) +
                               R"(", "seed": 5, "steps": [{"tap": [0, 0]}, {"wait": 1},
                               {"button": "ButtonOutOfMovesScreenWatchRV"},
                               {"button": "ButtonCloseVideo"}, {"wait": 1}]})");
    ASSERT_EQ(closed.status, 0) << closed.err;
    EXPECT_EQ(closed.snapshots.back()["moves_left"], 0);
    EXPECT_EQ(closed.snapshots.back()["state"], "Over");
}

TEST_F(SimulatorTest, TheBackKeyAndAPurchaseReachTheirScreens) {
    // Ten coins are below the price of 25, so the first press on Keep Playing opens the store
    // instead of giving moves. Buying is cancelled once and then carried through, and the last
    // press finds 10 + 100 = 110 coins.
    const Result r = Play(R"({"level_file": ")" + StripedLevel(1) +
                          R"(", "seed": 7, "settings": {"coin_count": 10}, "steps": [
                          {"back": true}, {"back": true},
                          {"tap": [0, 0]}, {"wait": 1},
                          {"button": "ButtonOutOfMovesScreenKeepPlaying"},
                          {"button": "ButtonPurchase100Golds"}, {"button": "ButtonStoreCancel"},
                          {"button": "ButtonPurchase100Golds"}, {"button": "ButtonStoreBuy"},
                          {"wait": 2}, {"button": "ButtonStoreDone"}, {"button": "ButtonClose"},
                          {"button": "ButtonOutOfMovesScreenKeepPlaying"}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.snapshots.size(), 14u);
    using J = platform::Json;
    // Entry i lists the screens after step i, in the order they were opened, the topmost last.
    // Thirteen steps and the start make fourteen entries; a step added to the scenario needs an
    // entry at the same place.
    const std::vector<J> screens = {
        J::array(),
        J::array({"QuitScreen"}),
        // Listed until it is hidden, a frame after its slide ends; taps reach the board.
        J::array({"QuitScreen"}),
        J::array({"OutOfMovesScreen"}),
        J::array({"OutOfMovesScreen"}),
        J::array({"OutOfMovesScreen", "IAPScreen"}),
        J::array({"OutOfMovesScreen", "IAPScreen", "PurchaseConfirm"}),
        J::array({"OutOfMovesScreen", "IAPScreen"}),
        J::array({"OutOfMovesScreen", "IAPScreen", "PurchaseConfirm"}),
        J::array({"OutOfMovesScreen", "IAPScreen", "PurchaseProcessing"}),
        J::array({"OutOfMovesScreen", "IAPScreen", "PurchaseDone"}),
        J::array({"OutOfMovesScreen", "IAPScreen"}),
        J::array({"OutOfMovesScreen"}),
        J::array(),
    };
    for (std::size_t i = 0; i < screens.size(); ++i)
        EXPECT_EQ(r.snapshots[i]["screens"], screens[i]) << "step " << i;
    // Ten coins and a hundred bought: five more moves.
    EXPECT_EQ(r.snapshots[13]["moves_left"], 5);
    EXPECT_EQ(r.snapshots[13]["state"], "None");
}

// "Try again" loads the game scene anew; the step after it shows the fresh level, not the scene
// half built.
TEST_F(SimulatorTest, TryAgainShowsTheLevelStartedAfresh) {
    // The goal of 500 is out of reach, so the level must fail. The one move goes first, 25 coins
    // buy five more, and five taps along columns 1 to 5 use them up. Those columns are still
    // untouched when their turn comes, so each tap finds a group and costs a move.
    const Result r = Play(R"({"level_file": ")" + StripedLevel(1, 500) +
                          R"(", "seed": 6, "settings": {"coin_count": 100}, "steps": [
                          {"tap": [0, 0]}, {"wait": 1},
                          {"button": "ButtonOutOfMovesScreenKeepPlaying"},
                          {"tap": [0, 1]}, {"tap": [0, 2]}, {"tap": [0, 3]}, {"tap": [0, 4]},
                          {"tap": [0, 5]}, {"wait": 3}, {"button": "ButtonFailScreenTryAgain"}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.snapshots.size(), 11u);
    // Index 9 is the wait after the last tap. Coins are left (100 - 25 = 75), yet running out a
    // second time leads to the fail screen.
    EXPECT_EQ(r.snapshots[9]["screens"], platform::Json::array({"FailScreen"}));
    const auto& again = r.snapshots[10];
    EXPECT_EQ(again["state"], "None");
    EXPECT_EQ(again["moves_left"], 1);
    EXPECT_EQ(again["score"], 0);
    EXPECT_EQ(again["screens"], platform::Json::array());
    ASSERT_EQ(again["goals"].size(), 1u);
    EXPECT_EQ(again["goals"][0]["remaining"], 500);
    // The striped pattern has to be back in full. Cubes that fell in during the first play would
    // break it in the tapped columns.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            EXPECT_EQ(again["cells"][row][column]["type"], column % 2) << row << "," << column;
}

TEST_F(SimulatorTest, SnapshotsShowCoinsAbilitiesTheSelectionAndEveryStoredValue) {
    const Result r = Play(R"({"level_file": ")" + StripedLevel(10) +
                          R"(", "seed": 4, "settings": {"coin_count": 7, "sfx_on": false,
                          "facebook_name": "Ann", "ability_1": 2}, "steps": [{"ability": 1}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.snapshots.size(), 2u);
    const auto& first = r.snapshots[0];
    EXPECT_EQ(first["coins"], 7);
    // The list has one count for each ability by index; -1 stands where no value was stored, which
    // differs from a stored 0.
    EXPECT_EQ(first["abilities"], platform::Json::array({-1, 2, -1, -1, -1}));
    EXPECT_TRUE(first["ability_selected"].is_null());
    // Exactly the four preset values with their types kept: starting the level has stored nothing
    // further.
    EXPECT_EQ(first["stored"], platform::Json::parse(R"({"ability_1": 2, "coin_count": 7,
                                                         "facebook_name": "Ann",
                                                         "sfx_on": false})"));
    EXPECT_EQ(r.snapshots[1]["ability_selected"], 1);
    // The new members follow the first ones.
    const auto line = platform::OrderedJson::parse(r.out.substr(0, r.out.find('\n')));
    // The ordered parse keeps members as they stand in the text, which a comparison of parsed
    // objects would not show.
    std::vector<std::string> names;
    for (const auto& item : line.items())
        names.push_back(item.key());
    // Counted from the end, so a member added behind scene makes this fail, while one added in
    // front of coins does not.
    const std::vector<std::string> last(names.end() - 7, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{"coins", "abilities", "ability_selected", "tutorial",
                                              "message", "stored", "scene"}));
    EXPECT_EQ(line["scene"], "GameScene");
}

TEST_F(SimulatorTest, AbilityStepsPressTheBoxesAndPickTheColour) {
    // Columns alternate yellow and blue; Bubble Gum pops one cube, Candy Dye turns a yellow
    // cube blue.
    const Result r = Play(R"({"level_file": ")" + StripedLevel(10) +
                          R"(", "seed": 8, "settings": {"ability_0": 1, "ability_4": 1},
                          "steps": [{"ability": 0}, {"tap": [4, 4]}, {"ability": 4},
                          {"tap": [2, 2]}, {"color": 1}, {"wait": 4}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.snapshots.size(), 7u);
    EXPECT_EQ(r.snapshots[1]["ability_selected"], 0);
    // Index 2 follows the tap on the cube. One cube scores 25 * 1 * 1 = 25, by the same square
    // rule that gives 1600 for eight.
    const auto& popped = r.snapshots[2];
    EXPECT_TRUE(popped["ability_selected"].is_null());
    EXPECT_EQ(popped["abilities"][0], 0);
    EXPECT_EQ(popped["score"], 25);
    EXPECT_EQ(popped["moves_left"], 10) << "an ability costs no move";
    // The tap has chosen the cube and opened the picker, but the count still stands at 1; it drops
    // once the colour step has been played.
    const auto& picking = r.snapshots[4];
    EXPECT_EQ(picking["screens"], platform::Json::array({"AbilityColorSelectScreen"}));
    EXPECT_EQ(picking["abilities"][4], 1) << "nothing spent before a colour is picked";
    // Row 2, column 2 began as yellow, type 0, and has the picked colour 1 after the wait. The
    // used-up ability is stored as 0 and not removed.
    const auto& dyed = r.snapshots[6];
    EXPECT_EQ(dyed["screens"], platform::Json::array());
    EXPECT_EQ(dyed["cells"][2][2]["type"], 1);
    EXPECT_EQ(dyed["abilities"][4], 0);
    EXPECT_EQ(dyed["stored"]["ability_4"], 0);
    EXPECT_EQ(dyed["moves_left"], 10);
}

TEST_F(SimulatorTest, BadInputIsOneLineAndStatusTwo) {
    const std::string good = StripedLevel(5);
    // Valid JSON with a value of the wrong type, so the fault comes from reading the level and has
    // to name the file.
    const std::string broken = Write("broken.json", R"({"numberOfMoves": "many"})");
    // A scenario and a fragment its error line must contain. In the raw strings \n stays two
    // characters, which JSON turns into a real line break in the button's name; the expected
    // "Button\\nX" is the backslash and the n written out again.
    const struct {
        std::string scenario;
        std::string fault;
    } cases[] = {
        {"{", "not JSON"},
        {R"({"level": 9999, "seed": 1, "steps": []})", "no level file"},
        {R"({"level_file": "/nonexistent/level.json", "seed": 1, "steps": []})", "cannot read"},
        {R"({"level_file": ")" + broken + R"(", "seed": 1, "steps": []})", "broken.json"},
        {R"({"level_file": ")" + good + R"(", "seed": 1, "steps": [{"button": "ButtonNowhere"}]})",
         "ButtonNowhere"},
        // A name with a line break in it is written escaped: the fault stays one line.
        {R"({"level_file": ")" + good + R"(", "seed": 1, "steps": [{"button": "Button\nX"}]})",
         "Button\\nX"},
        {R"({"level_file": ")" + dir.string() + R"(", "seed": 1, "steps": []})", "cannot read"},
        // A colour needs the picker open.
        {R"({"level_file": ")" + good + R"(", "seed": 1, "steps": [{"color": 2}]})",
         "colour picker is not shown"},
    };
    for (const auto& c : cases) {
        const Result r = Play(c.scenario);
        EXPECT_EQ(r.status, 2) << c.scenario;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        // Exactly one line break means one line that is also properly ended.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Here the scenario file itself does not exist, which Play cannot produce because it writes
    // the file first.
    std::ostringstream out, err;
    EXPECT_EQ(RunScenarioFile((dir / "missing.json").string(), options, out, err), 2);
}

// Scenario and level files from outside: whatever stands in their place is refused unread, in
// one line naming the file and the fault, and nothing is played.
TEST_F(SimulatorTest, BadScenarioAndLevelFilesAreRefusedUnread) {
    const std::string level = StripedLevel(5);
    std::string levelText;
    {
        // The level is read back to serve as the valid text that BadFiles then breaks in one way
        // at a time.
        std::ifstream in(level, std::ios::binary);
        levelText.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string scenarioText = R"({"level": 1, "seed": 1, "steps": []})";
    // The same bad files stand once in the place of the scenario and once in the place of the
    // level it names.
    for (bool scenario : {true, false}) {
        for (const BadFile& bad : BadFiles(scenario ? scenarioText : levelText)) {
            SCOPED_TRACE(std::string(scenario ? "scenario: " : "level: ") + bad.name);
            const std::string bent = (dir / "bent.json").string();
            // Make needs a free path. remove_all also clears a folder, and of a link it removes
            // the link and not its target.
            fs::remove_all(bent);
            bad.Make(bent);
            // In the level round the scenario is sound and merely points to the bad file, so the
            // fault can only come from the level.
            const std::string path =
                scenario ? bent
                         : Write("scenario.json",
                                 R"({"level_file": ")" + bent + R"(", "seed": 1, "steps": []})");
            std::ostringstream out, err;
            // A FIFO without a writer blocks whoever opens it to read, and /dev/zero has no end. A
            // reader that does not check the kind of file first would hang here instead of
            // failing.
            EXPECT_EQ(RunScenarioFile(path, options, out, err), 2);
            EXPECT_EQ(out.str(), "") << "nothing is played";
            const std::string line = err.str();
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            EXPECT_NE(line.find(bent), std::string::npos) << line;
            EXPECT_NE(line.find(bad.fault), std::string::npos) << line;
            fs::remove_all(bent);
        }
    }
}

}  // namespace

// A scenario may start on a registered scene; a name no scene has is bad input, not a crash.
TEST(SimulatorScene, StartsOnTheMapOrRefusesAnUnknownScene) {
    bonbrio::sim::SimulatorOptions options;
    options.resourceRoot = BONBRIO_RESOURCE_DIR;
    std::string fault;
    for (const auto& [scene, ok] :
         {std::pair{"MainMenu", true}, std::pair{"Splash", true}, std::pair{"Credits", false}}) {
        // Built inside the loop, so the simulator of one scene is gone before the next starts.
        bonbrio::sim::Simulator sim(options);
        bonbrio::sim::Scenario scenario;
        scenario.scene = scene;
        // The text is shared by the rounds; clearing it keeps an earlier message from satisfying
        // the check below.
        fault.clear();
        EXPECT_EQ(sim.Start(scenario, fault), ok) << scene;
        if (!ok) {
            EXPECT_NE(fault.find("no scene of that name"), std::string::npos) << fault;
            continue;
        }
        const auto s = sim.Snapshot(0);
        EXPECT_EQ(s["scene"], scene);
        // The splash scene has none of the map's members to check. The conversion to std::string
        // makes this compare the text; two const char pointers would be compared by address.
        if (std::string(scene) == "Splash")
            continue;
        // With nothing preset, the map opens at level 1 and no start screen is shown.
        EXPECT_EQ(s["active_level"], 1);
        EXPECT_EQ(s["level_stars"].size(), 160u);
        EXPECT_TRUE(s["start_screen"].is_null());
    }
}
