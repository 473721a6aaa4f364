#pragma once
// The coin store screen, the same in either scene: the five coin packs and the five bundles with
// their contents and the store's prices, the balance, and the close button ("ButtonClose").
// Each product's button ("ButtonPurchase30Golds" ... "ButtonPurchaseDeliciousBundle", named
// after the grant it leads to) asks the store to buy it; the store's own sheet takes over from
// there, and each completed purchase runs its grant on the screen's IAPScript.

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace bonbrio {
class IAPScript;
}

namespace bonbrio::scenes {

struct StoreScreen {
    platform::GameObject* screen;  // "IAPScreen", hidden
    platform::Text* coinText;      // the balance, set by whoever opens the screen
    IAPScript* script;
};

// Over the whole canvas. Build it once the world's store is installed: the grants listen to
// that store.
StoreScreen BuildStoreScreen(platform::GameObject* canvas);

}  // namespace bonbrio::scenes
