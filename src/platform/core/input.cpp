/*
 * Turns events queued between frames into a state that holds until the next BeginFrame. The Queue
 * methods only append; BeginFrame replays the queue in arrival order. Events it doesn't reach stay
 * at the front for the following frame.
 */
#include "platform/core/input.h"

namespace platform {

void Input::QueuePointerDown(Vec2 p) {
    queue_.push_back({Event::Down, p, {}, 0});
}
void Input::QueuePointerMove(Vec2 p) {
    queue_.push_back({Event::Move, p, {}, 0});
}
void Input::QueuePointerUp(Vec2 p) {
    queue_.push_back({Event::Up, p, {}, 0});
}
void Input::QueueBack() {
    queue_.push_back({Event::Back, {}, {}, 0});
}
void Input::QueueText(const std::string& t) {
    queue_.push_back({Event::Text, {}, t, 0});
}
void Input::QueueKey(int key) {
    queue_.push_back({Event::KeyPress, {}, {}, key});
}

void Input::QueueScroll(Vec2 p, float lines) {
    queue_.push_back({Event::Scroll, p, {}, 0, lines});
}

void Input::BeginFrame() {
    // pointerHeld_ and pointer_ are not reset, because a held button and the last position carry
    // over between frames.
    pointerDown_ = pointerUp_ = back_ = false;
    scroll_ = 0;
    text_.clear();
    keys_.clear();
    // One press and one release per frame at most, so a quick tap queued at once still shows
    // as a down in this frame and an up in the next.
    std::size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        if (e.kind == Event::Down) {
            // Stopping leaves this event and everything behind it queued, keys and text included,
            // so order is kept. Down, Up, Down, Up queued together take four frames.
            if (pointerDown_ || pointerUp_)
                break;
            pointerDown_ = pointerHeld_ = true;
            pointer_ = e.point;
        } else if (e.kind == Event::Up) {
            if (pointerUp_ || pointerDown_)
                break;
            pointerUp_ = true;
            pointerHeld_ = false;
            pointer_ = e.point;
        } else if (e.kind == Event::Move) {
            pointer_ = e.point;
        } else if (e.kind == Event::Back) {
            back_ = true;
        } else if (e.kind == Event::Scroll) {
            // Turns within a frame add up, but only the last one's point is kept.
            scroll_ += e.lines;
            scrollAt_ = e.point;
        } else if (e.kind == Event::Text) {
            text_ += e.text;
        } else {
            keys_.push_back(e.key);
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace platform
