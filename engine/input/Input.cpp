/*
 * Turns queued pointer events into down, held and up flags that stay fixed for a whole frame.
 * Events enter through Queue, from outside or from a source's Feed, and touch no flag until
 * BeginFrame applies them in order. All of it works on one shared State, and the stored frame
 * number keeps EnsureFrame from applying a frame twice.
 */
#include "engine/input/Input.h"

#include "engine/Application.h"
#include "engine/Time.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

struct PointerState {
    bool down = false;
    bool held = false;
    bool up = false;
    glm::vec2 position{0.0f};
};

struct State {
    std::array<PointerState, Input::MaxPointers> pointers{};
    // Events in arrival order, and those held back for the next frame; both keep their room,
    // so reading the touches allocates nothing frame after frame.
    std::vector<PointerEvent> queue;
    std::vector<PointerEvent> later;
    std::vector<std::shared_ptr<InputSource>> sources;
    // The sources fed this frame, copied so that one may leave while it is fed.
    std::vector<std::shared_ptr<InputSource>> feeding;
    bool multiTouch = true;
    bool installed = false;
    int64_t frame = -1;
    Connection connection;
};

// Built on first use, so calls made during static initialisation find it ready.
State& S() {
    static State s;
    return s;
}

bool Valid(int id) { return id >= 0 && id < Input::MaxPointers; }

} // namespace

bool Input::GetPointerDown(int id) { return Valid(id) && S().pointers[static_cast<size_t>(id)].down; }
bool Input::GetPointer(int id) { return Valid(id) && S().pointers[static_cast<size_t>(id)].held; }
bool Input::GetPointerUp(int id) { return Valid(id) && S().pointers[static_cast<size_t>(id)].up; }

glm::vec2 Input::PointerPosition(int id) {
    return Valid(id) ? S().pointers[static_cast<size_t>(id)].position : glm::vec2(0.0f);
}

int Input::TouchCount() {
    // A press and release within one frame leaves held false but down true, and still counts as a
    // touch.
    return static_cast<int>(std::count_if(S().pointers.begin(), S().pointers.end(),
                                           [](const PointerState& p) { return p.held || p.down; }));
}

bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::Queue(const PointerEvent& event) {
    // Bad ids stop here, which lets BeginFrame index its arrays without checking.
    if (!Valid(event.pointerId)) return;
    S().queue.push_back(event);
}

void Input::AddSource(std::shared_ptr<InputSource> source) {
    if (source) S().sources.push_back(std::move(source));
}

void Input::RemoveSource(const InputSource* source) {
    auto& v = S().sources;
    v.erase(std::remove_if(v.begin(), v.end(), [source](auto& s) { return s.get() == source; }), v.end());
}

void Input::Install() {
    State& s = S();
    // Subscribes again if the earlier connection has been lost.
    if (s.installed && s.connection.Connected()) return;
    s.connection = Application::Get().InputPhase.Subscribe([] { EnsureFrame(); });
    s.installed = true;
}

void Input::EnsureFrame() {
    if (S().frame == Time::FrameCount()) return;
    BeginFrame();
}

void Input::BeginFrame() {
    State& s = S();
    // Noted before feeding, so a source that calls EnsureFrame from Feed does not start the frame
    // again.
    s.frame = Time::FrameCount();
    // A source added during feeding gets its first turn in the next frame.
    s.feeding.assign(s.sources.begin(), s.sources.end());
    for (auto& src : s.feeding) src->Feed();
    s.feeding.clear();

    // Down and up last one frame, while held and position carry over until an event changes them.
    for (auto& p : s.pointers) {
        p.down = false;
        p.up = false;
    }
    // Kept per pointer, so one finger's release does not delay the others.
    std::array<bool, MaxPointers> blocked{};
    s.later.clear();
    for (const PointerEvent& e : s.queue) {
        auto i = static_cast<size_t>(e.pointerId);
        if (!s.multiTouch && e.pointerId != 0) continue;
        // Once a pointer has been released this frame, what follows waits for the next frame,
        // so a press is never lost inside a release.
        if (blocked[i]) {
            s.later.push_back(e);
            continue;
        }
        PointerState& p = s.pointers[i];
        p.position = e.position;
        switch (e.phase) {
        case PointerPhase::Down:
            // A repeated Down on a held pointer is not a new press.
            if (!p.held) p.down = true;
            p.held = true;
            break;
        case PointerPhase::Move:
            break;
        case PointerPhase::Up:
            // An Up without a press is ignored and holds nothing back. For Down, Up, Down in one
            // queue, this frame shows down and up, and the second Down is applied in the next.
            if (p.held || p.down) {
                p.up = true;
                p.held = false;
                blocked[i] = true;
            }
            break;
        }
    }
    // The held-back events become the new queue, so they come before anything that arrives later
    // and the order is kept. The clear then drops the events already handled.
    s.queue.swap(s.later);
    s.later.clear();
}

void Input::Reset() {
    State& s = S();
    s.pointers = {};
    s.queue.clear();
    s.later.clear();
    s.sources.clear();
    s.multiTouch = true;
    s.connection.Disconnect();
    // Lets the next Install subscribe afresh.
    s.installed = false;
    s.frame = -1;
}

} // namespace engine
