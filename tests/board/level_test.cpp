/*
 * Exercises the level format from text to Level and back. Most tests start from BaseFile(), a
 * complete valid document, and change or erase one member, so that a failure points at that
 * member. Files that must be accepted go through Parse(), while malformed ones go to
 * ReadLevelFile() under a log capture and must give no level and exactly one line naming the file
 * and the fault. Round trips through WriteLevelJson() check that saving and reading again keep the
 * level.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/level.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace bonbrio {
namespace {

using platform::Json;
using platform::Vec4;

// A valid level file: yellow cubes everywhere, column 3 with two holes at the bottom.
Json BaseFile() {
    Json j = Json::object();
    j["number"] = 7;
    // One slot per type code, the index being the code: the goals here are 12 of code 2 and 5 of
    // code 40.
    std::vector<int> requirements(57, 0);
    requirements[2] = 12;
    requirements[40] = 5;
    j["requirements"] = requirements;
    for (int k = 0; k < 9; ++k) {
        // The 81 cells are spread over numbered members, one per column, with row 0 first. A
        // vector of bool becomes JSON true and false, which the bubble lists must hold; a number
        // there is refused.
        const std::string d = std::to_string(k);
        j["gridBubbleList" + d] = std::vector<bool>(9, false);
        j["gridTypeList" + d] = std::vector<int>(9, 0);
        j["gridCageList" + d] = std::vector<bool>(9, false);
        j["gridLifeAndMoveList" + d] = std::vector<int>(9, 0);
    }
    j["gridTypeList3"] = {39, 39, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 6; ++k)
        j["isBlock" + std::to_string(k) + "Active"] = false;
    // The refill list needs at least one code that is not a toy. Here 0, 1 and 2 meet that rule
    // beside the toy 40.
    j["newBlockTypesList"] = {0, 1, 2, 40};
    j["colorChangingList"] = {50, 52};
    // Json::array() fixes the outer braces as a list with one object in it. With bare braces the
    // library would have to choose between list and object from the shape of the contents.
    j["macaronList"] = Json::array({{{"x", 22}, {"y", 4}, {"z", 1}, {"w", 3}}});
    j["numberOfMoves"] = 25;
    return j;
}

// Reads a file that is meant to be accepted. If it is refused, the test is marked failed with the
// reader's own fault text and a default Level is returned, so callers never dereference an empty
// optional.
Level Parse(const Json& j) {
    std::string fault;
    auto level = ParseLevel(j.dump(), &fault);
    EXPECT_TRUE(level) << fault;
    return level.value_or(Level{});
}

TEST(LevelTest, ArraysAreColumnsIndexedByRow) {
    const Level level = Parse(BaseFile());
    const auto types = level.GetGridTypeList();
    // types[column][row]: the holes are rows 0 and 1 of column 3, not row 3.
    EXPECT_EQ(types[3][0], 39);
    EXPECT_EQ(types[3][1], 39);
    for (int row = 2; row < 9; ++row)
        EXPECT_EQ(types[3][row], 0) << row;
    for (int column = 0; column < 9; ++column)
        if (column != 3) {
            EXPECT_EQ(types[column][0], 0) << column;
        }
}

TEST(LevelTest, EditorGridsBecomeColumnArrays) {
    // The empty braces zero the grids, so only the cells set below stand out from the rest.
    LevelColumns<int> types{};
    LevelColumns<bool> bubbles{}, cages{};
    LevelColumns<int> lifeAndMove{};
    types[2][7] = 38;  // editor grids are [column][row]: column 2, row 7
    bubbles[5][0] = true;
    cages[8][8] = true;
    const Level level(3, std::vector<int>(57, 0), bubbles, types, cages, lifeAndMove, 20, {0, 1},
                      std::nullopt, {});
    EXPECT_EQ(level.gridTypeList2[7], 38);
    EXPECT_TRUE(level.gridBubbleList5[0]);
    EXPECT_TRUE(level.gridCageList8[8]);
    // The constructor is given no such flag, so the member keeps its default.
    EXPECT_FALSE(level.isBlock0Active);

    // Read with the plain JSON parser rather than ParseLevel(), because a writer and a reader that
    // swapped rows and columns in the same way would cancel out and hide the mistake.
    const Json written = Json::parse(WriteLevelJson(level));
    EXPECT_EQ(written["gridTypeList2"][7], 38);
    EXPECT_EQ(written["gridBubbleList5"][0], true);
    EXPECT_EQ(written["gridCageList8"][8], true);
    // The getters gather the nine separate columns into one grid again. Comparing whole grids also
    // covers the cells that no check above looks at.
    EXPECT_EQ(level.GetBubbleList(), bubbles);
    EXPECT_EQ(level.GetCageList(), cages);
    EXPECT_EQ(level.GetGridTypeList(), types);
}

TEST(LevelTest, MembersAreWrittenInFileOrderAndReadBack) {
    Level level = Parse(BaseFile());
    level.gridLifeAndMoveList4[2] = 0;
    // The order is visible only because the returned object lists its members as they were added.
    // The file order is not alphabetical, so an object that sorts its keys would fail here.
    const auto json = LevelToJson(level);
    std::vector<std::string> expected{"number", "requirements"};
    for (const char* group :
         {"gridBubbleList", "gridTypeList", "gridCageList", "gridLifeAndMoveList"})
        for (int k = 0; k < 9; ++k)
            expected.push_back(group + std::to_string(k));
    for (int k = 0; k < 6; ++k)
        expected.push_back("isBlock" + std::to_string(k) + "Active");
    for (const char* tail :
         {"newBlockTypesList", "colorChangingList", "macaronList", "numberOfMoves"})
        expected.push_back(tail);
    std::vector<std::string> actual;
    for (const auto& item : json.items())
        actual.push_back(item.key());
    // The list comes to 2 + 36 + 6 + 4 = 48 names. Comparing the vectors whole catches a missing,
    // extra or misplaced member alike.
    EXPECT_EQ(actual, expected);

    auto again = ParseLevel(WriteLevelJson(level));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, level);
}

TEST(LevelTest, GoalsMacaronsAndRefill) {
    const Level level = Parse(BaseFile());
    ASSERT_EQ(level.requirements.size(), 57u);
    EXPECT_EQ(level.requirements[2], 12);
    EXPECT_EQ(level.requirements[40], 5);
    ASSERT_EQ(level.macaronList.size(), 1u);
    EXPECT_EQ(level.macaronList[0], (Vec4{22, 4, 1, 3}));  // code, column, row, toppings
    EXPECT_EQ(level.newBlockTypesList, (std::vector<int>{0, 1, 2, 40}));
    EXPECT_EQ(level.numberOfMoves, 25);
    EXPECT_EQ(level.number, 7);
}

TEST(LevelTest, ColourListMissingNullOrEmpty) {
    // Two outcomes must stay distinct: a missing member and a null both read as no list at all,
    // while [] reads as a list that is present and empty.
    Json missing = BaseFile();
    missing.erase("colorChangingList");
    EXPECT_FALSE(Parse(missing).colorChangingList.has_value());

    Json null = BaseFile();
    null["colorChangingList"] = nullptr;
    EXPECT_FALSE(Parse(null).colorChangingList.has_value());

    Json empty = BaseFile();
    empty["colorChangingList"] = Json::array();
    auto parsed = Parse(empty).colorChangingList;
    // Stops the test if there is no list, since the next line dereferences it.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->empty());

    // An absent list stays absent through the editor's save.
    Level level = Parse(missing);
    auto again = ParseLevel(WriteLevelJson(level));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->colorChangingList.has_value());
}

TEST(LevelTest, OptionalMembersKeepTheirDefaults) {
    Json j = Json::object();
    // The refill list and the move count are the two members a file cannot do without. Everything
    // else may be left out, and an absent grid reads as all zeros, or as all false for cages.
    j["newBlockTypesList"] = {3};
    j["numberOfMoves"] = 9;
    const Level level = Parse(j);
    EXPECT_TRUE(level.requirements.empty());
    EXPECT_TRUE(level.macaronList.empty());
    EXPECT_EQ(level.GetGridTypeList(), LevelColumns<int>{});
    EXPECT_EQ(level.GetCageList(), LevelColumns<bool>{});
}

TEST(LevelTest, UnknownCellCodesAreNotAFaultOfTheFile) {
    Json j = BaseFile();
    // These lie outside the codes 0 to 56, yet the reader passes them on unchanged. Code that uses
    // the grid therefore cannot assume that a cell holds a known code.
    j["gridTypeList0"] = {-5, 57, 99, 0, 0, 0, 0, 0, 0};
    const Level level = Parse(j);
    EXPECT_EQ(level.gridTypeList0[0], -5);
    EXPECT_EQ(level.gridTypeList0[1], 57);
    EXPECT_EQ(level.gridTypeList0[2], 99);
}

TEST(LevelTest, WholeNumbersWrittenAsFloatsAreAccepted) {
    Json j = BaseFile();
    // What counts is the value and not its spelling: 25.0 is taken as 25, while 2.5 is refused in
    // the table of malformed files.
    j["numberOfMoves"] = 25.0;
    j["gridTypeList1"] = {1.0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Level level = Parse(j);
    EXPECT_EQ(level.numberOfMoves, 25);
    EXPECT_EQ(level.gridTypeList1[0], 1);
}

struct BadFile {
    const char* what;
    // A std::string rather than a C string, because one case holds a NUL byte with more text after
    // it.
    std::string text;
    const char* fault;  // a fragment the log line must hold
};

// Gives the text of a fresh base file with one member set to the value. The rest stays valid, so
// the fault logged can only come from that member.
std::string With(const char* member, Json value) {
    Json j = BaseFile();
    j[member] = std::move(value);
    return j.dump();
}

// Same idea as With(), but the member is gone altogether, which tells a missing member from one of
// the wrong type.
std::string Without(const char* member) {
    Json j = BaseFile();
    j.erase(member);
    return j.dump();
}

TEST(LevelTest, MalformedFilesAreAbsentWithOneLogLine) {
    // Deep enough that a parser recursing once per bracket could run out of stack. Left open it
    // must fail as broken JSON; closed, it must fail at the depth limit.
    std::string nested(100000, '[');
    const std::string full = BaseFile().dump();
    // In "nesting 33" the file's own object is one level and the 32 arrays are the others, one
    // past the limit of 32. full.substr(1) drops the opening brace so that the deep member can be
    // spliced in before the valid ones. Positions in the fault texts count from 0, so
    // newBlockTypesList[1] is the second entry. 4294967296 is 2 to the power 32, too large for a
    // 32-bit number.
    const BadFile cases[] = {
        {"empty", "", "not JSON"},
        {"not JSON", "level seven", "not JSON"},
        {"cut short", full.substr(0, full.size() / 2), "not JSON"},
        {"deep nesting", nested, "not JSON"},
        {"deep valid nesting", nested + std::string(nested.size(), ']'), "nested deeper than 32"},
        {"nesting 33",
         "{\"deep\": " + std::string(32, '[') + std::string(32, ']') + ", " + full.substr(1),
         "nested deeper than 32"},
        // The JSON reader alone would stop at the NUL and take the level before it.
        {"text after a NUL", full + std::string(1, '\0') + "not a level", "NUL"},
        {"an array", "[1,2,3]", "not a JSON object"},
        {"long broken text", "{\"number\": \"" + std::string(20000, 'a'), "not JSON"},
        {"a number", "7", "not a JSON object"},
        {"number as text", With("number", "7"), "number should be a whole number"},
        {"moves as text", With("numberOfMoves", "25"), "numberOfMoves should be a whole number"},
        {"moves fractional", With("numberOfMoves", 2.5), "numberOfMoves"},
        {"moves beyond 32 bits", With("numberOfMoves", 4294967296LL), "numberOfMoves"},
        {"moves missing", Without("numberOfMoves"), "numberOfMoves is missing"},
        {"moves null", With("numberOfMoves", nullptr), "numberOfMoves is missing"},
        {"refill missing", Without("newBlockTypesList"), "newBlockTypesList is missing"},
        {"refill empty", With("newBlockTypesList", Json::array()), "not a toy"},
        {"refill only toys", With("newBlockTypesList", {40, 47, 41}), "not a toy"},
        {"refill not an array", With("newBlockTypesList", 3), "newBlockTypesList should be"},
        {"refill entry text", With("newBlockTypesList", {0, "1"}), "newBlockTypesList[1]"},
        {"requirements object", With("requirements", Json::object()), "requirements should be"},
        {"requirement bool", With("requirements", {0, true}), "requirements[1]"},
        {"grid short", With("gridTypeList3", std::vector<int>(8, 0)),
         "gridTypeList3 has 8 entries, 9 expected"},
        {"grid long", With("gridTypeList8", std::vector<int>(10, 0)),
         "gridTypeList8 has 10 entries"},
        {"grid empty", With("gridCageList0", Json::array()), "gridCageList0 has 0 entries"},
        {"grid not an array", With("gridTypeList0", 0), "gridTypeList0 should be"},
        {"bubble as number", With("gridBubbleList4", {1, 0, 0, 0, 0, 0, 0, 0, 0}),
         "gridBubbleList4[0] should be true or false"},
        {"cell as text", With("gridTypeList2", {0, 0, "0", 0, 0, 0, 0, 0, 0}), "gridTypeList2[2]"},
        {"reserved grid short", With("gridLifeAndMoveList5", std::vector<int>(3, 0)),
         "gridLifeAndMoveList5 has 3 entries"},
        {"flag as text", With("isBlock2Active", "no"), "isBlock2Active"},
        {"colour list text", With("colorChangingList", "50,51"), "colorChangingList should be"},
        {"macarons object", With("macaronList", Json::object()), "macaronList should be"},
        {"macaron entry number", With("macaronList", {5}), "macaronList[0] should be an object"},
        {"macaron y text", With("macaronList", Json::array({{{"x", 22}, {"y", "4"}}})),
         "macaronList[0].y should be a number"},
        {"macaron huge", With("macaronList", Json::array({{{"x", 22}, {"z", 1e30}}})),
         "macaronList[0].z is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the count below covers only this read.
        platform::LogCapture log;
        auto level = ReadLevelFile("Levels/Level42", c.text);
        EXPECT_FALSE(level);
        // Must stop the case on a wrong count, since the first line is taken by index straight
        // after.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("Levels/Level42"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
        // One fault has to stay one line in the log, even when the parser's message or the bad
        // text holds a line break.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // Guards against echoing the input: the broken case with 20000 letters would go far past
        // this limit.
        EXPECT_LT(line.size(), 400u);
    }
}

// A level is played with at least one move; any fewer is a fault of the file.
TEST(LevelTest, MoveCountsFromOneUpAreReadAndFewerMakeTheLevelAbsent) {
    struct MoveCase {
        int moves;
        bool read;
    };
    // The boundary is between 0 and 1. The two extremes of int make sure that the comparison does
    // not wrap around.
    const MoveCase cases[] = {{std::numeric_limits<int>::min(), false},
                              {-1, false},
                              {0, false},
                              {1, true},
                              {std::numeric_limits<int>::max(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        platform::LogCapture log;
        auto level = ReadLevelFile("Levels/Level42", With("numberOfMoves", c.moves));
        if (c.read) {
            ASSERT_TRUE(level);
            EXPECT_EQ(level->numberOfMoves, c.moves);
            EXPECT_TRUE(log.lines().empty());
            // An accepted count is finished here; the checks below are for refused ones only.
            continue;
        }
        EXPECT_FALSE(level);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("Levels/Level42"), std::string::npos) << line;
        // The line must quote the refused number itself, so that whoever wrote the level can see
        // what was read.
        EXPECT_NE(line.find("numberOfMoves should be at least 1, not " + std::to_string(c.moves)),
                  std::string::npos)
            << line;
    }
}

TEST(LevelTest, AGoodFileLogsNothing) {
    // Has to exist before the read, or a line logged during it would go unseen.
    platform::LogCapture log;
    auto level = ReadLevelFile("Levels/Level7", BaseFile().dump());
    EXPECT_TRUE(level);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace bonbrio
