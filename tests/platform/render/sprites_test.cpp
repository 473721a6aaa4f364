/*
 * Checks the draw list that CollectWorldSprites builds from a world: which sprites get in, in what
 * order, and with what pixel centre, size, mirroring and clip. The fixture supplies a screen and a
 * tagged camera, and Add puts in sprites whose picture path equals the object's name, so a command
 * can be traced back to its object. Expected pixels come from 96 pixels per unit around the centre
 * (270, 480), except where a test changes the camera.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"

using namespace platform;

namespace {

// The defaults make a picture of 100 / 100 = 1 world unit a side. No file is read: the path only
// serves as a label.
SpriteHandle MakeSprite(std::string path, Vec2 pixels = {100, 100}, float ppu = 100) {
    auto s = std::make_shared<Sprite>();
    s->path = std::move(path);
    s->pixelSize = pixels;
    s->pixelsPerUnit = ppu;
    return s;
}

// 540 x 960 with orthographic size 5: 96 pixels per world unit, the origin at the centre.
class SpritesTest : public ::testing::Test {
  protected:
    SpritesTest() {
        w.screen() = {540, 960, 96};
        GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x204060);
    }
    SpriteRenderer* Add(const std::string& name, Vec3 pos, int order = 0,
                        GameObject* parent = nullptr) {
        GameObject* o = w.CreateObject(name, parent);
        // This is a world position even under a parent: the piece at (1, -2) below a parent scaled
        // by 2 and turned by 30 degrees is still expected at pixel (366, 288).
        o->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = MakeSprite(name);
        r->sortingOrder = order;
        return r;
    }
    // Returns the paths in list order, which is drawing order, so the first name lies at the back.
    std::vector<std::string> Drawn() {
        DrawList list;
        CollectWorldSprites(w, list);
        std::vector<std::string> names;
        for (auto& c : list.commands)
            names.push_back(c.sprite->path);
        return names;
    }
    World w;
    Camera* camera = nullptr;
};

// The camera stands at z -10, so a larger z is farther away. At z 0 the order value decides: mid-b
// was made first but has 2, so it follows both sprites with 1, and those two keep their order of
// creation.
TEST_F(SpritesTest, FarthestFirstThenSortingOrderThenCreation) {
    Add("near", {0, 0, -6});
    Add("far", {0, 0, 5});
    Add("mid-b", {1, 0, 0}, 2);
    Add("mid-a", {0, 1, 0}, 1);
    Add("mid-a2", {0, 2, 0}, 1);
    GameObject* parent = w.CreateObject("parent");
    parent->SetPosition({0, 0, 3});
    Add("child", {0, 0, -8}, 0, parent);  // world z counts, not local z
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"far", "mid-a", "mid-a2", "mid-b", "near", "child"}));
}

TEST_F(SpritesTest, HiddenSpritesAreNotDrawn) {
    Add("shown", {0, 0, 0});
    Add("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    Add("disabled", {0, 0, 0})->SetEnabled(false);
    Add("transparent", {0, 0, 0})->color = Color::White().WithAlpha(0);
    Add("no picture", {0, 0, 0})->sprite = nullptr;
    GameObject* hiddenParent = w.CreateObject("hidden parent");
    Add("under hidden", {0, 0, 0}, 0, hiddenParent);
    hiddenParent->SetActive(false);
    // Half the view is only 2.8125 units wide, so a one-unit sprite at x 40 is well outside it.
    Add("far off screen", {40, 0, 0});
    auto* removed = Add("removed", {0, 0, 0});
    // Destroys the component, not its object. The sprite must be gone from the list at once,
    // before the world steps, and the object can still be found afterwards.
    w.Destroy(removed);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
    w.Step(1.0f / 60);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(w.Find("removed")->GetComponent<SpriteRenderer>(), nullptr);
}

TEST_F(SpritesTest, QuadInScreenPixels) {
    GameObject* parent = w.CreateObject("parent");
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(30);
    auto* r = Add("piece", {1, -2, 0}, 0, parent);
    // The scales of parent and child multiply: 2 * 0.5 * 2 * 96 = 192 pixels wide and 1 * 1.5 * 2
    // * 96 = 288 high. The minus sign shows up only as flipX, so the size stays positive.
    r->gameObject()->SetLocalScale({-0.5f, 1.5f, 1});
    r->color = Color{1, 0.5f, 0.25f, 0.75f};
    r->sprite = MakeSprite("piece", {200, 100}, 100);  // 2 x 1 world units

    DrawList list;
    CollectWorldSprites(w, list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(list.clearColor, Color::Hex(0x204060));
    EXPECT_EQ(c.kind, DrawCommand::Kind::Sprite);
    EXPECT_NEAR(c.center.x, 270 + 96, 1e-3);
    EXPECT_NEAR(c.center.y, 480 - 192, 1e-3);
    EXPECT_NEAR(c.size.x, 2 * 0.5f * 2 * 96, 1e-3);  // sprite width x |scale| x pixels per unit
    EXPECT_NEAR(c.size.y, 1 * 1.5f * 2 * 96, 1e-3);
    EXPECT_FLOAT_EQ(c.rotation, 30);
    EXPECT_TRUE(c.flipX) << "a negative scale mirrors the picture";
    EXPECT_FALSE(c.flipY);
    EXPECT_EQ(c.color, (Color{1, 0.5f, 0.25f, 0.75f}));

    // An explicit size replaces the picture's own.
    r->size = {1, 1};
    // Emptied so that index 0 is the command of the new pass, now 1 * 0.5 * 2 * 96 = 96 pixels
    // wide.
    list.commands.clear();
    CollectWorldSprites(w, list);
    EXPECT_NEAR(list.commands[0].size.x, 1 * 0.5f * 2 * 96, 1e-3);
}

TEST_F(SpritesTest, CameraMovesTheScene) {
    Add("piece", {2, 1, 0});
    camera->gameObject()->SetPosition({2, 1, -10});
    // Doubling the size halves the scale to 960 / 20 = 48 pixels per unit, and the camera stands
    // over the piece, so it lands at the screen's centre.
    camera->orthographicSize = 10;
    DrawList list;
    CollectWorldSprites(w, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NEAR(list.commands[0].center.x, 270, 1e-3);
    EXPECT_NEAR(list.commands[0].center.y, 480, 1e-3);
    EXPECT_NEAR(list.commands[0].size.x, 48, 1e-3);
}

TEST_F(SpritesTest, ClipsNarrowDownTheTreeAndHideWhatFallsOutside) {
    GameObject* board = w.CreateObject("board");
    board->AddComponent<SpriteClip>()->area = {-2, -2, 4, 3};  // x -2..2, y -2..1
    Add("inside", {0, 0, 0}, 0, board);
    // Covers y 1.5 to 2.5, wholly above the board clip's top edge at y 1, so it gets no command at
    // all.
    Add("waiting above", {0, 2, 0}, 0, board);
    auto* column = Add("column", {1, 0, 0}, 0, board);
    // The expected clip begins at pixel 270, which is world x 0, so the column's own x of 1 does
    // not shift the area. Its x range 0 to 1.5 lies within the board's, while its y range -5 to 5
    // is cut to -2 to 1: 144 by 288 pixels.
    column->gameObject()->AddComponent<SpriteClip>()->area = {0, -5, 1.5f, 10};
    Add("in the column", {1, 0.5f, 0}, 0, column->gameObject());
    Add("free", {0, 2, 0});

    DrawList list;
    CollectWorldSprites(w, list);
    std::map<std::string, std::optional<Rect>> clips;
    for (auto& c : list.commands)
        clips[c.sprite->path] = c.clip;
    EXPECT_FALSE(clips.contains("waiting above")) << "wholly outside its clip";
    ASSERT_TRUE(clips.contains("inside") && clips["inside"]);
    EXPECT_EQ(*clips["inside"], (Rect{270 - 192, 480 - 192, 384, 288}));  // in screen pixels
    ASSERT_TRUE(clips.contains("in the column") && clips["in the column"]);
    EXPECT_EQ(*clips["in the column"], (Rect{270, 480 - 192, 144, 288})) << "both clips apply";
    ASSERT_TRUE(clips.contains("free"));
    EXPECT_FALSE(clips["free"]) << "clips reach only their own tree";

    board->GetComponent<SpriteClip>()->SetEnabled(false);
    list.commands.clear();
    CollectWorldSprites(w, list);
    // The sprite waiting above is back, next to inside, column, in the column and free. The
    // column's own clip is still on.
    EXPECT_EQ(list.commands.size(), 5u) << "a disabled clip hides nothing";
}

TEST(SpritesNoCamera, DrawsNothing) {
    World w;
    auto* r = w.CreateObject("piece")->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite("piece");
    DrawList list;
    CollectWorldSprites(w, list);
    EXPECT_TRUE(list.commands.empty());
}

}  // namespace
