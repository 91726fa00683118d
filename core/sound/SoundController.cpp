/*
 * Routes effects through one audio source and music through another, both built by the template
 * together with their clips. Initialisation loads the two stored settings and starts the music;
 * after that a flag gates effects at play time, while the music loop is silenced through its
 * source's volume. A toggle stores its setting and starts a fade, and the playlist chains clips
 * through a sequence whose callback starts the next one. Running tweens are kept in fields so that
 * a newer request or the controller's destruction can kill them.
 */
#include "core/sound/SoundController.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "core/sound/GameSounds.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace varnok {

namespace {

// Both sources sit on the same object and have the same type, so the two refs set here are what
// tells them apart.
const engine::TemplateRegistration registration("SoundController", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("SoundController", parent);
    auto* c = o->AddComponent<SoundController>();
    c->_soundEffectAudioSource.Reset(o->AddComponent<engine::AudioSource>());
    auto* music = o->AddComponent<engine::AudioSource>();
    music->SetClip(GameSounds::MusicLoop());
    music->SetLoop(true);
    c->_musicsAudioSource.Reset(music);
    c->_musicClips = {GameSounds::MusicLoop()};
    // The name of each pair is the key into GameSounds, which throws std::invalid_argument for an
    // unknown one; a name misspelt in ClipFields therefore fails as soon as the template is built.
    for (auto& [name, field] : c->ClipFields()) *field = GameSounds::Effect(name);
    return o;
});

} // namespace

// The pointers lead into this controller, so the list must not be used after the controller is
// gone.
std::vector<std::pair<const char*, SoundController::Clip*>> SoundController::ClipFields() {
    return {
        {"Click", &_clickSound},
        {"CardSelected", &_cardSelectedSound},
        {"CannotPlaceBuildable", &_cannotPlaceBuildableSound},
        {"BuildablePlaced", &_buildablePlacedSound},
        {"BattleStart", &_battleStartSound},
        {"CatapultAmmoExplode", &_catapultAmmoExplode},
        {"RocketAmmoExplode", &_rocketAmmoExplode},
        {"GridSelectedForBuild", &_gridSelectedForBuildSound},
        {"CoinPicked", &_coinPickedSound},
        {"GemPicked", &_gemPickedSound},
        {"EnemySpawnerDrop", &_enemySpawnerDropSound},
        {"EnemySpawnerFlyAway", &_enemySpawnerFlyAwaySound},
        {"CatapultFiring", &_catapultFiringSound},
        {"MachineGunFiring", &_machineGunFiringSound},
        {"MortarFiring", &_mortarFiringSound},
        {"EnemyBombExplosion", &_enemyBombExplosionSound},
        {"EnemyPoisonBombExplosion", &_enemyPoisonBombExplosionSound},
        {"MissileFiring", &_missileFiringSound},
        {"TowerUpgrade", &_towerUpgradeSound},
    };
}

// Changes the flag and the stored value but not the volume; an audible change goes through
// ToggleMusic.
void SoundController::SetMusicEnabled(bool v) {
    _musicEnabled = v;
    TvkPlayerDataManager::SetBooleanPlayerPref(_musicEnabledPrefKey, v);
}

void SoundController::SetSoundsEffectsEnabled(bool v) {
    _soundsEffectsEnabled = v;
    TvkPlayerDataManager::SetBooleanPlayerPref(_soundEffectsEnabledPrefKey, v);
}

void SoundController::OnInitialize() {
    // The playlist length is taken once, so clips added to the list later do not lengthen the
    // rotation.
    _musicListLength = static_cast<int>(_musicClips.size());
    // Going through the setters writes the values straight back, so a first run also stores the
    // defaults.
    SetMusicEnabled(TvkPlayerDataManager::GetBooleanPlayerPref(_musicEnabledPrefKey, true));
    SetSoundsEffectsEnabled(TvkPlayerDataManager::GetBooleanPlayerPref(_soundEffectsEnabledPrefKey, true));
    // The music source is governed by its volume alone, so a stored "off" must be its volume
    // before the first note, or the loop would play until the player toggled twice.
    if (engine::AudioSource* music = _musicsAudioSource.Get()) {
        music->SetVolume(_musicEnabled ? 1.0f : 0.0f);
        if (music->Clip() && !music->IsPlaying()) music->Play();
    }
}

