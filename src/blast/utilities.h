#pragma once
// Small shared animations of the board.

namespace platform {
class GameObject;
}

namespace bonbrio {

struct Utilities {
    // The shake of a block a tap could not blast: a quick squeeze and two swings of 20 degrees
    // either way, 0.5 s in all. A block that is already animated (still falling, say) is left
    // alone.
    static void ShakeBlockAnim(platform::GameObject* block);
};

}  // namespace bonbrio
