#pragma once
// The game scene drawn offscreen at 540 x 960, written to the build tree's screenshots folder
// as <name>.png for a person to look at, with a few facts that tell a real picture from a blank.

#include <string>

#include "support/game_fixture.h"

namespace bonbrio::testing {

struct PictureFacts {
    bool drawn = false;
    int distinctColours = 0;    // in a coarse sample, colours folded to 5 bits a channel
    double commonestShare = 1;  // of the most frequent colour in the sample
};

PictureFacts ShootGame(GameFixture& game, const std::string& name);

// Fails the test when the picture is blank or mostly one colour.
void ExpectRealPicture(const PictureFacts& facts, const std::string& name);

}  // namespace bonbrio::testing
