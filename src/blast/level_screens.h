#pragma once
// The screens that close a level, which live above the play loop (UIGameScene in progress):
// the skip button of the level-end booster show, the success screen and the out-of-moves offer.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class LevelScreens : public platform::ProvidedInterface<LevelScreens> {
  public:
    virtual void ActivateSkipButton() = 0;
    virtual void DeactivateSkipButton() = 0;
    virtual bool SkipPressed() const = 0;
    virtual void SuccessScreenActive(int starCount, int score) = 0;
    virtual void OutOfMovesScreenActive(int score) = 0;

  protected:
    ~LevelScreens() = default;
};

}  // namespace bonbrio
