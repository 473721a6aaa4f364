/*
 * Plays the part of the ad services on a desktop, drawing each kind of ad on its own canvas. The
 * rewarded video is driven by OnPhase, which sends queued events, advances the clock and redraws
 * the panel until Finish grants the reward and Close takes the panel down. Banners and
 * interstitials reach the world through a state owned by their service and held weakly, so they do
 * nothing once the service is gone. A banner's calls set flags that Refresh turns into a visible
 * or hidden strip. An interstitial goes from loaded to showing to closed, with the steps between
 * passing through the state's queue.
 */
#include "services/desktop_ads.h"

#include <array>
#include <cmath>

#include "platform/core/log.h"
#include "services/ad_views.h"

namespace bonbrio {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// Sent when a video is asked for before Init or while another is on screen.
const platform::AdError kNotReady{520, "No rewarded video is ready"};

using kit::Anchor;
// The ads' lettering: white or ink, without the game's outline.
constexpr Color kInk = Color::Hex(0x5a2a4a);
constexpr kit::TextStyle kTitle{.fontSize = 76, .outlined = false};
constexpr kit::TextStyle kPlain{.fontSize = 40, .bold = false, .outlined = false};

// The "video": candy colours fading into each other.
Color VideoColor(double t) {
    static constexpr std::array<unsigned, 4> kColors = {0xff7eb6, 0xffc857, 0x7ee0c3, 0x9d8cff};
    // Each colour takes 1.25 seconds to fade into the next, so four colours fill 5 seconds and the
    // last fades back into the first. At t = 3 the phase is 2.4: index 2, and 40% of the way to
    // index 3.
    const double phase = std::fmod(t / 1.25, static_cast<double>(kColors.size()));
    const auto i = static_cast<std::size_t>(phase);
    const float f = static_cast<float>(phase - static_cast<double>(i));
    const Color a = Color::Hex(kColors[i]);
    const Color b = Color::Hex(kColors[(i + 1) % kColors.size()]);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
}

std::string CountdownText(double secondsLeft) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end. The tiny subtraction
    // keeps a rounding error such as 4.0000000001 from reading 5.
    const int s = static_cast<int>(std::ceil(secondsLeft - 1e-9));
    return "Reward in " + std::to_string(s < 0 ? 0 : s);
}

}  // namespace

// ---- Rewarded video ------------------------------------------------------------------------

void DesktopRewardedVideo::Init(const std::string&) {
    if (initialised_)
        return;
    // Set for good, so a repeated Init sends no second availability event.
    initialised_ = true;
    queue_.Post([this] { onAvailabilityChanged.Emit(true); });
}

bool DesktopRewardedVideo::IsRewardedVideoAvailable() const {
    // A video completed at once builds no overlay, so in that mode showing() stays false and
    // requests can follow each other freely.
    return (initialised_ || completeAtOnce_) && !showing();
}

double DesktopRewardedVideo::secondsLeft() const {
    // The overlay stays up after the video has ended, until the player closes it, so showing()
    // alone does not mean that time is left.
    if (!showing() || ended_)
        return 0;
    return kVideoSeconds - played_;
}

void DesktopRewardedVideo::ShowRewardedVideo(const std::string& placement) {
    placement_ = placement.empty() ? "DefaultRewardedVideo" : placement;
    if (!IsRewardedVideoAvailable()) {
        queue_.Post([this] { onShowFailed.Emit(kNotReady); });
        return;
    }
    // Both modes begin with the same two events; after them the quick mode queues the rest and
    // returns before anything is drawn.
    queue_.Post([this] { onOpened.Emit(); });
    queue_.Post([this] { onStarted.Emit(); });
    if (completeAtOnce_) {
        queue_.Post([this] { onEnded.Emit(); });
        // The placement is copied into the call, because another request may change placement_
        // before the queue gets to it.
        queue_.Post([this, p = placement_] {
            onRewarded.Emit(platform::RewardedPlacement{p, "Reward", 1});
        });
        queue_.Post([this] { onClosed.Emit(); });
        return;
    }
    // The clock is reset before Build, since the overlay made there turns showing() on and
    // secondsLeft would otherwise use the last video's values.
    played_ = 0;
    ended_ = false;
    Build();
    queue_.Post([this] { onAvailabilityChanged.Emit(false); });
}

