/*
 * Checks sound effects, music and haptics without any real device. A null audio backend keeps a
 * list of the clips played, and a recording haptic device does the same for presets, so the tests
 * compare those lists with what was asked for. Settings live in a fresh memory store, and a
 * controller reads them when it is initialized, so a test that wants other settings stores them
 * first. Fades and playlist changes move on only when a test ticks the tween manager.
 */
#include "core/gamesystem/GameSystemManager.h"
#include "core/playerdata/TvkPlayerDataManager.h"
#include "core/sound/GameSounds.h"
#include "core/sound/HapticController.h"
#include "core/sound/SoundController.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "platform/haptics/HapticDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace varnok;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Preferences::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
        engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
    }
    void TearDown() override {
        // The world goes first, so that its objects are torn down while the audio backend and the
        // store are still in place.
        engine::World::Reset();
        engine::Audio::SetBackend(nullptr);
        engine::Preferences::SetStore(nullptr);
    }
    // Goes through the same initialization as the game's systems, which also starts the music, so
    // the list of plays is not empty afterwards.
    SoundController* Make() {
        engine::Object* o = engine::Templates::Instantiate("SoundController");
        auto* s = o->GetComponent<SoundController>();
        GameSystemManager::InitializeSystem(*s);
        return s;
    }
    static const std::vector<engine::NullAudioBackend::Played>& Plays() { return engine::Audio::Null()->Plays(); }
    static void Run(float seconds, float step = 0.05f) {
        // The small slack keeps rounding in the summed steps from adding a tick: 0.5 seconds in
        // steps of 0.05 should give 10 ticks, not 11.
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) engine::Tweens::Manager().Tick(step, step);
    }
};

TEST_F(SoundTest, EveryNamedEffectPlaysItsOwnClipOnce) {
    SoundController* s = Make();
    // Drops the music loop that initialization started.
    engine::Audio::Null()->ClearPlays();
    using Op = void (SoundController::*)();
    struct Case {
        Op op;
        const char* clip;
    };
    const Case cases[] = {
        {&SoundController::PlayClickSound, "Click"},
        {&SoundController::PlayCardSelectedSound, "CardSelected"},
        {&SoundController::PlayCannotPlaceBuildableSound, "CannotPlaceBuildable"},
        {&SoundController::PlayBuildablePlacedSound, "BuildablePlaced"},
        {&SoundController::PlayBattleStartSound, "BattleStart"},
        {&SoundController::PlayCatapultAmmoExplodeSound, "CatapultAmmoExplode"},
        {&SoundController::PlayRocketAmmoExplodeSound, "RocketAmmoExplode"},
        {&SoundController::PlayGridSelectedForBuildSound, "GridSelectedForBuild"},
        {&SoundController::PlayCoinPickedSound, "CoinPicked"},
        {&SoundController::PlayGemPickedSound, "GemPicked"},
        {&SoundController::PlayEnemySpawnerDropSound, "EnemySpawnerDrop"},
        {&SoundController::PlayEnemySpawnerFlyAwaySound, "EnemySpawnerFlyAway"},
        {&SoundController::PlayCatapultFiringSound, "CatapultFiring"},
        {&SoundController::PlayMachineGunFiringSound, "MachineGunFiring"},
        {&SoundController::PlayMortarGunFiringSound, "MortarFiring"},
        {&SoundController::PlayEnemyBombExplosionSound, "EnemyBombExplosion"},
        {&SoundController::PlayEnemyPoisonBombSound, "EnemyPoisonBombExplosion"},
        {&SoundController::PlayMissileFiringSound, "MissileFiring"},
        {&SoundController::PlayTowerUpgradeSound, "TowerUpgrade"},
    };
    // An effect added to the game's list without a case here makes this fail.
    ASSERT_EQ(std::size(cases), GameSounds::EffectNames().size());
    for (const auto& c : cases) {
        // Cleared for each case, so that the size of 1 below proves a single play.
        engine::Audio::Null()->ClearPlays();
        (s->*c.op)();
        ASSERT_EQ(Plays().size(), 1u) << c.clip;
        EXPECT_EQ(Plays()[0].clip, c.clip);
        EXPECT_FALSE(Plays()[0].loop);
    }
}

