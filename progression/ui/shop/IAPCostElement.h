#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <optional>
#include <string>

namespace engine::ui {
class Text;
}

namespace varnok {

// The store's price of a product, as the store writes it.
class IAPCostElement : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _priceText;

    // Empty for none.
    void SetPrice(const std::optional<std::string>& price);

    std::string TypeName() const override { return "IAPCostElement"; }
};

} // namespace varnok
