#pragma once
// A scenario written back as the JSON the scenario reader takes, so a play made by a program
// (the bot) can be replayed with `bonbrio-sim run`.

#include <string>

#include "platform/core/json.h"
#include "sim/scenario.h"

namespace bonbrio::sim {

platform::OrderedJson ScenarioJson(const Scenario& scenario);
// One line of JSON with a final line break.
std::string WriteScenario(const Scenario& scenario);

}  // namespace bonbrio::sim
