#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays clips on the sound device through SDL2_mixer, one mixer channel per voice.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int ChannelCount = 32;

    // Opens the device; null with `error` set when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    bool IsNull() const override { return false; }
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

private:
    MixerAudioBackend() = default;
    struct Channel {
        std::shared_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        int generation = 0;
    };
    // A voice names a channel and the play on it, so that a reused channel is not mistaken.
    int ChannelOf(int voice) const;

    std::vector<Channel> _channels;
};

} // namespace engine
