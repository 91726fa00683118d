/*
 * Makes the game's sound effects and its music loop from synthesised tones and noise. Recipes is
 * the single table of effects: EffectNames lists it, and Effect finds an entry by name and wraps
 * it in a deferred clip, kept in a cache for the next request. MusicLoop defers its work the same
 * way but plays a fixed score, and its one clip is held in a static.
 */
#include "core/sound/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace varnok {

namespace {

using engine::Synth;
using Wave = engine::Synth::Wave;
using Env = engine::SynthEnvelope;

// The peak each finished effect is scaled to. Loudness numbers inside a recipe therefore only
// balance its layers against each other; doubling all of them changes nothing in the result.
constexpr float kEffectPeak = 0.7f;

struct Recipe {
    const char* name;
    float seconds;
    std::function<void(Synth&)> build;
};

// MIDI numbers count semitones, so adding 12 to a note raises it by an octave.
float Note(int midi) { return Synth::NoteHz(midi); }

// Built once and never changed. The clips made in Effect keep references to these entries, so the
// vector must not be rebuilt or grow after the first request.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"Click", 0.06f, [](Synth& s) { s.Tone(0, 0.05f, 1400, 900, Wave::Sine, 1, {0.001f, 0, 3}); }},
        {"CardSelected", 0.22f,
         [](Synth& s) {
             s.Tone(0, 0.1f, Note(76), Note(76), Wave::Triangle, 1, {0.003f, 0.2f, 2});
             // Starts at 0.07 while the first note lasts until 0.1, so the two overlap. The step
             // from 76 to 83 is seven semitones, a fifth.
             s.Tone(0.07f, 0.14f, Note(83), Note(83), Wave::Triangle, 1, {0.003f, 0.2f, 2});
         }},
        {"CannotPlaceBuildable", 0.32f,
         [](Synth& s) {
             s.Tone(0, 0.12f, 220, 200, Wave::Square, 0.5f, {0.005f, 0.6f, 1});
             // Starts 0.03 seconds after the first buzz ends and lies lower, which makes two
             // separate falling buzzes.
             s.Tone(0.15f, 0.16f, 196, 170, Wave::Square, 0.5f, {0.005f, 0.6f, 1});
         }},
        {"BuildablePlaced", 0.3f,
         [](Synth& s) {
             s.Tone(0, 0.22f, 200, 55, Wave::Sine, 1, {0.002f, 0, 2});
             s.Noise(0, 0.08f, 0.6f, 1500, 400, {0.001f, 0, 2}, 11);
         }},
        {"BattleStart", 0.75f,
         [](Synth& s) {
             // A rising C major chord, one note every 0.12 seconds. The first three last 0.16, so
             // each runs 0.04 into the next, and the fourth is held for 0.5. Both layers share the
             // timing, the second an octave higher.
             const int notes[] = {60, 64, 67, 72};
             for (int i = 0; i < 4; ++i) {
                 float t = 0.12f * static_cast<float>(i);
                 s.Tone(t, i == 3 ? 0.5f : 0.16f, Note(notes[i]), Note(notes[i]), Wave::Square, 0.35f, {0.004f, 0.3f, 2});
                 s.Tone(t, i == 3 ? 0.5f : 0.16f, Note(notes[i] + 12), Note(notes[i] + 12), Wave::Triangle, 0.5f, {0.004f, 0.3f, 2});
             }
         }},
        {"CatapultAmmoExplode", 0.6f,
         [](Synth& s) {
             s.Noise(0, 0.55f, 1, 1400, 180, {0.002f, 0.05f, 2.5f}, 21);
             s.Tone(0, 0.4f, 95, 38, Wave::Sine, 0.9f, {0.002f, 0, 2});
         }},
        {"RocketAmmoExplode", 0.7f,
         [](Synth& s) {
             s.Noise(0, 0.65f, 1, 3200, 250, {0.001f, 0.05f, 2.5f}, 22);
             s.Tone(0, 0.45f, 130, 40, Wave::Sine, 0.8f, {0.002f, 0, 2});
         }},
        {"GridSelectedForBuild", 0.08f,
         [](Synth& s) {
             s.Tone(0, 0.03f, 1500, 1500, Wave::Sine, 1, {0.001f, 0, 3});
             // The 0.005 seconds of silence after the first tick keep the two apart.
             s.Tone(0.035f, 0.04f, 2000, 2000, Wave::Sine, 0.8f, {0.001f, 0, 3});
         }},
        {"CoinPicked", 0.28f,
         [](Synth& s) {
             s.Tone(0, 0.09f, Note(88), Note(88), Wave::Sine, 0.9f, {0.002f, 0.1f, 2});
             s.Tone(0.07f, 0.2f, Note(93), Note(93), Wave::Sine, 1, {0.002f, 0.1f, 2});
         }},
        {"GemPicked", 0.45f,
         [](Synth& s) {
             // Starts fall at 0, 0.06, 0.12 and 0.18, and each note lasts 0.25, so all four sound
             // together from 0.18 to 0.25. The last ends at 0.43, inside the 0.45 of the recipe.
             const int notes[] = {91, 96, 100, 103};
             for (int i = 0; i < 4; ++i) {
                 s.Tone(0.06f * static_cast<float>(i), 0.25f, Note(notes[i]), Note(notes[i]), Wave::Sine, 0.7f, {0.002f, 0, 2});
             }
         }},
        {"EnemySpawnerDrop", 0.55f,
         [](Synth& s) {
             s.Tone(0, 0.45f, 130, 38, Wave::Sine, 1, {0.003f, 0, 1.8f});
             s.Noise(0, 0.3f, 0.5f, 900, 150, {0.002f, 0, 2}, 31);
         }},
        {"EnemySpawnerFlyAway", 0.9f,
         [](Synth& s) {
             // Both layers sweep upward here, where those of EnemySpawnerDrop sweep down.
             s.Noise(0, 0.9f, 1, 300, 3200, {0.35f, 0.1f, 1.5f}, 32);
             s.Tone(0, 0.9f, 80, 240, Wave::Triangle, 0.25f, {0.3f, 0.1f, 1.5f});
         }},
        {"CatapultFiring", 0.35f,
         [](Synth& s) {
             s.Tone(0, 0.08f, 95, 80, Wave::Saw, 0.4f, {0.002f, 0, 2});
             s.Noise(0.04f, 0.28f, 0.9f, 500, 2400, {0.08f, 0, 1.5f}, 41);
         }},
        {"MachineGunFiring", 0.24f,
         [](Synth& s) {
             // Three shots start at 0, 0.075 and 0.15. The noise of each lasts 0.05, which leaves
             // a gap of 0.025 before the next.
             for (int i = 0; i < 3; ++i) {
                 float t = 0.075f * static_cast<float>(i);
                 s.Noise(t, 0.05f, 1, 3000, 1200, {0.001f, 0, 2.5f}, static_cast<uint32_t>(50 + i));
                 s.Tone(t, 0.04f, 160, 90, Wave::Sine, 0.6f, {0.001f, 0, 2});
             }
         }},
        {"MortarFiring", 0.45f,
         [](Synth& s) {
             s.Tone(0, 0.4f, 85, 34, Wave::Sine, 1, {0.002f, 0, 1.8f});
             s.Noise(0, 0.2f, 0.7f, 700, 200, {0.001f, 0, 2}, 61);
         }},
        {"EnemyBombExplosion", 0.8f,
         [](Synth& s) {
             s.Noise(0, 0.75f, 1, 2200, 140, {0.001f, 0.05f, 2.2f}, 71);
             s.Tone(0, 0.55f, 75, 30, Wave::Sine, 1, {0.002f, 0, 1.8f});
         }},
        {"EnemyPoisonBombExplosion", 0.7f,
         [](Synth& s) {
             s.Noise(0, 0.55f, 0.7f, 900, 250, {0.002f, 0.1f, 2}, 81);
             // Start pitches of five blips, 0.1 seconds apart from 0.05 on. Each slides up to 1.6
             // times its start, the first from 420 to 672.
             const float blips[] = {420, 560, 360, 640, 480};
             for (int i = 0; i < 5; ++i) {
                 float t = 0.05f + 0.1f * static_cast<float>(i);
                 s.Tone(t, 0.09f, blips[i], blips[i] * 1.6f, Wave::Sine, 0.5f, {0.005f, 0, 2});
             }
         }},
        {"MissileFiring", 0.6f,
         [](Synth& s) {
             s.Noise(0, 0.55f, 0.9f, 4500, 1400, {0.04f, 0.1f, 1.5f}, 91);
             s.Tone(0, 0.5f, 190, 420, Wave::Saw, 0.25f, {0.03f, 0.1f, 1.5f});
         }},
        {"TowerUpgrade", 0.8f,
         [](Synth& s) {
             const int notes[] = {72, 76, 79, 83, 86};
             for (int i = 0; i < 5; ++i) {
                 // The last note starts at 0.32 and is held for 0.45, ending at 0.77 of the 0.8
                 // seconds; a longer hold needs a longer recipe.
                 float t = 0.08f * static_cast<float>(i);
                 s.Tone(t, i == 4 ? 0.45f : 0.16f, Note(notes[i]), Note(notes[i]), Wave::Sine, 0.8f, {0.003f, 0.2f, 2});
                 s.Tone(t, 0.12f, Note(notes[i] + 12), Note(notes[i] + 12), Wave::Triangle, 0.25f, {0.003f, 0, 2});
             }
         }},
    };
    return recipes;
}

