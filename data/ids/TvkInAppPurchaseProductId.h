/*
 * Keeps the product ids in one macro table and hands that table to three users: a macro inside the
 * class, one after the class, and the pointer macro behind NamedValues. Because all three expand
 * the same rows, a product added or renamed in the table reaches them together.
 */
#pragma once

#include "data/ids/GameId.h"
#include "data/ids/NamedIdValues.h"

#include <optional>
#include <string>
#include <vector>

// A row is X(T, member name, text). X is whatever macro the user of the table passes in and T is
// handed through to it untouched, so the same rows can give different code. The order of the rows
// is also the order of the list from NamedValues.
#define VARNOK_IAP_PRODUCT_IDS(X, T)                                                                          \
    X(T, StarterPack, "starter_pack")                                                                          \
    X(T, GemPack1, "gem_pack_1")                                                                               \
    X(T, GemPack2, "gem_pack_2")                                                                               \
    X(T, GemPack3, "gem_pack_3")                                                                               \
    X(T, GemPack4, "gem_pack_4")                                                                               \
    X(T, GemPack5, "gem_pack_5")                                                                               \
    X(T, GemPack6, "gem_pack_6")                                                                               \
    X(T, ForestPack, "forest_pack")                                                                            \
    X(T, ArcticPack, "arctic_pack")                                                                            \
    X(T, DesertPack, "desert_pack")                                                                            \
    X(T, DungeonPack, "dungeon_pack")

namespace varnok {

// A store product; its text is the id the store knows.
class TvkInAppPurchaseProductId : public GameId {
public:
    explicit TvkInAppPurchaseProductId(std::optional<std::string> value) : GameId(std::move(value)) {}
    explicit TvkInAppPurchaseProductId(const char* value) : GameId(value) {}

    VARNOK_ID_NAMED_VALUES(TvkInAppPurchaseProductId, VARNOK_IAP_PRODUCT_IDS, GetAllProductIds)

protected:
    std::vector<const GameId*> NamedValues() const override;
};

VARNOK_ID_DEFINITIONS(TvkInAppPurchaseProductId, VARNOK_IAP_PRODUCT_IDS, GetAllProductIds)

#define VARNOK_IAP_PRODUCT_ID_POINTER(Type, name, text) &Type::name,
inline std::vector<const GameId*> TvkInAppPurchaseProductId::NamedValues() const {
    // The rows become &TvkInAppPurchaseProductId::StarterPack,
    // &TvkInAppPurchaseProductId::GemPack1 and so on; the comma left after the last one is legal
    // in a braced list. The text of a row is not used here.
    return {VARNOK_IAP_PRODUCT_IDS(VARNOK_IAP_PRODUCT_ID_POINTER, TvkInAppPurchaseProductId)};
}
#undef VARNOK_IAP_PRODUCT_ID_POINTER

} // namespace varnok
