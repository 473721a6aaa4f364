/*
 * Makes a copy of a reward picture on the scene canvas and starts it on a curved path to the coin
 * button. Both objects must exist, because they are used unchecked. The function returns while the
 * copy is still moving.
 */
#include "rewards/reward_flight.h"

#include "platform/core/world.h"
#include "platform/tween/path.h"
#include "platform/tween/tween_manager.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/widgets.h"

namespace bonbrio {

platform::GameObject* FlyToCoinButton(platform::GameObject* picture, platform::GameObject* target,
                                      bool doubleMark) {
    platform::World& world = picture->world();
    platform::Canvas* canvas = kit::SceneCanvas(world);
    if (!canvas)
        return nullptr;
    platform::GameObject* canvasObject = canvas->gameObject();
    // In canvas units from its centre.
    const platform::Vec3 bow = canvasObject->TransformPoint(kit::DrawFlightBow(world.looks()));

    platform::GameObject* copy = kit::UiCopy(picture, canvasObject);
    if (doubleMark) {
        if (platform::GameObject* image = copy->Find("Image"))
            image->SetActive(false);
        if (platform::GameObject* mark = copy->Find("x2Text"))
            mark->SetActive(true);
    }
    copy->SetActive(true);
    // The bow point stands at both ends of the list to shape the curve; the flight itself runs
    // from the second point, the picture's place, to the third, the button. InQuad starts it
    // slowly and speeds it up.
    platform::Tweens()
        .MoveSpline(copy, platform::Path::Spline({bow, copy->position(), target->position(), bow}),
                    RewardFlightSeconds())
        .SetEase(platform::Ease::InQuad);
    return copy;
}

}  // namespace bonbrio