void SoundController::OnDestroy() {
    // The playlist callback captures this, so its sequence must not outlive the controller.
    if (_musicToggleTween) _musicToggleTween->Kill();
    if (_soundEffectsToggleTween) _soundEffectsToggleTween->Kill();
    if (_playlistSequence) _playlistSequence->Kill();
}

void SoundController::PlaySoundEffect(const Clip& clip) {
    if (!_soundsEffectsEnabled || !clip) return;
    if (engine::AudioSource* source = _soundEffectAudioSource.Get()) source->PlayOneShot(clip);
}

std::shared_ptr<engine::Tweener> SoundController::Fade(engine::AudioSource* source, bool isEnabled) {
    if (!source) return nullptr;
    // From its fixed start, not from wherever an interrupted fade left it.
    source->SetVolume(isEnabled ? 0.0f : 1.0f);
    // The lambdas test a Ref on each step instead of keeping the raw pointer; once the source is
    // gone they read 0 and write nothing.
    engine::Ref<engine::AudioSource> ref(source);
    auto t = engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.0f; },
                                [ref](float v) {
                                    if (ref) ref->SetVolume(v);
                                },
                                isEnabled ? 1.0f : 0.0f, ToggleFadeDuration);
    t->SetLink(source).SetTarget(source);
    return t;
}

void SoundController::ToggleMusic(bool isEnabled) {
    SetMusicEnabled(isEnabled);
    // The old fade has to stop before the new one starts, or both would write the same volume.
    if (_musicToggleTween) _musicToggleTween->Kill();
    _musicToggleTween = Fade(_musicsAudioSource.Get(), isEnabled);
}

void SoundController::ToggleSoundEffects(bool isEnabled) {
    // The flag blocks new effects at once, without waiting for the fade to end.
    SetSoundsEffectsEnabled(isEnabled);
    if (_soundEffectsToggleTween) _soundEffectsToggleTween->Kill();
    _soundEffectsToggleTween = Fade(_soundEffectAudioSource.Get(), isEnabled);
}

void SoundController::UpdateAudioSourceVolume(engine::AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

void SoundController::ToggleMusicPlaylist(bool isEnabled) {
    // Asking again for the current state changes nothing, so a second "on" does not restart the
    // clip.
    if (isEnabled == _musicPlaylistToggledOn) return;
    _musicPlaylistToggledOn = isEnabled;
    if (_playlistSequence) _playlistSequence->Kill();
    _playlistSequence.reset();
    if (isEnabled) PlayNextMusicClip();
}

void SoundController::AdvanceMusicIndex() {
    // An empty playlist has nowhere to go.
    if (_musicListLength <= 0) return;
    // With three clips the index runs 0, 1, 2, 0; with one it stays at 0 and that clip repeats.
    _musicLoopItearatorIndex = (_musicLoopItearatorIndex + 1) % _musicListLength;
}

void SoundController::PlayNextMusicClip() {
    // The sequence callback comes through here too, so the chain ends if music is off when a
    // clip's time is up.
    if (!_musicEnabled || _musicListLength <= 0) return;
    if (_musicLoopItearatorIndex < 0 || _musicLoopItearatorIndex >= static_cast<int>(_musicClips.size())) {
        _musicLoopItearatorIndex = 0;
    }
    const Clip& clip = _musicClips[static_cast<size_t>(_musicLoopItearatorIndex)];
    engine::AudioSource* music = _musicsAudioSource.Get();
    if (!clip || !music) return;
    music->SetClip(clip);
    // Each clip plays once, because the sequence below moves on after exactly one clip length.
    music->SetLoop(false);
    music->Play();
    auto seq = engine::Tweens::NewSequence();
    seq->SetLink(gameObject());
    seq->AppendInterval(clip->Length()).AppendCallback([this] {
        AdvanceMusicIndex();
        PlayNextMusicClip();
    });
    _playlistSequence = seq;
}

void SoundController::OnMusicEnded() {
    AdvanceMusicIndex();
    PlayNextMusicClip();
}

} // namespace varnok