void DesktopRewardedVideo::Build() {
    using namespace ad_views;
    GameObject* root = MakeCanvas(world_, "RewardedVideoAd", kFullScreenSortingOrder);
    overlay_ = root;
    // Stretched over the whole canvas and taking the pointer, so taps do not fall through to the
    // game.
    kit::UiImage(root, "Backdrop", "", {0, 0}, {0, 0}, Anchor::Stretch(), true)->color =
        Color::Hex(0x1b0f2e, 0.97f);
    platform::Image* screen = kit::UiImage(root, "Video", "", {0, 160}, {960, 560}, {}, true);
    screen->color = VideoColor(0);
    screen_ = screen;
    Caption(screen->gameObject(), "Title", {0, 180}, {900, 120}, Color::Clear(), "Sweet rewards",
            kTitle);
    Caption(screen->gameObject(), "Hint", {0, 90}, {900, 90}, Color::Clear(),
            "Watch to the end to earn your reward", kPlain);
    kit::UiImage(screen->gameObject(), "Character", "Sprites/Character/girl-happy", {150, 150},
                 {260, 260}, Anchor::Point(0, 0), true)
        ->preserveAspect = true;
    // Close leaves the last video's references in the list. Without this the new candies would
    // start at index 6, and OnPhase would put the first at x = 980, outside the 960 wide screen.
    candies_.clear();
    for (int i = 0; i < 6; ++i) {
        platform::Image* candy =
            kit::UiImage(screen->gameObject(), "Candy" + std::to_string(i),
                         "Sprites/Blocks/Block#" + std::to_string(i), {320.0f + 110.0f * i, 120},
                         {90, 90}, Anchor::Point(0, 0));
        candies_.emplace_back(candy->rectTransform());
    }

    platform::Image* bar = kit::UiImage(root, "Bar", "", {0, -190}, {960, 36}, {}, true);
    bar->color = Color::Hex(0xffffff, 0.25f);
    platform::Image* fill =
        kit::UiImage(bar->gameObject(), "Fill", "", {0, 0}, {0, 0}, Anchor::Stretch(), true);
    fill->color = Color::Hex(0xffc857);
    fill->type = platform::Image::Type::Filled;
    fill->fillMethod = platform::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    progress_ = fill;

    countdown_ = Caption(root, "Countdown", {0, -300}, {960, 110}, Color::Clear(),
                         CountdownText(kVideoSeconds), {.fontSize = 56, .outlined = false});

    CloseButton(root, "ButtonCloseVideo", [this] { Close(); });
}

void DesktopRewardedVideo::OnPhase(platform::FramePhase phase) {
    // The queue runs first and in every phase, so events still go out while the video is paused or
    // after it has closed. The clock below moves in the Input phase alone, so a frame's time is
    // added once.
    queue_.OnPhase(phase);
    if (phase != platform::FramePhase::Input || !showing() || paused_)
        return;
    // Once the video has ended played_ stands still, which also freezes the colours and the
    // candies.
    if (!ended_)
        played_ += world_.time().unscaledDeltaTime;
    if (screen_)
        screen_->color = VideoColor(played_);
    for (std::size_t i = 0; i < candies_.size(); ++i)
        if (platform::RectTransform* rt = candies_[i].get()) {
            // The absolute sine makes each candy bounce between 110 and 230, one hop about every
            // 1.05 seconds. The 0.9 between neighbours sets them 0.3 seconds apart, so they hop as
            // a wave.
            const double phase = played_ * 3.0 + static_cast<double>(i) * 0.9;
            const float hop = static_cast<float>(std::abs(std::sin(phase)) * 120.0);
            rt->SetAnchoredPosition({320.0f + 110.0f * static_cast<float>(i), 110.0f + hop});
        }
    if (progress_)
        progress_->fillAmount = static_cast<float>(std::min(1.0, played_ / kVideoSeconds));
    // The small tolerance keeps rounding in the summed frame times from holding the end back by a
    // frame.
    if (!ended_ && played_ >= kVideoSeconds - 1e-9)
        Finish();
    else if (countdown_ && !ended_)
        countdown_->text = CountdownText(kVideoSeconds - played_);
}

