/*
 * Builds a sound by adding tones and filtered noise into one buffer of mono float samples, which
 * ToClip turns into a clip. Tone and Noise work out one sample at a time, shape it with Amplitude
 * and mix it in through Add, so layers may overlap and their sum may pass 1. Normalize scales only
 * what is there so far, so it belongs after the last layer.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(AudioClip::SampleRate);
} // namespace

Synth::Synth(float seconds, bool wrap)
    : _samples(static_cast<size_t>(std::max(0.0f, seconds) * kRate), 0.0f), _wrap(wrap) {}

float Synth::Length() const { return static_cast<float>(_samples.size()) / kRate; }

float Synth::NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

void Synth::Add(long i, float v) {
    const long n = static_cast<long>(_samples.size());
    if (n == 0) return;
    if (_wrap) {
        // The remainder keeps the sign of i: with n = 100, 105 gives 5, while -1 stays -1 and
        // needs n added to reach 99.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    _samples[static_cast<size_t>(i)] += v;
}

float Synth::Amplitude(const Envelope& env, float t, float length) {
    if (t < 0.0f || t >= length) return 0.0f;
    if (env.attack > 0.0f && t < env.attack) return t / env.attack;
    float rest = length - env.attack;
    if (rest <= 0.0f) return 1.0f;
    // Share of the time after the attack. With length 1, attack 0.2, sustain 0.5 and curve 2, t =
    // 0.8 gives u = 0.75, fall = 0.5 and a level of 0.25.
    float u = (t - env.attack) / rest;
    if (u <= env.sustain) return 1.0f;
    float fall = (u - env.sustain) / std::max(1e-6f, 1.0f - env.sustain);
    return std::pow(std::max(0.0f, 1.0f - fall), env.curve);
}

Synth& Synth::Tone(float start, float length, float fromHz, float toHz, Wave wave, float gain, Envelope env) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    float phase = 0.0f;
    for (long k = 0; k < count; ++k) {
        float t = static_cast<float>(k) / kRate;
        float u = length > 0.0f ? t / length : 0.0f;
        // Exponential glide sounds even to the ear.
        float hz = fromHz == toHz ? fromHz : fromHz * std::pow(toHz / fromHz, u);
        // Phase is summed in cycles rather than computed from t, so a changing pitch causes no
        // jump in the wave.
        phase += hz / kRate;
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (wave) {
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: s = 4.0f * std::abs(phase - 0.5f) - 1.0f; break;
        case Wave::Square: s = phase < 0.5f ? 1.0f : -1.0f; break;
        case Wave::Saw: s = 2.0f * phase - 1.0f; break;
        }
        Add(first + k, s * gain * Amplitude(env, t, length));
    }
    return *this;
}

Synth& Synth::Noise(float start, float length, float gain, float fromCutoff, float toCutoff, Envelope env,
                    uint32_t seed) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    // Zero would stay zero through every shift and xor, so it is replaced.
    uint32_t state = seed ? seed : 1u;
    float y = 0.0f;
    for (long k = 0; k < count; ++k) {
        // xorshift: the same seed always gives the same sound.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float x = static_cast<float>(state) / 2147483648.0f - 1.0f;
        float t = static_cast<float>(k) / kRate;
        float u = length > 0.0f ? t / length : 0.0f;
        float fc = fromCutoff == toCutoff ? fromCutoff : fromCutoff * std::pow(toCutoff / fromCutoff, u);
        // One-pole low-pass: a higher cutoff brings a nearer to 1, and y follows the raw noise
        // more closely.
        float a = 1.0f - std::exp(-kTwoPi * fc / kRate);
        y += a * (x - y);
        Add(first + k, y * gain * Amplitude(env, t, length));
    }
    return *this;
}

Synth& Synth::Normalize(float peak) {
    float m = 0.0f;
    for (float s : _samples) m = std::max(m, std::abs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0.0f) {
        float k = peak / m;
        for (float& s : _samples) s *= k;
    }
    return *this;
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name) const { return AudioClip::FromMono(std::move(name), _samples); }

} // namespace engine
