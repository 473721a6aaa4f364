/*
 * Evaluates a path through points so that equal steps of progress cover roughly equal distance.
 * Both factories set the points and the two outer neighbours, then call Build(), which samples
 * each segment and records the running length. Evaluate() searches that table to turn progress
 * into a segment and a local parameter. Points changed without a rebuild would no longer match the
 * table.
 */
#include "platform/tween/path.h"

#include <algorithm>

namespace platform {

namespace {

// Gives p1 at s = 0 and p2 at s = 1; p0 and p3 only shape the slopes there.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (p1 * 2 + (p2 - p0) * s + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * s2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * s3) *
           0.5f;
}

}  // namespace

Path Path::Through(std::vector<Vec3> points, PathType type) {
    Path p;
    p.type_ = type;
    p.points_ = std::move(points);
    const std::size_t n = p.points_.size();
    if (n >= 2) {
        // Mirror the neighbours so the ends continue straight.
        p.before_ = p.points_[0] * 2 - p.points_[1];
        p.after_ = p.points_[n - 1] * 2 - p.points_[n - 2];
    }
    p.Build();
    return p;
}

Path Path::Spline(std::vector<Vec3> controlPoints) {
    // Below four, no inner segment would remain once the outer two are taken off, so the path goes
    // through all the points instead.
    if (controlPoints.size() < 4)
        return Through(std::move(controlPoints), PathType::CatmullRom);
    Path p;
    p.type_ = PathType::CatmullRom;
    // The outer control points only steer the ends: five control points give three path points and
    // two segments.
    p.before_ = controlPoints.front();
    p.after_ = controlPoints.back();
    p.points_.assign(controlPoints.begin() + 1, controlPoints.end() - 1);
    p.Build();
    return p;
}

Vec3 Path::SegmentPoint(int i, float s) const {
    const Vec3& p1 = points_[i];
    const Vec3& p2 = points_[i + 1];
    if (type_ == PathType::Linear)
        return Lerp(p1, p2, s);
    // The first and last segments lack a real neighbour on one side, so before_ or after_ stands
    // in.
    const Vec3& p0 = i > 0 ? points_[i - 1] : before_;
    const Vec3& p3 = i + 2 < static_cast<int>(points_.size()) ? points_[i + 2] : after_;
    return CatmullRom(p0, p1, p2, p3, s);
}

void Path::Build() {
    cumulative_.clear();
    if (points_.size() < 2)
        return;
    const int segments = SegmentCount();
    cumulative_.reserve(static_cast<std::size_t>(segments * kSamplesPerSegment + 1));
    cumulative_.push_back(0);
    Vec3 prev = points_[0];
    float total = 0;
    for (int i = 0; i < segments; ++i) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 q = SegmentPoint(i, static_cast<float>(k) / kSamplesPerSegment);
            total += (q - prev).Length();
            cumulative_.push_back(total);
            prev = q;
        }
    }
}

Vec3 Path::Evaluate(float u) const {
    if (points_.empty())
        return {};
    if (points_.size() == 1)
        return points_[0];
    u = std::clamp(u, 0.0f, 1.0f);
    const int samples = static_cast<int>(cumulative_.size()) - 1;
    float param;  // in samples
    const float total = cumulative_.back();
    if (total <= 0) {
        param = u * static_cast<float>(samples);
    } else {
        const float want = u * total;
        // With lengths 0, 2, 6 and u = 0.5, want is 3, k is 2 and param is 1 + (3 - 2) / (6 - 2) =
        // 1.25 samples.
        auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), want);
        int k = static_cast<int>(it - cumulative_.begin());
        if (k <= 0)
            return points_.front();
        if (k > samples)
            return points_.back();
        const float a = cumulative_[k - 1];
        const float b = cumulative_[k];
        param = static_cast<float>(k - 1) + (b > a ? (want - a) / (b - a) : 0);
    }
    int segment = static_cast<int>(param) / kSamplesPerSegment;
    // At u = 1 param can equal the sample count, which would select a segment past the last one.
    if (segment >= SegmentCount())
        return points_.back();
    const float s = (param - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment;
    return SegmentPoint(segment, s);
}

float Path::ProgressAtPoint(int i) const {
    if (points_.size() < 2 || i <= 0)
        return 0;
    if (i >= SegmentCount())
        return 1;
    const float total = cumulative_.back();
    if (total <= 0)
        return static_cast<float>(i) / static_cast<float>(SegmentCount());
    // Build() stores a leading 0 and then kSamplesPerSegment entries per segment, so this index is
    // exactly point i. Segments of length 1 and 3 put point 1 at 0.25.
    return cumulative_[static_cast<std::size_t>(i * kSamplesPerSegment)] / total;
}

}  // namespace platform
