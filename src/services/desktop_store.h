#pragma once
// The desktop's store: buying a product opens the store's own sheet over the game, with the
// product, its price and two buttons. "ButtonStoreBuy" shows "Processing..." for
// kProcessingSeconds, then reports the purchase completed and, once the game has heard of it,
// says it is done ("ButtonStoreDone" closes the sheet). "ButtonStoreCancel" closes it and reports
// the purchase failed, so nothing changes. Nothing is charged. Its clock is real time, like a
// phone's store, which a stopped game does not stop.

#include <string>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/world.h"
#include "platform/services/frame_queue.h"
#include "platform/services/purchases.h"
#include "platform/ui/ui.h"
#include "services/store_products.h"

namespace bonbrio {

class DesktopStore : public platform::PurchaseService {
  public:
    static constexpr double kProcessingSeconds = 1.5;
    enum class Sheet { None, Confirm, Processing, Done };

    DesktopStore(platform::World& world, std::vector<StoreProduct> products);

    // A product the store does not sell, or a second purchase while the sheet shows, fails on
    // the next frame.
    void Buy(const std::string& productId) override;
    std::string LocalizedPrice(const std::string& productId) const override;
    void OnPhase(platform::FramePhase phase) override;

    Sheet sheet() const { return sheet_; }
    // The product on the sheet; empty when none shows.
    const std::string& productOnSheet() const { return productId_; }

  private:
    const StoreProduct* Find(const std::string& productId) const;
    void Build(const StoreProduct& product);
    void StartProcessing();
    void Complete();
    void Cancel();
    void Close();

    platform::World& world_;
    platform::FrameQueue queue_;
    std::vector<StoreProduct> products_;
    Sheet sheet_ = Sheet::None;
    std::string productId_;
    double processed_ = 0;
    platform::Ref<platform::GameObject> overlay_;
    platform::Ref<platform::GameObject> offer_;       // the buttons of the confirm state
    platform::Ref<platform::GameObject> processing_;  // spinner and words
    platform::Ref<platform::GameObject> done_;
    platform::Ref<platform::GameObject> spinner_;
};

}  // namespace bonbrio
