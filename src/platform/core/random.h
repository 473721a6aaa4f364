#pragma once
// The game's one seedable random source. The generator and the range mappings are our own, so
// a seed gives the same draws on every compiler and standard library.

#include <cstdint>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t NextU64();
    // Integer in [min, max); min when max <= min.
    int Range(int min, int maxExclusive);
    // Real in [min, max] (closed).
    float Range(float min, float maxInclusive);
    // Real in [0, 1).
    float Value();

  private:
    std::uint64_t s_[4];
    std::uint64_t seed_;
};

}  // namespace platform
