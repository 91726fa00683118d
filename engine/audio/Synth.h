#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Loudness over a synthesised note: a rise over `attack` seconds, full loudness for the
// `sustain` share of the rest, then a fall to silence shaped by `curve` (1 straight, higher
// falls faster).
struct SynthEnvelope {
    float attack = 0.004f;
    float sustain = 0.0f;
    float curve = 2.0f;
};

// Builds sounds from tones and noise into a mono buffer, for clips made in code.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };
    using Envelope = SynthEnvelope;

    // With `wrap`, what sounds past the end is added to the start, so the clip loops seamlessly.
    explicit Synth(float seconds, bool wrap = false);

    // A tone whose pitch glides from one frequency to another.
    Synth& Tone(float start, float length, float fromHz, float toHz, Wave wave, float gain, Envelope env = {});
    // Noise through a low-pass filter whose cutoff glides.
    Synth& Noise(float start, float length, float gain, float fromCutoffHz, float toCutoffHz, Envelope env = {},
                 uint32_t seed = 1);
    // Scales the buffer so that its loudest sample is `peak`.
    Synth& Normalize(float peak);

    const std::vector<float>& Samples() const { return _samples; }
    float Length() const;
    std::shared_ptr<AudioClip> ToClip(std::string name) const;

    static float NoteHz(int midiNote);

private:
    void Add(long index, float value);
    static float Amplitude(const Envelope& env, float t, float length);

    std::vector<float> _samples;
    bool _wrap;
};

} // namespace engine
