#pragma once

#include "engine/Event.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Window;

// Turns the window's mouse and finger events into pointer events: the left mouse button is
// pointer 0, each finger takes the lowest free pointer while it touches.
class SdlPointerInput {
public:
    explicit SdlPointerInput(Window& window);
    SdlPointerInput(const SdlPointerInput&) = delete;
    SdlPointerInput& operator=(const SdlPointerInput&) = delete;

    void Handle(const SDL_Event& e);

private:
    int SlotFor(int64_t finger, bool create);
    bool SlotTaken(int slot) const;

    Window& _window;
    ScopedConnection _connection;
    bool _mouseDown = false;
    std::map<int64_t, int> _fingers;
};

} // namespace engine
