/*
 * Sets the engine's time scale from the chosen game speed and measures how long the level has been
 * played. ChangeSpeedTo remembers the choice as well as applying it, while PauseGame and
 * ChangeTimescaleTo write only the engine's scale, so Resume can return to the remembered speed.
 * The focus events subscribed in OnInitialize stop and start the stopwatch.
 */
#include "battle/managers/TimeManager.h"

#include "battle/SystemTemplate.h"
#include "engine/Application.h"
#include "engine/Time.h"

#include <stdexcept>

namespace varnok {

namespace {
const engine::TemplateRegistration registration = SystemTemplate<TimeManager>("TimeManager");
} // namespace

void TimeManager::OnInitialize() {
    _levelTimeSw.Restart();
    // A battle started while the window is in the background counts from when it comes back.
    if (!engine::Application::Get().HasFocus()) _levelTimeSw.Stop();
    _focusGained = engine::Application::Get().FocusGained.Subscribe([this] { OnApplicationFocusGained(); });
    _focusLost = engine::Application::Get().FocusLost.Subscribe([this] { OnApplicationFocusLost(); });
    ChangeSpeedTo(0);
}

void TimeManager::OnShutdown() {
    _focusGained.Disconnect();
    _focusLost.Disconnect();
    // The time scale belongs to the whole engine, so a paused or sped-up battle would otherwise
    // leave its scale behind.
    ChangeSpeedTo(0);
}

void TimeManager::ChangeSpeedTo(int newIndex) {
    if (newIndex < 0 || newIndex >= static_cast<int>(_speedOptions.size())) {
        throw std::out_of_range("There is no game speed option " + std::to_string(newIndex) + ".");
    }
    // Reached only with a valid index, so a rejected one leaves the previous speed in force.
    _selectedSpeedOptionIndex = newIndex;
    _selectedTimescale = _speedOptions[newIndex];
    engine::Time::SetTimeScale(_selectedTimescale);
}

void TimeManager::ChangeSpeedToNextOne() {
    // Wraps after the last option: from index 2, (2 + 1) % 3 is 0, which goes from 2.0 back to
    // 1.0.
    ChangeSpeedTo((_selectedSpeedOptionIndex + 1) % static_cast<int>(_speedOptions.size()));
}

void TimeManager::PauseGame() { engine::Time::SetTimeScale(0.0f); }

void TimeManager::Resume() { engine::Time::SetTimeScale(_selectedTimescale); }

void TimeManager::ChangeTimescaleTo(float timeScale) { engine::Time::SetTimeScale(timeScale); }

float TimeManager::GetElapsedMinutesSinceLevelStart() const {
    return static_cast<float>(_levelTimeSw.ElapsedSeconds() / 60.0);
}

void TimeManager::OnApplicationFocusGained() {
    if (!_levelTimeSw.IsRunning()) _levelTimeSw.Start();
}

void TimeManager::OnApplicationFocusLost() {
    if (_levelTimeSw.IsRunning()) _levelTimeSw.Stop();
}

} // namespace varnok
