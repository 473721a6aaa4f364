/*
 * Builds the candy wheel screen, the two star chest screens and the two map buttons that lead to
 * them. Layout is decided here and behaviour in the scripts: each builder stores the objects,
 * texts and clips a script needs in its fields and binds the buttons to its handlers.
 * BuildRewardScreens makes the wheel screen first, then the buttons, whose chest text carries the
 * chest script, and then the chest screens, which need that script. Later siblings cover earlier
 * ones, so the order of creation matters throughout. All three screens end up hidden, and the
 * caller gets the handles in a RewardScreens.
 */
#include "scenes/reward_screens.h"

#include <array>
#include <cmath>
#include <string>

#include "board/game_sounds.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/ui/canvas_group.h"
#include "presentation/sound_files.h"
#include "rewards/candy_wheel_script.h"
#include "rewards/candy_wheel_timer_script.h"
#include "rewards/chest_script.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::Color;
using platform::GameObject;
using platform::KeyCurve;
using platform::Ref;
using platform::Vec2;

using kit::Anchor;
using kit::UiButton;
using kit::UiImage;
using kit::UiObject;
using kit::UiText;
using kit::Uniform;

namespace {

using kit::kGold;
using kit::kInk;
using kit::kPinkDeep;

// The sounds of the turning wheel (air pulsing past its segments, looped) and of its running
// down (ticks that slow and settle).
constexpr const char* kSpinClip = "windMill";
constexpr const char* kSpinStoppingClip = "shuffle";

// The prizes as the wheel's artwork shows them, in WheelGift order.
struct GiftLook {
    const char* picture;
    const char* caption;
};
// One index k is used for this table, for kWheelGiftNames and for the cast to WheelGift, so the
// rows have to follow the enum. Swapping two rows would show one prize's picture under another
// prize's object name. If kWheelGiftCount grew without a new row here, the extra entries would
// hold null pointers.
const std::array<GiftLook, kWheelGiftCount> kGiftLooks{{
    {"Sprites/Abilities/icon-gummy-bear", "Gummy Bear"},
    {"Sprites/Abilities/icon-candy-dye", "Candy Dye"},
    {"Sprites/Boosters/start-colour-clearer", "Spiral Candy"},
    {"Sprites/Abilities/icon-rainbow-lollipop", "Rainbow Lollipop"},
    {"Sprites/Boosters/start-bomb", "Cola Bomb"},
    {"Sprites/Abilities/icon-candy-cane", "Candy Cane"},
    {"Sprites/Abilities/icon-bubble-gum", "Bubble Gum"},
    {"Sprites/UI/coin-stack", "Coins"},
}};

// The wheel, in canvas units of its panel. Its artwork (512 units across) has the segments' rim
// at 206 and the prizes at 138 from the centre, segment 0 at the top and the rest clockwise.
constexpr Vec2 kWheelAt{0, 60};
constexpr float kWheelSize = 820;
// Converts artwork units to canvas units: 820 / 512 is about 1.60, so the rim at 206 lies some 330
// units from the centre and the tip radius of 190 becomes about 304.
constexpr float kArtToWheel = kWheelSize / 512;
// The pointer's tip reaches in over the rim, a little outside the prize pictures.
constexpr float kTipRadius = 190 * kArtToWheel;
// Directly above the wheel's centre, at y = 60 + 236 * 1.60, about 438.
constexpr Vec2 kPointerAt{0, kWheelAt.y + 236 * kArtToWheel};
constexpr Vec2 kPointerSize{120, 150};
// With eight prizes a segment spans 45 degrees.
constexpr float kSegmentDegrees = 360.0f / kWheelGiftCount;

// Turns once every `seconds`, whenever shown.
void TurnWhenShown(GameObject* o, float seconds) {
    // The last key is a whole turn away from the first, so the picture looks the same at both and
    // the repeat shows no jump. The negative angle turns it clockwise.
    AnimationClip turn("turn", seconds, true);
    turn.Rotation("", {{0, 0}, {seconds, -360}});
    kit::PlayWhenShown(o, std::move(turn));
}

// A soft swell, whenever shown.
void PulseWhenShown(GameObject* o, float from, float to, float seconds) {
    AnimationClip pulse("pulse", seconds, true);
    // Starts and ends at the same scale with the peak half-way, so the repeats join smoothly. The
    // prize glow goes from 0.92 to 1.08 at 0.8 s and is back at 1.6 s.
    pulse.Scale("", {{0, Uniform(from), KeyCurve::Smooth},
                     {seconds / 2, Uniform(to), KeyCurve::Smooth},
                     {seconds, Uniform(from)}});
    kit::PlayWhenShown(o, std::move(pulse));
}

// One trigger per segment, named after its prize, covering the ring the pointer's tip sweeps:
// a box as wide as the segment's chord there, so at the tip's distance the boxes meet edge to
// edge and the tip lies in exactly one of them.
void AddSegments(GameObject* wheel) {
    // Worked for eight prizes: the half angle is 22.5 degrees and the tip radius about 304, so a
    // box is about 233 wide and reaches from about 269 to 316 from the centre.
    const float halfAngle = kSegmentDegrees / 2 * platform::kDegToRad;
    const float halfWidth = kTipRadius * std::sin(halfAngle);
    // On the border between two segments the tip is half an angle off a box's middle line, and
    // there it reaches only cos(22.5) of its radius along that line, about 281. The box has to
    // start below that or the tip would drop out near the borders; the 12 units are spare room on
    // either side.
    const float inner = kTipRadius * std::cos(halfAngle) - 12;
    const float outer = kTipRadius + 12;
    const float middle = (inner + outer) / 2;
    for (int k = 0; k < kWheelGiftCount; ++k) {
        // Angles count from the right, anticlockwise, so 90 is the top and subtracting goes
        // clockwise. Segment 0 sits at 90 degrees and segment 2 at 0, on the wheel's right.
        const float degrees = 90 - kSegmentDegrees * static_cast<float>(k);
        const float radians = degrees * platform::kDegToRad;
        // The boxes are children of the wheel, so they turn with it and pass under the pointer,
        // which stays put.
        GameObject* segment =
            UiObject(wheel, std::string(kWheelGiftNames[static_cast<std::size_t>(k)]),
                     {middle * std::cos(radians), middle * std::sin(radians)},
                     {2 * halfWidth, outer - inner});
        // Turns the box so that its width lies along the rim. Segment 0 needs no turn and segment
        // 2 gets -90.
        segment->SetLocalRotation(degrees - 90);
        auto* box = segment->AddComponent<platform::BoxCollider2D>();
        box->size = {2 * halfWidth, outer - inner};
        box->isTrigger = true;
    }
}

// A picture of a prize on the prize panel: the picture ("Image"), its name, and the double
// mark ("x2Text") its flying copy shows when it was doubled.
GameObject* Gift(GameObject* panel, int k, CandyWheelScript* wheel) {
    const GiftLook& look = kGiftLooks[static_cast<std::size_t>(k)];
    GameObject* g = UiObject(panel, std::string(kWheelGiftNames[static_cast<std::size_t>(k)]),
                             {0, 60}, {300, 300});
    g->AddComponent<platform::CanvasGroup>();
    UiImage(g, "Image", look.picture, {0, 0}, {300, 300});
    GameObject* mark = UiText(g, "x2Text", "x2", {0, 0}, {300, 200}, {150, kGold})->gameObject();
    mark->SetActive(false);
    // The coin prize gets a number the script can rewrite in place of a fixed caption, so the
    // caption in its table row is not displayed.
    if (static_cast<WheelGift>(k) == WheelGift::Coin25) {
        wheel->coinGiftText = UiText(g, "CoinGiftText", "25", {0, -190}, {400, 90}, {80, kGold});
    } else {
        UiText(g, "Caption", look.caption, {0, -190}, {600, 80}, {60});
    }
    return g;
}

// The wheel screen: the wheel on its stand under the pointer, the spin button below, and the
// prize panel that covers them once the wheel has stopped.
GameObject* BuildWheelScreen(GameObject* canvas, GameObject* coinTarget) {
    const auto [screen, panel] =
        kit::UiPanel(canvas, "CandyWheelScreen",
                     {"Sprites/UI/overlay", "", {1040, 1400}, {0, 0}, kit::Dimming::Always});
    // The panel is only a frame to lay things out in. The clear colour keeps its own image from
    // showing behind the wheel.
    panel->GetComponent<platform::Image>()->color = Color::Clear();
    auto* wheel = screen->AddComponent<CandyWheelScript>();
    Ref<CandyWheelScript> script(wheel);
    // Turns a member function of the script into a button handler, so the buttons below need only
    // name the method.
    auto call = [script](void (CandyWheelScript::*handler)()) {
        return kit::Calls(script.get(), handler);
    };

    // Rays, stand, wheel, hub and pointer are made from back to front, as later siblings draw over
    // earlier ones. Moving one of these blocks changes what covers what.
    GameObject* rays =
        UiImage(panel, "Glow", "Sprites/Abilities/shop-spotlight", kWheelAt, {1080, 1080})
            ->gameObject();
    rays->GetComponent<platform::Image>()->color = Color::White().WithAlpha(0.55f);
    TurnWhenShown(rays, 16);
    UiImage(panel, "Stand", "Sprites/Rewards/wheel-stand", {0, kWheelAt.y - 400}, {620, 388});
    GameObject* disc =
        UiImage(panel, "Wheel", "Sprites/Rewards/wheel", kWheelAt, {kWheelSize, kWheelSize})
            ->gameObject();
    AddSegments(disc);
    wheel->wheel = disc;
    // The hub belongs to the panel and not to the disc, so it stays still while the wheel turns
    // beneath it.
    UiImage(panel, "Hub", "Sprites/Rewards/wheel-hub", kWheelAt, {150, 150});

    GameObject* pointer =
        UiImage(panel, "Pointer", "Sprites/Rewards/wheel-pointer", kPointerAt, kPointerSize)
            ->gameObject();
    auto* tip = pointer->AddComponent<platform::CircleCollider2D>();
    // Tiny next to a box about 233 wide, so the tip touches two segments at once only in a narrow
    // band at their border.
    tip->radius = 2;
    tip->isTrigger = true;
    // The offset is measured from the pointer's own position: 60 + 304 - 438 is about -74, near
    // half of the picture's height of 150. As kPointerAt.y is subtracted, the trigger stays at the
    // tip radius even if the pointer is moved; the drawn tip would then no longer match it.
    tip->offset = {0, kWheelAt.y + kTipRadius - kPointerAt.y};
    wheel->pointerScript = pointer->AddComponent<CandyWheelPointer>();

    GameObject* ribbon =
        UiImage(panel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 620}, {860, 214})->gameObject();
    UiText(ribbon, "Title", "CANDY WHEEL", {0, 14}, {700, 100}, {72});

