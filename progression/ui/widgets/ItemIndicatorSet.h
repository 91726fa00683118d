#pragma once

#include "data/ids/ItemId.h"
#include "data/ids/ResourceType.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace varnok {

class ItemIndicator;

// The reward and cost tiles a screen shows now, made under one parent and destroyed together
// on every refresh. Currency tiles take their pictures from the UI content configuration,
// item tiles from the item's record.
class ItemIndicatorSet {
public:
    ItemIndicatorSet() = default;
    ItemIndicatorSet(engine::Object* parent, float tileSize) { SetParent(parent, tileSize); }
    void SetParent(engine::Object* parent, float tileSize);
    // New tiles are made from this template instead of the plain tile (empty: the plain one).
    void SetTemplate(std::string templateName) { _template = std::move(templateName); }

    ItemIndicator* Add();
    ItemIndicator* AddResource(const ResourceType& type, int amount);
    ItemIndicator* AddItem(const ItemId& itemId, int count);
    // Destroys every tile at once.
    void Clear();
    std::vector<ItemIndicator*> Tiles() const;
    size_t Count() const { return _tiles.size(); }

    static void ShowResource(ItemIndicator& tile, const ResourceType& type, int amount);
    static void ShowItem(ItemIndicator& tile, const ItemId& itemId, int count);

private:
    engine::Ref<engine::Object> _parent;
    float _tileSize = 110.0f;
    std::string _template;
    std::vector<engine::Ref<ItemIndicator>> _tiles;
};

} // namespace varnok
