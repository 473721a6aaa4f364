/*
 * Builds the map's menu interface under one canvas and wires it to two components, MenuPanels and
 * UISidePanel. Each builder creates its objects, binds the buttons to component methods and stores
 * in the components' fields whatever they change later, such as screens, texts, switch images and
 * sprites. BuildMenuPanels fixes the order: MenuPanels exists first because the other builders
 * fill it, and the side panel comes before the buttons and screens that refer to it. Creation
 * order is also drawing order, so moving a call can change what covers what.
 */
#include "scenes/menu_panels.h"

#include <functional>
#include <string>

#include "menu/menu_panels.h"
#include "menu/ui_side_panel.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::scenes {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;

using kit::Anchor;
using kit::Calls;
using kit::UiButton;
using kit::UiImage;
using kit::UiObject;
using kit::UiText;

namespace {

using kit::kGold;
using kit::kInk;
const Color kHint = Color::Hex(0xa07890);
const kit::TextStyle kBody{.fontSize = 42, .color = kInk, .outlined = false};
const kit::TextStyle kLabel{.fontSize = 44, .color = kInk, .outlined = false};

// The top right corner of the map's bar.
const Anchor kTopRight = Anchor::Point(1, 1);
// Positions run from the corner to a button's middle. The settings button covers 20 to 140 units
// from the right edge and the side panel's 160 to 280, which leaves 20 units between them.
constexpr float kHudButtonSize = 120;
constexpr Vec2 kSettingsAt{-80, -80};
constexpr Vec2 kSidePanelButtonAt{-220, -80};

// The side panel's width, and where it waits out of sight on the right.
constexpr float kSideWidth = 640;
// The panel's pivot is on its right edge, so x = 660 puts its left edge 20 units beyond the
// screen, and x = 0 is fully open.
constexpr float kSideClosedX = kSideWidth + 20;

// A panel with its title on a ribbon and, unless told otherwise, a close button at the ribbon's
// right end. `size` follows the panel picture's shape.
kit::Panel TitledScreen(GameObject* canvas, const std::string& name, const std::string& picture,
                        Vec2 size, const std::string& title, const char* closeHandler,
                        std::function<void()> close) {
    const auto [screen, panel] =
        kit::UiPanel(canvas, name, {"Sprites/UI/overlay", picture, size, {0, 40}});
    // Ribbon, title and close button hang from the top edge, so they fit any panel height. For a
    // 900 x 1125 panel the ribbon is 940 wide, 20 over on each side; the title reaches x = 340,
    // just where the 120-unit close button at x = 400 begins.
    const float top = size.y / 2;
    UiImage(panel, "Ribbon", "Sprites/UI/panel-ribbon", {0, top - 30}, {size.x + 40, 230});
    UiText(panel, "Title", title, {0, top - 18}, {size.x - 220, 110}, {80});
    // A null `closeHandler` leaves the button out and `close` unused, so such a screen needs its
    // own way to close.
    if (closeHandler)
        UiButton(panel, closeHandler, "Sprites/UI/button-close", {size.x / 2 - 50, top - 20},
                 {120, 120}, std::move(close));
    // Hidden last, once the frame stands. Callers go on adding children to the returned panel
    // while the screen is inactive.
    screen->SetActive(false);
    return {screen, panel};
}

// Returns the button's own Image rather than the button, so the caller can store it and the
// picture can be swapped when the setting changes. `picture` is just the one shown at first.
platform::Image* SwitchButton(GameObject* parent, const char* handler, const std::string& picture,
                              Vec2 at, float size, std::function<void()> press) {
    return UiButton(parent, handler, picture, at, {size, size}, std::move(press))
        ->gameObject()
        ->GetComponent<platform::Image>();
}

// A text field on its box: the text and the grey placeholder inset from the box's edges, the
// text clipped to the box.
platform::InputField* Field(GameObject* parent, const std::string& name, const std::string& box,
                            Vec2 at, Vec2 size, const std::string& placeholder, bool multiLine) {
    GameObject* o = UiImage(parent, name, box, at, size, {}, true)->gameObject();
    o->AddComponent<platform::RectMask>();
    // On a stretched rect the size is added to the parent's, so negative values shrink it. A 780 x
    // 112 single-line box leaves 724 x 88 for the text, and a 780 x 330 multi-line box leaves 724
    // x 282.
    const Vec2 inset{-56, multiLine ? -48.0f : -24.0f};
    const platform::TextVerticalAlign vertical =
        multiLine ? platform::TextVerticalAlign::Top : platform::TextVerticalAlign::Middle;
    platform::Text* text = UiText(o, "Text", "", {0, 0}, inset,
                                  {.fontSize = 40, .color = kInk, .bold = false, .outlined = false},
                                  Anchor::Stretch());
    text->alignment = platform::TextAlign::Left;
    text->verticalAlignment = vertical;
    // Only the multi-line field wraps; a long single line runs on and is cut off by the mask.
    text->wrap = multiLine;
    platform::Text* hint = UiText(
        o, "Placeholder", placeholder, {0, 0}, inset,
        {.fontSize = 40, .color = kHint, .bold = false, .outlined = false}, Anchor::Stretch());
    // The hint has the same inset, size and alignment as the text, so typed letters begin where
    // the hint stood.
    hint->alignment = platform::TextAlign::Left;
    hint->verticalAlignment = vertical;
    auto* field = o->AddComponent<platform::InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->lineType = multiLine ? platform::InputField::LineType::MultiLine
                                : platform::InputField::LineType::SingleLine;
    field->caretWidth = 4;
    field->caretColor = kInk;
    return field;
}

// Fills only the two button fields of `out`; BuildMenuPanels sets the others. `side` must exist
// already, because the second button's press holds a reference to it.
void BuildHudButtons(GameObject* canvas, MenuPanels* menu, UISidePanel* side,
                     MenuPanelsContent& out) {
    out.settingsButton = UiButton(canvas, "ButtonSettings", "Sprites/UI/button-settings",
                                  kSettingsAt, {kHudButtonSize, kHudButtonSize},
                                  Calls(menu, &MenuPanels::ButtonSettings), "", kTopRight);
    // A lambda instead of Calls, because OpenPanel takes a page index: 0 is the friends page. The
    // reference is tested at each press, so an empty one makes the press do nothing.
    out.sidePanelButton = UiButton(
        canvas, "ButtonSidePanel", "Sprites/UI/button-menu", kSidePanelButtonAt,
        {kHudButtonSize, kHudButtonSize},
        [panel = Ref<UISidePanel>(side)] {
            if (panel)
                panel->OpenPanel(0);
        },
        "", kTopRight);
}

// A tile of the side panel with a switch on its left and what it switches beside it.
GameObject* SwitchRow(GameObject* page, const std::string& name, Vec2 at, const char* handler,
                      const std::string& picture, const std::string& label,
                      std::function<void()> press, platform::Image** image) {
    // `image` must not be null: it receives the switch's picture for the caller to register.
    // Within the 540-unit tile the switch spans x = -240 to -110 and the label -90 to 230, so a
    // longer label has little room to grow.
    GameObject* row = UiImage(page, name, "Sprites/UI/setting-row", at, {540, 170})->gameObject();
    *image = SwitchButton(row, handler, picture, {-175, 4}, 130, std::move(press));
    UiText(row, "Label", label, {70, 4}, {320, 90}, kLabel)->alignment = platform::TextAlign::Left;
    return row;
}

// Builds both the logged-out and the logged-in content and hands each to `side`. The two share the
// middle of the page, Girl from y = -40 to 400 and LoggedIn from -250 to 450, so showing both at
// once would draw one over the other. Neither is hidden here.
GameObject* FriendsPage(GameObject* panel, MenuPanels* menu, UISidePanel* side) {
    GameObject* page = UiObject(panel, "FriendsPage", {0, 0}, {0, 0}, Anchor::Stretch());
    platform::Button* account =
        UiButton(page, "ButtonFacebookLogin", "Sprites/UI/button-blue", {0, 560}, {440, 160},
                 Calls(side, &UISidePanel::ButtonFacebookLogin), "Connect");
    // Depends on UiButton putting its caption in a child named "Label". The text is kept so the
    // caption can change after the button is built.
    side->facebookButtonText = account->gameObject()->Find("Label")->GetComponent<platform::Text>();

    GameObject* girl = UiObject(page, "Girl", {0, 180}, {520, 440});
    UiImage(girl, "Picture", "Sprites/Character/girl-idle", {0, 70}, {256, 320});
    UiText(girl, "Line", "Connect to see your picture on the map!", {0, -150}, {500, 110}, kBody);
    side->girlImageObject = girl;

    GameObject* in = UiObject(page, "LoggedIn", {0, 100}, {520, 700});
    side->facebookNameText = UiText(in, "Name", "", {0, 340}, {500, 90}, {56, kGold});
    UiText(in, "Line", "Invite your friends to play!", {0, 240}, {500, 100}, kBody);
    UiButton(in, "ButtonFacebookInvite", "Sprites/UI/button-green", {0, 90}, {440, 160},
             Calls(menu, &MenuPanels::ButtonFacebookInvite), "Invite");
    UiImage(in, "Coins", "Sprites/UI/coin-stack", {0, -130}, {220, 220});
    UiText(in, "Reward", "+5 coins for each new friend", {0, -280}, {500, 90}, kBody);
    side->facebookLoggedInPanel = in;

    platform::Image* reminder = nullptr;
    // The row starts at the logged-out height. Its RectTransform goes to `side` below, so the row
    // can be moved to make room for the taller logged-in content.
    GameObject* row = SwitchRow(page, "ReminderRow", {0, UISidePanel::kToggleYLoggedOut},
                                "ButtonSettingsNotification", "Sprites/UI/switch-notification-on",
                                "Daily reminder",
                                Calls(menu, &MenuPanels::ButtonSettingsNotification), &reminder);
    side->notificationToggleRT = row->GetComponent<platform::RectTransform>();
    // Slot 2 is the reminder; SettingsPage fills 0 for music and 1 for sound. The settings screen
    // has a switch of its own for each of these, and this list lets MenuPanels reach the side
    // panel's copies too.
    menu->moreSwitchImages[2].emplace_back(reminder);
    return page;
}

GameObject* SettingsPage(GameObject* panel, MenuPanels* menu) {
    GameObject* page = UiObject(panel, "SettingsPage", {0, 0}, {0, 0}, Anchor::Stretch());
    platform::Image* music = nullptr;
    platform::Image* sound = nullptr;
    SwitchRow(page, "MusicRow", {0, 560}, "ButtonSettingsMusic", "Sprites/UI/switch-music-on",
              "Music", Calls(menu, &MenuPanels::ButtonSettingsMusic), &music);
    SwitchRow(page, "SoundRow", {0, 360}, "ButtonSettingsSFX", "Sprites/UI/switch-sound-on",
              "Sound", Calls(menu, &MenuPanels::ButtonSettingsSFX), &sound);
    // The slot numbers must agree with the reminder's slot 2 in FriendsPage. Swapping these two
    // would tie each picture to the other setting.
    menu->moreSwitchImages[0].emplace_back(music);
    menu->moreSwitchImages[1].emplace_back(sound);
    UiText(page, "Help", "Something wrong? Write to us.", {0, 205}, {520, 100}, kBody);
    UiButton(page, "ButtonSettingsSupport", "Sprites/UI/button-purple", {0, 60}, {440, 160},
             Calls(menu, &MenuPanels::ButtonSettingsSupport), "Support");
    UiImage(page, "Logo", "Sprites/UI/logo", {0, -300}, {384, 240});
    UiText(page, "Name", "Bonbrio", {0, -470}, {500, 110}, {84, kGold});
    return page;
}

// Creates the tap area before the panel, so the panel draws above it and taps on the panel do not
// land on the area. Returns the component with both pages built and the panel parked off screen.
UISidePanel* BuildSidePanel(GameObject* canvas, MenuPanels* menu) {
    // Behind the panel, over the whole map: it dims while the panel is open and a tap on it
    // closes the panel.
    platform::Button* area =
        UiButton(canvas, "ClosePanel", "", {0, 0}, {0, 0}, nullptr, "", Anchor::Stretch());
    platform::Image* shade = area->gameObject()->GetComponent<platform::Image>();
    shade->color = Color::Black().WithAlpha(0);
    shade->raycastTarget = false;  // the panel starts closed: the map takes every tap
    area->gameObject()->SetName("SidePanelCloseArea");

    // Anchored to the whole right edge: the width is fixed at 640, and the height of 0 adds
    // nothing to the stretch, so the panel is as tall as the canvas.
    GameObject* panel = UiImage(canvas, "SidePanel", "Sprites/UI/side-panel", {kSideClosedX, 0},
                                {kSideWidth, 0}, {{1, 0}, {1, 1}}, true)
                            ->gameObject();
    panel->GetComponent<platform::RectTransform>()->SetPivot({1, 0.5f});
    auto* side = panel->AddComponent<UISidePanel>();
    // Despite its name the field takes the shade's Image. That Image starts clear and ignores
    // taps, so opening the panel has to raise its alpha and turn raycastTarget on, and closing has
    // to undo both.
    side->closeButtonRT = shade;
    // Bound only now because the component did not exist when the button was made with a null
    // press. The name repeats the one given to UiButton, not the object's new name.
    area->SetHandler("ClosePanel", Calls(side, &UISidePanel::ClosePanel));

    // The tabs on the panel's top: the page showing closes the panel.
    GameObject* tabs = UiObject(panel, "Tabs", {10, -105}, {600, 130}, Anchor::Point(0.5f, 1));
    // Both tabs simply call OpenPanel with their page's index, so closing on a second tap is
    // decided in there and not by the button.
    UiButton(
        tabs, "ButtonSidePanelFriends", "Sprites/UI/button-pink", {-140, 0}, {270, 116},
        [p = Ref<UISidePanel>(side)] {
            if (p)
                p->OpenPanel(0);
        },
        "Friends");
    UiButton(
        tabs, "ButtonSidePanelSettings", "Sprites/UI/button-orange", {140, 0}, {270, 116},
        [p = Ref<UISidePanel>(side)] {
            if (p)
                p->OpenPanel(1);
        },
        "Settings");
    // The position in this list is the index OpenPanel receives: 0 friends, 1 settings. The tabs
    // and the button in the map's bar rely on this order.
    side->panels = {Ref<GameObject>(FriendsPage(panel, menu, side)),
                    Ref<GameObject>(SettingsPage(panel, menu))};
    // Both pages start hidden, so opening the panel must also activate the chosen page.
    for (const auto& page : side->panels)
        page->SetActive(false);
    return side;
}

// Builds the screen's three switches from a table and gives MenuPanels their images together with
// the on and off sprites it swaps between.
void BuildSettingsScreen(GameObject* canvas, MenuPanels* menu) {
    const auto [screen, panel] =
        TitledScreen(canvas, "SettingsScreen", "Sprites/UI/panel", {900, 1125}, "Settings",
                     "ButtonSettingsX", Calls(menu, &MenuPanels::ButtonSettingsX));
    // One row for each switch. `press` and `image` are pointers to members of MenuPanels: the
    // method a tap calls, and the field that receives the switch's picture.
    struct Switch {
        const char* handler;
        const char* picture;
        const char* label;
        void (MenuPanels::*press)();
        Ref<platform::Image> MenuPanels::*image;
    };
    const Switch switches[] = {
        {"ButtonSettingsMusic", "Sprites/UI/switch-music-on", "Music",
         &MenuPanels::ButtonSettingsMusic, &MenuPanels::musicButtonImage},
        {"ButtonSettingsSFX", "Sprites/UI/switch-sound-on", "Sound", &MenuPanels::ButtonSettingsSFX,
         &MenuPanels::sfxButtonImage},
        {"ButtonSettingsNotification", "Sprites/UI/switch-notification-on", "Reminders",
         &MenuPanels::ButtonSettingsNotification, &MenuPanels::notifButtonImage},
    };
    for (int i = 0; i < 3; ++i) {
        const Switch& s = switches[i];
        // Gives x = -250, 0 and 250. The 190-unit switches leave gaps of 60, and each 250-unit
        // label box ends where the next one begins.
        const float x = -250.0f + 250.0f * static_cast<float>(i);
        // The dot binds tighter than the arrow-star, so this assigns to the MenuPanels field that
        // s.image selects, such as musicButtonImage in the first round.
        menu->*s.image =
            SwitchButton(panel, s.handler, s.picture, {x, 250}, 190, Calls(menu, s.press));
        UiText(panel, std::string(s.label) + "Label", s.label, {x, 115}, {250, 70},
               {.fontSize = 40, .color = kInk, .outlined = false});
    }
    UiButton(panel, "ButtonSettingsSupport", "Sprites/UI/button-blue", {0, -70}, {560, 170},
             Calls(menu, &MenuPanels::ButtonSettingsSupport), "Support");
    UiButton(panel, "ButtonFacebookLogin", "Sprites/UI/button-purple", {0, -260}, {560, 170},
             Calls(menu, &MenuPanels::ButtonFacebookLogin), "Facebook");
    UiText(panel, "Line", "Connect to play with your friends.", {0, -400}, {780, 70},
           {.fontSize = 36, .color = kInk, .outlined = false});

    platform::Resources& pictures = platform::GetResources();
    // The switches above are all built with their "on" picture and the stored settings are not
    // read here. MenuPanels needs both sprites of each pair to show the real state.
    menu->musicOn = pictures.LoadSprite("Sprites/UI/switch-music-on");
    menu->musicOff = pictures.LoadSprite("Sprites/UI/switch-music-off");
    menu->volumeOn = pictures.LoadSprite("Sprites/UI/switch-sound-on");
    menu->volumeOff = pictures.LoadSprite("Sprites/UI/switch-sound-off");
    menu->notificationOn = pictures.LoadSprite("Sprites/UI/switch-notification-on");
    menu->notificationOff = pictures.LoadSprite("Sprites/UI/switch-notification-off");
    menu->settingsScreen = screen;
}

// Both input fields are stored in MenuPanels because the Send handler is called without arguments
// and can reach the typed text only through them.
void BuildSupportScreen(GameObject* canvas, MenuPanels* menu) {
    const auto [screen, panel] =
        TitledScreen(canvas, "SupportScreen", "Sprites/UI/panel", {900, 1125}, "Support",
                     "ButtonSupportScreenX", Calls(menu, &MenuPanels::ButtonSupportScreenX));
    UiText(panel, "Line", "Tell us what happened and we will write back.", {0, 330}, {780, 110},
           kBody);
    UiText(panel, "EmailLabel", "Your e-mail", {0, 235}, {760, 60}, kLabel)->alignment =
        platform::TextAlign::Left;
    menu->supportReplyEmail = Field(panel, "ReplyEmail", "Sprites/UI/input-field", {0, 150},
                                    {780, 112}, "you@example.com", false);
    menu->supportReplyEmail->characterLimit = 254;  // the longest address mail allows
    UiText(panel, "MessageLabel", "Message", {0, 50}, {760, 60}, kLabel)->alignment =
        platform::TextAlign::Left;
    // The box spans y = -320 to 10, between the label above, which ends at 20, and the Send button
    // below, which begins at -340. A taller box needs those moved as well.
    menu->supportMessage = Field(panel, "Message", "Sprites/UI/input-area", {0, -155}, {780, 330},
                                 "Type your message here", true);
    menu->supportMessage->characterLimit = 2000;
    UiButton(panel, "ButtonSupportScreenSendMail", "Sprites/UI/button-green", {0, -420}, {480, 160},
             Calls(menu, &MenuPanels::ButtonSupportScreenSendMail), "Send");
    menu->supportScreen = screen;
}

void BuildRatePanel(GameObject* canvas, MenuPanels* menu) {
    const auto [screen, panel] =
        TitledScreen(canvas, "RatePanel", "Sprites/UI/panel-medium", {900, 731}, "Rate Us",
                     "ButtonRatePopupX", Calls(menu, &MenuPanels::ButtonRatePopupX));
    UiText(panel, "Line", "Do you enjoy Bonbrio? Tap the stars!", {0, 150}, {780, 110}, kBody);
    // Stars count from 1, and that number is passed to the handler. They stand at x = -320, -160,
    // 0, 160 and 320, with 10 units between the 150-unit pictures. `star` is captured by value
    // because the press comes long after the loop has ended.
    for (int star = 1; star <= 5; ++star)
        UiButton(panel, "ButtonStar" + std::to_string(star), "Sprites/UI/star-empty",
                 {-320.0f + 160.0f * static_cast<float>(star - 1), 0}, {150, 150},
                 [panels = Ref<MenuPanels>(menu), star] {
                     if (panels)
                         panels->ButtonRate12345stars(star);
                 });
    UiButton(panel, "ButtonRatePopupRateUs", "Sprites/UI/button-orange", {0, -190}, {460, 160},
             Calls(menu, &MenuPanels::ButtonRatePopupRateUs), "Rate");
    platform::Resources& pictures = platform::GetResources();
    // The stars start out empty. Unlike the switches, their images are not stored in MenuPanels;
    // the object names ButtonStar1 to ButtonStar5 tell them apart.
    menu->ratePopupStarEmpty = pictures.LoadSprite("Sprites/UI/star-empty");
    menu->ratePopupStarFull = pictures.LoadSprite("Sprites/UI/star-full");
    menu->ratePanel = screen;
}

// Builds three screens of one size, each in its own block so that `screen` and `panel` can be
// declared again. `side` is needed only at the end, for the screen it shares with MenuPanels.
void BuildSocialScreens(GameObject* canvas, MenuPanels* menu, UISidePanel* side) {
    const Vec2 size{900, 590};
    {
        const auto [screen, panel] =
            TitledScreen(canvas, "FacebookScreen", "Sprites/UI/panel-small", size, "Facebook",
                         "ButtonFacebookScreenX", Calls(menu, &MenuPanels::ButtonFacebookScreenX));
        // Left empty until a name is known. The side panel has a separate text for the same name,
        // so a new name must be written to both.
        menu->facebookNameText = UiText(panel, "Name", "", {0, 110}, {780, 80}, {56, kGold});
        UiText(panel, "Line", "You are connected.", {0, 30}, {780, 70}, kBody);
        UiButton(panel, "ButtonFacebookInvite", "Sprites/UI/button-green", {-200, -120}, {360, 150},
                 Calls(menu, &MenuPanels::ButtonFacebookInvite), "Invite");
        UiButton(panel, "ButtonFacebookLogOut", "Sprites/UI/button-pink", {200, -120}, {360, 150},
                 Calls(menu, &MenuPanels::ButtonFacebookLogOut), "Log Out");
        menu->facebookScreen = screen;
    }
    {
        // The null handler leaves out the close button, so Continue is the one button on this
        // screen.
        const auto [screen, panel] =
            TitledScreen(canvas, "FacebookConnectedScreen", "Sprites/UI/panel-small", size,
                         "Connected!", nullptr, nullptr);
        UiText(panel, "Line", "Your picture now stands on the map.", {0, 70}, {780, 110}, kBody);
        UiButton(panel, "ButtonFacebookConnectedScreenContinue", "Sprites/UI/button-green",
                 {0, -120}, {440, 150},
                 Calls(menu, &MenuPanels::ButtonFacebookConnectedScreenContinue), "Continue");
        menu->facebookConnectedScreen = screen;
    }
    {
        const auto [screen, panel] =
            TitledScreen(canvas, "FacebookConnectionFailedScreen", "Sprites/UI/panel-small", size,
                         "Sorry!", "ButtonFacebookConnectionFailedScreenX",
                         Calls(menu, &MenuPanels::ButtonFacebookConnectionFailedScreenX));
        // Starts with the standard message and is stored so that another reason can be shown in
        // its place.
        menu->facebookConnectionFailedText =
            UiText(panel, "Line", MenuPanels::kConnectionFailedText, {0, 60}, {780, 170}, kBody);
        // OK has the same object name and handler as the close button on the ribbon, so both do
        // the same thing, but a search by that name can match either one.
        UiButton(panel, "ButtonFacebookConnectionFailedScreenX", "Sprites/UI/button-pink",
                 {0, -130}, {360, 150},
                 Calls(menu, &MenuPanels::ButtonFacebookConnectionFailedScreenX), "OK");
        menu->facebookConnectionFailedScreen = screen;
    }
    // Must follow the block above, which sets the field being copied. Both components then show
    // the same screen object instead of one each.
    side->facebookConnectionFailedScreen = menu->facebookConnectionFailedScreen;
}

}  // namespace

