/*
 * Places colliders in a World and checks two things: which of them a point query finds, and which
 * trigger contacts the listeners hear about. Queries read the scene as it stands and need no
 * frame, while enter and exit calls come out of Step, which compares the overlaps with those known
 * before. A test therefore moves or switches a collider, then steps, then reads the log. The plain
 * shape tests call the overlap function directly, without a World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics2d/physics2d.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PhysicsTest : ::testing::Test {
    World world;

    // The position is local to the parent if there is one. The size is the full width and height,
    // so the default box reaches 0.5 to each side.
    GameObject* Box(const std::string& name, Vec3 at, Vec2 size = {1, 1},
                    GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(at);
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    GameObject* Circle(const std::string& name, Vec3 at, float radius,
                       GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(at);
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return o;
    }
    // Gives a miss a name too, so hits and misses can be compared in the same way.
    std::string HitName(Vec2 p) {
        auto hit = Physics2D::RaycastPoint(world, p);
        return hit ? hit.gameObject->name() : "none";
    }
};

TEST_F(PhysicsTest, RaycastPicksTheColliderNearestTheViewer) {
    // A smaller z is nearer the viewer: front at -6 wins over middle at 2 and back at 5, whatever
    // the order of creation.
    Box("back", {0, 0, 5});
    GameObject* front = Box("front", {0.2f, 0, -6});
    front->SetTag("Booster");
    Circle("middle", {0, 0.1f, 2}, 0.5f);

    auto hit = Physics2D::RaycastPoint(world, {0.1f, 0.1f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, front);
    // The lookup by the base type finds the box collider, so callers need not know the shape.
    EXPECT_EQ(hit.collider, front->GetComponent<Collider2D>());
    EXPECT_EQ(hit.tag, "Booster");
    // Only the back box reaches this far left.
    EXPECT_EQ(HitName({-0.45f, -0.45f}), "back");
    EXPECT_EQ(HitName({3, 3}), "none");

    // Sorted from near to far, so index 0 is the front box that the ray cast returned.
    auto all = Physics2D::OverlapPointAll(world, {0.1f, 0.1f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->gameObject()->name(), "middle");
    EXPECT_EQ(all[2]->gameObject()->name(), "back");
}

TEST_F(PhysicsTest, EqualDepthGoesToTheLatestCreated) {
    Box("first", {0, 0, 1});
    Box("second", {0, 0, 1});
    EXPECT_EQ(HitName({0, 0}), "second");
    Box("third", {0, 0, 1});
    EXPECT_EQ(HitName({0, 0}), "third");
}

TEST_F(PhysicsTest, InactiveDisabledDyingAndTriggerFilteredCollidersAreSkipped) {
    // The five colliders are stacked on one point, from trigger at -4 through dying, disabled and
    // child to back at 3. Taking one away uncovers the next, so the name that is hit tells which
    // ones were skipped.
    Box("back", {0, 0, 3});
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = Box("child", {0, 0, -1}, {1, 1}, parent);
    GameObject* disabled = Box("disabled", {0, 0, -2});
    GameObject* dying = Box("dying", {0, 0, -3});
    GameObject* trigger = Box("trigger", {0, 0, -4});
    trigger->GetComponent<Collider2D>()->isTrigger = true;

    EXPECT_EQ(HitName({0, 0}), "trigger");
    // Leaving triggers out uncovers the next one down, which is dying at -3.
    EXPECT_EQ(Physics2D::RaycastPoint(world, {0, 0}, /*hitTriggers=*/false).gameObject, dying);
    world.Destroy(dying);  // still there until the end of the frame, but no longer hit
    disabled->GetComponent<Collider2D>()->SetEnabled(false);
    trigger->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "child");
    // The child's own state is untouched; an inactive parent is enough to hide its collider.
    parent->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "back");

    // Coming back counts again.
    parent->SetActive(true);
    // At -2 it lies in front of the child at -1, which is back as well. The trigger stays
    // inactive.
    disabled->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0}), "disabled");
    // This step really removes the dying object, and the answer must stay the same.
    world.Step(kFrame);
    EXPECT_EQ(HitName({0, 0}), "disabled");
    (void)child;
}

struct ShapeCase {
    const char* what;
    bool circle;
    Vec2 offset;
    Vec2 size;  // box size, or x = radius
    Vec3 position;
    float rotation;
    Vec3 scale;
    Vec2 point;
    bool hit;
};

