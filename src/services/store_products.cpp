/*
 * Builds the product table once from the build's identifiers and the titles and prices here, then
 * answers lookups by item or by identifier from that one table.
 */
#include "services/store_products.h"

#include "services/build_settings.h"

namespace bonbrio {

namespace {

std::array<StoreProduct, kStoreItemCount> MakeProducts() {
    static const char* kTitles[kStoreItemCount] = {
        "30 Coins",         "100 Coins",      "200 Coins",    "500 Coins",      "1000 Coins",
        "Beginners Bundle", "Caramel Bundle", "Sweet Bundle", "Delight Bundle", "Delicious Bundle"};
    // Nothing is charged on the desktop; the prices only look like a store's.
    static const char* kPrices[kStoreItemCount] = {"$0.99", "$2.99", "$4.99", "$9.99",  "$17.99",
                                                   "$1.99", "$4.99", "$8.99", "$19.99", "$39.99"};
    const auto ids = build_settings::ProductIds();
    std::array<StoreProduct, kStoreItemCount> products;
    // The StoreItem value indexes all three lists, so their order must match the enum: 6 is
    // CaramelBundle, "Caramel Bundle" and "$4.99". Inserting an item in the middle means shifting
    // every list.
    for (int i = 0; i < kStoreItemCount; ++i)
        products[i] = {static_cast<StoreItem>(i), ids[i], kTitles[i], kPrices[i]};
    return products;
}

}  // namespace

const std::array<StoreProduct, kStoreItemCount>& StoreProducts() {
    // Made on the first call and kept until the program ends, so references from here and from
    // ProductOf stay valid.
    static const std::array<StoreProduct, kStoreItemCount> products = MakeProducts();
    return products;
}

// The index is not checked; item must be one of the enum's named values.
const StoreProduct& ProductOf(StoreItem item) {
    return StoreProducts()[static_cast<int>(item)];
}

std::optional<StoreItem> StoreItemOf(const std::string& productId) {
    // Compares whole identifiers, case included. An unknown one gives nullopt, which callers must
    // handle.
    for (const StoreProduct& p : StoreProducts())
        if (p.id == productId)
            return p.item;
    return std::nullopt;
}

}  // namespace bonbrio
