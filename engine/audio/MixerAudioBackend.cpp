#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sound libraries print their own complaints on a machine without a sound card; the caller
// reports the failure in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }

private:
    int _saved = -1;
};
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: the clips' samples are handed to the mixer as they are.
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::Channels, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->_channels.resize(ChannelCount);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& c : _channels) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->Samples().empty()) return -1;
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->Samples().data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->Samples().size() * sizeof(int16_t)));
    if (!chunk) return -1;
    chunk->volume = MIX_MAX_VOLUME;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
        return -1;
    }
    Mix_Volume(channel, ToMixVolume(volume));
    Channel& c = _channels[static_cast<size_t>(channel)];
    // The channel was free, so its old chunk no longer plays.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = chunk;
    c.clip = clip;
    c.generation = (c.generation + 1) & 0xFFFF;
    return channel | (c.generation << 8);
}

int MixerAudioBackend::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    int channel = voice & 0xFF;
    if (channel >= static_cast<int>(_channels.size())) return -1;
    if (_channels[static_cast<size_t>(channel)].generation != (voice >> 8)) return -1;
    return channel;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void MixerAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace engine
