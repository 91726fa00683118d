/*
 * Supplies the sky shown when a scene has none of its own. SkyColors returns the default colours
 * when no sky box is named, and otherwise asks LoadSky, which fetches the named data file through
 * the resource cache with ReadSky as its parser. A load that throws is answered with the default
 * sky, so drawing goes on.
 */
#include "engine/render/RenderSettings.h"

#include "engine/Debug.h"
#include "engine/DataNode.h"
#include "engine/ResourceCache.h"

#include <set>
#include <stdexcept>

namespace engine {

namespace {
SkyGradient::Colors ReadSky(const nlohmann::ordered_json& json, const std::string& file) {
    const DataNode doc = DataNode(json, file).ExpectObject();
    SkyGradient::Colors c;
    c.top = Color::FromField(doc["top"]);
    c.horizon = Color::FromField(doc["horizon"]);
    c.bottom = Color::FromField(doc["bottom"]);
    return c;
}
} // namespace

SkyGradient::Colors RenderSettings::LoadSky(const std::string& name) {
    return *ResourceCache<SkyGradient::Colors>::Load("skies", name, &ReadSky);
}

SkyGradient::Colors RenderSettings::SkyColors() {
    if (_skybox.empty()) return _sky;
    try {
        return LoadSky(_skybox);
    } catch (const std::exception& e) {
        // Drawn every frame: say it once per sky, then show the default one.
        static std::set<std::string> reported;
        // insert reports true only for a name not yet in the set, so each name is logged once.
        if (reported.insert(_skybox).second) Debug::LogWarning(std::string("Sky box \"") + _skybox + "\" cannot be shown: " + e.what());
        return _sky;
    }
}

} // namespace engine
