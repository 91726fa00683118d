#pragma once

#include "engine/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

// Plays clips from a scene object: one clip of its own (Play, Stop, looping) and any number of
// one-shots on top. Its volume applies to all of them, also while they play.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Starts the own clip whenever the source is enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Prune();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
    int _voice = -1;
    std::vector<std::pair<int, float>> _oneShots; // voice and its volume scale
};

} // namespace engine
