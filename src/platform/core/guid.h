#pragma once
// Globally unique identifiers (version-4 form). Drawn from their own generator so taking one
// never shifts the game's random draws; seed it for reproducible runs.

#include <cstdint>
#include <string>

#include "platform/core/random.h"

namespace platform {

class GuidGenerator {
  public:
    GuidGenerator();  // seeded from the system's entropy
    void Seed(std::uint64_t seed) { random_.Seed(seed); }
    std::string NewGuid();

  private:
    Random random_;
};

}  // namespace platform