TEST_F(SoundTest, StoredSettingsGateEffectsAndSilenceTheMusicFromTheStart) {
    // Stored before Make, because the controller takes up its settings during initialization.
    TvkPlayerDataManager::SetBooleanPlayerPref(SoundController::_soundEffectsEnabledPrefKey, false);
    TvkPlayerDataManager::SetBooleanPlayerPref(SoundController::_musicEnabledPrefKey, false);
    SoundController* s = Make();
    EXPECT_FALSE(s->SoundsEffectsEnabled());
    EXPECT_FALSE(s->MusicEnabled());
    // The loop runs, but silent from its first sample.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "MusicLoop");
    EXPECT_TRUE(Plays()[0].loop);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(s->_musicsAudioSource->Volume(), 0.0f);
    // Whatever the effects volume, nothing plays while effects are off.
    EXPECT_FLOAT_EQ(s->_soundEffectAudioSource->Volume(), 1.0f);
    // The source's volume is still 1, so it is the setting that holds these back. The count stays
    // at 1, the music loop.
    s->PlayClickSound();
    s->PlayCoinPickedSound();
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundTest, DefaultsAreOnAndAreWrittenBack) {
    SoundController* s = Make();
    EXPECT_TRUE(s->MusicEnabled());
    EXPECT_FLOAT_EQ(s->_musicsAudioSource->Volume(), 1.0f);
    auto& store = engine::Preferences::Store();
    // The keys are spelled out here, so that renaming one, which would lose players' stored
    // settings, fails the test.
    EXPECT_TRUE(store.HasKey("tvk_music_enabled"));
    EXPECT_TRUE(store.HasKey("tvk_sound_effects_enabled"));
    s->PlayClickSound();
    EXPECT_EQ(Plays().back().clip, "Click");
}

