#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/cards/CardType.h"
#include "data/ids/BoostId.h"
#include "data/ids/BuildingId.h"
#include "data/ids/CardId.h"

#include <string>

namespace varnok {

struct CardUIData {
    CardType Type = CardType::Build;
    std::string Name;
    std::string Description;
    std::string Icon;
};

// A card offered in battle; each card is an asset of its own.
class CardSpecification : public ConfigurationAsset {
public:
    varnok::CardId CardId;
    CardUIData UIData;
};

// Builds a tower or a path piece.
class BuildingCardSpecification : public CardSpecification {
public:
    BuildingId BuildingToPlace;
};

// Applies a boost.
class BoostCardSpecification : public CardSpecification {
public:
    varnok::BoostId BoostId;
};

struct CardTypeSpecification {
    CardType Type = CardType::Build;
    std::string BackgroundImage;
};

} // namespace varnok
