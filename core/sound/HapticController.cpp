/*
 * Puts two haptic presets behind one stored setting. Initialisation reads the preference into a
 * flag, the toggle changes flag and preference together, and each play call consults only the flag
 * before it reaches the device, so playing never touches the preference store.
 */
#include "core/sound/HapticController.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "platform/haptics/HapticDevice.h"

namespace varnok {

namespace {
const engine::TemplateRegistration registration("HapticController", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("HapticController", parent);
    o->AddComponent<HapticController>();
    return o;
});
} // namespace

void HapticController::OnInitialize() {
    // With nothing stored, the default passed here leaves haptics on, matching the field's initial
    // value.
    _hapticEnabled = TvkPlayerDataManager::GetBooleanPlayerPref(_hapticEnabledPrefKey, true);
}

void HapticController::ToggleHaptic(bool isEnabled) {
    SetHapticEnabled(isEnabled);
    TvkPlayerDataManager::SetBooleanPlayerPref(_hapticEnabledPrefKey, isEnabled);
}

void HapticController::PlaySoftHaptic() {
    if (_hapticEnabled) platform::Haptics::Device().Play(platform::HapticPreset::SoftImpact);
}

void HapticController::PlayHardHaptic() {
    if (_hapticEnabled) platform::Haptics::Device().Play(platform::HapticPreset::HeavyImpact);
}

} // namespace varnok
