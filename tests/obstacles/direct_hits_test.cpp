// Direct hits in the running scene: a rocket through a row of every obstacle, a cage taking
// the hit before the bubble, the surprise box's fifteen contents, and the layers of a block
// leaving with it when it breaks.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "obstacles/macaron.h"
#include "obstacles/obstacle_fixture.h"
#include "obstacles/obstacle_rules.h"
#include "obstacles/surprise_box.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_manager.h"

namespace bonbrio::testing {
namespace {

// Strikes pieces on a board, mostly by calling ObstacleRules directly, and checks which layer
// takes the hit, which sound is asked for and with what delay, and whether a block's layers fade
// with it. Effects made within the call, such as a freed cell or a requested sound, are read at
// once; destroyed pieces and pictures need RunFor or Step first. Pieces are held by ShapeRef,
// which tests false once the piece is gone, even if its cell has been filled again.
int Sound(GameSounds s) {
    return static_cast<int>(s);
}

TEST(RocketRow, EachObstacleTakesADirectHitByItsOwnRule) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 0, 0, "2");  // a group, so the board never shuffles
    SetCell(layout, 0, 1, "2");
    // Row 4: rocket, macaron with a topping, wrapped candy, windmill, toy under a bubble, caged
    // cube, praline, cracker under a bubble, cotton candy.
    const char* row[] = {"29", "14", "56", "15", "40b", "1c", "7", "38b", "6"};
    for (int c = 0; c < 9; ++c)
        SetCell(layout, 4, c, row[c]);
    GameFixture game(WithToppings(layout, {{4, 1, 1}}));
    std::vector<ShapeRef> pieces;
    for (int c = 0; c < 9; ++c)
        pieces.emplace_back(game.grid().GetShape(4, c));

    game.Play(4, 0, 3);
    ASSERT_TRUE(pieces[1]);
    EXPECT_EQ(LayersLeft(pieces[1].get()), 0) << "the macaron lost its topping";
    ASSERT_TRUE(pieces[2]);
    EXPECT_EQ(LayersLeft(pieces[2].get()), 0) << "the candy is unwrapped";
    ASSERT_TRUE(pieces[3]);
    // A windmill has five wings to show, so 5 layers left means the rocket did nothing to it.
    EXPECT_EQ(LayersLeft(pieces[3].get()), 5) << "the windmill shows no wing";
    // The two bubbles end differently: the toy's bubble pops and the toy stays, while the cracker
    // breaks and its bubble remains on the cell.
    EXPECT_TRUE(pieces[4]) << "the toy stays";
    EXPECT_EQ(game.grid().GetBubble(4, 4), nullptr) << "its bubble popped";
    EXPECT_TRUE(pieces[5]) << "the caged cube stays";
    EXPECT_FALSE(game.grid().HasCage(4, 5));
    EXPECT_FALSE(pieces[6]) << "the praline breaks";
    EXPECT_FALSE(pieces[7]) << "the cracker breaks";
    EXPECT_NE(game.grid().GetBubble(4, 7), nullptr) << "the cracker's bubble stays";
    EXPECT_FALSE(pieces[8]) << "the cotton candy is gone";
    EXPECT_EQ(LiveCottonCandies(game), 0);
}

TEST(Overlays, ACageTakesTheHitFirstThenTheBubblePopsWithThePiece) {
    BoardLayout layout = BoardWithout({});
    SetCell(layout, 4, 4, "2cb");
    SetCell(layout, 0, 0, "0");  // a group, so the board never shuffles
    SetCell(layout, 0, 1, "0");
    GameFixture game(layout);
    const ShapeRef cube = game.grid().GetShape(4, 4);
    // Held on its own, because the grid gives up the cage in the hit, while the picture lives on
    // until the 0.3 second delay has passed.
    platform::Ref<platform::GameObject> cage = game.grid().GetCage(4, 4);

    ObstacleRules(game.grid()).DestroyShape(4, 4, 0.3f, 0, false);
    EXPECT_FALSE(game.grid().HasCage(4, 4)) << "the cell is free at once";
    EXPECT_TRUE(cage) << "the cage's picture goes after the delay";
    EXPECT_EQ(game.SoundCount(Sound(GameSounds::breakCage)), 1);
    EXPECT_FLOAT_EQ(game.Sounds().back().delay, 0.3f);
    // 0.4 seconds outlast the cage's 0.3 delay. Cube and bubble must still be there and no pop
    // heard, which shows that one hit does not pass through the cage to what lies under it.
    game.RunFor(0.4);
    EXPECT_FALSE(cage);
    EXPECT_TRUE(cube);
    EXPECT_NE(game.grid().GetBubble(4, 4), nullptr);
    EXPECT_EQ(game.SoundCount(Sound(GameSounds::bubblePop)), 0);

    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    game.RunFor(0.5);
    EXPECT_EQ(game.grid().GetBubble(4, 4), nullptr);
    EXPECT_EQ(game.SoundCount(Sound(GameSounds::bubblePop)), 1);
    EXPECT_FALSE(cube);
}

