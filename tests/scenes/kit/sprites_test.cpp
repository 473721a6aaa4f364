// Sprite children: where they stand, what they show and how, and clips that replay each time
// their object is shown.

#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.h"
#include "platform/anim/animation_clip.h"
#include "scenes/kit/sprites.h"

namespace bonbrio::kit::testing {
namespace {

using platform::Color;
using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vec2;
using platform::Vec3;

// Adds a plain object to carry the sprites. It is created in the member's initialiser, which works
// because the base class has built the world by then.
class SpritesTest : public KitTest {
  protected:
    GameObject* piece = world().CreateObject("Piece");
};

// The cases cover three states of a sprite: a picture that exists, no sprite at all when no
// picture is named, and a sprite marked missing when the named picture cannot be found.
TEST_F(SpritesTest, AChildShowsItsPictureAsAsked) {
    struct Case {
        const char* name;
        std::string picture;
        SpriteOptions options;
        bool drawn;  // a picture that exists
    } cases[] = {
        {"defaults", "Sprites/Blocks/Bomb", {}, true},
        {"placed, tinted, ordered, hidden",
         "Sprites/Effects/soft-glow",
         {.local = {0.1f, -0.2f, -0.01f},
          .color = Color::Hex(0xffd23f, 0.5f),
          .order = 3,
          .active = false},
         true},
        {"no picture yet", "", {.local = {0, 0, 0.5f}}, false},
        {"missing picture", "Sprites/Effects/none-such", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = SpriteChild(piece, c.name, c.picture, {0.7f, 0.4f}, c.options);
        EXPECT_EQ(o->parent(), piece);
        EXPECT_EQ(o->name(), c.name);
        EXPECT_EQ(o->localPosition(), c.options.local);
        EXPECT_EQ(o->activeSelf(), c.options.active);
        auto* r = o->GetComponent<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->size, (Vec2{0.7f, 0.4f}));
        EXPECT_EQ(r->color, c.options.color);
        EXPECT_EQ(r->sortingOrder, c.options.order);
        // A null sprite and a missing one both count as not drawn; the next check tells the two
        // apart.
        ASSERT_EQ(r->sprite && !r->sprite->missing, c.drawn);
        // A picture asked for and not there is the resources' stand-in, a magenta square.
        ASSERT_EQ(r->sprite != nullptr, !c.picture.empty());
        if (r->sprite) {
            EXPECT_EQ(r->sprite->path, c.picture);
        }
    }
}

// The clip grows the object evenly from 1 to 3 in one second, so its scale tells how far it has
// played: 1 + 2t.
TEST_F(SpritesTest, AClipPlaysFromTheStartEachTimeItsObjectIsShown) {
    GameObject* burst =
        SpriteChild(piece, "Burst", "Sprites/Effects/ring-burst", {1, 1}, {.active = false});
    platform::AnimationClip clip("burst", 1.0f);
    clip.Scale("", {{0, {1, 1, 1}}, {1.0f, {3, 3, 1}, platform::KeyCurve::Linear}});
    // The clip is moved away here and must not be used afterwards.
    PlayWhenShown(burst, std::move(clip));

    run.RunFor(0.5);
    EXPECT_FLOAT_EQ(burst->localScale().x, 1) << "nothing plays while hidden";

    burst->SetActive(true);
    run.RunFor(0.5);
    // Half a second in, the scale is 1 + 2 x 0.5 = 2; the tolerance leaves room for the length of
    // a frame.
    EXPECT_NEAR(burst->localScale().x, 2, 0.1);
    run.RunFor(1.0);
    EXPECT_FLOAT_EQ(burst->localScale().x, 3) << "it plays once and holds its end";

    // Hidden and shown again with no frame between, which still has to count as a new showing.
    burst->SetActive(false);
    burst->SetActive(true);
    run.Step();
    // After one frame the scale is just above 1. Below 1.1 means less than 0.05 seconds of the
    // clip has played, where going on from the end would give 3.
    EXPECT_LT(burst->localScale().x, 1.1f) << "shown again, it starts over";
}

}  // namespace
}  // namespace bonbrio::kit::testing