    platform::Button* spinButton =
        UiButton(panel, "ButtonSpinWithVideo", "Sprites/UI/button-green", {0, -520}, {500, 170},
                 call(&CandyWheelScript::ButtonSpinWithVideo));
    wheel->spinButton = spinButton;
    wheel->spinButtonText =
        UiText(spinButton->gameObject(), "FreeSpin", "FREE SPIN", {0, 6}, {460, 110}, {72})
            ->gameObject();
    // The second face of the spin button, laid over the same area as the FREE SPIN text. The
    // script receives both objects, so it can show one and hide the other.
    GameObject* video = UiObject(spinButton->gameObject(), "Video", {0, 0}, {500, 170});
    UiImage(video, "Icon", "Sprites/UI/button-video", {-120, 6}, {120, 120});
    UiText(video, "Spin", "SPIN", {50, 6}, {260, 110}, {76});
    wheel->spinButtonVideoImage = video;

    wheel->closeButton = UiButton(panel, "ButtonClose", "Sprites/UI/button-close", {440, 610},
                                  {120, 120}, call(&CandyWheelScript::ButtonClose));

    // The prize panel, over the wheel.
    GameObject* prizes =
        UiImage(panel, "PrizePanel", "Sprites/UI/panel-small", {0, -80}, {960, 1080}, {}, true)
            ->gameObject();
    GameObject* prizeRibbon =
        UiImage(prizes, "Ribbon", "Sprites/UI/panel-ribbon", {0, 500}, {820, 204})->gameObject();
    UiText(prizeRibbon, "Title", "YOU WON!", {0, 14}, {660, 100}, {70});
    GameObject* glow =
        UiImage(prizes, "Glow", "Sprites/Effects/soft-glow", {0, 80}, {560, 560})->gameObject();
    PulseWhenShown(glow, 0.92f, 1.08f, 1.6f);
    // Made after the glow so that the prizes lie in front of it. The slot in gifts is the prize's
    // WheelGift value, so the script can index it directly.
    for (int k = 0; k < kWheelGiftCount; ++k)
        wheel->gifts[static_cast<std::size_t>(k)] = Gift(prizes, k, wheel);
    UiButton(prizes, "ButtonCollect", "Sprites/UI/button-green", {-200, -290}, {360, 150},
             call(&CandyWheelScript::ButtonCollect), "COLLECT");
    platform::Button* twice =
        UiButton(prizes, "ButtonSpinWatchRVFor2x", "Sprites/UI/button-orange", {200, -290},
                 {360, 150}, call(&CandyWheelScript::ButtonSpinWatchRVFor2x));
    UiImage(twice->gameObject(), "Icon", "Sprites/UI/button-video", {-100, 6}, {100, 100});
    UiText(twice->gameObject(), "Double", "x2", {50, 8}, {180, 100}, {80});
    // The text hangs below the double button as its child, so it is hidden along with the button.
    wheel->rvButtonRVCountText =
        UiText(twice->gameObject(), "RVCount", "0/2", {0, -110}, {240, 60}, {46, kGold});
    prizes->SetActive(false);

