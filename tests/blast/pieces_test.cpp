// A piece on its own: its travel waits the drop delay read when it was asked to move, a second
// request for the picture it is about to show starts no second change, a block already moving
// does not shake, and the way it leaves decides whether it counts for a goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "blast/utilities.h"
#include "board/basic_shape.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "boosters/booster.h"
#include "obstacles/obstacle_rules.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Tolerances and waits below are given in frames, because a change can only be seen at a step.
constexpr double kFrame = 1.0 / 60;

// Null for an empty cell or a piece that is no BasicShape. Callers use the result unchecked, so
// they must name a cell that holds one.
BasicShape* PieceAt(const GameFixture& game, int row, int column) {
    return dynamic_cast<BasicShape*>(game.grid().GetShape(row, column));
}

// The pair in the corner gives the board one colour group. Without it the board would shuffle
// itself and move the pieces under test.
BoardLayout Quiet() {
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    return layout;
}

// How each way of travelling moves a piece from (4, 4) to (2, 4): the wait before it, the
// length and easing of the move, and the depth it ends at.
struct TravelCase {
    const char* name;
    ChangePositionType type;
    // Kept apart from the wait, because a way of travelling may ignore the delay.
    float delay;  // the tap driver's drop delay when the move is asked
    float wait;   // what the piece waits before it moves
    float duration;
    platform::Ease ease;
    bool cellDepth;  // ends at the cell's depth, else keeps its own
};

void PrintTo(const TravelCase& c, std::ostream* os) {
    *os << c.name;
}

class Travel : public ::testing::TestWithParam<TravelCase> {};

