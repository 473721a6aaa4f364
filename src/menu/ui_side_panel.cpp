/*
 * Slides the panel between the x it had at start and its open x, switching pages as it opens.
 * Start must run before the first move, because ClosePanel returns to the x recorded there.
 * OpenPanel and ClosePanel each stop the running slide first, since each leaves work for the end
 * of its own. panelOpen flips when a slide begins, while dimming on opening and hiding pages on
 * closing wait for its end.
 */
#include "menu/ui_side_panel.h"

#include "menu/menu_panels.h"
#include "menu/menu_services.h"
#include "menu/screen_slides.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "progress/user_settings.h"

namespace bonbrio {

using platform::GameObject;

void UISidePanel::Start() {
    rectTrans = gameObject()->GetComponent<platform::RectTransform>();
    if (rectTrans)
        panelStartXPos = rectTrans->anchoredPosition().x;
    SetCloseArea(0, false);
    CheckFacebookLoggedIn();
}

void UISidePanel::Update() {
    if (panelOpen && world().input().BackPressed()) {
        ClosePanel();
        // ClosePanel has already cleared panelOpen, so the frame number is what tells a back
        // handler running later in this frame that the key is spent.
        backClosedFrame_ = world().time().frameCount;
    }
}

bool UISidePanel::TookBackKeyThisFrame() const {
    return panelOpen || backClosedFrame_ == world().time().frameCount;
}

int UISidePanel::ShownPage() const {
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i] && panels[i]->activeSelf())
            return static_cast<int>(i);
    return -1;
}

void UISidePanel::SetCloseArea(float alpha, bool takesPointer) {
    if (!closeButtonRT)
        return;
    closeButtonRT->color.a = alpha;
    // Closed, the map under it takes every tap.
    closeButtonRT->raycastTarget = takesPointer;
}

void UISidePanel::OpenPanel(int panelNo) {
    if (panelNo < 0 || panelNo >= static_cast<int>(panels.size()))
        return;
    // Both tests are needed: during the closing slide the page is still active but panelOpen is
    // false, so asking for it again reopens the panel.
    if (panelOpen && ShownPage() == panelNo) {
        ClosePanel();
        return;
    }
    for (const auto& page : panels)
        if (page)
            page->SetActive(false);
    if (panels[panelNo])
        panels[panelNo]->SetActive(true);
    if (MenuPanels* menu = MenuPanels::Instance(world()))
        menu->ShowSwitches();
    platform::TweenManager& tweens = platform::Tweens();
    // A closing slide left running would pull against this one and, at its end, hide the page just
    // shown.
    tweens.KillTweensOf(gameObject());
    // Takes taps from the first frame but keeps its present alpha; the dimming comes when the
    // slide ends, and a page switch while open stays dimmed.
    SetCloseArea(closeButtonRT ? closeButtonRT->color.a : 0, true);
    platform::Ref<UISidePanel> self(this);
    tweens.AnchoredMoveX(gameObject(), kOpenX, openCloseAnimTime).OnComplete([self] {
        if (self)
            self->SetCloseArea(kCloseAreaAlpha, true);
    });
    panelOpen = true;
}

void UISidePanel::ClosePanel() {
    platform::TweenManager& tweens = platform::Tweens();
    tweens.KillTweensOf(gameObject());
    // Out of sight, its pages go too, so none of their buttons counts as showing.
    platform::Ref<UISidePanel> self(this);
    tweens.AnchoredMoveX(gameObject(), panelStartXPos, openCloseAnimTime).OnComplete([self] {
        if (!self)
            return;
        for (const auto& page : self->panels)
            if (page)
                page->SetActive(false);
    });
    // Runs at once, not at the end of the slide, so the map gets its taps back while the panel is
    // still moving.
    SetCloseArea(0, false);
    panelOpen = false;
}

void UISidePanel::ButtonFacebookLogin() {
    CloseScreen(facebookConnectionFailedScreen.get());
    MenuSocial& social = SocialAccount();
    if (social.IsLoggedIn())
        social.LogOut();
    else
        social.Login();
}

void UISidePanel::CheckFacebookLoggedIn() {
    const bool in = SocialAccount().IsLoggedIn();
    if (facebookButtonText)
        facebookButtonText->text = in ? "Log Out" : "Connect";
    if (facebookLoggedInPanel)
        facebookLoggedInPanel->SetActive(in);
    if (facebookNameText)
        if (const UserSettings* settings = UserSettings::Instance(world()))
            facebookNameText->text = settings->GetFacebookName();
    if (notificationToggleRT) {
        // The x is kept from the scene; the login state picks just the y.
        const platform::Vec2 p = notificationToggleRT->anchoredPosition();
        notificationToggleRT->SetAnchoredPosition({p.x, in ? kToggleYLoggedIn : kToggleYLoggedOut});
    }
    if (girlImageObject)
        girlImageObject->SetActive(!in);
}

}  // namespace bonbrio