    wheel->coinButton = coinTarget;
    auto* source = screen->AddComponent<platform::AudioSource>();
    wheel->aSource = source;
    wheel->spinClip = LoadSoundClip(kSpinClip);
    wheel->spinStoppingClip = LoadSoundClip(kSpinStoppingClip);
    // Looping is set on the source and not on the clip, so it holds for whatever clip the source
    // is given later until it is switched off.
    source->SetClip(wheel->spinClip);
    source->SetLoop(true);
    // Returned while still active; BuildRewardScreens hides it at its very end.
    return screen;
}

// The notice of a chest not yet full.
platform::Text* BuildChestClose(GameObject* canvas, ChestScript* chest, GameObject*& screenOut) {
    Ref<ChestScript> script(chest);
    // Serves both the OK button and the cross. The script lives on the chest button's text and not
    // on this screen, so it could be gone while the screen remains; the check then makes a tap do
    // nothing.
    auto close = [script] {
        if (script)
            script->ButtonChestCloseX();
    };
    // Below the chest button, which the chest's lesson shows in front of the notice.
    const auto [screen, panel] = kit::UiPanel(canvas, "ChestCloseScreen",
                                              {"Sprites/UI/overlay",
                                               "Sprites/UI/panel-small",
                                               {860, 640},
                                               {0, -330},
                                               kit::Dimming::Always});
    UiImage(panel, "Chest", "Sprites/Rewards/chest-closed", {0, 150}, {300, 300});
    platform::Text* words =
        UiText(panel, "ChestCloseScreenText", "Collect 20 stars to open STAR CHEST!", {0, -60},
               {740, 130}, {.fontSize = 54, .color = kPinkDeep, .outlined = false});
    UiButton(panel, "ButtonChestCloseX", "Sprites/UI/button-green", {0, -210}, {300, 120}, close,
             "OK");
    // Both buttons carry the same name because they do the same thing, so a search by name cannot
    // tell them apart.
    UiButton(panel, "ButtonChestCloseX", "Sprites/UI/button-close", {370, 260}, {110, 110}, close);
    screen->SetActive(false);
    // There are two results: the screen leaves through the reference parameter and its text as the
    // return value, since the caller stores both.
    screenOut = screen;
    return words;
}

