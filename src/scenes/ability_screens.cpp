/*
 * Builds what the player sees of the five abilities: the box row, hint cards, colour picker,
 * unlock notice, shop and the effects. BuildAbilityScreens creates the AbilityController first,
 * then each builder stores the objects it makes in the controller's fields and points its buttons
 * at the controller's methods. Screens, cards and markers that depend on the game's state start
 * inactive, for the controller to show. The effects are registered as templates by name and are
 * built when one is asked for. An ability's number is its place in every array here, so all of
 * them must keep the same order.
 */
#include "scenes/ability_screens.h"

#include <array>
#include <utility>

#include "abilities/ability_controller.h"
#include "board/constants.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::Color;
using platform::FloatKey;
using platform::GameObject;
using platform::KeyCurve;
using platform::Ref;
using platform::Resources;
using platform::Vec2;
using platform::Vec3;
using platform::World;

using kit::Anchor;
using kit::UiButton;
using kit::UiImage;
using kit::UiObject;
using kit::UiText;
using kit::Uniform;

namespace {

// Taken from the controller, whose arrays are filled by this index. kLooks needs one row for each
// ability, and the row of boxes is laid out for five.
constexpr int kAbilities = AbilityController::kAbilityCount;

using kit::kGold;
using kit::kInk;
using kit::kPinkDeep;

struct AbilityLook {
    const char* title;
    const char* icon;
    const char* hint;  // while it waits for its tap
    const char* sale;  // in the shop
};

// In AbilityType order.
const std::array<AbilityLook, kAbilities> kLooks{{
    {"Bubble Gum", "bubble-gum", "Tap a block to pop it!", "Pops any single block"},
    {"Gummy Bear", "gummy-bear", "Tap a block to eat its row!", "Eats a whole row of blocks"},
    {"Candy Cane", "candy-cane", "Tap a block to blast its column!",
     "Blasts a whole column of blocks"},
    {"Rainbow Lollipop", "rainbow-lollipop", "Tap a block to clear its color!",
     "Clears every block of one color"},
    {"Candy Dye", "candy-dye", "Tap a cube to change its color!", "Changes the color of a cube"},
}};

std::string Icon(int k) {
    // Ability 0 gives "Sprites/Abilities/icon-bubble-gum". The index is not checked, so k must be
    // a valid ability number.
    return std::string("Sprites/Abilities/icon-") + kLooks[static_cast<std::size_t>(k)].icon;
}

// Images of an effect start out of sight; their animation shows them.
platform::Image* Unseen(platform::Image* image) {
    // Alpha 0 rather than inactive: the object stays live, and the opacity track of a clip can
    // bring it in.
    image->color.a = 0;
    return image;
}

// ---- Effects --------------------------------------------------------------------------------

// Bubble Gum: a gum ball that flies to the cube, swells over it and bursts as it goes.
GameObject* BubbleGumEffect(World&, GameObject* parent) {
    // The clip finds its parts by the names given here, so a renamed child has to be renamed in
    // the tracks too.
    GameObject* o = UiObject(parent, templates::kBubbleGumEffect, {0, 0}, {200, 200});
    UiImage(o, "Bubble", "Sprites/Abilities/effect-gum-bubble", {0, 0}, {200, 200});
    Unseen(UiImage(o, "Splat", "Sprites/Abilities/effect-gum-splat", {0, 0}, {240, 240}));
    // The cube under it starts to fade at 1.3 s.
    AnimationClip clip("animation", Constants::AbilityGumAnimationDuration);
    // The ball grows slightly for 1 s, swells from 0.55 to 1.25 by 1.28 s and is gone at 1.32 s.
    // The splat fades in over the same 0.04 s, so one seems to turn into the other, and it has
    // faded out by 1.6 s.
    clip.Scale("Bubble", {{0, Uniform(0.45f)},
                          {1.0f, Uniform(0.55f), KeyCurve::Smooth},
                          {1.28f, Uniform(1.25f)}})
        .Opacity("Bubble", {{0, 1}, {1.28f, 1}, {1.32f, 0}})
        .Scale("Splat", {{0, Uniform(0.5f)}, {1.28f, Uniform(0.5f)}, {1.5f, Uniform(1.2f)}})
        .Opacity("Splat", {{0, 0}, {1.28f, 0}, {1.32f, 1}, {1.6f, 0}});
    kit::PlayWhenShown(o, std::move(clip));
    return o;
}

// Gummy Bear: stands at the left end of the row with his mouth at its height and chomps as the
// row slides in.
GameObject* GummyBearEffect(World&, GameObject* parent) {
    GameObject* o = UiObject(parent, templates::kGummyBearEffect, {0, 0}, {260, 260});
    // The controller puts the effect 150 below the row, at the canvas's left edge.
    GameObject* bear = UiObject(o, "Bear", {90, 142}, {260, 260});
    UiImage(bear, "Closed", "Sprites/Abilities/effect-gummy-bear", {0, 0}, {260, 260});
    // Both pictures lie exactly on each other, and the opacity tracks swap them. They hang under
    // "Bear" so that its scale and position move them as one.
    Unseen(UiImage(bear, "Chomp", "Sprites/Abilities/effect-gummy-bear-chomp", {0, 0}, {260, 260}));
    constexpr float end = Constants::AbilityBearAnimationDuration;
    std::vector<FloatKey> closed{{0, 1}}, chomp{{0, 0}};
    std::vector<platform::VectorKey> bounce{{0, Uniform(0.6f)}, {1.0f, Uniform(1.0f)}};
    // Eight beats 0.16 s apart, from 1.0 s to 2.12 s. Even beats open the mouth and odd ones close
    // it, which makes four chomps and ends on a closed mouth.
    for (int i = 0; i < 8; ++i) {
        const float t = 1.0f + 0.16f * static_cast<float>(i);
        const bool open = i % 2 == 0;
        // The two tracks get opposite values at the same moment, and the stepped keys switch the
        // pictures without a cross-fade.
        closed.push_back({t, open ? 0.0f : 1.0f, KeyCurve::Stepped});
        chomp.push_back({t, open ? 1.0f : 0.0f, KeyCurve::Stepped});
        // The body reacts 0.08 s after the mouth, halfway to the next beat: it stretches to 1.08
        // when open and shrinks to 0.97 when closed. The last of these keys falls at 2.2 s, when
        // the bear starts to leave.
        bounce.push_back({t + 0.08f, Uniform(open ? 1.08f : 0.97f), KeyCurve::Smooth});
    }
    closed.push_back({2.28f, 1});
    chomp.push_back({2.28f, 0});
    AnimationClip clip("animation", end);
    // The bear stands still until 2.2 s and then slides 170 to the left, from 90 to -80, by the
    // clip's end. The duration constant must therefore stay above 2.28 s, the last key of the
    // mouth.
    clip.Opacity("Bear/Closed", std::move(closed))
        .Opacity("Bear/Chomp", std::move(chomp))
        .Scale("Bear", std::move(bounce))
        .Position("Bear", {{0, {90, 142, 0}}, {2.2f, {90, 142, 0}}, {end, {-80, 142, 0}}});
    kit::PlayWhenShown(o, std::move(clip));
    return o;
}

// Candy Cane: swings into place over the column's top cell, then sweeps down it.
GameObject* CandyCaneEffect(World&, GameObject* parent) {
    GameObject* o = UiObject(parent, templates::kCandyCaneEffect, {0, 0}, {110, 440});
    // The glow hangs 40 lower than the cane and is larger on both sides, so it shows around it.
    Unseen(UiImage(o, "Glow", "Sprites/Effects/soft-glow", {0, -40}, {260, 520}));
    UiImage(o, "Cane", "Sprites/Abilities/effect-candy-cane", {0, 0}, {110, 440});
    constexpr float end = Constants::AbilityCaneAnimationDuration;
    AnimationClip clip("animation", end);
    // In the first second the cane turns from -40 degrees to upright and grows from half to full
    // size. The glow comes up around that moment and holds at 0.8 until 2.0 s. There is no
    // position track: the clip turns, scales and fades, and the way down the column has to come
    // from moving the whole effect.
    clip.Rotation("Cane", {{0, -40}, {1.0f, 0, KeyCurve::Smooth}})
        .Scale("Cane", {{0, Uniform(0.5f)}, {1.0f, Uniform(1.0f), KeyCurve::Smooth}})
        .Opacity("Cane", {{0, 1}, {2.1f, 1}, {end, 0}})
        .Opacity("Glow", {{0, 0}, {0.9f, 0}, {1.1f, 0.8f}, {2.0f, 0.8f}, {end, 0}});
    kit::PlayWhenShown(o, std::move(clip));
    return o;
}

// Rainbow Lollipop: spins on its way, then bursts in the tapped colour (one animation per
// colour, named as the controller asks for it).
GameObject* RainbowLollipopEffect(World&, GameObject* parent) {
    GameObject* o = UiObject(parent, templates::kRainbowLollipopEffect, {0, 0}, {220, 220});
    // These are clip names the controller looks up, so spelling and capitals matter. Their order
    // must match the numbered swirl sprites. Place 2 is PINK here, while the candy dye's list
    // calls it Red.
    const char* const names[] = {"YELLOW", "BLUE", "PINK", "GREEN", "PURPLE", "ORANGE"};
    // All six swirls exist from the start, unseen; the burst clip of a colour fades in its own
    // swirl and leaves the other five hidden.
    for (int c = 0; c < 6; ++c)
        Unseen(UiImage(o, "Swirl" + std::to_string(c), kit::Indexed("Sprites/Effects/swirl#", c),
                       {0, 0}, {420, 420}));
    Unseen(UiImage(o, "Ring", "Sprites/Effects/ring-burst", {0, 0}, {520, 520}));
    UiImage(o, "Lollipop", "Sprites/Abilities/icon-rainbow-lollipop", {0, 0}, {200, 200});
    auto* player = o->AddComponent<platform::AnimationPlayer>();
    AnimationClip spin("spin", 1.0f, true);
    // A full turn ends where it began, so the loop shows no jump.
    spin.Rotation("Lollipop", {{0, 0}, {1.0f, -360}});
    player->AddClip(std::move(spin));
    // From 1.0 s on (queued by the controller): the colour swirls out and the cubes burst at
    // 1.8 s; the effect is gone at 2.7 s.
    for (int c = 0; c < 6; ++c) {
        const std::string swirl = "Swirl" + std::to_string(c);
        // Key times count from the start of the burst, 1 s into the effect. The ring's key at 0.8
        // is thus the 1.8 s at which the cubes burst, and the clip's 1.7 s end at 2.7 s.
        AnimationClip burst(names[c], 1.7f);
        burst
            .Scale(
                "Lollipop",
                {{0, Uniform(1)}, {0.6f, Uniform(1.3f), KeyCurve::Smooth}, {1.0f, Uniform(0.4f)}})
            .Opacity("Lollipop", {{0, 1}, {0.8f, 1}, {1.0f, 0}})
            .Rotation(swirl, {{0, 0}, {1.7f, 300}})
            .Scale(swirl, {{0, Uniform(0.2f)},
                           {0.8f, Uniform(1.1f), KeyCurve::Smooth},
                           {1.7f, Uniform(1.4f)}})
            .Opacity(swirl, {{0, 0}, {0.3f, 1}, {1.2f, 1}, {1.7f, 0}})
            .Scale("Ring", {{0, Uniform(0.2f)}, {0.75f, Uniform(0.2f)}, {1.3f, Uniform(1.3f)}})
            .Opacity("Ring", {{0, 0}, {0.75f, 0}, {0.8f, 1}, {1.4f, 0}});
        player->AddClip(std::move(burst));
    }
    // Started directly instead of through PlayWhenShown, because the controller queues the burst
    // behind the spin on this same player.
    player->SetAnimation(1, "spin", true);
    return o;
}

// Candy Dye: the bottle tips over the cube and drips the picked colour on it (one animation
// per colour); the cube takes the colour at 3.55 s.
GameObject* CandyDyeEffect(World&, GameObject* parent) {
    GameObject* o = UiObject(parent, templates::kCandyDyeEffect, {0, 0}, {200, 200});
    // The controller's names for the dye clips, in the same order as the numbered splash and drop
    // sprites. They differ from the lollipop's names in their capitals and at place 2, so the two
    // lists can't be shared.
    const char* const names[] = {"Yellow", "Blue", "Red", "Green", "Purple", "Orange"};
    // The cube lies 50 left of and below the effect; tipped over, the bottle's nozzle points
    // down at it from a little above.
    constexpr Vec3 nozzle{-41, 0, 0};
    // A drop therefore travels 9 to the left and 50 down.
    constexpr Vec3 cube{-50, -50, 0};
    for (int c = 0; c < 6; ++c)
        Unseen(UiImage(o, "Splash" + std::to_string(c), kit::Indexed("Sprites/Effects/pop#", c),
                       cube.xy(), {130, 130}));
    UiImage(o, "Bottle", "Sprites/Abilities/icon-candy-dye", {20, 40}, {180, 180});
    for (int c = 0; c < 6; ++c)
        Unseen(UiImage(o, "Drop" + std::to_string(c),
                       kit::Indexed("Sprites/Abilities/dye-drop#", c), nozzle.xy(), {40, 60}));
    auto* player = o->AddComponent<platform::AnimationPlayer>();
    constexpr float end = Constants::AbilityToppingAnimationDuration;
    for (int c = 0; c < 6; ++c) {
        const std::string drop = "Drop" + std::to_string(c);
        const std::string splash = "Splash" + std::to_string(c);
        // Three drips from the nozzle onto the cube.
        std::vector<platform::VectorKey> fall{{0, nozzle}};
        // The drop starts invisible, since it already lies at the nozzle while the bottle is still
        // upright.
        std::vector<FloatKey> seen{{0, 0}};
        // The drip at 1.3 s leaves the nozzle then, is fully visible at 1.35 s, starts to fade at
        // 1.7 s and is gone when it lands at 1.75 s. Key times must keep rising, so two drips have
        // to lie more than 0.45 s apart.
        for (float at : {1.3f, 2.1f, 2.9f}) {
            // The stepped key puts the drop back at the nozzle in one jump while it is invisible;
            // a gradual change would pull it slowly upwards.
            fall.push_back({at, nozzle, KeyCurve::Stepped});
            fall.push_back({at + 0.45f, cube});
            seen.push_back({at, 0, KeyCurve::Stepped});
            seen.push_back({at + 0.05f, 1});
            seen.push_back({at + 0.4f, 1});
            seen.push_back({at + 0.45f, 0});
        }
        AnimationClip clip(names[c], end);
        // The bottle is tipped by 125 degrees from 1.25 s to 3.3 s, so all three drips, at 1.3,
        // 2.1 and 2.9 s, leave it while it is tipped. The last one lands at 3.35 s, before the
        // splash appears at 3.5 s.
        clip.Rotation("Bottle", {{0, 0},
                                 {1.0f, 0},
                                 {1.25f, 125, KeyCurve::Smooth},
                                 {3.3f, 125},
                                 {3.55f, 0, KeyCurve::Smooth}})
            .Opacity("Bottle", {{0, 1}, {3.4f, 1}, {end, 0}})
            .Position(drop, std::move(fall))
            .Opacity(drop, std::move(seen))
            .Scale(splash, {{0, Uniform(0.3f)}, {3.5f, Uniform(0.3f)}, {end, Uniform(1.1f)}})
            .Opacity(splash, {{0, 0}, {3.5f, 0}, {3.55f, 1}, {end, 0}});
        // The clips are added but none is started, since the one to play depends on the picked
        // colour.
        player->AddClip(std::move(clip));
    }
    return o;
}

// ---- The boxes ------------------------------------------------------------------------------

// The row sits under the board, right of the character, clear of a phone's banner along the
// bottom edge.
const Anchor kBottom = Anchor::Point(0.5f, 0);
// BuildHints places its cards from this point too, so the hints follow when the row is moved.
constexpr Vec2 kRowAt{165, 235};
// The step is 8 wider than a box, which is the gap between neighbours.
constexpr float kBoxStep = 144;
constexpr float kBoxSize = 136;

void BuildBoxes(GameObject* canvas, AbilityController* abilities) {
    // The button callbacks keep this reference and test it before each call, so a tap after the
    // controller is gone does nothing.
    Ref<AbilityController> controller(abilities);
    GameObject* row =
        UiObject(canvas, "AbilityButtons", kRowAt, {kBoxStep * kAbilities, 170}, kBottom);
    for (int k = 0; k < kAbilities; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Subtracting the middle index centres the row: boxes 0 to 4 land at -288, -144, 0, 144
        // and 288. The 2 fits five abilities and must change with their number.
        const float x = (static_cast<float>(k) - 2) * kBoxStep;
        platform::Button* button = UiButton(row, "ButtonAbility", "Sprites/Abilities/box-unlocked",
                                            {x, 0}, {kBoxSize, kBoxSize}, [controller, k] {
                                                if (controller)
                                                    controller->ButtonAbility(k);
                                            });
        GameObject* box = button->gameObject();
        abilities->abilityBoxImages[i] = box->GetComponent<platform::Image>();

        GameObject* selected =
            UiImage(box, "Selected", "Sprites/Abilities/box-selected", {0, 0}, {170, 170})
                ->gameObject();
        AnimationClip pulse("pulse", 0.9f, true);
        // The empty path means the object that plays the clip, here the frame itself. The first
        // and last scale are equal, so the loop has no jump.
        pulse.Scale("", {{0, Uniform(0.96f), KeyCurve::Smooth},
                         {0.45f, Uniform(1.06f), KeyCurve::Smooth},
                         {0.9f, Uniform(0.96f)}});
        kit::PlayWhenShown(selected, std::move(pulse));
        // The pulse is tied to being shown, so the controller just has to activate the frame to
        // mark a box.
        selected->SetActive(false);
        abilities->abilityBoxSelectAnimations[i] = selected;

        UiImage(box, "Icon", Icon(k), {0, 6}, {100, 100});
        // The lock and the count badge sit in nearly the same corner, at (40, -40) and (44, -44),
        // and would overlap if both were shown. Both are active as built; the controller receives
        // them so that it can switch them.
        GameObject* lock =
            UiImage(box, "Lock", "Sprites/UI/lock", {40, -40}, {66, 66})->gameObject();
        abilities->abilityLockImages[i] = lock;
        GameObject* badge =
            UiImage(box, "CountBadge", "Sprites/Abilities/count-badge", {44, -44}, {60, 60})
                ->gameObject();
        abilities->abilityCountBadges[i] = badge;
        abilities->abilityCountTexts[i] = UiText(badge, "Count", "0", {0, 2}, {80, 60}, {34});
    }
}

// The card that tells what to do with the selected ability, over the row.
void BuildHints(GameObject* canvas, AbilityController* abilities) {
    // All cards lie at the same spot, 185 above the row's anchor point, so no more than one should
    // be active at a time.
    for (int k = 0; k < kAbilities; ++k) {
        const AbilityLook& look = kLooks[static_cast<std::size_t>(k)];
        GameObject* card =
            UiImage(canvas, "AbilityInfo" + std::to_string(k), "Sprites/Abilities/hint-card",
                    {kRowAt.x, kRowAt.y + 185}, {760, 190}, kBottom)
                ->gameObject();
        UiImage(card, "Icon", Icon(k), {-281, 5}, {112, 112});
        UiText(card, "Title", look.title, {70, 36}, {520, 64}, {50, kGold});
        UiText(card, "Hint", look.hint, {70, -30}, {540, 56},
               {.fontSize = 34, .color = kInk, .outlined = false});
        AnimationClip bob("bob", 1.6f, true);
        // These are full positions, not offsets: the icon rises 8 from its place at (-281, 5) and
        // returns. If the icon is moved above, these keys must move with it, or it jumps when the
        // card is shown.
        bob.Position("Icon", {{0, {-281, 5, 0}, KeyCurve::Smooth},
                              {0.8f, {-281, 13, 0}, KeyCurve::Smooth},
                              {1.6f, {-281, 5, 0}}});
        kit::PlayWhenShown(card, std::move(bob));
        card->SetActive(false);
        abilities->abilityOverlayInfoScreens[static_cast<std::size_t>(k)] = card;
    }
}

// Candy Dye's picker: six colours over the row, rising from below; the board stays in view
// but takes no tap until a colour is picked or the picker closed.
void BuildColorPicker(GameObject* canvas, AbilityController* abilities) {
    Ref<AbilityController> controller(abilities);
    GameObject* screen =
        UiObject(canvas, "AbilityColorSelectScreen", {0, 0}, {0, 0}, Anchor::Stretch());
    // Reaches past the canvas by the rise, so nothing shows through while it slides.
    platform::Image* blocker =
        UiImage(screen, "Blocker", "", {0, 0}, {0, 700}, Anchor::Stretch(), true);
    blocker->color = Color::Black().WithAlpha(0.2f);
    // Over the row of boxes, which are not for use meanwhile.
    GameObject* panel =
        UiImage(screen, "Panel", "Sprites/Abilities/color-picker", {0, 245}, {1000, 450}, kBottom)
            ->gameObject();
    UiText(panel, "Title", "Pick a color!", {0, 128}, {800, 80}, {58, kGold});
    for (int c = 0; c < 6; ++c) {
        // Six places centred on 2.5: colours 0 to 5 land at -375, -225, -75, 75, 225 and 375.
        const float x = (static_cast<float>(c) - 2.5f) * 150;
        UiImage(panel, "Socket" + std::to_string(c), "Sprites/Abilities/color-socket", {x, -20},
                {144, 144});
        // The number that selects the block picture is also the one sent to the controller, so the
        // sprites must be in the controller's colour order. The button is 32 smaller than its
        // socket, which leaves a rim of 16 all round.
        UiButton(panel, "ButtonAbilityColorSelect", kit::Indexed("Sprites/Blocks/Block#", c),
                 {x, -20}, {112, 112}, [controller, c] {
                     if (controller)
                         controller->ButtonAbilityColorSelect(c);
                 });
    }
    UiButton(panel, "ButtonAbilityColorSelectClose", "Sprites/UI/button-close", {450, 185},
             {110, 110}, [controller] {
                 if (controller)
                     controller->ButtonAbilityColorSelectClose();
             });
    screen->SetActive(false);
    abilities->abilityColorSelectScreen = screen;
}

// A locked ability's box tells when it unlocks.
void BuildUnlockInfo(GameObject* canvas, AbilityController* abilities) {
    Ref<AbilityController> controller(abilities);
    // Shared by the OK button and the corner cross, so both ways out do the same.
    auto close = [controller] {
        if (controller)
            controller->ButtonUnlockAbilityInfoClose();
    };
    const auto [screen, panel] = kit::UiPanel(
        canvas, "UnlockAbilityInfoScreen",
        {"Sprites/UI/overlay", "Sprites/UI/panel-small", {820, 540}, {0, 0}, kit::Dimming::Always});
    // Everything else lies on the screen itself, so the text's parent is the pop-up.
    UiImage(screen, "Lock", "Sprites/UI/lock", {0, 130}, {150, 150});
    // Left empty because the message depends on the tapped ability; the controller writes it
    // through this field.
    abilities->unlockAbilityInfoText =
        UiText(screen, "UnlockAbilityInfoText", "", {0, -10}, {720, 110}, {54, kPinkDeep});
    UiButton(screen, "ButtonUnlockAbilityInfoClose", "Sprites/UI/button-green", {0, -150},
             {300, 120}, close, "OK");
    UiButton(screen, "ButtonUnlockAbilityInfoClose", "Sprites/UI/button-close", {350, 220},
             {110, 110}, close);
    screen->SetActive(false);
}

// The shop of one ability: three uses for coins, one for videos, and the coin store.
void BuildShop(GameObject* canvas, AbilityController* abilities) {
    Ref<AbilityController> controller(abilities);
    // Turns a controller method into a button callback, so the buttons below name just their
    // handler.
    auto call = [controller](void (AbilityController::*handler)()) {
        return kit::Calls(controller.get(), handler);
    };
    const auto [screen, panel] = kit::UiPanel(
        canvas, "MiniTransactionsScreen",
        {"Sprites/UI/overlay", "Sprites/UI/panel", {880, 1100}, {0, 0}, kit::Dimming::Always});
    UiImage(panel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 480}, {920, 230});

