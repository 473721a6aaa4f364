#pragma once
// The World runs one game: its objects, the frame loop, time, input, routines, scenes and the
// engine systems. Backends (headless, SDL) own a World and call Step once per frame.
//
// Frame order: input -> Update -> routines due -> tweens and animations -> LateUpdate ->
// end-of-frame routines -> deferred destroys and scene loads. The backend then draws.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/guid.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world_system.h"

namespace platform {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to: each thread has its own current world (the last one made
    // current there; a new World makes itself current on a thread that has none). Entry points
    // that drive a world from outside its frame (runners, the simulator) hold a WorldScope.
    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    // Per-world state of modules that are not systems (hooks, handlers, the one-instance
    // controllers): made on first use, gone with the world, never shared with another world.
    // Each kind gets its slot index once per process, so a lookup is an index.
    template <class T>
    T& Local() {
        static const std::size_t slot = NewLocalSlot();
        if (slot >= locals_.size())
            locals_.resize(slot + 1);
        auto& p = locals_[slot];
        if (!p)
            p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame, or to `delay` seconds of game time later. Children,
    // components, routines and tweens go with the object.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // Marks a root object (or the root of the given object) to survive scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // First active object with this name (roots and their children, depth first).
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    // While a batch is open, Awake and OnEnable of new components wait until it closes, so a
    // scene or template is fully built before its components wake (in creation order).
    class Batch {
      public:
        explicit Batch(World& w) : w_(w) { ++w_.batchDepth_; }
        ~Batch() { w_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        World& w_;
    };

    // One frame of dt seconds of real time.
    void Step(float dt);
    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    // The backend says when the app leaves the foreground and returns; each change reaches
    // every awake, active and enabled component once.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    Input& input() { return input_; }
    ScreenInfo& screen() { return screen_; }
    const ScreenInfo& screen() const { return screen_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    // Two streams from one seed: `random()` draws what decides a play (refills, booster
    // kinds, shuffles, spreads, colour changes, goal flights), `looks()` what only shows
    // (decorations, idle plays, birds, effects), so a new decoration never changes a play.
    Random& random() { return random_; }
    Random& looks() { return looks_; }
    void SeedRandom(std::uint64_t seed);
    GuidGenerator& guids() { return guids_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }

    // Engine systems, one per type.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systemIndex_[std::type_index(typeid(T))] = raw;
        systems_.push_back(std::move(s));
        return raw;
    }
    // Takes a made system and registers it under Base and under its own dynamic type, so
    // GetSystem<Base>() finds a subclass (a settings store, a service provider). A later system
    // under the same type takes over the lookup; the earlier one lives on until the world ends.
    template <class Base>
    Base* AdoptSystem(std::unique_ptr<Base> system) {
        static_assert(std::is_base_of_v<WorldSystem, Base>);
        if (!system)
            return nullptr;
        Base* raw = system.get();
        systemIndex_[std::type_index(typeid(Base))] = raw;
        systemIndex_[std::type_index(typeid(*raw))] = raw;
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class Base, class T, class... Args>
    T* AddSystemAs(Args&&... args) {
        static_assert(std::is_base_of_v<Base, T>);
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        AdoptSystem<Base>(std::unique_ptr<Base>(std::move(s)));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    static std::size_t NewLocalSlot();

    void OnComponentAttached(Component* c);
    void WakeIfActive(Component* c);
    void EndBatch();
    void ActivateSubtree(GameObject* o);
    void DeactivateSubtree(GameObject* o);
    void RunStarts();
    void RunSystems(FramePhase phase);
    void ProcessDestroys();
    void DestroyNow(GameObject* o);
    void CallDestroy(Component* c);
    // OnDisable and OnDestroy of the object's components that have not had them; true if any.
    bool CallDestroys(GameObject* o);
    void UnloadSceneObjects();
    void Reparent(GameObject* child, GameObject* parent);
    bool DestroyAsked(const GameObject* o) const;
    void MarkPending(GameObject* o, bool inherited);

    FrameTime time_;

    bool applicationPaused_ = false;
    Input input_;
    ScreenInfo screen_;
    RoutineScheduler routines_;
    SceneManager scenes_{*this};
    Random random_;
    Random looks_;
    GuidGenerator guids_;
    std::unique_ptr<Clock> clock_;

    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // every live component, in attach order
    std::vector<Component*> pendingWake_;
    std::vector<Component*> pendingStart_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    int batchDepth_ = 0;
    bool tearingDown_ = false;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
    std::vector<std::shared_ptr<void>> locals_;
};

// Makes a world current on this thread while it lives, then gives the thread back the world
// that was current before (none if that one has gone meanwhile).
class WorldScope {
  public:
    explicit WorldScope(World& world);
    ~WorldScope();
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

  private:
    World* previous_;
};

// The current world's T (World::Local), or the calling thread's own when no world is current.
template <class T>
T& CurrentLocal() {
    if (World::HasCurrent())
        return World::Current().Local<T>();
    thread_local T own;
    return own;
}

// A hook or setting of the engine that a world may hold for itself: a read takes the current
// world's, else the thread's, else none; empty means unset. Backends and runners set their
// world's; mains and tests with no world set the thread's.
template <class Tag, class T>
class WorldHook {
  public:
    static const T* Get() {
        if (World::HasCurrent())
            if (const T& w = World::Current().Local<Slot>().value; IsSet(w))
                return &w;
        const T& t = Thread().value;
        return IsSet(t) ? &t : nullptr;
    }
    // Each returns the value it replaced.
    static T Set(World& world, T value) {
        return std::exchange(world.Local<Slot>().value, std::move(value));
    }
    static T SetForThread(T value) { return std::exchange(Thread().value, std::move(value)); }
    // The current world's, or the thread's when no world is current.
    static T SetForCurrent(T value) {
        return World::HasCurrent() ? Set(World::Current(), std::move(value))
                                   : SetForThread(std::move(value));
    }

  private:
    struct Slot {
        T value{};
    };
    static Slot& Thread() {
        thread_local Slot slot;
        return slot;
    }
    static bool IsSet(const T& v) {
        if constexpr (requires { v.empty(); })
            return !v.empty();
        else
            return static_cast<bool>(v);
    }
};

}  // namespace platform
