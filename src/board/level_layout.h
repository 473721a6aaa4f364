#pragma once
// What the pieces, obstacles and goals read of the loaded level, whose loader lives above them
// (LevelManager in blast): which cells exist, the codes a colour-changing cube may take, and
// the catalogue names of the codes.

#include <map>
#include <string>
#include <vector>

#include "platform/core/provided_interface.h"

namespace bonbrio {

class LevelLayout : public platform::ProvidedInterface<LevelLayout> {
  public:
    // Whether the cell exists at all (inside the board and not a hole).
    virtual bool IsPositionAvailable(int row, int column) const = 0;
    virtual const std::vector<int>& ColorChangingList() const = 0;
    virtual const std::map<int, std::string>& BlockTypeNames() const = 0;

  protected:
    ~LevelLayout() = default;
};

}  // namespace bonbrio