    GameObject* coins =
        UiImage(panel, "Coins", "Sprites/Map/coin-counter", {-170, 330}, {300, 92})->gameObject();
    abilities->coinText = UiText(coins, "CoinText", "0", {30, 2}, {200, 70}, {46});
    UiButton(panel, "ButtonMiniTransactionScreenIAP", "Sprites/UI/button-shop", {60, 330},
             {100, 100}, call(&AbilityController::ButtonMiniTransactionScreenIAP));

    // The five offers fill the same area of the panel and start hidden; the controller activates
    // the one being sold by its index. Price, video count and buttons exist once and are shared by
    // all five.
    for (int k = 0; k < kAbilities; ++k) {
        const AbilityLook& look = kLooks[static_cast<std::size_t>(k)];
        GameObject* offer =
            UiObject(panel, "MiniTransactionAbility" + std::to_string(k), {0, 0}, {880, 1100});
        // Lies on the panel's ribbon, whose centre is 14 lower.
        UiText(offer, "Title", look.title, {0, 494}, {640, 100}, {64});
        GameObject* light =
            UiImage(offer, "Spotlight", "Sprites/Abilities/shop-spotlight", {0, 110}, {440, 440})
                ->gameObject();
        AnimationClip turn("turn", 12.0f, true);
        // One full turn in 12 s ends at the starting angle, so the endless loop runs on smoothly.
        turn.Rotation("", {{0, 0}, {12.0f, 360}});
        kit::PlayWhenShown(light, std::move(turn));
        UiImage(offer, "Icon", Icon(k), {0, 110}, {250, 250});
        UiText(offer, "Sale", look.sale, {0, -120}, {760, 70},
               {.fontSize = 40, .color = kInk, .outlined = false});
        offer->SetActive(false);
        abilities->miniTransactionAbilities[static_cast<std::size_t>(k)] = offer;
    }

