#include "engine/Object.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/Application.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>
#include <vector>
#include <string>

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Audio::SetBackend(std::make_unique<NullAudioBackend>());
    }
    void TearDown() override {
        World::Reset();
        Audio::SetBackend(nullptr);
    }
    static std::shared_ptr<AudioClip> Beep(const char* name) { return Synth(0.1f).Tone(0, 0.1f, 440, 440, Synth::Wave::Sine, 0.5f).ToClip(name); }
};

TEST_F(AudioTest, SourceVolumeReachesItsPlayingLoopAndNewOneShots) {
    Object* o = Object::Create("speaker");
    auto* src = o->AddComponent<AudioSource>();
    src->SetClip(Beep("loop"));
    src->SetLoop(true);
    src->SetVolume(0.5f);
    src->Play();
    ASSERT_TRUE(src->IsPlaying());
    src->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Audio::Null()->VolumeOf(1), 0.25f); // the first voice of a fresh back end
    src->PlayOneShot(Beep("shot"), 0.5f);
    const auto& plays = Audio::Null()->Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "loop");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.125f);
    src->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(src->Volume(), 1.0f);
    o->SetActive(false);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    Object* o = Object::Create("music");
    o->SetActive(false);
    auto* src = o->AddComponent<AudioSource>();
    src->SetClip(Beep("tune"));
    src->SetLoop(true);
    src->SetPlayOnAwake(true);
    EXPECT_TRUE(Audio::Null()->Plays().empty());
    o->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
}

TEST(SynthTest, ToneHasItsPitchAndFadesToSilence) {
    Synth s(1.0f);
    s.Tone(0.0f, 1.0f, 220.0f, 220.0f, Synth::Wave::Sine, 1.0f, {0.01f, 0.5f, 2.0f});
    int crossings = 0;
    const auto& v = s.Samples();
    for (size_t i = 1; i < v.size(); ++i) {
        if ((v[i - 1] < 0.0f) != (v[i] < 0.0f)) ++crossings;
    }
    EXPECT_NEAR(crossings, 440, 3);
    EXPECT_NEAR(std::abs(v.back()), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.Length(), 1.0f);
}

TEST(SynthTest, WrappedSoundsCarryTheirTailToTheStart) {
    Synth open(1.0f, false);
    Synth wrapped(1.0f, true);
    for (Synth* s : {&open, &wrapped}) s->Noise(0.9f, 0.3f, 1.0f, 2000.0f, 2000.0f, {0.0f, 1.0f, 1.0f}, 3);
    EXPECT_EQ(open.Samples()[100], 0.0f);
    EXPECT_NE(wrapped.Samples()[100], 0.0f);
}

TEST(SynthTest, ADeferredClipIsMadeOnceWhenItsSamplesAreFirstRead) {
    int made = 0;
    auto clip = AudioClip::Deferred("Later", 0.5f, [&] {
        ++made;
        return std::vector<int16_t>(static_cast<size_t>(AudioClip::SampleRate) * AudioClip::Channels / 2, 7);
    });
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);
    EXPECT_FALSE(clip->IsMade());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->Samples().front(), 7);
    EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(AudioClip::SampleRate));
    EXPECT_TRUE(clip->IsMade());
    EXPECT_EQ(made, 1);
}

TEST(SynthTest, ClipsAreClippedAndStereo) {
    auto clip = AudioClip::FromMono("c", {0.0f, 2.0f, -2.0f, 0.5f});
    EXPECT_EQ(clip->FrameCount(), 4);
    EXPECT_EQ(clip->Samples()[2], 32767);
    EXPECT_EQ(clip->Samples()[3], 32767);
    EXPECT_EQ(clip->Samples()[4], -32767);
    EXPECT_FLOAT_EQ(clip->Peak(), 1.0f);
}

// A clip of half a second whose samples are made when first needed; `made` counts the makings.
std::shared_ptr<AudioClip> CountedClip(const char* name, std::atomic<int>& made) {
    made = 0;
    return AudioClip::Deferred(name, 0.5f, [&made, name] {
        ++made;
        return Synth(0.5f).Tone(0, 0.5f, 220, 220, Synth::Wave::Sine, 0.5f).ToClip(name)->Samples();
    });
}