// Some cases worked out: in "offset scaled" the offset 1 doubles to 2 and the half width to 1, so
// the box ends at 3 and 2.9 is inside. In "box turned 45 tip" the half diagonal is about 0.707,
// beyond 0.69, but towards the old corner the box reaches just 0.5, less than the 0.64 of the
// point. In "circle larger scale" the scale (2, 1) makes the radius 1 in both directions, because
// the larger factor counts.
TEST_F(PhysicsTest, ShapesFollowOffsetScaleAndRotation) {
    const ShapeCase cases[] = {
        {"box inside", false, {}, {1, 2}, {}, 0, {1, 1, 1}, {0.45f, 0.95f}, true},
        {"box edge counts", false, {}, {1, 2}, {}, 0, {1, 1, 1}, {0.5f, 1}, true},
        {"box outside", false, {}, {1, 2}, {}, 0, {1, 1, 1}, {0.55f, 0}, false},
        {"box offset", false, {2, 0}, {1, 1}, {}, 0, {1, 1, 1}, {2.4f, 0}, true},
        {"box offset leaves origin", false, {2, 0}, {1, 1}, {}, 0, {1, 1, 1}, {0, 0}, false},
        {"box scaled", false, {}, {1, 1}, {}, 0, {3, 1, 1}, {1.4f, 0}, true},
        {"offset scaled", false, {1, 0}, {1, 1}, {}, 0, {2, 2, 1}, {2.9f, 0}, true},
        {"box moved", false, {}, {1, 1}, {5, 5, 0}, 0, {1, 1, 1}, {5.4f, 4.6f}, true},
        {"box turned 90", false, {}, {1, 2}, {}, 90, {1, 1, 1}, {0.9f, 0}, true},
        {"box turned 90 narrow", false, {}, {1, 2}, {}, 90, {1, 1, 1}, {0, 0.9f}, false},
        {"box turned 45 corner", false, {}, {1, 1}, {}, 45, {1, 1, 1}, {0.45f, 0.45f}, false},
        {"box turned 45 tip", false, {}, {1, 1}, {}, 45, {1, 1, 1}, {0.69f, 0}, true},
        {"offset turned", false, {1, 0}, {0.2f, 0.2f}, {}, 90, {1, 1, 1}, {0, 1}, true},
        {"circle inside", true, {}, {0.5f, 0}, {}, 0, {1, 1, 1}, {0.3f, 0.3f}, true},
        {"circle outside corner", true, {}, {0.5f, 0}, {}, 0, {1, 1, 1}, {0.4f, 0.4f}, false},
        {"circle larger scale", true, {}, {0.5f, 0}, {}, 0, {2, 1, 1}, {0, 0.95f}, true},
        {"circle offset", true, {0, -1}, {0.25f, 0}, {1, 1, 0}, 0, {1, 1, 1}, {1, 0.1f}, true},
    };
    for (const auto& c : cases) {
        // A World per case, so that no collider of an earlier row can answer for this one.
        World w;
        GameObject* o = w.CreateObject(c.what);
        o->SetLocalPosition(c.position);
        o->SetLocalRotation(c.rotation);
        o->SetLocalScale(c.scale);
        // The offset belongs to the base type, so both branches hand their collider over through
        // this pointer.
        Collider2D* col;
        if (c.circle) {
            auto* circle = o->AddComponent<CircleCollider2D>();
            circle->radius = c.size.x;
            col = circle;
        } else {
            auto* box = o->AddComponent<BoxCollider2D>();
            box->size = c.size;
            col = box;
        }
        col->offset = c.offset;
        // Asked without a step: position, rotation, scale and offset count as soon as they are
        // set.
        EXPECT_EQ(static_cast<bool>(Physics2D::RaycastPoint(w, c.point)), c.hit) << c.what;
    }
}

TEST_F(PhysicsTest, ParentTransformsCarryTheCollider) {
    GameObject* wheel = world.CreateObject("wheel");
    wheel->SetLocalPosition({10, 0, 0});
    wheel->SetLocalScale({2, 2, 1});
    // The parent's scale doubles both distance and size: the centre is at 10 + 2 = 12 and the box
    // reaches 0.5 to each side. Turned by 90 degrees it sits around (10, 2) and ends at y = 2.5,
    // so 2.4 still hits.
    Box("segment", {1, 0, 0}, {0.5f, 0.5f}, wheel);
    EXPECT_EQ(HitName({12, 0}), "segment");
    wheel->SetLocalRotation(90);
    EXPECT_EQ(HitName({12, 0}), "none");
    EXPECT_EQ(HitName({10, 2.4f}), "segment");
}

