#include "obstacles/color_changing_block.h"

#include "board/block_catalogue.h"
#include "board/level_layout.h"
#include "platform/core/world.h"

namespace bonbrio {

void ColorChangingBlock::ChangeColor() {
    if (shineSkeletonAnimation)
        shineSkeletonAnimation->SetAnimation(0, "animation", false);
    const LevelLayout* lm = LevelLayout::Instance();
    if (!lm)
        return;
    const std::vector<int>& codes = lm->ColorChangingList();
    // A level that lists no code, or a code that is no colour-changing cube, keeps the colour.
    if (codes.empty())
        return;
    const int code = codes[world().random().Range(0, static_cast<int>(codes.size()))];
    if (!IsColorChangingCode(code))
        return;
    generalTypeCode = code;
    type = static_cast<ShapeType>(code - 50);
}

}  // namespace bonbrio
