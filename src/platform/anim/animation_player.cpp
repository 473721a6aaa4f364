/*
 * Plays clips on numbered tracks and writes the resulting pose to the object and its children.
 * Advance runs a step in a fixed order: the tracks' clocks move, Apply samples the started entries
 * into pose_ and writes it out, and DispatchEvents then calls the handlers. Playback requests
 * change the tracks at once but put their events in events_, so handlers hear them at a delivery
 * and not inside the request. setup_ keeps each value as it was first read, which gives fades and
 * untouched values something to start from or return to.
 */
#include "platform/anim/animation_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_targets.h"

namespace platform {

namespace {
// Float steps (60 x 1/60) must reach the end of a clip on the frame they should.
constexpr double kEpsilon = 1e-6;
// A huge step on a tiny loop reports this many passes at most.
constexpr long kMaxPassesPerStep = 100;

ColorTarget* ColorOf(GameObject* o) {
    // The first, as colour tweens pick.
    return o->GetComponent<ColorTarget>();
}
}  // namespace

// --- TrackEntry ---

float TrackEntry::animationTime() const {
    // A track time of 2.0 on a 0.8 second clip gives 0.4 when looping and 0.8 when not. A zero
    // duration is handled first because fmod by zero has no usable result.
    const double d = clip_->duration;
    if (d <= 0)
        return 0;
    if (loop)
        return static_cast<float>(std::fmod(trackTime_, d));
    return static_cast<float>(std::min(trackTime_, d));
}

bool TrackEntry::IsComplete() const {
    return completedOnce_;
}

// --- clips and mixes ---

void AnimationPlayer::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    // Entries share ownership of their clip, so adding another clip under the same name leaves
    // those already made playing the old one.
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

const AnimationClip* AnimationPlayer::FindAnimation(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AnimationPlayer::AnimationNames() const {
    std::vector<std::string> out;
    for (auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

void AnimationPlayer::SetMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = std::max(seconds, 0.0f);
}

float AnimationPlayer::GetMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

// --- playback requests ---

TrackEntryHandle AnimationPlayer::MakeEntry(int track, const std::string& name, bool loop) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log("anim: " + (gameObject() ? gameObject()->name() : std::string("?")) +
            " has no animation \"" + name + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->clip_ = it->second;
    e->track_ = track;
    e->loop = loop;
    return e;
}

void AnimationPlayer::StartEntry(const TrackEntryHandle& e) {
    e->started_ = true;
    events_.push_back({EventKind::Start, e});
}

void AnimationPlayer::EndEntry(const TrackEntryHandle& e) {
    // The null check lets callers pass an empty fade source, and the flag keeps an entry from
    // ending twice. An entry that never started ends without an event, so each End has a Start
    // before it.
    if (!e || e->ended_)
        return;
    e->ended_ = true;
    if (e->started_)
        events_.push_back({EventKind::End, e});
}

void AnimationPlayer::Replace(Track& t, const TrackEntryHandle& next) {
    TrackEntryHandle cur = t.current;
    if (cur && cur->started_) {
        // One fade at a time: an older fade-out ends here.
        if (cur->mixingFrom_) {
            EndEntry(cur->mixingFrom_);
            cur->mixingFrom_.reset();
        }
        // Kept even with no mix time: for that one frame it puts what only the old animation
        // touched back to the setup pose. It ends at the next step.
        next->mixingFrom_ = cur;
    } else if (cur) {
        // It was still waiting out its delay, so it has put nothing in the pose to fade from.
        EndEntry(cur);
    }
    t.current = next;
}

TrackEntryHandle AnimationPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = MakeEntry(track, name, loop);
    // Checked before the track is touched, so an unknown name leaves the current animation and the
    // queue as they were.
    if (!e)
        return nullptr;
    Track& t = tracks_[track];
    for (auto& q : t.queue)
        EndEntry(q);  // never started: no event
    t.queue.clear();
    // The mix time must be looked up before Replace, which makes the new entry the current one.
    if (t.current && t.current->started_)
        e->mixDuration = GetMix(t.current->animationName(), name);
    Replace(t, e);
    StartEntry(e);
    return e;
}

TrackEntryHandle AnimationPlayer::AddAnimation(int track, const std::string& name, bool loop,
                                               float delay) {
    auto e = MakeEntry(track, name, loop);
    if (!e)
        return nullptr;
    Track& t = tracks_[track];
    TrackEntryHandle last = !t.queue.empty() ? t.queue.back() : t.current;
    if (!last) {
        e->delay_ = std::max(delay, 0.0f);
        t.current = e;
        if (e->delay_ <= 0)
            StartEntry(e);
        return e;
    }
    // The start is a point on the previous entry's own clock, so that entry's timeScale affects
    // the wait.
    e->mixDuration = GetMix(last->animationName(), name);
    double at = delay;
    if (delay <= 0) {
        const double d = last->clip_->duration;
        double end = last->trackTime_;
        // After a 0.8 second clip without loop, a mix of 0.2 and a delay of 0 give 0.8 - 0.2 =
        // 0.6. For a loop at 1.0, floor(1.25) is 1, so the pass under way ends at 1.6. An entry
        // already past its end counts as ending now.
        if (d > 0)
            end = last->loop ? d * (1 + std::floor(last->trackTime_ / d + kEpsilon))
                             : std::max(d, last->trackTime_);
        at = end - e->mixDuration + delay;
    }
    e->delay_ = std::max(at, 0.0);
    t.queue.push_back(e);
    return e;
}

void AnimationPlayer::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end())
        return;
    Track& t = it->second;
    // The queued events hold their entries by handle, so End handlers are still called after the
    // track is erased.
    for (auto& q : t.queue)
        EndEntry(q);
    if (t.current) {
        EndEntry(t.current->mixingFrom_);
        t.current->mixingFrom_.reset();
        EndEntry(t.current);
    }
    tracks_.erase(it);
}

