// Goals count down when a collected piece's flight reaches its icon, not when the piece goes;
// the level is won once, at the arrival that meets the last goal. The score bar places its
// star markers by the level's thresholds and shows each star once it is earned.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/constants.h"
#include "board/game_sounds.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Copies in flight are direct children of the canvas named UIBlock, so the count is a snapshot of
// how many are in the air in the current frame.
int Flying(GameFixture& game) {
    int n = 0;
    for (auto* child : game.world().Find("Canvas")->children())
        n += child->name() == "UIBlock";
    return n;
}

// Compares whole lines, so a longer line that merely contains the text does not count.
int LogCount(const platform::LogCapture& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log.lines())
        n += l == line;
    return n;
}

// Red cubes in a row at the bottom, the rest without groups; a yellow pair at the top keeps
// the board from shuffling.
BoardLayout Reds(int count, std::map<int, int> goals) {
    BoardLayout layout = NoGroups();
    for (int c = 0; c < count; ++c)
        SetCell(layout, 0, c, "2");
    // Row 1 of the pattern starts 3 4 5 1 2: keep red off it above the group.
    SetCell(layout, 1, 4, "4");
    // The pair stands in columns 7 and 8, clear of the red columns 0 to count - 1, so the blast
    // under test does not move it.
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    layout.goals = std::move(goals);
    return layout;
}

TEST(GoalFlight, EveryRequiredPieceFliesAndTheGoalCountsAtArrival) {
    platform::LogCapture log;
    // Four reds for a goal of three: the surplus piece shows that a goal stops at zero and that
    // its completion is reported once.
    GameFixture game(Reds(4, {{2, 3}}));
    // Sounds are compared with a count taken before the tap, so anything played while the board
    // started does not matter.
    const int completes = game.SoundCount(static_cast<int>(GameSounds::reqComplete));
    game.TapCell(0, 0);
    // The cubes are still required when they go: none fades, all four fly.
    game.RunFor(0.1);
    EXPECT_EQ(Flying(game), 4);
    EXPECT_EQ(game.Remaining(0), 3) << "nothing arrived yet";
    // 0.55 s after the tap, just short of the shortest flight.
    game.RunFor(0.45);
    EXPECT_EQ(game.Remaining(0), 3) << "the shortest flight lasts 0.6 s";
    // 1.15 s after the tap, later than the longest flight of about 1 s, so the fourth piece has
    // landed on a goal already met.
    game.RunFor(0.6);
    EXPECT_EQ(Flying(game), 0);
    EXPECT_EQ(game.Remaining(0), 0) << "never below zero";
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::reqComplete)), completes + 1);
    EXPECT_TRUE(game.goals().reqTicks[0]->activeSelf());
    EXPECT_FALSE(game.goals().reqAmountTexts[0]->gameObject()->activeSelf());
    EXPECT_EQ(game.State(), GameState::Success);
    EXPECT_EQ(LogCount(log, "Level success..."), 1);
}

