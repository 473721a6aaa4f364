/*
 * Turns scenario text into a Scenario, or into one line saying what is wrong with it.
 * ParseScenario calls Parse, which checks the members of the top object and passes the entries of
 * the step list to ParseStep one at a time. The first fault ends the parse, so the error names a
 * single problem and no half-filled Scenario gets out. Integers are tested for range while they
 * are still JSON numbers and narrowed to int only afterwards. Whether a level, scene or button
 * exists is not decided here; the simulator finds that out when it plays the scenario.
 */
#include "sim/scenario.h"

#include <limits>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace bonbrio::sim {

namespace {

using platform::Json;

// True when the number can be read as int without loss. Unsigned values are tested first in their
// own type: 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the
// range test below.
bool FitsInt(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    // A number written with a fraction is refused even when it is whole, so 3.0 does not pass for
    // 3.
    if (!j.is_number_integer())
        return false;
    const auto v = j.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// The name of the member picks the kind, and only the fields of that kind are set; the others keep
// their defaults. The index serves just the prefix of the fault, such as steps[4].
std::optional<Step> ParseStep(const Json& j, std::size_t index, std::string& error) {
    const std::string where = "steps[" + std::to_string(index) + "]";
    // A button step may name its handler's argument beside it.
    const bool withArg =
        j.is_object() && j.size() == 2 && j.contains("button") && j.contains("arg");
    // Refusing an empty object here is also what makes begin() below point at a real member. A tap
    // with an arg beside it has two members but no button, so it is refused too.
    if (!j.is_object() || (j.size() != 1 && !withArg)) {
        error = where + ": a step is an object with exactly one member (a button may add \"arg\")";
        return std::nullopt;
    }
    // With two members the first one may be the arg, so the button is looked up by name.
    const auto member = withArg ? j.find("button") : j.begin();
    const std::string name = member.key();
    const Json& value = member.value();
    Step s;
    if (name == "tap") {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
            !value[1].is_number_integer()) {
            error = where + ": \"tap\" must be [row, column]";
            return std::nullopt;
        }
        // Checked before narrowing: a huge number must not wrap into the board.
        if (!FitsInt(value[0]) || !FitsInt(value[1])) {
            error = where + ": \"tap\" cell must lie in 0-8";
            return std::nullopt;
        }
        s.kind = Step::Kind::Tap;
        s.row = value[0].get<int>();
        s.column = value[1].get<int>();
        // Both ends belong to the board: [8, 8] is accepted, while [8, 9] fits an int and fails
        // here.
        if (s.row < 0 || s.row > 8 || s.column < 0 || s.column > 8) {
            error = where + ": \"tap\" cell must lie in 0-8";
            return std::nullopt;
        }
    } else if (name == "wait") {
        // Whole numbers and fractions are both accepted, and so are the limits 0 and 3600
        // themselves.
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600) {
            error = where + ": \"wait\" must be a number of seconds from 0 to 3600";
            return std::nullopt;
        }
        s.kind = Step::Kind::Wait;
        s.seconds = value.get<double>();
    } else if (name == "button") {
        if (!value.is_string() || value.get<std::string>().empty()) {
            error = where + ": \"button\" must be a handler name";
            return std::nullopt;
        }
        s.kind = Step::Kind::Button;
        s.button = value.get<std::string>();
        if (withArg) {
            // The lookup by name relies on withArg having found the member. The value may be
            // negative; only the range of int limits it.
            if (!FitsInt(j["arg"])) {
                error = where + ": \"arg\" must be an integer";
                return std::nullopt;
            }
            s.arg = j["arg"].get<int>();
        }
    } else if (name == "back") {
        // A step of false would have nothing to do, so it is a fault rather than a step that is
        // skipped.
        if (!value.is_boolean() || !value.get<bool>()) {
            error = where + ": \"back\" must be true";
            return std::nullopt;
        }
        s.kind = Step::Kind::Back;
    } else if (name == "ability" || name == "color") {
        if (!FitsInt(value)) {
            error = where + ": \"" + name + "\" must be an integer";
            return std::nullopt;
        }
        s.kind = name == "ability" ? Step::Kind::Ability : Step::Kind::Color;
        s.index = value.get<int>();
        // The highest index allowed: abilities run from 0 to 4 and colours from 0 to 5, so 5 is a
        // valid colour but not a valid ability.
        const int max = name == "ability" ? 4 : 5;
        if (s.index < 0 || s.index > max) {
            error = where + ": \"" + name + "\" must lie in 0-" + std::to_string(max);
            return std::nullopt;
        }
    } else if (name == "text") {
        // The length is tested before the elements are touched. The field name must not be empty,
        // but the typed text may be.
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() ||
            value[0].get<std::string>().empty() || !value[1].is_string()) {
            error = where + ": \"text\" must be [\"FieldName\", \"what is typed\"]";
            return std::nullopt;
        }
        s.kind = Step::Kind::Text;
        s.field = value[0].get<std::string>();
        s.text = value[1].get<std::string>();
    } else {
        error = where + ": unknown step \"" + name + "\"";
        return std::nullopt;
    }
    return s;
}

}  // namespace

