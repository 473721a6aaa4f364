// The in-level lessons on the shipped levels, for a player who has not seen them: when each
// shows, what it brings forward, what it lets through to the board and how it ends.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "abilities/ability_controller.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"
#include "support/game_fixture.h"
#include "tutorials/tutorial_manager.h"

namespace bonbrio::testing {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Loads shipped level files into a game fixture, moves its clock and presses cells and buttons,
// then checks what the lesson manager shows, stores and lets through. A test builds the game first
// and fetches the manager after it, because the manager is reached through a single global
// instance. From there time is run up to just before and just after a lesson is due, and the board
// is read back through small helpers for codes, depths and seen flags. The first tests follow
// particular lessons step by step. The parameterised suite then drives a table of levels through
// one common script.
std::string LevelFile(int n) {
    std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level" + std::to_string(n) +
                     ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With nothing in stored, no lesson counts as seen; a test starts from a later state by passing
// flags such as "tutorial_seen_1". The level number is given apart from the level file, so a board
// can be played under another level's number.
GameOptions FreshPlayer(int level, std::map<std::string, int> stored = {}) {
    GameOptions options;
    options.level = level;
    options.lessons = true;
    options.storedInts = std::move(stored);
    return options;
}

// Call this only once a GameFixture exists. A missing manager throws, which gtest reports as a
// failed test with this message, instead of a null pointer being followed. The reference belongs
// to the current game, so fetch it again after building another one.
TutorialManager& Lessons() {
    TutorialManager* lessons = TutorialManager::Instance();
    if (!lessons)
        throw std::runtime_error("no lessons in the scene");
    return *lessons;
}

// Reads the running game's settings, so it shows flags set during the test as well as those the
// player started with.
bool Seen(GameFixture& game, int lesson) {
    return game.settings().IsTutorialSeen(lesson);
}

// The cell must hold a shape, since the pointer is followed unchecked. A smaller z is nearer the
// viewer: a highlighted piece has a lower value than the overlay, a darkened one a higher value.
float DepthAt(GameFixture& game, int row, int column) {
    return game.grid().GetShape(row, column)->GetGameObject()->position().z;
}

// The piece's token as the board shows it: its code, "c" when caged, "b" under a bubble.
std::string Token(GameFixture& game, int row, int column) {
    // The order of the suffixes matters to the expected strings: code 1 in a cage gives "1c", code
    // 4 under a bubble gives "4b", and a piece with both would end in "cb".
    std::string token = std::to_string(game.CodeAt(row, column));
    if (game.grid().HasCage(row, column))
        token += 'c';
    if (game.grid().GetBubble(row, column))
        token += 'b';
    return token;
}

// Compares the axes separately, so a failure tells which one is off. The default of half a unit
// absorbs rounding when a box changes its parent.
void ExpectNear(Vec2 a, Vec2 b, float tolerance = 0.5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Follows one game from the dark board to lesson 1, the tap that ends it, lesson 2 and its button.
// The steps share one clock, so changing one RunFor shifts the later checks.
TEST(BoardLesson, LevelOneShowsTheTapAfterTwoSecondsThenTheGoals) {
    GameFixture game(LevelFile(1), FreshPlayer(1));
    TutorialManager& lessons = Lessons();
    // The board is dark at once and takes no tap while the lesson waits.
    ASSERT_NE(lessons.OverlaySprite(), nullptr);
    EXPECT_TRUE(lessons.OverlaySprite()->activeInHierarchy());
    // 1.9 s is just short of the two-second wait, and the further 0.2 s makes 2.1 s, just past it.
    // Together they pin the delay from both sides.
    game.RunFor(1.9);
    EXPECT_EQ(lessons.ShownLesson(), 0);
    game.RunFor(0.2);
    ASSERT_EQ(lessons.ShownLesson(), 1);
    EXPECT_EQ(lessons.ShownMessage(),
              "Tap on 2 or more adjacent cubes of the same color to pop them!");
    // Both cells stand in front of the overlay, every other piece behind it.
    const float overlay = lessons.OverlaySprite()->position().z;
    // Depth falls towards the viewer, so the order from front to back is highlighted pieces,
    // overlay, then the rest of the board. An overlay outside this range would cover the
    // highlighted cells or fail to darken the others.
    EXPECT_GT(overlay, TutorialManager::kHighlightDepth);
    EXPECT_LT(overlay, -6.0f);
    EXPECT_FLOAT_EQ(DepthAt(game, 2, 4), TutorialManager::kHighlightDepth);
    EXPECT_FLOAT_EQ(DepthAt(game, 3, 4), TutorialManager::kHighlightDepth);
    EXPECT_GT(DepthAt(game, 2, 3), overlay);
    // The hand stands below the first cell, in front of everything on the board.
    ASSERT_NE(lessons.Hand(), nullptr);
    EXPECT_TRUE(lessons.Hand()->activeInHierarchy());
    const Vec3 cell = Constants::GetBoardPosition(2, 4);
    // The hand is drawn 0.22 to the right of its target and 1.6 below it. The ability lesson
    // checks the same offsets against a button.
    EXPECT_NEAR(lessons.HandWorldPosition().x, cell.x + 0.22f, 1e-4);
    EXPECT_NEAR(lessons.HandWorldPosition().y, cell.y - 1.6f, 1e-4);
    EXPECT_FLOAT_EQ(lessons.HandWorldPosition().z, TutorialManager::kHandDepth);
    EXPECT_FALSE(Seen(game, 1));

    // No time is run between the press and the checks below, so the tap itself must store the
    // flag, close the lesson and drop the hand. The returned time serves only the failure message
    // further down.
    const double tapped = game.PressCell(2, 4);
    EXPECT_TRUE(Seen(game, 1));
    EXPECT_EQ(lessons.ShownLesson(), 0);
    EXPECT_EQ(lessons.Hand(), nullptr);
    // Brackets the gap between the two lessons: nothing yet after 0.65 s, the goals lesson by 0.75
    // s.
    game.RunFor(0.65);
    EXPECT_EQ(lessons.ShownLesson(), 0);
    game.RunFor(0.1);
    ASSERT_EQ(lessons.ShownLesson(), 2) << "at " << game.Time() - tapped;
    EXPECT_TRUE(game.world().Find("TutorialArrow")->activeInHierarchy());
    EXPECT_TRUE(lessons.continueButton->activeInHierarchy());
    // The goal icons lie in front of the interface overlay.
    EXPECT_EQ(lessons.OverlayUI()->parent(), lessons.requirementsRT.get());
    // Index 0 makes the overlay the first child, so the other children of the same parent are
    // drawn after it and stay visible.
    EXPECT_EQ(lessons.OverlayUI()->GetSiblingIndex(), 0);

    EXPECT_TRUE(game.Press("ButtonContinue"));
    EXPECT_TRUE(Seen(game, 2));
    EXPECT_EQ(lessons.ShownLesson(), 0);
    EXPECT_FALSE(lessons.tutorialMessageBox->activeSelf());
    // The message box must be hidden at once, but the arrow gets a moment to be removed before it
    // is looked up.
    game.RunFor(0.1);
    EXPECT_EQ(game.world().Find("TutorialArrow"), nullptr) << "the arrow goes for good";
    EXPECT_TRUE(game.RunUntilSettled());
    // The level starts with 20 moves, so 19 means that the tap cost one and the Continue button
    // none.
    EXPECT_EQ(game.MovesLeft(), 19);
}

// The interface overlay's bands, each as (x, y, width, height) on the canvas.
std::vector<float> Bands() {
    // Collects four numbers for each of four bands in a fixed order, 16 in all, so two layouts can
    // be compared with a single ==. A missing band throws, as a shorter list would only show up as
    // an unexplained mismatch.
    std::vector<float> out;
    for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
        GameObject* band = Lessons().OverlayUI()->Find(name);
        const auto* rect = band ? band->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect)
            throw std::runtime_error(std::string("no band ") + name);
        out.insert(out.end(), {rect->anchoredPosition().x, rect->anchoredPosition().y,
                               rect->sizeDelta().x, rect->sizeDelta().y});
    }
    return out;
}

// The expected layout comes from a second game that had the larger screen from the start, not from
// written-out numbers. A resized game has to reach exactly the same values.
TEST(BoardLesson, TheBandsFollowAScreenThatChangesItsSize) {
    GameOptions wide = FreshPlayer(1);
    wide.screenWidth = 1440;
    wide.screenHeight = 2400;
    std::vector<float> fresh;
    {
        // The inner scope ends the wide game before the next one is built; both are reached
        // through the same global manager instance.
        GameFixture game(LevelFile(1), wide);
        game.RunFor(0.5);
        fresh = Bands();
    }
    GameFixture game(LevelFile(1), FreshPlayer(1));
    game.RunFor(0.5);
    const std::vector<float> before = Bands();
    // Guards the final comparison: if both screen sizes gave equal bands, a layout that ignored
    // the resize would pass too.
    EXPECT_NE(before, fresh);
    // The dpi is carried over so that only the size changes.
    game.world().screen() = {wide.screenWidth, wide.screenHeight, game.world().screen().dpi};
    game.RunFor(0.1);
    EXPECT_EQ(Bands(), fresh);
}

// Lesson 2 is still unseen here, yet it must not appear, because it is started by lesson 1 ending
// and not by its own missing flag. The 3 s run is well past the two-second delay.
TEST(BoardLesson, AReplayAfterTheFirstLessonShowsNothing) {
    GameFixture game(LevelFile(1), FreshPlayer(1, {{"tutorial_seen_1", 1}}));
    game.RunFor(3);
    EXPECT_EQ(Lessons().ShownLesson(), 0);
    EXPECT_EQ(Lessons().OverlaySprite(), nullptr);
    game.Play(2, 4);
    game.RunFor(1);
    EXPECT_EQ(Lessons().ShownLesson(), 0) << "the goals lesson follows only the first";
    EXPECT_FALSE(Seen(game, 2));
    EXPECT_EQ(game.MovesLeft(), 19);
}

// Lesson 4 has no fixed start time: it waits for the booster that the tap of lesson 3 creates on
// the tapped cell, (3, 3).
TEST(BoardLesson, LevelTwoPointsAtTheRocketItsGroupMade) {
    GameFixture game(LevelFile(2), FreshPlayer(2));
    TutorialManager& lessons = Lessons();
    game.RunFor(2.05);
    ASSERT_EQ(lessons.ShownLesson(), 3);
    for (const Vec2& cell : TutorialManager::Cells(3))
        EXPECT_EQ(game.CodeAt(static_cast<int>(cell.x), static_cast<int>(cell.y)), 4);

    game.PressCell(3, 3);
    EXPECT_TRUE(Seen(game, 3));
    // 0.3 + 0.4 s for the blast and the fall, then 1.3 s while the booster is made.
    game.RunFor(1.9);
    EXPECT_EQ(lessons.ShownLesson(), 0);
    // The stages add up to 0.3 + 0.4 + 1.3 = 2.0 s. 1.9 s was just short of that, and this brings
    // the total to 2.05 s.
    game.RunFor(0.15);
    ASSERT_EQ(lessons.ShownLesson(), 4);
    const IShape* rocket = game.grid().GetShape(3, 3);
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->IsBooster());
    EXPECT_FLOAT_EQ(rocket->GetGameObject()->position().z, TutorialManager::kHighlightDepth);
    ASSERT_NE(lessons.Hand(), nullptr);
    EXPECT_TRUE(lessons.Hand()->activeInHierarchy());
    // This lesson is ended by tapping the rocket, so no button may offer another way out.
    EXPECT_FALSE(lessons.continueButton->activeSelf());

