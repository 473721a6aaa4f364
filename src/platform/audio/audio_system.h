#pragma once
// The audio of one world: the backend that plays the requests of every AudioSource, and the
// clock that ends clips. Until a backend is set it records (headless); a backend that cannot
// open leaves the world muted, said once in the log.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/life.h"
#include "platform/core/world_system.h"

namespace platform {

class AudioSource;
class World;

class AudioSystem : public WorldSystem {
  public:
    explicit AudioSystem(World& world);

    // The world's audio, made on first use.
    static AudioSystem& Of(World& world);

    // False, one log line and muted when the backend cannot open. Sources keep their state
    // either way, so game code sees no difference.
    bool SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    // The recording backend when that is the one in use, else null.
    RecordingAudioBackend* recording() const;
    bool muted() const { return !backend_; }

    void OnPhase(FramePhase phase) override;

  private:
    friend class AudioSource;
    void Submit(AudioRequest request);
    void Register(AudioSource* s);
    void Unregister(AudioSource* s);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace platform
