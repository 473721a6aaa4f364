/*
 * Builds the store panel from one table: each row of kShelves becomes a tile with its picture,
 * text and priced button. Title, id and price are looked up through the row's StoreItem, while the
 * table adds the button's name, the picture and the grant. A tap and a grant take separate paths:
 * the button only calls Buy on the IAPScript, and the grant is registered with that script under
 * the same product id. The script must therefore exist before the tiles, and the screen is hidden
 * once all of them are built.
 */
#include "scenes/store_screen.h"

#include <string>

#include "board/game_sounds.h"
#include "platform/core/life.h"
#include "platform/services/services.h"
#include "rewards/iap_script.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/widgets.h"
#include "services/store_products.h"

namespace bonbrio::scenes {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

using kit::UiButton;
using kit::UiImage;
using kit::UiText;

namespace {

using kit::kInk;

// One row per product, holding what the product record doesn't supply to the tile.
struct Shelf {
    StoreItem item;
    const char* handler;  // the button, named after the grant it leads to
    // A pointer to a member function, so one Tile function can register a different grant for each
    // product.
    IAPScript::Grant grant;
    const char* picture;
    // Display text only: the grant decides what is given, so a change to one needs the same change
    // in the other. Coin packs use "", never null, because Tile reads the first character.
    const char* contents;  // what a bundle holds besides its coins
};

// The array's size is kStoreItemCount, so a new StoreItem needs a row here: the language fills
// absent rows with zeros, which leaves null strings and a null grant. The order of rows sets only
// the order of creation; a tile's place comes from its item's value.
const Shelf kShelves[kStoreItemCount] = {
    {StoreItem::Golds30, "ButtonPurchase30Golds", &IAPScript::ButtonPurchase30Golds,
     "Sprites/Rewards/coin-pack-1", ""},
    {StoreItem::Golds100, "ButtonPurchase100Golds", &IAPScript::ButtonPurchase100Golds,
     "Sprites/Rewards/coin-pack-2", ""},
    {StoreItem::Golds200, "ButtonPurchase200Golds", &IAPScript::ButtonPurchase200Golds,
     "Sprites/Rewards/coin-pack-3", ""},
    {StoreItem::Golds500, "ButtonPurchase500Golds", &IAPScript::ButtonPurchase500Golds,
     "Sprites/Rewards/coin-pack-4", ""},
    {StoreItem::Golds1000, "ButtonPurchase1000Golds", &IAPScript::ButtonPurchase1000Golds,
     "Sprites/Rewards/coin-pack-5", ""},
    {StoreItem::BeginnersBundle, "ButtonPurchaseBeginnersBundle",
     &IAPScript::ButtonPurchaseBeginnersBundle, "Sprites/Rewards/bundle-beginners",
     "30 coins and 1 of each ability and start booster"},
    {StoreItem::CaramelBundle, "ButtonPurchaseCaramelBundle",
     &IAPScript::ButtonPurchaseCaramelBundle, "Sprites/Rewards/bundle-caramel",
     "100 coins and 1 of each ability and start booster"},
    {StoreItem::SweetBundle, "ButtonPurchaseSweetBundle", &IAPScript::ButtonPurchaseSweetBundle,
     "Sprites/Rewards/bundle-sweet", "200 coins and 3 of each ability and start booster"},
    {StoreItem::DelightBundle, "ButtonPurchaseDelightBundle",
     &IAPScript::ButtonPurchaseDelightBundle, "Sprites/Rewards/bundle-delight",
     "500 coins and 5 of each ability and start booster"},
    {StoreItem::DeliciousBundle, "ButtonPurchaseDeliciousBundle",
     &IAPScript::ButtonPurchaseDeliciousBundle, "Sprites/Rewards/bundle-delicious",
     "1000 coins and 12 of each ability and start booster"},
};

// Two columns, coin packs on the left and bundles on the right, five tiles each.
constexpr Vec2 kTileSize{470, 250};
// Tiles 470 wide centred at -240 and 240 leave 10 units between the columns.
constexpr float kColumnX = 240;
// The fifth row is centred at 410 - 4 * 262 = -638 and ends at -763, inside the panel's lower edge
// at -812.5. A sixth would fall outside it.
constexpr float kFirstRowY = 410;
constexpr float kRowStep = 262;

// Places the tile by the numeric value of its item: the lower half of the values goes to the left
// column, the upper half to the right, and each column counts its rows from 0. With ten items,
// index 7 is a bundle in row 7 - 5 = 2, centred at x 240 and y 410 - 524 = -114. Coin packs must
// therefore keep the lower values in StoreItem.
void Tile(GameObject* panel, const Shelf& shelf, IAPScript* script) {
    const int index = static_cast<int>(shelf.item);
    const bool bundle = index >= kStoreItemCount / 2;
    const int row = bundle ? index - kStoreItemCount / 2 : index;
    const StoreProduct& product = ProductOf(shelf.item);
    GameObject* tile =
        UiImage(panel, "Tile" + std::to_string(index), "Sprites/UI/store-tile",
                {bundle ? kColumnX : -kColumnX, kFirstRowY - kRowStep * static_cast<float>(row)},
                kTileSize)
            ->gameObject();
    UiText(tile, "Title", product.title, {0, 88}, {440, 56}, {36, kInk});
    if (*shelf.contents)
        UiText(tile, "Contents", shelf.contents, {0, 38}, {440, 64},
               {.fontSize = 25, .color = kInk, .outlined = false});
    UiImage(tile, "Picture", shelf.picture, {-130, -48}, {140, 140})->preserveAspect = true;
    // Asked once, while the tile is built; nothing here refreshes the label later. An empty price
    // gives the label "Buy", and the button works the same.
    std::string price = platform::Purchases().LocalizedPrice(product.id);
    // The callback outlives this call, so it keeps its own id and a Ref to the script instead of
    // the local references. The click sounds even when the Ref is empty; only the purchase is
    // skipped.
    UiButton(
        tile, shelf.handler, "Sprites/UI/button-green", {85, -58}, {250, 100},
        [store = platform::Ref<IAPScript>(script), id = product.id] {
            PlaySound(GameSounds::buttonClick, 0);
            if (store)
                store->Buy(id);
        },
        price.empty() ? "Buy" : price);
    // Uses the same id as the button's Buy call, which is what ties a purchase to its grant.
    script->ConnectProduct(product.id, shelf.grant);
}

}  // namespace

StoreScreen BuildStoreScreen(GameObject* canvas) {
    const auto [screen, panel] = kit::UiPanel(canvas, "IAPScreen",
                                              {"Sprites/UI/overlay",
                                               "Sprites/UI/panel-tall",
                                               {1000, 1625},
                                               {0, 75},
                                               kit::Dimming::Always});
    auto* script = screen->AddComponent<IAPScript>();
    UiImage(panel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 740}, {1040, 260});
    UiText(panel, "Title", "Coin Store", {0, 752}, {800, 110}, {80});
    UiButton(panel, "ButtonClose", "Sprites/UI/button-close", {440, 760}, {120, 120},
             [store = platform::Ref<IAPScript>(script)] {
                 if (store)
                     store->ButtonClose();
             });
    GameObject* balance =
        UiImage(panel, "Balance", "Sprites/UI/balance-pill", {0, 590}, {320, 96})->gameObject();
    UiImage(balance, "Coin", "Sprites/UI/coin", {-118, 4}, {84, 84});
    // Shows "0" until the opener writes the balance through the returned pointer.
    platform::Text* coins = UiText(balance, "CoinText", "0", {30, 2}, {220, 80}, {52});
    for (const Shelf& shelf : kShelves)
        Tile(panel, shelf, script);
    screen->SetActive(false);
    return {screen, coins, script};
}

}  // namespace bonbrio::scenes
