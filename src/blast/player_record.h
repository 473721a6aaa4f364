#pragma once
// What the play loop and the level loader keep in the player's record, which lives above them
// (UserSettings in progress): a won level's stars and best score, the next level's unlock, and
// the start boosters the player owns.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class PlayerRecord : public platform::ProvidedInterface<PlayerRecord> {
  public:
    virtual void SetNumberOfStars(int levelNo, int starCnt) = 0;
    virtual void IncreaseActiveLevel(int currentLevel) = 0;
    virtual void SetLevelHighscore(int level, int score) = 0;
    virtual int GetStartBoosterCount(int index) const = 0;
    virtual void SetStartBoosterCount(int index, int cnt) = 0;

  protected:
    ~PlayerRecord() = default;
};

}  // namespace bonbrio
