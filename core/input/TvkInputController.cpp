/*
 * Polls the pointers on each update and raises static events for what they do. OnInitialize must
 * come first: it fixes the pixel-to-viewport conversion and creates one slot per allowed touch.
 * OnUpdate then takes each slot through start, hold and end. Touch 0 drives the start, hold,
 * swipe, tap and completion events, while touch 1 counts only for the pinch.
 */
#include "core/input/TvkInputController.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace varnok {

namespace {

const engine::TemplateRegistration registration("TvkInputController", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("TvkInputController", parent);
    // The battle camera zooms with two fingers.
    o->AddComponent<TvkInputController>()->_isMultiTouchEnabled = true;
    return o;
});

// A static inside a function is built on first use, so the source can be set at any point of
// start-up.
std::function<TvkInputController::ScreenToViewport()>& CameraSource() {
    static std::function<TvkInputController::ScreenToViewport()> source;
    return source;
}

glm::vec3 FullScreen(const glm::vec2& p) {
    return {p.x / static_cast<float>(engine::Screen::Width()), p.y / static_cast<float>(engine::Screen::Height()), 0.0f};
}

} // namespace

void TvkInputController::SetMainCameraSource(std::function<ScreenToViewport()> source) { CameraSource() = std::move(source); }

// The events, the active flag and the camera source are static and outlast any controller, so they
// have to be emptied by hand between tests.
void TvkInputController::ResetForTests() {
    _isActive = false;
    CameraSource() = nullptr;
    for (auto* e : {&OnTouchStarted, &OnTouchingContinues}) e->Clear();
    OnTouchingCompleted.Clear();
    Swiped.Clear();
    Pinching.Clear();
    Tapped.Clear();
    PositionRelativeToPressStartPos.Clear();
    PositionRelativeToScreenCenter.Clear();
}

void TvkInputController::OnInitialize() {
    // A missing source and a source that returns an empty function both end in the full-screen
    // conversion.
    ScreenToViewport camera = CameraSource() ? CameraSource()() : nullptr;
    _camera = camera ? camera : ScreenToViewport(FullScreen);
    _isActive = true;
    _viewportScreenCenter = {0.5f, 0.5f, 0.0f};
    // The multi-touch flag must be set before this point; changing it later alters neither the
    // slot count nor the engine setting until OnInitialize runs again.
    _allowedTouchCounts = _isMultiTouchEnabled ? 2 : 1;
    engine::Input::SetMultiTouchEnabled(_isMultiTouchEnabled);
    _touchDataCollection.assign(static_cast<size_t>(_allowedTouchCounts), TouchData{});
}

bool TvkInputController::AtLeastOneTouchExists() const { return engine::Input::TouchCount() > 0; }

glm::vec3 TvkInputController::PositionOf(int n) const { return _camera(engine::Input::PointerPosition(n)); }

// Looks through all hits, not just the first, so a UI element counts even when something else is
// listed before it.
bool TvkInputController::CheckIfOnUi(int n) {
    std::vector<engine::ui::RaycastResult> hits;
    engine::ui::EventSystem::RaycastAll(engine::Input::PointerPosition(n), hits);
    for (const auto& h : hits) {
        if (h.layer == engine::ui::UILayer) return true;
    }
    return false;
}

void TvkInputController::OnUpdate() {
    if (!_isActive) return;
    for (int n = 0; n < _allowedTouchCounts; ++n) {
        // The order matters when several of these are true in one frame: the start position must
        // be stored before the hold uses it, and the end clears the slot.
        if (engine::Input::GetPointerDown(n)) OnTouchStartedFor(n);
        if (engine::Input::GetPointer(n)) OnTouchContinuedFor(n);
        if (engine::Input::GetPointerUp(n)) OnTouchEndedFor(n);
    }
}

void TvkInputController::OnTouchStartedFor(int n) {
    TouchData& t = _touchDataCollection[static_cast<size_t>(n)];
    t.IsValid = true;
    t.StartViewportPosition = PositionOf(n);
    if (n != 0) return;
    _stopwatch.Start();
    // Remembered for Tapped, which reports where the touch began even if the finger has since left
    // the UI.
    _tapStartedOnUI = CheckIfOnUi(0);
    OnTouchStarted.Raise(t.StartViewportPosition, _tapStartedOnUI);
    _isFirstFrameOnTap = true;
}

void TvkInputController::OnTouchContinuedFor(int n) {
    TouchData& t = _touchDataCollection[static_cast<size_t>(n)];
    t.CurrentViewportPosition = PositionOf(n);
    if (n == 0) {
        // On the first held frame the previous position is still the zero of a cleared slot, so a
        // movement taken from it would be false.
        if (!_isFirstFrameOnTap) {
            glm::vec3 movement = t.CurrentViewportPosition - t.PreviousFrameViewportPosition;
            float length = glm::length(movement);
            // A still finger and a step of 0.12 or more raise nothing: a step of 0.05 is passed
            // on, one of 0.2 is not.
            if (length > 0.0f && length < SwipeLimit) Swiped.Raise(movement);
        }
        _isFirstFrameOnTap = false;
        OnTouchingContinues.Raise(t.CurrentViewportPosition, CheckIfOnUi(0));
        PositionRelativeToPressStartPos.Raise(t.CurrentViewportPosition - t.StartViewportPosition);
        PositionRelativeToScreenCenter.Raise(t.CurrentViewportPosition - _viewportScreenCenter);
    }
    // This runs for each held touch, so one frame can raise Pinching twice. A distance going from
    // 0.30 to 0.28 exceeds the threshold and raises true.
    if (_allowedTouchCounts == 2 && _touchDataCollection[0].IsValid && _touchDataCollection[1].IsValid) {
        const TouchData& a = _touchDataCollection[0];
        const TouchData& b = _touchDataCollection[1];
        float now = glm::distance(a.CurrentViewportPosition, b.CurrentViewportPosition);
        float before = glm::distance(a.PreviousFrameViewportPosition, b.PreviousFrameViewportPosition);
        if (std::abs(now - before) > PinchThreshold) Pinching.Raise(now < before);
    }
    // Must stay last, since the swipe and the pinch above compare against the old value.
    t.PreviousFrameViewportPosition = t.CurrentViewportPosition;
}

void TvkInputController::OnTouchEndedFor(int n) {
    _touchDataCollection[static_cast<size_t>(n)] = TouchData{};
    if (n != 0) return;
    bool over = CheckIfOnUi(0);
    _stopwatch.Stop();
    // Read before Reset wipes it. A press of 149 ms is a tap, one of 150 ms is not.
    double elapsed = _stopwatch.ElapsedMilliseconds();
    bool tap = elapsed < TapMilliseconds;
    if (tap) Tapped.Raise(_tapStartedOnUI);
    _stopwatch.Reset();
    _isFirstFrameOnTap = false;
    OnTouchingCompleted.Raise(PositionOf(0), over, tap);
    // Lifting touch 0 also invalidates touch 1, so a finger still down cannot pinch until it is
    // pressed again.
    for (auto& touch : _touchDataCollection) touch = TouchData{};
}

} // namespace varnok