// Distance of p from the straight segment a-b, on the screen plane.
float OffLine(platform::Vec3 p, platform::Vec3 a, platform::Vec3 b) {
    // Projects p onto the line and measures to the nearest point of the segment. For a = (0, 0), b
    // = (10, 0), p = (5, 3) gives t = 0.5 and distance 3; p = (14, 3) gives t = 1.4, clamped to 1,
    // and distance 5.
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // When a and b coincide there is no direction to divide by; t = 0 then measures the distance
    // to a.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

TEST(GoalFlight, ACopyFliesABentPathFromThePieceAndItsBurstLandsBehindTheIcon) {
    // Two reds for a goal of three leave the goal open, so the level does not end while the
    // flights and bursts are watched.
    GameFixture game(Reds(2, {{2, 3}}));
    platform::GameObject* icon = game.goals().reqImages[0]->gameObject();
    const platform::Vec3 iconStart = icon->position();
    const int sends = game.SoundCount(static_cast<int>(GameSounds::sendReqToPlace));
    // Taken before the tap, while the two cubes still lie in their cells.
    const platform::Vec2 pieces[2] = {game.CellScreen(0, 0), game.CellScreen(0, 1)};
    auto NearestPiece = [&](platform::Vec3 q) {
        float nearest = 1e9f;
        for (platform::Vec2 p : pieces)
            nearest = std::min(nearest, std::hypot(q.x - p.x, q.y - p.y));
        return nearest;
    };
    game.TapCell(0, 0);

    // What is known of one copy. The reference shows when the object is gone, and gone stays -1
    // while the copy is in the air.
    struct Flight {
        platform::Ref<platform::GameObject> copy;
        platform::Vec3 first;
        float bend = 0;
        double born = 0, gone = -1;
    };
    std::vector<Flight> flights;
    const platform::Vec3 moved = iconStart + platform::Vec3{-40, 25, 0};
    int landed = 0;
    double lastLanding = 0;
    // The game is stepped frame by frame because the path, the landing and the burst can each be
    // seen only at certain moments.
    for (int frame = 0; frame < 150; ++frame) {
        game.run().Step();
        for (auto* child : game.world().Find("Canvas")->children()) {
            if (child->name() != "UIBlock")
                continue;
            // A copy is new if no recorded flight points at it. Its position is first read after
            // the frame that made it, which is why the check on the start point allows 5 units.
            bool known = false;
            for (const Flight& f : flights)
                known |= f.copy.get() == child;
            if (!known)
                flights.push_back({platform::Ref<platform::GameObject>(child), child->position(), 0,
                                   game.Time()});
        }
        bool arrived = false;
        for (Flight& f : flights) {
            if (f.gone >= 0)
                continue;
            // An object marked for destruction may still be reachable for the rest of the frame;
            // it counts as arrived already.
            if (!f.copy || f.copy->IsDestroyPending()) {
                f.gone = game.Time();
                arrived = true;
                continue;
            }
            // Keeps the largest distance from the straight line to the icon's old place. A
            // straight flight would leave this near zero.
            f.bend = std::max(f.bend, OffLine(f.copy->position(), f.first, iconStart));
        }
        // Once both are in the air the icon moves: the bursts must land where it is then.
        if (flights.size() == 2 && icon->position() == iconStart)
            icon->SetPosition(moved);
        // Bursts are examined just in frames where a copy has landed; between landings there is
        // nothing new to check.
        if (!arrived)
            continue;
        int bursts = 0;
        for (auto* child : icon->parent()->children()) {
            if (child->name() != "CollectedToGoal" || NearestPiece(child->position()) < 1)
                continue;  // the burst of a copy still in the air waits on its piece
            ++bursts;
            EXPECT_LT(child->GetSiblingIndex(), icon->GetSiblingIndex()) << "behind the icon";
            EXPECT_NEAR(child->position().x, moved.x, 0.01);
            EXPECT_NEAR(child->position().y, moved.y, 0.01);
            EXPECT_NEAR(child->lossyScale().x, 0.7f, 1e-3) << "smaller on the icon";
        }
        // Assigned, not added: flights differ by about 0.4 s at most and a burst lasts 1.5 s, so
        // the first burst is still there when the second lands. Separate landings count 1 and then
        // 2; a sum would give 3.
        landed = bursts;
        lastLanding = game.Time();
    }
    ASSERT_EQ(flights.size(), 2u);
    for (const Flight& f : flights) {
        EXPECT_LT(NearestPiece(f.first), 5.0f) << "a copy starts on its piece's screen point";
        ASSERT_GE(f.gone, 0) << "every copy is gone at its arrival";
        EXPECT_GE(f.gone - f.born, 0.6 - 1e-6);
        // Birth and arrival are noticed on whole frames, so the upper limit of one second gets two
        // frames of slack.
        EXPECT_LE(f.gone - f.born, 1.0 + 2.0 / 60);
        EXPECT_GT(f.bend, 20) << "the control point bends the path away from the straight line";
    }
    EXPECT_EQ(landed, 2) << "a burst shows where each copy lands";
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::sendReqToPlace)), sends + 2);
    EXPECT_EQ(game.Remaining(0), 1);

    // The wait is measured from the last landing, not from now, because the loop went on stepping
    // after it.
    game.RunFor(lastLanding + 1.55 - game.Time());
    for (auto* child : icon->parent()->children())
        EXPECT_NE(child->name(), "CollectedToGoal") << "each burst goes 1.5 s after landing";
}