    platform::Button* buy =
        UiButton(panel, "ButtonMiniTransactionBuy", "Sprites/UI/button-green", {-150, -300},
                 {380, 150}, call(&AbilityController::ButtonMiniTransactionBuy));
    // Fixed text: it must agree with the number of uses the controller gives for coins, as "Get 1"
    // below must for videos. The price is a stand-by "0" that the controller overwrites.
    UiText(buy->gameObject(), "Amount", "Get 3", {0, 24}, {340, 60}, {48});
    UiImage(buy->gameObject(), "Coin", "Sprites/UI/coin", {-44, -30}, {50, 50});
    abilities->miniTransactionBuyPriceText =
        UiText(buy->gameObject(), "Price", "0", {20, -30}, {100, 50}, {42});

    platform::Button* video =
        UiButton(panel, "ButtonMiniTransactionsWatchVideo", "", {210, -290}, {170, 170},
                 call(&AbilityController::ButtonMiniTransactionsWatchVideo));
    // The button's own image stays as a 170 by 170 area but is made fully transparent, so what the
    // player sees is the child picture of the ability on sale.
    video->gameObject()->GetComponent<platform::Image>()->color = Color::Clear();
    for (int k = 0; k < kAbilities; ++k) {
        GameObject* image = UiImage(video->gameObject(), "Video" + std::to_string(k),
                                    std::string("Sprites/Abilities/video-") +
                                        kLooks[static_cast<std::size_t>(k)].icon,
                                    {0, 0}, {170, 170})
                                ->gameObject();
        image->SetActive(false);
        abilities->miniTransactionVideoButtonImages[static_cast<std::size_t>(k)] = image;
    }
    UiText(video->gameObject(), "Get1", "Get 1", {0, -110}, {200, 50}, {38, kInk});
    // "0/0" holds the place until the controller writes the videos watched and required.
    abilities->miniTransactionRVText =
        UiText(video->gameObject(), "RVCount", "0/0", {0, -158}, {200, 50}, {40, kGold});

