/*
 * Drives a frame by advancing time, raising the phase events, updating the world and drawing it.
 * Fixed steps are paid from an accumulator that carries unused time into the next frame. Standard
 * exceptions from phase events, scene operations and world drawing are logged and the frame goes
 * on; the other world calls have no guard here.
 */
#include "engine/Application.h"

#include "engine/Debug.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

Application& Application::Get() {
    static Application app;
    return app;
}

namespace {
void RaiseGuarded(const Event<>& e) {
    try {
        e.Raise();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    }
}
} // namespace

void Application::RunFrame(float realDeltaSeconds) {
    World& world = World::Get();
    Time::BeginFrame(realDeltaSeconds);

    RaiseGuarded(InputPhase);

    _fixedAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    Time::SetInFixedStep(true);
    // The tolerance lets a step run when rounding leaves the accumulator a hair short. With a step
    // of 0.02, a delta of 0.05 runs two steps and carries 0.01 over.
    while (_fixedAccumulator + 1e-9 >= step && steps < MaximumFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        RaiseGuarded(FixedStepPhase);
        world.RunFixedUpdate();
    }
    Time::SetInFixedStep(false);
    // At the step limit, a backlog of more than one step is dropped instead of burdening the next
    // frames: with a step of 0.02 and a delta of 0.5, eight steps use 0.16 and the other 0.34 is
    // forgotten.
    if (steps == MaximumFixedStepsPerFrame && _fixedAccumulator > step) _fixedAccumulator = 0.0;

    world.RunStartAndUpdate();
    world.Routines().Tick();
    world.Tweens().Tick();
    try {
        world.Scenes().Tick();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    }
    world.RunLateUpdate();
    RaiseGuarded(PostLateUpdatePhase);
    world.FlushDestroyQueue();
    if (Renderer* r = Renderer::Current()) {
        r->BeginFrame(Screen::Width(), Screen::Height());
        // The 3D world first; what subscribes to the render and overlay phases (the UI) draws over it.
        try {
            r->RenderWorld();
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
        RaiseGuarded(RenderPhase);
        RaiseGuarded(OverlayPhase);
        r->EndFrame();
    } else {
        // Subscribers of both phases still run each frame when there is no renderer.
        RaiseGuarded(RenderPhase);
        RaiseGuarded(OverlayPhase);
    }
}

double Application::FrameBudgetSeconds() const {
    const int fps = _targetFrameRate > 0 ? _targetFrameRate : FallbackFrameRate;
    return 1.0 / static_cast<double>(fps);
}

// Subscribers of the events stay in place; only the plain state is reset.
void Application::ResetForTests() {
    _fixedAccumulator = 0.0;
    _quit = false;
    _targetFrameRate = 60;
    _hasFocus = true;
}

void Application::SetFocus(bool focused) {
    if (focused == _hasFocus) return;
    // Set before the event is raised, so a handler that asks HasFocus sees the new state.
    _hasFocus = focused;
    if (focused) {
        FocusGained.Raise();
    } else {
        FocusLost.Raise();
    }
}

} // namespace engine
