#include "engine/Window.h"
#include "engine/input/Input.h"
#include "engine/input/SdlPointerInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The window's events become pointers: the mouse is pointer 0, fingers take free pointers, and
// positions are turned to pixels from the bottom-left corner.
TEST(SdlPointerInputTest, MouseAndFingersBecomePointers) {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display";
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(540, 960, "input test");
    } catch (const WindowError& e) {
        GTEST_SKIP() << e.what();
    }
    Input::Reset();
    const float h = static_cast<float>(window->DrawableHeight());
    const float w = static_cast<float>(window->DrawableWidth());
    SdlPointerInput pointers(*window);

    window->SdlEvent.Raise(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_EQ(Input::PointerPosition(0), glm::vec2(100.0f * w / 540.0f, h - 200.0f * h / 960.0f));

    // A finger while the mouse holds pointer 0 takes pointer 1.
    window->SdlEvent.Raise(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown(1));
    EXPECT_EQ(Input::PointerPosition(1), glm::vec2(0.5f * w, h - 0.25f * h));
    window->SdlEvent.Raise(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    window->SdlEvent.Raise(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_TRUE(Input::GetPointer(1));
    EXPECT_EQ(Input::PointerPosition(1), glm::vec2(0.5f * w, 0.5f * h));

    // Pointer 0 is free again: the next finger gets it; the first finger keeps pointer 1.
    window->SdlEvent.Raise(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    window->SdlEvent.Raise(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp(1));
    EXPECT_TRUE(Input::GetPointer(0));

    // Without multi-touch a second finger is left out.
    window->SdlEvent.Raise(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    Input::BeginFrame();
    Input::SetMultiTouchEnabled(false);
    window->SdlEvent.Raise(Finger(SDL_FINGERDOWN, 9, 0.2f, 0.2f));
    window->SdlEvent.Raise(Finger(SDL_FINGERDOWN, 10, 0.3f, 0.3f));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::Reset();
}

} // namespace
