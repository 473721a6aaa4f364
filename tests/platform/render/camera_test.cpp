/*
 * Checks how a camera turns world points into viewport and screen points and back, and which
 * camera Camera::main picks. The parameterized tests share a fixture that sets a world's screen
 * and one tagged camera from a CameraCase, then work out the expected edges from that same case.
 * The plain tests build their own worlds, because they need several cameras or change the screen
 * halfway through.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/world.h"
#include "platform/render/camera.h"

using namespace platform;

namespace {

struct CameraCase {
    int width, height;
    float orthographicSize;
    Vec3 eye;
    // GoogleTest finds this by argument-dependent lookup and prints the case as text in failure
    // messages instead of as raw bytes.
    friend void PrintTo(const CameraCase& c, std::ostream* os) {
        *os << c.width << "x" << c.height << ", size " << c.orthographicSize;
    }
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
  protected:
    void SetUp() override {
        const CameraCase& c = GetParam();
        w.screen() = {c.width, c.height, 96};
        GameObject* o = w.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->SetPosition(c.eye);
        cam = o->AddComponent<Camera>();
        cam->orthographicSize = c.orthographicSize;
    }
    World w;
    Camera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_P(CameraTest, EdgesOfTheViewMapToTheScreenEdges) {
    const CameraCase& c = GetParam();
    // The size is half the view's height, so half the width is size times aspect: 5 * 540 / 960 =
    // 2.8125 units. The same case gives 960 / (2 * 5) = 96 pixels per unit.
    const float halfW = c.orthographicSize * c.width / static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam->aspect(), c.width / static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(cam->WorldSize().y, 2 * c.orthographicSize);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), c.height / (2 * c.orthographicSize));
    // The camera's own point is the screen's centre; the view spans orthographicSize up and down.
    ExpectNear(cam->WorldToScreenPoint({c.eye.x, c.eye.y, 0}),
               {c.width / 2.0f, c.height / 2.0f, -c.eye.z});
    // The lower left corner is pixel (0, 0), so screen y grows upwards. The z is the depth from
    // the camera: 0 - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({c.eye.x - halfW, c.eye.y - c.orthographicSize, 0}),
               {0, 0, -c.eye.z});
    ExpectNear(cam->WorldToScreenPoint({c.eye.x + halfW, c.eye.y + c.orthographicSize, 0}),
               {static_cast<float>(c.width), static_cast<float>(c.height), -c.eye.z});
    ExpectNear(cam->WorldToViewportPoint({c.eye.x + halfW, c.eye.y - c.orthographicSize, 0}),
               {1, 0, -c.eye.z});
}

TEST_P(CameraTest, ConversionsRoundTrip) {
    const CameraCase& c = GetParam();
    // (-7, 11, 2) lies outside the view in all four cases and some points lie behind the camera,
    // so a conversion that clamped would fail here.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1.5f, -3.25f, -6}, Vec3{-7, 11, 2}, Vec3{c.eye.x, 2, 0}}) {
        const Vec3 s = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(s), p);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
        ExpectNear(cam->ScreenToViewportPoint(cam->ViewportToScreenPoint({0.25f, 0.75f, 0})),
                   {0.25f, 0.75f, 0});
    }
    // A pointer point (z 0) lands on the camera's plane.
    EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({10, 20, 0}).z, c.eye.z);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(CameraCase{540, 960, 5, {0, 0, -10}},
                                           CameraCase{1080, 1920, 7.5f, {3, -2, -10}},
                                           CameraCase{1920, 1080, 5, {-4, 1, 0}},
                                           CameraCase{800, 600, 2.5f, {0.5f, 0.25f, -1}}),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so two cases of the
                             // same screen size would clash.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(CameraMain, PrefersTheMainCameraTagAndSkipsDisabledOrInactive) {
    World w;
    EXPECT_EQ(Camera::main(w), nullptr);
    auto* other = w.CreateObject("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), other) << "any camera when none is tagged";
    GameObject* mainObj = w.CreateObject("Main");
    mainObj->SetTag("MainCamera");
    auto* main = mainObj->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), main);
    EXPECT_EQ(Camera::main(), main) << "the current world";
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(w), other);
    // Enabled again first, so that the inactive object is the only reason left to pass over this
    // camera.
    main->SetEnabled(true);
    mainObj->SetActive(false);
    EXPECT_EQ(Camera::main(w), other);
}

TEST(CameraMain, FollowsTheScreenSize) {
    World w;
    w.screen() = {540, 960, 96};
    auto* cam = w.CreateObject("cam")->AddComponent<Camera>();
    const Vec3 p{2, 3, 0};
    const Vec3 before = cam->WorldToViewportPoint(p);
    // Both sides double, so the aspect stays 0.5625 and viewport points must not move, while pixel
    // positions follow the new width.
    w.screen() = {1080, 1920, 192};
    ExpectNear(cam->WorldToViewportPoint(p), before);
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint(p).x, before.x * 1080);
}

}  // namespace