void AnimationPlayer::ClearTracks() {
    // ClearTrack erases from the map, so the first key is fetched anew on each round instead of
    // keeping an iterator.
    while (!tracks_.empty())
        ClearTrack(tracks_.begin()->first);
}

TrackEntryHandle AnimationPlayer::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

std::string AnimationPlayer::CurrentAnimationName(int track) const {
    auto e = GetCurrent(track);
    return e ? e->animationName() : std::string();
}

int AnimationPlayer::AddCompleteListener(CompleteListener listener) {
    const int id = nextListener_++;
    completeListeners_[id] = std::move(listener);
    return id;
}

void AnimationPlayer::RemoveCompleteListener(int id) {
    completeListeners_.erase(id);
}

// --- time ---

void AnimationPlayer::Play(TrackEntry& e, double seconds) {
    const double last = e.trackTime_;
    const double now = last + seconds;
    // Runs on past the end even without loop, because queued entries wait on this clock.
    e.trackTime_ = now;
    const double d = e.clip_->duration;
    auto complete = [&] {
        e.completedOnce_ = true;
        events_.push_back({EventKind::Complete, e.shared_from_this()});
    };
    // A clip with no length completes once, looping or not; this also keeps the divisions below
    // away from zero.
    if (d <= 0) {
        if (!e.completedOnce_)
            complete();
        return;
    }
    if (e.loop) {
        // Counts the clip ends crossed in this step: on a 0.8 second loop, going from 0.7 to 1.7
        // takes the floor from 0 to 2, so two completions are raised. The epsilon is on both
        // counts, so an end that was counted slightly early is not counted again in the next step.
        const long before = static_cast<long>(std::floor(last / d + kEpsilon));
        const long after = static_cast<long>(std::floor(now / d + kEpsilon));
        for (long k = 0; k < std::min(after - before, kMaxPassesPerStep); ++k)
            complete();
    } else if (!e.completedOnce_ && now + kEpsilon >= d) {
        complete();
    }
}

