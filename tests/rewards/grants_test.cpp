// What each coin pack and bundle gives, granted once for every purchase the store reports
// completed, stored the moment it is granted; a purchase the player cancels gives nothing.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/ui/button.h"
#include "progress/user_settings.h"
#include "rewards/iap_script.h"
#include "services/desktop_store.h"
#include "services/store_products.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

// A player's record and the store screen's script, every product connected to its grant.
class StoreWorld {
  public:
    // The runner must exist before world() is called, since world() goes through `run`. The
    // settings component then gets one frame before a test reads it. The disk test passes a SQLite
    // store here; the others leave `store` null.
    explicit StoreWorld(std::unique_ptr<platform::SettingsStore> store = nullptr) {
        platform::HeadlessOptions o;
        o.store = std::move(store);
        run = std::make_unique<platform::HeadlessRunner>(std::move(o));
        platform::WorldScope scope(world());
        settings = world().CreateObject("Controllers")->AddComponent<UserSettings>();
        run->Step();
    }

    platform::World& world() { return run->world(); }

    // Installs `store` (before the script listens to it) and connects every product.
    template <class Store>
    Store& Open(std::unique_ptr<Store> store) {
        platform::WorldScope scope(world());
        // Ownership of the store moves into the world, so the returned reference must not outlive
        // this StoreWorld. It keeps the concrete type, which lets tests call requests() or
        // sheet().
        Store& s = platform::InstallService<platform::PurchaseService>(world(), std::move(store));
        script = world().CreateObject("IAPScreen")->AddComponent<IAPScript>();
        // Ids and grants are paired by index alone, so kGrants has to follow the order of
        // StoreProducts(). A swapped row would still compile and give the wrong prize.
        for (int i = 0; i < kStoreItemCount; ++i)
            script->ConnectProduct(StoreProducts()[i].id, kGrants[i]);
        return s;
    }

    // Gathers the five counts so that one comparison also catches a grant to the wrong ability. A
    // locked ability reads as kLockedAbility, which is not the same as an unlocked one with a
    // count of 0.
    std::array<int, 5> Abilities() const {
        std::array<int, 5> a{};
        for (int i = 0; i < 5; ++i)
            a[i] = settings->GetAbilityCount(i);
        return a;
    }
    std::array<int, 3> Boosters() const {
        std::array<int, 3> b{};
        for (int i = 0; i < 3; ++i)
            b[i] = settings->GetStartBoosterCount(i);
        return b;
    }

    // Ten entries for kStoreItemCount slots: a smaller count would not compile, while a larger one
    // would leave null member pointers at the end for Open to connect.
    static constexpr IAPScript::Grant kGrants[kStoreItemCount] = {
        &IAPScript::ButtonPurchase30Golds,       &IAPScript::ButtonPurchase100Golds,
        &IAPScript::ButtonPurchase200Golds,      &IAPScript::ButtonPurchase500Golds,
        &IAPScript::ButtonPurchase1000Golds,     &IAPScript::ButtonPurchaseBeginnersBundle,
        &IAPScript::ButtonPurchaseCaramelBundle, &IAPScript::ButtonPurchaseSweetBundle,
        &IAPScript::ButtonPurchaseDelightBundle, &IAPScript::ButtonPurchaseDeliciousBundle};

    std::unique_ptr<platform::HeadlessRunner> run;
    // `settings` and `script` point at components owned by the world inside `run`, so they are
    // good only while it lives. `script` stays null until Open is called.
    UserSettings* settings = nullptr;
    IAPScript* script = nullptr;
};

// The numbers are totals after the purchase, not amounts added: the pack of 30 coins is listed as
// 35.
struct GrantCase {
    StoreItem item;
    int coins;      // on a fresh player (5 coins)
    int abilities;  // every ability (all locked at first)
    int boosters;   // every start booster (3 at first)
    friend void PrintTo(const GrantCase& c, std::ostream* os) { *os << ProductOf(c.item).title; }
};

class Grant : public ::testing::TestWithParam<GrantCase> {};

