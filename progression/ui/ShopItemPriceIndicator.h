#pragma once

#include "data/ids/ItemId.h"
#include "data/ids/ResourceType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// A price: the icon of what is paid and how much, "x{0}" for a currency and "{0}/{1}" (owned
// of needed) for an item such as a key.
class ShopItemPriceIndicator : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _priceText;

    void SetupWith(const ResourceType& resourceType, int amount);
    void SetupWith(const ItemId& itemId, int amount);

    engine::ui::Image* Icon() const { return _icon.Get(); }
    engine::ui::Text* PriceText() const { return _priceText.Get(); }

    // The layout: the icon on the left of a bold price, filling `size` (UI units); place the
    // returned object's rectangle after.
    static ShopItemPriceIndicator* Build(engine::Object* parent, const std::string& name, const glm::vec2& size,
                                         float fontSize = 28.0f);

    std::string TypeName() const override { return "ShopItemPriceIndicator"; }
};

} // namespace varnok
