// The colour clearer: which cells it takes, when they go, and the arrows that fly from it to
// each cube of its colour.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/constants.h"
#include "boosters/booster_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"

namespace bonbrio::testing {
namespace {

// Uncaged plain red cubes on the board.
Cells RedCubes(const GameFixture& game) {
    Cells out;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (game.CodeAt(r, c) == 2 && !game.grid().HasCage(r, c))
                out.insert({r, c});
    return out;
}

BoardLayout RedClearerAmongOthers() {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "33");  // red clearer
    SetCell(layout, 0, 0, "2c");  // caged red cube
    SetCell(layout, 6, 6, "52");  // red colour-changing cube
    SetCell(layout, 8, 2, "33");  // another red clearer
    SetCell(layout, 2, 2, "29");
    SetCell(layout, 7, 1, "40");  // a toy
    SetCell(layout, 1, 7, "38");  // a cracker
    return layout;
}

TEST(ColourClearer, TakesEveryUncagedCubeOfItsColourAndNothingElse) {
    GameFixture game(RedClearerAmongOthers());
    const Cells reds = RedCubes(game);
    ASSERT_GT(reds.size(), 8u);
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(BoosterType::DestroyAType, 4, 4);
    EXPECT_EQ(AsSet(list), reds + Cells({{4, 4}, {6, 6}}));
    EXPECT_EQ(list.size(), AsSet(list).size());
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 0.3f + 1.05f + 0.5f);

    watch.Run(2.2);
    // Its own cell bursts when the swirl ends and stays until the arrows have arrived.
    EXPECT_TRUE(At(watch.Burst(4, 4), 1.05));
    EXPECT_TRUE(At(watch.Gone(4, 4), 1.05 + 0.3 + 0.5));
    for (auto [r, c] : reds + Cells({{6, 6}})) {
        EXPECT_TRUE(At(watch.Burst(r, c), 1.55)) << r << ", " << c;
        EXPECT_TRUE(At(watch.Gone(r, c), 1.85)) << r << ", " << c;
    }
    // Skipped: the caged cube (not even its cage), the other boosters, the toy, the cracker.
    for (auto [r, c] : {Cell{0, 0}, Cell{8, 2}, Cell{2, 2}, Cell{7, 1}, Cell{1, 7}})
        EXPECT_FALSE(watch.Gone(r, c)) << r << ", " << c;
    EXPECT_TRUE(game.grid().HasCage(0, 0));
    EXPECT_TRUE(BoosterAt(game, 8, 2)->IsBooster());
}

TEST(ColourClearer, WithNoOtherCubeOfItsColourTakesOnlyItsOwnCell) {
    BoardLayout layout = Quiet();  // no yellow anywhere
    SetCell(layout, 4, 4, "31");
    SetCell(layout, 2, 2, "0c");
    GameFixture game(layout);
    EXPECT_EQ(AsSet(Boosters().UseBooster(BoosterType::DestroyAType, 4, 4)), (Cells({{4, 4}})));
    EXPECT_EQ(CountObjects(game, "DestroyArrow#0"), 0);
}

platform::Vec2 Board(int row, int column) {
    return Constants::GetBoardPosition(row, column).xy();
}

TEST(ColourClearer, ArrowsLeaveWhenTheSwirlEndsAndEachReachesItsCubeAsItBursts) {
    GameFixture game(RedClearerAmongOthers());
    const Cells targets = RedCubes(game) + Cells({{6, 6}});
    Boosters().UseBooster(BoosterType::DestroyAType, 4, 4);

    // The swirl of the clearer's colour plays over it for the first phase.
    platform::GameObject* swirl = game.world().Find("DestroyATypeStart");
    ASSERT_NE(swirl, nullptr);
    EXPECT_EQ(swirl->GetComponent<platform::AnimationPlayer>()->CurrentAnimationName(0), "Red");

    struct Arrow {
        platform::Ref<platform::GameObject> object;
        float rotation;
    };
    std::vector<Arrow> arrows;
    for (platform::GameObject* root : game.world().roots())
        if (root->name() == "DestroyArrow#2")
            arrows.push_back({root, root->localRotation()});
    ASSERT_EQ(arrows.size(), targets.size());
    const platform::Vec2 origin = Board(4, 4);
    auto alpha = [](const Arrow& a) {
        return a.object->GetComponent<platform::SpriteRenderer>()->color.a;
    };

    game.run().Step(62);  // 1.03 s: still hidden at the clearer
    EXPECT_EQ(game.world().Find("DestroyATypeStart"), swirl);
    for (const Arrow& a : arrows) {
        EXPECT_EQ(alpha(a), 0);
        EXPECT_LT((a.object->position().xy() - origin).Length(), 1e-4f);
    }
    game.run().Step(3);  // 1.08 s: shown and on their way
    EXPECT_EQ(game.world().Find("DestroyATypeStart"), nullptr);
    for (const Arrow& a : arrows)
        EXPECT_EQ(alpha(a), 1);

    game.run().Step(27);  // 1.53 s: each at its cube, pointing at it with its down side
    std::map<Cell, int> reached;
    for (const Arrow& a : arrows) {
        ASSERT_TRUE(a.object);
        const platform::Vec2 at = a.object->position().xy();
        for (const Cell& t : targets)
            if ((Board(t.first, t.second) - at).Length() < 0.02f)
                ++reached[t];
        const platform::Vec2 way = at - origin;
        const float radians = a.rotation * platform::kDegToRad;
        const platform::Vec2 down{std::sin(radians), -std::cos(radians)};
        EXPECT_NEAR(down.x, way.x / way.Length(), 1e-3);
        EXPECT_NEAR(down.y, way.y / way.Length(), 1e-3);
    }
    EXPECT_EQ(reached.size(), targets.size()) << "one arrow for every cube";
    for (const auto& [cell, n] : reached)
        EXPECT_EQ(n, 1) << cell.first << ", " << cell.second;

    game.run().Step(2);  // 1.57 s: gone with the burst
    for (const Arrow& a : arrows)
        EXPECT_FALSE(a.object);
}

}  // namespace
}  // namespace bonbrio::testing
