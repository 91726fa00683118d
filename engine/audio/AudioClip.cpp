/*
 * Holds a sound's samples, given at once or made by a stored function on first reading. While that
 * function is set the clip counts as not made; SetMade clears it as it stores the samples, so they
 * are filled in once and later results are dropped.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved)
    : _name(std::move(name)), _samples(std::move(interleaved)) {
    if (_samples.size() % Channels != 0) _samples.push_back(0);
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    std::vector<int16_t> out;
    out.reserve(mono.size() * Channels);
    for (float s : mono) {
        // NaN and infinity become silence before the clamp; 1.0 then gives 32767 and -1.0 gives
        // -32767.
        float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        out.push_back(v);
        out.push_back(v);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, float seconds, std::function<std::vector<int16_t>()> make) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{});
    clip->_seconds = std::max(0.0f, seconds);
    clip->_make = std::move(make);
    return clip;
}

void AudioClip::Make() const {
    // The function has returned before SetMade clears it, so it is not destroyed while running.
    if (_make) SetMade(_make());
}

void AudioClip::SetMade(std::vector<int16_t> interleaved) const {
    if (!_make) return;
    _make = nullptr;
    _samples = std::move(interleaved);
    if (_samples.size() % Channels != 0) _samples.push_back(0);
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

} // namespace engine
