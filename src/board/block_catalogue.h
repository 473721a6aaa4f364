#pragma once
// The block catalogue: every type code a level, goal, template or picture can name, and the
// name its template and picture ("Sprites/Blocks/" + name) are found under.

#include <map>
#include <string>
#include <vector>

namespace bonbrio {

inline constexpr int kMinTypeCode = 0;
inline constexpr int kMaxTypeCode = 56;
inline constexpr int kRequirementEntries = kMaxTypeCode + 1;  // one goal slot per code

inline constexpr int kCottonCandyCode = 6;
inline constexpr int kChocolatePralineCode = 7;
inline constexpr int kMacaronColorlessCode = 14;
inline constexpr int kWindmillCode = 15;
inline constexpr int kVerticalRocketCode = 28;
inline constexpr int kHorizontalRocketCode = 29;
inline constexpr int kBombCode = 30;
inline constexpr int kBubbleCode = 37;  // overlay template, never a cell code
inline constexpr int kCrackerCode = 38;
inline constexpr int kHoleCode = 39;          // no cell
inline constexpr int kCageCode = 48;          // overlay template, never a cell code
inline constexpr int kEmptyAtFirstCode = 49;  // a cell that starts without a piece
inline constexpr int kWrappedCandyCode = 56;

constexpr bool IsTypeCode(int code) {
    return code >= kMinTypeCode && code <= kMaxTypeCode;
}
constexpr bool IsColorCode(int code) {
    return code >= 0 && code <= 5;
}
constexpr bool IsBombBlockCode(int code) {
    return code >= 8 && code <= 13;
}
constexpr bool IsSurpriseBoxCode(int code) {
    return code >= 16 && code <= 21;
}
constexpr bool IsMacaronCode(int code) {
    return code == kMacaronColorlessCode || (code >= 22 && code <= 27);
}
constexpr bool IsBoosterCode(int code) {
    return code >= 28 && code <= 36;
}
constexpr bool IsDestroyATypeCode(int code) {
    return code >= 31 && code <= 36;
}
constexpr bool IsToyCode(int code) {
    return code >= 40 && code <= 47;
}
constexpr bool IsColorChangingCode(int code) {
    return code >= 50 && code <= 55;
}
constexpr bool IsOverlayCode(int code) {
    return code == kBubbleCode || code == kCageCode;
}

// Code -> name for all 57 codes. The level loader and the editor each keep a copy built here
// (the editor then renames the windmill for its palette).
std::map<int, std::string> BuildBlockTypeNames();

// The catalogue's name for a code, or empty when the code has none.
std::string BlockTypeName(int code);

// Pictures drawn over or instead of a piece, under "Sprites/Blocks/". Toppings 1-4 of a
// macaron code; the cage's lock; the bare candy once unwrapped; a windmill wing by colour index
// (1-5: yellow has no wing).
std::string MacaronToppingSpriteName(int macaronCode, int toppings);
inline constexpr const char* kCageLockSpriteName = "cage-lock";
inline constexpr const char* kWrappedCandyBareSpriteName = "wrapped-candy-bare";
inline constexpr const char* kWindmillNoColorsSpriteName = "windmill-no-colors";
std::string WindmillWingSpriteName(int colorIndex);

// Codes a left-over move may turn into a booster at the end of a level.
std::vector<int> BuildTypeCodesForRemainingMoves();

}  // namespace bonbrio
