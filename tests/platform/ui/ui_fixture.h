#pragma once
// A 540 x 960 window (half the 1080 x 1920 reference: 0.5 pixels per canvas unit) with one
// screen canvas and the event system, plus pointer helpers that step frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace platform::testing {

constexpr float kFrame = 1.0f / 60.0f;

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        w.screen() = {540, 960, 96};
        events = w.AddSystem<EventSystem>(w);
        canvasObject = w.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A centre-anchored image at a canvas position (canvas units from the centre).
    Image* Box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject* o = CreateUiObject(w, name, parent ? parent : canvasObject);
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o->AddComponent<Image>();
    }
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreenPoint(canvasPoint); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            w.Step(kFrame);
    }
    void Down(Vec2 screen) {
        w.input().QueuePointerDown(screen);
        Step();
    }
    void MoveTo(Vec2 screen) {
        w.input().QueuePointerMove(screen);
        Step();
    }
    void Up(Vec2 screen) {
        w.input().QueuePointerUp(screen);
        Step();
    }
    void Tap(Vec2 screen) {
        Down(screen);
        Up(screen);
    }
    // Down at `from`, then `steps` frames of even moves to `to`; the pointer stays down.
    void DragTo(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    }
    std::vector<DrawCommand> Draw() {
        DrawList list;
        CollectCanvases(w, list);
        return list.commands;
    }

    World w;
    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace platform::testing
