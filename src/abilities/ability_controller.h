#pragma once
// The five abilities of a level and their shop. The player picks an ability from its box and
// aims it with the next tap on the board; the tap routine hands the tapped piece over and
// scores and refills the cells the ability returns, without spending a move. Each ability's
// uses are stored: negative while locked, 0 when the box offers the shop ("+"), above 0 ready.
// An ability unlocks on its level with a gift of four uses. Every hit goes through the obstacle
// rules as a direct hit; abilities fire no booster and open no destroy wave.
//
// The shop sells three uses for coins or one for enough rewarded videos, counted on one
// counter shared by all five abilities, and leads to the coin store.

#include <array>
#include <string>
#include <vector>

#include "board/shape_ref.h"
#include "board/shapes_array.h"
#include "board/types.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class AbilityController : public platform::SingletonBehaviour<AbilityController> {
  public:
    static constexpr int kAbilityCount = 5;
    // Uses given when an ability unlocks on its level, and bought in the shop for coins.
    static constexpr int kUnlockGift = 4;
    static constexpr int kUsesPerPurchase = 3;

    template <class T>
    using PerAbility = std::array<platform::Ref<T>, kAbilityCount>;

    // Scene references, indexed by AbilityType; any may be missing.
    PerAbility<platform::Image> abilityBoxImages;
    PerAbility<platform::GameObject> abilityLockImages;
    PerAbility<platform::Text> abilityCountTexts;
    // What the count is drawn on; shown and hidden with the count.
    PerAbility<platform::GameObject> abilityCountBadges;
    PerAbility<platform::GameObject> abilityBoxSelectAnimations;
    PerAbility<platform::GameObject> abilityOverlayInfoScreens;
    // Effect templates, made under the canvas at their box.
    std::array<std::string, kAbilityCount> abilityAnimationTemplates;
    platform::Ref<platform::GameObject> abilityOverlay;
    // One button per colour index and a close button.
    platform::Ref<platform::GameObject> abilityColorSelectScreen;
    // Its parent is the pop-up that shows it.
    platform::Ref<platform::Text> unlockAbilityInfoText;
    platform::SpriteHandle abilityLockedBoxSprite;
    platform::SpriteHandle abilityUnlockedBoxSprite;

    // The shop.
    platform::Ref<platform::GameObject> miniTransactionsScreen;
    PerAbility<platform::GameObject> miniTransactionAbilities;
    PerAbility<platform::GameObject> miniTransactionVideoButtonImages;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> miniTransactionBuyPriceText;
    platform::Ref<platform::Text> miniTransactionRVText;

    bool IsUsingAbility() const { return isUsingAbility; }
    AbilityType ActiveAbility() const { return activeAbility; }
    platform::GameObject* AbilityOverlay() const { return abilityOverlay.get(); }

    // Stores 0 uses for a locked ability.
    void UnlockAbility(AbilityType at);
    // Redraws the five boxes from the stored counts.
    void SetAbilities();
    void ButtonAbility(int type);
    void ActivateAbility(AbilityType type);
    void CloseAbilitySelection();
    // Carries out the selected ability on the tapped piece; the cells to score and refill.
    CellList UseAbility(IShape* piece);
    CellList UseAbility1(int row, int column, platform::Vec2 target);
    CellList UseAbility2(int row, int column);
    CellList UseAbility3(int row, int column, ShapeType st, platform::Vec2 target);
    void ButtonAbilityColorSelect(int index);
    void ButtonAbilityColorSelectClose();
    void DecreaseAbilityCount(AbilityType type);
    // Closes the pop-up that tells a locked ability's level.
    void ButtonUnlockAbilityInfoClose();

    // The shop.
    void OpenMiniTransactionsScreen(int type);
    void ButtonMiniTransactionBuy();
    void ButtonMiniTransactionsWatchVideo();
    void ButtonMiniTransactionScreenIAP();
    void ButtonMiniTransactionScreenX();
    // One rewarded video watched for the shown ability.
    void MiniTransactionVideoReward();

    // Names of this controller's screens on show: the colour picker, the unlock pop-up and
    // the shop, in that order.
    std::vector<std::string> ShownScreens() const;

    void Start() override;

  private:
    platform::Routine _UseAbility4(int row, int column, int index);
    // The shop's ability: the last shown panel, 0 when none is shown.
    AbilityType ShownMiniTransactionAbility() const;
    // An effect made under the canvas at the ability's box; null without one.
    platform::GameObject* CreateEffect(AbilityType at, float life);
    platform::GameObject* UnlockPopup() const;

    bool isUsingAbility = false;
    AbilityType activeAbility = AbilityType::DestroyShape;
    ShapeRef changeColorIShape;
};

}  // namespace bonbrio
