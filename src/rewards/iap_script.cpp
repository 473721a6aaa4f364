/*
 * Turns completed store purchases into entries in the player's record. ConnectProduct ties a
 * product id to one of the ButtonPurchase methods, and Buy starts a purchase without granting
 * anything. When the store reports completion, PurchaseCompleted looks the id up and calls the
 * tied method, which passes its coins and uses to GrantBundle.
 */
#include "rewards/iap_script.h"

#include "platform/core/log.h"
#include "platform/services/services.h"
#include "progress/ui_game_scene.h"
#include "progress/user_settings.h"
#include "rewards/map_store_screen.h"

namespace bonbrio {

namespace {

// These bound the indices passed to the player's record: abilities 0 to 4, start boosters 0 to 2.
constexpr int kAbilities = 5;
constexpr int kStartBoosters = 3;

}  // namespace

void GrantBundle(int coins, int each) {
    UserSettings* settings = UserSettings::Instance();
    if (!settings) {
        platform::Log("IAPScript: no player record to grant a purchase to");
        return;
    }
    settings->AddCoins(coins);
    // The plain coin products pass 0 and are finished here.
    if (each <= 0)
        return;
    for (int index = 0; index < kAbilities; ++index) {
        if (each == 1) {
            settings->IncreaseAbilityCount(index);
            continue;
        }
        // A locked ability has a negative count, which is lifted to 0 before adding. With a stored
        // -1 and a bundle of 3 the result is 3 uses; adding directly would give 2.
        const int count = settings->GetAbilityCount(index);
        settings->SetAbilityCount(index, (count < 0 ? 0 : count) + each);
    }
    for (int index = 0; index < kStartBoosters; ++index) {
        if (each == 1)
            settings->IncreaseStartBoosterCount(index);
        else
            settings->SetStartBoosterCount(index, settings->GetStartBoosterCount(index) + each);
    }
}

void IAPScript::ButtonClose() {
    if (MapStoreScreen* map = MapStoreScreen::Instance()) {
        map->ButtonIapScreenX();
        return;
    }
    if (UIGameScene* game = UIGameScene::Instance())
        game->ButtonIAPScreenX();
}

void IAPScript::ButtonPurchase30Golds() {
    GrantBundle(30, 0);
}
void IAPScript::ButtonPurchase100Golds() {
    GrantBundle(100, 0);
}
void IAPScript::ButtonPurchase200Golds() {
    GrantBundle(200, 0);
}
void IAPScript::ButtonPurchase500Golds() {
    GrantBundle(500, 0);
}
void IAPScript::ButtonPurchase1000Golds() {
    GrantBundle(1000, 0);
}
void IAPScript::ButtonPurchaseBeginnersBundle() {
    GrantBundle(30, 1);
}
void IAPScript::ButtonPurchaseCaramelBundle() {
    GrantBundle(100, 1);
}
void IAPScript::ButtonPurchaseSweetBundle() {
    GrantBundle(200, 3);
}
void IAPScript::ButtonPurchaseDelightBundle() {
    GrantBundle(500, 5);
}
void IAPScript::ButtonPurchaseDeliciousBundle() {
    GrantBundle(1000, 12);
}

void IAPScript::ConnectProduct(const std::string& productId, Grant grant) {
    grants_[productId] = grant;
    // One subscription serves all connected products, since the handler finds the grant by id.
    // Subscribing again for each product would run a grant several times for one purchase.
    if (!completed_.active())
        completed_ = platform::Purchases().onPurchaseCompleted.Subscribe(
            [this](const std::string& id) { PurchaseCompleted(id); });
}

void IAPScript::Buy(const std::string& productId) {
    platform::Purchases().Buy(productId);
}

// An id with no entry is logged and gives nothing; a known one runs its member function on this
// object.
void IAPScript::PurchaseCompleted(const std::string& productId) {
    const auto it = grants_.find(productId);
    if (it == grants_.end()) {
        platform::Log("IAPScript: a purchase of " + productId + " that no product grants");
        return;
    }
    (this->*(it->second))();
}

}  // namespace bonbrio
