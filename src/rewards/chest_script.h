#pragma once
// The star chest on the map: its button counts the stars collected towards it ("7/20"); at 20
// it reads "OPEN" and pulses, and opening it shows a coin reward drawn from the remote range.
// The reward is collected once, or twice for enough videos; collecting takes 20 stars out.
//
// A drawn reward is stored until it is collected, so closing the screen or restarting the game
// shows the same amount again; so is the double videos' progress.
//
// The script sits on the button's counter text, whose parent is the chest button.

#include <string>

#include "platform/core/life.h"
#include "platform/core/random.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class ChestScript : public platform::SingletonBehaviour<ChestScript> {
  public:
    static constexpr int kCapacity = 20;

    // Scene references.
    platform::Ref<platform::Text> text;              // the button's counter
    platform::Ref<platform::GameObject> chestClose;  // the notice of a chest not yet full
    platform::Ref<platform::GameObject> chestOpen;   // the open chest with its two buttons
    platform::Ref<platform::GameObject> coin;        // the reward's picture; it flies
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> rvButtonCoinText;     // the doubled amount
    platform::Ref<platform::Text> rvButtonRVCountText;  // watched "/" required
    platform::Ref<platform::GameObject> coinButton;     // where the coin flies

    // The reward of the open chest; 0 while none is drawn.
    int chestReward = 0;

    void SetText();
    void ButtonChest();
    void ShowGift();
    void ButtonChestCloseX();
    void ButtonChestOpenCollect();
    void ButtonChestWatchRVFor2x();
    void Chest2xRVWatched();
    // Also where the coin flight ends.
    void ButtonChestOpenX();

    // The stored reward, or a new one drawn and stored: five times a whole number from the
    // remote minimum / 5 up to, not including, the remote maximum / 5. Never below 5: 0 means
    // "none drawn" in the store, so a chest could never give it.
    static int DrawReward(int coinMin, int coinMax, platform::Random& random);

    void OnSingletonAwake() override;
    void Start() override;

  private:
    platform::Routine _CollectReward();
    bool Full() const;

    bool collecting_ = false;
    platform::Ref<platform::GameObject> flyingCopy_;
};

}  // namespace bonbrio
