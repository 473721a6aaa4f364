#pragma once
// Small enums shared across the game. Their numbers are stored (ability counts, start boosters)
// or written in level files and snapshots, so they never change.

namespace bonbrio {

// Kind of piece. The six colours double as the colour index (0 Yellow ... 5 Orange).
enum class ShapeType : int {
    Yellow = 0,
    Blue = 1,
    Red = 2,
    Green = 3,
    Purple = 4,
    Orange = 5,
    Toy = 6,
    Cracker = 7,
    Bubble = 8,
    Cage = 9,
    MacaronColorless = 10,
    CottonCandy = 11,
    ChocolatePraline = 12,
    MacaronColored = 13,
    Windmill = 14,
    SurpriseBox = 15,
    WrappedCandy = 16,
};

enum class MacaronColoredType : int {
    Yellow = 0,
    Blue = 1,
    Red = 2,
    Green = 3,
    Purple = 4,
    Orange = 5
};

enum class SurpriseBoxType : int {
    Yellow = 0,
    Blue = 1,
    Red = 2,
    Green = 3,
    Purple = 4,
    Orange = 5
};

enum class BoosterType : int {
    HorizontalRocket = 0,  // clears its row
    VerticalRocket = 1,    // clears its column
    Bomb = 2,              // clears the 3 x 3 square
    DestroyAType = 3,      // clears every cube of its colour
};

// The kind's name as the catalogue and the simulator write it.
constexpr const char* BoosterTypeName(BoosterType t) {
    switch (t) {
        case BoosterType::HorizontalRocket:
            return "HorizontalRocket";
        case BoosterType::VerticalRocket:
            return "VerticalRocket";
        case BoosterType::Bomb:
            return "Bomb";
        case BoosterType::DestroyAType:
            return "DestroyAType";
    }
    return "Bomb";
}

enum class PlaceStatus : int {
    Empty = 0,         // the cell exists and holds no piece
    Occupied = 1,      // the cell holds a piece
    NotAvailable = 2,  // no cell: a hole, or outside the board
};

// How a piece travels to its cell.
enum class ChangePositionType : int { Drop = 0, Shuffle = 1, CreateBooster = 2 };

enum class GameState : int {
    None = 0,  // taps accepted
    SelectionStarted = 1,
    Animating = 2,
    Success = 3,
    Over = 4,
};

// Also the ability's index in the stored counts.
enum class AbilityType : int {
    DestroyShape = 0,
    DestroyRow = 1,
    DestroyColumn = 2,
    DestroyAType = 3,
    ChangeColor = 4,
};

// What a rewarded video is watched for.
enum class RewardType : int { Spin = 0, Ability = 1, KeepPlaying = 2, Spin2x = 3, Chest2x = 4 };

// Which remote video count applies.
enum class RVCountType : int {
    KeepPlayFirst = 0,
    KeepPlaySecond = 1,
    KeepPlayThird = 2,
    BubbleGum = 3,
    GummyBear = 4,
    CandyCane = 5,
    Lollipop = 6,
    Topping = 7,
    Spin2x = 8,
    Chest2x = 9,
};

// Prizes of the candy wheel, in slot order.
enum class WheelGift : int {
    GummyBear = 0,
    Topping = 1,
    Booster3 = 2,
    Lollipop = 3,
    Booster2 = 4,
    Cane = 5,
    BubbleGum = 6,
    Coin25 = 7,
};

}  // namespace bonbrio
