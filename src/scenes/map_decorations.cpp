/*
 * Builds the map's moving ornaments as small object trees: a sized root, stretched pictures as its
 * children, and a component that moves them. The mill's sails get MillRotate, while characters and
 * birds carry an AnimationPlayer with a clip made here. The clips address children by object name,
 * so a child and its track must be renamed together.
 */
#include "scenes/map_decorations.h"

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/decorations.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::GameObject;
using platform::KeyCurve;
using platform::Vec2;

namespace {

constexpr Vec2 kMillSize{230, 345};  // the tower's 256 x 384 view box
constexpr Vec2 kCharacterSize{210, 240};
constexpr Vec2 kBirdSize{150, 112};
constexpr float kFlapSeconds = 0.32f;

// A hop with a squash on landing, a wiggle and a blink.
AnimationClip Twitch();

}  // namespace

GameObject* AddMill(GameObject* map, const std::string& name, Vec2 at, kit::Anchor anchor) {
    GameObject* mill = kit::UiObject(map, name, at, kMillSize, anchor);
    kit::UiImage(mill, "Tower", "Sprites/Map/mill-tower", {0, 0}, {0, 0}, kit::Anchor::Stretch());
    // The sails' centre sits on the tower's hub, 78 of the 384 view-box units from the top.
    const float hubY = kMillSize.y / 2 - kMillSize.y * 78 / 384;
    // hubY is 172.5 - 70.1, about 102 units above the mill's middle. The sails are 345 units
    // square, wider than the 230-unit tower, and come after it so they draw in front.
    GameObject* sails = kit::UiImage(mill, "Sails", "Sprites/Map/mill-sails", {0, hubY},
                                     {kMillSize.x * 1.5f, kMillSize.x * 1.5f})
                            ->gameObject();
    sails->AddComponent<MillRotate>();
    return mill;
}

namespace {

AnimationClip Twitch() {
    AnimationClip clip("animation", 0.7f);
    // The empty path means the object that holds the player. Scale and rotation both end on their
    // starting values, so the character rests unchanged after the clip.
    clip.Scale("", {{0, {1, 1, 1}},
                    {0.12f, {1.08f, 0.9f, 1}, KeyCurve::Smooth},
                    {0.3f, {0.94f, 1.08f, 1}, KeyCurve::Smooth},
                    {0.48f, {1.04f, 0.96f, 1}, KeyCurve::Smooth},
                    {0.7f, {1, 1, 1}}});
    clip.Rotation("", {{0, 0},
                       {0.18f, -5, KeyCurve::Smooth},
                       {0.36f, 5, KeyCurve::Smooth},
                       {0.54f, -2, KeyCurve::Smooth},
                       {0.7f, 0}});
    // Stepped keys hold their value until the next one, so the closed-eyes picture shows from 0.3
    // to 0.45 seconds with no fade.
    clip.Opacity(
        "Blink",
        {{0, 0, KeyCurve::Stepped}, {0.3f, 1, KeyCurve::Stepped}, {0.45f, 0, KeyCurve::Stepped}});
    return clip;
}

}  // namespace

GameObject* AddCharacter(GameObject* map, const std::string& name, const std::string& picture,
                         Vec2 at, kit::Anchor anchor) {
    GameObject* o = kit::UiObject(map, name, at, kCharacterSize, anchor);
    // Squashes and wiggles about its feet.
    if (auto* rect = o->GetComponent<platform::RectTransform>())
        rect->SetPivot({0.5f, 0});
    kit::UiImage(o, "Body", picture, {0, 0}, {0, 0}, kit::Anchor::Stretch());
    platform::Image* blink =
        kit::UiImage(o, "Blink", picture + "-blink", {0, 0}, {0, 0}, kit::Anchor::Stretch());
    // Hidden from the start, because the clip sets this alpha only while it plays. The picture
    // must have a twin whose name ends in "-blink".
    blink->color.a = 0;
    // The clip is added but not started here, unlike the bird's flap.
    o->AddComponent<platform::AnimationPlayer>()->AddClip(Twitch());
    o->AddComponent<AnimRandomPlay>();
    return o;
}

GameObject* AddBird(GameObject* sky, bool blue) {
    const std::string colour = blue ? "blue" : "pink";
    GameObject* o = kit::UiObject(sky, blue ? "BirdBlue" : "BirdPink", {0, 0}, kBirdSize);
    platform::Image* up = kit::UiImage(o, "WingsUp", "Sprites/Map/bird-" + colour + "-1", {0, 0},
                                       {0, 0}, kit::Anchor::Stretch());
    platform::Image* down = kit::UiImage(o, "WingsDown", "Sprites/Map/bird-" + colour + "-2",
                                         {0, 0}, {0, 0}, kit::Anchor::Stretch());
    // Matches the flap's first keys, so just one wing picture shows even before the player's first
    // update.
    up->color.a = 1;
    down->color.a = 0;
    AnimationClip flap("flap", kFlapSeconds, true);
    // The wings-up picture shows for the first 0.16 seconds and the wings-down one for the next
    // 0.16. Each track's last key repeats its first, so the loop closes without a jump.
    flap.Opacity("WingsUp", {{0, 1, KeyCurve::Stepped},
                             {kFlapSeconds / 2, 0, KeyCurve::Stepped},
                             {kFlapSeconds, 1, KeyCurve::Stepped}});
    flap.Opacity("WingsDown", {{0, 0, KeyCurve::Stepped},
                               {kFlapSeconds / 2, 1, KeyCurve::Stepped},
                               {kFlapSeconds, 0, KeyCurve::Stepped}});
    auto* player = o->AddComponent<platform::AnimationPlayer>();
    player->AddClip(std::move(flap));
    player->SetAnimation(0, "flap", true);
    o->AddComponent<BirdMovement>()->isBlue = blue;
    return o;
}

}  // namespace bonbrio::scenes
