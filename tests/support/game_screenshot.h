#pragma once
// The game scene drawn offscreen at 540 x 960, written to the build tree's screenshots folder
// as <name>.png for a person to look at, with a few facts that tell a real picture from a blank.

#include <string>

#include "platform/render/draw_list.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {

struct PictureFacts {
    bool drawn = false;
    int distinctColours = 0;    // in a coarse sample, colours folded to 5 bits a channel
    double commonestShare = 1;  // of the most frequent colour in the sample
};

PictureFacts ShootGame(GameFixture& game, const std::string& name);

// A world's frame in a window of width x height, letterboxed as the game shows it; the facts
// are of the game's area. The world's screen is that area unless its size is given.
PictureFacts ShootDrawList(const platform::DrawList& list, int width, int height,
                           const std::string& name, int screenWidth = 0, int screenHeight = 0);

// Fails the test when the picture is blank or mostly one colour.
void ExpectRealPicture(const PictureFacts& facts, const std::string& name);

}  // namespace bonbrio::testing
