#pragma once

#include <glm/glm.hpp>
#include <string>

namespace varnok {

// The game's pictures: there are no image files, so every sprite name the data uses is drawn
// here from simple shapes (coins gold, gems cyan, energy a green bolt, towers by their
// silhouettes, worlds as small landscapes). Registered with the engine's sprite library when
// the game starts.
class SpriteArt {
public:
    static void RegisterAll();
    // The colour a sprite family is drawn in, for labels and trails that match their icon.
    static glm::vec4 CurrencyColor(const std::string& resourceType);
};

} // namespace varnok