    UiButton(panel, "ButtonMiniTransactionScreenX", "Sprites/UI/button-close", {390, 500},
             {120, 120}, call(&AbilityController::ButtonMiniTransactionScreenX));
    screen->SetActive(false);
    abilities->miniTransactionsScreen = screen;
}

}  // namespace

void RegisterAbilityTemplates(Resources& resources) {
    // Each function names its object with the same constant it is registered under. The controller
    // is given these names, not the objects, so registration has to come before the first effect
    // is created.
    resources.RegisterTemplate(templates::kBubbleGumEffect, &BubbleGumEffect);
    resources.RegisterTemplate(templates::kGummyBearEffect, &GummyBearEffect);
    resources.RegisterTemplate(templates::kCandyCaneEffect, &CandyCaneEffect);
    resources.RegisterTemplate(templates::kRainbowLollipopEffect, &RainbowLollipopEffect);
    resources.RegisterTemplate(templates::kCandyDyeEffect, &CandyDyeEffect);
}

void BuildAbilityScreens(World& world, GameObject* canvas) {
    // The controller must exist before the builders run, because they write straight into its
    // fields and don't check the pointer.
    auto* abilities = world.CreateObject("AbilityController")->AddComponent<AbilityController>();
    // In the same order as kLooks, from Bubble Gum to Candy Dye; swapping two entries would play
    // another ability's effect.
    abilities->abilityAnimationTemplates = {
        templates::kBubbleGumEffect, templates::kGummyBearEffect, templates::kCandyCaneEffect,
        templates::kRainbowLollipopEffect, templates::kCandyDyeEffect};
    platform::Resources& resources = platform::GetResources();
    // Both looks of a box are loaded up front. BuildBoxes gives all boxes the unlocked one and
    // hands over their images, so the controller can set the look that fits.
    abilities->abilityLockedBoxSprite = resources.LoadSprite("Sprites/Abilities/box-locked");
    abilities->abilityUnlockedBoxSprite = resources.LoadSprite("Sprites/Abilities/box-unlocked");

    // The board shows through the dimming: it still takes the ability's tap.
    platform::Image* overlay =
        UiImage(canvas, "AbilityOverlay", "Sprites/UI/overlay", {0, 0}, {0, 0}, Anchor::Stretch());
    overlay->color = Color::Black().WithAlpha(0.35f);
    overlay->gameObject()->SetActive(false);
    abilities->abilityOverlay = overlay->gameObject();

    // The colour picker has to lie over the row of boxes, so it is built after them, and the
    // pop-ups follow.
    BuildBoxes(canvas, abilities);
    BuildHints(canvas, abilities);
    BuildColorPicker(canvas, abilities);
    BuildUnlockInfo(canvas, abilities);
    BuildShop(canvas, abilities);
}

}  // namespace bonbrio::scenes
