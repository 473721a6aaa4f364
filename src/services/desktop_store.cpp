/*
 * Sells products through a sheet over the game that moves from Confirm to Processing to Done, with
 * sheet_ as the state that decides which actions count. Buy opens the sheet, its Buy button starts
 * a timed wait, and OnPhase counts that wait down to Complete, which announces the purchase.
 * Refusals and cancels are announced through queue_ instead, so they too depend on OnPhase being
 * called. Close brings the state back to None, and until then further purchases are refused.
 */
#include "services/desktop_store.h"

#include <cmath>

#include "platform/core/log.h"
#include "services/ad_views.h"

namespace bonbrio {

using kit::Anchor;
using platform::Color;
using platform::GameObject;

namespace {

// The store's own look: a white sheet from the bottom, grey small print, no game outline.
constexpr Color kInk = Color::Hex(0x3a2a4a);
constexpr Color kGrey = Color::Hex(0x8a8098);
constexpr kit::TextStyle kTitle{.fontSize = 64, .color = kInk, .outlined = false};
constexpr kit::TextStyle kSmall{.fontSize = 36, .color = kGrey, .bold = false, .outlined = false};
constexpr kit::TextStyle kLine{.fontSize = 44, .color = kInk, .bold = false, .outlined = false};
constexpr float kSpinDegreesPerSecond = 300;

}  // namespace

DesktopStore::DesktopStore(platform::World& world, std::vector<StoreProduct> products)
    : world_(world), products_(std::move(products)) {}

// Returns the first product with this id, or null. The pointer leads into products_, so it holds
// only while that vector is unchanged.
const StoreProduct* DesktopStore::Find(const std::string& productId) const {
    for (const StoreProduct& p : products_)
        if (p.id == productId)
            return &p;
    return nullptr;
}

std::string DesktopStore::LocalizedPrice(const std::string& productId) const {
    const StoreProduct* p = Find(productId);
    return p ? p->price : std::string();
}

void DesktopStore::Buy(const std::string& productId) {
    const StoreProduct* product = Find(productId);
    // An unknown id is reported as such even while a sheet is open. A finished sheet still counts
    // as a purchase in progress until OK closes it. The reasons are string literals, so the queued
    // lambda can keep the bare pointer.
    const char* refusal = !product                ? "unknown product"
                          : sheet_ != Sheet::None ? "another purchase is in progress"
                                                  : nullptr;
    if (refusal) {
        platform::Log(std::string("DesktopStore: ") + productId + ": " + refusal);
        queue_.Post([this, productId, refusal] { onPurchaseFailed.Emit(productId, refusal); });
        return;
    }
    productId_ = productId;
    sheet_ = Sheet::Confirm;
    Build(*product);
}

// Builds the three panels at once in the same area of the sheet and leaves only the offer active.
// Later steps just switch panels on and off, so nothing more is created during a purchase.
void DesktopStore::Build(const StoreProduct& product) {
    using namespace ad_views;
    GameObject* root = MakeCanvas(world_, "PurchaseSheet", kFullScreenSortingOrder);
    overlay_ = root;
    // The game below takes no pointer while the store asks.
    kit::UiImage(root, "Backdrop", "", {0, 0}, {0, 0}, Anchor::Stretch(), true)->color =
        Color::Black().WithAlpha(0.55f);
    platform::Image* sheet = kit::UiImage(root, "Sheet", "Sprites/UI/store-sheet", {0, 380},
                                          {1080, 760}, Anchor::Point(0.5f, 0), true);
    GameObject* s = sheet->gameObject();
    kit::UiText(s, "Store", "Desktop Store", {0, 290}, {900, 60}, kSmall);
    kit::UiText(s, "Title", product.title, {0, 190}, {980, 100}, kTitle);
    kit::UiText(s, "Price", product.price, {0, 100}, {900, 70},
                {.fontSize = 52, .color = Color::Hex(0x2f9a1c), .outlined = false});
    kit::UiText(s, "Note", "A test purchase: nothing is charged", {0, 30}, {980, 60}, kSmall);

    GameObject* offer = kit::UiObject(s, "Offer", {0, -160}, {1080, 200});
    kit::UiButton(
        offer, "ButtonStoreCancel", "Sprites/UI/button-disabled", {-230, 0}, {400, 156},
        [this] { Cancel(); }, "Cancel");
    kit::UiButton(
        offer, "ButtonStoreBuy", "Sprites/UI/button-green", {230, 0}, {400, 156},
        [this] { StartProcessing(); }, "Buy");
    offer_ = offer;

    GameObject* processing = kit::UiObject(s, "Processing", {0, -160}, {1080, 240});
    spinner_ =
        kit::UiImage(processing, "Spinner", "Sprites/UI/loading-spinner", {-230, 0}, {150, 150})
            ->gameObject();
    kit::UiText(processing, "Text", "Processing...", {90, 0}, {560, 80}, kLine);
    processing->SetActive(false);
    processing_ = processing;

    GameObject* done = kit::UiObject(s, "Done", {0, -160}, {1080, 240});
    kit::UiImage(done, "Tick", "Sprites/UI/tick", {-330, 0}, {120, 120});
    kit::UiText(done, "Text", "Purchase complete!", {-40, 0}, {460, 80}, kLine);
    kit::UiButton(
        done, "ButtonStoreDone", "Sprites/UI/button-green", {330, 0}, {260, 140},
        [this] { Close(); }, "OK");
    done->SetActive(false);
    done_ = done;
}

void DesktopStore::StartProcessing() {
    // A second press is ignored, so it can't set the wait back to zero.
    if (sheet_ != Sheet::Confirm)
        return;
    sheet_ = Sheet::Processing;
    processed_ = 0;
    if (offer_)
        offer_->SetActive(false);
    if (processing_)
        processing_->SetActive(true);
}

void DesktopStore::Complete() {
    // The game grants (and stores) what was bought before the sheet says it is done.
    const std::string id = productId_;
    // sheet_ is still Processing while the handlers run, so a Buy made from one of them is refused
    // and can't replace this purchase.
    onPurchaseCompleted.Emit(id);
    sheet_ = Sheet::Done;
    if (processing_)
        processing_->SetActive(false);
    if (done_)
        done_->SetActive(true);
}

void DesktopStore::Cancel() {
    if (sheet_ != Sheet::Confirm)
        return;
    // The id is copied first because Close clears productId_. Once processing has begun, Cancel
    // does nothing. The failure is posted after Close, so the sheet no longer blocks a new
    // purchase.
    const std::string id = productId_;
    Close();
    queue_.Post([this, id] { onPurchaseFailed.Emit(id, "cancelled"); });
}

// Tears the sheet down from any state and announces nothing; a caller that ends a purchase early
// has to report it itself, as Cancel does.
void DesktopStore::Close() {
    if (overlay_)
        world_.Destroy(overlay_.get());
    overlay_.reset();
    offer_.reset();
    processing_.reset();
    done_.reset();
    spinner_.reset();
    sheet_ = Sheet::None;
    productId_.clear();
}

void DesktopStore::OnPhase(platform::FramePhase phase) {
    queue_.OnPhase(phase);
    // Time is counted in the Input phase alone; adding the frame's time in other phases too would
    // shorten the wait.
    if (phase != platform::FramePhase::Input || sheet_ != Sheet::Processing)
        return;
    const double dt = world_.time().unscaledDeltaTime;
    processed_ += dt;
    // The minus sign sets the direction, and fmod keeps the angle small and its sign: after 1.5
    // seconds -450 becomes -90.
    if (spinner_)
        spinner_->SetLocalRotation(
            static_cast<float>(std::fmod(-processed_ * kSpinDegreesPerSecond, 360.0)));
    // The small tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // just under 1 and would otherwise cost another frame. Complete leaves Processing, so it runs
    // once per purchase.
    if (processed_ >= kProcessingSeconds - 1e-9)
        Complete();
}

}  // namespace bonbrio
