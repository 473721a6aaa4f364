#pragma once
// Audio clips: a WAV file and what its header says. The engine keeps only this metadata; the
// backend that plays a clip opens the file itself.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The playable facts of a WAV file (RIFF/WAVE with PCM or float samples).
struct WavInfo {
    int format = 0;  // 1 PCM, 3 float, 0xFFFE extensible
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;           // bytes per frame, all channels
    std::uint64_t dataBytes = 0;  // of sample data actually present in the file
    std::uint64_t frames = 0;
    double duration = 0;  // seconds
};

// Reads the header of a WAV file without loading its samples. On failure gives nullopt and, if
// asked, the reason.
std::optional<WavInfo> ReadWavInfo(const std::string& file, std::string* error = nullptr);

struct AudioClip {
    std::string name;  // the file name without folder and extension, unless given
    std::string file;
    float duration = 0;  // seconds
    WavInfo wav;
};
using AudioClipHandle = std::shared_ptr<const AudioClip>;

// A clip from a WAV file on disk; null (and one log line) when it is missing or unreadable.
AudioClipHandle LoadAudioClipFile(const std::string& file, std::string name = {});

// Loads clips by resource path through a resolver (resource path -> file on disk), so it can
// sit on the resources module without depending on it. Caches what it loaded.
class AudioClipLoader {
  public:
    using Resolver = std::function<std::optional<std::string>(const std::string& path)>;
    explicit AudioClipLoader(Resolver resolver) : resolver_(std::move(resolver)) {}

    // Null (and one log line) when the path does not resolve or the file is no usable WAV.
    AudioClipHandle Load(const std::string& path);

  private:
    Resolver resolver_;
    std::map<std::string, AudioClipHandle> cache_;
};

}  // namespace platform