void DesktopRewardedVideo::Finish() {
    // Set first, so OnPhase cannot come here twice for one video. The reward is queued now and not
    // on closing, so it stands ahead of the closed event.
    ended_ = true;
    if (countdown_)
        countdown_->text = "Video watched! Close it to count it";
    queue_.Post([this] { onEnded.Emit(); });
    queue_.Post([this, p = placement_] {
        onRewarded.Emit(platform::RewardedPlacement{p, "Reward", 1});
    });
}

void DesktopRewardedVideo::Close() {
    if (!overlay_)
        return;
    // Closed before its end: no ended or rewarded event, so no reward.
    world_.Destroy(overlay_.get());
    // Dropping the references by hand turns showing() off at once, so a second press finds no
    // overlay and a new video can be asked for.
    overlay_.reset();
    countdown_.reset();
    progress_.reset();
    screen_.reset();
    queue_.Post([this] {
        onClosed.Emit();
        onAvailabilityChanged.Emit(true);
    });
}

// ---- Banner --------------------------------------------------------------------------------

DesktopBannerAds::DesktopBannerAds(platform::World& world)
    : state_(std::make_shared<DesktopAdState>()) {
    // The state lives as long as this service; the banners it makes hold it weakly and must lock
    // it before each use of the world.
    state_->world = &world;
}

std::shared_ptr<platform::BannerView> DesktopBannerAds::CreateBanner(
    const std::string& adUnitId, platform::BannerSize, platform::AdPosition position) {
    // The requested size is not used, as the strip has one fixed height. The new banner is neither
    // loaded nor wanted, and appears once LoadAd and Show have both been called, in either order.
    return std::make_shared<DesktopBanner>(adUnitId, position, state_);
}

void DesktopBanner::LoadAd() {
    // A destroyed banner cannot be loaded again, and so cannot come back on screen.
    loaded_ = !destroyed_;
    Refresh();
}

void DesktopBanner::Show() {
    wanted_ = true;
    Refresh();
}

void DesktopBanner::Hide() {
    wanted_ = false;
    Refresh();
}

void DesktopBanner::Destroy() {
    // The flags change before the state is looked up, so the banner counts as destroyed even when
    // its service has gone.
    destroyed_ = true;
    loaded_ = false;
    auto state = state_.lock();
    if (state && strip_)
        state->world->Destroy(strip_.get());
    strip_.reset();
}

void DesktopBanner::Refresh() {
    const bool show = loaded_ && wanted_ && !destroyed_;
    auto state = state_.lock();
    if (!state)
        return;
    // The strip is built the first time it must be seen; later calls just switch the same object
    // on and off.
    if (!strip_) {
        if (!show)
            return;
        using namespace ad_views;
        // Full width, the height of a phone's smart banner at the reference resolution.
        GameObject* root = MakeCanvas(*state->world, "BannerAd", kBannerSortingOrder);
        // The same number serves as anchor and pivot: 0 at the bottom, 1 at the top. The 150 high
        // strip then lies wholly inside the window; a centred pivot would push half of it, 75
        // units, past the edge.
        const float edge = position_ == platform::AdPosition::Top ? 1.0f : 0.0f;
        platform::Image* strip =
            kit::UiImage(root, "Strip", "", {0, 0}, {0, 150}, {{0, edge}, {1, edge}}, true);
        strip->color = Color::Hex(0xfff1c1);
        strip->rectTransform()->SetPivot({0.5f, edge});
        Caption(strip->gameObject(), "Badge", {90, 0}, {110, 64}, Color::Hex(0xff7eb6), "Ad",
                {.fontSize = 40, .outlined = false}, Anchor::Point(0, 0.5f));
        kit::UiText(strip->gameObject(), "Text", "Your banner here: sweet deals every day", {0, 0},
                    {0, 0}, {.fontSize = 42, .color = kInk, .bold = false, .outlined = false},
                    Anchor::Stretch());
        strip_ = root;
    }
    strip_->SetActive(show);
}

