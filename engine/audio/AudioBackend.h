#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Where sounds are played: the mixer on a sound device, or nothing at all.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool IsNull() const = 0;
    // Starts a clip; returns a voice, or -1 when nothing could play it. The clip must live at
    // least as long as the voice plays.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

// Plays nothing but remembers what it was asked to play, so that tests and headless runs can
// tell what would be heard. A voice that does not loop ends at once.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    bool IsNull() const override { return true; }
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    const std::vector<Played>& Plays() const { return _plays; }
    // The volume of a looping voice that is still playing, or -1.
    float VolumeOf(int voice) const;
    void ClearPlays() { _plays.clear(); }

private:
    struct Voice {
        int id;
        float volume;
    };
    std::vector<Played> _plays;
    std::vector<Voice> _looping;
    int _next = 1;
};

// The back end everything plays through; a null one until the host sets another.
class Audio {
public:
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The current back end when it is the null one (tests read what was played).
    static NullAudioBackend* Null();
};

} // namespace engine