void AnimationPlayer::UpdateTrack(Track& t, double seconds) {
    // A handle of its own keeps the entry in use here alive while t.current moves on below.
    TrackEntryHandle e = t.current;
    if (!e)
        return;
    double dt = seconds * e->timeScale;
    if (!e->started_) {
        e->delay_ -= dt;
        if (e->delay_ > 0)
            return;
        // What is left of the step after the delay is played at once: a delay of 0.01 and a step
        // of 0.016 leave 0.006.
        dt = -e->delay_;
        e->delay_ = 0;
        StartEntry(e);
    }
    if (TrackEntryHandle from = e->mixingFrom_) {
        // Tested before the time is added, so the step that reaches the full mix time still
        // applies a pose at full weight. That pose takes values only the old entry animated all
        // the way back to their base; the old entry is let go one step later.
        if (e->mixTime_ + kEpsilon >= e->mixDuration) {
            EndEntry(from);
            e->mixingFrom_.reset();
        } else {
            // The outgoing entry keeps playing during the fade, at its own speed, and can still
            // complete. The fade itself runs on seconds, without either entry's timeScale.
            Play(*from, seconds * from->timeScale);
            e->mixTime_ += seconds;
        }
    }
    Play(*e, dt);
    // A loop, since one long step can run through several short entries.
    while (!t.queue.empty()) {
        TrackEntryHandle n = t.queue.front();
        if (e->trackTime_ + kEpsilon < n->delay_)
            break;
        // Seconds of this step that belong to the next entry already.
        const double over =
            e->timeScale > 0 ? std::max(0.0, e->trackTime_ - n->delay_) / e->timeScale : 0;
        t.queue.pop_front();
        n->delay_ = 0;
        if (e->mixingFrom_) {
            EndEntry(e->mixingFrom_);
            e->mixingFrom_.reset();
        }
        n->mixingFrom_ = e;
        t.current = n;
        StartEntry(n);
        Play(*n, over * n->timeScale);
        // The fade began when the entry was due, so it is already this far along.
        n->mixTime_ = over;
        e = n;
    }
}

void AnimationPlayer::Advance(float seconds) {
    // A negative step or timeScale is held at 0, so tracks do not run backwards.
    const double dt = std::max(0.0, static_cast<double>(seconds) * timeScale);
    for (auto& [index, track] : tracks_)
        UpdateTrack(track, dt);
    Apply();
    // Handlers run after the loop over tracks_ has finished, so they can start or clear tracks
    // without upsetting it.
    DispatchEvents();
}

void AnimationPlayer::DispatchEvents() {
    // Handlers may set animations, which add events: run until quiet.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Copied because a handler may add to events_ and move its contents; the loop uses an
        // index for the same reason. The copied handle also keeps the entry alive.
        const Event ev = events_[i];
        TrackEntry& e = *ev.entry;
        switch (ev.kind) {
            case EventKind::Start:
                // Calling a copy lets a handler replace or clear itself on the entry while it
                // runs.
                if (auto h = e.onStart)
                    h(e);
                break;
            case EventKind::Complete: {
                if (auto h = e.onComplete)
                    h(e);
                // Iterating over a copy lets listeners add or remove others. The check against the
                // real map skips one removed during this event, and one added now is first called
                // for the next completion.
                auto listeners = completeListeners_;
                for (auto& [id, listener] : listeners)
                    if (completeListeners_.count(id))
                        listener(e);
                break;
            }
            case EventKind::End:
                if (auto h = e.onEnd)
                    h(e);
                break;
        }
    }
    events_.clear();
}

// --- pose ---

GameObject* AnimationPlayer::Target(std::string_view path) const {
    return path.empty() ? gameObject() : gameObject()->Find(path);
}

