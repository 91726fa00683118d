#include "engine/audio/MixerAudioBackend.h"

#include "engine/Application.h"
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
// Waiting voices have this bit set; channel voices never reach it.
constexpr int kWaitingBit = 1 << 30;
// Clips at least this long keep their time when they start late.
constexpr float kKeepTimeSeconds = 2.0f;

// SDL_mixer is loaded when a sound device is first looked for, not with the program: the
// decoders it is built with bring a few dozen libraries that the game never uses (it hands the
// mixer raw samples), and loading them held up every launch, a headless one too.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    // Why the library is not there; empty once every function is found.
    std::string missing;
};

template <class F> void Find(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function && missing.empty()) missing = std::string("the sound mixer has no ") + name;
}

// Loaded once, by the first thread that asks, and kept for the rest of the run.
const MixerLibrary& Mixer() {
    static const MixerLibrary mixer = [] {
        MixerLibrary m;
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            m.missing = std::string("the sound mixer library cannot be loaded: ") + (why ? why : "not found");
            return m;
        }
        Find(library, "Mix_OpenAudioDevice", m.OpenAudioDevice, m.missing);
        Find(library, "Mix_CloseAudio", m.CloseAudio, m.missing);
        Find(library, "Mix_AllocateChannels", m.AllocateChannels, m.missing);
        Find(library, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, m.missing);
        Find(library, "Mix_PlayChannel", m.PlayChannel, m.missing);
        Find(library, "Mix_HaltChannel", m.HaltChannel, m.missing);
        Find(library, "Mix_FreeChunk", m.FreeChunk, m.missing);
        Find(library, "Mix_Volume", m.Volume, m.missing);
        Find(library, "Mix_Playing", m.Playing, m.missing);
        return m;
    }();
    return mixer;
}

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sound libraries print their own complaints on a machine without a sound card; the caller
// reports the failure in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }

private:
    int _saved = -1;
};
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    auto backend = OpenLater();
    if (!backend->OpenDevice(error)) return nullptr;
    return backend;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::OpenLater() {
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    MixerAudioBackend* self = backend.get();
    backend->_frameHook = Application::Get().PostLateUpdatePhase.Subscribe([self] { self->StartReady(); });
    return backend;
}

MixerAudioBackend::Opened MixerAudioBackend::OpenSoundDevice(bool stopWhenMissing) {
    Opened opened;
    QuietStderr quiet;
    if (const std::string& missing = Mixer().missing; !missing.empty()) {
        opened.error = missing;
        return opened;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opened.error = SDL_GetError();
        return opened;
    }
    opened.audioStarted = true;
    // No format changes allowed: the clips' samples are handed to the mixer as they are.
    if (Mixer().OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::Channels, 1024, nullptr, 0) != 0) {
        opened.error = Mix_GetError();
        if (opened.error.empty()) opened.error = "the mixer could not open it";
        if (stopWhenMissing) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            opened.audioStarted = false;
        }
    }
    return opened;
}

bool MixerAudioBackend::OpenDevice(std::string& error) {
    if (_opening.valid()) FinishOpeningAside();
    if (_device != Device::NotOpenYet) {
        if (_device == Device::Missing) error = "the sound device could not be opened before";
        return _device == Device::Open;
    }
    // Without a device the audio system stays up until the back end goes: stopping it waits
    // for its device watcher's next round, which would hold up a frame.
    const Opened opened = OpenSoundDevice(false);
    TakeUp(opened);
    error = opened.error;
    return opened.error.empty();
}

void MixerAudioBackend::OpenDeviceAside(std::function<void(const std::string&)> missing) {
    if (_device != Device::NotOpenYet || _opening.valid()) return;
    _missing = std::move(missing);
    _opening = std::async(std::launch::async, [] { return OpenSoundDevice(true); });
}

void MixerAudioBackend::FinishOpeningAside() {
    const Opened opened = _opening.get();
    TakeUp(opened);
    if (!opened.error.empty() && _missing) _missing(opened.error);
}

void MixerAudioBackend::TakeUp(const Opened& opened) {
    _audioStarted = opened.audioStarted;
    if (!opened.error.empty()) {
        _device = Device::Missing;
        _waiting.clear();
        return;
    }
    _device = Device::Open;
    Mixer().AllocateChannels(ChannelCount);
    _channels.resize(ChannelCount);
    // What was played meanwhile starts now where its clip is ready, the rest when theirs is made.
    std::erase_if(_waiting, [](const Waiting& w) { return w.stopped; });
    for (Waiting& w : _waiting) MakeAside(w);
    StartReady();
}

