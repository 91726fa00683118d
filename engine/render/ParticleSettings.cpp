#include "engine/render/ParticleSettings.h"

#include "engine/JsonFields.h"
#include "engine/ResourceCache.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Color ParticleSettings::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return startColor;
    const auto& k = colorOverLifetime;
    if (t <= k.front().time) return startColor * k.front().color;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float f = span > 1e-6f ? (t - k[i - 1].time) / span : 1.0f;
            return startColor * Color::Lerp(k[i - 1].color, k[i].color, f);
        }
    }
    return startColor * k.back().color;
}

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

ParticleRange Range(const JsonFields& f, const nlohmann::json& doc, const char* key, ParticleRange fallback) {
    if (!doc.contains(key)) return fallback;
    const auto& v = doc[key];
    const std::string where = key;
    if (v.is_number()) {
        float x = f.Float(doc, key, "");
        return {x, x};
    }
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.Fail(where, "expected a number or [min, max]");
    ParticleRange r{v[0].get<float>(), v[1].get<float>()};
    if (r.max < r.min) f.Fail(where, "max below min");
    return r;
}

Color ColorField(const JsonFields& f, const nlohmann::json& obj, const char* key, const std::string& where, Color fallback) {
    if (!obj.contains(key)) return fallback;
    try {
        return Color::FromHex(f.String(obj, key, where));
    } catch (const std::invalid_argument& e) {
        f.Fail(JsonFields::Join(where, key), e.what());
    }
}

} // namespace

ParticleSettings ParticleSettings::FromJson(const nlohmann::json& doc, const std::string& file) {
    JsonFields f(file);
    f.Object(doc, "");
    ParticleSettings s;
    s.duration = f.Float(doc, "duration", "", s.duration);
    if (s.duration <= 0.0f) f.Fail("duration", "must be above 0");
    s.looping = f.Bool(doc, "looping", "", s.looping);
    s.playOnAwake = f.Bool(doc, "playOnAwake", "", s.playOnAwake);
    s.startLifetime = Range(f, doc, "startLifetime", s.startLifetime);
    if (s.startLifetime.min <= 0.0f) f.Fail("startLifetime", "must be above 0");
    s.startSpeed = Range(f, doc, "startSpeed", s.startSpeed);
    s.startSize = Range(f, doc, "startSize", s.startSize);
    s.startColor = ColorField(f, doc, "startColor", "", s.startColor);
    s.gravityModifier = f.Float(doc, "gravityModifier", "", s.gravityModifier);
    s.drag = std::max(0.0f, f.Float(doc, "drag", "", s.drag));
    s.simulationSpace = f.String(doc, "simulationSpace", "", "world") == "local" ? Space::Local : Space::World;
    s.maxParticles = std::max(1, f.Int(doc, "maxParticles", "", s.maxParticles));
    s.rateOverTime = std::max(0.0f, f.Float(doc, "rateOverTime", "", s.rateOverTime));
    const auto& bursts = f.Array(doc, "bursts", "", true);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const std::string w = JsonFields::Index("bursts", i);
        s.bursts.push_back({f.Float(bursts[i], "time", w, 0.0f), f.Int(bursts[i], "count", w)});
    }
    const std::string shape = f.String(doc, "shape", "", "sphere");
    if (shape == "point") s.shape = Shape::Point;
    else if (shape == "sphere") s.shape = Shape::Sphere;
    else if (shape == "hemisphere") s.shape = Shape::Hemisphere;
    else if (shape == "cone") s.shape = Shape::Cone;
    else f.Fail("shape", "\"" + shape + "\" is not one of point, sphere, hemisphere, cone");
    s.shapeRadius = f.Float(doc, "shapeRadius", "", s.shapeRadius);
    s.shapeAngle = f.Float(doc, "shapeAngle", "", s.shapeAngle);
    const auto& colors = f.Array(doc, "colorOverLifetime", "", true);
    for (size_t i = 0; i < colors.size(); ++i) {
        const std::string w = JsonFields::Index("colorOverLifetime", i);
        s.colorOverLifetime.push_back({f.Float(colors[i], "time", w), ColorField(f, colors[i], "color", w, Color::White())});
    }
    const auto& sizes = f.Array(doc, "sizeOverLifetime", "", true);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string w = JsonFields::Index("sizeOverLifetime", i);
        s.sizeOverLifetime.push_back({f.Float(sizes[i], "time", w), f.Float(sizes[i], "size", w)});
    }
    s.blend = f.String(doc, "blend", "", "alpha") == "additive" ? Blend::Additive : Blend::Alpha;
    return s;
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Load(const std::string& name) {
    return ResourceCache<ParticleSettings>::Load("particles", name, &ParticleSettings::FromJson);
}

} // namespace engine
