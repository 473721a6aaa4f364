// Every sound the game ships: 37 effect clips and three music loops, each with its recipe.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "synth/kit.h"

namespace bonbrio::synth {

enum class SoundKind { Effect, Music };

struct SoundRecipe {
    std::string_view name;      // the clip's name in the game
    std::string_view fileName;  // under Sounds/
    SoundKind kind;
    std::string_view description;  // one line for the docs
    Buffer (*render)();
};

// Effects first, in the order of the game's sound table, then the loops.
const std::vector<SoundRecipe>& Catalog();
const SoundRecipe* FindSound(std::string_view name);

// Renders and writes every sound into `dir` (created if missing). Returns the files written;
// `error` is set and writing stops at the first file that cannot be written.
std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& dir, std::string& error);

// The recipes, split by kind.
std::vector<SoundRecipe> EffectRecipes();
std::vector<SoundRecipe> MusicRecipes();

// Loudest sample of every effect, in dBFS.
constexpr double kEffectPeakDb = -3.0;
// Loops sit a little under the effects so the effects read over them.
constexpr double kMusicPeakDb = -4.0;
constexpr double kMaxEffectSeconds = 1.5;

}  // namespace bonbrio::synth