// Follows the piece frame by frame and holds its progress against the easing curve, so a wrong
// wait, length or ease fails on the way even if the piece ends in the right place.
TEST_P(Travel, WaitsMovesWithItsEaseAndEndsAtItsDepth) {
    const TravelCase& c = GetParam();
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    const platform::Vec3 from = piece->gameObject()->position();
    const platform::Vec3 to = Constants::GetBoardPosition(2, 4);
    game.game().SetChangePositionDelay(c.delay);
    const double asked = game.Time();
    piece->ChangePosition(2, 4, c.type);
    // If the piece read the delay only when starting to move, it would now leave at once and break
    // the bounds below.
    game.game().SetChangePositionDelay(0);  // read when asked: a later change does not count
    EXPECT_EQ(piece->Row(), 2) << "the cell changes at once";
    // Progress along the way, allowing a frame and a half either side of each moment.
    const auto eased = [&](double since, double slack, float& lo, float& hi) {
        // Both start outside the range of the curves used, so the first sample replaces them.
        lo = 2, hi = -2;
        // Samples the whole window, not just its ends, because OutBounce and InBack turn back on
        // themselves. For Shuffle at 0.45 s with a slack of 0.025 s, the times 0.425 to 0.475 s
        // give a progress of about 0.42 to 0.58.
        for (int i = 0; i <= 12; ++i) {
            const double t = since - slack + 2 * slack * i / 12;
            // The clamp holds the progress at the start during the wait and at the end once the
            // move is over.
            const float v = platform::EaseValue(
                c.ease, static_cast<float>(std::clamp((t - c.wait) / c.duration, 0.0, 1.0)));
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    // Three extra frames let the move finish before the final position is checked.
    while (game.Time() - asked < c.wait + c.duration + 3 * kFrame) {
        game.run().Step();
        const double since = game.Time() - asked;
        const platform::Vec3 p = piece->gameObject()->position();
        // Works because rows 4 and 2 differ in height; a move within one row would divide by zero.
        // The column stays the same, so x must not change.
        const float progress = (p.y - from.y) / (to.y - from.y);
        float lo, hi;
        eased(since, 1.5 * kFrame, lo, hi);
        EXPECT_GE(progress, lo - 1e-3f) << "at " << since << " s";
        EXPECT_LE(progress, hi + 1e-3f) << "at " << since << " s";
        EXPECT_NEAR(p.x, to.x, 1e-5);
        // A piece that keeps its depth must do so during the whole move, not only at its end.
        if (!c.cellDepth) {
            EXPECT_FLOAT_EQ(p.z, from.z) << "at " << since << " s";
        }
    }
    EXPECT_NEAR(piece->gameObject()->position().y, to.y, 1e-5);
    // The depth of a cell in row 2 is 5 - 2 = 3.
    EXPECT_FLOAT_EQ(piece->gameObject()->position().z, c.cellDepth ? 5 - 2 : from.z);
}

using platform::Ease;
// CreateBooster is asked under the same 0.5 s delay as Drop but expects no wait, which shows that
// it ignores the delay. The names become test names, so they must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Pieces, Travel,
    ::testing::Values(
        // A drop asked while the delay is 0.5 s lands 0.9 s after the request.
        TravelCase{"Drop", ChangePositionType::Drop, 0.5f, 0.5f, 0.4f, Ease::OutBounce, true},
        TravelCase{"DropAtOnce", ChangePositionType::Drop, 0, 0, 0.4f, Ease::OutBounce, true},
        TravelCase{"Shuffle", ChangePositionType::Shuffle, 0.3f, 0.3f, 0.3f, Ease::Linear, true},
        TravelCase{"CreateBooster", ChangePositionType::CreateBooster, 0.5f, 0, 0.5f, Ease::InBack,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HintPicture, AskingTwiceForTheSamePictureStartsOneChange) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    game.game().SetChangePositionDelay(0.3f);
    piece->SpriteChangeAnim("booster-1-icon#2");
    piece->SpriteChangeAnim("booster-1-icon#2");
    EXPECT_EQ(piece->SpriteName(), "booster-1-icon#2") << "stored before it shows";
    // Just past the 0.3 s delay, so the change is under way. A second change started by the
    // repeated request would raise the count of tweens to two.
    game.RunFor(0.35);
    EXPECT_EQ(platform::Tweens().PlayingCount(), 1) << "one fade-in";
    EXPECT_EQ(SpriteNameOf(piece->GetSpriteRenderer()->sprite->path), "booster-1-icon#2");
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(piece->GetSpriteRenderer()->color.a, 1);
    piece->SpriteChangeAnim("booster-1-icon#2");
    // The delay is still 0.3 s, so a change wrongly started by this third request would have begun
    // by now.
    game.RunFor(0.4);
    EXPECT_EQ(platform::Tweens().PlayingCount(), 0) << "already shown: no change";
}

TEST(Shake, ABlockStillMovingDoesNotShake) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    // A move to its own cell still runs a tween of 0.3 s, which keeps the piece busy without
    // displacing it.
    piece->ChangePosition(4, 4, ChangePositionType::Shuffle);
    game.RunFor(0.1);
    ASSERT_TRUE(platform::Tweens().IsTweening(piece->gameObject()));
    // The sound stands for the shake: a refused shake must leave this count as it is.
    const int shakes = game.SoundCount(static_cast<int>(GameSounds::shakeBlock));
    Utilities::ShakeBlockAnim(piece->gameObject());
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::shakeBlock)), shakes);
    // 0.6 s after the request the move is over, so the same call now goes through.
    game.RunFor(0.5);
    Utilities::ShakeBlockAnim(piece->gameObject());
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::shakeBlock)), shakes + 1);
    // A quarter into the first swing: the full 20 degrees.
    game.RunFor(0.1);
    EXPECT_NEAR(piece->gameObject()->localRotation(), 20, 3);
    // 0.55 s after the shake began, rotation and scale must be back at rest, or later shakes would
    // start from a skewed piece.
    game.RunFor(0.45);
    EXPECT_FLOAT_EQ(piece->gameObject()->localRotation(), 0);
    EXPECT_EQ(piece->gameObject()->localScale(), platform::Vec3(1, 1, 1));
}

