#pragma once
// Runs a World with no window: a virtual clock stepped 1/60 s a frame, input injected by the
// caller, nothing drawn (the draw list can still be built for inspection). Tests and the
// simulator drive the game through this.
//
//   HeadlessRunner run;
//   run.world().scenes().LoadScene("GameScene");
//   run.Step();                       // the load happens at the end of this frame
//   run.Tap(cellScreenPoint);         // down in one frame, up in the next
//   run.RunUntil([&] { return settled(); }, 10);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/device.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/headless/engine.h"

namespace platform {

struct HeadlessOptions {
    std::vector<std::string> resourceRoots;
    std::uint64_t seed = 0x5eed;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Null: an in-memory store.
    std::unique_ptr<SettingsStore> store;
    // Local date and time the game sees; fixed unless the caller moves it (clock()).
    std::int64_t epochSeconds = 1767225600;  // 2026-01-01 00:00 UTC
};

class HeadlessRunner {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

    explicit HeadlessRunner(HeadlessOptions options = {});
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    World& world() { return world_; }
    ManualClock& clock() { return *clock_; }
    // What the audio system was asked to play (null if a test swapped the backend).
    RecordingAudioBackend* audio() const;
    // Links the game asked to open; none reaches the system's handler.
    const std::vector<std::string>& openedUrls() const { return *urls_; }
    // Times the game asked to go to the background; the run carries on in the foreground.
    int backgroundRequests() const { return *backgroundRequests_; }

    // Frames of 1/60 s.
    void Step(int frames = 1);
    // Whole frames covering `seconds` (0.01 s is one frame).
    void RunFor(double seconds);
    // Steps until `done` holds after a frame (checked before the first step too); false when
    // `maxSeconds` of frames passed without it.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    std::int64_t frame() const { return world_.time().frameCount; }

    // Input for the next frame(s). Screen points: pixels, origin bottom left, y up.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void Back();
    void Text(const std::string& utf8);
    void Key(int key);  // Input::Key

    // A tap: the press shows in the next frame, the release in the one after; steps both.
    void Tap(Vec2 screen);
    // The same at the screen point of a world point under the main camera (false, nothing
    // sent, when there is no camera).
    bool TapWorld(Vec3 worldPoint);
    // Press at `from`, move over `frames` frames to `to`, release there (steps them all).
    void Drag(Vec2 from, Vec2 to, int frames = 10);

    // The screen point of a world point under the main camera.
    std::optional<Vec2> WorldToScreen(Vec3 worldPoint) const;

    DrawList BuildDrawList() { return platform::BuildDrawList(world_); }

  private:
    World world_;
    ManualClock* clock_ = nullptr;
    std::shared_ptr<std::vector<std::string>> urls_;
    std::shared_ptr<int> backgroundRequests_;
};

}  // namespace platform
