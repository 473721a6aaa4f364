/*
 * Checks how ParseJson and ParseOrderedJson turn text into a value or a reason for refusing it,
 * and how a struct reads from the result. Both parsers answer with an optional, so bad text shows
 * as an empty result, and ParseJson fills the error string its caller passes. Reading into a
 * Record comes later through get, which can still throw when a member has the wrong type.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A record whose public fields map to members of the same name.
struct Record {
    int level = 0;
    std::vector<int> goals;
    std::string name;
};
// The macro writes the to_json and from_json that Json(r) and get<Record>() find by
// argument-dependent lookup, so it must stand in Record's own namespace. A member added to Record
// but not listed here is neither written nor read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, level, goals, name)

TEST(JsonTest, BadTextGivesNothingAndAReasonInsteadOfThrowing) {
    for (const char* text : {"", "{", "{\"a\": }", "[1, 2", "{\"a\": 1} trailing", "nul"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(ParseOrderedJson(text).has_value()) << "no error wanted: still no throw";
    }
}

TEST(JsonTest, TextWithANulByteOrNestedTooDeepIsRefusedWhole) {
    struct Case {
        std::string name;
        std::string text;
        bool reads;
        const char* reason;
    };
    // Arrays and objects count alike towards the limit: 31 brackets around one object make 32
    // levels and read, while one more bracket around deep32 makes 33 and is refused.
    const std::string deep32 = std::string(32, '[') + std::string(32, ']');
    const std::vector<Case> cases = {
        // The library alone stops at the NUL and accepts what stands before it.
        {"NUL after an object", std::string("{\"a\": 1}\0 garbage", 18), false, "NUL"},
        {"NUL inside a string", std::string("[\"a\0b\"]", 7), false, "NUL"},
        {"32 deep", deep32, true, ""},
        {"32 deep in objects", std::string(31, '[') + "{\"k\": 1}" + std::string(31, ']'), true,
         ""},
        {"33 deep", "[" + deep32 + "]", false, "nested deeper than 32"},
        {"10^6 deep", std::string(1000000, '['), false, "nested deeper than 32"},
        {"10^6 deep in objects",
         [] {
             std::string t;
             for (int i = 0; i < 1000000; ++i)
                 t += "{\"a\":";
             return t;
         }(),
         false, "nested deeper than 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(ParseJson(c.text, &error).has_value(), c.reads) << error;
        EXPECT_EQ(ParseOrderedJson(c.text).has_value(), c.reads);
        // For the texts that read, the reason is empty and find gives 0, so this check bites only
        // on the refused ones.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(JsonTest, RecordsRoundTripByMemberNameAndMissingMembersKeepDefaults) {
    const Record r{12, {3, 4}, "Sweet"};
    const std::string text = Json(r).dump();
    auto back = ParseJson(text);
    ASSERT_TRUE(back.has_value());
    const Record again = back->get<Record>();
    EXPECT_EQ(again.level, 12);
    EXPECT_EQ(again.goals, (std::vector<int>{3, 4}));
    EXPECT_EQ(again.name, "Sweet");

    auto partial = ParseJson(R"({"name": "Only", "extra": true})");
    ASSERT_TRUE(partial.has_value());
    const Record p = partial->get<Record>();
    EXPECT_EQ(p.name, "Only");
    EXPECT_EQ(p.level, 0);
    EXPECT_TRUE(p.goals.empty());
}

TEST(JsonTest, OrderedJsonWritesMembersInTheOrderRead) {
    // A container sorted by key would write alpha, mid, zeta, so this order tells the two apart.
    auto j = ParseOrderedJson(R"({"zeta": 1, "alpha": 2, "mid": 3})");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(JsonTest, TypeErrorsNameTheMember) {
    auto j = ParseJson(R"({"level": "twelve"})");
    ASSERT_TRUE(j.has_value());
    try {
        (void)j->get<Record>();
        FAIL() << "a text where a number belongs must not read";
    } catch (const Json::exception& e) {
        EXPECT_NE(std::string(e.what()).find("level"), std::string::npos) << e.what();
    }
}

}  // namespace