TEST(Leaving, ACubeToldNotToCountNeverReachesItsGoal) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "2");
    // The goal asks for five pieces of code 2, the code of the cube destroyed below. If that cube
    // counted, four would remain.
    layout.goals = {{2, 5}};
    GameFixture game(layout);
    BasicShape* piece = PieceAt(game, 4, 4);
    // Must come before the hit, since the piece decides while leaving whether it counts.
    piece->DontCheckRequirementWhenDestroy();
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    game.RunFor(2);
    EXPECT_EQ(game.Remaining(0), 5);
}

TEST(Leaving, ACubeMakingABoosterFadesEvenWithItsBurstAnimation) {
    GameFixture game(Quiet());
    BasicShape* piece = PieceAt(game, 4, 4);
    ASSERT_NE(piece->gameObject()->Find("DieAnim"), nullptr);
    // The reference turns false once the object is destroyed, so the end of the piece can be
    // checked without touching a dead pointer.
    const platform::Ref<platform::GameObject> object(piece->gameObject());
    // The last argument marks the cube as going into a booster. It then fades with its burst still
    // attached, whereas the same call with false detaches the burst.
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, true);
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
    // Held separately, because the burst leaves its parent and is destroyed at a time of its own.
    const platform::Ref<platform::GameObject> burstRef(burst);
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    // Checked without running a frame: the burst is detached, switched on and brought to its depth
    // within the call itself.
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FLOAT_EQ(burst->position().z, -9);
    game.RunFor(0.5);
    EXPECT_TRUE(burstRef) << "it outlives the piece";
    game.RunFor(1.0);
    EXPECT_FALSE(burstRef);
}

// Destroys a booster, a cracker, a toy and a cage together with delays of 0.2 and 0.1 s and checks
// them at four moments: just before 0.2 s, at 0.3 s, shortly before 0.6 s and at 0.6 s.
TEST(Leaving, EachKindLeavesWithItsSoundAndLayersAfterBothDelays) {
    BoardLayout layout = Quiet();
    SetCell(layout, 2, 2, "29");
    SetCell(layout, 3, 3, "38");
    SetCell(layout, 5, 5, "40");
    SetCell(layout, 6, 6, "3c");
    GameFixture game(layout);
    platform::GameObject* booster = game.grid().GetShape(2, 2)->GetGameObject();
    platform::GameObject* cage = game.grid().GetCage(6, 6);
    ASSERT_NE(cage, nullptr);
    ASSERT_EQ(booster->childCount(), 1);
    // References, since all four objects are gone by the end and the last checks ask exactly that.
    const std::vector<platform::Ref<platform::GameObject>> pieces{
        platform::Ref<platform::GameObject>(booster),
        platform::Ref<platform::GameObject>(game.grid().GetShape(3, 3)->GetGameObject()),
        platform::Ref<platform::GameObject>(game.grid().GetShape(5, 5)->GetGameObject()),
        platform::Ref<platform::GameObject>(cage)};
    // Skips the sounds already logged while the board was set up.
    const std::size_t heard = game.Sounds().size();
    const double start = game.Time();
    for (const auto& piece : pieces)
        piece->GetComponent<BasicShape>()->Destroy(0.2f, 0.1f, false);
    game.RunFor(0.2 - 2 * kFrame);
    EXPECT_EQ(booster->childCount(), 1) << "nothing changes before the first delay";
    // Brings the time to 0.3 s. The booster and the cage still exist until 0.6 s, so their raw
    // pointers may be used here.
    game.RunFor(0.1 + 2 * kFrame);
    EXPECT_EQ(booster->childCount(), 0) << "an unfired booster drops its first child";
    EXPECT_FLOAT_EQ(cage->Find("Lock")->GetComponent<platform::SpriteRenderer>()->color.a, 0);
    std::vector<std::pair<int, float>> sounds;
    for (std::size_t i = heard; i < game.Sounds().size(); ++i) {
        const auto& s = game.Sounds()[i];
        sounds.emplace_back(s.sound, s.delay);
        // The cracker sounds after the first delay, the toy at the moment of the call.
        const double at = s.sound == static_cast<int>(GameSounds::breakCracker) ? 0.2 : 0;
        EXPECT_NEAR(s.at - start, at, 1.5 * kFrame) << "sound " << s.sound;
    }
    // The list is compared whole and in order, so a sound from the booster or the cage up to this
    // point would fail it too.
    EXPECT_EQ(sounds, (std::vector<std::pair<int, float>>{
                          {static_cast<int>(GameSounds::cupcakeGirlSound), 0.0f},
                          {static_cast<int>(GameSounds::breakCracker), 0.0f}}))
        << "the cracker is heard as it breaks, not a second delay later";
    // Stops at 0.3 + 0.25 = 0.55 s, three frames short of the end; the next run covers those three
    // frames.
    game.RunFor(0.6 - 0.3 - 1.0 / 60 - 2 * kFrame);
    for (const auto& piece : pieces)
        EXPECT_TRUE(piece) << "before 0.2 + 0.3 + 0.1 s";
    game.RunFor(3 * kFrame);
    for (const auto& piece : pieces)
        EXPECT_FALSE(piece) << "after 0.2 + 0.3 + 0.1 s";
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
    // Checks the casts first, since the effects are read through these pointers.
    ASSERT_TRUE(a && b && lone);
    EXPECT_TRUE(a->multiBoosterEffect->activeSelf());
    EXPECT_TRUE(b->multiBoosterEffect->activeSelf());
    // The effect marks boosters that touch, and this one has only plain cubes around it.
    EXPECT_FALSE(lone->multiBoosterEffect->activeSelf());
    EXPECT_EQ(lone->SpriteName(), "VerticalRocket");
}

