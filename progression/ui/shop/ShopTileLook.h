#pragma once

#include "engine/Object.h"

#include <glm/glm.hpp>
#include <string>

namespace varnok {

class IAPCostElement;
class ShopItemElement;

// Builds the parts every shop tile template is made of, wiring them into the tile's fields:
// the card, the name, the picture, the buy button with one layer per mode, the overlays of
// the locked and the bought tile, and the notification dot.
struct ShopTileLook {
    enum class PriceKind { Currency, Store };

    // The tile's rounded card, `T` its component. Place it after (layouts place it).
    template <class T>
    static T* Create(engine::Object* parent, const std::string& name, const glm::vec2& size) {
        engine::Object* root = Card(parent, name, size);
        return root->AddComponent<T>();
    }
    static engine::Object* Card(engine::Object* parent, const std::string& name, const glm::vec2& size);
    static void AddName(ShopItemElement& tile, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, float fontSize);
    static void AddDescription(ShopItemElement& tile, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, float fontSize);
    static void AddIcon(ShopItemElement& tile, glm::vec2 anchor, glm::vec2 position, float size);
    // The buy button and its layers (free, advertisement, price, sold out). A store price puts
    // an IAPCostElement in the price layer and returns it.
    static IAPCostElement* AddBuyButton(ShopItemElement& tile, PriceKind price, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                        float fontSize);
    // What runs the tile's advertisements: a part without touches.
    static void AddRewardedAdRunner(ShopItemElement& tile);
    // The dot of a free or rewarded claim, at the card's top right.
    static void AddNotificationDot(ShopItemElement& tile);
    // The dimmed cover with the store's message, and the "Purchased" stamp.
    static void AddLockOverlay(ShopItemElement& tile);
    static void AddPurchasedStamp(ShopItemElement& tile);
    // The price layer's face: muted when the price cannot be pressed (an owned pack's).
    static glm::vec4 PriceFace(bool pressable);
    // The coin, gem and deal tiles: name, picture, description, buy button, dot and the
    // advertisement runner; a store price adds the lock cover.
    static IAPCostElement* AddSmallTileParts(ShopItemElement& tile, PriceKind price);
};

} // namespace varnok
