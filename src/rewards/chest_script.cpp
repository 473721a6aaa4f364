/*
 * Runs the star chest from the button's counter to the paid-out coins. The player's record holds
 * the stars, the drawn amount and the count of doubling videos; SetText paints the button from it.
 * ButtonChest shows either the "not yet full" notice or, through ShowGift, the open chest, where
 * an amount is drawn if none is stored. Collecting and the last doubling video both pay into the
 * record first and then start _CollectReward, which plays the flight and closes the screen.
 * chestReward and collecting_ tie these steps together: a reward above 0 can be paid, and nothing
 * is opened or paid while a flight runs.
 */
#include "rewards/chest_script.h"

#include <algorithm>

#include "board/game_sounds.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "progress/user_settings.h"
#include "rewards/reward_flight.h"
#include "services/firebase_controller.h"
#include "services/game_analytics.h"
#include "services/iron_source_controller.h"
#include "tutorials/menu_tutorials.h"

namespace bonbrio {

using platform::GameObject;

namespace {

// The built-in bounds, for a world without the remote holder.
constexpr int kDefaultCoinMin = 5;
constexpr int kDefaultCoinMax = 25;

GameObject* ChestButton(const ChestScript& chest) {
    return chest.gameObject()->parent();
}

}  // namespace

void ChestScript::OnSingletonAwake() {
    // ShowRewardedVideo hands back no result here; a watched video comes in through this handler,
    // possibly after the chest was closed.
    IronSourceController::SetRewardHandler(RewardType::Chest2x, this,
                                           [this] { Chest2xRVWatched(); });
}

void ChestScript::Start() {
    // A second copy of the script is not the registered instance, so it must not touch the button.
    if (Instance() != this)
        return;
    if (!text)
        text = gameObject()->GetComponent<platform::Text>();
    SetText();
}

// Without a player record the chest counts as not full, so a tap leads to the notice.
bool ChestScript::Full() const {
    const UserSettings* settings = UserSettings::Instance();
    return settings && settings->GetNumberOfChestStars() >= kCapacity;
}

int ChestScript::DrawReward(int coinMin, int coinMax, platform::Random& random) {
    // Both bounds are divided as whole numbers, so remainders drop out: 12 becomes 2 and stands
    // for 10 coins. With the built-in 5 and 25, lo is 1 and hi is 5, the draw gives 1 to 4, and
    // the reward is 5, 10, 15 or 20.
    const int lo = std::max(1, coinMin / 5);
    const int hi = coinMax / 5;
    // An empty or reversed range skips the draw and gives the minimum: 20 and 20 make lo and hi
    // both 4, so the reward is 20.
    return 5 * (hi > lo ? random.Range(lo, hi) : lo);
}

void ChestScript::SetText() {
    const UserSettings* settings = UserSettings::Instance();
    const int stars = settings ? settings->GetNumberOfChestStars() : 0;
    GameObject* button = ChestButton(*this);
    platform::TweenManager& tweens = platform::Tweens();
    if (button) {
        // SetText runs after each payout as well as at the start. Ending the old pulse and
        // restoring the scale first keeps endless pulses from piling up and a pulse from starting
        // at a half-grown size.
        tweens.KillTweensOf(button);
        button->SetLocalScale({1, 1, 1});
    }
    if (stars < kCapacity) {
        if (text)
            text->text = VideoProgressText(stars, kCapacity);
        return;
    }
    if (text)
        text->text = "OPEN";
    if (button)
        tweens.Scale(button, platform::Vec3{1.03f, 1.03f, 1}, 1)
            .SetEase(platform::Ease::InOutCubic)
            .SetLoops(-1, platform::LoopType::Yoyo);
}

void ChestScript::ButtonChest() {
    if (!Full()) {
        if (chestClose)
            chestClose->SetActive(true);
    } else {
        // The pulse never ends by itself, so it is stopped here, and the scale is reset because it
        // may be stopped in mid-swing.
        if (GameObject* button = ChestButton(*this)) {
            platform::Tweens().KillTweensOf(button);
            button->SetLocalScale({1, 1, 1});
        }
        ShowGift();
    }
    PlaySound(GameSounds::buttonClick, 0);
}

void ChestScript::ShowGift() {
    UserSettings* settings = UserSettings::Instance();
    // With 40 or more stars the chest is full again as soon as 20 are taken. Opening it during the
    // flight would draw a new amount into chestReward, which _CollectReward still has to read and
    // clear.
    if (!settings || collecting_)
        return;
    if (chestOpen)
        chestOpen->SetActive(true);
    chestReward = settings->GetCurrentChestRewardAmount();
    if (chestReward <= 0) {
        const FirebaseController* remote = FirebaseController::Instance();
        chestReward =
            DrawReward(remote ? remote->GetChestCoinMin() : kDefaultCoinMin,
                       remote ? remote->GetChestCoinMax() : kDefaultCoinMax, world().random());
        // Stored at once, so that the next opening finds this amount above 0 and skips the draw.
        settings->SetCurrentChestRewardAmount(chestReward);
    }
    if (coinText)
        coinText->text = std::to_string(chestReward);
    if (rvButtonCoinText)
        rvButtonCoinText->text = std::to_string(2 * chestReward);
    if (rvButtonRVCountText)
        rvButtonRVCountText->text = VideoProgressText(settings->GetChestx2WatchedRVCount(),
                                                      RequiredVideos(RVCountType::Chest2x));
    if (coin) {
        // A fade left over from an earlier opening is ended first. The coin is then made
        // transparent before it is activated, so it doesn't flash at full strength ahead of the
        // half-second fade-in.
        platform::Tweens().KillTweensOf(coin.get());
        platform::Tweens().Fade(coin.get(), 0, 0);
        coin->SetActive(true);
        platform::Tweens().Fade(coin.get(), 1, 0.5f);
    }
}

void ChestScript::ButtonChestCloseX() {
    if (chestClose)
        chestClose->SetActive(false);
    // The chest's lesson, shown on this notice, ends with it.
    ContinueMenuTutorial();
    PlaySound(GameSounds::closePopup, 0);
}

void ChestScript::ButtonChestOpenCollect() {
    UserSettings* settings = UserSettings::Instance();
    // Full is asked again because 20 stars are taken out below, and a chestReward of 0 means there
    // is nothing to pay.
    if (!settings || collecting_ || chestReward <= 0 || !Full())
        return;
    settings->AddCoins(chestReward);
    settings->Remove20FromNumberOfChestStars();
    // Cleared with the grant: a game killed during the flight must not offer it again.
    settings->SetCurrentChestRewardAmount(0);
    // Painted after the stars are taken: 27 stars now read as 7/20, while 45 leave 25 and the
    // button says "OPEN" again.
    SetText();
    StartRoutine(_CollectReward());
}

void ChestScript::ButtonChestWatchRVFor2x() {
    if (collecting_ || chestReward <= 0)
        return;
    if (IronSourceController* videos = IronSourceController::Instance())
        videos->ShowRewardedVideo(RewardType::Chest2x);
}

void ChestScript::Chest2xRVWatched() {
    UserSettings* settings = UserSettings::Instance();
    if (!settings)
        return;
    // The chest may have been closed or collected while the video played. Such a video is logged
    // but neither counted nor paid.
    if (collecting_ || chestReward <= 0 || !Full() || !chestOpen || !chestOpen->activeSelf()) {
        platform::Log("ChestScript: a double video with no open chest");
        return;
    }
    const int watched = settings->GetChestx2WatchedRVCount() + 1;
    GameAnalytics::LogEvent("Chest_RV", "#OfVideoWatched", watched);
    const int required = RequiredVideos(RVCountType::Chest2x);
    if (rvButtonRVCountText)
        rvButtonRVCountText->text = VideoProgressText(watched, required);
    // If two videos are required, the first stores 1 and stops here; the second makes 2, sets the
    // stored count back to 0 and pays.
    if (watched < required) {
        settings->SetChestx2WatchedRVCount(watched);
        return;
    }
    settings->SetChestx2WatchedRVCount(0);
    // The doubled sum replaces the single one: a reward of 15 adds 30 coins here, and the stored
    // amount is cleared so that it can't be collected again.
    settings->AddCoins(2 * chestReward);
    settings->Remove20FromNumberOfChestStars();
    settings->SetCurrentChestRewardAmount(0);
    SetText();
    if (coinText)
        coinText->text = std::to_string(2 * chestReward);
    StartRoutine(_CollectReward());
}

// Pays nothing: both callers have already written the coins. chestReward keeps its value through
// the wait because the analytics call at the end needs it.
platform::Routine ChestScript::_CollectReward() {
    collecting_ = true;
    if (coin && coinButton)
        flyingCopy_ = FlyToCoinButton(coin.get(), coinButton.get(), false);
    // Hidden after the copy is made, so the picture seems to leave its place on the screen.
    if (coin)
        coin->SetActive(false);
    co_await platform::Seconds(RewardFlightSeconds());
    // There is no copy when a scene reference or the canvas is missing; the wait and the closing
    // still run.
    if (flyingCopy_)
        world().Destroy(flyingCopy_.get());
    collecting_ = false;
    const int reward = chestReward;
    chestReward = 0;
    GameAnalytics::EarnVirtualCurrency("Chest", reward);
    ButtonChestOpenX();
}

void ChestScript::ButtonChestOpenX() {
    if (coin)
        coin->SetActive(false);
    if (chestOpen)
        chestOpen->SetActive(false);
    PlaySound(GameSounds::closePopup, 0);
}

}  // namespace bonbrio