    EXPECT_TRUE(game.RunUntilSettled());
    game.PressCell(3, 3);
    EXPECT_TRUE(Seen(game, 4));
    EXPECT_EQ(lessons.Hand(), nullptr);
    EXPECT_EQ(lessons.ShownLesson(), 0);
    EXPECT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(game.MovesLeft(), 23);
}

// Cell (0, 1) is not brought forward. The 1.5 s after the press gives a blast time to show, so an
// unchanged board and 20 moves mean the tap was refused, not just delayed.
TEST(BoardLesson, OnlyTheCellsBroughtForwardTakeATap) {
    GameFixture game(LevelFile(1), FreshPlayer(1));
    game.RunFor(2.1);
    const std::string before = game.Board();
    game.PressCell(0, 1);
    game.RunFor(1.5);
    EXPECT_EQ(game.Board(), before);
    EXPECT_EQ(game.MovesLeft(), 20);
    EXPECT_EQ(Lessons().ShownLesson(), 1);
}

// Calls the handler directly, since lesson 1 is ended by a tap on the board. The press may be
// heard, but must not mark the lesson seen or lift the overlay.
TEST(BoardLesson, ContinueOnALessonWithoutItOnlyClicks) {
    GameFixture game(LevelFile(1), FreshPlayer(1));
    game.RunFor(2.1);
    const int clicks = game.SoundCount(static_cast<int>(GameSounds::buttonClick));
    Lessons().ButtonContinue();
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), clicks + 1);
    EXPECT_EQ(Lessons().ShownLesson(), 1);
    EXPECT_FALSE(Seen(game, 1));
    EXPECT_TRUE(Lessons().OverlaySprite()->activeInHierarchy());
}

