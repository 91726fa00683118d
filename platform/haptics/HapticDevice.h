#pragma once

#include <memory>

namespace platform {

// The two impacts the game asks for.
enum class HapticPreset { SoftImpact, HeavyImpact };

// A device that vibrates. On a machine without one, presets do nothing.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual bool Available() const = 0;
    virtual void Play(HapticPreset preset) = 0;
};

class NoHapticDevice : public HapticDevice {
public:
    bool Available() const override { return false; }
    void Play(HapticPreset) override {}
};

// The device presets go to; none until the host finds one.
class Haptics {
public:
    static HapticDevice& Device();
    static void SetDevice(std::unique_ptr<HapticDevice> device);
};

} // namespace platform