std::map<std::string, std::shared_ptr<engine::AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    return cache;
}

} // namespace

const std::vector<std::string>& GameSounds::EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

// Repeated requests for a name share one clip. An unknown name throws, so a misspelt one is
// noticed at the call.
std::shared_ptr<engine::AudioClip> GameSounds::Effect(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const auto& r : Recipes()) {
        if (name != r.name) continue;
        // Made when first played: a run without sound never synthesises it.
        auto clip = engine::AudioClip::Deferred(name, r.seconds, [&r, name] {
            // Runs after Effect may have returned, which is why the name is captured as a copy:
            // the caller's string may be gone by then.
            Synth s(r.seconds);
            r.build(s);
            s.Normalize(kEffectPeak);
            return s.ToClip(name)->Samples();
        });
        cache[name] = clip;
        return clip;
    }
    throw std::invalid_argument("No sound effect named \"" + name + "\".");
}

std::shared_ptr<engine::AudioClip> GameSounds::MusicLoop() {
    // The length is 0.6 seconds a beat, 4 beats a bar, 8 bars: 19.2 seconds. It repeats the beat
    // and bar constants inside the function, so a change to either must be made here too.
    static const std::shared_ptr<engine::AudioClip> music = engine::AudioClip::Deferred("MusicLoop", 0.6f * 4.0f * 8, [] {
        // Eight bars at 100 beats a minute over A minor, F, C and G, twice; the tails of the
        // last notes wrap round to the start so the loop has no seam.
        constexpr float beat = 0.6f;
        constexpr int bars = 8;
        Synth s(beat * 4.0f * bars, true);
        // Same order as the rows of chords, whose first note is the root; one index picks both.
        const int roots[] = {57, 53, 60, 55};
        const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
        const int melody[16] = {76, 74, 72, 74, 76, 79, 76, 74, 72, 69, 72, 74, 76, 74, 72, 69};
        for (int bar = 0; bar < bars; ++bar) {
            const float t0 = static_cast<float>(bar) * beat * 4.0f;
            const int c = bar % 4;
            // Held for 4.2 beats in a bar of 4, so each chord overlaps the next by 0.12 seconds.
            // The last starts at 16.8 and ends at 19.32, and that excess is what wraps round to
            // the start.
            for (int n : chords[c]) s.Tone(t0, beat * 4.2f, Note(n), Note(n), Wave::Triangle, 0.12f, {0.35f, 0.5f, 1.5f});
            for (int b = 0; b < 4; ++b) {
                // The bass alternates between the octave below the root and the root itself: 45,
                // 57, 45, 57 in the A minor bar.
                int n = roots[c] - 12 + (b % 2 == 1 ? 12 : 0);
                s.Tone(t0 + beat * static_cast<float>(b), beat * 0.9f, Note(n), Note(n), Wave::Sine, 0.35f, {0.01f, 0.2f, 2});
            }
            // The tune plays in the second half of the loop only, so it breathes.
            if (bar >= 4) {
                for (int e = 0; e < 8; ++e) {
                    // Bars 4 to 7 count eighths from 0 to 31, so the 16 notes are played twice,
                    // starting over at bar 6.
                    int n = melody[((bar - 4) * 8 + e) % 16];
                    // The fourth and eighth eighths of a bar are rests. Their entries in the
                    // melody are not heard but must stay, since the index counts them.
                    if (e % 4 == 3) continue;
                    s.Tone(t0 + beat * 0.5f * static_cast<float>(e), beat * 0.45f, Note(n), Note(n), Wave::Triangle, 0.16f,
                           {0.005f, 0.1f, 2.5f});
                }
            }
        }
        // Half the peak of the effects, so they stand out over the music.
        s.Normalize(0.35f);
        return s.ToClip("MusicLoop")->Samples();
    });
    return music;
}

} // namespace varnok
