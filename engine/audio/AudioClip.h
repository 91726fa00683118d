#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as 16-bit stereo samples at 44.1 kHz, left and right interleaved.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    AudioClip(std::string name, std::vector<int16_t> interleaved);
    // From mono samples in -1..1; louder samples are clipped.
    static std::shared_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& mono);
    // A clip of a known length whose samples are made when something first reads them: a
    // synthesised sound costs nothing until a sound device plays it.
    static std::shared_ptr<AudioClip> Deferred(std::string name, float seconds, std::function<std::vector<int16_t>()> make);

    const std::string& Name() const { return _name; }
    const std::vector<int16_t>& Samples() const {
        if (_make) Make();
        return _samples;
    }
    bool IsMade() const { return !_make; }
    // How the samples of a clip not made yet are made (empty once made), for making them
    // elsewhere; and the samples so made, which a clip made meanwhile ignores.
    const std::function<std::vector<int16_t>()>& Recipe() const { return _make; }
    void SetMade(std::vector<int16_t> interleaved) const;
    int FrameCount() const {
        return _make ? static_cast<int>(_seconds * SampleRate) : static_cast<int>(_samples.size() / Channels);
    }
    // Seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(SampleRate); }
    // The loudest sample, 0..1.
    float Peak() const;

private:
    void Make() const;

    std::string _name;
    mutable std::vector<int16_t> _samples;
    mutable std::function<std::vector<int16_t>()> _make;
    float _seconds = 0.0f;
};

} // namespace engine
