#pragma once

#include <cstdint>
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

    const std::string& Name() const { return _name; }
    const std::vector<int16_t>& Samples() const { return _samples; }
    int FrameCount() const { return static_cast<int>(_samples.size() / Channels); }
    // Seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(SampleRate); }
    // The loudest sample, 0..1.
    float Peak() const;

private:
    std::string _name;
    std::vector<int16_t> _samples;
};

} // namespace engine
