/*
 * Builds the table from type codes to catalogue names, answers single lookups from a shared copy
 * of it, and makes the names of overlay pictures. Colour families take six consecutive codes each,
 * so one loop over the colour index fills them; single codes follow by constant. Lookups report an
 * unknown code or index with an empty string.
 */
#include "board/block_catalogue.h"

#include <array>

namespace bonbrio {

namespace {

// The order is the colour index: surprise-box code 18 is 16 + 2, so it becomes "surprise-box-red".
constexpr std::array<const char*, 6> kColorNames{"yellow", "blue",   "red",
                                                 "green",  "purple", "orange"};

std::string Indexed(const char* base, int index) {
    std::string name = base;
    name += '#';
    name += std::to_string(index);
    return name;
}

}  // namespace

std::map<int, std::string> BuildBlockTypeNames() {
    std::map<int, std::string> names;
    for (int c = 0; c < 6; ++c) {
        names[c] = Indexed("Block", c);
        names[8 + c] = Indexed("BombBlock", c);
        names[16 + c] = std::string("surprise-box-") + kColorNames[c];
        names[22 + c] = std::string("macaroon-") + kColorNames[c];
        names[31 + c] = Indexed("DestroyAType", c);
        names[50 + c] = Indexed("ColorChanging", c);
    }
    names[kCottonCandyCode] = "cotton-candy";
    names[kChocolatePralineCode] = "chocolate-praline";
    names[kMacaronColorlessCode] = "macaroon-colorless";
    names[kWindmillCode] = "Windmill";
    names[kVerticalRocketCode] = "VerticalRocket";
    names[kHorizontalRocketCode] = "HorizontalRocket";
    names[kBombCode] = "Bomb";
    names[kBubbleCode] = "Bubble";
    names[kCrackerCode] = "Cracker";
    names[kHoleCode] = "EmptyGridBlock";
    // Toy names count from 1 while codes count from 40, so code 40 is "cupcake-01" and 47 is
    // "cupcake-08".
    for (int t = 0; t < 8; ++t) {
        std::string name = "cupcake-0";
        name += std::to_string(t + 1);
        names[40 + t] = name;
    }
    names[kCageCode] = "Cage";
    names[kEmptyAtFirstCode] = "EmptyAtFirstGridBlock";
    names[kWrappedCandyCode] = "wrapped-candy";
    return names;
}

std::string BlockTypeName(int code) {
    // Built on the first call and then kept, apart from the maps callers build and may rename.
    static const std::map<int, std::string> names = BuildBlockTypeNames();
    auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
}

std::vector<int> BuildTypeCodesForRemainingMoves() {
    std::vector<int> codes;
    for (int c = 0; c <= kCottonCandyCode; ++c)
        codes.push_back(c);
    for (int c = kVerticalRocketCode; c <= 36; ++c)
        codes.push_back(c);
    codes.push_back(kCrackerCode);
    codes.push_back(kEmptyAtFirstCode);
    for (int c = 50; c <= 55; ++c)
        codes.push_back(c);
    return codes;
}

// Code 22 with 3 toppings gives "macaroon-yellow-topping-3"; zero toppings gives an empty name.
std::string MacaronToppingSpriteName(int macaronCode, int toppings) {
    if (!IsMacaronCode(macaronCode) || toppings < 1 || toppings > 4)
        return {};
    return BlockTypeName(macaronCode) + "-topping-" + std::to_string(toppings);
}

std::string WindmillWingSpriteName(int colorIndex) {
    static const char* const kWings[] = {"", "blue", "red", "green", "purple", "orange"};
    if (colorIndex < 1 || colorIndex > 5)
        return {};
    return std::string("windmill-wing-") + kWings[colorIndex];
}

}  // namespace bonbrio
