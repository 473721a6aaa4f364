#pragma once
// A simulator scenario: which level, which seed, stored values to preset, start boosters to
// select, and the steps to play. Read from JSON; every fault is reported in one line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bonbrio::sim {

struct Step {
    enum class Kind { Tap, Wait, Button, Ability, Color, Back, Text };
    Kind kind = Kind::Wait;
    int row = 0, column = 0;  // Tap
    double seconds = 0;       // Wait
    std::string button;       // Button: the handler's name, e.g. "ButtonPlay"
    std::optional<int> arg;   // Button: the argument of a handler that takes one ("ButtonLevel")
    int index = 0;            // Ability / Color
    std::string field;        // Text: the input field's object name
    std::string text;         // Text: what is typed into it (UTF-8)
};

struct Scenario {
    int level = 0;          // read from the resources when level_file and scene are empty
    std::string levelFile;  // a level file on disk
    std::string scene;      // instead of a level: the scene to start in ("MainMenu")
    std::uint64_t seed = 1;
    std::map<std::string, std::variant<int, bool, std::string>> settings;
    std::vector<int> startBoosters;
    std::vector<Step> steps;
    // false plays the rules alone, without the lessons a first start meets.
    bool lessons = true;
};

// Parses scenario text. On failure returns nothing and sets error to one line naming the fault.
std::optional<Scenario> ParseScenario(const std::string& text, std::string& error);

}  // namespace bonbrio::sim
