/*
 * Exercises the life of objects and components in a World: creation, lookup, parenting,
 * activation, destruction and scene loads. The tests build small trees, advance the world with
 * Step at a fixed frame time and look at what is left. Destroy marks its target, and the removal
 * happens during a Step. Raw pointers are therefore used up to that Step, and Ref, which turns
 * false once its target is gone, after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Marker : Component {};

TEST(ObjectTest, DelayedDestroyFollowsGameTime) {
    World w;
    Ref<GameObject> o(w.CreateObject("o"));
    // At 60 frames a second 0.5 s is 30 frames: after 29 (0.483 s) the object must still be there,
    // and the 30th both reaches the time and removes it.
    w.Destroy(o.get(), 0.5f);
    for (int i = 0; i < 29; ++i)
        w.Step(kFrame);
    EXPECT_TRUE(o);
    w.Step(kFrame);
    EXPECT_FALSE(o);
}

TEST(ObjectTest, DestroyTakesChildrenAndComponentRefsGoStale) {
    World w;
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c", parent);
    Ref<Marker> m(child->AddComponent<Marker>());
    Ref<GameObject> c(child);
    w.Destroy(parent);
    // The mark reaches children at once, and child may still be used through its raw pointer
    // because nothing is freed before the Step.
    EXPECT_TRUE(child->IsDestroyPending());
    w.Step(kFrame);
    EXPECT_FALSE(c);
    EXPECT_FALSE(m);
    EXPECT_EQ(w.objectCount(), 0u);
}

struct Counts : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(ObjectTest, DestroyTakesWhatIsUnderTheObjectAtTheEndOfTheFrame) {
    World w;
    GameObject* piece = w.CreateObject("piece");
    GameObject* effect = w.CreateObject("effect", piece);
    Ref<GameObject> spark(w.CreateObject("spark", effect));
    GameObject* lock = w.CreateObject("lock", piece);
    GameObject* stray = w.CreateObject("stray");
    // Refs are taken before anything is destroyed, since the raw pointers to piece, lock and stray
    // can't be used after the first Step.
    Ref<GameObject> pieceRef(piece), effectRef(effect), lockRef(lock), strayRef(stray);
    Counts* counts = effect->AddComponent<Counts>();

    // What goes is settled by the tree as it stands at the end of the frame: effect leaves and
    // saves spark with it, stray joins and is lost, and lock goes although it left, because its
    // own request does not depend on a parent.
    w.Destroy(piece);
    w.Destroy(lock);             // asked for itself as well
    effect->SetParent(nullptr);  // the death effect outlives its piece
    lock->SetParent(nullptr);
    stray->SetParent(piece);  // moved under a dying object: it goes too
    EXPECT_FALSE(effect->IsDestroyPending());
    EXPECT_FALSE(spark->IsDestroyPending());
    EXPECT_TRUE(lock->IsDestroyPending());
    EXPECT_TRUE(stray->IsDestroyPending());
    EXPECT_EQ(w.Find("effect"), effect);
    w.Step(kFrame);
    EXPECT_FALSE(pieceRef);
    EXPECT_FALSE(lockRef);
    EXPECT_FALSE(strayRef);
    ASSERT_TRUE(effectRef);
    EXPECT_TRUE(spark);
    w.Step(kFrame);
    EXPECT_GT(counts->updates, 0) << "a survivor goes on with its frames";
    // 0.1 s is 6 frames; 8 steps leave room for rounding in the summed time.
    w.Destroy(effect, 0.1f);
    for (int i = 0; i < 8; ++i)
        w.Step(kFrame);
    EXPECT_FALSE(effectRef) << "and can still be destroyed later";
    EXPECT_EQ(w.objectCount(), 0u);
}

// Tears at its own tree while it goes.
struct Unruly : Component {
    GameObject* child = nullptr;
    void OnDestroy() override {
        // By now the tree's removal is under way, so detaching the child must not save it, and an
        // object made under the dying one must not be left behind as a root.
        if (child)
            child->SetParent(nullptr);
        world().CreateObject("late-child", gameObject());
    }
};

TEST(ObjectTest, OnDestroyCannotPullItsTreeApart) {
    World w;
    GameObject* o = w.CreateObject("unruly");
    Unruly* u = o->AddComponent<Unruly>();
    Ref<GameObject> child(w.CreateObject("child", o));
    u->child = child.get();
    w.Destroy(o);
    w.Step(kFrame);
    EXPECT_FALSE(child) << "already on its way out with the tree";
    EXPECT_EQ(w.Find("late-child"), nullptr);
    w.Step(kFrame);
    EXPECT_EQ(w.objectCount(), 0u) << "made while its parent went, it goes too";
    EXPECT_TRUE(w.roots().empty());
}

TEST(ObjectTest, DestroyingAComponentKeepsItsObject) {
    World w;
    GameObject* o = w.CreateObject("o");
    Ref<Marker> m(o->AddComponent<Marker>());
    // A component is removed in two stages: lookups miss it from this call on, while the Ref and
    // the components list are checked after the Step that frees it.
    w.Destroy(m.get());
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr) << "a removed component is not found any more";
    w.Step(kFrame);
    EXPECT_FALSE(m);
    EXPECT_EQ(o->components().size(), 0u);
}

// Interfaces a component implements sit at other addresses than its Component part: a lookup
// must hand out the right one, on every thread, for subclasses too.
struct Named {
    virtual ~Named() = default;
    virtual std::string Label() const = 0;
};
struct Weighed {
    virtual ~Weighed() = default;
    virtual int Weight() const = 0;
};
// Named and Weighed are not Components, so finding them needs a cast that knows the real type;
// reusing the Component address for them would call through the wrong vtable.
struct Crate : Component, Named, Weighed {
    std::string Label() const override { return "crate"; }
    int Weight() const override { return 3; }
};
// Overrides the weight alone, so 9 or 3 tells which crate answered while both labels read the
// same.
struct HeavyCrate : Crate {
    int Weight() const override { return 9; }
};
struct Unrelated : Component {};

struct Lookups {
    Crate* crate;
    std::vector<std::string> labels;
    std::vector<int> weights;
    bool unrelated;
    std::size_t components;
};

Lookups LookUp(GameObject* o) {
    Lookups l{o->GetComponent<Crate>(),
              {},
              {},
              o->GetComponent<Unrelated>() != nullptr,
              o->GetComponents<Component>().size()};
    for (auto* n : o->GetComponents<Named>())
        l.labels.push_back(n->Label());
    for (auto* w : o->GetComponents<Weighed>())
        l.weights.push_back(w->Weight());
    return l;
}

TEST(ObjectTest, ComponentsAreFoundByEveryTypeTheyAre) {
    auto check = [](World& w) {
        GameObject* o = w.CreateObject("o");
        o->AddComponent<Marker>();
        HeavyCrate* heavy = o->AddComponent<HeavyCrate>();
        Crate* plain = o->AddComponent<Crate>();
        Lookups l = LookUp(o);
        EXPECT_EQ(l.crate, heavy) << "the first that is one, a subclass included";
        EXPECT_EQ(l.labels, (std::vector<std::string>{"crate", "crate"}));
        EXPECT_EQ(l.weights, (std::vector<int>{9, 3})) << "in the order they were added";
        EXPECT_FALSE(l.unrelated);
        EXPECT_EQ(l.components, 3u);
        // Casting back from the interface to the crate gives heavy only if the lookup handed out
        // the address of its Weighed part.
        EXPECT_EQ(dynamic_cast<Crate*>(o->GetComponent<Weighed>()), heavy);
        // o has no parent, so this finds heavy only because the search starts at the object
        // itself.
        EXPECT_EQ(o->GetComponentInParent<Named>(), static_cast<Named*>(heavy));

        w.Destroy(heavy);
        l = LookUp(o);
        EXPECT_EQ(l.crate, plain) << "a removed one is passed over at once";
        EXPECT_EQ(l.weights, (std::vector<int>{3}));
    };
    World here;
    check(here);
    // A world on another thread learns the same answers on its own.
    std::thread there([&] {
        World w;
        check(w);
    });
    there.join();
}

TEST(ObjectTest, WorldTransformsCombineParents) {
    World w;
    GameObject* p = w.CreateObject("p");
    p->SetLocalPosition({10, 0, 1});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    GameObject* c = w.CreateObject("c", p);
    // Scale, then rotation, then translation: (1, 0, 2) scales to (2, 0, 2), turns by 90 degrees
    // to (0, 2, 2) and moves by (10, 0, 1) to (10, 2, 3).
    c->SetLocalPosition({1, 0, 2});
    const Vec3 wp = c->position();
    EXPECT_NEAR(wp.x, 10, 1e-5);
    EXPECT_NEAR(wp.y, 2, 1e-5);
    EXPECT_NEAR(wp.z, 3, 1e-5);
    // Re-parenting keeps the world position by default.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->position().y, 2, 1e-5);
    EXPECT_NEAR(c->lossyScale().x, 2, 1e-5);
    c->SetParent(p);
    EXPECT_NEAR(c->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(c->localPosition().y, 0, 1e-5);
}

TEST(ObjectTest, SiblingIndexAndFind) {
    World w;
    GameObject* p = w.CreateObject("p");
    GameObject* a = w.CreateObject("a", p);
    GameObject* b = w.CreateObject("b", p);
    GameObject* deep = w.CreateObject("deep", b);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("b/deep"), deep);
    EXPECT_EQ(p->Find("missing"), nullptr);
    b->SetActive(false);
    EXPECT_EQ(p->Find("b/deep"), deep) << "finding by path includes inactive children";
    EXPECT_EQ(w.Find("deep"), nullptr) << "the world search skips inactive objects";
    EXPECT_EQ(w.FindIncludingInactive("deep"), deep);
}

struct Counter : Component {
    int enables = 0, disables = 0, updates = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --disables; }
    void Update() override { ++updates; }
};

TEST(ObjectTest, ActiveFlagsFollowTheHierarchy) {
    World w;
    GameObject* p = w.CreateObject("p");
    GameObject* c = w.CreateObject("c", p);
    Counter* k = c->AddComponent<Counter>();
    c->SetActive(false);
    p->SetActive(false);
    // c's own flag is on again, but its parent is off, so no second OnEnable may come and the
    // following Step gives no Update. Switching p on brings the count from 1 to 2 at once, without
    // a Step.
    c->SetActive(true);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(k->enables, 1);
    w.Step(kFrame);
    EXPECT_EQ(k->updates, 0);
    p->SetActive(true);
    EXPECT_EQ(k->enables, 2);
    w.Step(kFrame);
    EXPECT_EQ(k->updates, 1);
}

struct Boss : SingletonBehaviour<Boss> {
    int id = 0;
};

TEST(ObjectTest, SecondInstanceRemovesOnlyItsComponent) {
    World w;
    GameObject* a = w.CreateObject("a");
    Boss* first = a->AddComponent<Boss>();
    first->id = 1;
    GameObject* b = w.CreateObject("b");
    // Writing through the returned pointer relies on the copy staying in memory until the Step,
    // even though it is the one to go.
    b->AddComponent<Boss>()->id = 2;
    w.Step(kFrame);
    EXPECT_EQ(Boss::Instance(), first);
    EXPECT_EQ(b->GetComponent<Boss>(), nullptr);
    EXPECT_NE(w.Find("b"), nullptr) << "the copy's object stays";
    w.Destroy(a);
    w.Step(kFrame);
    EXPECT_EQ(Boss::Instance(), nullptr);
}

// One instance per world: a second world's controller is its own, whichever world is current.
TEST(ObjectTest, EachWorldHasItsOwnInstance) {
    World a, b;
    Boss* first = a.CreateObject("boss")->AddComponent<Boss>();
    Boss* second = b.CreateObject("boss")->AddComponent<Boss>();
    a.Step(kFrame);
    b.Step(kFrame);
    EXPECT_EQ(Boss::Instance(a), first);
    EXPECT_EQ(Boss::Instance(b), second);
    EXPECT_NE(b.Find("boss")->GetComponent<Boss>(), nullptr) << "no copy in its own world";
    {
        WorldScope scope(a);
        EXPECT_EQ(Boss::Instance(), first);
    }
    EXPECT_EQ(Boss::Instance(), second) << "the scope gave the thread its world back";
}

TEST(ObjectTest, SceneLoadKeepsSurvivorsAndDropsTheRest) {
    World w;
    int builds = 0;
    std::vector<std::string> changes;
    w.scenes().Register("One", [&](World& world) {
        ++builds;
        world.CreateObject("scene-object");
        GameObject* keeper = world.CreateObject("keeper");
        // The first build finds no survivor and turns its keeper into one; the second finds "kept"
        // and leaves its keeper an ordinary scene object, so the survivors do not pile up.
        if (!world.Find("kept")) {
            keeper->SetName("kept");
            world.DontDestroyOnLoad(keeper);
        }
    });
    w.scenes().AddActiveSceneChangedListener([&](const std::string& from, const std::string& to) {
        changes.push_back(from + ">" + to);
    });
    ASSERT_TRUE(w.scenes().LoadScene("One"));
    w.Step(kFrame);
    Ref<GameObject> kept(w.Find("kept"));
    Ref<GameObject> first(w.Find("scene-object"));
    ASSERT_TRUE(kept);
    w.scenes().LoadScene("One");
    w.Step(kFrame);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(first);
    EXPECT_NE(w.Find("scene-object"), nullptr);
    EXPECT_EQ(builds, 2);
    // No scene was active before the first load, so its from part is empty; loading the same scene
    // again still counts as a change.
    EXPECT_EQ(changes, (std::vector<std::string>{">One", "One>One"}));
    LogCapture log;
    EXPECT_FALSE(w.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST(ObjectTest, SurvivorsKeepTheirDelayedDestroyAcrossALoad) {
    World w;
    w.scenes().Register("One", [](World& world) { world.CreateObject("scene-object"); });
    GameObject* keeper = w.CreateObject("kept");
    w.DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    Ref<GameObject> child(w.CreateObject("kept-child", keeper));
    Ref<GameObject> doomed(w.CreateObject("doomed"));
    // Both get the same delay, but the load takes doomed on the first Step, while kept must run
    // its full 30 frames: 1 + 28 are too few, and the last Step is the 30th.
    w.Destroy(kept.get(), 0.5f);
    w.Destroy(doomed.get(), 0.5f);
    w.scenes().LoadScene("One");
    w.Step(kFrame);
    EXPECT_FALSE(doomed) << "a scene object goes with its scene";
    ASSERT_TRUE(kept);
    for (int i = 0; i < 28 && kept; ++i)
        w.Step(kFrame);
    EXPECT_TRUE(kept) << "not before its time";
    w.Step(kFrame);
    EXPECT_FALSE(kept) << "a load must not cancel a survivor's delayed destroy";
    EXPECT_FALSE(child);
}

TEST(ObjectTest, TagsFindActiveObjectsOnly) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b", a);
    GameObject* hidden = w.CreateObject("hidden");
    GameObject* going = w.CreateObject("going");
    EXPECT_EQ(a->tag(), "Untagged");
    for (auto* o : {b, hidden, going})
        o->SetTag("Piece");
    hidden->SetActive(false);
    w.Destroy(going);
    EXPECT_TRUE(b->CompareTag("Piece"));
    EXPECT_FALSE(a->CompareTag("Piece"));
    // hidden is inactive and going is marked for destruction, so neither counts; b is found
    // although it is a child and not a root.
    EXPECT_EQ(w.FindObjectsWithTag("Piece"), std::vector<GameObject*>{b});
    hidden->SetActive(true);
    EXPECT_EQ(w.FindObjectsWithTag("Piece"), (std::vector<GameObject*>{b, hidden}));
}

TEST(ObjectTest, BackgroundLoadWaitsForActivation) {
    World w;
    w.scenes().Register("A", [](World& world) { world.CreateObject("a"); });
    w.scenes().Register("B", [](World& world) { world.CreateObject("b"); });
    w.scenes().LoadScene("A");
    w.Step(kFrame);
    auto op = w.scenes().LoadSceneAsync("B");
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i)
        w.Step(kFrame);
    // A held load stops at 0.9 and leaves the old scene in place; the rest, and isDone, come with
    // activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(w.Find("a"), nullptr);
    op->allowSceneActivation = true;
    w.Step(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(w.Find("a"), nullptr);
    EXPECT_NE(w.Find("b"), nullptr);
    EXPECT_EQ(w.scenes().activeSceneName(), "B");
}

// The splash's way: the scene it shows asks for the next one in the background at once.
struct LoadsNext : Component {
    std::string next;
    std::shared_ptr<AsyncOperation>* op;
    // Both values come through the constructor because Awake uses them, which leaves no room to
    // set them after AddComponent.
    LoadsNext(std::string n, std::shared_ptr<AsyncOperation>* o) : next(std::move(n)), op(o) {}
    void Awake() override {
        *op = world().scenes().LoadSceneAsync(next);
        // And one held back for later, so the list of loads grows while it is worked through.
        world().scenes().LoadSceneAsync(next)->allowSceneActivation = false;
    }
};

TEST(ObjectTest, ABackgroundLoadMayAskForTheNextOneWhileItActivates) {
    World w;
    // Sized once and not resized afterwards, since LoadsNext keeps pointers into it.
    std::vector<std::shared_ptr<AsyncOperation>> ops(4);
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    // Each builder copies i, which is gone by the time the scene is built, and refers to names and
    // ops. A, B and C carry a LoadsNext for the following scene; D carries none and ends the
    // chain.
    for (std::size_t i = 0; i < names.size(); ++i)
        w.scenes().Register(names[i], [&, i](World& world) {
            GameObject* o = world.CreateObject(names[i] + "-object");
            if (i + 1 < names.size())
                o->AddComponent<LoadsNext>(names[i + 1], &ops[i + 1]);
        });
    ops[0] = w.scenes().LoadSceneAsync("A");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 12; ++frame) {
        w.Step(kFrame);
        const std::string& now = w.scenes().activeSceneName();
        if (!now.empty() && (seen.empty() || seen.back() != now)) {
            seen.push_back(now);
            // With A seen, size is 1 and ops[1] is B's load, asked for by A's Awake in this very
            // Step. It must exist but not have advanced, otherwise B could activate in the same
            // frame.
            if (seen.size() < names.size()) {
                ASSERT_NE(ops[seen.size()], nullptr);
                EXPECT_EQ(ops[seen.size()]->progress(), 0)
                    << "asked for this frame: not loaded yet";
            }
        }
    }
    EXPECT_EQ(seen, names) << "each scene activates on its own frame, none is skipped";
    for (auto& op : ops) {
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->isDone());
    }
    EXPECT_NE(w.Find("D-object"), nullptr);
    EXPECT_EQ(w.Find("C-object"), nullptr);
}

struct SeesSibling : Component {
    bool sawSibling = false;
    void Awake() override { sawSibling = gameObject()->world().Find("later") != nullptr; }
};

TEST(ObjectTest, BatchedConstructionWakesAfterTheTreeExists) {
    World w;
    SeesSibling* s = nullptr;
    {
        // Holds back Awake until the block ends, when "later" exists too. An Awake run straight
        // from AddComponent would look for it too early and leave sawSibling false.
        World::Batch batch(w);
        s = w.CreateObject("first")->AddComponent<SeesSibling>();
        w.CreateObject("later");
    }
    EXPECT_TRUE(s->sawSibling);
}

}  // namespace