TEST(GoalFlight, APieceOfAMetGoalFadesWithoutAFlight) {
    // The blue goal of 99 cannot be met here, so meeting the red goal does not end the level
    // before the second tap.
    BoardLayout layout = Reds(2, {{2, 2}, {1, 99}});
    // A second red pair in columns 3 and 4, away from the first blast in columns 0 and 1. The cell
    // above (4, 4) gets another colour so that it cannot join the pair.
    SetCell(layout, 4, 3, "2");
    SetCell(layout, 4, 4, "2");
    SetCell(layout, 5, 4, "3");
    GameFixture game(layout);
    // Goals take their slots in type-code order: blue first, then red.
    game.Play(0, 0, 1.5);
    ASSERT_EQ(game.Remaining(1), 0);
    game.TapCell(4, 3);
    // The same moment at which a still required group shows its copies in the air, so zero here
    // means none was sent.
    game.RunFor(0.1);
    EXPECT_EQ(Flying(game), 0);
    EXPECT_EQ(game.Remaining(1), 0);
    EXPECT_TRUE(game.goals().reqTicks[1]->activeSelf());
    EXPECT_EQ(game.State(), GameState::Animating) << "the level goes on for the blue goal";
}

TEST(GoalFlight, TwoGoalsMetByOneBlastWinTheLevelOnce) {
    platform::LogCapture log;
    BoardLayout layout = Reds(3, {{2, 3}, {38, 1}});
    SetCell(layout, 1, 1, "38");  // a cracker beside the group breaks with it
    GameFixture game(layout);
    // Two seconds outlast the longest flight, so both goals have been counted down when the state
    // is read.
    game.Play(0, 0, 2);
    EXPECT_EQ(game.Remaining(0), 0);
    EXPECT_EQ(game.Remaining(1), 0);
    EXPECT_EQ(game.State(), GameState::Success);
    EXPECT_EQ(LogCount(log, "Level success..."), 1);
}

TEST(GoalSlots, FollowTypeCodeOrderOnEveryScreenAndMarkTheFailScreen) {
    // Red (2) cubes at the bottom left; (0, 2) is green, (2, 2) another red.
    GameFixture game(Reds(2, {{38, 1}, {2, 2}, {1, 9}}));
    RequirementsController& goals = game.goals();
    // The goals are held in a map sorted by key, so the order written above does not matter: slot
    // 0 is blue with 9, slot 1 red with 2, slot 2 the cracker with 1.
    EXPECT_EQ(goals.ReqTypes(), (std::vector<int>{1, 2, 38}));
    EXPECT_EQ(goals.ReqAmounts(), (std::vector<int>{9, 2, 1}));
    const char* amounts[] = {"9", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(goals.reqAmountTexts[i]->text, amounts[i]);
        EXPECT_EQ(goals.reqAmountTexts[i]->color, platform::Color::White());
        EXPECT_EQ(goals.reqImages[i]->color, platform::Color::White());
        // Two missing sprites would compare equal, so the sprite must exist before the other
        // screens are compared with it.
        ASSERT_TRUE(goals.reqImages[i]->sprite);
        EXPECT_EQ(goals.successScreenGoalImages[i]->sprite, goals.reqImages[i]->sprite);
        EXPECT_EQ(goals.failScreenGoalImages[i]->sprite, goals.reqImages[i]->sprite);
        EXPECT_TRUE(goals.successScreenGoalImages[i]->gameObject()->activeSelf());
        EXPECT_TRUE(goals.failScreenGoalImages[i]->gameObject()->activeSelf());
    }
    EXPECT_NE(goals.reqImages[0]->sprite, goals.reqImages[1]->sprite);
    for (std::size_t i = 3; i < goals.failScreenGoalImages.size(); ++i)
        EXPECT_FALSE(goals.failScreenGoalImages[i]->gameObject()->activeSelf()) << "unused " << i;

    EXPECT_TRUE(goals.IsShapeRequired(game.grid().GetShape(2, 2)));
    EXPECT_FALSE(goals.IsShapeRequired(game.grid().GetShape(0, 2))) << "green is no goal";
    game.Play(0, 0, 2);
    ASSERT_EQ(game.Remaining(1), 0);
    // Column 2 is untouched by the blast in columns 0 and 1, so the same cell is still red and the
    // changed answer comes from the goal alone.
    ASSERT_EQ(game.CodeAt(2, 2), 2);
    EXPECT_FALSE(goals.IsShapeRequired(game.grid().GetShape(2, 2))) << "red is met";

    // Ticks and crosses are set by this call from the progress so far: red is met, blue and the
    // cracker are not.
    goals.SetFailScreenRequirements();
    const bool reached[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        platform::GameObject* icon = goals.failScreenGoalImages[i]->gameObject();
        EXPECT_EQ(icon->Find("Tick")->activeSelf(), reached[i]);
        EXPECT_EQ(icon->Find("Cross")->activeSelf(), !reached[i]);
    }
}

