#pragma once

namespace varnok {

// Reads every data file that the game otherwise reads only when it first draws from it: the
// models (and the models and animators they name), the animations, the particle effects, the
// skies, the UI sprites, the enemy templates, and the level and building files. Each is parsed
// and checked once and kept, so the first battle reads nothing new. A broken or missing one throws engine::ResourceError naming its file and
// field, so the launch stops with it instead of a battle failing half-way.
class AssetCheck {
public:
    static void CheckAll();
};

} // namespace varnok