TEST(Character, CheersWhenABoosterFires) {
    BoardLayout layout = Quiet();
    SetCell(layout, 2, 2, "30");
    GameFixture game(layout);
    EXPECT_EQ(game.game().girlSkeletonIdleHappyAnim->CurrentAnimationName(), "Idle");
    // The cheer must start within the tap itself, as no frame runs before the next check, and be
    // over 1.5 s later.
    game.TapCell(2, 2);
    EXPECT_EQ(game.game().girlSkeletonIdleHappyAnim->CurrentAnimationName(), "happy");
    game.RunFor(1.5);
    EXPECT_EQ(game.game().girlSkeletonIdleHappyAnim->CurrentAnimationName(), "Idle");
}

TEST(PointsPopUp, AGainWhileTheLastOneShowsIsNotShownItself) {
    GameFixture game(Quiet());
    platform::Text* text = game.game().pointAnimText.get();
    // Points grow with the square of the cells: 25 for one, 25 * 2 * 2 = 100 for two.
    game.game().ReArrangeBoard({{8, 7}}, false, 0);  // 25 points
    game.RunFor(0.35);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->text, "+25");
    game.game().ReArrangeBoard({{8, 7}, {8, 8}}, false, 0);  // 100 points, 0.35 s later
    // The first gain is now 0.7 s old and still on show, so the second must not replace its text.
    game.RunFor(0.35);
    EXPECT_EQ(text->text, "+25");
    // At 1.1 s the text is hidden again, which lets the next gain show itself.
    game.RunFor(0.4);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    game.game().ReArrangeBoard({{8, 7}, {8, 8}}, false, 0);
    game.RunFor(0.35);
    EXPECT_EQ(text->text, "+100");
    // 25 + 100 + 100: the gain that was not shown still counts in the score.
    EXPECT_EQ(game.Score(), 225);
}

}  // namespace
}  // namespace bonbrio::testing