// Runs frames until the mixer has started every voice that waited, for a second at most.
void FramesUntilStarted(MixerAudioBackend& mixer) {
    for (int i = 0; i < 200 && mixer.HasWaiting(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::Application::Get().RunFrame(1.0f / 60.0f);
    }
    EXPECT_FALSE(mixer.HasWaiting());
}

// SDL's dummy driver mixes into nothing, so the mixer back end can be exercised on any machine.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MixerAudioTest, PlaysAndStopsOnTheDummyDevice) {
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no mixer: " << error;
    auto clip = Synth(0.5f).Tone(0, 0.5f, 440, 440, Synth::Wave::Sine, 0.5f).ToClip("tone");
    int voice = mixer->Play(clip, 0.5f, true);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->SetVolume(voice, 0.1f);
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    EXPECT_EQ(mixer->Play(nullptr, 1.0f, false), -1);
}

// A clip not made yet is made off the caller's thread: Play answers at once, the voice counts
// as playing while it waits, and it starts on a channel in the frame after the samples are
// ready. A waiting voice that is stopped never starts.
TEST_F(MixerAudioTest, AClipNotMadeYetIsMadeAsideAndStartsWhenReady) {
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no mixer: " << error;
    static std::atomic<int> made;
    made = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Let the maker go whatever happens, or the mixer would wait for it forever.
    struct Release {
        std::promise<void>& p;
        bool done = false;
        void Now() {
            if (!std::exchange(done, true)) p.set_value();
        }
        ~Release() { Now(); }
    } releaser{release};
    auto clip = AudioClip::Deferred("slow", 0.5f, [released] {
        released.wait();
        ++made;
        return Synth(0.5f).Tone(0, 0.5f, 440, 440, Synth::Wave::Sine, 0.5f).ToClip("slow")->Samples();
    });
    const int voice = mixer->Play(clip, 0.5f, true);
    const int stopped = mixer->Play(clip, 0.5f, false);
    ASSERT_GE(voice, 0);
    EXPECT_FALSE(clip->IsMade());
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->Stop(stopped);
    EXPECT_FALSE(mixer->IsPlaying(stopped));
    mixer->StartReady(); // not ready yet: still waiting
    EXPECT_TRUE(mixer->HasWaiting());
    releaser.Now();
    FramesUntilStarted(*mixer);
    EXPECT_TRUE(clip->IsMade());
    EXPECT_EQ(made.load(), 1); // two plays, one making
    EXPECT_TRUE(mixer->IsPlaying(voice));
    EXPECT_FALSE(mixer->IsPlaying(stopped));
    mixer->SetVolume(voice, 0.2f);
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
}

// The game makes its back end before the first frame and opens the device after it: the music
// the start-up plays waits, counts as playing, and starts once the device is open. Nothing is
// synthesised before there is a device to play it.
TEST_F(MixerAudioTest, WhatIsPlayedBeforeTheDeviceIsOpenStartsOnceItIs) {
    static std::atomic<int> made;
    auto music = CountedClip("music", made);
    auto click = Synth(0.1f).Tone(0, 0.1f, 880, 880, Synth::Wave::Sine, 0.5f).ToClip("click");
    auto mixer = MixerAudioBackend::OpenLater();
    const int loop = mixer->Play(music, 0.5f, true);
    const int once = mixer->Play(click, 1.0f, false);
    const int stopped = mixer->Play(click, 1.0f, false);
    mixer->Stop(stopped);
    mixer->SetVolume(loop, 0.3f);
    for (int i = 0; i < 3; ++i) engine::Application::Get().RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(mixer->DeviceOpen());
    EXPECT_TRUE(mixer->IsPlaying(loop));
    EXPECT_TRUE(mixer->IsPlaying(once));
    EXPECT_FALSE(mixer->IsPlaying(stopped));
    EXPECT_EQ(made.load(), 0);

    std::string error;
    if (!mixer->OpenDevice(error)) GTEST_SKIP() << "no mixer: " << error;
    EXPECT_TRUE(mixer->DeviceOpen());
    FramesUntilStarted(*mixer);
    EXPECT_EQ(made.load(), 1);
    EXPECT_TRUE(mixer->IsPlaying(loop));
    EXPECT_FALSE(mixer->IsPlaying(stopped));
    // Once open the device takes new plays at once.
    const int now = mixer->Play(click, 1.0f, false);
    EXPECT_TRUE(mixer->IsPlaying(now));
    EXPECT_FALSE(mixer->HasWaiting());
}