// Plays level 1's board under number 7. The tap at (2, 4) is known to work there, and the lesson
// tied to that board must stay away because the number decides. ShownLesson() gives 0 for none, so
// lesson numbers start at 1.
TEST(BoardLesson, ALevelWithoutALessonShowsNoneAndTakesEveryTap) {
    // Level 7 teaches nothing, whatever its board holds.
    GameFixture game(LevelFile(1), FreshPlayer(7));
    game.RunFor(3);
    EXPECT_EQ(Lessons().ShownLesson(), 0);
    EXPECT_EQ(Lessons().OverlaySprite(), nullptr);
    game.Play(2, 4);
    EXPECT_EQ(game.MovesLeft(), 19);
    for (int lesson = 1; lesson <= TutorialManager::kLessonCount; ++lesson)
        EXPECT_FALSE(Seen(game, lesson)) << lesson;
}

TEST(AbilityLesson, LevelElevenOpensAtOnceThenPointsAtTheBox) {
    GameFixture game(LevelFile(11), FreshPlayer(11));
    TutorialManager& lessons = Lessons();
    const int height = game.world().screen().height;
    ASSERT_EQ(lessons.ShownLesson(), 11);
    EXPECT_NEAR(lessons.tutorialMessageBox->position().y, static_cast<float>(height / 8), 0.5f);
    EXPECT_TRUE(lessons.continueButton->activeInHierarchy());
    GameObject* box = lessons.abilityButtons[0].get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), lessons.canvasRT.get()) << "in front of the interface overlay";
    // Kept to prove that moving the box to another parent, now and again at the end, does not
    // shift it on screen.
    const Vec2 boxOnScreen = box->position().xy();
    // Nothing on the board takes a tap while the message waits for its button.
    game.PressCell(2, 5);
    game.RunFor(1);
    EXPECT_EQ(AbilityController::Instance()->IsUsingAbility(), false);

    EXPECT_TRUE(game.Press("ButtonContinue"));
    EXPECT_TRUE(Seen(game, 11));
    ASSERT_EQ(lessons.ShownLesson(), 12);
    EXPECT_EQ(lessons.ShownMessage(), "Let's try!");
    EXPECT_NEAR(lessons.tutorialMessageBox->position().y, static_cast<float>(height / 2), 0.5f);
    EXPECT_FALSE(lessons.continueButton->activeSelf());
    ExpectNear(box->position().xy(), boxOnScreen);
    // The box is placed in screen pixels and the hand in world units, so the box's position is
    // converted before the offsets are compared.
    const auto space = kit::CanvasSpace::Of(game.world());
    ASSERT_TRUE(space);
    const Vec3 button = space->ScreenToWorld(boxOnScreen);
    EXPECT_NEAR(lessons.HandWorldPosition().x, button.x + 0.22f, 1e-3);
    EXPECT_NEAR(lessons.HandWorldPosition().y, button.y - 1.6f, 1e-3);
    EXPECT_FLOAT_EQ(DepthAt(game, 2, 5), TutorialManager::kHighlightDepth);

    // The cell waits for the ability: a plain tap on it does nothing.
    const std::string before = game.Board();
    game.PressCell(2, 5);
    game.RunFor(1);
    EXPECT_EQ(game.Board(), before);
    // Choosing the ability first is what makes the same cell accept the tap it has just refused.
    AbilityController::Instance()->ButtonAbility(0);
    game.Play(2, 5, 3);
    EXPECT_TRUE(Seen(game, 12));
    EXPECT_EQ(lessons.ShownLesson(), 0);
    EXPECT_EQ(lessons.Hand(), nullptr);
    EXPECT_EQ(box->parent(), lessons.abilityButtonsParent.get());
    // The box must return to its old slot as well as its old parent, or the row of ability buttons
    // would change order.
    EXPECT_EQ(box->GetSiblingIndex(), 0);
    ExpectNear(box->position().xy(), boxOnScreen);
}

