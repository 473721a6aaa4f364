// A piece on its own: its travel waits the drop delay read when it was asked to move, a second
// request for the picture it is about to show starts no second change, a block already moving
// does not shake, and the way it leaves decides whether it counts for a goal.

#include <gtest/gtest.h>

#include "blast/basic_shape.h"
#include "blast/game_sounds.h"
#include "blast/utilities.h"
#include "board/constants.h"
#include "boosters/booster.h"
#include "platform/tween/tween_manager.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

BasicShape* PieceAt(const GameFixture& game, int row, int column) {
    return dynamic_cast<BasicShape*>(game.grid().GetShape(row, column));
}

BoardLayout Quiet() {
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    return layout;
}

TEST(Travel, ADropWaitsTheDelayItWasAskedWithThenFallsForPointFourSeconds) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    const platform::Vec3 from = piece->gameObject()->position();
    const platform::Vec3 to = Constants::GetBoardPosition(2, 4);
    game.game().SetChangePositionDelay(0.5f);
    const double asked = game.Time();
    piece->ChangePosition(2, 4, ChangePositionType::Drop);
    game.game().SetChangePositionDelay(0);  // read when asked: a later change does not count
    EXPECT_EQ(piece->Row(), 2) << "the cell changes at once";
    double started = -1, landed = -1;
    game.run().RunUntil(
        [&] {
            const platform::Vec3 p = piece->gameObject()->position();
            if (started < 0 && !(p == from))
                started = game.Time();
            if (landed < 0 && (p - to).Length() < 1e-4f)
                landed = game.Time();
            return landed >= 0;
        },
        3);
    EXPECT_NEAR(started - asked, 0.5 + kFrame, 1.5 * kFrame);
    EXPECT_NEAR(landed - asked, 0.9, 2 * kFrame);
    EXPECT_FLOAT_EQ(piece->gameObject()->position().z, 5 - 2) << "the cell's depth";
}

TEST(HintPicture, AskingTwiceForTheSamePictureStartsOneChange) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    game.game().SetChangePositionDelay(0.3f);
    piece->SpriteChangeAnim("booster-1-icon#2");
    piece->SpriteChangeAnim("booster-1-icon#2");
    EXPECT_EQ(piece->SpriteName(), "booster-1-icon#2") << "stored before it shows";
    game.RunFor(0.35);
    EXPECT_EQ(platform::Tweens().PlayingCount(), 1) << "one fade-in";
    EXPECT_EQ(SpriteNameOf(piece->GetSpriteRenderer()->sprite->path), "booster-1-icon#2");
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(piece->GetSpriteRenderer()->color.a, 1);
    piece->SpriteChangeAnim("booster-1-icon#2");
    game.RunFor(0.4);
    EXPECT_EQ(platform::Tweens().PlayingCount(), 0) << "already shown: no change";
}

TEST(Shake, ABlockStillMovingDoesNotShake) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    piece->ChangePosition(4, 4, ChangePositionType::Shuffle);
    game.RunFor(0.1);
    ASSERT_TRUE(platform::Tweens().IsTweening(piece->gameObject()));
    const int shakes = game.SoundCount(static_cast<int>(GameSounds::shakeBlock));
    Utilities::ShakeBlockAnim(piece->gameObject());
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::shakeBlock)), shakes);
    game.RunFor(0.5);
    Utilities::ShakeBlockAnim(piece->gameObject());
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::shakeBlock)), shakes + 1);
    // A quarter into the first swing: the full 20 degrees.
    game.RunFor(0.1);
    EXPECT_NEAR(piece->gameObject()->localRotation(), 20, 3);
    game.RunFor(0.45);
    EXPECT_FLOAT_EQ(piece->gameObject()->localRotation(), 0);
    EXPECT_EQ(piece->gameObject()->localScale(), platform::Vec3(1, 1, 1));
}

