#include "engine/render/RenderSettings.h"

#include "engine/Debug.h"
#include "engine/JsonFields.h"
#include "engine/ResourceCache.h"

#include <set>
#include <stdexcept>

namespace engine {

namespace {
SkyGradient::Colors ReadSky(const nlohmann::json& doc, const std::string& file) {
    JsonFields f(file);
    f.Object(doc, "");
    SkyGradient::Colors c;
    auto read = [&](const char* key, Color& out) {
        try {
            out = Color::FromHex(f.String(doc, key, ""));
        } catch (const std::invalid_argument& e) {
            f.Fail(key, e.what());
        }
    };
    read("top", c.top);
    read("horizon", c.horizon);
    read("bottom", c.bottom);
    return c;
}
} // namespace

SkyGradient::Colors RenderSettings::SkyColors() {
    if (_skybox.empty()) return _sky;
    try {
        return *ResourceCache<SkyGradient::Colors>::Load("skies", _skybox, &ReadSky);
    } catch (const std::exception& e) {
        // Drawn every frame: say it once per sky, then show the default one.
        static std::set<std::string> reported;
        if (reported.insert(_skybox).second) Debug::LogWarning(std::string("Sky box \"") + _skybox + "\" cannot be shown: " + e.what());
        return _sky;
    }
}

} // namespace engine
