#pragma once
// Runs the started routines of one world. Owned by the World; game code starts routines through
// Component::StartRoutine.

#include <memory>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/routine.h"

namespace platform {

class Component;

class RoutineTask {
  public:
    RoutineTask(Routine root, Component* owner);
    ~RoutineTask();

    Routine root;
    Ref<Component> owner;
    std::coroutine_handle<> leaf;  // innermost running routine: the one to resume
    RoutineWait wait;
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    bool running = false;  // inside resume: its frame must not be destroyed now
};

class RoutineScheduler {
  public:
    enum class Phase { Update, EndOfFrame };

    // Starts the routine at once; it runs to its first wait before this returns.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait is over. Routines started meanwhile wait for the next pass.
    void Run(Phase phase);
    std::size_t Count() const;

  private:
    bool Due(const RoutineTask& task, Phase phase) const;
    void Resume(RoutineTask& task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    int runDepth_ = 0;
};

}  // namespace platform
