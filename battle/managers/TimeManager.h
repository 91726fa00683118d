#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Event.h"
#include "engine/Stopwatch.h"

#include <array>

namespace varnok {

// Owns the time scale during a battle: the chosen game speed, pause and resume, and the
// level's playing time, which counts only while the application has the focus.
class TimeManager : public GameSystemBase<TimeManager> {
public:
    static constexpr std::array<float, 3> _speedOptions{1.0f, 1.5f, 2.0f};

    float SelectedTimescale() const { return _selectedTimescale; }
    int SelectedSpeedOptionIndex() const { return _selectedSpeedOptionIndex; }

    void ChangeSpeedTo(int newIndex);
    void ChangeSpeedToNextOne();
    void ChangeSpeedToInitial() { ChangeSpeedTo(0); }
    void PauseGame();
    void Resume();
    void ChangeTimescaleTo(float timeScale);
    float GetElapsedMinutesSinceLevelStart() const;

    void OnApplicationFocusGained();
    void OnApplicationFocusLost();

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    int _selectedSpeedOptionIndex = 0;
    float _selectedTimescale = 1.0f;
    engine::Stopwatch _levelTimeSw;
    engine::ScopedConnection _focusGained;
    engine::ScopedConnection _focusLost;
};

} // namespace varnok
