// The map's side panel: its pages open and close by their buttons, it slides to its open place
// and back while the close area behind it dims and clears, the back key and a tap beside it
// close it, and its social page follows the login state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "support/menu_fixture.h"

namespace bonbrio::testing {
namespace {

// Drives a UISidePanel inside a MenuFixture and checks what a player would see. A test opens a
// page through a named button or OpenPanel, advances the clock with RunFor, then reads the result
// through the small helpers here. ExpectOpenOn and ExpectClosed describe the two resting states,
// so they hold once the slide is over, for which the tests allow 0.35 seconds. The social tests
// compare the page's look with the login state through ExpectLooks.
float PanelX(UISidePanel& side) {
    return side.gameObject()->GetComponent<platform::RectTransform>()->anchoredPosition().x;
}

float CloseAreaAlpha(UISidePanel& side) {
    return side.closeButtonRT->color.a;
}

// Describes the panel at rest on a page, so call it after the slide: while the panel is still
// moving, its x is short of kOpenX and the close area is not yet dimmed.
void ExpectOpenOn(UISidePanel& side, int page) {
    EXPECT_TRUE(side.PanelOpen());
    EXPECT_EQ(side.ShownPage(), page);
    EXPECT_FLOAT_EQ(PanelX(side), UISidePanel::kOpenX);
    EXPECT_FLOAT_EQ(CloseAreaAlpha(side), UISidePanel::kCloseAreaAlpha);
    EXPECT_TRUE(side.closeButtonRT->raycastTarget);
}

// PanelOpen turns false at the press itself, but the panel still has to slide back to its start,
// so this too needs the clock to run first. A shown page of -1 stands for no page.
void ExpectClosed(UISidePanel& side) {
    EXPECT_FALSE(side.PanelOpen());
    EXPECT_FLOAT_EQ(PanelX(side), side.PanelStartXPos());
    EXPECT_FLOAT_EQ(CloseAreaAlpha(side), 0);
    EXPECT_FALSE(side.closeButtonRT->raycastTarget) << "the map takes the taps again";
    EXPECT_EQ(side.ShownPage(), -1);
}

TEST(SidePanel, ItWaitsOutOfSightWithNoPage) {
    MenuFixture menu;
    UISidePanel& side = menu.side();
    EXPECT_GE(side.PanelStartXPos(), 640) << "the whole panel lies beyond the right edge";
    ExpectClosed(side);
}

TEST(SidePanel, TheSamePageTwiceOpensThenCloses) {
    MenuFixture menu;
    UISidePanel& side = menu.side();
    ASSERT_TRUE(menu.Press("ButtonSidePanel"));
    EXPECT_TRUE(side.PanelOpen());
    EXPECT_FLOAT_EQ(CloseAreaAlpha(side), 0) << "the close area dims once the panel is in";
    // The two runs add up to the usual 0.35 seconds: at 0.2 the panel must be strictly between its
    // start and kOpenX, and 0.15 later it must rest.
    menu.RunFor(0.2);
    EXPECT_LT(PanelX(side), side.PanelStartXPos());
    EXPECT_GT(PanelX(side), UISidePanel::kOpenX) << "still sliding";
    menu.RunFor(0.15);
    ExpectOpenOn(side, 0);

    // This button belongs to page 0, the page ButtonSidePanel has just opened, so pressing it asks
    // for the same page again and closes the panel.
    ASSERT_TRUE(menu.Press("ButtonSidePanelFriends"));
    EXPECT_FALSE(side.PanelOpen());
    EXPECT_FLOAT_EQ(CloseAreaAlpha(side), 0);
    menu.RunFor(0.35);
    ExpectClosed(side);
}

TEST(SidePanel, AnotherPageWhileOpenSwitchesWithoutClosing) {
    MenuFixture menu;
    UISidePanel& side = menu.side();
    side.OpenPanel(0);
    menu.RunFor(0.35);
    ASSERT_TRUE(menu.Press("ButtonSidePanelSettings"));
    EXPECT_TRUE(side.PanelOpen());
    // The page changes in the press itself, before any time passes; the run after it shows that no
    // closing slide was started.
    EXPECT_EQ(side.ShownPage(), 1);
    menu.RunFor(0.35);
    ExpectOpenOn(side, 1);
    side.OpenPanel(0);
    menu.RunFor(0.35);
    ExpectOpenOn(side, 0);
}

TEST(SidePanel, PageNumbersBeyondItsPagesAreIgnored) {
    MenuFixture menu;
    UISidePanel& side = menu.side();
    // Pages are 0 and 1, so 2 is the first number past the end, and -1 is the value ShownPage
    // gives for no page. Closed is checked after each one, so every number meets a closed panel.
    for (int page : {-1, 2, 99}) {
        side.OpenPanel(page);
        menu.RunFor(0.35);
        ExpectClosed(side);
    }
}

TEST(SidePanel, TheBackKeyAndATapBesideItClose) {
    MenuFixture menu;
    UISidePanel& side = menu.side();
    side.OpenPanel(1);
    menu.RunFor(0.35);
    menu.run().Back();
    menu.RunFor(0.35);
    ExpectClosed(side);

    side.OpenPanel(1);
    menu.RunFor(0.35);
    // On the map's left, beside the panel.
    menu.run().Tap({100, 960});
    menu.RunFor(0.35);
    ExpectClosed(side);
    // Closed, the back key leaves it alone.
    menu.run().Back();
    menu.RunFor(0.35);
    ExpectClosed(side);
}

TEST(SidePanel, ItsSwitchesShowTheStoredStateWhenItOpens) {
    // Sound effects and notifications are stored as off. Nothing is stored for music here and its
    // switch is expected to show on, so a missing value reads as on.
    MenuFixture menu({.storedBools = {{"sfx_on", false}, {"notification_on", false}}});
    MenuPanels& p = menu.panels();
    menu.side().OpenPanel(1);
    menu.RunFor(0.35);
    ASSERT_EQ(p.moreSwitchImages[1].size(), 1u);
    EXPECT_EQ(p.moreSwitchImages[0][0]->sprite, p.musicOn);
    EXPECT_EQ(p.moreSwitchImages[1][0]->sprite, p.volumeOff);
    EXPECT_EQ(p.moreSwitchImages[2][0]->sprite, p.notificationOff);
    ASSERT_TRUE(menu.Press("ButtonSettingsSFX"));
    EXPECT_TRUE(menu.settings().IsSFXOn());
    EXPECT_EQ(p.moreSwitchImages[1][0]->sprite, p.volumeOn);
}

// The parts of the social page that depend on the login, read together so that one comparison
// covers a whole state. toggleY is the height of the notification toggle, -200 when logged out and
// -580 when logged in.
struct Looks {
    std::string button;
    bool loggedInPanel;
    bool girl;
    float toggleY;
};

Looks LooksOf(UISidePanel& side) {
    return {side.facebookButtonText->text, side.facebookLoggedInPanel->activeSelf(),
            side.girlImageObject->activeSelf(), side.notificationToggleRT->anchoredPosition().y};
}

void ExpectLooks(UISidePanel& side, bool in) {
    const Looks l = LooksOf(side);
    EXPECT_EQ(l.button, in ? "Log Out" : "Connect");
    EXPECT_EQ(l.loggedInPanel, in);
    EXPECT_EQ(l.girl, !in);
    EXPECT_FLOAT_EQ(l.toggleY, in ? -580 : -200);
}

TEST(SidePanelSocial, WithoutASocialServiceTheLoginShowsTheFailedScreen) {
    MenuFixture menu;
    UISidePanel& side = menu.side();
    side.OpenPanel(0);
    menu.RunFor(0.35);
    ExpectLooks(side, false);
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    EXPECT_EQ(menu.Screens(), std::vector<std::string>{"FacebookConnectionFailedScreen"});
    EXPECT_EQ(menu.panels().facebookConnectionFailedText->text,
              "Facebook is not available in this version.");
    ExpectLooks(side, false);
    // Trying again hides the old answer first; the new one says the same.
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    EXPECT_EQ(menu.Screens(), std::vector<std::string>{"FacebookConnectionFailedScreen"});
}

TEST(SidePanelSocial, TheAccountButtonLogsInAndOutAndThePageFollows) {
    MenuFixture menu({.socialProvider = true});
    UISidePanel& side = menu.side();
    menu.social()->SetLoginAnswer({false, "", "42", {"public_profile"}});
    {
        platform::WorldScope scope(menu.world());
        menu.settings().SetFacebookInfo("Mia", "42");
    }
    side.OpenPanel(0);
    menu.RunFor(0.35);
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    menu.RunFor(0.1);
    EXPECT_EQ(menu.Screens(), std::vector<std::string>{"FacebookConnectedScreen"});
    ExpectLooks(side, true);
    EXPECT_EQ(side.facebookNameText->text, "Mia");
    ASSERT_TRUE(menu.Press("ButtonFacebookConnectedScreenContinue"));
    EXPECT_EQ(menu.Screens(), std::vector<std::string>{});

    ASSERT_TRUE(menu.Press("ButtonFacebookInvite"));
    menu.RunFor(0.1);
    EXPECT_EQ(menu.social()->requests(), std::vector<std::string>{"Come play this great game!"});

    // Logging out here is at once, with no screen.
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    EXPECT_FALSE(menu.social()->IsLoggedIn());
    ExpectLooks(side, false);
    EXPECT_EQ(menu.Screens(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bonbrio::testing
