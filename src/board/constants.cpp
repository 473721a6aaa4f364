/*
 * Computes where a board cell lies in the world, how many stars a score earns and what an ability
 * costs. A cell's position is its place on an unshifted grid plus an offset looked up by level;
 * the grid is a compile-time table and the offsets are a map built on first use. The active level
 * is not kept here: it is asked from the installed source on each call, so positions follow a
 * level change at once.
 */
#include "board/constants.h"

#include "platform/core/world.h"

namespace bonbrio {

namespace {

using platform::Vec3;

// Offsets run up to level 165 while star thresholds stop at 160, so levels 161 to 165 have an
// offset entry but earn no stars.
constexpr int kOffsetLevels = 165;
// Serves twice: it fills the entries of ordinary levels in the table, and it stands in for levels
// that have no entry.
constexpr Vec3 kDefaultOffset{0.0f, -0.07f, 0.0f};

// Levels whose board sits elsewhere than the default offset.
const std::map<int, Vec3> kOffsetExceptions{
    {1, {0.0f, 0.63f, 0.0f}},     {2, {0.5f, 0.13f, 0.0f}},   {5, {0.25f, -0.07f, 0.0f}},
    {27, {0.25f, -0.07f, 0.0f}},  {41, {0.0f, -0.32f, 0.0f}}, {47, {0.0f, 0.18f, 0.0f}},
    {52, {0.25f, 0.18f, 0.0f}},   {95, {0.0f, -0.32f, 0.0f}}, {98, {0.0f, 0.03f, 0.0f}},
    {120, {0.0f, -0.32f, 0.0f}},  {121, {0.5f, 0.43f, 0.0f}}, {132, {-0.25f, 0.18f, 0.0f}},
    {145, {0.25f, -0.07f, 0.0f}}, {152, {0.0f, 0.18f, 0.0f}}, {154, {-0.25f, -0.07f, 0.0f}},
    {156, {0.25f, -0.07f, 0.0f}}, {157, {0.0f, 0.18f, 0.0f}}, {160, {-0.25f, -0.07f, 0.0f}},
};

// Every cell follows one rule: cells are 0.5 apart around the origin, and the depth falls by
// one per row upwards.
constexpr Vec3 BoardCellPosition(int row, int column) {
    // Row 0, column 0 gives (-2, -2, 5); row 4, column 4 gives (0, 0, 1); row 8, column 8 gives
    // (2, 2, -3). The -2 centres nine cells of 0.5 on the origin, so changing the board size or
    // CellSize means changing it too.
    return {-2.0f + Constants::CellSize * static_cast<float>(column),
            -2.0f + Constants::CellSize * static_cast<float>(row), 5.0f - static_cast<float>(row)};
}

using BoardTable = std::array<std::array<Vec3, Constants::Columns>, Constants::Rows>;

// Runs at compile time, so the table is ready before any start-up code asks for a position.
// Indexed row first, then column.
constexpr BoardTable MakeBoardPositions() {
    BoardTable table{};
    for (int row = 0; row < Constants::Rows; ++row)
        for (int column = 0; column < Constants::Columns; ++column)
            table[row][column] = BoardCellPosition(row, column);
    return table;
}

// Must agree with BoardCellPosition, since positions on the board come from here and positions off
// it from the function; filling one from the other guarantees that.
constexpr BoardTable BoardPositions = MakeBoardPositions();

// Merges the exceptions with the default into one entry per level, 1 to kOffsetLevels. An
// exception added for a level above that limit would be ignored, because the loop never reaches
// it.
const std::map<int, Vec3>& LevelPositionExtras() {
    // The lambda runs once, on the first call; later calls return the same map, so the reference
    // stays valid.
    static const std::map<int, Vec3> extras = [] {
        std::map<int, Vec3> m;
        for (int level = 1; level <= kOffsetLevels; ++level) {
            auto it = kOffsetExceptions.find(level);
            m[level] = it == kOffsetExceptions.end() ? kDefaultOffset : it->second;
        }
        return m;
    }();
    return extras;
}

using ActiveLevelHook = platform::WorldHook<struct ActiveLevelTag, Constants::ActiveLevelSource>;

}  // namespace

const std::map<int, Vec3>& Constants::LevelStarValues() {
    // Each entry holds the scores for one, two and three stars in x, y and z, in rising order.
    // GetStarCount relies on that order, so keep it when adding or changing a level.
    static const std::map<int, Vec3> values{
        {1, {2675, 14515, 22000}},      {2, {1933, 14210, 35000}},
        {3, {2350, 11840, 18000}},      {4, {8050, 39225, 100000}},
        {5, {3483, 45135, 65090}},      {6, {4612, 19410, 32990}},
        {7, {3025, 14652, 26122}},      {8, {4712, 24837, 45387}},
        {9, {15262, 73972, 131902}},    {10, {7658, 34410, 68715}},
        {11, {9950, 44310, 87690}},     {12, {4062, 20305, 36545}},
        {13, {10612, 44527, 75597}},    {14, {18750, 85695, 174030}},
        {15, {6750, 27705, 80445}},     {16, {4666, 19470, 56880}},
        {17, {4662, 27737, 52287}},     {18, {6525, 29527, 51497}},
        {19, {2950, 22275, 75825}},     {20, {6483, 26715, 77685}},
        {21, {5625, 33690, 63610}},     {22, {6612, 43637, 84187}},
        {23, {7525, 34925, 61425}},     {24, {21133, 83840, 145160}},
        {25, {9100, 38875, 73600}},     {26, {7116, 30160, 88615}},
        {27, {3066, 16430, 51920}},     {28, {4483, 18005, 51845}},
        {29, {5237, 21342, 35832}},     {30, {16712, 86060, 156240}},
        {31, {5800, 24300, 71100}},     {32, {6616, 29925, 89925}},
        {33, {6662, 32045, 57005}},     {34, {8987, 37295, 63055}},
        {35, {10700, 60220, 111980}},   {36, {20008, 69460, 97765}},
        {37, {36900, 116365, 133360}},  {38, {28908, 127655, 250445}},
        {39, {57583, 185150, 222350}},  {40, {6500, 31450, 56050}},
        {41, {20508, 86460, 161265}},   {42, {13237, 50505, 82545}},
        {43, {4866, 32960, 109940}},    {44, {13050, 54540, 92460}},
        {45, {16433, 57790, 83260}},    {46, {12725, 67135, 122715}},
        {47, {18183, 74265, 133410}},   {48, {7500, 38465, 120110}},
        {49, {10683, 43925, 127625}},   {50, {23341, 89620, 148405}},
        {51, {11833, 50065, 147010}},   {52, {12475, 69785, 129565}},
        {53, {9550, 38480, 110945}},    {54, {31800, 131565, 222185}},
        {55, {6437, 32457, 58567}},     {56, {3383, 13990, 40735}},
        {57, {26466, 93070, 134080}},   {58, {8037, 51092, 97782}},
        {59, {35425, 161045, 325355}},  {60, {15241, 64930, 122545}},
        {61, {7433, 28055, 45320}},     {62, {12800, 76765, 144985}},
        {63, {5083, 24970, 77005}},     {64, {6300, 41047, 78977}},
        {65, {4966, 32045, 105830}},    {66, {5362, 31650, 59550}},
        {67, {5533, 23960, 70940}},     {68, {3150, 18190, 58585}},
        {69, {6925, 31595, 55255}},     {70, {8233, 43575, 137250}},
        {71, {8487, 39580, 69720}},     {72, {5933, 30290, 94460}},
        {73, {4987, 30772, 58502}},     {74, {12762, 64915, 117435}},
        {75, {8233, 35455, 104770}},    {76, {11941, 57005, 120545}},
        {77, {4375, 20470, 42505}},     {78, {8312, 47015, 87535}},
        {79, {48700, 175610, 264140}},  {80, {6937, 36052, 65622}},
        {81, {2491, 11140, 22135}},     {82, {22058, 94805, 180695}},
        {83, {9412, 58575, 111575}},    {84, {10312, 57360, 106340}},
        {85, {7875, 45517, 85207}},     {86, {16033, 83345, 261230}},
        {87, {11150, 47195, 88430}},    {88, {10662, 47485, 82365}},
        {89, {4500, 24760, 78790}},     {90, {9850, 47075, 143975}},
        {91, {21416, 82810, 138490}},   {92, {5925, 38880, 74920}},
        {93, {5900, 23075, 65750}},     {94, {11850, 73890, 140810}},
        {95, {13062, 61165, 107885}},   {96, {12133, 56085, 169740}},
        {97, {10350, 65540, 215585}},   {98, {10250, 41185, 118615}},
        {99, {8616, 38415, 114885}},    {100, {7787, 39890, 72310}},
        {101, {6875, 45595, 88055}},    {102, {27325, 105955, 177895}},
        {103, {16437, 109510, 211690}}, {104, {17037, 74095, 127455}},
        {105, {14200, 52425, 81900}},   {106, {15666, 62695, 109780}},
        {107, {20387, 122172, 230702}}, {108, {46937, 179375, 293375}},
        {109, {6575, 31675, 56375}},    {110, {10387, 64005, 121645}},
        {111, {16425, 73065, 126685}},  {112, {8850, 57877, 111447}},
        {113, {10225, 49235, 87615}},   {114, {24175, 103610, 177290}},
        {115, {12316, 44230, 66070}},   {116, {12912, 75437, 141587}},
        {117, {13287, 59192, 102682}},  {118, {10800, 42157, 69567}},
        {119, {11300, 63570, 203430}},  {120, {42875, 164570, 272405}},
        {121, {7466, 33265, 65860}},    {122, {8012, 32345, 54105}},
        {123, {20412, 79487, 131037}},  {124, {20500, 134480, 259120}},
        {125, {5512, 35227, 67497}},    {126, {10700, 66617, 126907}},
        {127, {45100, 170070, 274380}}, {128, {9500, 60815, 200510}},
        {129, {8925, 49987, 92837}},    {130, {12900, 72135, 133915}},
        {131, {21787, 113775, 207375}}, {132, {11791, 38165, 46535}},
        {133, {10475, 51040, 91160}},   {134, {7691, 35255, 71795}},
        {135, {7875, 37425, 78825}},    {136, {27212, 155502, 290272}},
        {137, {11983, 42150, 60750}},   {138, {11950, 63860, 117140}},
        {139, {5550, 25305, 44245}},    {140, {48612, 206785, 352865}},
        {141, {18062, 77990, 133810}},  {142, {50225, 228325, 398825}},
        {143, {7975, 40310, 72790}},    {144, {19775, 133682, 259192}},
        {145, {10212, 66550, 128050}},  {146, {8475, 52860, 100740}},
        {147, {10112, 50255, 90295}},   {148, {15616, 66805, 126670}},
        {149, {12700, 56980, 170770}},  {150, {14275, 56970, 99405}},
        {151, {11458, 54150, 113475}},  {152, {10466, 41745, 72780}},
        {153, {8612, 42890, 77110}},    {154, {17137, 74310, 127690}},
        {155, {8987, 36597, 61427}},    {156, {14587, 82695, 154055}},
        {157, {15616, 58460, 93290}},   {158, {8550, 37912, 65662}},
        {159, {24133, 103120, 195280}}, {160, {18541, 66880, 100645}},
    };
    return values;
}

int Constants::GetStarCount(int level, int score) {
    const auto& values = LevelStarValues();
    auto it = values.find(level);
    if (it == values.end())
        return 0;
    // The thresholds are floats, so the score is compared as one. Whole numbers stay exact up to
    // 16,777,216, far above the largest threshold here.
    const float s = static_cast<float>(score);
    int stars = 0;
    // The three checks run in rising order and the last one that holds wins. On level 1 a score of
    // 14515 passes 2675 and 14515 but not 22000, so it earns 2 stars; 2674 earns none.
    if (it->second.x <= s)
        stars = 1;
    if (it->second.y <= s)
        stars = 2;
    if (it->second.z <= s)
        stars = 3;
    return stars;
}

Vec3 Constants::GetBoardPosition(int row, int column) {
    // With no source installed the level is 0, which has no offset entry, so the cell gets the
    // default offset.
    return GetBoardPositionOnLevel(row, column, ActiveLevel());
}

Vec3 Constants::GetBoardPositionOnLevel(int row, int column, int level) {
    // Off-board cells (effects aimed past the edge) follow the same rule instead of reading
    // outside the table.
    const bool onBoard = row >= 0 && row < Rows && column >= 0 && column < Columns;
    // The bounds test must come before the table read. Row -1, column 0 is computed by the rule as
    // (-2, -2.5, 6), one step below row 0, so an effect leaving the board keeps an even spacing.
    const Vec3 cell = onBoard ? BoardPositions[row][column] : BoardCellPosition(row, column);
    const auto& extras = LevelPositionExtras();
    auto it = extras.find(level);
    // On level 2 the cell at row 4, column 4 is (0, 0, 1) + (0.5, 0.13, 0) = (0.5, 0.13, 1). The
    // offsets all have z 0, so the depth order of the rows is the same on every level.
    return cell + (it == extras.end() ? kDefaultOffset : it->second);
}

int Constants::GetMinitransactionAbilityPrice(AbilityType at) {
    switch (at) {
        case AbilityType::DestroyShape:
            return 30;
        case AbilityType::DestroyRow:
            return 60;
        case AbilityType::DestroyColumn:
            return 75;
        case AbilityType::DestroyAType:
            return 90;
        case AbilityType::ChangeColor:
            return 75;
    }
    // Reached only by a value outside the listed abilities, which then costs as much as
    // DestroyShape.
    return 30;
}

void Constants::SetActiveLevelSource(ActiveLevelSource source) {
    // Stores the function, not its present result, so one installation is enough however often the
    // level changes.
    ActiveLevelHook::SetForCurrent(source);
}

int Constants::ActiveLevel() {
    // A null pointer here means that no source is installed, which is a normal state and reads as
    // level 0.
    const ActiveLevelSource* source = ActiveLevelHook::Get();
    return source ? (*source)() : 0;
}

}  // namespace bonbrio
