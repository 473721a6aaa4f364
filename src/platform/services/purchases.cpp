/*
 * Buy settles the outcome from the product list and the declining switch at once, then posts the
 * matching event to the frame queue.
 */
#include "platform/services/purchases.h"

#include <algorithm>

namespace platform {

void TestStore::Buy(const std::string& productId) {
    requests_.push_back(productId);
    const bool known = products_.empty() ||
                       std::find(products_.begin(), products_.end(), productId) != products_.end();
    std::string reason;
    // An unknown product gives this reason even while the store is declining.
    if (!known)
        reason = "unknown product";
    else if (declining_)
        reason = "cancelled";
    queue_.Post([this, productId, reason] {
        if (reason.empty())
            onPurchaseCompleted.Emit(productId);
        else
            onPurchaseFailed.Emit(productId, reason);
    });
}

}  // namespace platform
