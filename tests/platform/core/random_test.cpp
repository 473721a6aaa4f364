/*
 * Checks the random numbers, the GUIDs and the input queue: draws stay in their range and repeat
 * with the seed, ids have the right form, and BeginFrame hands out queued events frame by frame.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/guid.h"
#include "platform/core/input.h"
#include "platform/core/random.h"

using namespace platform;

namespace {

TEST(RandomTest, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Different seeds may agree on single draws, so one difference in 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int k = r.Range(-2, 3);
        ASSERT_GE(k, -2);
        ASSERT_LT(k, 3);
        seen.insert(k);
        // The float arguments pick another overload, whose upper bound may be drawn, unlike that
        // of the int one.
        const float f = r.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every integer of the half-open range is drawn";
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, GuidsAreWellFormedAndDistinct) {
    GuidGenerator g;
    std::set<std::string> all;
    // The fixed 4 is the version digit of a random UUID, and 8, 9, a or b carry its variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 500; ++i) {
        const std::string id = g.NewGuid();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        all.insert(id);
    }
    EXPECT_EQ(all.size(), 500u);
}

TEST(InputTest, AQueuedTapShowsAsDownThenUpOnSeparateFrames) {
    Input in;
    in.QueuePointerDown({10, 20});
    in.QueuePointerUp({10, 20});
    in.QueueBack();
    // The up can't share a frame with its down, so it stays queued, and the back press behind it
    // keeps its place.
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_FALSE(in.GetMouseButtonUp());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_FALSE(in.BackPressed()) << "events after an unfinished tap wait their turn";
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_TRUE(in.BackPressed());
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.BackPressed());
}

}  // namespace