// --- What each hit is heard as, and when ---------------------------------------------------

enum class Hit { Direct, BlueStrike };

// One row of the table: the piece in the middle, the way it is struck and the sound expected.
// toppings matters for macarons; the rows without toppings give 0.
struct HitSound {
    const char* name;
    std::string token;  // the cell (4, 4), as in BoardLayout
    int toppings;
    Hit hit;
    GameSounds sound;
    bool atOnce;  // heard at once instead of when the piece bursts
};

void PrintTo(const HitSound& h, std::ostream* os) {
    *os << h.name;
}

class HitSounds : public ::testing::TestWithParam<HitSound> {};

TEST_P(HitSounds, EachHitIsHeardOnceWhenItsPieceBursts) {
    const HitSound& h = GetParam();
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, h.token);
    SetCell(layout, 0, 0, "2");  // a group, so the board never shuffles
    SetCell(layout, 0, 1, "2");
    GameFixture game(WithToppings(layout, {{4, 4, h.toppings}}));
    const std::size_t before = game.Sounds().size();
    constexpr float kPre = 0.35f;
    // Direct hits the piece itself; BlueStrike gives it the strike of a blue group bursting beside
    // it, without needing such a group on the board.
    if (h.hit == Hit::Direct)
        ObstacleRules(game.grid()).DestroyShape(4, 4, kPre, 0, false);
    else
        ObstacleRules(game.grid()).CheckForElements(4, 4, ShapeType::Blue, kPre, 0);
    // No time runs between the hit and this check, so the sound must be requested in the call,
    // with the wait passed as its delay: 0.35 for pieces that burst, 0 for those marked atOnce.
    ASSERT_EQ(game.Sounds().size(), before + 1) << "one sound, asked for in the hit itself";
    EXPECT_EQ(game.Sounds().back().sound, Sound(h.sound));
    EXPECT_FLOAT_EQ(game.Sounds().back().delay, h.atOnce ? 0 : kPre);
}

