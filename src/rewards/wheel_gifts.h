#pragma once
// The candy wheel's eight prizes: their names (which the wheel's segments carry) and what each
// gives, once or doubled. Every grant goes to the player's record at once.

#include <array>
#include <string_view>

#include "board/types.h"

namespace bonbrio {

inline constexpr int kWheelGiftCount = 8;

// In WheelGift order.
inline constexpr std::array<std::string_view, kWheelGiftCount> kWheelGiftNames{
    "GummyBear", "Topping", "Booster3", "Lollipop", "Booster2", "Cane", "BubbleGum", "Coin25"};

std::string_view WheelGiftName(WheelGift gift);
// The prize of that name; any other name, or none, is the coin prize.
WheelGift WheelGiftFromName(std::string_view name);

// Coins of the coin prize (the remote value, 25 unless tuned), once.
int WheelCoinReward();

// Gives the prize once, or twice with `twice` (the coin prize: twice the coins in one grant).
// An ability prize also unlocks a locked ability.
void GrantWheelGift(WheelGift gift, bool twice);

}  // namespace bonbrio
