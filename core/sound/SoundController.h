/*
 * Declares a controller whose state falls into two groups: public refs and clips that the template
 * fills in, and private flags, index and tween handles that the methods manage. The named play
 * methods all feed one gated call, so a new effect needs a clip field, a play method and an entry
 * in ClipFields. The toggles make a setting audible through a fade, whereas the plain setters only
 * record it.
 */
#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace engine {
// Forward declarations are enough for the pointers below and keep the audio and tween headers out
// of each file that includes this one.
class AudioClip;
class AudioSource;
class Sequence;
class Tweener;
} // namespace engine

namespace varnok {

// Plays the game's sound effects and fades music and effects in and out with the player's
// settings, which it keeps in the preference store.
class SoundController : public GameSystemBase<SoundController> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // The player's earlier choice is stored under these names; renaming one would lose it and
    // bring back the default of on.
    static constexpr const char* _musicEnabledPrefKey = "tvk_music_enabled";
    static constexpr const char* _soundEffectsEnabledPrefKey = "tvk_sound_effects_enabled";
    static constexpr float ToggleFadeDuration = 1.0f;

    // Setting either also stores it.
    bool MusicEnabled() const { return _musicEnabled; }
    void SetMusicEnabled(bool v);
    bool SoundsEffectsEnabled() const { return _soundsEffectsEnabled; }
    void SetSoundsEffectsEnabled(bool v);

    // Fetched with Get() and checked for null before each use, so a controller without sources
    // stays silent instead of failing.
    engine::Ref<engine::AudioSource> _soundEffectAudioSource;
    engine::Ref<engine::AudioSource> _musicsAudioSource;
    std::vector<Clip> _musicClips;

    // A field left null is simply silent, since PlaySoundEffect returns before it touches the
    // source.
    Clip _clickSound, _cardSelectedSound, _cannotPlaceBuildableSound, _buildablePlacedSound, _battleStartSound,
        _catapultAmmoExplode, _rocketAmmoExplode, _gridSelectedForBuildSound, _coinPickedSound, _gemPickedSound,
        _enemySpawnerDropSound, _enemySpawnerFlyAwaySound, _catapultFiringSound, _machineGunFiringSound,
        _mortarFiringSound, _enemyBombExplosionSound, _enemyPoisonBombExplosionSound, _missileFiringSound,
        _towerUpgradeSound;

    // Once on the effects source, when effects are on.
    void PlaySoundEffect(const Clip& clip);
    void PlayClickSound() { PlaySoundEffect(_clickSound); }
    void PlayCardSelectedSound() { PlaySoundEffect(_cardSelectedSound); }
    void PlayCannotPlaceBuildableSound() { PlaySoundEffect(_cannotPlaceBuildableSound); }
    void PlayBuildablePlacedSound() { PlaySoundEffect(_buildablePlacedSound); }
    void PlayBattleStartSound() { PlaySoundEffect(_battleStartSound); }
    void PlayCatapultAmmoExplodeSound() { PlaySoundEffect(_catapultAmmoExplode); }
    void PlayRocketAmmoExplodeSound() { PlaySoundEffect(_rocketAmmoExplode); }
    void PlayGridSelectedForBuildSound() { PlaySoundEffect(_gridSelectedForBuildSound); }
    void PlayCoinPickedSound() { PlaySoundEffect(_coinPickedSound); }
    void PlayGemPickedSound() { PlaySoundEffect(_gemPickedSound); }
    void PlayEnemySpawnerDropSound() { PlaySoundEffect(_enemySpawnerDropSound); }
    void PlayEnemySpawnerFlyAwaySound() { PlaySoundEffect(_enemySpawnerFlyAwaySound); }
    void PlayCatapultFiringSound() { PlaySoundEffect(_catapultFiringSound); }
    void PlayMachineGunFiringSound() { PlaySoundEffect(_machineGunFiringSound); }
    void PlayMortarGunFiringSound() { PlaySoundEffect(_mortarFiringSound); }
    void PlayEnemyBombExplosionSound() { PlaySoundEffect(_enemyBombExplosionSound); }
    void PlayEnemyPoisonBombSound() { PlaySoundEffect(_enemyPoisonBombExplosionSound); }
    void PlayMissileFiringSound() { PlaySoundEffect(_missileFiringSound); }
    void PlayTowerUpgradeSound() { PlaySoundEffect(_towerUpgradeSound); }

    // Stores the setting and fades the source from silence up (on) or from full down (off).
    void ToggleMusic(bool isEnabled);
    void ToggleSoundEffects(bool isEnabled);
    // Applies at once, without a fade or a change to the stored setting; a null source is ignored.
    void UpdateAudioSourceVolume(engine::AudioSource* source, float volume);

    // Switching off stops the succession of clips, not the clip that is sounding.
    void ToggleMusicPlaylist(bool isEnabled);
    // Starts the clip at the current index and schedules its successor; it does not advance the
    // index itself.
    void PlayNextMusicClip();
    // Advances first, then plays, so it moves on where PlayNextMusicClip would begin the current
    // clip again.
    void OnMusicEnded();
    int MusicLoopIndex() const { return _musicLoopItearatorIndex; }

    // Every clip field with its effect name, for the template and tests.
    std::vector<std::pair<const char*, Clip*>> ClipFields();

protected:
    void OnInitialize() override;
    void OnShutdown() override {}
    void OnDestroy() override;

private:
    // Gives null for a null source, which is why the handles below are tested before they are
    // killed.
    std::shared_ptr<engine::Tweener> Fade(engine::AudioSource* source, bool isEnabled);
    void AdvanceMusicIndex();

    bool _musicEnabled = true;
    bool _soundsEffectsEnabled = true;
    // Zero until OnInitialize counts the clips, and zero keeps the playlist from starting.
    int _musicListLength = 0;
    int _musicLoopItearatorIndex = 0;
    // Records the last request, not whether a clip is sounding.
    bool _musicPlaylistToggledOn = false;
    std::shared_ptr<engine::Sequence> _playlistSequence;
    std::shared_ptr<engine::Tweener> _musicToggleTween;
    std::shared_ptr<engine::Tweener> _soundEffectsToggleTween;
};

} // namespace varnok
