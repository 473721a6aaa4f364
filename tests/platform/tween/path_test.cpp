/*
 * Checks the geometry of Path first, then the tweens that move an object along one. Progress runs
 * from 0 to 1 by distance travelled, and ProgressAtPoint gives the progress at which a point is
 * reached. The tween tests step the fixture's world by hand and compare the object's position with
 * the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/tween/path.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

float Dist(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// Distance from p to the segment ab.
float DistToSegment(Vec3 p, Vec3 a, Vec3 b) {
    // Projects p onto the line and clamps the result to the segment. With a = (0,0), b = (4,0) and
    // p = (6,0), t = 24 / 16 = 1.5 becomes 1 and the distance is 2. The points a and b must
    // differ, or the division is 0 / 0.
    const Vec3 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const Vec3 ap = p - a;
    float t = (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2;
    t = std::clamp(t, 0.0f, 1.0f);
    return Dist(p, a + ab * t);
}

TEST(PathTest, CatmullRomPassesThroughEveryPointAndCurvesBetween) {
    const std::vector<Vec3> pts{{0, 0}, {4, 0}, {4, 4}, {8, 4}};
    const Path p = Path::Through(pts, PathType::CatmullRom);
    for (int i = 0; i < 4; ++i) {
        const Vec3 q = p.Evaluate(p.ProgressAtPoint(i));
        EXPECT_LT(Dist(q, pts[i]), 1e-4f) << "point " << i;
    }
    EXPECT_EQ(p.Evaluate(0), pts.front());
    EXPECT_EQ(p.Evaluate(1), pts.back());
    // Along the middle segment the curve swings off the straight line (4,0)-(4,4).
    float swing = 0;
    // Points 1 and 2 both have x = 4, so the distance of x from 4 is how far the curve swings out.
    for (float u = p.ProgressAtPoint(1); u < p.ProgressAtPoint(2); u += 0.01f)
        swing = std::max(swing, std::abs(p.Evaluate(u).x - 4));
    EXPECT_GT(swing, 0.1f);
    EXPECT_GT(p.Length(), 12.0f) << "a curve is longer than the polyline";
}

TEST(PathTest, LinearPathRunsAtConstantSpeedAlongItsSegments) {
    const Path p = Path::Through({{0, 0}, {3, 0}, {3, 1}}, PathType::Linear);
    EXPECT_FLOAT_EQ(p.Length(), 4);
    // The first segment is 3 of the total length 4. Halfway is therefore 2 units along, at (2, 0),
    // and not at the middle point; 0.875 is 3.5 units along, at (3, 0.5).
    EXPECT_NEAR(p.ProgressAtPoint(1), 0.75f, 1e-6);
    const Vec3 a = p.Evaluate(0.5f);
    EXPECT_NEAR(a.x, 2, 1e-5);
    EXPECT_NEAR(a.y, 0, 1e-5);
    const Vec3 b = p.Evaluate(0.875f);
    EXPECT_NEAR(b.x, 3, 1e-5);
    EXPECT_NEAR(b.y, 0.5f, 1e-5);
}

TEST(PathTest, SplineEndControlPointsOnlyShapeTheCurve) {
    // As a flight to a goal icon: control, start, goal, control.
    const Vec3 control{-10, 10}, start{0, 0}, goal{10, 0};
    const Path p = Path::Spline({control, start, goal, control});
    EXPECT_EQ(p.Evaluate(0), start);
    EXPECT_EQ(p.Evaluate(1), goal);
    float bend = 0;
    for (float u = 0; u <= 1; u += 0.01f)
        bend = std::max(bend, std::abs(p.Evaluate(u).y));
    EXPECT_GT(bend, 0.5f) << "bent off the straight line by the control point";
    // The same ends with the control point elsewhere bend the other way.
    const Path q = Path::Spline({{-10, -10}, start, goal, {-10, -10}});
    // A negative product means that the two curves lie on opposite sides of the straight line.
    EXPECT_LT(p.Evaluate(0.5f).y * q.Evaluate(0.5f).y, 0);
    EXPECT_GT(p.Length(), 10.0f);
}

TEST(PathTest, DegenerateInputs) {
    EXPECT_TRUE(Path().empty());
    EXPECT_EQ(Path().Evaluate(0.5f), Vec3());
    EXPECT_EQ(Path::Through({{1, 2}}).Evaluate(0.7f), Vec3(1, 2));
    // Two equal points make a path of length 0, where turning progress into distance must not end
    // in a division by zero.
    const Path same = Path::Through({{1, 1}, {1, 1}});
    EXPECT_EQ(same.Evaluate(0.5f), Vec3(1, 1));
    const Path few = Path::Spline({{0, 0}, {2, 0}});  // too few for end controls
    EXPECT_EQ(few.Evaluate(1), Vec3(2, 0));
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, MovePathGoesFromTheCurrentPositionThroughEveryWaypoint) {
    GameObject* o = Make();
    // Set before MovePath, which takes the object's current position as the start; the waypoints
    // do not contain it.
    o->SetPosition({1, 1});
    const std::vector<Vec3> way{{5, 1}, {5, 5}, {9, 6}};
    bool done = false;
    tweens.MovePath(o, way, 2, PathType::CatmullRom).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    std::vector<float> closest(way.size(), std::numeric_limits<float>::max());
    // A power of two is exact in a float, so 512 steps add up to exactly the 2 seconds of the
    // tween.
    const float dt = 1.0f / 256;
    Vec3 prev = o->position();
    float maxStep = 0;
    for (int i = 0; i < 512; ++i) {
        world.Step(dt);
        // A waypoint usually falls between two frames, so it is measured against the stretch
        // covered in this frame and not against the frame's end position alone.
        for (std::size_t k = 0; k < way.size(); ++k)
            closest[k] = std::min(closest[k], DistToSegment(way[k], prev, o->position()));
        maxStep = std::max(maxStep, Dist(prev, o->position()));
        prev = o->position();
    }
    for (std::size_t k = 0; k < way.size(); ++k)
        EXPECT_LT(closest[k], 2e-3f) << "waypoint " << k << " is on the path";
    EXPECT_TRUE(done);
    EXPECT_EQ(o->position(), way.back());
    // Constant speed: no frame moves much more than length / frames.
    const float length = Path::Through({{1, 1}, way[0], way[1], way[2]}).Length();
    // The average step is length / 512, and 10% is allowed on top. This holds only with the linear
    // ease set above, as another ease would change the speed along the way.
    EXPECT_LT(maxStep, 1.1f * length / 512);
}

TEST_F(PathTweenTest, SplineTweenStartsOnTheStartPointAndLandsOnTheGoal) {
    GameObject* o = Make();
    o->SetPosition({0, 0});
    tweens.MoveSpline(o, Path::Spline({{-5, 5}, {0, 0}, {10, 0}, {-5, 5}}), 1)
        .SetEase(Ease::InQuad);
    // Half the time with InQuad is 0.5 * 0.5 = 0.25 of the way, so the object is still on the bent
    // part, short of the goal.
    world.Step(0.5f);
    EXPECT_GT(std::abs(o->position().y), 0.1f) << "bent by the control point";
    world.Step(0.5f);
    EXPECT_EQ(o->position(), Vec3(10, 0));
}

}  // namespace
}  // namespace tween_test
