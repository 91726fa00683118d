/*
 * Holds the one haptic device, putting a do-nothing device in place of null; SetDevice destroys
 * the previous device, so references from Device() must not be kept across it.
 */
#include "platform/haptics/HapticDevice.h"

namespace platform {

namespace {
std::unique_ptr<HapticDevice>& Current() {
    static std::unique_ptr<HapticDevice> device = std::make_unique<NoHapticDevice>();
    return device;
}
} // namespace

HapticDevice& Haptics::Device() { return *Current(); }

void Haptics::SetDevice(std::unique_ptr<HapticDevice> device) {
    Current() = device ? std::move(device) : std::make_unique<NoHapticDevice>();
}

} // namespace platform