void MixerAudioBackend::MakeAside(Waiting& w) {
    if (w.clip->IsMade() || w.samples.valid()) return;
    for (const Waiting& other : _waiting) {
        if (other.clip == w.clip && other.samples.valid()) w.samples = other.samples; // already being made
    }
    if (!w.samples.valid()) w.samples = std::async(std::launch::async, w.clip->Recipe()).share();
}

MixerAudioBackend::~MixerAudioBackend() {
    if (_opening.valid()) FinishOpeningAside();
    if (_device == Device::Open) {
        Mixer().HaltChannel(-1);
        for (auto& c : _channels) {
            if (c.chunk) Mixer().FreeChunk(c.chunk);
        }
        Mixer().CloseAudio();
    }
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || _device == Device::Missing) return -1;
    if (_device == Device::Open && clip->IsMade()) return StartOnChannel(clip, 0, volume, loop);
    _waiting.push_back({kWaitingBit | _nextWaiting, clip, {}, volume, loop, SDL_GetTicks(), false});
    _nextWaiting = (_nextWaiting + 1) % kWaitingBit;
    // Without a device yet nothing is made: a run that finds none never synthesises a sound.
    if (_device == Device::Open) MakeAside(_waiting.back());
    return _waiting.back().voice;
}

int MixerAudioBackend::StartOnChannel(const std::shared_ptr<AudioClip>& clip, size_t firstSample, float volume, bool loop) {
    const std::vector<int16_t>& samples = clip->Samples();
    if (firstSample >= samples.size()) return -1;
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data() + firstSample));
    Mix_Chunk* chunk = Mixer().QuickLoad_RAW(bytes, static_cast<Uint32>((samples.size() - firstSample) * sizeof(int16_t)));
    if (!chunk) return -1;
    chunk->volume = MIX_MAX_VOLUME;
    int channel = Mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) {
        if (channel >= 0) Mixer().HaltChannel(channel);
        Mixer().FreeChunk(chunk);
        return -1;
    }
    Mixer().Volume(channel, ToMixVolume(volume));
    Channel& c = _channels[static_cast<size_t>(channel)];
    // The channel was free, so its old chunk no longer plays.
    if (c.chunk) Mixer().FreeChunk(c.chunk);
    c.chunk = chunk;
    c.clip = clip;
    c.generation = (c.generation + 1) & 0xFFFF;
    return channel | (c.generation << 8);
}

void MixerAudioBackend::StartReady() {
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOpeningAside();
    // Voices started from waiting ones are forgotten once they have ended.
    std::erase_if(_started, [&](const std::pair<int, int>& s) { return !IsPlaying(s.second); });
    if (_device != Device::Open) return;
    for (size_t i = 0; i < _waiting.size();) {
        Waiting& w = _waiting[i];
        if (!w.clip->IsMade()) {
            if (w.samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++i;
                continue;
            }
            w.clip->SetMade(w.samples.get());
        }
        if (w.stopped) {
            _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        size_t first = 0;
        if (!w.loop && w.clip->Length() >= kKeepTimeSeconds) {
            first = static_cast<size_t>(SDL_GetTicks() - w.askedAt) * AudioClip::SampleRate / 1000 * AudioClip::Channels;
        }
        const int voice = StartOnChannel(w.clip, first, w.volume, w.loop);
        if (voice >= 0) _started.emplace_back(w.voice, voice);
        _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int MixerAudioBackend::Resolve(int voice) const {
    if (voice < 0 || !(voice & kWaitingBit)) return voice;
    for (const auto& [waiting, started] : _started) {
        if (waiting == voice) return started;
    }
    return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    voice = Resolve(voice);
    if (voice < 0 || (voice & kWaitingBit)) return -1;
    int channel = voice & 0xFF;
    if (channel >= static_cast<int>(_channels.size())) return -1;
    if (_channels[static_cast<size_t>(channel)].generation != (voice >> 8)) return -1;
    return channel;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    for (Waiting& w : _waiting) {
        if (w.voice == voice) w.volume = volume;
    }
    int channel = ChannelOf(voice);
    if (channel >= 0) Mixer().Volume(channel, ToMixVolume(volume));
}

void MixerAudioBackend::Stop(int voice) {
    // A waiting voice stopped never starts; its clip is still made for the next play.
    for (Waiting& w : _waiting) {
        if (w.voice == voice) w.stopped = true;
    }
    int channel = ChannelOf(voice);
    if (channel >= 0) Mixer().HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    for (const Waiting& w : _waiting) {
        if (w.voice == voice) return !w.stopped;
    }
    int channel = ChannelOf(voice);
    return channel >= 0 && Mixer().Playing(channel) != 0;
}

} // namespace engine
