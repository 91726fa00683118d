#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class RawImage;
} // namespace engine::ui

namespace varnok {

// The game has no picture files: every sprite that the configuration names ("Icons/Currencies/Coin",
// "Icons/Backgrounds/Better", ...) is drawn as a glyph of the icon font in a colour, or, with no
// glyph, as a plain colour for backgrounds. The looks are data of "UISprites": exact names first,
// then the longest matching name prefix. A name that neither knows is drawn as a grey dot, and
// logged once.
class UiSprites {
public:
    struct Look {
        std::string glyph;
        glm::vec4 color{1.0f};
        float scale = 0.8f;
    };

    // Throws engine::ResourceError naming the file and the field that is wrong.
    static UiSprites FromJson(const nlohmann::ordered_json& doc, const std::string& file);
    // The shipped looks; a broken file is logged and every sprite then draws as the fallback.
    static const UiSprites& Current();

    Look Find(const std::string& spriteName) const;
    bool Knows(const std::string& spriteName) const;

    // Gives the image the sprite's look: a glyph icon, or a plain colour for a background.
    static void Apply(engine::ui::Image& image, const std::string& spriteName);

private:
    std::map<std::string, Look> _exact;
    std::vector<std::pair<std::string, Look>> _prefixes; // longest first
};

} // namespace varnok