TEST_P(Grant, AFreshPlayerGetsWhatTheProductHolds) {
    const GrantCase& c = GetParam();
    StoreWorld w;
    auto& store = w.Open(std::make_unique<platform::TestStore>());
    platform::WorldScope scope(w.world());
    w.script->Buy(ProductOf(c.item).id);
    EXPECT_EQ(w.settings->GetCoinCount(), 5) << "nothing before the store says it is bought";
    // Buy alone changes no coins; the completion, and with it the grant, arrives while these
    // frames run.
    w.run->Step(2);
    EXPECT_EQ(store.requests(), std::vector<std::string>{ProductOf(c.item).id});
    EXPECT_EQ(w.settings->GetCoinCount(), c.coins);
    // The table writes 0 for a product without abilities, but a fresh player's abilities then stay
    // locked, so 0 is turned into kLockedAbility.
    const int ability = c.abilities == 0 ? UserSettings::kLockedAbility : c.abilities;
    EXPECT_EQ(w.Abilities(), (std::array<int, 5>{ability, ability, ability, ability, ability}));
    EXPECT_EQ(w.Boosters(), (std::array<int, 3>{c.boosters, c.boosters, c.boosters}));
}

INSTANTIATE_TEST_SUITE_P(Table, Grant,
                         ::testing::Values(GrantCase{StoreItem::Golds30, 35, 0, 3},
                                           GrantCase{StoreItem::Golds100, 105, 0, 3},
                                           GrantCase{StoreItem::Golds200, 205, 0, 3},
                                           GrantCase{StoreItem::Golds500, 505, 0, 3},
                                           GrantCase{StoreItem::Golds1000, 1005, 0, 3},
                                           GrantCase{StoreItem::BeginnersBundle, 35, 1, 4},
                                           GrantCase{StoreItem::CaramelBundle, 105, 1, 4},
                                           GrantCase{StoreItem::SweetBundle, 205, 3, 6},
                                           GrantCase{StoreItem::DelightBundle, 505, 5, 8},
                                           GrantCase{StoreItem::DeliciousBundle, 1005, 12, 15}));

TEST(Grants, ABundleAddsToWhatThePlayerHasAndUnlocksWhatIsLocked) {
    StoreWorld w;
    platform::WorldScope scope(w.world());
    // Three starting points for abilities: 0 holds two, 1 is unlocked but empty, 2 to 4 are still
    // locked.
    w.settings->SetAbilityCount(0, 2);
    w.settings->SetAbilityCount(1, 0);
    w.settings->SetStartBoosterCount(2, 0);
    GrantBundle(200, 3);  // the sweet bundle
    // Locked counts as nothing held, not as -1: ability 0 goes 2 + 3 = 5, and both the empty and
    // the locked ones end at 3. Boosters go 3 + 3 = 6 twice and 0 + 3 = 3.
    EXPECT_EQ(w.Abilities(), (std::array<int, 5>{5, 3, 3, 3, 3}));
    EXPECT_EQ(w.Boosters(), (std::array<int, 3>{6, 6, 3}));
    GrantBundle(30, 1);  // the beginners bundle on top
    EXPECT_EQ(w.Abilities(), (std::array<int, 5>{6, 4, 4, 4, 4}));
    EXPECT_EQ(w.settings->GetCoinCount(), 235);
}

TEST(Grants, EveryCompletedPurchaseIsGrantedOnceAndOthersNotAtAll) {
    StoreWorld w;
    w.Open(std::make_unique<platform::TestStore>());
    platform::WorldScope scope(w.world());
    const std::string pack = ProductOf(StoreItem::Golds100).id;
    // Emitting straight from the service skips Buy. The same id twice means two purchases, so
    // neither may be dropped as a duplicate: 5 + 100 + 100 = 205. The unknown id adds nothing.
    platform::Purchases().onPurchaseCompleted.Emit(pack);
    platform::Purchases().onPurchaseCompleted.Emit(pack);
    platform::Purchases().onPurchaseCompleted.Emit("no_such_product");
    EXPECT_EQ(w.settings->GetCoinCount(), 205);
    platform::Purchases().onPurchaseFailed.Emit(pack, "cancelled");
    EXPECT_EQ(w.settings->GetCoinCount(), 205);
}