// False means the target or the needed component is missing. Single numbers go in x, matching the
// way timelines store them.
bool AnimationPlayer::Read(const PoseKeyView& key, PoseValue& out) const {
    GameObject* o = Target(key.first);
    if (!o)
        return false;
    switch (key.second) {
        case AnimProperty::Position:
            out.v = o->localPosition();
            return true;
        case AnimProperty::Rotation:
            out.v = {o->localRotation(), 0, 0};
            return true;
        case AnimProperty::Scale:
            out.v = o->localScale();
            return true;
        case AnimProperty::Opacity:
            if (auto* c = ColorOf(o)) {
                out.v = {c->TweenColor().a, 0, 0};
                return true;
            }
            return false;
        case AnimProperty::Sprite:
            if (auto* r = o->GetComponent<SpriteRenderer>()) {
                out.sprite = r->sprite;
                return true;
            }
            return false;
    }
    return false;
}

void AnimationPlayer::Write(const PoseKeyView& key, const PoseValue& value) {
    GameObject* o = Target(key.first);
    if (!o)
        return;
    switch (key.second) {
        case AnimProperty::Position:
            o->SetLocalPosition(value.v);
            break;
        case AnimProperty::Rotation:
            o->SetLocalRotation(value.v.x);
            break;
        case AnimProperty::Scale:
            o->SetLocalScale(value.v);
            break;
        case AnimProperty::Opacity:
            // The current colour is read again and given a new alpha, so a tint set elsewhere is
            // kept.
            if (auto* c = ColorOf(o))
                c->SetTweenColor(c->TweenColor().WithAlpha(value.v.x));
            break;
        case AnimProperty::Sprite:
            if (auto* r = o->GetComponent<SpriteRenderer>())
                r->sprite = value.sprite;
            break;
    }
}

const AnimationPlayer::PoseValue* AnimationPlayer::Setup(const PoseKeyView& key) {
    // The first successful reading is kept and returned from then on, so animated values do not
    // become the setup pose. A failed reading stores nothing, so a child or component that turns
    // up later is picked up on a later step.
    if (auto it = setup_.find(key); it != setup_.end())
        return &it->second;
    PoseValue v;
    if (!Read(key, v))
        return nullptr;  // target or component not there (yet)
    // The stored key owns a copy of the path, because setup_ can outlast the clip that the view
    // points into.
    return &setup_.emplace(PoseKey{key.first, key.second}, v).first->second;
}

SpriteHandle AnimationPlayer::Resolve(const std::string& path) {
    if (auto it = spriteCache_.find(path); it != spriteCache_.end())
        return it->second;
    SpriteHandle s;
    // The player's own resolver has the final word: the world's is asked only when none is set
    // here, not when this one finds nothing.
    if (spriteResolver_)
        s = spriteResolver_(path);
    else if (auto* system = world().GetSystem<AnimationSystem>();
             system && system->spriteResolver())
        s = system->spriteResolver()(path);
    if (!s)
        Log("anim: no sprite " + path);
    // Failures are cached too, so a missing sprite is looked up and logged once rather than on
    // each step.
    spriteCache_[path] = s;
    return s;
}

AnimationPlayer::PoseValue AnimationPlayer::SampleOf(const TrackEntry& e, const Timeline& t,
                                                     const PoseValue& base) {
    // Starting from the base means that a timeline without keys, or a sprite timeline before its
    // first key, leaves the value beneath showing.
    PoseValue out = base;
    const float time = e.animationTime();
    if (t.property == AnimProperty::Sprite) {
        // A picture that cannot be found is skipped: the key before it still shows.
        for (const SpriteKey& k : t.sprites) {
            if (k.time > time)
                break;
            if (SpriteHandle s = Resolve(k.sprite))
                out.sprite = s;
        }
    } else if (!t.keys.empty()) {
        out.v = t.Sample(time);
    }
    return out;
}