TEST_F(SoundTest, EachToggleFadesFromItsFixedStart) {
    SoundController* s = Make();
    engine::AudioSource* music = s->_musicsAudioSource.Get();
    s->ToggleMusic(false);
    // The new setting is stored at once, before the fade has moved.
    EXPECT_FALSE(TvkPlayerDataManager::GetBooleanPlayerPref("tvk_music_enabled", true));
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    Run(0.5f);
    const float midway = music->Volume();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    s->ToggleMusic(true);
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f); // not from where the first fade had got to
    Run(0.5f);
    // Both fades follow the same curve, so after equal times they mirror each other: a fade-out
    // that had got to 0.3 means a fade-in at 0.7.
    EXPECT_NEAR(music->Volume(), 1.0f - midway, 1e-4f);
    // Together with the 0.5 seconds above this makes 1.1, enough for the fade to have finished.
    Run(0.6f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    // Game time: a paused game holds the fade.
    s->ToggleSoundEffects(false);
    // The first argument is game time and the second is real time. With no game time passing, the
    // volume must not move.
    engine::Tweens::Manager().Tick(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(s->_soundEffectAudioSource->Volume(), 1.0f);
    // The volume is still 1 here, yet the effect is already held back: switching off does not wait
    // for the fade.
    s->PlayClickSound();
    EXPECT_NE(Plays().back().clip, "Click");
}

TEST_F(SoundTest, ThePlaylistWalksItsClipsAndCopesWithNone) {
    SoundController* s = Make();
    // None at all: nothing plays and nothing divides by zero.
    s->_musicClips.clear();
    // Initialized again so that the controller takes up the changed list of clips.
    GameSystemManager::InitializeSystem(*s);
    engine::Audio::Null()->ClearPlays();
    s->ToggleMusicPlaylist(true);
    s->OnMusicEnded();
    Run(1.0f);
    EXPECT_TRUE(Plays().empty());
    // Switched off again so that the next call with true is a real change and not a repeat.
    s->ToggleMusicPlaylist(false);

    // Two very short clips, so that the playlist gets through both and back to the first in about
    // half a second.
    s->_musicClips = {GameSounds::Effect("Click"), GameSounds::Effect("GemPicked")};
    GameSystemManager::InitializeSystem(*s);
    engine::Audio::Null()->ClearPlays();
    s->ToggleMusicPlaylist(true);
    s->ToggleMusicPlaylist(true); // the same again changes nothing
    Run(0.06f, 0.03f);            // past the click
    Run(0.45f, 0.05f);            // past the gem
    std::vector<std::string> played;
    for (auto& p : Plays()) played.push_back(p.clip);
    // The third entry shows that the list starts over after its last clip.
    EXPECT_EQ(played, (std::vector<std::string>{"Click", "GemPicked", "Click"}));
    s->ToggleMusic(false);
    engine::Audio::Null()->ClearPlays();
    // Longer than both clips together, so a playlist still running would have started another.
    Run(1.0f);
    EXPECT_TRUE(Plays().empty());
}

// Notes the presets in a list owned by the test, which must therefore outlive the device. The test
// takes the device away before its list goes out of scope.
class RecordingHaptics : public platform::HapticDevice {
public:
    std::vector<platform::HapticPreset>* played;
    explicit RecordingHaptics(std::vector<platform::HapticPreset>* p) : played(p) {}
    bool Available() const override { return true; }
    void Play(platform::HapticPreset p) override { played->push_back(p); }
};

TEST_F(SoundTest, HapticsFollowTheStoredSetting) {
    std::vector<platform::HapticPreset> played;
    platform::Haptics::SetDevice(std::make_unique<RecordingHaptics>(&played));
    TvkPlayerDataManager::SetBooleanPlayerPref(HapticController::_hapticEnabledPrefKey, false);
    auto* h = engine::Templates::Instantiate("HapticController")->GetComponent<HapticController>();
    GameSystemManager::InitializeSystem(*h);
    h->PlaySoftHaptic();
    h->PlayHardHaptic();
    EXPECT_TRUE(played.empty());
    h->SetHapticEnabled(true);
    // The default is true, so reading false shows that the stored value is still the old one:
    // SetHapticEnabled changes the running state alone, while ToggleHaptic also stores it.
    EXPECT_FALSE(TvkPlayerDataManager::GetBooleanPlayerPref("tvk_haptic_enabled", true)); // not stored
    h->ToggleHaptic(true);
    EXPECT_TRUE(TvkPlayerDataManager::GetBooleanPlayerPref("tvk_haptic_enabled", false));
    h->PlaySoftHaptic();
    h->PlayHardHaptic();
    // Adds no preset to the list, which is why two entries are expected below and not three.
    h->ToggleContinuousHaptic(true);
    EXPECT_EQ(played, (std::vector<platform::HapticPreset>{platform::HapticPreset::SoftImpact,
                                                            platform::HapticPreset::HeavyImpact}));
    platform::Haptics::SetDevice(nullptr);
    h->PlayHardHaptic(); // no device: nothing happens
}

TEST(GameSoundsTest, NineteenShortEffectsAndAQuietSeamlessLoop) {
    const auto& names = GameSounds::EffectNames();
    EXPECT_EQ(names.size(), 19u);
    // A set drops duplicates, so a size of 19 means that no name appears twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 19u);
    for (const auto& n : names) {
        auto clip = GameSounds::Effect(n);
        EXPECT_EQ(clip->Name(), n);
        EXPECT_GT(clip->Length(), 0.04f) << n;
        EXPECT_LT(clip->Length(), 1.0f) << n;
        EXPECT_NEAR(clip->Peak(), 0.7f, 0.01f) << n;
        // Compares the clip objects themselves: a second request must return the same one and not
        // build it again.
        EXPECT_EQ(GameSounds::Effect(n), clip); // made once
    }
    EXPECT_THROW(GameSounds::Effect("Nope"), std::invalid_argument);
    auto music = GameSounds::MusicLoop();
    EXPECT_NEAR(music->Length(), 19.2f, 0.01f);
    // Half the peak of the effects, 0.35 against 0.7, so that the music stays behind them.
    EXPECT_NEAR(music->Peak(), 0.35f, 0.01f);
    const auto& v = music->Samples();
    // The end runs into the start without a jump.
    EXPECT_LT(std::abs(static_cast<int>(v.front()) - static_cast<int>(v[v.size() - 2])), 1200);
}

} // namespace