TEST(DesktopPurchase, CancelledLeavesEverythingAsItWas) {
    StoreWorld w;
    auto& store = w.Open(std::make_unique<DesktopStore>(
        w.world(), std::vector<StoreProduct>(StoreProducts().begin(), StoreProducts().end())));
    platform::WorldScope scope(w.world());
    std::vector<std::string> failed;
    // The lambda writes to `failed` by reference, so `failed` is declared first and outlives the
    // subscription handle.
    auto listening = store.onPurchaseFailed.Subscribe(
        [&](const std::string& id, const std::string& why) { failed.push_back(id + ": " + why); });
    const std::string bundle = ProductOf(StoreItem::DeliciousBundle).id;
    w.script->Buy(bundle);
    w.run->Step();
    EXPECT_EQ(store.sheet(), DesktopStore::Sheet::Confirm);
    ASSERT_TRUE(platform::PressButtonByName(w.world(), "ButtonStoreCancel"));
    w.run->RunFor(3);
    EXPECT_EQ(store.sheet(), DesktopStore::Sheet::None);
    EXPECT_EQ(failed, std::vector<std::string>{bundle + ": cancelled"});
    EXPECT_EQ(w.settings->GetCoinCount(), 5);
    EXPECT_EQ(w.Abilities(), (std::array<int, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(w.Boosters(), (std::array<int, 3>{3, 3, 3}));
}

// The record on disk, read by a second connection as a restarted game would: when the sheet
// says the purchase is done, a crash loses nothing of it.
TEST(DesktopPurchase, TheGrantIsOnDiskWhenTheSheetSaysDone) {
    // Declared first, so it is destroyed last, after the world and the second connection have let
    // go of the database file.
    TempDir temp;
    const std::string file = temp.File("settings.db");
    StoreWorld w(std::make_unique<platform::SqliteSettingsStore>(file));
    auto& store = w.Open(std::make_unique<DesktopStore>(
        w.world(), std::vector<StoreProduct>(StoreProducts().begin(), StoreProducts().end())));
    platform::WorldScope scope(w.world());
    w.script->Buy(ProductOf(StoreItem::SweetBundle).id);
    w.run->Step();
    ASSERT_TRUE(platform::PressButtonByName(w.world(), "ButtonStoreBuy"));
    w.run->Step();
    EXPECT_EQ(store.sheet(), DesktopStore::Sheet::Processing);
    // Stops just short of the end of processing, where the record on disk must still lack the
    // coins.
    w.run->RunFor(DesktopStore::kProcessingSeconds - 0.1);
    EXPECT_EQ(store.sheet(), DesktopStore::Sheet::Processing);
    EXPECT_EQ(platform::SqliteSettingsStore(file).GetInt("coin_count", 5), 5);
    ASSERT_TRUE(w.run->RunUntil([&] { return store.sheet() == DesktopStore::Sheet::Done; }, 1));
    platform::SqliteSettingsStore afterCrash(file);
    // The defaults are a fresh player's values, so a key that was never written reads as no grant
    // and fails here. The test runs no frame between seeing Done and these reads, so a save put
    // off to a later frame would fail too.
    EXPECT_EQ(afterCrash.GetInt("coin_count", 5), 205);
    EXPECT_EQ(afterCrash.GetInt("ability_4", -1), 3);
    EXPECT_EQ(afterCrash.GetInt("start_booster_2", 3), 6);
    ASSERT_TRUE(platform::PressButtonByName(w.world(), "ButtonStoreDone"));
    w.run->Step();
    EXPECT_EQ(store.sheet(), DesktopStore::Sheet::None);
    // Still 205 and not 405: closing the sheet must not run the grant a second time.
    EXPECT_EQ(w.settings->GetCoinCount(), 205) << "granted once";
}

}  // namespace
}  // namespace bonbrio
