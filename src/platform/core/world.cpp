#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/log.h"

namespace platform {

namespace {
thread_local World* g_current = nullptr;
// Worlds alive on this thread, so a scope never gives back a world that has gone.
thread_local std::vector<const World*> g_alive;

template <class F>
void ForSubtree(GameObject* o, const F& f) {
    f(o);
    // Copy: callbacks may reparent or add children.
    auto kids = o->children();
    for (auto* c : kids)
        ForSubtree(c, f);
}
}  // namespace

World::World() : clock_(std::make_unique<SystemClock>()) {
    g_alive.push_back(this);
    if (!g_current)
        g_current = this;
}

World::~World() {
    WorldScope scope(*this);
    tearingDown_ = true;
    // Routines first (their frames may hold references into objects), then every component's
    // OnDisable/OnDestroy while all objects and systems still exist, then the objects.
    for (auto* c : components_)
        routines_.StopAll(c);
    routines_.StopAll(nullptr);
    auto roots = roots_;
    for (auto* r : roots)
        ForSubtree(r, [&](GameObject* o) { CallDestroys(o); });
    // Those calls may add components anywhere; they go the same way.
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = 0; i < objects_.size(); ++i)
            any = CallDestroys(objects_[i].get()) || any;
    }
    roots_.clear();
    components_.clear();
    objects_.clear();
    systems_.clear();
    systemIndex_.clear();
    locals_.clear();
    std::erase(g_alive, this);
}

World& World::Current() {
    assert(g_current && "no World");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

void World::MakeCurrent() {
    g_current = this;
}

void World::SeedRandom(std::uint64_t seed) {
    random_.Seed(seed);
    // A draw of a differently seeded generator: a seed of its own, unrelated to the rules'.
    looks_.Seed(Random(seed ^ 0x6c6f6f6b73ull).NextU64());
}

std::size_t World::NewLocalSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

WorldScope::WorldScope(World& world) : previous_(g_current) {
    world.MakeCurrent();
}

WorldScope::~WorldScope() {
    const bool alive = std::find(g_alive.begin(), g_alive.end(), previous_) != g_alive.end();
    g_current = alive ? previous_ : nullptr;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextId_++));
    GameObject* o = objects_.back().get();
    if (parent && parent->destroying_) {
        // Made by an OnDestroy under its own object: it goes at the end of the frame instead.
        roots_.push_back(o);
        o->destroyPending_ = true;
        pendingDestroys_.emplace_back(o);
    } else if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        if (parent->destroyPending_)
            o->destroyPending_ = true;
    } else {
        roots_.push_back(o);
    }
    return o;
}

void World::Reparent(GameObject* child, GameObject* parent) {
    auto& from = child->parent_ ? child->parent_->children_ : roots_;
    std::erase(from, child);
    child->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(child);
    // A destroy takes what is under the object at the end of the frame: moved under a dying
    // object the child goes too; moved out it stays, unless it was destroyed itself.
    const bool dying = parent && parent->destroyPending_;
    if (dying || child->destroyPending_)
        MarkPending(child, dying);
}

bool World::DestroyAsked(const GameObject* o) const {
    for (const auto& ref : pendingDestroys_)
        if (ref.get() == o)
            return true;
    return false;
}

void World::MarkPending(GameObject* o, bool inherited) {
    const bool pending = inherited || DestroyAsked(o);
    o->destroyPending_ = pending;
    for (auto* c : o->children_)
        MarkPending(c, pending);
}

void World::OnComponentAttached(Component* c) {
    components_.push_back(c);
    if (batchDepth_ > 0)
        pendingWake_.push_back(c);
    else
        WakeIfActive(c);
}

void World::WakeIfActive(Component* c) {
    GameObject* o = c->owner_;
    if (!o || c->removed_ || !o->activeInHierarchy())
        return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->removed_)
            return;  // Awake may remove its own component (one-instance rule)
    }
    if (c->enabled_ && !c->enabledCalled_ && o->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    if (!c->started_)
        pendingStart_.push_back(c);
}

void World::EndBatch() {
    if (--batchDepth_ > 0)
        return;
    // Components woken here may open batches of their own (templates); those wake in turn.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i)
        WakeIfActive(pendingWake_[i]);
    pendingWake_.clear();
}

void World::ActivateSubtree(GameObject* root) {
    ForSubtree(root, [&](GameObject* o) {
        if (!o->activeInHierarchy())
            return;
        auto comps = o->GetComponents<Component>();
        for (auto* c : comps) {
            if (batchDepth_ > 0 && !c->awoken_)
                continue;  // woken when the batch closes
            WakeIfActive(c);
        }
    });
}

void World::DeactivateSubtree(GameObject* root) {
    ForSubtree(root, [&](GameObject* o) {
        for (auto* c : o->GetComponents<Component>()) {
            routines_.StopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    });
}

void World::Destroy(GameObject* object, float delay) {
    // Asked for itself even when a parent's destroy already takes it: it may move out yet.
    if (!object || DestroyAsked(object))
        return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delay});
        return;
    }
    ForSubtree(object, [](GameObject* o) { o->destroyPending_ = true; });
    pendingDestroys_.emplace_back(object);
}