TEST(Leaving, ACubeToldNotToCountNeverReachesItsGoal) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "2");
    layout.goals = {{2, 5}};
    GameFixture game(layout);
    BasicShape* piece = PieceAt(game, 4, 4);
    piece->DontCheckRequirementWhenDestroy();
    game.grid().DestroyShape(4, 4, 0, 0, false);
    game.RunFor(2);
    EXPECT_EQ(game.Remaining(0), 5);
}

TEST(Leaving, ACubeMakingABoosterFadesEvenWithItsBurstAnimation) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    ASSERT_NE(piece->gameObject()->Find("DieAnim"), nullptr);
    const platform::Ref<platform::GameObject> object(piece->gameObject());
    game.grid().DestroyShape(4, 4, 0, 0, true);
    game.RunFor(0.15);
    EXPECT_NE(object->Find("DieAnim"), nullptr) << "the burst stays hidden on the piece";
    EXPECT_LT(piece->GetSpriteRenderer()->color.a, 1);
    game.RunFor(0.3);
    EXPECT_FALSE(object) << "gone after its fade";
}

TEST(Leaving, ABlastedCubeBurstsInItsDetachedAnimation) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    platform::GameObject* burst = piece->gameObject()->Find("DieAnim");
    const platform::Ref<platform::GameObject> burstRef(burst);
    game.grid().DestroyShape(4, 4, 0, 0, false);
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FLOAT_EQ(burst->position().z, -9);
    game.RunFor(0.5);
    EXPECT_TRUE(burstRef) << "it outlives the piece";
    game.RunFor(1.0);
    EXPECT_FALSE(burstRef);
}

TEST(Boosters, TouchingBoostersGlowAndALoneOneDoesNot) {
    BoardLayout layout = Quiet();
    SetCell(layout, 2, 2, "29");
    SetCell(layout, 2, 3, "30");
    SetCell(layout, 6, 6, "28");
    GameFixture game(layout);
    auto* a = dynamic_cast<Booster*>(game.grid().GetShape(2, 2));
    auto* b = dynamic_cast<Booster*>(game.grid().GetShape(2, 3));
    auto* lone = dynamic_cast<Booster*>(game.grid().GetShape(6, 6));
    ASSERT_TRUE(a && b && lone);
    EXPECT_TRUE(a->multiBoosterEffect->activeSelf());
    EXPECT_TRUE(b->multiBoosterEffect->activeSelf());
    EXPECT_FALSE(lone->multiBoosterEffect->activeSelf());
    EXPECT_EQ(lone->SpriteName(), "VerticalRocket");
}

TEST(Character, CheersWhenABoosterFires) {
    BoardLayout layout = Quiet();
    SetCell(layout, 2, 2, "30");
    GameFixture game(layout);
    EXPECT_EQ(game.game().girlSkeletonIdleHappyAnim->CurrentAnimationName(), "Idle");
    game.TapCell(2, 2);
    EXPECT_EQ(game.game().girlSkeletonIdleHappyAnim->CurrentAnimationName(), "happy");
    game.RunFor(1.5);
    EXPECT_EQ(game.game().girlSkeletonIdleHappyAnim->CurrentAnimationName(), "Idle");
}

TEST(PointsPopUp, AGainWhileTheLastOneShowsIsNotShownItself) {
    GameFixture game(Quiet());
    platform::Text* text = game.game().pointAnimText.get();
    game.game().ReArrangeBoard({{8, 7}}, false, 0);  // 25 points
    game.RunFor(0.35);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->text, "+25");
    game.game().ReArrangeBoard({{8, 7}, {8, 8}}, false, 0);  // 100 points, 0.35 s later
    game.RunFor(0.35);
    EXPECT_EQ(text->text, "+25");
    game.RunFor(0.4);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    game.game().ReArrangeBoard({{8, 7}, {8, 8}}, false, 0);
    game.RunFor(0.35);
    EXPECT_EQ(text->text, "+100");
    EXPECT_EQ(game.Score(), 225);
}

}  // namespace
}  // namespace bonbrio::testing