namespace {

std::optional<Scenario> Parse(const std::string& text, std::string& error) {
    std::string parseError;
    auto parsed = platform::ParseJson(text, &parseError);
    if (!parsed) {
        error = "not JSON: " + parseError;
        return std::nullopt;
    }
    const Json& j = *parsed;
    if (!j.is_object()) {
        error = "a scenario is a JSON object";
        return std::nullopt;
    }
    // Unknown members are looked for before anything is read, so a misspelt optional member such
    // as "lesson" is reported instead of leaving its default in force unnoticed.
    for (const auto& [key, value] : j.items()) {
        (void)value;
        if (key != "level" && key != "level_file" && key != "seed" && key != "settings" &&
            key != "start_boosters" && key != "steps" && key != "scene" && key != "lessons") {
            error = "unknown member \"" + key + "\"";
            return std::nullopt;
        }
    }
    Scenario s;
    const bool hasLevel = j.contains("level"), hasFile = j.contains("level_file"),
               hasScene = j.contains("scene");
    // Counts the three flags: a level beside a scene gives 2, none of them gives 0, and both are
    // faults.
    if (int(hasLevel) + int(hasFile) + int(hasScene) != 1) {
        error = "give exactly one of \"level\", \"level_file\" and \"scene\"";
        return std::nullopt;
    }
    if (hasScene) {
        if (!j["scene"].is_string() || j["scene"].get<std::string>().empty()) {
            error = "\"scene\" must be a scene name";
            return std::nullopt;
        }
        s.scene = j["scene"].get<std::string>();
    } else if (hasLevel) {
        // FitsInt stands first so that get<int> is not reached with a number it would have to cut.
        // The range 1-9999 bounds the number only; a level without a file is reported at the start
        // of the play.
        if (!FitsInt(j["level"]) || j["level"].get<int>() < 1 || j["level"].get<int>() > 9999) {
            error = "\"level\" must be a level number";
            return std::nullopt;
        }
        s.level = j["level"].get<int>();
    } else {
        if (!j["level_file"].is_string() || j["level_file"].get<std::string>().empty()) {
            error = "\"level_file\" must be a path";
            return std::nullopt;
        }
        s.levelFile = j["level_file"].get<std::string>();
    }
    // Any 64-bit unsigned seed; the reader keeps numbers above the signed range as unsigned.
    if (!j.contains("seed") || !j["seed"].is_number_integer() ||
        (!j["seed"].is_number_unsigned() && j["seed"].get<std::int64_t>() < 0)) {
        error = "\"seed\" must be a non-negative integer";
        return std::nullopt;
    }
    // The test above has ruled out negative and fractional numbers, so the conversion cannot wrap.
    s.seed = j["seed"].get<std::uint64_t>();
    if (j.contains("lessons")) {
        if (!j["lessons"].is_boolean()) {
            error = "\"lessons\" must be true or false";
            return std::nullopt;
        }
        s.lessons = j["lessons"].get<bool>();
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) {
            error = "\"settings\" must be an object of stored values";
            return std::nullopt;
        }
        for (const auto& [key, v] : j["settings"].items()) {
            // The JSON type decides the type held in the variant, and Simulator::Boot picks
            // SetInt, SetBool or SetString by it: 1 is preset as an integer, true as a boolean.
            // Fractions, null, lists and 3000000000 end in the fault.
            if (v.is_boolean())
                s.settings[key] = v.get<bool>();
            else if (FitsInt(v))
                s.settings[key] = v.get<int>();
            else if (v.is_string())
                s.settings[key] = v.get<std::string>();
            else {
                error = "settings \"" + key + "\": a 32-bit integer, boolean or string";
                return std::nullopt;
            }
        }
    }
    if (j.contains("start_boosters")) {
        const Json& b = j["start_boosters"];
        if (!b.is_array()) {
            error = "\"start_boosters\" must be a list of indexes 0-2";
            return std::nullopt;
        }
        // Order and repeats are kept as written, so [1, 1] gives two entries; an empty list is
        // valid.
        for (const auto& e : b) {
            if (!FitsInt(e) || e.get<int>() < 0 || e.get<int>() > 2) {
                error = "\"start_boosters\" must be a list of indexes 0-2";
                return std::nullopt;
            }
            s.startBoosters.push_back(e.get<int>());
        }
    }
    // The list must be present but may be empty; such a scenario shows only the state after the
    // start.
    if (!j.contains("steps") || !j["steps"].is_array()) {
        error = "\"steps\" must be a list";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < j["steps"].size(); ++i) {
        auto step = ParseStep(j["steps"][i], i, error);
        if (!step)
            return std::nullopt;
        s.steps.push_back(*step);
    }
    return s;
}

}  // namespace

// On success error is left as the caller passed it, so the returned optional, not the text, tells
// whether the parse worked.
std::optional<Scenario> ParseScenario(const std::string& text, std::string& error) {
    auto s = Parse(text, error);
    // Names quoted from the file may hold line breaks; the fault stays one line.
    if (!s)
        error = platform::OneLine(error);
    return s;
}

}  // namespace bonbrio::sim
