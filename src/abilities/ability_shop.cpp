// The ability shop: three uses for coins, one use for enough rewarded videos, and the way to
// the coin store.

#include "abilities/ability_controller.h"
#include "abilities/ability_record.h"
#include "abilities/coin_store.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "services/firebase_controller.h"
#include "services/game_analytics.h"
#include "services/iron_source_controller.h"

namespace bonbrio {

namespace {

// The abilities' names in the analytics events, in AbilityType order.
const char* const kEventNames[] = {"BubbleGum", "GummyBear", "CandyCane", "Lollipop", "Topping"};

// The suffix tells the event: "_sp" for a purchase with coins, "_RV" for a watched video, so value
// 1 with "_RV" gives "B_GummyBear_RV". The value indexes the table unchecked and must be 0 to 4.
std::string EventName(AbilityType at, const char* suffix) {
    return std::string("B_") + kEventNames[static_cast<int>(at)] + suffix;
}

// The remote video count of an ability's purchase: they follow the three continues.
RVCountType VideoCountOf(AbilityType at) {
    // Ability 0 reads count 3 and ability 4 reads count 7, so reordering either enum would charge
    // an ability another one's video count.
    return static_cast<RVCountType>(static_cast<int>(at) + 3);
}

}  // namespace

// The active panel is the shop's sole note of which ability it sells. Closing the shop hides the
// screen around the panels and leaves their own state alone, so a reward reported afterwards still
// finds its ability.
AbilityType AbilityController::ShownMiniTransactionAbility() const {
    int shown = 0;
    for (int k = 0; k < kAbilityCount; ++k)
        if (const auto& panel = miniTransactionAbilities[static_cast<std::size_t>(k)];
            panel && panel->activeSelf())
            shown = k;
    return static_cast<AbilityType>(shown);
}

void AbilityController::OpenMiniTransactionsScreen(int type) {
    if (type < 0 || type >= kAbilityCount)
        return;
    // Every panel goes off before one comes on, because the last active panel decides what is
    // sold: with panel 4 left on, a shop opened for ability 1 would sell ability 4.
    for (std::size_t k = 0; k < kAbilityCount; ++k) {
        if (miniTransactionAbilities[k])
            miniTransactionAbilities[k]->SetActive(false);
        if (miniTransactionVideoButtonImages[k])
            miniTransactionVideoButtonImages[k]->SetActive(false);
    }
    const auto k = static_cast<std::size_t>(type);
    if (miniTransactionsScreen)
        miniTransactionsScreen->SetActive(true);
    if (miniTransactionAbilities[k])
        miniTransactionAbilities[k]->SetActive(true);
    if (miniTransactionVideoButtonImages[k])
        miniTransactionVideoButtonImages[k]->SetActive(true);

    const auto at = static_cast<AbilityType>(type);
    const AbilityRecord* record = AbilityRecord::Instance();
    if (coinText)
        coinText->text = std::to_string(record ? record->GetCoinCount() : 0);
    if (miniTransactionBuyPriceText)
        miniTransactionBuyPriceText->text =
            std::to_string(Constants::GetMinitransactionAbilityPrice(at));
    if (miniTransactionRVText)
        miniTransactionRVText->text = VideoProgressText(
            record ? record->GetAbilityWatchedRVCount() : 0, RequiredVideos(VideoCountOf(at)));
}

// The coins must be gone before any use is granted: RemoveCoins has the last word even after the
// balance test. A count of 0 then becomes 3, and the redraw has to follow the store because the
// boxes are drawn from it.
void AbilityController::ButtonMiniTransactionBuy() {
    const AbilityType at = ShownMiniTransactionAbility();
    const int price = Constants::GetMinitransactionAbilityPrice(at);
    AbilityRecord* record = AbilityRecord::Instance();
    // Too few coins: the shop stays open and says nothing.
    if (!record || record->GetCoinCount() < price || !record->RemoveCoins(price))
        return;
    const int k = static_cast<int>(at);
    record->SetAbilityCount(k, record->GetAbilityCount(k) + kUsesPerPurchase);
    SetAbilities();
    ButtonMiniTransactionScreenX();
    GameAnalytics::LogEvent(EventName(at, "_sp"));
}

void AbilityController::ButtonMiniTransactionsWatchVideo() {
    // Nothing more happens until the service reports the reward.
    if (IronSourceController* videos = IronSourceController::Instance())
        videos->ShowRewardedVideo(RewardType::Ability);
}

void AbilityController::MiniTransactionVideoReward() {
    AbilityRecord* record = AbilityRecord::Instance();
    if (!record)
        return;
    const AbilityType at = ShownMiniTransactionAbility();
    const int watched = record->GetAbilityWatchedRVCount() + 1;
    // Logged before the need is tested, so the video that completes a use is reported too, with
    // its running number.
    GameAnalytics::LogEvent(EventName(at, "_RV"), "#OfVideoWatched", watched);
    const int needed = RequiredVideos(VideoCountOf(at));
    if (watched < needed) {
        record->SetAbilityWatchedRVCount(watched);
        if (miniTransactionRVText)
            miniTransactionRVText->text = VideoProgressText(watched, needed);
        return;
    }
    // Videos beyond the need count towards the next use, of whichever ability.
    record->SetAbilityWatchedRVCount(watched - needed);
    const int k = static_cast<int>(at);
    // A call grants one use at most. With 2 videos needed and 5 stored, the sixth gives one use
    // and leaves 4 on the counter; the next reward gives another.
    record->SetAbilityCount(k, record->GetAbilityCount(k) + 1);
    SetAbilities();
    ButtonMiniTransactionScreenX();
}

void AbilityController::ButtonMiniTransactionScreenIAP() {
    if (CoinStore* store = CoinStore::Instance())
        store->IAPScreenOpen();
    PlaySound(GameSounds::buttonClick, 0);
}

// A completed purchase or video use also closes the shop through here, so both end with the
// closing sound.
void AbilityController::ButtonMiniTransactionScreenX() {
    if (miniTransactionsScreen)
        miniTransactionsScreen->SetActive(false);
    PlaySound(GameSounds::closePopup, 0);
}

}  // namespace bonbrio