// The windmill is struck as by a blue group, since a direct hit leaves it as it is. For the caged
// macaron the one sound expected is the cage's, because its toppings are not reached.
INSTANTIATE_TEST_SUITE_P(
    Table, HitSounds,
    ::testing::Values(
        HitSound{"CottonCandy", "6", 0, Hit::Direct, GameSounds::cottonCandy, false},
        HitSound{"CottonCandyBesideAGroup", "6", 0, Hit::BlueStrike, GameSounds::cottonCandy,
                 false},
        HitSound{"BubbleOnACube", "1b", 0, Hit::Direct, GameSounds::bubblePop, false},
        HitSound{"BubbleOnAToy", "40b", 0, Hit::Direct, GameSounds::bubblePop, false},
        HitSound{"Cage", "1c", 0, Hit::Direct, GameSounds::breakCage, false},
        HitSound{"CageBesideAGroup", "14c", 2, Hit::BlueStrike, GameSounds::breakCage, false},
        HitSound{"BareMacaron", "14", 0, Hit::Direct, GameSounds::breakMacaron, false},
        HitSound{"BareColouredMacaron", "25", 0, Hit::Direct, GameSounds::breakMacaron, false},
        HitSound{"WrappedCandy", "56", 0, Hit::Direct, GameSounds::wrappedCandyUnwrap, true},
        HitSound{"Windmill", "15", 0, Hit::BlueStrike, GameSounds::windMill, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Reds and yellows are left out of the rest of the board, so the pairs on either side are separate
// groups. The red tap spends its strike on the cage, and the yellow tap then meets an uncaged
// candy and unwraps it.
TEST(Overlays, ACagedBlockBesideAGroupOnlyLosesItsCageAndThenJoinsPlay) {
    BoardLayout layout = BoardWithout({0, 2});
    SetCell(layout, 4, 4, "56c");
    SetCell(layout, 4, 5, "2");
    SetCell(layout, 4, 6, "2");
    SetCell(layout, 4, 3, "0");  // a second group on the other side for the next move
    SetCell(layout, 4, 2, "0");
    GameFixture game(layout);
    auto* candy = dynamic_cast<WrappedCandy*>(game.grid().GetShape(4, 4));
    game.Play(4, 5);
    EXPECT_FALSE(game.grid().HasCage(4, 4));
    EXPECT_TRUE(candy->IsWrapped());
    game.Play(4, 3);
    EXPECT_FALSE(candy->IsWrapped());
}

TEST(SurpriseDraws, EachOfTheFifteenContentsComesUpAsOftenAndNothingElse) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, "18");
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2");
    GameFixture game(layout);
    constexpr int kDraws = 900;
    std::map<int, int> drawn;
    for (int i = 0; i < kDraws; ++i) {
        const int sounds = static_cast<int>(game.Sounds().size());
        ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
        ASSERT_EQ(static_cast<int>(game.Sounds().size()), sounds) << "a box opens silently";
        // The content is in the cell within the same call, so it can be read without running the
        // scene.
        ASSERT_EQ(game.grid().GetPlaceStatus(4, 4), PlaceStatus::Occupied);
        ++drawn[game.CodeAt(4, 4)];
        // Clear the cell for the next box: whatever came out leaves without a hit.
        IShape* content = game.grid().GetShape(4, 4);
        content->DontCheckRequirementWhenDestroy();
        content->Destroy(0, 0, false);
        // Destroying the piece directly goes round ObstacleRules, so the cell is marked empty by
        // hand before the next box is made in it.
        game.grid().SetPlaceStatus(4, 4, PlaceStatus::Empty);
        game.game().CreateShape(4, 4, 18);
        if (i % 100 == 99)
            game.RunFor(0.5);
    }
    const std::array<int, 15> contents = SurpriseBox().surpriseTypeCodes;
    // Exactly 15 different codes may turn up. Together with the loop, which needs a fair count for
    // each listed code, this rules out any content outside the list.
    ASSERT_EQ(drawn.size(), contents.size());
    for (int code : contents) {
        // 60 expected of each; four standard deviations either way.
        const double p = 1.0 / 15, sd = std::sqrt(kDraws * p * (1 - p));
        // With p = 1/15 the standard deviation is sqrt(900 x 1/15 x 14/15), about 7.5, so counts
        // from 31 to 89 pass.
        EXPECT_NEAR(drawn[code], kDraws * p, 4 * sd) << "code " << code;
    }
}

// The piece's own picture, and every layer drawn over it, as opaque as the piece.
void ExpectLayersFollow(platform::GameObject* piece,
                        const std::vector<platform::GameObject*>& layers, const char* when) {
    const float alpha = piece->GetComponent<platform::SpriteRenderer>()->color.a;
    for (platform::GameObject* layer : layers)
        EXPECT_FLOAT_EQ(layer->GetComponent<platform::SpriteRenderer>()->color.a, alpha) << when;
}

TEST(Looks, ABreakingWindmillTakesItsWingsAlong) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, "15");
    SetCell(layout, 4, 3, "2");
    SetCell(layout, 4, 2, "2");
    GameFixture game(layout);
    auto* windmill = dynamic_cast<Windmill*>(game.grid().GetShape(4, 4));
    std::vector<platform::GameObject*> wings;
    for (int i = 0; i < 4; ++i) {
        // Switching the wings on by hand saves four moves; the red tap below then supplies the
        // fifth and the windmill breaks.
        windmill->wings[i]->SetActive(true);  // four wings shown, red to come
        wings.push_back(windmill->wings[i].get());
    }
    wings.push_back(windmill->wings[4].get());
    platform::GameObject* body = windmill->gameObject();
    game.TapCell(4, 3);
    // Three frames catch the windmill partway through its fade. The body's alpha must already be
    // below 1, or equal alphas would prove nothing.
    game.run().Step(3);
    ASSERT_TRUE(windmill->IsDying());
    EXPECT_TRUE(windmill->wings[4]->activeSelf()) << "the red wing shows as it breaks";
    EXPECT_LT(body->GetComponent<platform::SpriteRenderer>()->color.a, 1);
    ExpectLayersFollow(body, wings, "while it breaks");
}

TEST(Looks, AMacaronsToppingAndAWrappedCandysLooksFadeWithThePiece) {
    BoardLayout layout = BoardWithout({});
    SetCell(layout, 4, 4, "14");
    SetCell(layout, 6, 6, "56");
    GameFixture game(WithToppings(layout, {{4, 4, 2}}));
    auto* macaron = dynamic_cast<Macaron*>(game.grid().GetShape(4, 4));
    auto* candy = dynamic_cast<WrappedCandy*>(game.grid().GetShape(6, 6));
    // Fade both pieces as their deaths do, and check every frame of the fade.
    platform::Tweens().Fade(macaron->gameObject(), 0, 0.3f);
    platform::Tweens().Fade(candy->gameObject(), 0, 0.3f);
    // Twenty frames reach past the 0.3 second fade, as the final alpha of 0 confirms, so the
    // comparison covers it to the end.
    for (int frame = 0; frame < 20; ++frame) {
        game.run().Step();
        ExpectLayersFollow(macaron->gameObject(), {macaron->toppingSR->gameObject()}, "macaron");
        ExpectLayersFollow(candy->gameObject(), {candy->wrap.get(), candy->candy.get()}, "candy");
    }
    EXPECT_FLOAT_EQ(macaron->toppingSR->color.a, 0);
}

}  // namespace
}  // namespace bonbrio::testing
