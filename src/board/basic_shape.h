#pragma once
// The one implementation of a board piece, and the base of every special piece. A piece knows
// its cell and kind, travels to a new cell, fades and destroys itself with the delays it is
// given, reports collected pieces to the goals when its object goes, sends toys out at the
// bottom of their column, and swaps its picture for a hint picture. Its routines run on the
// piece and end with its object.

#include <string>

#include "board/ishape.h"
#include "board/types.h"
#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/render/sprite_renderer.h"

namespace bonbrio {

class BasicShape : public platform::Component, public IShape {
  public:
    // Set by the piece's template.
    ShapeType type = ShapeType::Yellow;
    int generalTypeCode = 0;
    bool isBooster = false;

    int Column() const override { return column; }
    void SetColumn(int c) override { column = c; }
    int Row() const override { return row; }
    void SetRow(int r) override { row = r; }
    ShapeType Type() const override { return type; }
    int GeneralTypeCode() const override { return generalTypeCode; }
    bool IsBooster() const override { return isBooster; }
    void SetIsBooster(bool value) override { isBooster = value; }

    // Takes the new cell at once; the travel waits the tap driver's current drop delay (read
    // now) unless the piece slides into a booster.
    void ChangePosition(int newRow, int newCol, ChangePositionType changeType) override;
    void CheckForToy() override;
    // No cell of the column below the row exists; occupancy does not matter.
    bool IsBottomRow(int row, int column) const;
    void Destroy(float preBurstDelay, float postBurstDelay, bool isCreatingBooster) override;
    bool IsDying() const override { return dying; }
    void DontCheckRequirementWhenDestroy() override { checkReqWhenDestroy = false; }
    bool ChecksRequirementWhenDestroyed() const { return checkReqWhenDestroy; }

    // The hint picture for a group of listCount cubes (boosters and toys keep theirs).
    void ChangeSprite(bool toBooster, int listCount);
    // Shows the picture "Sprites/Blocks/" + name after the drop delay, unless it is the one
    // shown or already asked for.
    void SpriteChangeAnim(const std::string& name);
    const std::string& SpriteName() const { return spriteName; }
    platform::SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer.get(); }

    platform::GameObject* GetGameObject() const override { return gameObject(); }
    platform::Component* AsComponent() override { return this; }

    void OnEnable() override;
    void OnDestroy() override;

  protected:
    int row = 0;
    int column = 0;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    std::string spriteName;
    bool dying = false;
    bool checkReqWhenDestroy = true;

  private:
    platform::Routine _ChangePosition(platform::Vec3 target, ChangePositionType changeType,
                                      float delay);
    platform::Routine _CheckForToy();
    platform::Routine _Destroy(float preBurstDelay, float postBurstDelay, bool isCreatingBooster);
    platform::Routine _SpriteChangeAnim(std::string name, float delay);
    void LeaveToyList();
};

// The last part of a sprite's resource path ("Sprites/Blocks/Block#2" -> "Block#2").
std::string SpriteNameOf(const std::string& path);

}  // namespace bonbrio
