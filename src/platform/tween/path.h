#pragma once
// Paths for path tweens: straight segments or a Catmull-Rom spline through points. A path is
// walked at constant speed: progress u in [0, 1] is the fraction of its length travelled.

#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

class Path {
  public:
    Path() = default;

    // Through every point in order. A Catmull-Rom path leaves its first point and reaches its last
    // along the direction of the end segments.
    static Path Through(std::vector<Vec3> points, PathType type = PathType::CatmullRom);
    // A Catmull-Rom spline whose first and last points only shape the ends: it runs from
    // points[1] to points[n - 2], bent towards the outer points. With fewer than four points it
    // falls back to a path through all of them.
    static Path Spline(std::vector<Vec3> controlPoints);

    bool empty() const { return points_.empty(); }
    // The points the path passes through, in order.
    const std::vector<Vec3>& points() const { return points_; }
    float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

    // The point at progress u (clamped to [0, 1]).
    Vec3 Evaluate(float u) const;
    // The progress at which the path reaches points()[i].
    float ProgressAtPoint(int i) const;

  private:
    static constexpr int kSamplesPerSegment = 24;

    void Build();
    int SegmentCount() const { return static_cast<int>(points_.size()) - 1; }
    Vec3 SegmentPoint(int segment, float s) const;

    PathType type_ = PathType::Linear;
    std::vector<Vec3> points_;
    Vec3 before_;  // Catmull-Rom control point before the first point
    Vec3 after_;   // and after the last
    // Arc length at each sample; sample k lies at segment k / N, local parameter (k % N) / N.
    std::vector<float> cumulative_;
};

}  // namespace platform