TEST(ShapeOverlap, PairsOfShapes) {
    // Here the second argument is half the size, unlike the full size of a box collider: two boxes
    // of 0.5 with centres 1 apart just touch.
    const auto box = Shape2D::Box({0, 0}, {0.5f, 0.5f});
    EXPECT_TRUE(Overlaps(box, Shape2D::Box({1, 0}, {0.5f, 0.5f}))) << "touching counts";
    EXPECT_FALSE(Overlaps(box, Shape2D::Box({1.01f, 0}, {0.5f, 0.5f})));
    // A diamond's tip reaches further than the square's side.
    EXPECT_TRUE(Overlaps(box, Shape2D::Box({1.2f, 0}, {0.5f, 0.5f}, 45)));
    // The upright bounds of these two diamonds overlap, from about 0.39 to 0.71. Along the
    // diagonal the centres are about 1.56 apart and each reaches 0.5, so the turned sides have to
    // be compared as well.
    EXPECT_FALSE(Overlaps(Shape2D::Box({0, 0}, {0.5f, 0.5f}, 45),
                          Shape2D::Box({1.1f, 1.1f}, {0.5f, 0.5f}, 45)));
    EXPECT_TRUE(Overlaps(box, Shape2D::Circle({0.8f, 0}, 0.31f)));
    // The corner at (0.5, 0.5) is about 0.42 from the centre: a radius of 0.4 misses it and 0.45
    // reaches it. The next check also swaps the arguments, which must not matter.
    EXPECT_FALSE(Overlaps(box, Shape2D::Circle({0.8f, 0.8f}, 0.4f))) << "near the corner";
    EXPECT_TRUE(Overlaps(Shape2D::Circle({0.8f, 0.8f}, 0.45f), box));
    EXPECT_TRUE(Overlaps(Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.5f, 0}, 0.5f)));
    EXPECT_FALSE(Overlaps(Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.6f, 0}, 0.5f)));
}

