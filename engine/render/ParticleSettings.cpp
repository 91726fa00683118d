/*
 * Reads a particle effect's settings from JSON and evaluates the two curves they hold over a
 * particle's life. A field left out keeps the struct's default; some numbers out of range are
 * raised to a limit, while others are reported as errors on their field. Both curves search their
 * keys in stored order, so the keys need rising times.
 */
#include "engine/render/ParticleSettings.h"

#include "engine/DataNode.h"
#include "engine/ResourceCache.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Key colours multiply the start colour, and the first and last keys hold beyond their times. With
// keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25, a quarter of the way to the second
// colour.
Color ParticleSettings::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return startColor;
    const auto& k = colorOverLifetime;
    if (t <= k.front().time) return startColor * k.front().color;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            // Keys a millionth apart or less act as a step: f is 1, the later key, instead of
            // dividing by almost nothing.
            const float f = span > 1e-6f ? (t - k[i - 1].time) / span : 1.0f;
            return startColor * Color::Lerp(k[i - 1].color, k[i].color, f);
        }
    }
    return startColor * k.back().color;
}

// A factor for the particle's own size, hence 1 without keys. Size 1 at time 0 and 3 at 0.5 give 1
// + 2 * 0.5 = 2 at t = 0.25.
float ParticleSettings::SizeAt(float t) const {
    if (sizeOverLifetime.empty()) return 1.0f;
    const auto& k = sizeOverLifetime;
    if (t <= k.front().time) return k.front().size;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float f = span > 1e-6f ? (t - k[i - 1].time) / span : 1.0f;
            return k[i - 1].size + (k[i].size - k[i - 1].size) * f;
        }
    }
    return k.back().size;
}

namespace {

// One number, or [min, max].
ParticleRange Range(const DataNode& doc, const char* key, ParticleRange fallback) {
    auto v = doc.Find(key);
    if (!v) return fallback;
    if (v->Json().is_number()) {
        const float x = v->Float();
        return {x, x};
    }
    if (!v->Json().is_array() || v->Json().size() != 2) v->Fail("must be a number or [min, max]");
    const std::vector<DataNode> ends = v->Elements();
    ParticleRange r{ends[0].Float(), ends[1].Float()};
    if (r.max < r.min) v->Fail("has its max below its min");
    return r;
}

Color ColorOr(const DataNode& obj, const char* key, Color fallback) {
    auto v = obj.Find(key);
    return v ? Color::FromField(*v) : fallback;
}

} // namespace

ParticleSettings ParticleSettings::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
    const DataNode doc = DataNode(json, file).ExpectObject();
    ParticleSettings s;
    s.duration = doc.FloatOr("duration", s.duration);
    // The default is 1, so a value that fails here came from the file and the field exists to be
    // named.
    if (s.duration <= 0.0f) doc["duration"].Fail("must be above 0");
    s.looping = doc.BoolOr("looping", s.looping);
    s.playOnAwake = doc.BoolOr("playOnAwake", s.playOnAwake);
    s.startLifetime = Range(doc, "startLifetime", s.startLifetime);
    // Checking min is enough, as Range has already refused a max below it.
    if (s.startLifetime.min <= 0.0f) doc.FailAt("startLifetime", "must be above 0");
    s.startSpeed = Range(doc, "startSpeed", s.startSpeed);
    s.startSize = Range(doc, "startSize", s.startSize);
    s.startColor = ColorOr(doc, "startColor", s.startColor);
    s.gravityModifier = doc.FloatOr("gravityModifier", s.gravityModifier);
    // A negative drag would make ParticleSystem::Simulate multiply the speed by more than 1 at
    // each step.
    s.drag = std::max(0.0f, doc.FloatOr("drag", s.drag));
    s.simulationSpace = doc.StringOr("simulationSpace", "world") == "local" ? Space::Local : Space::World;
    s.maxParticles = std::max(1, doc.IntOr("maxParticles", s.maxParticles));
    s.rateOverTime = std::max(0.0f, doc.FloatOr("rateOverTime", s.rateOverTime));
    for (const DataNode& burst : doc.ElementsOf("bursts")) s.bursts.push_back({burst.FloatOr("time", 0.0f), burst.IntOf("count")});
    static constexpr std::pair<const char*, Shape> kShapes[] = {
        {"point", Shape::Point}, {"sphere", Shape::Sphere}, {"hemisphere", Shape::Hemisphere}, {"cone", Shape::Cone}};
    s.shape = doc.Has("shape") ? doc["shape"].AsEnum(kShapes) : Shape::Sphere;
    s.shapeRadius = doc.FloatOr("shapeRadius", s.shapeRadius);
    s.shapeAngle = doc.FloatOr("shapeAngle", s.shapeAngle);
    for (const DataNode& key : doc.ElementsOf("colorOverLifetime")) {
        // A key without a colour is white, which leaves the start colour unchanged when ColorAt
        // multiplies them.
        s.colorOverLifetime.push_back({key.FloatOf("time"), ColorOr(key, "color", Color::White())});
    }
    for (const DataNode& key : doc.ElementsOf("sizeOverLifetime")) s.sizeOverLifetime.push_back({key.FloatOf("time"), key.FloatOf("size")});
    s.blend = doc.StringOr("blend", "alpha") == "additive" ? Blend::Additive : Blend::Alpha;
    return s;
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Load(const std::string& name) {
    return ResourceCache<ParticleSettings>::Load("particles", name, &ParticleSettings::FromJson);
}

} // namespace engine