// A machine without a sound device: the waiting voices are let go, later plays are refused,
// and what was never heard is never synthesised.
TEST_F(MixerAudioTest, WithoutADeviceNothingWaitsPlaysOrIsMade) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    static std::atomic<int> made;
    auto music = CountedClip("music", made);
    auto mixer = MixerAudioBackend::OpenLater();
    const int loop = mixer->Play(music, 1.0f, true);
    std::string error;
    EXPECT_FALSE(mixer->OpenDevice(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(mixer->DeviceOpen());
    EXPECT_FALSE(mixer->IsPlaying(loop));
    EXPECT_FALSE(mixer->HasWaiting());
    EXPECT_EQ(mixer->Play(music, 1.0f, false), -1);
    mixer->SetVolume(loop, 0.5f);
    mixer->Stop(loop);
    engine::Application::Get().RunFrame(1.0f / 60.0f);
    EXPECT_EQ(made.load(), 0);
    EXPECT_FALSE(music->IsMade());
}

// The game looks for its device aside once the first frame is on screen: frames go on
// meanwhile, what was played waits, and the frame that finds the device open starts it. The
// outcome is taken up on the game's thread, and a missing device is told there, once; a back
// end that goes while its device is still being looked for waits for the look and tells it too.
TEST_F(MixerAudioTest, ADeviceLookedForAsideIsTakenUpByAFrameAndAMissingOneIsToldOnce) {
    struct Case {
        const char* driver;
        bool found;
        bool goesAtOnce;
    };
    for (const Case c : {Case{"no-such-driver", false, false}, Case{"no-such-driver", false, true}, Case{"dummy", true, false}}) {
        SCOPED_TRACE(std::string(c.driver) + (c.goesAtOnce ? ", gone at once" : ""));
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        static std::atomic<int> made;
        made = 0;
        auto music = CountedClip("music", made);
        auto mixer = MixerAudioBackend::OpenLater();
        const int loop = mixer->Play(music, 0.5f, true);
        const std::thread::id game = std::this_thread::get_id();
        std::vector<std::string> told;
        bool toldOnTheGamesThread = true;
        mixer->OpenDeviceAside([&](const std::string& why) {
            told.push_back(why);
            toldOnTheGamesThread = toldOnTheGamesThread && std::this_thread::get_id() == game;
        });
        if (c.goesAtOnce) {
            mixer.reset();
            ASSERT_EQ(told.size(), 1u);
            EXPECT_FALSE(told[0].empty());
            EXPECT_TRUE(toldOnTheGamesThread);
            continue;
        }
        EXPECT_TRUE(mixer->IsPlaying(loop));
        for (int i = 0; i < 400 && !mixer->DeviceOpen() && told.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine::Application::Get().RunFrame(1.0f / 60.0f);
        }
        EXPECT_TRUE(toldOnTheGamesThread);
        if (c.found && !mixer->DeviceOpen()) GTEST_SKIP() << "no mixer: " << (told.empty() ? "" : told[0]);
        EXPECT_EQ(mixer->DeviceOpen(), c.found);
        if (c.found) {
            EXPECT_TRUE(told.empty());
            FramesUntilStarted(*mixer);
            EXPECT_EQ(made.load(), 1);
            EXPECT_TRUE(mixer->IsPlaying(loop));
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_FALSE(told[0].empty());
            EXPECT_FALSE(mixer->IsPlaying(loop));
            EXPECT_FALSE(mixer->HasWaiting());
            EXPECT_EQ(mixer->Play(music, 1.0f, false), -1);
            engine::Application::Get().RunFrame(1.0f / 60.0f);
            EXPECT_EQ(told.size(), 1u);
            EXPECT_EQ(made.load(), 0);
        }
        // Asked again, it looks no further.
        mixer->OpenDeviceAside([&](const std::string& why) { told.push_back(why); });
        mixer.reset();
        EXPECT_EQ(told.size(), c.found ? 0u : 1u);
    }
}

} // namespace
