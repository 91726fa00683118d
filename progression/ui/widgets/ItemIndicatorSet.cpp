/*
 * Creates tiles under one parent and remembers them so that a refresh can remove them together.
 * Add makes a bare tile, either the plain one or a copy of the template, and AddResource and
 * AddItem then fill it from the configuration. SetParent has to come before the first Add, since
 * without a live parent no tile is made and null is returned.
 */
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "progression/ui/widgets/ItemIndicator.h"

#include <stdexcept>

namespace varnok {

void ItemIndicatorSet::SetParent(engine::Object* parent, float tileSize) {
    _parent.Reset(parent);
    _tileSize = tileSize;
}

ItemIndicator* ItemIndicatorSet::Add() {
    engine::Object* parent = _parent.Get();
    if (!parent) return nullptr;
    ItemIndicator* tile = nullptr;
    // The tile size is used only for the plain tile; a template's copy is not resized here.
    if (_template.empty()) {
        tile = ItemIndicator::Build(parent, _tileSize);
    } else if (engine::Object* made = engine::Templates::Instantiate(_template, parent)) {
        tile = made->GetComponent<ItemIndicator>();
        if (!tile) {
            // The copy is already under the parent, so it is removed before the throw; otherwise a
            // stray object would stay on the screen, unknown to Clear.
            engine::Object::Destroy(made);
            throw std::invalid_argument("The template " + _template + " is not an ItemIndicator");
        }
    }
    if (!tile) return nullptr;
    // Held as a reference that is checked on each use, because a tile may be destroyed along with
    // its parent before Clear runs.
    _tiles.emplace_back(tile);
    return tile;
}

ItemIndicator* ItemIndicatorSet::AddResource(const ResourceType& type, int amount) {
    ItemIndicator* tile = Add();
    if (tile) ShowResource(*tile, type, amount);
    return tile;
}

ItemIndicator* ItemIndicatorSet::AddItem(const ItemId& itemId, int count) {
    ItemIndicator* tile = Add();
    if (tile) ShowItem(*tile, itemId, count);
    return tile;
}

void ItemIndicatorSet::Clear() {
    for (auto& t : _tiles) {
        if (ItemIndicator* tile = t.Get()) {
            // Destroyed at the end of the frame; hidden now so a rebuild in the same frame
            // never shows both.
            tile->gameObject()->SetActive(false);
            engine::Object::Destroy(tile->gameObject());
        }
    }
    _tiles.clear();
}

std::vector<ItemIndicator*> ItemIndicatorSet::Tiles() const {
    std::vector<ItemIndicator*> out;
    for (const auto& t : _tiles) {
        // Tiles that are gone are left out, so this list can be shorter than Count, which counts
        // every stored reference.
        if (ItemIndicator* tile = t.Get()) out.push_back(tile);
    }
    return out;
}

void ItemIndicatorSet::ShowResource(ItemIndicator& tile, const ResourceType& type, int amount) {
    const auto& ui = GameConfiguration::Instance()->UiContentConfiguration().GetResourceUIData(type);
    tile.SetView(ui.Icon, amount, ui.ItemIndicatorBackground, std::string());
}

void ItemIndicatorSet::ShowItem(ItemIndicator& tile, const ItemId& itemId, int count) {
    const ItemSpecification& spec = GameConfiguration::Instance()->ItemConfiguration().GetSpecificationOfItem(itemId);
    tile.SetView(spec.Icon, count, spec.ItemBackground, spec.InfoText());
}

} // namespace varnok
