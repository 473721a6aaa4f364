/*
 * Builds the welcome card: a dimmed panel with a ribbon, a message and three buttons, all driven
 * by one TermsScreenScript on the screen object. The script is added and given its two addresses
 * before the buttons, since each button is bound to one of its methods. CardButton does that
 * binding and sets the label's size. The builder keeps no state and does not hide the screen
 * before returning it.
 */
#include "scenes/terms_screen.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "presentation/terms_screen_script.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/widgets.h"
#include "services/build_settings.h"

namespace bonbrio::scenes {

using platform::Color;
using platform::GameObject;

namespace {

using kit::kInk;

// Makes a button that calls `press` on `script`, so the script must already exist.
platform::Button* CardButton(GameObject* card, const char* handler, const char* picture,
                             platform::Vec2 at, platform::Vec2 size, const char* label,
                             float fontSize, void (TermsScreenScript::*press)(),
                             TermsScreenScript* script) {
    platform::Button* button =
        kit::UiButton(card, handler, picture, at, size, kit::Calls(script, press), label);
    // The font size is not among the arguments passed to UiButton, so the label is found by its
    // child name "Label" and resized afterwards. If that child or its text is absent, the button
    // keeps the size it was made with.
    if (GameObject* text = button->gameObject()->Find("Label"))
        if (auto* t = text->GetComponent<platform::Text>())
            t->fontSize = fontSize;
    return button;
}

}  // namespace

GameObject* BuildTermsScreen(GameObject* canvas) {
    kit::Panel screen = kit::UiPanel(canvas, kTermsScreenName,
                                     {"Sprites/UI/overlay",
                                      "Sprites/UI/panel-medium",
                                      {860, 700},
                                      {0, -30},
                                      kit::Dimming::Always});
    auto* script = screen.screen->AddComponent<TermsScreenScript>();
    // Both addresses are read once, as the screen is built, so they are in place before either
    // link button can be tapped.
    script->termsUrl = build_settings::TermsUrl();
    script->privacyUrl = build_settings::PrivacyUrl();

    GameObject* card = screen.panel;
    // The ribbon's top lies at 330 + 95 = 425 while the card ends at 350, so it stands 75 units
    // above the edge. The title is its child and moves with it.
    GameObject* ribbon =
        kit::UiImage(card, "Ribbon", "Sprites/UI/panel-ribbon", {0, 330}, {760, 190})->gameObject();
    kit::UiText(ribbon, "Title", "Welcome!", {0, 14}, {600, 110}, {.fontSize = 66});
    kit::UiText(card, "Message",
                "Please read our Terms of Use and Privacy Policy, then tap Accept to start "
                "your sweet adventure!",
                {0, 130}, {680, 200},
                {.fontSize = 42, .color = kInk, .bold = false, .outlined = false});
    // The two link buttons are 350 wide and centred at -185 and 185, which leaves 20 units between
    // them.
    CardButton(card, "ButtonTerms", "Sprites/UI/button-blue", {-185, -40}, {350, 124},
               "Terms of Use", 36, &TermsScreenScript::ButtonTerms, script);
    CardButton(card, "ButtonPrivacy", "Sprites/UI/button-blue", {185, -40}, {350, 124},
               "Privacy Policy", 36, &TermsScreenScript::ButtonPrivacy, script);
    CardButton(card, "ButtonAccept", "Sprites/UI/button-green", {0, -215}, {440, 160}, "Accept", 64,
               &TermsScreenScript::ButtonAccept, script);
    return screen.screen;
}

}  // namespace bonbrio::scenes
