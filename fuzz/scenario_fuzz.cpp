// The scenario reader: any text is a scenario or one fault line; a scenario's steps are the
// kinds the reader knows, with the values it checked.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto scenario = bonbrio::sim::ParseScenario(text, error);
    if (!scenario) {
        if (error.empty())
            std::abort();
        return 0;
    }
    // Exactly one start: a level by number, a level file, or a scene.
    if (int{!scenario->levelFile.empty()} + int{scenario->level != 0} +
            int{!scenario->scene.empty()} !=
        1)
        std::abort();
    for (const auto& step : scenario->steps)
        if (step.kind == bonbrio::sim::Step::Kind::Tap &&
            (step.row < 0 || step.row > 8 || step.column < 0 || step.column > 8))
            std::abort();
    return 0;
}
