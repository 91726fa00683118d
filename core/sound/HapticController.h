#pragma once

#include "core/gamesystem/GameSystemBase.h"

namespace varnok {

// Plays the two haptic presets when the player's setting allows it.
class HapticController : public GameSystemBase<HapticController> {
public:
    static constexpr const char* _hapticEnabledPrefKey = "tvk_haptic_enabled";

    bool HapticEnabled() const { return _hapticEnabled; }
    // Does not store the value; ToggleHaptic does.
    void SetHapticEnabled(bool v) { _hapticEnabled = v; }

    void ToggleHaptic(bool isEnabled);
    void PlaySoftHaptic();
    void PlayHardHaptic();
    void ToggleContinuousHaptic(bool) {}

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    bool _hapticEnabled = true;
};

} // namespace varnok
