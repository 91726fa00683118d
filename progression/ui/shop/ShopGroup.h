#pragma once

#include "data/config/shop/ShopGroupId.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class Object;
namespace ui {
class Text;
}
} // namespace engine

namespace varnok {

class ShopChapterPacksContentViewerElement;
class ShopItemElement;

// One group of the shop's tiles under its title, as the shop configuration lists them. The
// tiles are made once, at the tab's start-up; refreshes only update them.
class ShopGroup : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _shopGroupTitle;
    engine::Ref<engine::Object> _shopItemElementParent;

    virtual varnok::ShopGroupId ShopGroupId() const = 0;
    // Shows the group when its specification says so and makes its tiles.
    virtual void Initialize();
    virtual void CreateShopItems(engine::Object* parent);
    virtual void OnTabOpened() { RefreshGroup(); }
    void RefreshGroup();

    std::vector<ShopItemElement*> ShopItems() const;

protected:
    std::vector<engine::Ref<ShopItemElement>> _shopItems;
};

class ChapterPacksShopGroup : public ShopGroup {
public:
    engine::Ref<ShopChapterPacksContentViewerElement> _viewer;

    varnok::ShopGroupId ShopGroupId() const override { return ShopGroupId::ChapterPacks; }
    void Initialize() override;
    void OnTabOpened() override;
    std::string TypeName() const override { return "ChapterPacksShopGroup"; }
};

class LegendaryChestShopGroup : public ShopGroup {
public:
    varnok::ShopGroupId ShopGroupId() const override { return ShopGroupId::LegendaryChest; }
    std::string TypeName() const override { return "LegendaryChestShopGroup"; }
};

class SupplyCratesShopGroup : public ShopGroup {
public:
    varnok::ShopGroupId ShopGroupId() const override { return ShopGroupId::SupplyCrates; }
    std::string TypeName() const override { return "SupplyCratesShopGroup"; }
};

class GemsShopGroup : public ShopGroup {
public:
    varnok::ShopGroupId ShopGroupId() const override { return ShopGroupId::Gems; }
    std::string TypeName() const override { return "GemsShopGroup"; }
};

class GoldsShopGroup : public ShopGroup {
public:
    varnok::ShopGroupId ShopGroupId() const override { return ShopGroupId::Golds; }
    std::string TypeName() const override { return "GoldsShopGroup"; }
};

// One tile per deal saved for today, by slot. The shop can start after the menu is built, and
// a new day can draw more deals: each opening adds the tiles of slots that have none yet.
class DailyShopShopGroup : public ShopGroup {
public:
    varnok::ShopGroupId ShopGroupId() const override { return ShopGroupId::DailyShop; }
    void CreateShopItems(engine::Object* parent) override;
    void OnTabOpened() override;
    std::string TypeName() const override { return "DailyShopShopGroup"; }

private:
    void AddMissingDealTiles();
};

} // namespace varnok
