#pragma once

#include "engine/render/Color.h"
#include "engine/render/SkyGradient.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// Lighting used when a scene brings none of its own: soft ambient light from the sky and
// the ground, a sun when no Light is active, and the sky when no SkyGradient is.
class RenderSettings {
public:
    // The scene's sky box by name: the gradient of the data file "skies/<name>". An empty
    // name, or one without a file (reported once), shows the default sky.
    static void SetSkybox(const std::string& name) { _skybox = name; }
    static const std::string& Skybox() { return _skybox; }
    // The sky the cameras show when the scene has no SkyGradient of its own.
    static SkyGradient::Colors SkyColors();
    // The colours of the data file "skies/<name>", read once; ResourceError names file and field.
    static SkyGradient::Colors LoadSky(const std::string& name);

    static Color AmbientSkyColor() { return _ambientSky; }
    static void SetAmbientSkyColor(const Color& c) { _ambientSky = c; }
    static Color AmbientGroundColor() { return _ambientGround; }
    static void SetAmbientGroundColor(const Color& c) { _ambientGround = c; }
    static const SkyGradient::Colors& DefaultSky() { return _sky; }
    static void SetDefaultSky(const SkyGradient::Colors& c) { _sky = c; }
    // The direction the default sun shines in.
    static glm::vec3 DefaultSunDirection() { return _sunDirection; }
    static void SetDefaultSunDirection(const glm::vec3& d) { _sunDirection = d; }
    static Color DefaultSunColor() { return _sunColor; }
    static void SetDefaultSunColor(const Color& c) { _sunColor = c; }
    static void Reset() {
        _skybox.clear();
        _ambientSky = {0.46f, 0.5f, 0.58f, 1.0f};
        _ambientGround = {0.3f, 0.28f, 0.26f, 1.0f};
        _sky = {};
        _sunDirection = glm::normalize(glm::vec3(0.55f, -0.75f, 0.35f));
        _sunColor = {0.7f, 0.67f, 0.6f, 1.0f};
    }

private:
    // From the upper left and a little behind what the battle camera looks at, so that the
    // faces of a model facing the player each catch a different amount of light.
    static inline std::string _skybox;
    static inline Color _ambientSky{0.46f, 0.5f, 0.58f, 1.0f};
    static inline Color _ambientGround{0.3f, 0.28f, 0.26f, 1.0f};
    static inline SkyGradient::Colors _sky{};
    static inline glm::vec3 _sunDirection{0.5744f, -0.7833f, 0.3655f};
    static inline Color _sunColor{0.7f, 0.67f, 0.6f, 1.0f};
};

} // namespace engine
