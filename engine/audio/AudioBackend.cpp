/*
 * Holds the one back end that all sound goes through, and the silent one used until another is
 * set. The silent one logs each clip it is given but stores a voice only when it loops, so a
 * one-shot has already ended when its id is returned. Volume changes and stops there act on stored
 * voices alone.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

int NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return -1;
    _plays.push_back({clip->Name(), volume, loop});
    int id = _next++;
    if (loop) _looping.push_back({id, volume});
    return id;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    for (auto& v : _looping) {
        if (v.id == voice) v.volume = volume;
    }
}

void NullAudioBackend::Stop(int voice) {
    _looping.erase(std::remove_if(_looping.begin(), _looping.end(), [voice](const Voice& v) { return v.id == voice; }),
                   _looping.end());
}

bool NullAudioBackend::IsPlaying(int voice) const {
    return std::any_of(_looping.begin(), _looping.end(), [voice](const Voice& v) { return v.id == voice; });
}

float NullAudioBackend::VolumeOf(int voice) const {
    for (auto& v : _looping) {
        if (v.id == voice) return v.volume;
    }
    return -1.0f;
}

namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
} // namespace

AudioBackend& Audio::Backend() { return *Current(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null puts a fresh silent back end in place, so Backend() has something to dereference.
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* Audio::Null() { return dynamic_cast<NullAudioBackend*>(Current().get()); }

} // namespace engine