// Every lesson on its level: the cells it brings forward hold what its message names, and the
// player can do what it asks.
struct LessonLevel {
    int level;
    // The lesson the level opens with. On ability levels the highlighted cells, and so the tokens
    // below, belong to the next one, lesson + 1.
    int lesson;
    // The highlighted cells as Token() shows them, in the lesson's order; one for all alike.
    std::vector<std::string> tokens;
    // gtest finds this function by its name and uses it to print the parameter in failure
    // messages; without it the struct would appear as raw bytes.
    friend void PrintTo(const LessonLevel& c, std::ostream* os) { *os << "level " << c.level; }
};

class EveryLessonLevel : public ::testing::TestWithParam<LessonLevel> {};

// Runs one of three scripts by the kind of opening: read the message and use an ability, read it
// and press Continue, or tap the highlighted cells. They meet again at the end, where the lesson
// must be seen and closed and the level not lost.
TEST_P(EveryLessonLevel, HoldsWhatItsMessageNamesAndTakesWhatItAsks) {
    const LessonLevel& c = GetParam();
    GameFixture game(LevelFile(c.level), FreshPlayer(c.level));
    TutorialManager& lessons = Lessons();
    const TutorialManager::Opening opening = TutorialManager::LessonOfLevel(c.level);
    ASSERT_EQ(opening.lesson, c.lesson);
    // The message box shows its button by the lesson alone.
    EXPECT_EQ(opening.continueButton, TutorialManager::HasContinueButton(c.lesson));
    int shown = c.lesson;
    if (opening.step == TutorialManager::Step::Ability) {
        ASSERT_EQ(lessons.ShownLesson(), c.lesson);
        ASSERT_TRUE(game.Press("ButtonContinue"));
        shown = c.lesson + 1;
    } else {
        game.RunFor(2.05);
    }
    ASSERT_EQ(lessons.ShownLesson(), shown);
    const CellList& cells = TutorialManager::Cells(shown);
    ASSERT_FALSE(cells.empty());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(cells[i].x), column = static_cast<int>(cells[i].y);
        // Cells store the row in x and the column in y. A single token stands for the whole list;
        // otherwise there must be one per cell, as on level 5, where cell 0 shows "28" and cell 1
        // "29".
        EXPECT_EQ(Token(game, row, column), c.tokens[c.tokens.size() == 1 ? 0 : i])
            << "cell " << row << "," << column;
        // DepthAt needs a shape to read, so only occupied places are checked for depth.
        if (game.grid().GetPlaceStatus(row, column) == PlaceStatus::Occupied) {
            EXPECT_FLOAT_EQ(DepthAt(game, row, column), TutorialManager::kHighlightDepth);
        }
    }
    const int row = static_cast<int>(cells[0].x), column = static_cast<int>(cells[0].y);
    if (opening.step == TutorialManager::Step::Ability) {
        const int ability = lessons.AwaitedAbility();
        // Ability lessons come in pairs, a message and then a try, so the odd numbers 11, 13, 15,
        // 17 and 19 map to abilities 0 to 4. Lesson 15 gives (15 - 11) / 2 = 2.
        ASSERT_EQ(ability, (c.lesson - 11) / 2);
        AbilityController::Instance()->ButtonAbility(ability);
        game.PressCell(row, column);
    } else if (opening.continueButton) {
        // The lesson wants its message read: the board takes no tap meanwhile.
        const int moves = game.MovesLeft();
        game.PressCell(row, column);
        game.RunFor(1);
        EXPECT_EQ(game.MovesLeft(), moves);
        EXPECT_EQ(lessons.ShownLesson(), shown);
        EXPECT_TRUE(game.Press("ButtonContinue"));
    } else {
        // The highlighted cells are the group, or the boosters, the hand points at.
        EXPECT_TRUE(game.grid().GetShape(row, column)->IsBooster() ||
                    game.game().FindGroupOf(game.game().AllMatches(), row, column));
        game.PressCell(row, column);
    }
    EXPECT_TRUE(Seen(game, shown));
    EXPECT_EQ(lessons.ShownLesson(), 0);
    EXPECT_TRUE(game.RunUntilSettled(60));
    EXPECT_NE(game.State(), GameState::Over);
}

