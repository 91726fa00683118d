/*
 * Turns SDL mouse and finger events into queued pointer events with positions in drawable pixels.
 * The constructor subscribes to the window, and each event then passes through Handle, which
 * scales the position, picks a slot and queues the result. The mouse and the fingers compete for
 * slot 0 through _mouseDown and _fingers, so whichever presses first holds it until release.
 */
#include "engine/input/SdlPointerInput.h"

#include "engine/Window.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

namespace engine {

SdlPointerInput::SdlPointerInput(Window& window) : _window(window) {
    // The callback captures this, so the object must stay at one address while it is subscribed.
    _connection = window.SdlEvent.Subscribe([this](const SDL_Event& e) { Handle(e); });
}

bool SdlPointerInput::SlotTaken(int slot) const {
    if (slot == 0 && _mouseDown) return true;
    for (auto& [id, s] : _fingers) {
        if (s == slot) return true;
    }
    return false;
}

// Returns the finger's slot, or -1 if it has none. Only a touch-down passes create, so a finger
// refused a slot stays ignored until it touches again.
int SdlPointerInput::SlotFor(int64_t finger, bool create) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // Without multi-touch only slot 0 is offered: a second finger, or one landing while the mouse
    // button is held, gets -1.
    const int slots = Input::MultiTouchEnabled() ? Input::MaxPointers : 1;
    for (int s = 0; s < slots; ++s) {
        if (!SlotTaken(s)) {
            _fingers[finger] = s;
            return s;
        }
    }
    return -1;
}

void SdlPointerInput::Handle(const SDL_Event& e) {
    const float dw = static_cast<float>(_window.DrawableWidth());
    const float dh = static_cast<float>(_window.DrawableHeight());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window.Handle(), &ww, &wh);
    // Mouse positions come in window units, which differ from pixels on high-density displays.
    // With a window of 800x600 and a drawable of 1600x1200, (100, 150) becomes (200, 900).
    const float sx = ww > 0 ? dw / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? dh / static_cast<float>(wh) : 1.0f;
    // SDL counts from the top-left corner; the game from the bottom-left.
    auto fromWindow = [&](int x, int y) { return glm::vec2(static_cast<float>(x) * sx, dh - static_cast<float>(y) * sy); };
    // SDL gives finger positions as fractions of the window, so they scale by the drawable size
    // directly.
    auto fromFinger = [&](float x, float y) { return glm::vec2(x * dw, dh - y * dh); };

    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events; skipping those keeps one touch from being
        // counted twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || SlotTaken(0)) break;
        _mouseDown = true;
        Input::Queue({0, PointerPhase::Down, fromWindow(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was accepted, so no Up is queued without a Down.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
        _mouseDown = false;
        Input::Queue({0, PointerPhase::Up, fromWindow(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Hovering moves pointer 0 only while no finger holds it.
        if (_mouseDown || !SlotTaken(0)) Input::Queue({0, PointerPhase::Move, fromWindow(e.motion.x, e.motion.y)});
        break;
    case SDL_FINGERDOWN: {
        int slot = SlotFor(static_cast<int64_t>(e.tfinger.fingerId), true);
        if (slot >= 0) Input::Queue({slot, PointerPhase::Down, fromFinger(e.tfinger.x, e.tfinger.y)});
        break;
    }
    case SDL_FINGERMOTION: {
        int slot = SlotFor(static_cast<int64_t>(e.tfinger.fingerId), false);
        if (slot >= 0) Input::Queue({slot, PointerPhase::Move, fromFinger(e.tfinger.x, e.tfinger.y)});
        break;
    }
    case SDL_FINGERUP: {
        int slot = SlotFor(static_cast<int64_t>(e.tfinger.fingerId), false);
        if (slot >= 0) {
            Input::Queue({slot, PointerPhase::Up, fromFinger(e.tfinger.x, e.tfinger.y)});
            // Frees the slot for the next finger; the slot was read before this.
            _fingers.erase(static_cast<int64_t>(e.tfinger.fingerId));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace engine
