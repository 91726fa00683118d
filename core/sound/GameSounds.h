#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace varnok {

// The game's sounds, synthesised once when first played: the effects by name and a quiet music
// loop. Asking for a clip costs nothing; a run without a sound device never synthesises one.
class GameSounds {
public:
    // The effects in the order of the sound controller's clips.
    static const std::vector<std::string>& EffectNames();
    // std::invalid_argument for a name that is not an effect.
    static std::shared_ptr<engine::AudioClip> Effect(const std::string& name);
    static std::shared_ptr<engine::AudioClip> MusicLoop();
};

} // namespace varnok