TEST(ScoreBar, MarkersFollowTheThresholdsAndStarsShowOnceEarned) {
    GameOptions options;
    options.level = 1;  // thresholds 2675, 14515, 22000
    GameFixture game(Reds(2, {}), options);
    RequirementsController& goals = game.goals();
    // The bar ends at 8/7 of the top threshold, about 25142.86, which puts the third star at 7/8
    // of its length.
    EXPECT_FLOAT_EQ(goals.scoreSlider->maxValue(), 22000.0f * 8 / 7);
    // The positions fit x = 300 * threshold / maximum - 150: 2675 gives 31.92 - 150 = -118.08, and
    // 14515 gives 173.19 - 150 = 23.19.
    EXPECT_NEAR(goals.starImages[0]->parent()->localPosition().x, -118.08, 0.01);
    EXPECT_NEAR(goals.starImages[1]->parent()->localPosition().x, 23.19, 0.01);

    // Scores just below and exactly on a threshold: reaching the number is enough to earn the
    // star.
    struct Case {
        int score, stars;
    } cases[] = {{0, 0}, {2674, 0}, {2675, 1}, {14514, 1}, {14515, 2}, {22000, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(goals.SetScore(c.score), c.stars) << c.score;
        EXPECT_FLOAT_EQ(goals.scoreSlider->value(), static_cast<float>(c.score));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(goals.starImages[i]->activeSelf(), i < c.stars) << c.score << " star " << i;
    }
}

TEST(ScoreBar, AnEarnedStarPopsOnceToOneAndAHalfAndBack) {
    GameOptions options;
    options.level = 1;
    GameFixture game(Reds(2, {}), options);
    RequirementsController& goals = game.goals();
    platform::GameObject* first = goals.starImages[0].get();
    platform::GameObject* second = goals.starImages[1].get();
    // One jump in score earns two stars, and both must pop together.
    ASSERT_EQ(goals.SetScore(14515), 2);
    game.RunFor(0.5);
    EXPECT_NEAR(first->localScale().x, 1.5f, 0.01);
    EXPECT_NEAR(second->localScale().y, 1.5f, 0.01);
    // 1.02 s in total: half a second out, half a second back and a little slack.
    game.RunFor(0.52);
    EXPECT_EQ(first->localScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_FALSE(platform::Tweens().IsTweening(first)) << "one way out and one back";

    // A star already shown does not pop again.
    ASSERT_EQ(goals.SetScore(20000), 2);
    // A second pop would be halfway out by now, so a scale of exactly one shows that none started.
    game.RunFor(0.25);
    EXPECT_EQ(first->localScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_FALSE(goals.starImages[2]->activeSelf());
}

}  // namespace
}  // namespace bonbrio::testing