// The open chest with its coins, the collect and double buttons.
GameObject* BuildChestOpen(GameObject* canvas, ChestScript* chest) {
    Ref<ChestScript> script(chest);
    auto call = [script](void (ChestScript::*handler)()) {
        return kit::Calls(script.get(), handler);
    };
    const auto [screen, panel] = kit::UiPanel(
        canvas, "ChestOpenScreen",
        {"Sprites/UI/overlay", "Sprites/UI/panel", {900, 1120}, {0, 0}, kit::Dimming::Always});
    GameObject* ribbon =
        UiImage(panel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 500}, {920, 230})->gameObject();
    UiText(ribbon, "Title", "STAR CHEST", {0, 14}, {720, 100}, {72});
    GameObject* rays =
        UiImage(panel, "Glow", "Sprites/Abilities/shop-spotlight", {0, 180}, {620, 620})
            ->gameObject();
    TurnWhenShown(rays, 12);
    UiImage(panel, "Chest", "Sprites/Rewards/chest-open", {0, 200}, {440, 440});

    // Picture and amount sit under one CanvasGroup, so the script can treat them as a single item
    // through chest->coin.
    GameObject* coin = UiObject(panel, "Coin", {0, -110}, {420, 150});
    coin->AddComponent<platform::CanvasGroup>();
    UiImage(coin, "Image", "Sprites/UI/coin-stack", {-90, 0}, {150, 150});
    chest->coinText = UiText(coin, "CoinText", "0", {80, 0}, {240, 120}, {100, kGold});
    chest->coin = coin;

    UiButton(panel, "ButtonChestOpenCollect", "Sprites/UI/button-green", {-200, -340}, {360, 150},
             call(&ChestScript::ButtonChestOpenCollect), "COLLECT");
    platform::Button* twice =
        UiButton(panel, "ButtonChestWatchRVFor2x", "Sprites/UI/button-orange", {200, -340},
                 {360, 150}, call(&ChestScript::ButtonChestWatchRVFor2x));
    UiImage(twice->gameObject(), "Icon", "Sprites/UI/button-video", {-110, 6}, {100, 100});
    UiImage(twice->gameObject(), "Coin", "Sprites/UI/coin", {-10, 6}, {64, 64});
    // The amount on the double button is a separate text from the one under the chest. Both start
    // at "0" and are handed to the script to fill in.
    chest->rvButtonCoinText = UiText(twice->gameObject(), "Amount", "0", {80, 8}, {150, 90}, {64});
    chest->rvButtonRVCountText =
        UiText(twice->gameObject(), "RVCount", "0/2", {0, -110}, {240, 60}, {46, kGold});
    UiButton(panel, "ButtonChestOpenX", "Sprites/UI/button-close", {400, 500}, {120, 120},
             call(&ChestScript::ButtonChestOpenX));
    screen->SetActive(false);
    return screen;
}

}  // namespace

