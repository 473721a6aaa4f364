/*
 * Checks that an interface can be asked for its instance without knowing the class behind it.
 * Constructing a CountingController names it as Counter's provider. Counter::Instance then answers
 * with that class's singleton in the given world, or in the current one if none is given, and with
 * null where no controller lives.
 */
#include <gtest/gtest.h>

#include "platform/core/provided_interface.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What a lower module would declare.
class Counter : public ProvidedInterface<Counter> {
  public:
    virtual int Count() const = 0;

  protected:
    // Protected and not virtual: a Counter pointer can be used but not deleted, as the object
    // belongs to its world.
    ~Counter() = default;
};

// What a higher module would implement.
class CountingController : public SingletonBehaviour<CountingController>, public Counter {
  public:
    using SingletonBehaviour<CountingController>::Instance;
    // Runs for each controller, second ones and other worlds' included, so naming the same
    // provider again must do no harm.
    CountingController() { Counter::ProvideBy<CountingController>(); }
    int Count() const override { return count; }
    int count = 0;
};

CountingController* AddCounter(World& world, const char* name, int count) {
    auto* c = world.CreateObject(name)->AddComponent<CountingController>();
    // Set before the next Step, as a second controller is removed there and its pointer is no use
    // afterwards.
    c->count = count;
    return c;
}

TEST(ProvidedInterfaceTest, AnswersThroughTheProvidersInstanceWhileItLives) {
    World w;
    w.MakeCurrent();
    EXPECT_EQ(Counter::Instance(), nullptr) << "no provider made yet";

    CountingController* first = AddCounter(w, "a", 1);
    w.Step(kFrame);
    ASSERT_NE(Counter::Instance(), nullptr);
    EXPECT_EQ(Counter::Instance()->Count(), 1);

    // A second controller removes itself; the interface keeps answering with the first.
    AddCounter(w, "b", 2);
    w.Step(kFrame);
    EXPECT_EQ(Counter::Instance()->Count(), 1);

    w.Destroy(first->gameObject());
    w.Step(kFrame);
    EXPECT_EQ(Counter::Instance(), nullptr) << "the provider is gone";
}

TEST(ProvidedInterfaceTest, EachWorldAnswersWithItsOwnProvider) {
    World one;
    one.MakeCurrent();
    AddCounter(one, "a", 1);
    one.Step(kFrame);

    World two;
    two.MakeCurrent();
    EXPECT_EQ(Counter::Instance(), nullptr) << "the other world's controller stays there";
    AddCounter(two, "b", 2);
    two.Step(kFrame);
    ASSERT_NE(Counter::Instance(), nullptr);
    EXPECT_EQ(Counter::Instance()->Count(), 2) << "no copy: this world's own";
    ASSERT_NE(Counter::Instance(one), nullptr);
    EXPECT_EQ(Counter::Instance(one)->Count(), 1);

    one.MakeCurrent();
    EXPECT_EQ(Counter::Instance()->Count(), 1);
}

}  // namespace
