#pragma once
// The skeletal-animation stand-in: plays named AnimationClips on numbered tracks, in the manner
// of the usual skeletal runtimes.
//
//   player->SetMix("happy", "Idle", 0);
//   player->SetAnimation(0, "happy", false);
//   player->AddAnimation(0, "Idle", true, 0);  // after "happy", less the mix time
//
// Tracks are applied in ascending order; a higher track overrides what it animates. Changing
// the animation of a track cross-fades from the old one over the mix time of the pair; a value
// only one of the two animates fades from or to its setup pose (what it was before any
// animation touched it). The pose stays as it is when an animation ends or a track is cleared.
//
// Time: the player advances with the world's scaled game time (its own timeScale on top) in
// the Animate phase, while enabled on an active object. Events (start, complete, end) are
// delivered during that step after the pose is applied, so handlers set on an entry just
// returned still hear its start; handlers may set or queue animations.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/render/sprite.h"

namespace platform {

class AnimationPlayer;

// One animation playing or waiting on a track. Handlers and the mix duration may be set right
// after SetAnimation / AddAnimation returns it.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
  public:
    const std::string& animationName() const { return clip_->name; }
    const AnimationClip& clip() const { return *clip_; }
    int trackIndex() const { return track_; }
    bool loop = false;
    float timeScale = 1;
    // Cross-fade from the animation this one replaces, in seconds.
    float mixDuration = 0;

    // Seconds played (beyond the duration for a loop); 0 until it starts.
    float trackTime() const { return static_cast<float>(trackTime_); }
    // The time within the clip: wrapped for a loop, held at the end otherwise.
    float animationTime() const;
    float mixTime() const { return static_cast<float>(mixTime_); }
    // Waiting for its turn: queued, or delayed on an empty track.
    bool started() const { return started_; }
    // Reached its end at least once.
    bool IsComplete() const;
    // No longer on its track (replaced, cleared).
    bool ended() const { return ended_; }

    using Handler = std::function<void(TrackEntry&)>;
    Handler onStart;     // it begins to play
    Handler onComplete;  // each time it reaches its end (every pass of a loop)
    Handler onEnd;       // it leaves its track

  private:
    friend class AnimationPlayer;
    std::shared_ptr<const AnimationClip> clip_;
    int track_ = 0;
    double delay_ = 0;  // on an empty track: before it starts; queued: on the previous entry
    double trackTime_ = 0;
    double mixTime_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool completedOnce_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
};
using TrackEntryHandle = std::shared_ptr<TrackEntry>;

class AnimationPlayer : public Component {
  public:
    // Animations.
    void AddClip(AnimationClip clip);
    bool HasAnimation(const std::string& name) const { return clips_.count(name) > 0; }
    const AnimationClip* FindAnimation(const std::string& name) const;
    std::vector<std::string> AnimationNames() const;

    // Mix (cross-fade) times in seconds: per ordered pair, else defaultMix.
    float defaultMix = 0;
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float GetMix(const std::string& from, const std::string& to) const;

    // Plays `name` on the track now, replacing its animation and dropping what was queued.
    // Null (and a log line) when the animation is unknown.
    TrackEntryHandle SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the last entry of the track. delay > 0: seconds after that entry
    // starts; delay <= 0: when it ends (for a loop, when the pass under way ends) less the mix
    // time, plus delay. On an empty track it starts after delay.
    TrackEntryHandle AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Ends the track's animations; the pose stays.
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntryHandle GetCurrent(int track) const;
    // The current animation of the track, "" when none.
    std::string CurrentAnimationName(int track = 0) const;

    float timeScale = 1;

    // Completion of any entry on any track; handlers get the entry (and so its name).
    using CompleteListener = std::function<void(TrackEntry&)>;
    int AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(int id);

    // Turns sprite paths of Sprite timelines into sprites; without one, the world's (set on the
    // AnimationSystem) is used.
    using SpriteResolver = std::function<SpriteHandle(const std::string& path)>;
    void SetSpriteResolver(SpriteResolver resolver) { spriteResolver_ = std::move(resolver); }

    // Puts every value the animations touched back as it was before they did.
    void SetToSetupPose();

    // One step: advance by seconds (before timeScale), apply the pose, deliver events. The
    // AnimationSystem calls it each frame; tests and tools may call it directly.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    using PoseKey = std::pair<std::string, AnimProperty>;
    // A key as a timeline names it, looked up without copying the path.
    using PoseKeyView = std::pair<std::string_view, AnimProperty>;
    struct PoseKeyOrder {
        using is_transparent = void;
        static PoseKeyView View(const PoseKey& k) { return {k.first, k.second}; }
        static PoseKeyView View(const PoseKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
    };
    struct PoseValue {
        Vec3 v;
        SpriteHandle sprite;
    };
    enum class EventKind { Start, Complete, End };
    struct Event {
        EventKind kind;
        TrackEntryHandle entry;
    };
    struct Track {
        TrackEntryHandle current;
        std::deque<TrackEntryHandle> queue;
    };

    TrackEntryHandle MakeEntry(int track, const std::string& name, bool loop);
    void StartEntry(const TrackEntryHandle& e);
    void EndEntry(const TrackEntryHandle& e);
    void Replace(Track& t, const TrackEntryHandle& next);
    void Play(TrackEntry& e, double seconds);
    void UpdateTrack(Track& t, double seconds);
    void Apply();
    void DispatchEvents();

    GameObject* Target(std::string_view path) const;
    bool Read(const PoseKeyView& key, PoseValue& out) const;
    void Write(const PoseKeyView& key, const PoseValue& value);
    const PoseValue* Setup(const PoseKeyView& key);
    PoseValue SampleOf(const TrackEntry& e, const Timeline& t, const PoseValue& base);
    SpriteHandle Resolve(const std::string& path);

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::map<int, Track> tracks_;
    std::map<PoseKey, PoseValue, PoseKeyOrder> setup_;
    // The pose one step builds, kept so that steps do not allocate; empty between steps.
    std::vector<std::pair<PoseKeyView, PoseValue>> pose_;
    std::map<std::string, SpriteHandle> spriteCache_;
    std::vector<Event> events_;
    std::map<int, CompleteListener> completeListeners_;
    int nextListener_ = 1;
    SpriteResolver spriteResolver_;
};

}  // namespace platform
