// Recorded plays: every scenario under recorded/ prints exactly the bytes recorded beside it.
// They cover every piece kind, booster, combination, obstacle and screen of the game scene, so
// an engine change that alters what a play does, by a single byte, fails here. Re-record with
// tools/sim/make_recorded_scenarios.py only when the change of play is intended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/core/json.h"
#include "sim/scenario.h"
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

// The scenario's text with its level file found beside it, as the recorder ran it.
std::string ScenarioText(const std::string& name) {
    auto scenario = platform::ParseJson(ReadAll(kRecorded / (name + ".scenario.json")));
    EXPECT_TRUE(scenario) << name;
    if (!scenario)
        return {};
    if (scenario->contains("level_file"))
        (*scenario)["level_file"] =
            (kRecorded / (*scenario)["level_file"].get<std::string>()).string();
    return scenario->dump();
}

std::string Recorded(const std::string& name) {
    return ReadAll(kRecorded / (name + ".jsonl"));
}

bonbrio::sim::SimulatorOptions Options() {
    bonbrio::sim::SimulatorOptions options;
    options.resourceRoot = BONBRIO_RESOURCE_DIR;
    options.instantRewardedVideos = true;
    return options;
}

std::string Play(const std::string& name, std::string& err) {
    TempDir temp;
    const std::string path = temp.File("scenario.json");
    std::ofstream(path) << ScenarioText(name);
    std::ostringstream out, errs;
    EXPECT_EQ(bonbrio::sim::RunScenarioFile(path, Options(), out, errs), 0) << errs.str();
    err = errs.str();
    return out.str();
}

class RecordedPlay : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedPlay, PrintsTheRecordedBytes) {
    std::string err;
    const std::string out = Play(GetParam(), err);
    const std::string expected = Recorded(GetParam());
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

// Games side by side in one process, each in its own world: each prints what it prints alone.

// Two games in one thread, a step of one, then a step of the other.
TEST(GamesSideBySide, InterleavedInOneThreadEachPrintsWhatItPrintsAlone) {
    const std::vector<std::string> names{"level6", "level4", "out_of_moves"};
    struct Game {
        std::unique_ptr<bonbrio::sim::Simulator> sim;
        bonbrio::sim::Scenario scenario;
        std::string out;
        std::size_t next = 0;
    };
    std::vector<Game> games;
    for (const auto& name : names) {
        std::string fault;
        auto scenario = bonbrio::sim::ParseScenario(ScenarioText(name), fault);
        ASSERT_TRUE(scenario) << fault;
        Game g;
        g.sim = std::make_unique<bonbrio::sim::Simulator>(Options());
        g.scenario = *scenario;
        games.push_back(std::move(g));
    }
    for (auto& g : games) {
        std::string fault;
        ASSERT_TRUE(g.sim->Start(g.scenario, fault)) << fault;
        g.out += g.sim->Snapshot(0).dump() + "\n";
    }
    for (bool more = true; more;) {
        more = false;
        for (auto& g : games) {
            if (g.next == g.scenario.steps.size())
                continue;
            std::string fault;
            ASSERT_TRUE(g.sim->Run(g.scenario.steps[g.next], fault)) << fault;
            ++g.next;
            g.out += g.sim->Snapshot(static_cast<int>(g.next)).dump() + "\n";
            more = true;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(games[i].out == Recorded(names[i])) << names[i] << " played another game";
}

TEST(GamesSideBySide, InThreadsEachPrintsWhatItPrintsAlone) {
    // The same scenario twice and different ones, all at once.
    const std::vector<std::string> names{"level5", "level5", "level6", "start_boosters",
                                         "video_moves"};
    std::vector<std::string> outs(names.size()), errs(names.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < names.size(); ++i)
            threads.emplace_back([&, i] { outs[i] = Play(names[i], errs[i]); });
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(errs[i], "") << names[i];
        EXPECT_TRUE(outs[i] == Recorded(names[i])) << names[i] << " differs from its play alone";
    }
}

}  // namespace
