#pragma once
// Calls that service providers deliver later, on the main thread, never inside the call that
// posted them: a call posted during a frame (up to its late update) runs at the start (input
// phase) of the next frame; one posted after that, or between frames, runs a frame later still.
// The owning provider forwards its OnPhase here.

#include <functional>
#include <vector>

#include "platform/core/world_system.h"

namespace platform {

class FrameQueue {
  public:
    void Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

    void OnPhase(FramePhase phase) {
        if (phase == FramePhase::LateUpdate) {
            // What was posted this frame becomes due next frame.
            for (auto& c : posted_)
                due_.push_back(std::move(c));
            posted_.clear();
        } else if (phase == FramePhase::Input) {
            auto due = std::move(due_);
            due_.clear();
            for (auto& c : due)
                c();
        }
    }

    bool idle() const { return posted_.empty() && due_.empty(); }

  private:
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> due_;
};

}  // namespace platform
