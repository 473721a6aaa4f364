#pragma once
// The map's screen, which lives above the rewards (UIMainMenu in menu): the coin store closes
// through it when the map shows the store.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class MapStoreScreen : public platform::ProvidedInterface<MapStoreScreen> {
  public:
    virtual void ButtonIapScreenX() = 0;

  protected:
    ~MapStoreScreen() = default;
};

}  // namespace bonbrio
