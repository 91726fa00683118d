#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/items/ItemTier.h"

#include <glm/vec4.hpp>

#include <string>

namespace varnok {

// How a tier looks and how far a tower of that tier can be levelled.
class ItemTierSpecification : public ConfigurationAsset {
public:
    ItemTier Tier = ItemTier::None;
    std::string FrameIcon;
    std::string CardBackground;
    std::string BuildingMaterialMaterial;
    glm::vec4 Color{1.0f};
    glm::vec4 TextColor{1.0f};
    int MaxLevel = 1;
};

} // namespace varnok
