// The booster piece: how it is made, what it shows when it goes off, and its glow while it
// touches another booster.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "board/block_catalogue.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "boosters/booster_fixture.h"
#include "platform/anim/animator.h"

namespace bonbrio::testing {
namespace {

// One row of the creation table. The rockets and the bomb are given Purple, Red or Green but must
// report Yellow, which shows that the group's colour does not reach them.
struct MadeCase {
    const char* name;
    ShapeType colour;  // the creating group's
    BoosterType kind;
    int code;
    ShapeType type;  // the piece's
    GameSounds sound;
};

// GoogleTest finds this by its name and signature and prints the case's name instead of its raw
// bytes.
void PrintTo(const MadeCase& c, std::ostream* os) {
    *os << c.name;
}

class Made : public ::testing::TestWithParam<MadeCase> {};

// Calls CreateBooster directly, with no group and no tap, so what is checked comes from the
// creation alone.
TEST_P(Made, TheKindPicksTheTemplateAndOnlyAColourClearerTakesTheColour) {
    const MadeCase& p = GetParam();
    GameFixture game(Quiet());
    const int before = game.CodeAt(3, 3);
    // Counting from here leaves out any sound logged while the board was being set up.
    const std::size_t sounds = game.Sounds().size();
    IShape* piece = Boosters().CreateBooster(p.colour, p.kind, 3, 3);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GeneralTypeCode(), p.code);
    EXPECT_EQ(piece->Type(), p.type);
    EXPECT_TRUE(piece->IsBooster());
    const platform::Vec3 at = piece->GetGameObject()->position();
    const platform::Vec3 cell = Constants::GetBoardPosition(3, 3);
    EXPECT_FLOAT_EQ(at.x, cell.x);
    EXPECT_FLOAT_EQ(at.y, cell.y);
    // Depth has its own fixed value; x and y are the ones compared with the cell's position.
    EXPECT_FLOAT_EQ(at.z, -6);
    EXPECT_EQ(game.CodeAt(3, 3), before) << "the caller enters it into the grid";
    // This has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(game.Sounds().size(), sounds + 1);
    EXPECT_EQ(game.Sounds().back().sound, static_cast<int>(p.sound));
    EXPECT_FLOAT_EQ(game.Sounds().back().delay, 0.1f);
}

// The two colour clearers differ in nothing but the colour passed in, and their codes, 35 and 31,
// differ with it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Made,
    ::testing::Values(MadeCase{"PurpleColourClearer", ShapeType::Purple, BoosterType::DestroyAType,
                               35, ShapeType::Purple, GameSounds::createDestroyAType},
                      MadeCase{"YellowColourClearer", ShapeType::Yellow, BoosterType::DestroyAType,
                               31, ShapeType::Yellow, GameSounds::createDestroyAType},
                      MadeCase{"VerticalRocket", ShapeType::Purple, BoosterType::VerticalRocket,
                               kVerticalRocketCode, ShapeType::Yellow, GameSounds::createRocket},
                      MadeCase{"HorizontalRocket", ShapeType::Red, BoosterType::HorizontalRocket,
                               kHorizontalRocketCode, ShapeType::Yellow, GameSounds::createRocket},
                      MadeCase{"Bomb", ShapeType::Green, BoosterType::Bomb, kBombCode,
                               ShapeType::Yellow, GameSounds::createBomb}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoingOff, ABoosterLosesItsFlagAndGlowFirstThenPlaysItsStart) {
    BoardLayout layout = Quiet();
    // The two boosters stand side by side without cages, so they form a group and glow before
    // either goes off.
    SetCell(layout, 2, 2, "29");
    SetCell(layout, 2, 3, "33");
    GameFixture game(layout);
    Booster* rocket = BoosterAt(game, 2, 2);
    Booster* clearer = BoosterAt(game, 2, 3);
    ASSERT_TRUE(rocket->multiBoosterEffect->activeSelf()) << "the pair glows";
    // UseBooster is called on the piece itself, not through the controller. The flag and the glow
    // must be off as soon as it returns, with no frame in between.
    for (Booster* b : {rocket, clearer}) {
        b->UseBooster();
        EXPECT_FALSE(b->IsBooster());
        EXPECT_FALSE(b->multiBoosterEffect->activeSelf());
    }
    // The animator's state is read one frame later, after it has had a step to enter the new
    // state.
    game.run().Step();
    for (Booster* b : {rocket, clearer})
        EXPECT_EQ(b->GetGameObject()->GetComponent<platform::Animator>()->currentState(), "Start");
}

TEST(GoingOff, ABombHidesItsPictureAndShowsItsExplosion) {
    BoardLayout layout = Quiet();
    SetCell(layout, 2, 2, "30");
    GameFixture game(layout);
    Booster* bomb = BoosterAt(game, 2, 2);
    // The child is looked up before the firing so that the same object can be seen inactive first
    // and active afterwards.
    platform::GameObject* explosion = bomb->GetGameObject()->Find("Explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_FALSE(explosion->activeSelf());
    bomb->UseBooster();
    EXPECT_FALSE(bomb->IsBooster());
    // No frame is stepped after UseBooster, so the picture must vanish in the call itself and not
    // by a fade.
    EXPECT_EQ(bomb->GetSpriteRenderer()->color.a, 0);
    EXPECT_TRUE(explosion->activeSelf());
}

TEST(Glow, FollowsTheGroupsOfEachSettle) {
    // A caged rocket joins no group: the bomb beside it shows single until a sweep breaks the
    // cage; from the next settle on both glow.
    BoardLayout layout = Quiet();
    // Row 0 is the bottom row, so neither of the pair drops when pieces fall after the sweep. The
    // vertical rocket at (5, 3) shares column 3 with the cage.
    SetCell(layout, 0, 2, "30");
    SetCell(layout, 0, 3, "29c");
    SetCell(layout, 5, 3, "28");
    GameFixture game(layout);
    Booster* bomb = BoosterAt(game, 0, 2);
    Booster* rocket = BoosterAt(game, 0, 3);
    EXPECT_FALSE(bomb->multiBoosterEffect->activeSelf());
    EXPECT_FALSE(rocket->multiBoosterEffect->activeSelf());

    game.Play(5, 3);
    EXPECT_FALSE(game.grid().HasCage(0, 3));
    // Comparing pointers shows that the same rocket is still there and not a new piece with the
    // same code. The test stops here otherwise, since the next lines use that pointer.
    ASSERT_EQ(BoosterAt(game, 0, 3), rocket) << "the cage broke and the rocket stayed";
    EXPECT_TRUE(bomb->multiBoosterEffect->activeSelf());
    EXPECT_TRUE(rocket->multiBoosterEffect->activeSelf());
    EXPECT_EQ(bomb->SpriteName(), "Bomb");
}

TEST(Glow, ALoneBoosterShowsItsOwnPictureAgain) {
    BoardLayout layout = Quiet();
    SetCell(layout, 2, 2, "34");
    GameFixture game(layout);
    Booster* clearer = BoosterAt(game, 2, 2);
    // Puts a different picture on the clearer first; without this the checks below would pass even
    // if nothing were restored.
    clearer->SpriteChangeAnim("booster-2-icon#3");
    clearer->MultipleBoosterEffect(false);
    // Half a second of frames passes before the check, so the picture need not change back within
    // the call.
    game.RunFor(0.5);
    EXPECT_EQ(clearer->SpriteName(), "DestroyAType#3");
    // The name the piece reports and the sprite its renderer holds are checked separately, so
    // updating one without the other fails.
    EXPECT_EQ(SpriteNameOf(clearer->GetSpriteRenderer()->sprite->path), "DestroyAType#3");
    EXPECT_FALSE(clearer->multiBoosterEffect->activeSelf());
}

TEST(Tap, ALoneCagedBoosterDoesNotGoOff) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "29c");
    GameFixture game(layout);
    game.Play(4, 4);
    // The tap must not even break the booster's own cage. The sound count and the score then show
    // that nothing else was set off.
    EXPECT_TRUE(game.grid().HasCage(4, 4));
    EXPECT_TRUE(BoosterAt(game, 4, 4)->IsBooster());
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::useRocket)), 0);
    EXPECT_EQ(game.Score(), 0);
}

}  // namespace
}  // namespace bonbrio::testing
