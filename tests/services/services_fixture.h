#pragma once
// A headless world with the long-lived controllers the services lean on: the player's record
// and the music player, whose volume the ads turn down and up.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "presentation/bg_music_controller.h"
#include "progress/user_settings.h"

namespace bonbrio::testing {

// A fresh folder for one test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bonbrio-svc-XXXXXX");
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Not a test fixture itself, so a table test can make a fresh one per case.
class ServicesWorld {
  public:
    ServicesWorld() {
        platform::World& w = world();
        settings = w.CreateObject("UserSettings")->AddComponent<UserSettings>();
        platform::GameObject* m = w.CreateObject("BGMusicController");
        music = m->AddComponent<BGMusicController>();
        auto* source = m->AddComponent<platform::AudioSource>();
        source->SetLoop(true);
        music->source = source;
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = "music_map";
        clip->duration = 30;
        source->SetClip(clip);
        source->Play();
    }

    virtual ~ServicesWorld() = default;
    ServicesWorld(const ServicesWorld&) = delete;
    ServicesWorld& operator=(const ServicesWorld&) = delete;

    platform::World& world() { return run.world(); }
    float musicVolume() const { return music->source->volume(); }
    bool musicPlaying() const { return music->source->isPlaying(); }

    platform::LogCapture quiet;  // keeps the services' log lines out of the test output
    platform::HeadlessRunner run;
    UserSettings* settings = nullptr;
    BGMusicController* music = nullptr;
};

}  // namespace bonbrio::testing
