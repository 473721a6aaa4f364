#pragma once
// The coin store screen's own script, in either scene: its close button, and the grant of each
// product, run once for every purchase of it that the store reports completed. A grant writes
// the player's record before it returns, so a purchase is kept the moment it is reported.
//
//   auto* store = screen->AddComponent<IAPScript>();
//   store->ConnectProduct(ProductOf(StoreItem::Golds100).id, &IAPScript::ButtonPurchase100Golds);

#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/services/event.h"

namespace bonbrio {

class IAPScript : public platform::Component {
  public:
    using Grant = void (IAPScript::*)();

    // The map's screen closes the store when there is one, else the game scene's.
    void ButtonClose();

    // Grants.
    void ButtonPurchase30Golds();
    void ButtonPurchase100Golds();
    void ButtonPurchase200Golds();
    void ButtonPurchase500Golds();
    void ButtonPurchase1000Golds();
    void ButtonPurchaseBeginnersBundle();
    void ButtonPurchaseCaramelBundle();
    void ButtonPurchaseSweetBundle();
    void ButtonPurchaseDelightBundle();
    void ButtonPurchaseDeliciousBundle();

    // Runs `grant` for each completed purchase of the product, from now on, whether the screen
    // shows or not. A product connected again gets the new grant.
    void ConnectProduct(const std::string& productId, Grant grant);
    // Asks the world's store to buy the product.
    void Buy(const std::string& productId);

  private:
    void PurchaseCompleted(const std::string& productId);

    std::map<std::string, Grant> grants_;
    platform::Subscription completed_;
};

// What a grant gives: coins, then n uses of every ability and n of every start booster. A
// locked ability counts as 0, so it is unlocked with n uses.
void GrantBundle(int coins, int each);

}  // namespace bonbrio
