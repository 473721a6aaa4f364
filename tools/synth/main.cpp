// bonbrio-synth: writes the game's sound effects and music loops as WAV files, and shows them.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "synth/analysis.h"
#include "synth/catalog.h"
#include "synth/wav.h"

namespace {

using namespace bonbrio::synth;

constexpr const char* kUsage =
    "usage: bonbrio-synth OUT_DIR              write every clip and loop into OUT_DIR\n"
    "       bonbrio-synth --only NAME OUT_DIR  write one sound\n"
    "       bonbrio-synth --report             print length and level of every sound\n"
    "       bonbrio-synth --list               print the sound names and files\n"
    "       bonbrio-synth --spectrogram OUT.png|OUT.ppm IN.wav\n";

// Renders the whole catalogue and prints a Markdown table without writing any file. The header,
// the separator row and the row format below must keep the same eight columns in the same order.
int Report() {
    std::printf(
        "| Sound | File | Length (s) | Peak (dBFS) | RMS (dBFS) | Loudest 100 ms (dBFS) | "
        "Low / mid / high (dB) | Recipe |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---|\n");
    for (const SoundRecipe& r : Catalog()) {
        // One render feeds both measurements, so the levels and the band balance in a row describe
        // the same samples.
        Buffer b = r.render();
        Levels l = Measure(b);
        Balance bal = MeasureBalance(b);
        // The std::string copies give printf terminated text, and as temporaries they live until
        // the call has returned.
        std::printf("| %s | %s | %.3f | %.1f | %.1f | %.1f | %.0f / %.0f / %.0f | %s |\n",
                    std::string(r.name).c_str(), std::string(r.fileName).c_str(), l.seconds,
                    l.peakDb, l.rmsDb, l.loudestDb, bal.lowDb, bal.midDb, bal.highDb,
                    std::string(r.description).c_str());
    }
    return 0;
}

int Spectrogram(const std::string& out, const std::string& in) {
    auto bytes = ReadBytes(in);
    // A file that cannot be read and one that cannot be decoded both leave wav empty, so a single
    // check and message cover the two cases.
    auto wav = bytes ? DecodeWav(*bytes) : std::nullopt;
    if (!wav) {
        std::fprintf(stderr, "bonbrio-synth: %s is not a 16-bit PCM WAV file\n", in.c_str());
        return 1;
    }
    // Mix down to mono for the picture.
    Buffer mono(wav->samples.size() / static_cast<std::size_t>(wav->channels), 0.0f);
    for (std::size_t i = 0; i < wav->samples.size(); ++i) {
        // Samples are interleaved, so dividing the index by the channel count gives the frame. In
        // stereo, samples 6 and 7 both land in mono[3], each halved, which makes the result an
        // average that cannot exceed the louder channel.
        mono[i / static_cast<std::size_t>(wav->channels)] += wav->samples[i] / wav->channels;
    }
    if (!WriteImage(out, RenderSpectrogram(mono, wav->sampleRate))) {
        std::fprintf(stderr, "bonbrio-synth: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// Looks the name up before touching the disk, so an unknown name creates no directory.
int WriteOne(const std::string& name, const std::filesystem::path& dir) {
    const SoundRecipe* r = FindSound(name);
    if (!r) {
        std::fprintf(stderr, "bonbrio-synth: no sound named %s\n", name.c_str());
        return 1;
    }
    std::error_code ec;
    // Passing ec keeps a failure here from throwing a filesystem error. It is not examined,
    // because the write below decides whether the command succeeded.
    std::filesystem::create_directories(dir, ec);
    if (!WriteBytes(dir / r->fileName, EncodeWav(r->render()))) {
        std::fprintf(stderr, "bonbrio-synth: cannot write into %s\n", dir.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Each mode needs its exact argument count, so a missing or extra argument falls through to the
// usage text on stderr and exit code 2. A mode that runs but fails returns 1.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--report") {
        return Report();
    }
    if (args.size() == 1 && args[0] == "--list") {
        for (const SoundRecipe& r : Catalog()) {
            std::printf("%s %s\n", std::string(r.name).c_str(), std::string(r.fileName).c_str());
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == "--spectrogram") {
        return Spectrogram(args[1], args[2]);
    }
    if (args.size() == 3 && args[0] == "--only") {
        return WriteOne(args[1], args[2]);
    }
    // The leading dash test keeps a mistyped option such as --lst from being taken as an output
    // directory.
    if (args.size() == 1 && !args[0].starts_with("-")) {
        std::string error;
        auto files = WriteAll(args[0], error);
        // Failure is signalled by the error text and not by the file list, so the count is printed
        // only when the text is empty.
        if (!error.empty()) {
            std::fprintf(stderr, "bonbrio-synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("bonbrio-synth: wrote %zu sounds into %s\n", files.size(), args[0].c_str());
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
