/*
 * Joins the effect and music recipes into one list, built on first use and kept for the life of
 * the program. FindSound searches that list by name, and WriteAll renders each entry and writes it
 * out as a WAV file.
 */
#include "synth/catalog.h"

#include <system_error>

#include "synth/wav.h"

namespace bonbrio::synth {

const std::vector<SoundRecipe>& Catalog() {
    static const std::vector<SoundRecipe> all = [] {
        std::vector<SoundRecipe> v = EffectRecipes();
        for (const SoundRecipe& r : MusicRecipes()) {
            v.push_back(r);
        }
        return v;
    }();
    return all;
}

// The pointer refers into the shared list, so callers must not free it; an unknown name gives
// null.
const SoundRecipe* FindSound(std::string_view name) {
    for (const SoundRecipe& r : Catalog()) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& dir, std::string& error) {
    std::vector<std::filesystem::path> written;
    std::error_code ec;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return written;
    }
    for (const SoundRecipe& r : Catalog()) {
        std::filesystem::path path = dir / r.fileName;
        if (!WriteBytes(path, EncodeWav(r.render()))) {
            error = "cannot write " + path.string();
            return written;
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace bonbrio::synth
