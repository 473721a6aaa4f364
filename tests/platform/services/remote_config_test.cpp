/*
 * Drives the config providers frame by frame to pin down when answers arrive and which values can
 * then be read. A callback does not run inside the call that asked for it but in a later
 * World::Step, so the tests ask, step and then look. A successful fetch only sets values aside;
 * Activate makes them readable, and after a failed fetch it has nothing to take over. The file
 * provider reads JSON and a clock moved by hand, while the scripted one gives the answers set on
 * it.
 */
#include "platform/services/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/bad_files.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

// Asks for a fetch from inside a component's Update, as the game's holder does.
struct Asker : Component {
    // The pointers lead to objects owned outside the component, which must stay alive as long as
    // it can update or receive its answer.
    RemoteConfigProvider* rc;
    std::optional<FetchOutcome>* result;
    long* askedFrame;
    long* doneFrame;
    Asker(RemoteConfigProvider* r, std::optional<FetchOutcome>* o, long* a, long* d)
        : rc(r), result(o), askedFrame(a), doneFrame(d) {}
    void Update() override {
        // A frame number of -1 means not asked yet, so the fetch goes out in the first Update and
        // not again.
        if (*askedFrame >= 0)
            return;
        *askedFrame = world().time().frameCount;
        // The callback holds this and runs a frame later, so the component must not be destroyed
        // in between.
        rc->Fetch(0, [this](FetchOutcome o) {
            *result = o;
            *doneFrame = world().time().frameCount;
        });
        EXPECT_FALSE(result->has_value()) << "never inside Fetch";
    }
};

class RemoteConfigTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::string file = dir.File("remote_config.json");
    std::int64_t nowMs = 1'767'225'600'000;
    World world;
    // Declared after file, nowMs and world because its initializer uses all three. The clock
    // lambda reads nowMs through the fixture, so a test ages the cache by adding to it.
    FileRemoteConfig* rc =
        world.AddSystemAs<RemoteConfigProvider, FileRemoteConfig>(file, [this] { return nowMs; });

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next fetch looks for it.
    void WriteFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Fetches and steps until the answer comes; returns it.
    FetchOutcome FetchNow(double expiry = 0) {
        std::optional<FetchOutcome> got;
        rc->Fetch(expiry, [&](FetchOutcome o) { got = o; });
        EXPECT_FALSE(got.has_value());
        // The callback writes to a local, so it has to run before this function returns. The bound
        // of three steps turns an answer that never comes into a failed check, with Cancelled
        // returned, instead of an endless loop.
        for (int i = 0; i < 3 && !got; ++i)
            world.Step(kFrame);
        EXPECT_TRUE(got.has_value());
        return got.value_or(FetchOutcome::Cancelled);
    }
};

TEST_F(RemoteConfigTest, FetchAskedInAFrameCompletesOnTheNextFrame) {
    WriteFile(R"({"Spin_RV": 3})");
    std::optional<FetchOutcome> result;
    long asked = -1, done = -1;
    world.CreateObject("holder")->AddComponent<Asker>(rc, &result, &asked, &done);
    world.Step(kFrame);
    // The first step counts as frame 1, so a fetch asked in frame 1 is answered in frame 2.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rc->info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_FALSE(result.has_value()) << "not in the frame that asked";
    world.Step(kFrame);
    ASSERT_EQ(result, FetchOutcome::Completed);
    EXPECT_EQ(done, 2);
}

TEST_F(RemoteConfigTest, DependencyCheckAnswersLater) {
    std::optional<DependencyStatus> status;
    rc->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status.has_value());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableUpdating),
                 "UnavailableUpdating");
}

TEST_F(RemoteConfigTest, MissingOrBadFileIsAFailedFetchAndKeepsNothing) {
    // No file, an empty one, broken JSON and valid JSON whose top level is not an object must all
    // fail alike.
    const std::vector<std::optional<std::string>> files = {std::nullopt, "", "{not json",
                                                           "[1, 2, 3]", "42"};
    for (const auto& text : files) {
        SCOPED_TRACE(text.value_or("(no file)"));
        // Makes the case without text truly lack a file, wherever it stands in the list.
        std::filesystem::remove(file);
        if (text)
            WriteFile(*text);
        LogCapture log;
        EXPECT_EQ(FetchNow(), FetchOutcome::Failed);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(rc->info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rc->info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_FALSE(rc->Activate());
        EXPECT_FALSE(rc->HasValue("Spin_RV"));
        EXPECT_EQ(rc->GetInt64("Spin_RV"), 0);
    }
}

// Whatever stands in the file's place, the fetch fails in one line naming the file and the
// fault, without blocking or throwing, and the defaults stay.
TEST_F(RemoteConfigTest, BadFilesAreRefusedUnreadAndTheDefaultsStay) {
    for (const BadFile& bad : BadFiles(R"({"Spin_RV": 3})")) {
        SCOPED_TRACE(bad.name);
        std::filesystem::remove_all(file);
        bad.Make(file);
        LogCapture log;
        EXPECT_EQ(FetchNow(), FetchOutcome::Failed);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(file)) << log.lines()[0];
        EXPECT_TRUE(log.Contains(bad.fault)) << log.lines()[0];
        EXPECT_FALSE(rc->Activate());
        EXPECT_EQ(rc->GetInt64("Spin_RV"), 0);
    }
    std::filesystem::remove_all(file);
}

