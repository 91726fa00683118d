#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One raw pointer event. Positions are in pixels of the drawing surface with the origin at the
// bottom-left corner and y up, the space of the UI and of viewport conversions.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f};
};

// Something that hands pointer events to the input once per frame (a script of touches).
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called at the start of every frame, before the events are applied.
    virtual void Feed() = 0;
};

// Pointers per frame: each is pressed this frame, held, or released this frame. The mouse is
// pointer 0 and fingers take the lowest free pointers. Events that arrive between frames are
// applied at the start of the next frame, in order; a pointer that is released and pressed again
// between two frames is pressed again only in the frame after.
class Input {
public:
    static constexpr int MaxPointers = 10;

    static bool GetPointerDown(int pointerId);
    static bool GetPointer(int pointerId);
    static bool GetPointerUp(int pointerId);
    // The last known position of the pointer; (0, 0) for one never seen.
    static glm::vec2 PointerPosition(int pointerId);
    // Pointers held or pressed this frame.
    static int TouchCount();
    // Off: only pointer 0 is tracked and events of every other pointer are dropped.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static void Queue(const PointerEvent& event);
    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const InputSource* source);

    // Subscribes the per-frame update to the application's input phase (once).
    static void Install();
    // Feeds the sources and applies the queued events as this frame's state.
    static void BeginFrame();
    // BeginFrame once per application frame, whoever asks first.
    static void EnsureFrame();
    // Forgets all state, queued events and sources (tests).
    static void Reset();
};

} // namespace engine