RewardScreens BuildRewardScreens(GameObject* canvasObject, GameObject* coinTarget) {
    RewardScreens out;
    // Without a coin target from the caller, a small bare object near the top centre, 120 units
    // down, stands in. Both scripts then have a valid coinButton to refer to.
    if (!coinTarget)
        coinTarget =
            UiObject(canvasObject, "RewardTarget", {0, -120}, {10, 10}, Anchor::Point(0.5f, 1));

    // The map buttons, on the HUD's left and right edges, below its top bar.
    const Anchor left = Anchor::Point(0, 1);
    // The buttons hang from the two top corners, so their x offsets mirror each other, 130 and
    // -130, and the shared y of -430 counts down from the top edge.
    const Anchor right = Anchor::Point(1, 1);
    constexpr Vec2 kButtonSize{190, 190};
    constexpr float kButtonY = -430;

    GameObject* wheelScreen = BuildWheelScreen(canvasObject, coinTarget);
    out.wheel = wheelScreen->GetComponent<CandyWheelScript>();
    out.candyWheelScreen = wheelScreen;
    // The handler keeps a Ref and tests it on each tap, so a tap after the screen has been
    // destroyed does nothing, not even play the click.
    Ref<GameObject> wheelScreenRef(wheelScreen);
    out.wheelButton = UiButton(
        canvasObject, "ButtonCandyWheel", "Sprites/Rewards/wheel-button", {130, kButtonY},
        kButtonSize,
        [wheelScreenRef] {
            if (!wheelScreenRef)
                return;
            // Opening the wheel is just activating its screen; the script sits on that object and
            // wakes with it.
            wheelScreenRef->SetActive(true);
            PlaySound(GameSounds::buttonClick, 0);
        },
        "", left);
    GameObject* timerPill = UiImage(out.wheelButton->gameObject(), "TimerPill",
                                    "Sprites/UI/balance-pill", {0, -112}, {230, 66})
                                ->gameObject();
    out.wheelTimerText =
        UiText(out.wheelButton->gameObject(), "TimerText", "", {0, -110}, {230, 60}, {40});
    // The countdown sits on the button's text and not on the wheel screen, so it does not depend
    // on that screen being open.
    auto* timer = out.wheelTimerText->gameObject()->AddComponent<CandyWheelTimerScript>();
    timer->wheelButton = out.wheelButton;
    timer->timerText = out.wheelTimerText;
    out.timer = timer;
    // The pill has to be made before the text to lie behind it, so the link to the text can only
    // be set now.
    timerPill->AddComponent<kit::DrawnWithText>()->text = out.wheelTimerText;

    // Created without a handler, because the chest script it should call is added further down, to
    // a text that is itself a child of this button.
    out.chestButton = UiButton(canvasObject, "ButtonChest", "Sprites/Rewards/chest-closed",
                               {-130, kButtonY}, kButtonSize, nullptr, "", right);
    UiImage(out.chestButton->gameObject(), "CountPill", "Sprites/UI/balance-pill", {0, -112},
            {200, 66});
    UiImage(out.chestButton->gameObject(), "Star", "Sprites/UI/star-full", {-92, -110}, {70, 70});
    out.chestText =
        UiText(out.chestButton->gameObject(), "ChestText", "0/20", {16, -110}, {170, 60}, {40});
    auto* chest = out.chestText->gameObject()->AddComponent<ChestScript>();
    chest->text = out.chestText;
    out.chest = chest;
    Ref<ChestScript> chestRef(chest);
    // The script exists now, so the button gets its handler. As with the wheel button, the Ref is
    // tested at the tap.
    out.chestButton->SetHandler("ButtonChest", [chestRef] {
        if (chestRef)
            chestRef->ButtonChest();
    });

    // The screens lie over the buttons.
    wheelScreen->SetAsLastSibling();
    // Made after the wheel screen has been moved to the end, so the chest screens lie over it as
    // well as over the map buttons.
    out.chestCloseScreenText = BuildChestClose(canvasObject, chest, out.chestCloseScreen);
    out.chestOpenScreen = BuildChestOpen(canvasObject, chest);
    // The screens were built with a pointer to the script, and here the script gets its pointers
    // to them. Both must be set before the chest button can be tapped.
    chest->chestClose = out.chestCloseScreen;
    chest->chestOpen = out.chestOpenScreen;
    chest->coinButton = coinTarget;
    wheelScreen->SetActive(false);
    return out;
}

}  // namespace bonbrio::scenes
