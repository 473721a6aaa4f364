// The desktop store: its sheet asks before it buys, processes on real time, reports the purchase
// once and only then says it is done; what it cannot sell, or a second purchase while one is on
// the sheet, fails without a sheet.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/desktop_store.h"
#include "services/store_products.h"

namespace bonbrio {
namespace {

// The fixture puts the store into a headless world as its purchase service, with two products on
// offer, and listens to both outcomes. Each report becomes one line of text in a single list, so
// one comparison covers order, count and wording. Tests drive the store through Buy and the
// sheet's named buttons, and let frames or seconds pass in between.
class DesktopStoreTest : public ::testing::Test {
  protected:
    DesktopStoreTest() : scope(run.world()) {
        store = &platform::InstallService<platform::PurchaseService>(
            run.world(),
            std::make_unique<DesktopStore>(
                run.world(), std::vector<StoreProduct>{
                                 {StoreItem::Golds30, "coins_a", "30 Coins", "$0.99"},
                                 {StoreItem::SweetBundle, "bundle_b", "Sweet Bundle", "$8.99"}}));
        // The handler looks at the sheet while the report is being delivered. If Done were already
        // up, the text would gain " after done" and the comparison with "completed bundle_b" would
        // fail, which is how the order is checked.
        subs.push_back(store->onPurchaseCompleted.Subscribe([this](const std::string& id) {
            events.push_back("completed " + id + (Showing("Done") ? " after done" : ""));
        }));
        subs.push_back(store->onPurchaseFailed.Subscribe(
            [this](const std::string& id, const std::string& why) {
                events.push_back("failed " + id + ": " + why);
            }));
    }

    // Looked up afresh on each call because the sheet comes and goes. A missing sheet or part
    // counts as not showing, and so does a part whose parent is inactive.
    bool Showing(const char* part) {
        const platform::GameObject* sheet = run.world().Find("PurchaseSheet");
        const platform::GameObject* o = sheet ? sheet->Find(std::string("Sheet/") + part) : nullptr;
        return o && o->activeInHierarchy();
    }

    // Declared before scope, which is built from its world; members are initialised in this order
    // and destroyed in reverse.
    platform::HeadlessRunner run;
    platform::WorldScope scope;
    DesktopStore* store = nullptr;
    std::vector<platform::Subscription> subs;
    std::vector<std::string> events;
};

TEST_F(DesktopStoreTest, BuyingAsksProcessesOnRealTimeAndReportsOnceBeforeItSaysDone) {
    EXPECT_EQ(store->LocalizedPrice("bundle_b"), "$8.99");
    EXPECT_EQ(store->LocalizedPrice("elsewhere"), "");
    store->Buy("bundle_b");
    EXPECT_EQ(store->sheet(), DesktopStore::Sheet::Confirm);
    EXPECT_EQ(store->productOnSheet(), "bundle_b");
    EXPECT_TRUE(Showing("Offer"));
    run.RunFor(10);
    EXPECT_TRUE(events.empty()) << "the sheet waits for the player";
    ASSERT_TRUE(platform::PressButtonByName(run.world(), "ButtonStoreBuy"));
    EXPECT_TRUE(Showing("Processing"));
    // A stopped game does not stop the store.
    run.world().time().timeScale = 0;
    // Stops 0.05 s short of the processing time; the 0.1 s that follows ends 0.05 s past it, so
    // the report is pinned to that narrow window.
    run.RunFor(DesktopStore::kProcessingSeconds - 0.05);
    EXPECT_TRUE(events.empty());
    run.RunFor(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"completed bundle_b"});
    EXPECT_EQ(store->sheet(), DesktopStore::Sheet::Done);
    EXPECT_TRUE(Showing("Done"));
    run.RunFor(5);
    EXPECT_EQ(events.size(), 1u) << "one purchase, one report";
    ASSERT_TRUE(platform::PressButtonByName(run.world(), "ButtonStoreDone"));
    // The sheet object is looked for only after a frame has passed since the press.
    run.Step();
    EXPECT_EQ(store->sheet(), DesktopStore::Sheet::None);
    EXPECT_EQ(run.world().Find("PurchaseSheet"), nullptr);
}

TEST_F(DesktopStoreTest, CancelAnUnknownProductOrASecondPurchaseFailOnALaterFrame) {
    store->Buy("elsewhere");
    EXPECT_EQ(store->sheet(), DesktopStore::Sheet::None);
    store->Buy("coins_a");
    store->Buy("bundle_b");
    EXPECT_EQ(store->productOnSheet(), "coins_a");
    EXPECT_TRUE(events.empty()) << "never inside the call";
    // Both refusals arrive in the order of the calls, while the sheet for coins_a stays open.
    run.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed elsewhere: unknown product",
                                                "failed bundle_b: another purchase is in "
                                                "progress"}));
    events.clear();
    ASSERT_TRUE(platform::PressButtonByName(run.world(), "ButtonStoreCancel"));
    EXPECT_EQ(store->sheet(), DesktopStore::Sheet::None);
    run.Step(2);
    EXPECT_EQ(events, std::vector<std::string>{"failed coins_a: cancelled"});
    // The cancelled purchase is gone for good: the next one starts afresh.
    store->Buy("bundle_b");
    ASSERT_TRUE(platform::PressButtonByName(run.world(), "ButtonStoreBuy"));
    run.RunFor(DesktopStore::kProcessingSeconds + 0.1);
    // Only the last entry counts here, since the list still holds the cancellation.
    EXPECT_EQ(events.back(), "completed bundle_b");
}

}  // namespace
}  // namespace bonbrio
