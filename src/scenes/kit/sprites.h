#pragma once
// World sprites of scene content: a picture on an object, a child that shows one, and a clip
// that plays whenever its object is shown. Pictures are resource paths ("Sprites/Blocks/Bomb");
// sizes are world units before the object's scale.

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace bonbrio::kit {

// Adds the renderer that draws `picture` at `size`. An empty picture leaves it blank, for a
// renderer whose picture is set later (an animation's frames, a layer that changes).
platform::SpriteRenderer* AddSprite(platform::GameObject* o, const std::string& picture,
                                    platform::Vec2 size);

struct SpriteOptions {
    platform::Vec3 local{};  // position in the parent; z is depth (smaller is nearer)
    platform::Color color = platform::Color::White();
    int order = 0;  // among sprites at the same depth
    bool active = true;
};

// A child of `parent` named `name` that shows `picture`.
platform::GameObject* SpriteChild(platform::GameObject* parent, const std::string& name,
                                  const std::string& picture, platform::Vec2 size,
                                  const SpriteOptions& options = {});

// The picture of a numbered family: "Sprites/Effects/pop#" and 2 give "Sprites/Effects/pop#2".
std::string Indexed(const std::string& base, int index);

// A scale that grows a flat picture evenly, its depth left alone.
inline platform::Vec3 Uniform(float s) {
    return {s, s, 1};
}

// Plays `clip` once from the moment its object is shown, each time it is shown.
void PlayWhenShown(platform::GameObject* o, platform::AnimationClip clip);

}  // namespace bonbrio::kit
