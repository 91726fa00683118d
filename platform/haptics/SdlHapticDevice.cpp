/*
 * Opens the first SDL haptic device that can rumble and plays each preset as one rumble; the
 * object owns the handle and one use of SDL's haptic subsystem.
 */
#include "platform/haptics/SdlHapticDevice.h"

#include <SDL2/SDL.h>

namespace platform {

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::OpenFirst() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(h));
        }
        SDL_HapticClose(h);
    }
    // SDL counts subsystem starts, so this balances the one above; after a success the destructor
    // does it.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHapticDevice::~SdlHapticDevice() {
    if (_haptic) {
        SDL_HapticClose(_haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHapticDevice::Play(HapticPreset preset) {
    if (!_haptic) return;
    const bool heavy = preset == HapticPreset::HeavyImpact;
    // Strength runs from 0 to 1 and length is in milliseconds: heavy is 0.9 for 80 ms, soft 0.3
    // for 25 ms.
    SDL_HapticRumblePlay(_haptic, heavy ? 0.9f : 0.3f, heavy ? 80u : 25u);
}

} // namespace platform
