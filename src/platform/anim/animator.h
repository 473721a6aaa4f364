#pragma once
// A small state machine over an AnimationPlayer on the same object (added when missing): each
// state plays one animation; named triggers move between states.
//
//   animator->AddState("Idle", "idle", true);
//   animator->AddState("Start", "fire", false);
//   animator->AddAnyStateTransition("Start", "Start");
//   animator->SetTrigger("Start");
//
// The first state added is the default, entered on the first frame and again whenever the
// object is enabled anew (which also clears the triggers). A trigger stays set until a
// transition uses it or it is reset; any-state transitions are tried first, then those of the
// current state, one transition per frame. When a non-looping state's animation ends, the
// animator goes to the state's `next` (or the default with `exitToDefault`), else it holds the
// last frame.

#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/component.h"
#include "platform/core/life.h"

namespace platform {

struct AnimatorState {
    std::string name;
    std::string animation;  // on the player
    bool loop = false;
    std::string next;            // entered when a non-looping animation ends ("" = hold)
    bool exitToDefault = false;  // the same with the default state
};

class Animator : public Component {
  public:
    // The player's track the states play on.
    int track = 0;

    // The returned state may be adjusted (next, exitToDefault) until the next AddState.
    AnimatorState& AddState(std::string name, std::string animation, bool loop);
    // A state that brings its own clip (added to the player under the clip's name, or the
    // state's when the clip has none); it loops as the clip says.
    AnimatorState& AddState(std::string name, AnimationClip clip);
    void SetDefaultState(const std::string& name) { default_ = name; }
    const std::string& defaultState() const { return default_; }
    bool HasState(const std::string& name) const { return FindState(name) != nullptr; }

    // mix < 0 takes the player's mix time for the two animations.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to,
                       float mix = -1);
    void AddAnyStateTransition(const std::string& trigger, const std::string& to, float mix = -1);

    // Ignored while the animator is disabled or its object inactive.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    // Enters a state now (no trigger needed).
    void Play(const std::string& state, float mix = -1);
    // The current state, "" before the first frame.
    const std::string& currentState() const { return current_; }
    AnimationPlayer* player() const { return player_.get(); }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Transition {
        std::string from;  // "" = any state
        std::string trigger;
        std::string to;
        float mix;
    };
    const AnimatorState* FindState(const std::string& name) const;
    AnimationPlayer* Player();
    void Enter(const std::string& state, float mix);
    void OnEntryComplete(const TrackEntry& entry);

    std::vector<AnimatorState> states_;
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::string default_;
    std::string current_;
    TrackEntryHandle entry_;
    bool rewind_ = true;
    Ref<AnimationPlayer> player_;  // a player removed on its own is not used afterwards
};

}  // namespace platform
