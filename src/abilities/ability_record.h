#pragma once
// What the abilities keep in the player's record, which lives above them (UserSettings in
// progress): each ability's uses, the coins that buy more, the videos watched towards the next
// use, and whether an ability's first lesson has been seen.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class AbilityRecord : public platform::ProvidedInterface<AbilityRecord> {
  public:
    // Uses left of the ability (its AbilityType value); negative while it is locked.
    virtual int GetAbilityCount(int abilityTypeOrder) const = 0;
    virtual void SetAbilityCount(int abilityTypeOrder, int cnt) = 0;
    virtual int GetCoinCount() const = 0;
    // Refuses (false, nothing changed) when the balance is smaller than the amount.
    virtual bool RemoveCoins(int amount) = 0;
    // One counter shared by all five abilities.
    virtual int GetAbilityWatchedRVCount() const = 0;
    virtual void SetAbilityWatchedRVCount(int cnt) = 0;
    virtual bool IsTutorialSeen(int tutNo) const = 0;

  protected:
    ~AbilityRecord() = default;
};

}  // namespace bonbrio
