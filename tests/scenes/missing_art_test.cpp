// A picture or a template taken away from the game: the level still builds and plays, the gap
// shows as a magenta square (the resources' stand-in) and is one log line, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/block_catalogue.h"
#include "platform/core/log.h"
#include "platform/headless/engine.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/piece_templates.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace bonbrio::testing {
namespace {

namespace fs = std::filesystem;

int Lines(const platform::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.find(fragment) != std::string::npos;
    return n;
}

// Sprite commands of the frame that draw a stand-in.
int StandInsDrawn(GameFixture& game) {
    int n = 0;
    for (const auto& c : platform::BuildDrawList(game.world()).commands)
        n += c.kind == platform::DrawCommand::Kind::Sprite && c.sprite && c.sprite->missing;
    return n;
}

// Two yellow pairs to play on a board that is otherwise no group.
BoardLayout TwoYellowPairs() {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "0");
    SetCell(layout, 0, 1, "0");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    return layout;
}

TEST(MissingArt, AMissingPictureShowsAStandInAndTheLevelPlays) {
    TempDir dir;
    const fs::path resources = dir.path() / "resources";
    fs::copy(BONBRIO_RESOURCE_DIR, resources, fs::copy_options::recursive);
    const std::string picture = "Sprites/Blocks/" + BlockTypeName(0);
    ASSERT_TRUE(fs::remove(resources / (picture + ".svg")));

    platform::LogCapture log;
    GameOptions options;
    options.resourceRoots = {resources.string()};
    GameFixture game(TwoYellowPairs(), options);
    const int shown = StandInsDrawn(game);
    EXPECT_GE(shown, 4) << "each yellow cube shows the square";
    game.Play(0, 0);
    EXPECT_EQ(game.Score(), 100) << "the pair still blasts";
    game.Play(8, 7);
    EXPECT_EQ(game.Score(), 200);
    EXPECT_EQ(Lines(log, "\"" + picture + "\""), 1) << "one line, however many cubes";
}

TEST(MissingArt, AMissingTemplateShowsAStandInAndTheLevelPlays) {
    platform::LogCapture log;
    GameOptions options;
    options.withoutTemplates = {scenes::templates::kCellBackground};
    GameFixture game(TwoYellowPairs(), options);
    int tiles = 0;
    for (auto* root : game.world().roots())
        if (root->name() == scenes::templates::kCellBackground) {
            ++tiles;
            const auto* r = root->GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->sprite && r->sprite->missing);
        }
    EXPECT_EQ(tiles, 81) << "a stand-in under every cell";
    EXPECT_GE(StandInsDrawn(game), 81);
    game.Play(0, 0);
    EXPECT_EQ(game.Score(), 100);
    EXPECT_EQ(Lines(log, "\"" + scenes::templates::kCellBackground + "\""), 1);
}

}  // namespace
}  // namespace bonbrio::testing
