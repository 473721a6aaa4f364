#pragma once
// Input state of one frame: the primary pointer (mouse or first touch), the back key and typed
// text. Backends queue events; the world turns them into this frame's state at frame start.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Input {
  public:
    // Queued by a backend (or a test) between frames. Screen points are pixels with the origin
    // at the bottom left of the window and y up (backends convert from their own).
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueBack();
    void QueueText(const std::string& utf8);
    void QueueKey(int key);  // editing keys for input fields (see Key)
    // A mouse wheel turn at a screen point: positive `lines` turn away from the player (scroll
    // up), one line per notch.
    void QueueScroll(Vec2 screen, float lines);

    enum Key { Backspace = 8, Enter = 13, Left = 1000, Right = 1001, Delete = 1002 };

    // This frame's state.
    bool GetMouseButtonDown() const { return pointerDown_; }
    bool GetMouseButtonUp() const { return pointerUp_; }
    bool GetMouseButton() const { return pointerHeld_; }
    Vec2 mousePosition() const { return pointer_; }
    bool BackPressed() const { return back_; }
    const std::string& TextThisFrame() const { return text_; }
    const std::vector<int>& KeysThisFrame() const { return keys_; }
    // Wheel lines turned this frame (0 when none), and where the pointer was then.
    float ScrollThisFrame() const { return scroll_; }
    Vec2 scrollPosition() const { return scrollAt_; }

    // Moves the queued events into this frame's state; called by the world at frame start.
    void BeginFrame();

  private:
    struct Event {
        enum Kind { Down, Move, Up, Back, Text, KeyPress, Scroll } kind;
        Vec2 point;
        std::string text;
        int key = 0;
        float lines = 0;
    };
    std::vector<Event> queue_;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false, back_ = false;
    Vec2 pointer_;
    float scroll_ = 0;
    Vec2 scrollAt_;
    std::string text_;
    std::vector<int> keys_;
};

}  // namespace platform