void World::Destroy(Component* c) {
    if (!c || c->removed_)
        return;
    c->removed_ = true;
    pendingComponentDestroys_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    object->root()->persistent_ = true;
}

namespace {
// Depth first over the roots in order; objects on their way out are never found.
GameObject* FindByName(const std::vector<GameObject*>& roots, std::string_view name,
                       bool includeInactive) {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        if (o->IsDestroyPending() || (!includeInactive && !o->activeSelf()))
            return nullptr;
        if (o->name() == name)
            return o;
        for (auto* c : o->children())
            if (GameObject* found = walk(c))
                return found;
        return nullptr;
    };
    for (auto* r : roots)
        if (GameObject* found = walk(r))
            return found;
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
    return FindByName(roots_, name, false);
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
    return FindByName(roots_, name, true);
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* r : roots_)
        ForSubtree(r, [&](GameObject* o) {
            if (o->tag_ == tag && o->activeInHierarchy() && !o->destroyPending_)
                out.push_back(o);
        });
    return out;
}

void World::RunStarts() {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto* c : pending) {
        if (c->started_ || c->removed_ || !c->isActiveAndEnabled())
            continue;
        c->started_ = true;
        c->Start();
    }
}

void World::Step(float dt) {
    MakeCurrent();
    if (dt < 0)
        dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    RunSystems(FramePhase::Input);

    RunStarts();
    // Components added during this pass get their Start and first Update next frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->removed_ && c->isActiveAndEnabled() && !c->owner_->destroyPending_)
            c->Update();
    }

    routines_.Run(RoutineScheduler::Phase::Update);
    RunSystems(FramePhase::Animate);

    const std::size_t m = components_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->removed_ && c->isActiveAndEnabled() && !c->owner_->destroyPending_)
            c->LateUpdate();
    }
    RunSystems(FramePhase::LateUpdate);
    routines_.Run(RoutineScheduler::Phase::EndOfFrame);

    ProcessDestroys();
    scenes_.ProcessLoads();
}

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_)
        return;
    applicationPaused_ = paused;
    MakeCurrent();
    // By index: a handler may add components; they were not there when the app paused.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->removed_ && c->isActiveAndEnabled() && !c->owner_->destroyPending_)
            c->OnApplicationPause(paused);
    }
}

void World::RunSystems(FramePhase phase) {
    // By index: a system, or a callback it runs, may add a system; that one joins next frame.
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i)
        systems_[i]->OnPhase(phase);
}

void World::CallDestroy(Component* c) {
    if (c->destroyed_)
        return;
    routines_.StopAll(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    c->destroyed_ = true;
    if (c->awoken_)
        c->OnDestroy();
}

bool World::CallDestroys(GameObject* o) {
    bool any = false;
    // By index: an OnDisable or OnDestroy may add a component to the object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_)
            continue;
        CallDestroy(c);
        any = true;
    }
    return any;
}

void World::DestroyNow(GameObject* root) {
    // Children first, as a parent's OnDestroy may expect them gone... and tell systems.
    std::vector<GameObject*> order;
    ForSubtree(root, [&](GameObject* o) {
        o->destroyPending_ = true;
        o->destroying_ = true;
        order.push_back(o);
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // By index: a callback may add a system.
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->OnObjectDestroyed(**it);
        CallDestroys(*it);
    }
    // A call may add a component to an object whose calls are over; it goes the same way.
    for (bool any = true; any;) {
        any = false;
        for (auto* o : order)
            any = CallDestroys(o) || any;
    }
    auto& from = root->parent_ ? root->parent_->children_ : roots_;
    std::erase(from, root);
    root->parent_ = nullptr;
    std::vector<const Component*> gone;
    for (auto* o : order)
        for (auto& c : o->components_)
            gone.push_back(c.get());
    auto isGone = [&](Component* c) {
        return std::find(gone.begin(), gone.end(), c) != gone.end();
    };
    std::erase_if(components_, isGone);
    std::erase_if(pendingStart_, isGone);
    std::erase_if(pendingWake_, isGone);
    std::erase_if(pendingComponentDestroys_, isGone);
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) {
        return std::find(order.begin(), order.end(), p.get()) != order.end();
    });
}

void World::ProcessDestroys() {
    for (auto& d : delayedDestroys_)
        if (d.object && time_.time >= d.at - 1e-9) {
            Destroy(d.object.get());
            d.object.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    // Destroy callbacks may destroy more; loop until quiet.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto objects = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& ref : objects)
            if (auto* o = ref.get())
                DestroyNow(o);
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto* c : comps) {
            CallDestroy(c);
            GameObject* o = c->owner_;
            std::erase(components_, c);
            std::erase(pendingStart_, c);
            std::erase(pendingWake_, c);
            std::erase_if(o->components_,
                          [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
}

void World::UnloadSceneObjects() {
    auto roots = roots_;
    for (auto* r : roots)
        if (!r->persistent_)
            DestroyNow(r);
    // A survivor's delayed destroy still falls due; the scene's went with their objects.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

}  // namespace platform
