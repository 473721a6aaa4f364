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
    ~Counter() = default;
};

// What a higher module would implement.
class CountingController : public SingletonBehaviour<CountingController>, public Counter {
  public:
    using SingletonBehaviour<CountingController>::Instance;
    CountingController() { Counter::ProvideBy<CountingController>(); }
    int Count() const override { return count; }
    int count = 0;
};

TEST(ProvidedInterfaceTest, AnswersThroughTheProvidersInstanceWhileItLives) {
    World w;
    EXPECT_EQ(Counter::Instance(), nullptr) << "no provider made yet";

    GameObject* a = w.CreateObject("a");
    auto* first = a->AddComponent<CountingController>();
    first->count = 1;
    w.Step(kFrame);
    ASSERT_NE(Counter::Instance(), nullptr);
    EXPECT_EQ(Counter::Instance()->Count(), 1);

    // A second controller removes itself; the interface keeps answering with the first.
    w.CreateObject("b")->AddComponent<CountingController>()->count = 2;
    w.Step(kFrame);
    EXPECT_EQ(Counter::Instance()->Count(), 1);

    w.Destroy(a);
    w.Step(kFrame);
    EXPECT_EQ(Counter::Instance(), nullptr) << "the provider is gone";
}

}  // namespace
