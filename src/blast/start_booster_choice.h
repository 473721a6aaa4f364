#pragma once
// The start boosters picked for the level being played, which the run's state above the loader
// carries across the scene change (GameController in progress). Indexes: 0 rocket, 1 bomb,
// 2 colour clearer.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class StartBoosterChoice : public platform::ProvidedInterface<StartBoosterChoice> {
  public:
    virtual bool IsStartBoosterSelected(int index) const = 0;
    virtual void DeselectStartBooster(int index) = 0;

  protected:
    ~StartBoosterChoice() = default;
};

}  // namespace bonbrio