// Call it once for each canvas, since every call adds a full new set of objects and components.
MenuPanelsContent BuildMenuPanels(GameObject* canvas) {
    MenuPanelsContent out{};
    GameObject* host = UiObject(canvas, "MenuPanels", {0, 0}, {0, 0}, Anchor::Stretch());
    auto* menu = host->AddComponent<MenuPanels>();
    // The side panel first, under the screens; its buttons in the bar come before it so the
    // open panel lies over them.
    GameObject* hud = UiObject(canvas, "MenuButtons", {0, 0}, {0, 0}, Anchor::Stretch());
    // `hud` is created earlier only to take its place under the panel. Its buttons have to wait
    // until now, because their presses need `side`.
    UISidePanel* side = BuildSidePanel(canvas, menu);
    BuildHudButtons(hud, menu, side, out);
    BuildSettingsScreen(canvas, menu);
    BuildSupportScreen(canvas, menu);
    BuildRatePanel(canvas, menu);
    BuildSocialScreens(canvas, menu, side);
    // Joins the two components: the side panel's buttons already call `menu`, and from here `menu`
    // can reach the side panel as well.
    menu->sidePanel = side;

    out.panels = menu;
    out.sidePanel = side;
    // Read after the builders have run, since they set these fields. The results are plain
    // pointers that keep nothing alive, so use them only while the scene's objects exist.
    out.settingsScreen = menu->settingsScreen.get();
    out.ratePanel = menu->ratePanel.get();
    out.supportScreen = menu->supportScreen.get();
    out.facebookScreen = menu->facebookScreen.get();
    out.facebookConnectedScreen = menu->facebookConnectedScreen.get();
    out.facebookConnectionFailedScreen = menu->facebookConnectionFailedScreen.get();
    return out;
}

}  // namespace bonbrio::scenes
