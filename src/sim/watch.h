#pragma once
// Watching a scenario: its steps played one by one on the simulator's fixed frames (so it ends
// exactly as `bonbrio-sim run` does), with a call after every frame where a window draws and
// paces it, and the pause, single-step and speed controls. Nothing here needs a display.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "sim/scenario.h"
#include "sim/simulator.h"

namespace bonbrio::sim {

class WatchControls {
  public:
    bool paused() const { return paused_; }
    int speed() const { return speed_; }  // frames per shown frame: 1, 2, 4 or 8
    void TogglePause() { paused_ = !paused_; }
    void Faster() { speed_ = std::min(8, speed_ * 2); }
    void Slower() { speed_ = std::max(1, speed_ / 2); }
    // While paused: play one more step, then hold again.
    void StepOnce() {
        if (paused_)
            stepping_ = true;
    }
    // Whether frames may run now: not paused, or a single step is under way.
    bool Running() const { return !paused_ || stepping_; }
    // A step ended; a single step is over.
    void StepEnded() { stepping_ = false; }

  private:
    bool paused_ = false;
    bool stepping_ = false;
    int speed_ = 1;
};

class WatchedPlay {
  public:
    WatchedPlay(SimulatorOptions options, Scenario scenario);
    ~WatchedPlay();

    // Starts the level; `frame` is called after every frame from then on.
    bool Start(std::function<void()> frame, std::string& fault);
    // Plays the next step; false with a fault when it cannot be played.
    bool Next(std::string& fault);
    // One more frame after the last step (the end keeps moving: screens, the character).
    void Idle();

    bool finished() const { return next_ >= scenario_.steps.size(); }
    int stepsDone() const { return static_cast<int>(next_); }
    int stepCount() const { return static_cast<int>(scenario_.steps.size()); }
    Simulator& simulator() { return sim_; }
    platform::World& world();

    // "step 3/17  2x  paused" and the like.
    std::string Status(const WatchControls& controls) const;

  private:
    Scenario scenario_;
    Simulator sim_;
    std::size_t next_ = 0;
    bool inStep_ = false;
};

// The status line drawn in a box at the bottom right of a screen `width` pixels wide.
void AddWatchOverlay(platform::DrawList& list, int width, const std::string& text);

}  // namespace bonbrio::sim
