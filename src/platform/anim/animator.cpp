/*
 * Runs a state machine whose states each start an animation on one track of the player. Update
 * enters the default state when needed and then takes at most one triggered transition. Enter
 * starts the new animation and hooks its completion, and OnEntryComplete may call Enter again for
 * a follow-up state. These paths share current_ and entry_, which name the state and the playback
 * it started.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

AnimatorState& Animator::AddState(std::string name, std::string animation, bool loop) {
    // Has to come before the push below, which moves the name away.
    if (default_.empty())
        default_ = name;
    states_.push_back({std::move(name), std::move(animation), loop, {}, false});
    return states_.back();
}

AnimatorState& Animator::AddState(std::string name, AnimationClip clip) {
    if (clip.name.empty())
        clip.name = name;
    // Both values are copied out first, because the clip may be moved into the player below.
    const std::string animation = clip.name;
    const bool loop = clip.loop;
    if (AnimationPlayer* p = Player())
        p->AddClip(std::move(clip));
    return AddState(std::move(name), animation, loop);
}

void Animator::AddTransition(const std::string& from, const std::string& trigger,
                             const std::string& to, float mix) {
    transitions_.push_back({from, trigger, to, mix});
}

void Animator::AddAnyStateTransition(const std::string& trigger, const std::string& to, float mix) {
    transitions_.push_back({"", trigger, to, mix});
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name)
            return &s;
    return nullptr;
}

AnimationPlayer* Animator::Player() {
    if (!player_ && gameObject()) {
        AnimationPlayer* p = gameObject()->GetComponent<AnimationPlayer>();
        player_ = p ? p : gameObject()->AddComponent<AnimationPlayer>();
    }
    return player_.get();
}

void Animator::Awake() {
    Player();
}

void Animator::OnDisable() {
    // Enabled again, it starts over from the default state.
    rewind_ = true;
    triggers_.clear();
}

void Animator::SetTrigger(const std::string& name) {
    if (isActiveAndEnabled())
        triggers_.insert(name);
}

void Animator::Play(const std::string& state, float mix) {
    // Cancels a pending rewind; otherwise the next Update would replace this state with the
    // default.
    rewind_ = false;
    Enter(state, mix);
}

void Animator::Enter(const std::string& name, float mix) {
    const AnimatorState* state = FindState(name);
    AnimationPlayer* p = Player();
    if (!state || !p) {
        Log("anim: " + gameObject()->name() + " has no animator state \"" + name + "\"");
        return;
    }
    current_ = state->name;
    entry_ = p->SetAnimation(track, state->animation, state->loop);
    if (!entry_)
        return;
    // A negative mix keeps the duration SetAnimation gave the entry, while 0 overrides it.
    if (mix >= 0)
        entry_->mixDuration = mix;
    // The callback holds a Ref instead of a bare this, so an entry that outlives the animator
    // finds null and does nothing.
    Ref<Animator> self(this);
    entry_->onComplete = [self](TrackEntry& e) {
        if (Animator* a = self.get())
            a->OnEntryComplete(e);
    };
}

void Animator::OnEntryComplete(const TrackEntry& entry) {
    // Only the entry started last may move the machine on. If a trigger has switched from A to B,
    // a late completion of A no longer matches entry_ and is dropped.
    if (entry_.get() != &entry || entry.loop)
        return;
    const AnimatorState* state = FindState(current_);
    if (!state)
        return;
    const std::string next = !state->next.empty()   ? state->next
                             : state->exitToDefault ? default_
                                                    : std::string();
    if (!next.empty())
        Enter(next, -1);
}

void Animator::Update() {
    // Runs on into the transitions below, so a trigger that is already set can leave the default
    // state in the same call.
    if (rewind_ || current_.empty()) {
        rewind_ = false;
        if (!default_.empty())
            Enter(default_, 0);
    }
    // Any-state transitions first, then the current state's, each in the order added.
    for (const bool anyState : {true, false})
        for (const auto& t : transitions_) {
            // With current_ at "Idle", the first pass takes transitions with an empty from, the
            // second those from "Idle", and one from "Run" is skipped in both.
            if (t.from.empty() != anyState || (!anyState && t.from != current_))
                continue;
            // A transition to an unknown state leaves its trigger set, so a later one on the same
            // trigger can still use it.
            if (!triggers_.count(t.trigger) || !FindState(t.to))
                continue;
            triggers_.erase(t.trigger);
            Enter(t.to, t.mix);
            return;
        }
}

}  // namespace platform
