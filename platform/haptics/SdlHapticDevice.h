#pragma once

#include "platform/haptics/HapticDevice.h"

#include <memory>

struct _SDL_Haptic;

namespace platform {

// The first rumble device SDL finds (a gamepad or a phone's vibrator).
class SdlHapticDevice : public HapticDevice {
public:
    // Null when the machine has none.
    static std::unique_ptr<SdlHapticDevice> OpenFirst();
    ~SdlHapticDevice() override;

    bool Available() const override { return _haptic != nullptr; }
    void Play(HapticPreset preset) override;

private:
    explicit SdlHapticDevice(_SDL_Haptic* haptic) : _haptic(haptic) {}
    _SDL_Haptic* _haptic;
};

} // namespace platform
