/*
 * Holds the image names and texts that the interface shows. Single images are plain fields, while
 * resources, tower fragments and chests have lists of records, each searched by its own key. The
 * getters return references into those lists, so the lists must not change while a reference is in
 * use.
 */
#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/ui/ChestUiDataKey.h"
#include "data/ids/ItemId.h"
#include "data/ids/ResourceType.h"

#include <string>
#include <vector>

namespace varnok {

struct ResourceUIData {
    varnok::ResourceType ResourceType;
    std::string Icon;
    std::string ItemIndicatorBackground;
};

struct TowerFragmentUIData {
    ItemId TowerFragmentId;
    std::string Icon;
};

struct ChestUIData {
    // Set explicitly because the enum starts at 1; a zeroed key would match no chest.
    ChestUiDataKey Key = ChestUiDataKey::BasicChest;
    std::string Icon;
};

// Pictures of the menus and rewards, and the texts of the loading panel.
class UiContentConfiguration : public ConfigurationAsset {
public:
    UiContentConfiguration() : ConfigurationAsset("UiContentConfiguration") {}

    std::string MainMenuTabButtonSelectedBackgroundImage;
    std::string MainMenuTabButtonDeselectedBackgroundImage;
    std::string CoinParticleSprite;
    std::string GemParticleSprite;
    std::string EnergyParticleSprite;
    std::vector<varnok::ResourceUIData> ResourceRewardsUIData;
    std::vector<varnok::TowerFragmentUIData> TowerFragmentRewardsUIData;
    // The vector shares its element type's name, so the struct must be written varnok::ChestUIData
    // within this class.
    std::vector<varnok::ChestUIData> ChestUIData;
    std::vector<std::string> GameLoadPanelTips;
    std::vector<std::string> GameLoadPanelLoadTexts;

    const varnok::ResourceUIData& GetResourceUIData(const ResourceType& resourceType) const;
    const varnok::TowerFragmentUIData& GetTowerFragmentUIData(const ItemId& fragmentId) const;
    const varnok::ChestUIData& GetChestUIData(ChestUiDataKey key) const;
};

} // namespace varnok
