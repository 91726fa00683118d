#pragma once

#include "engine/Event.h"
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays clips on the sound device through SDL2_mixer, one mixer channel per voice. A clip whose
// samples are not made yet is made on a worker thread and starts once it is ready, so playing
// the music at start-up holds up neither the start nor a frame; its voice counts as playing
// meanwhile. A back end made before its device is open keeps what is played the same way until
// the device opens. A long clip then starts as far in as the wait took, keeping its time; a
// short one starts from its beginning.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int ChannelCount = 32;

    // Opens the device; null with `error` set when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    // A back end whose device is opened later, by OpenDevice; what is played before then waits.
    static std::unique_ptr<MixerAudioBackend> OpenLater();
    // Opens the sound device, once; false with `error` set when there is none: the voices
    // waiting for it are let go and nothing plays from then on.
    bool OpenDevice(std::string& error);
    // Opens the sound device on a worker thread and returns at once; what is played meanwhile
    // waits as before. The end of the frame that finds the worker done takes up what it found
    // (so does the back end's going, which waits for it); `missing` is called then, on this
    // thread, with the reason when there is no device. The worker then also stops the audio
    // system, whose device watcher takes up to a round of its own to end: neither a frame nor
    // the exit waits for that.
    void OpenDeviceAside(std::function<void(const std::string&)> missing);
    bool DeviceOpen() const { return _device == Device::Open; }
    ~MixerAudioBackend() override;

    bool IsNull() const override { return false; }
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    // Starts the clips made since the last call; the back end calls it once a frame.
    void StartReady();
    // Whether any voice still waits for its clip.
    bool HasWaiting() const { return !_waiting.empty(); }

private:
    MixerAudioBackend() = default;
    enum class Device { NotOpenYet, Open, Missing };
    // What opening the device came to: the reason there is none (empty when it is open), and
    // whether SDL's audio system is still up.
    struct Opened {
        std::string error;
        bool audioStarted = false;
    };
    static Opened OpenSoundDevice(bool stopWhenMissing);
    void TakeUp(const Opened& opened);
    void FinishOpeningAside();
    struct Channel {
        std::shared_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        int generation = 0;
    };
    // A voice names a channel and the play on it, so that a reused channel is not mistaken.
    int ChannelOf(int voice) const;
    // A voice waiting for its clip, under an id of its own until it has a channel.
    struct Waiting {
        int voice;
        std::shared_ptr<AudioClip> clip;
        std::shared_future<std::vector<int16_t>> samples;
        float volume;
        bool loop;
        uint32_t askedAt; // ms
        bool stopped = false;
    };
    // Starts making the samples of a waiting voice's clip on a worker, unless they are made or
    // being made already.
    void MakeAside(Waiting& w);
    int StartOnChannel(const std::shared_ptr<AudioClip>& clip, size_t firstSample, float volume, bool loop);
    // The voice as it is now: a waiting voice that has started is known by its channel.
    int Resolve(int voice) const;

    Device _device = Device::NotOpenYet;
    std::future<Opened> _opening; // the worker opening the device, until its outcome is taken up
    std::function<void(const std::string&)> _missing;
    bool _audioStarted = false; // SDL's audio system, up from OpenDevice until the back end goes
    std::vector<Channel> _channels;
    std::vector<Waiting> _waiting;
    std::vector<std::pair<int, int>> _started; // (waiting voice, its channel voice)
    int _nextWaiting = 0;
    ScopedConnection _frameHook;
};

} // namespace engine
