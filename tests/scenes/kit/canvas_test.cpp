// The scene canvas, found one way, and points converted between the world, the screen and the
// canvas in windows of every shape.

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::kit::testing {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Makes a camera tagged MainCamera. The tests call it after the canvas exists, since
// CanvasSpace::Of gives nothing until the world has both a scene canvas and a camera.
platform::Camera* AddCamera(platform::World& w, Vec3 at, float orthographicSize) {
    GameObject* o = w.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->SetPosition(at);
    auto* camera = o->AddComponent<platform::Camera>();
    camera->orthographicSize = orthographicSize;
    return camera;
}

// One overlay is created before the scene canvas and one after it, both with sorting orders of
// their own. Taking the first canvas, the newest or the highest would therefore pick the wrong one
// at some point.
TEST(SceneCanvas, IsTheScenesOwnCanvasAndNeverAnOverlay) {
    platform::HeadlessRunner run(KitOptions());
    platform::World& w = run.world();
    CreateCanvas(w, "BannerAd", 900);
    EXPECT_EQ(SceneCanvas(w), nullptr) << "no scene canvas yet";

    platform::Canvas* scene = CreateSceneCanvas(w);
    CreateCanvas(w, "RewardedVideoAd", 1000);
    EXPECT_EQ(SceneCanvas(w), scene);
    EXPECT_FALSE(CanvasSpace::Of(w)) << "no camera";

    AddCamera(w, {0, 0, -10}, 5);
    ASSERT_TRUE(CanvasSpace::Of(w));
    EXPECT_EQ(&CanvasSpace::Of(w)->canvas(), scene);

    w.Destroy(scene->gameObject());
    // The lookup is made after a frame has passed, when the destroyed canvas is gone from the
    // world. The camera is still there, so it is the missing canvas that leaves CanvasSpace::Of
    // empty.
    run.Step();
    EXPECT_EQ(SceneCanvas(w), nullptr) << "torn down";
    EXPECT_FALSE(CanvasSpace::Of(w));
}

TEST(CanvasSpace, AWorldPointsCanvasPlaceIsWhereItStandsOnScreen) {
    struct Case {
        const char* name;
        int width, height;
        Vec3 camera;
        float orthographicSize;
    } cases[] = {
        {"phone", 540, 960, {0, -0.35f, -10}, 5.4f},
        {"tall phone", 600, 1400, {0, 0, -10}, 5},
        {"landscape window", 1280, 720, {1.5f, 2, -10}, 4},
    };
    // The last point lies off the board's plane at z = -4, to show that depth does not move its
    // place on screen or on the canvas.
    const Vec3 points[] = {{0, 0, 0}, {-2.25f, 1.75f, 0}, {2.0f, -3.5f, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessRunner run(KitOptions(c.width, c.height));
        GameObject* canvas = CreateSceneCanvas(run.world())->gameObject();
        platform::Camera* camera = AddCamera(run.world(), c.camera, c.orthographicSize);
        // The result is dereferenced without a check, which holds because the canvas and the
        // camera were both created just above.
        const CanvasSpace space = *CanvasSpace::Of(run.world());
        for (const Vec3& p : points) {
            const Vec2 screen = space.WorldToScreen(p);
            const Vec3 seen = camera->WorldToScreenPoint(p);
            EXPECT_FLOAT_EQ(screen.x, seen.x);
            EXPECT_FLOAT_EQ(screen.y, seen.y);

            // A marker anchored at the canvas's centre, placed at the point's canvas position,
            // covers the point on screen.
            GameObject* marker = UiObject(canvas, "Marker", space.WorldToCanvas(p), {10, 10});
            const Vec3 centre = marker->GetComponent<platform::RectTransform>()->worldCenter();
            EXPECT_NEAR(centre.x, screen.x, 1e-2);
            EXPECT_NEAR(centre.y, screen.y, 1e-2);

            // The way back restores x and y, but z is 0 for the point at -4 too, because a canvas
            // position carries no depth.
            const Vec3 back = space.CanvasToWorld(space.WorldToCanvas(p));
            EXPECT_NEAR(back.x, p.x, 1e-4);
            EXPECT_NEAR(back.y, p.y, 1e-4);
            EXPECT_EQ(back.z, 0) << "on the board's plane";
            // The same kind of round trip between screen and canvas, with no world point involved.
            const Vec2 canvasPoint = space.ScreenToCanvas(screen);
            const Vec2 again = space.CanvasToScreen(canvasPoint);
            EXPECT_NEAR(again.x, screen.x, 1e-3);
            EXPECT_NEAR(again.y, screen.y, 1e-3);
        }
        // The camera's own position has to land on the canvas's centre even when the camera is
        // moved away from the origin, as at (1.5, 2) in the landscape case.
        const Vec2 middle = space.WorldToCanvas(c.camera);
        EXPECT_NEAR(middle.x, 0, 1e-3) << "the camera looks at the canvas's centre";
        EXPECT_NEAR(middle.y, 0, 1e-3);
    }
}

}  // namespace
}  // namespace bonbrio::kit::testing
