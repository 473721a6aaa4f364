#pragma once
// Plays a scenario on the real game scene, headless, and describes the game after each step.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "sim/scenario.h"

namespace platform {
class HeadlessRunner;
}

namespace bonbrio::sim {

struct SimulatorOptions {
    std::string resourceRoot;  // the shipped resources (levels, sprites)
    // Rewarded videos complete at once instead of playing their few seconds with a close
    // button, so scenarios reach the video rewards without waiting.
    bool instantRewardedVideos = false;
    // After every step, the board's rules (sim/board_checks.h) are checked and every broken
    // one is added here, naming the level, seed, step and time. Simulators of one play (the
    // bot's replays) may share one list.
    std::shared_ptr<std::vector<std::string>> boardViolations;
    // The lessons of the levels and of the map, shown to a player who has not seen them (a
    // scenario marks lessons seen in its settings, "tutorial_seen_<n>" or "tutorial_seen_chest").
    bool lessons = true;
};

class Simulator {
  public:
    explicit Simulator(SimulatorOptions options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Boots the world and starts the scenario's level; false with a one-line fault.
    bool Start(const Scenario& scenario, std::string& fault);
    // The same with the level file's text given (the scenario's level and file are ignored).
    bool StartFromText(const Scenario& scenario, const std::string& levelText, std::string& fault,
                       int level = 1);
    // Plays one step; false with a one-line fault (the scenario asked for something that is
    // not there, e.g. a button no shown screen has).
    bool Run(const Step& step, std::string& fault);
    // The game as the snapshot format describes it.
    platform::OrderedJson Snapshot(int step) const;

    platform::HeadlessRunner& runner() { return *run_; }

  private:
    void Boot(const Scenario& scenario);
    bool StartLevel(const std::string& text, const std::string& name, int level,
                    const Scenario& scenario, std::string& fault);
    bool RunUntilSettled(double minSeconds, double maxSeconds);
    bool StartScene(const std::string& name, std::string& fault);
    // The scene shown, and on the map what it shows.
    void AddSceneMembers(platform::OrderedJson& s) const;

    void CheckBoard();

    SimulatorOptions options_;
    std::unique_ptr<platform::HeadlessRunner> run_;
    std::string playName_;  // "level N, seed S" for the board checks
    int stepsRun_ = 0;
};

// The level a level file's text plays as: the file's own number when that lies in the campaign
// (1-160); otherwise level 1, whose offset and stars it then uses.
int LevelOfFile(const std::string& levelText);

// Reads the scenario file, plays it and writes the snapshots as JSON Lines. Returns the exit
// status: 0 played, 2 bad input (one line on `err`).
int RunScenarioFile(const std::string& path, const SimulatorOptions& options, std::ostream& out,
                    std::ostream& err);

}  // namespace bonbrio::sim
