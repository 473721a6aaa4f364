/*
 * Translates between prize names and prizes and writes a won prize to the player's record. A
 * prize's number is its place in both the name list and the grant table, so the two must keep the
 * same order. For example, "Booster3" is found at place 2, and row 2 of the table gives start
 * booster 2.
 */
#include "rewards/wheel_gifts.h"

#include "platform/core/log.h"
#include "progress/user_settings.h"
#include "services/firebase_controller.h"

namespace bonbrio {

namespace {

// One row of the grant table; a coin row leaves index at 0, and it is not read.
struct Grant {
    enum Kind { Ability, StartBooster, Coins } kind;
    int index;  // AbilityType or start-booster index
};

// In WheelGift order.
constexpr std::array<Grant, kWheelGiftCount> kGrants{{
    {Grant::Ability, static_cast<int>(AbilityType::DestroyRow)},
    {Grant::Ability, static_cast<int>(AbilityType::ChangeColor)},
    {Grant::StartBooster, 2},  // colour clearer
    {Grant::Ability, static_cast<int>(AbilityType::DestroyAType)},
    {Grant::StartBooster, 1},  // bomb
    {Grant::Ability, static_cast<int>(AbilityType::DestroyColumn)},
    {Grant::Ability, static_cast<int>(AbilityType::DestroyShape)},
    {Grant::Coins, 0},
}};

}  // namespace

std::string_view WheelGiftName(WheelGift gift) {
    const int i = static_cast<int>(gift);
    // A number outside 0 to 7 gets the last name, "Coin25", matching the fallback in
    // GrantWheelGift.
    return i >= 0 && i < kWheelGiftCount ? kWheelGiftNames[static_cast<std::size_t>(i)]
                                         : kWheelGiftNames.back();
}

WheelGift WheelGiftFromName(std::string_view name) {
    for (int i = 0; i < kWheelGiftCount; ++i)
        if (kWheelGiftNames[static_cast<std::size_t>(i)] == name)
            return static_cast<WheelGift>(i);
    return WheelGift::Coin25;
}

int WheelCoinReward() {
    const FirebaseController* remote = FirebaseController::Instance();
    // The built-in value when the remote holder is missing.
    return remote ? remote->GetSpinCoinReward() : 25;
}

void GrantWheelGift(WheelGift gift, bool twice) {
    UserSettings* settings = UserSettings::Instance();
    if (!settings) {
        platform::Log("CandyWheel: no player record to grant a prize to");
        return;
    }
    const int i = static_cast<int>(gift);
    // The range is checked before the table is read; a value outside it pays the coin prize.
    const Grant grant = kGrants[static_cast<std::size_t>(
        i >= 0 && i < kWheelGiftCount ? i : static_cast<int>(WheelGift::Coin25))];
    const int times = twice ? 2 : 1;
    switch (grant.kind) {
        case Grant::Ability:
            // Doubling repeats the single increase, so an ability or booster goes through the same
            // call as a single win.
            for (int n = 0; n < times; ++n)
                settings->IncreaseAbilityCount(grant.index);
            break;
        case Grant::StartBooster:
            for (int n = 0; n < times; ++n)
                settings->IncreaseStartBoosterCount(grant.index);
            break;
        case Grant::Coins:
            // With the built-in 25 a doubled prize adds 50 coins in one call.
            settings->AddCoins(times * WheelCoinReward());
            break;
    }
}

}  // namespace bonbrio
