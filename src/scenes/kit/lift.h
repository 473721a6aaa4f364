#pragma once
// A widget lifted in front of everything (a lesson's box or button over its dimming) and put
// back where it stood.

#include "platform/core/game_object.h"
#include "platform/core/life.h"
#include "platform/core/math.h"

namespace bonbrio::kit {

// Where a widget stood: its parent, its place among the siblings, its rectangle's anchoring.
struct WidgetPlace {
    platform::Ref<platform::GameObject> parent;
    int sibling = -1;
    platform::Vec2 anchorMin, anchorMax, anchoredPosition;
};

// Moves `o` under `front`, last of its children, where the player sees it now, and keeps in
// `place` where it stood; a widget already under `front` only comes last.
void LiftToFront(platform::GameObject* o, platform::GameObject* front, WidgetPlace& place);

// Back where `place` says it stood; `place` is forgotten. A widget never lifted stays.
void PutBack(platform::GameObject* o, WidgetPlace& place);

}  // namespace bonbrio::kit