void AnimationPlayer::Apply() {
    // Builds the whole pose before writing any of it, so a higher track can start from what the
    // lower ones made and each value is written once.
    pose_.clear();
    auto find = [&](const PoseKeyView& key) -> PoseValue* {
        for (auto& [k, v] : pose_)
            if (k == key)
                return &v;
        return nullptr;
    };
    auto set = [&](const PoseKeyView& key, const PoseValue& value) {
        if (PoseValue* v = find(key))
            *v = value;
        else
            pose_.emplace_back(key, value);
    };
    // What lower tracks made of a value, else its setup pose.
    auto baseOf = [&](const PoseKeyView& key) -> std::optional<PoseValue> {
        if (const PoseValue* v = find(key))
            return *v;
        if (const PoseValue* s = Setup(key))
            return *s;
        return std::nullopt;
    };
    auto mix = [](AnimProperty p, const PoseValue& a, const PoseValue& b, float alpha) {
        PoseValue out = b;  // pictures switch to the incoming animation's at once
        if (p != AnimProperty::Sprite)
            out.v = Lerp(a.v, b.v, alpha);
        return out;
    };
    for (auto& [index, track] : tracks_) {
        const TrackEntryHandle& e = track.current;
        if (!e || !e->started_)
            continue;
        const AnimationClip& to = *e->clip_;
        if (const TrackEntryHandle& from = e->mixingFrom_) {
            // The weight of the incoming animation, from 0 to 1. Without a mix time it is 1 at
            // once, which also avoids dividing by zero.
            const float alpha =
                e->mixDuration > 0
                    ? static_cast<float>(std::clamp(e->mixTime_ / e->mixDuration, 0.0, 1.0))
                    : 1.0f;
            // First come the values the old animation drives, fading to the new one's value or
            // else to the base. With an old x of 10, a base of 0 and a weight of 0.25, the result
            // is 7.5.
            for (const Timeline& tl : from->clip_->timelines) {
                const PoseKeyView key{tl.path, tl.property};
                auto base = baseOf(key);
                if (!base)
                    continue;
                const PoseValue a = SampleOf(*from, tl, *base);
                const Timeline* other = to.Find(tl.path, tl.property);
                // Both samples use the base taken before set is called, so neither sees the
                // other's result.
                const PoseValue b = other ? SampleOf(*e, *other, *base) : *base;
                set(key, mix(tl.property, a, b, alpha));
            }
            for (const Timeline& tl : to.timelines) {
                // Already blended in the loop above. What remains belongs to the new animation
                // alone and fades in from the base.
                if (from->clip_->Find(tl.path, tl.property))
                    continue;
                const PoseKeyView key{tl.path, tl.property};
                auto base = baseOf(key);
                if (!base)
                    continue;
                set(key, mix(tl.property, *base, SampleOf(*e, tl, *base), alpha));
            }
        } else {
            for (const Timeline& tl : to.timelines) {
                const PoseKeyView key{tl.path, tl.property};
                if (auto base = baseOf(key))
                    set(key, SampleOf(*e, tl, *base));
            }
        }
    }
    // Written in key order, path then property.
    std::sort(pose_.begin(), pose_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, value] : pose_)
        Write(key, value);
    // The keys are views into the clips' paths, so they must not be kept beyond the step: a
    // handler may release the last hold on a clip.
    pose_.clear();
}

void AnimationPlayer::SetToSetupPose() {
    // Leaves the tracks and the stored values alone, so an animation still running on a track
    // writes over this at the next step.
    for (const auto& [key, value] : setup_)
        Write({key.first, key.second}, value);
}

// --- lifecycle ---

void AnimationPlayer::OnEnable() {
    AnimationSystem::Of(world()).Register(this);
}

void AnimationPlayer::OnDisable() {
    // Unregistering does not touch the tracks, so playback resumes from where it stood when the
    // player is enabled again.
    if (auto* system = world().GetSystem<AnimationSystem>())
        system->Unregister(this);
}

}  // namespace platform
