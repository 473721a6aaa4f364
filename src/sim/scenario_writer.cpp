/*
 * Builds the JSON of a Scenario with its members in a fixed order and prints it as one line.
 * Optional members that hold their default are left out, because the reader fills in the same
 * values.
 */
#include "sim/scenario_writer.h"

#include <variant>

namespace bonbrio::sim {

namespace {

// A tap on row 3, column 5 becomes {"tap":[3,5]}. The arg is written only when set, since the
// reader accepts just these one- or two-member shapes.
platform::OrderedJson StepJson(const Step& step) {
    using platform::OrderedJson;
    switch (step.kind) {
        case Step::Kind::Tap:
            return {{"tap", {step.row, step.column}}};
        case Step::Kind::Wait:
            return {{"wait", step.seconds}};
        case Step::Kind::Button:
            if (step.arg)
                return {{"button", step.button}, {"arg", *step.arg}};
            return {{"button", step.button}};
        case Step::Kind::Ability:
            return {{"ability", step.index}};
        case Step::Kind::Color:
            return {{"color", step.index}};
        case Step::Kind::Back:
            return {{"back", true}};
        case Step::Kind::Text:
            return {{"text", {step.field, step.text}}};
    }
    return OrderedJson::object();
}

}  // namespace

platform::OrderedJson ScenarioJson(const Scenario& scenario) {
    platform::OrderedJson j;
    // Scene goes before level file and level file before level, as in Simulator::Start. Exactly
    // one is written, which the reader insists on.
    if (!scenario.scene.empty())
        j["scene"] = scenario.scene;
    else if (scenario.levelFile.empty())
        j["level"] = scenario.level;
    else
        j["level_file"] = scenario.levelFile;
    j["seed"] = scenario.seed;
    if (!scenario.lessons)
        j["lessons"] = false;
    if (!scenario.settings.empty()) {
        platform::OrderedJson settings = platform::OrderedJson::object();
        for (const auto& [key, value] : scenario.settings)
            std::visit([&, &k = key](const auto& v) { settings[k] = v; }, value);
        j["settings"] = settings;
    }
    if (!scenario.startBoosters.empty())
        j["start_boosters"] = scenario.startBoosters;
    platform::OrderedJson steps = platform::OrderedJson::array();
    for (const Step& step : scenario.steps)
        steps.push_back(StepJson(step));
    // Written even when empty, because the reader requires the list.
    j["steps"] = steps;
    return j;
}

std::string WriteScenario(const Scenario& scenario) {
    return ScenarioJson(scenario).dump() + "\n";
}

}  // namespace bonbrio::sim