// Rows name only the lesson that opens a level. Follow-ups such as 2, 4 and 12 have no row,
// because they appear after another lesson in the same game.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLessonLevel,
                         ::testing::Values(LessonLevel{1, 1, {"2"}}, LessonLevel{2, 3, {"4"}},
                                           LessonLevel{3, 5, {"3"}}, LessonLevel{4, 7, {"5"}},
                                           LessonLevel{5, 9, {"28", "29"}},
                                           LessonLevel{6, 10, {"40"}}, LessonLevel{10, 21, {"38"}},
                                           LessonLevel{11, 11, {"38"}}, LessonLevel{14, 13, {"38"}},
                                           LessonLevel{19, 22, {"14"}}, LessonLevel{21, 15, {"38"}},
                                           LessonLevel{25, 17, {"0"}}, LessonLevel{27, 23, {"1c"}},
                                           LessonLevel{30, 19, {"3"}}, LessonLevel{33, 24, {"56"}},
                                           LessonLevel{51, 25, {"24"}}, LessonLevel{63, 26, {"4b"}},
                                           LessonLevel{72, 27, {"15"}}, LessonLevel{95, 28, {"6"}},
                                           LessonLevel{108, 31, {"14"}},
                                           LessonLevel{114, 29, {"19"}},
                                           LessonLevel{129, 30, {"7"}}),
                         [](const ::testing::TestParamInfo<LessonLevel>& info) {
                             // gtest needs test names that are unique and made of letters, digits
                             // or underscores, so a level number may stand in the table only once.
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace bonbrio::testing
