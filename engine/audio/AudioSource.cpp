/*
 * Plays a component's sounds through the current back end, keeping voice ids to steer them later.
 * The source's own clip has a single voice, replaced by each Play, while one-shots collect in a
 * list with their volume scales. Disabling the source stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& b = Audio::Backend();
    if (_voice >= 0) b.SetVolume(_voice, _volume);
    // The stored scale is applied afresh: source volume 0.5 and scale 0.4 give 0.2.
    for (auto& [voice, scale] : _oneShots) b.SetVolume(voice, _volume * scale);
}

void AudioSource::Play() {
    Stop();
    if (_clip) _voice = Audio::Backend().Play(_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (_voice >= 0) Audio::Backend().Stop(_voice);
    _voice = -1;
}

bool AudioSource::IsPlaying() const { return _voice >= 0 && Audio::Backend().IsPlaying(_voice); }

void AudioSource::Prune() {
    AudioBackend& b = Audio::Backend();
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(), [&b](auto& v) { return !b.IsPlaying(v.first); }),
                    _oneShots.end());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // Ended one-shots are dropped here, or the list would grow with every play.
    Prune();
    int voice = Audio::Backend().Play(clip, _volume * volumeScale, false);
    if (voice >= 0) _oneShots.emplace_back(voice, volumeScale);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioBackend& b = Audio::Backend();
    for (auto& [voice, scale] : _oneShots) b.Stop(voice);
    _oneShots.clear();
}

} // namespace engine
