// Recorded plays: every scenario under recorded/ prints exactly the bytes recorded beside it.
// They cover every piece kind, booster, combination, obstacle and screen of the game scene, so
// an engine change that alters what a play does, by a single byte, fails here. Re-record with
// tools/sim/make_recorded_scenarios.py only when the change of play is intended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/json.h"
#include "sim/simulator.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRecorded = fs::path(BONBRIO_SOURCE_DIR) / "tests" / "sim" / "recorded";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kRecorded)) {
        const std::string file = e.path().filename().string();
        const std::string suffix = ".scenario.json";
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Plays the scenario with its level file found beside it, as the recorder ran it.
std::string Play(const std::string& name, std::string& err) {
    auto scenario = platform::ParseJson(ReadAll(kRecorded / (name + ".scenario.json")));
    EXPECT_TRUE(scenario) << name;
    if (!scenario)
        return {};
    (*scenario)["level_file"] = (kRecorded / (*scenario)["level_file"].get<std::string>()).string();
    TempDir temp;
    const std::string path = temp.File("scenario.json");
    std::ofstream(path) << scenario->dump();
    bonbrio::sim::SimulatorOptions options;
    options.resourceRoot = BONBRIO_RESOURCE_DIR;
    options.instantRewardedVideos = true;
    std::ostringstream out, errs;
    EXPECT_EQ(bonbrio::sim::RunScenarioFile(path, options, out, errs), 0) << errs.str();
    err = errs.str();
    return out.str();
}

class RecordedPlay : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedPlay, PrintsTheRecordedBytes) {
    std::string err;
    const std::string out = Play(GetParam(), err);
    const std::string expected = ReadAll(kRecorded / (GetParam() + ".jsonl"));
    ASSERT_FALSE(expected.empty());
    if (out == expected)
        return;
    // Name the first snapshot that differs rather than dumping a megabyte.
    std::istringstream a(out), b(expected);
    std::string la, lb;
    int line = 0;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb)
        ++line;
    FAIL() << GetParam() << ": snapshot " << line << " differs\n got:      " << la.substr(0, 400)
           << "\n recorded: " << lb.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RecordedPlay, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