// Writes its own name first, then + for an enter or - for an exit, then the other's name. With one
// on both objects a contact gives two lines, so each side can be checked.
struct Contacts : Component, TriggerListener {
    std::vector<std::string>* log;
    explicit Contacts(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(Collider2D* other) override {
        log->push_back(gameObject()->name() + "+" + other->gameObject()->name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        log->push_back(gameObject()->name() + "-" + other->gameObject()->name());
    }
};

TEST_F(PhysicsTest, TriggerEnterOncePerContactAndAgainAfterExit) {
    std::vector<std::string> log;
    GameObject* pointer = Circle("pointer", {0, 0, 0}, 0.1f);
    // One trigger is enough for a contact: seg stays solid, and both sides are told.
    pointer->GetComponent<Collider2D>()->isTrigger = true;
    pointer->AddComponent<Contacts>(&log);
    GameObject* seg = Box("seg", {5, 0, 0}, {0.5f, 0.5f});
    seg->AddComponent<Contacts>(&log);

    world.Step(kFrame);
    EXPECT_TRUE(log.empty());
    // The box now begins at x = 0.05, inside the pointer's radius of 0.1.
    seg->SetLocalPosition({0.3f, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer+seg", "seg+pointer"}));
    seg->SetLocalPosition({0.2f, 0, 0});
    // Moved but still touching, then not moved at all: neither frame may report the contact again.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(log.size(), 2u) << "staying inside is one contact";

    log.clear();
    seg->SetLocalPosition({2, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer-seg", "seg-pointer"}));
    log.clear();
    seg->SetLocalPosition({0, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer+seg", "seg+pointer"}));

    // Disabling ends the contact; enabling while overlapping enters again.
    log.clear();
    // Nothing is called here; the exit comes with the next step, and the disabled side hears it
    // too.
    seg->GetComponent<Collider2D>()->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer-seg", "seg-pointer"}));
    log.clear();
    seg->GetComponent<Collider2D>()->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer+seg", "seg+pointer"}));

    // With the only trigger turned solid its contact still ends; turned back it enters again.
    log.clear();
    pointer->GetComponent<Collider2D>()->isTrigger = false;
    world.Step(kFrame);
    // The second step shows that the exit is reported once, although the shapes still overlap.
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer-seg", "seg-pointer"}));
    log.clear();
    pointer->GetComponent<Collider2D>()->isTrigger = true;
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer+seg", "seg+pointer"}));
}

TEST_F(PhysicsTest, SolidPairsAndDisabledListenersHearNothing) {
    std::vector<std::string> log;
    GameObject* a = Box("a", {0, 0, 0});
    GameObject* b = Box("b", {0.5f, 0, 0});
    a->AddComponent<Contacts>(&log);
    b->AddComponent<Contacts>(&log)->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_TRUE(log.empty()) << "two solid colliders make no trigger contact";
    // Now there is a contact, but b's listener is disabled, so a alone writes a line.
    b->GetComponent<Collider2D>()->isTrigger = true;
    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a+b"}));
    // Two colliders of one object never touch each other.
    GameObject* c = Box("c", {9, 9, 0});
    c->AddComponent<CircleCollider2D>()->isTrigger = true;
    c->AddComponent<Contacts>(&log);
    world.Step(kFrame);
    // Still the one line from before: c's box and circle overlap unheard, and a and b did not
    // enter again.
    EXPECT_EQ(log.size(), 1u);
}

// Destroys what it touches from inside the call, while contacts are still being reported.
struct DestroyOnEnter : Component, TriggerListener {
    int* hits;
    explicit DestroyOnEnter(int* h) : hits(h) {}
    void OnTriggerEnter2D(Collider2D* other) override {
        ++*hits;
        world().Destroy(other->gameObject());
    }
};

TEST_F(PhysicsTest, ListenerMayDestroyWhatItTouched) {
    int hits = 0;
    GameObject* eater = Circle("eater", {0, 0, 0}, 1);
    eater->GetComponent<Collider2D>()->isTrigger = true;
    eater->AddComponent<DestroyOnEnter>(&hits);
    // Held as Ref because the objects are gone after the step, when plain pointers could no longer
    // be tested.
    Ref<GameObject> crumb1(Box("crumb1", {0.5f, 0, 0}, {0.2f, 0.2f}));
    Ref<GameObject> crumb2(Box("crumb2", {-0.5f, 0, 0}, {0.2f, 0.2f}));
    world.Step(kFrame);
    // Both crumbs lie within the eater's radius of 1, and removing the first must not cost the
    // second its call in the same step.
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(crumb1);
    EXPECT_FALSE(crumb2);
    world.Step(kFrame);
    // The destroyed crumbs leave no contact behind that a later step could report.
    EXPECT_EQ(Physics2DSystem::Of(world).contactCount(), 0u);
}

struct WheelPointer : Component, TriggerListener {
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D* other) override {
        entered.push_back(other->gameObject()->name());
    }
};

TEST_F(PhysicsTest, TurningWheelPassesItsSegmentsUnderAFixedPointer) {
    GameObject* wheel = world.CreateObject("wheel");
    const char* names[] = {"D", "A", "B", "C"};  // at 0, 90, 180 and 270 degrees
    for (int i = 0; i < 4; ++i) {
        // Sets the segments on a circle of radius 1, a quarter turn apart. A starts at (0, 1),
        // exactly under the pointer.
        const float a = 90.0f * static_cast<float>(i) * kDegToRad;
        GameObject* seg = Box(names[i], {std::cos(a), std::sin(a), 0}, {0.5f, 0.5f}, wheel);
        seg->SetLocalRotation(90.0f * static_cast<float>(i));
        seg->GetComponent<Collider2D>()->isTrigger = true;
    }
    GameObject* pointer = Circle("pointer", {0, 1, 0}, 0.1f);
    pointer->GetComponent<Collider2D>()->isTrigger = true;
    auto* listener = pointer->AddComponent<WheelPointer>();

    for (int frame = 0; frame <= 12; ++frame) {
        // Stepping before turning lets the first frame see the wheel unturned, so A is entered at
        // once.
        world.Step(kFrame);
        // Three turns of 30 degrees bring the next segment under the pointer: B in frame 3, C in
        // 6, D in 9 and A again in 12, the last one. In between, a neighbour 30 degrees away is
        // clear of the pointer, so A's contact ends and can begin anew.
        wheel->SetLocalRotation(wheel->localRotation() - 30);  // clockwise
    }
    EXPECT_EQ(listener->entered, (std::vector<std::string>{"A", "B", "C", "D", "A"}));
}

}  // namespace