// ---- Interstitial --------------------------------------------------------------------------

DesktopInterstitials::DesktopInterstitials(platform::World& world)
    : state_(std::make_shared<DesktopAdState>()) {
    // Unlike the banners, these ads post calls to the state's queue, which moves on only through
    // this service's OnPhase.
    state_->world = &world;
}

std::shared_ptr<platform::Interstitial> DesktopInterstitials::CreateInterstitial(
    const std::string& adUnitId) {
    return std::make_shared<DesktopInterstitial>(adUnitId, state_);
}

void DesktopInterstitial::LoadAd() {
    auto state = state_.lock();
    if (!state || destroyed_ || loaded_)
        return;
    // Held weakly, so a pending load does not keep alive an ad that the game has dropped.
    std::weak_ptr<DesktopInterstitial> self = weak_from_this();
    state->queue.Post([self] {
        auto ad = self.lock();
        // The ad's state may have changed while the call waited, so it is checked again before the
        // ad counts as loaded.
        if (!ad || ad->destroyed_ || ad->showing_)
            return;
        ad->loaded_ = true;
        ad->onLoaded.Emit();
    });
}

void DesktopInterstitial::Show() {
    auto state = state_.lock();
    if (!state || !loaded_ || showing_ || destroyed_)
        return;
    loaded_ = false;  // an interstitial shows once
    // Both flags change here and not in Open, so a second Show before the queue runs is turned
    // away.
    showing_ = true;
    // The posted call keeps the ad alive until it is on screen.
    state->queue.Post([ad = shared_from_this()] { ad->Open(); });
}

void DesktopInterstitial::Open() {
    auto state = state_.lock();
    // Destroy may have been called between Show and this queued call. The ad then does not open,
    // and no opening or closed event is sent.
    if (!state || destroyed_) {
        showing_ = false;
        return;
    }
    using namespace ad_views;
    GameObject* root = MakeCanvas(*state->world, "InterstitialAd", kFullScreenSortingOrder);
    overlay_ = root;
    kit::UiImage(root, "Backdrop", "", {0, 0}, {0, 0}, Anchor::Stretch(), true)->color =
        Color::Hex(0x2a1446);
    platform::Image* card = kit::UiImage(root, "Card", "", {0, 0}, {900, 1200}, {}, true);
    card->color = Color::Hex(0xffd6e8);
    Caption(card->gameObject(), "Tag", {0, -90}, {420, 90}, Color::Hex(0xff7eb6), "Advertisement",
            {.fontSize = 44, .outlined = false}, Anchor::Point(0.5f, 1));
    Caption(card->gameObject(), "Title", {0, 80}, {840, 220}, Color::Clear(), "Sweet deals inside!",
            {.fontSize = 84, .color = kInk, .outlined = false});
    Caption(card->gameObject(), "Line", {0, -120}, {840, 160}, Color::Clear(),
            "Close this page to go back to the game",
            {.fontSize = 44, .color = Color::Hex(0x7a4a6a), .bold = false, .outlined = false});
    // The button's handler owns the ad while it is on screen, so it can always be closed.
    CloseButton(root, "ButtonCloseInterstitial", [ad = shared_from_this()] { ad->Close(); });
    // Sent directly, since Open itself runs from the queue and is already later than the Show
    // call. By now the overlay stands, so a listener that stops game time does so with the ad up.
    onOpening.Emit();
}

void DesktopInterstitial::Close() {
    if (!overlay_)
        return;
    auto state = state_.lock();
    // The plain pointer is kept for the Destroy call below, because the reference is cleared first
    // to make open() false and a second press harmless.
    GameObject* overlay = overlay_.get();
    overlay_.reset();
    showing_ = false;
    if (!state)
        return;
    state->world->Destroy(overlay);
    // The queued call holds the ad until its closed event is out, as the destroyed button's
    // handler may have been its last other owner.
    state->queue.Post([ad = shared_from_this()] { ad->onClosed.Emit(); });
}

void DesktopInterstitial::Destroy() {
    // This stops later loads and shows. An ad already on screen stays until its button is pressed,
    // and still sends its closed event.
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace bonbrio
