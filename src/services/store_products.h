#pragma once
// The store's ten products: five coin packs and five bundles of coins, abilities and start
// boosters. Their identifiers are settings of the build; titles and the desktop store's prices
// are ours.

#include <array>
#include <optional>
#include <string>

namespace bonbrio {

enum class StoreItem {
    Golds30,
    Golds100,
    Golds200,
    Golds500,
    Golds1000,
    BeginnersBundle,
    CaramelBundle,
    SweetBundle,
    DelightBundle,
    DeliciousBundle,
};
inline constexpr int kStoreItemCount = 10;

struct StoreProduct {
    StoreItem item;
    std::string id;     // the build's product identifier
    std::string title;  // "100 Coins", "Sweet Bundle"
    std::string price;  // what the desktop store asks, e.g. "$2.99"
};

// Every product in the store's order (the StoreItem order).
const std::array<StoreProduct, kStoreItemCount>& StoreProducts();
const StoreProduct& ProductOf(StoreItem item);
// The product with this identifier, if the build sells one.
std::optional<StoreItem> StoreItemOf(const std::string& productId);

}  // namespace bonbrio
