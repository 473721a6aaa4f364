#pragma once
// In-app purchases: the game asks to buy a product and hears of each completed purchase by
// product id. TestStore is the desktop's store (nothing is charged) and the tests' one.

#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/services/event.h"
#include "platform/services/frame_queue.h"

namespace platform {

class PurchaseService : public WorldSystem {
  public:
    virtual void Buy(const std::string& productId) = 0;
    // The product's price as the store shows it to this player ("$2.99"); empty when the store
    // has not told it.
    virtual std::string LocalizedPrice(const std::string& /*productId*/) const { return {}; }

    Event<const std::string&> onPurchaseCompleted;                   // product id
    Event<const std::string&, const std::string&> onPurchaseFailed;  // product id, reason
};

// Completes every purchase of a known product on the next frame. With no product list every
// product is known; with SetDeclining(true) every purchase fails (the player cancelled).
class TestStore : public PurchaseService {
  public:
    explicit TestStore(std::vector<std::string> products = {}) : products_(std::move(products)) {}
    void Buy(const std::string& productId) override;
    void OnPhase(FramePhase phase) override { queue_.OnPhase(phase); }

    void SetDeclining(bool declining) { declining_ = declining; }
    const std::vector<std::string>& requests() const { return requests_; }
    const std::vector<std::string>& products() const { return products_; }

  private:
    FrameQueue queue_;
    std::vector<std::string> products_;
    std::vector<std::string> requests_;
    bool declining_ = false;
};

}  // namespace platform
