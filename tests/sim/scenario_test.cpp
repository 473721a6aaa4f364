/*
 * Checks how scenario text in JSON becomes a Scenario. One test reads a text with many members and
 * looks at the parsed fields, one feeds a table of faulty texts, and one walks the edges of the
 * seed's range. Each calls ParseScenario with an error string of its own: a good text gives a
 * value, a bad one gives none and leaves a one-line message in that string.
 */
#include <gtest/gtest.h>

#include "sim/scenario.h"

using bonbrio::sim::ParseScenario;
using bonbrio::sim::Step;

namespace {

TEST(ScenarioTest, ReadsEveryMember) {
    std::string error;
    auto s = ParseScenario(R"({"level": 3, "seed": 42, "lessons": false,
        "settings": {"coin_count": 100, "sfx_on": false, "facebook_name": "Ann"},
        "start_boosters": [0, 2],
        "steps": [{"tap": [1, 2]}, {"wait": 0.5}, {"button": "ButtonPlay"},
                  {"ability": 4}, {"color": 5}, {"back": true}]})",
                           error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->level, 3);
    EXPECT_EQ(s->seed, 42u);
    EXPECT_FALSE(s->lessons);
    // Settings hold an int, a bool or a string, and std::get throws when another type is stored,
    // so these lines check the type as well as the value.
    EXPECT_EQ(std::get<int>(s->settings.at("coin_count")), 100);
    EXPECT_FALSE(std::get<bool>(s->settings.at("sfx_on")));
    EXPECT_EQ(std::get<std::string>(s->settings.at("facebook_name")), "Ann");
    EXPECT_EQ(s->startBoosters, (std::vector<int>{0, 2}));
    ASSERT_EQ(s->steps.size(), 6u);
    EXPECT_EQ(s->steps[0].kind, Step::Kind::Tap);
    EXPECT_EQ(s->steps[0].row, 1);
    EXPECT_EQ(s->steps[0].column, 2);
    // Each step is read through the field that belongs to its kind: seconds for a wait, button for
    // a press, index for an ability.
    EXPECT_DOUBLE_EQ(s->steps[1].seconds, 0.5);
    EXPECT_EQ(s->steps[2].button, "ButtonPlay");
    EXPECT_EQ(s->steps[3].index, 4);
    EXPECT_EQ(s->steps[4].kind, Step::Kind::Color);
    EXPECT_EQ(s->steps[5].kind, Step::Kind::Back);
}

TEST(ScenarioTest, RejectsBadInputWithOneNamedFault) {
    // The fault is only a part of the message, the words that name the culprit, so the rest of the
    // wording may change. Steps are named by position from 0, so a fault in the second step must
    // say steps[1].
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{", "not JSON"},
        {"[]", "JSON object"},
        {R"({"seed": 1, "steps": []})", "exactly one of"},
        {R"({"level": 1, "level_file": "a", "seed": 1, "steps": []})", "exactly one of"},
        {R"({"level": "one", "seed": 1, "steps": []})", "\"level\""},
        {R"({"level": 1, "steps": []})", "\"seed\""},
        {R"({"level": 1, "seed": -4, "steps": []})", "\"seed\""},
        {R"({"level": 1, "seed": 1})", "\"steps\""},
        {R"({"level": 1, "seed": 1, "lessons": 0, "steps": []})", "\"lessons\""},
        {R"({"level": 1, "seed": 1, "steps": [{"tap": [9, 0]}]})", "steps[0]"},
        {R"({"level": 1, "seed": 1, "steps": [{"tap": [1]}]})", "steps[0]"},
        // 2^32 + 3 and 2^32 - 1 would wrap to cells on the board if narrowed unchecked.
        {R"({"level": 1, "seed": 1, "steps": [{"tap": [4294967299, 0]}]})", "0-8"},
        {R"({"level": 1, "seed": 1, "steps": [{"tap": [2, -4294967295]}]})", "0-8"},
        {R"({"level": 1, "seed": 1, "steps": [{"tap": [1.0, 2]}]})", "[row, column]"},
        {R"({"level": 1, "seed": 1, "steps": [{"wait": "1"}]})", "\"wait\""},
        {R"({"level": 1, "seed": 1, "steps": [{"ability": 4294967296}]})", "\"ability\""},
        {R"({"level": 1, "seed": 1, "steps": [{"color": 6}]})", "\"color\""},
        {R"({"level": 1, "seed": 1, "steps": [{}]})", "exactly one"},
        {R"({"level": 1, "seed": 1, "steps": [{"ta\np": 1}]})", "ta\\np"},
        {R"({"level": 1, "seed": 18446744073709551616, "steps": []})", "\"seed\""},
        {R"({"level": 1, "seed": 2.5, "steps": []})", "\"seed\""},
        {R"({"level": 1, "seed": 1, "steps": [{"wait": 1}, {"jump": 1}]})", "steps[1]"},
        {R"({"level": 1, "seed": 1, "steps": [{"wait": -1}]})", "\"wait\""},
        {R"({"level": 1, "seed": 1, "steps": [{"tap": [1, 1], "wait": 1}]})", "exactly one"},
        {R"({"level": 1, "seed": 1, "steps": [{"ability": 5}]})", "\"ability\""},
        {R"({"level": 1, "seed": 1, "steps": [{"back": false}]})", "\"back\" must be true"},
        {R"({"level": 1, "seed": 1, "steps": [{"back": 1}]})", "\"back\" must be true"},
        {R"({"level": 1, "seed": 1, "start_boosters": [3], "steps": []})", "start_boosters"},
        {R"({"level": 1, "seed": 1, "settings": {"k": 1.5}, "steps": []})", "settings \"k\""},
        {R"({"level": 1, "seed": 1, "steps": [], "extra": 1})", "unknown member"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The text is built to have a single fault, so that the message can be tied to it.
        EXPECT_FALSE(ParseScenario(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
        // Messages quote names from the input. The step named "ta\np" holds a real line break once
        // the JSON is decoded, and the message has to show it escaped to stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// 2^63 no longer fits a signed 64-bit number and 2^64 - 1 is the largest unsigned one, so both
// would fail if the seed went through a signed type or a double. One more, 2^64, is refused in the
// table above.
TEST(ScenarioTest, SeedsCoverTheWholeUnsignedRange) {
    for (const auto& [text, seed] :
         {std::pair{"0", 0ull}, std::pair{"9223372036854775808", 1ull << 63},
          std::pair{"18446744073709551615", ~0ull}}) {
        std::string error;
        const auto s =
            ParseScenario(std::string(R"({"level": 1, "steps": [], "seed": )") + text + "}", error);
        ASSERT_TRUE(s) << text << ": " << error;
        EXPECT_EQ(s->seed, seed) << text;
    }
}

}  // namespace