TEST_F(RemoteConfigTest, ValuesAreReadAfterActivationWithTheirConversions) {
    WriteFile(R"({
        "Spin_RV": 3, "big": 4294967301, "negative": -7, "huge": 18446744073709551615,
        "real": 2.9, "text_number": " 15 ", "text": "It is time to play Bonbrio!",
        "flag": true, "nothing": null, "nested": {"a": 1}
    })");
    EXPECT_EQ(FetchNow(), FetchOutcome::Completed);
    EXPECT_EQ(rc->info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc->info().fetchTimeMs, nowMs);
    EXPECT_FALSE(rc->HasValue("Spin_RV")) << "fetched values wait for activation";
    EXPECT_TRUE(rc->Activate());
    EXPECT_FALSE(rc->Activate()) << "nothing new the second time";

    struct Case {
        const char* key;
        std::int64_t asInt;
        const char* asText;
    };
    // "huge" is 2^64 - 1, whose bits read as a signed 64-bit number are -1, while its text stays
    // whole. 2.9 loses its fraction, blanks around a number in text are ignored, and other text,
    // null, objects and absent keys count as 0.
    const Case cases[] = {
        {"Spin_RV", 3, "3"},
        {"big", 4294967301, "4294967301"},
        {"negative", -7, "-7"},
        {"huge", -1, "18446744073709551615"},
        {"real", 2, "2.9"},
        {"text_number", 15, " 15 "},
        {"text", 0, "It is time to play Bonbrio!"},
        {"flag", 1, "true"},
        {"nothing", 0, ""},
        {"nested", 0, R"({"a":1})"},
        {"absent", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(rc->GetInt64(c.key), c.asInt);
        EXPECT_EQ(rc->GetString(c.key), c.asText);
    }
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits leaves 5.
    EXPECT_EQ(static_cast<std::int32_t>(rc->GetInt64("big")), 5) << "low 32 bits";
}

TEST_F(RemoteConfigTest, CacheExpiryAnswersFromTheLastFetch) {
    WriteFile(R"({"Spin_RV": 1})");
    EXPECT_EQ(FetchNow(3600), FetchOutcome::Completed);
    rc->Activate();
    WriteFile(R"({"Spin_RV": 2})");
    // The clock is in milliseconds: this is 1000 s after the first fetch, within the 3600 s
    // allowed, so the 2 now in the file is not picked up.
    nowMs += 1000 * 1000;
    EXPECT_EQ(FetchNow(3600), FetchOutcome::Completed);
    rc->Activate();
    EXPECT_EQ(rc->GetInt64("Spin_RV"), 1) << "inside the expiry: the cached values";
    EXPECT_EQ(FetchNow(0), FetchOutcome::Completed);
    rc->Activate();
    EXPECT_EQ(rc->GetInt64("Spin_RV"), 2) << "expiry 0: always asked afresh";
    WriteFile(R"({"Spin_RV": 3})");
    // 3601 s after the fetch with expiry 0, the last one that read the file, and so one second too
    // old for the cache.
    nowMs += 3601 * 1000;
    EXPECT_EQ(FetchNow(3600), FetchOutcome::Completed);
    rc->Activate();
    EXPECT_EQ(rc->GetInt64("Spin_RV"), 3) << "past the expiry";
}

TEST(ScriptedRemoteConfigTest, AnswersAsScripted) {
    World world;
    auto* rc = world.AddSystemAs<RemoteConfigProvider, ScriptedRemoteConfig>();
    // Gives back an empty optional if two steps bring no answer, which equals none of the expected
    // outcomes.
    auto fetch = [&] {
        std::optional<FetchOutcome> got;
        rc->Fetch(0, [&](FetchOutcome o) { got = o; });
        world.Step(kFrame);
        world.Step(kFrame);
        return got;
    };
    EXPECT_EQ(fetch(), FetchOutcome::Failed) << "offline by default";

    rc->SetDependencies(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> dep;
    rc->CheckAndFixDependencies([&](DependencyStatus s) { dep = s; });
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(dep, DependencyStatus::UnavailableMissing);

    rc->SetFetchResult(FetchOutcome::Completed, {{"Chest_Coin_Max", 40}});
    FetchInfo throttled;
    throttled.lastFetchStatus = LastFetchStatus::Failure;
    throttled.lastFetchFailureReason = FetchFailureReason::Throttled;
    throttled.throttledEndTimeMs = 99;
    // The info is scripted apart from the outcome, so a fetch can answer Completed while info
    // reports a throttled failure.
    rc->SetInfoAfterFetch(throttled);
    EXPECT_EQ(fetch(), FetchOutcome::Completed);
    EXPECT_EQ(rc->info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(rc->info().throttledEndTimeMs, 99);
    rc->Activate();
    EXPECT_EQ(rc->GetInt64("Chest_Coin_Max"), 40);
    // The offline fetch and the completed one; the dependency check does not count.
    EXPECT_EQ(rc->fetchCount(), 2);
}

}  // namespace
