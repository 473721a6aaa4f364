#pragma once
// What the outside services keep in the player's record, which lives above them (UserSettings
// in progress): the coins an invitation earns, the social account's name and id, and the
// notification switch.

#include <string>

#include "platform/core/provided_interface.h"

namespace bonbrio {

class ServicesRecord : public platform::ProvidedInterface<ServicesRecord> {
  public:
    virtual void AddCoins(int amount) = 0;
    virtual void SetFacebookInfo(const std::string& facebookName,
                                 const std::string& facebookID) = 0;
    virtual bool IsNotificationOn() const = 0;

  protected:
    ~ServicesRecord() = default;
};

}  // namespace bonbrio
