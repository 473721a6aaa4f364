#pragma once
// The game scene's coin store, which lives above the abilities (UIGameScene in progress): the
// ability shop opens it over itself.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class CoinStore : public platform::ProvidedInterface<CoinStore> {
  public:
    // Shows the store with the current balance.
    virtual void IAPScreenOpen() = 0;

  protected:
    ~CoinStore() = default;
};

}  // namespace bonbrio
