/*
 * Puts pictures on world objects, makes children that show them, and attaches clips. SpriteChild
 * creates the object and leaves the picture to AddSprite, then applies the options to the renderer
 * it gets back.
 */
#include "scenes/kit/sprites.h"

#include <utility>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace bonbrio::kit {

using platform::GameObject;

platform::SpriteRenderer* AddSprite(GameObject* o, const std::string& picture,
                                    platform::Vec2 size) {
    auto* renderer = o->AddComponent<platform::SpriteRenderer>();
    if (!picture.empty())
        renderer->sprite = platform::GetResources().LoadSprite(picture);
    renderer->size = size;
    return renderer;
}

GameObject* SpriteChild(GameObject* parent, const std::string& name, const std::string& picture,
                        platform::Vec2 size, const SpriteOptions& options) {
    GameObject* o = parent->world().CreateObject(name, parent);
    o->SetLocalPosition(options.local);
    platform::SpriteRenderer* renderer = AddSprite(o, picture, size);
    renderer->color = options.color;
    renderer->sortingOrder = options.order;
    // Set last, so a child that starts hidden already has its position, picture and colour when it
    // is first shown.
    o->SetActive(options.active);
    return o;
}

std::string Indexed(const std::string& base, int index) {
    return base + std::to_string(index);
}

void PlayWhenShown(GameObject* o, platform::AnimationClip clip) {
    // The name is copied out first because the clip is moved in the same call, and its name could
    // be gone before the other argument is read.
    std::string name = clip.name;
    o->AddComponent<platform::Animator>()->AddState(std::move(name), std::move(clip));
}

}  // namespace bonbrio::kit
