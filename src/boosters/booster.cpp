#include "boosters/booster.h"

#include "platform/core/game_object.h"

namespace bonbrio {

void Booster::Start() {
    animator = gameObject()->GetComponent<platform::Animator>();
}

std::string Booster::OwnSpriteName() const {
    std::string name = BoosterTypeName(boostType);
    // A colour clearer's picture carries its colour.
    if (boostType == BoosterType::DestroyAType)
        name.append("#").append(std::to_string(static_cast<int>(type)));
    return name;
}

void Booster::MultipleBoosterEffect(bool isMulti) {
    if (isMulti) {
        if (multiBoosterEffect)
            multiBoosterEffect->SetActive(true);
        return;
    }
    if (multiBoosterEffect)
        multiBoosterEffect->SetActive(false);
    SpriteChangeAnim(OwnSpriteName());
}

void Booster::UseBooster() {
    isBooster = false;
    // A booster that went off combines with nothing any more.
    if (multiBoosterEffect)
        multiBoosterEffect->SetActive(false);
    if (!animator)  // fired in the frame it was made, before its Start
        animator = gameObject()->GetComponent<platform::Animator>();
    if (animator) {
        animator->SetTrigger("Start");
        return;
    }
    if (boostType != BoosterType::Bomb)
        return;
    if (spriteRenderer)
        spriteRenderer->color = platform::Color(1, 1, 1, 0);
    if (platform::GameObject* explosion = gameObject()->Find("Explosion"))
        explosion->SetActive(true);
}

}  // namespace bonbrio
