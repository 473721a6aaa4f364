#pragma once
// The one World set-up both backends share ("headless is a driver, not a fork"): the same
// engine systems in the same order; only the clock, the input and the output differ.
//
// Systems run in the order installed within each frame phase: the event system first (it turns
// the frame's pointer into presses and clicks before any Update), then tweens and animation
// (Animate), physics contacts (LateUpdate), audio, and the stores the game reads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/clock.h"
#include "platform/render/draw_list.h"
#include "platform/store/settings_store.h"

namespace platform {

class World;

struct EngineOptions {
    // Searched in order; the first holds the shipped resources.
    std::vector<std::string> resourceRoots;
    // Null: an in-memory store (tests, the simulator).
    std::unique_ptr<SettingsStore> store;
    // Null: the recording backend (headless). A backend that cannot open leaves the world muted.
    std::unique_ptr<AudioBackend> audio;
    // Null: the system's clock.
    std::unique_ptr<Clock> clock;
    std::uint64_t seed = 0x5eed;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 96;
};

// Installs every engine system on a new world. Call once, before any scene is loaded.
void InstallEngine(World& world, EngineOptions options);

// What the frame shows now: world sprites under the main camera, then the canvases on top.
void BuildDrawList(World& world, DrawList& out);
DrawList BuildDrawList(World& world);

}  // namespace platform
