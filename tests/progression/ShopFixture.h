/*
 * Launches the game with a shop in it and records what that shop announces. A test edits records
 * of the data set first, then calls StartShop, which sets `shop` and starts the counters at zero,
 * then buys and checks the out-parameters, the counters and the player's data.
 */
#pragma once

#include "ProgressionFixture.h"

#include "progression/shop/ShopManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace progressiontest {

// The shop running on the game's data set, with counters of its two events.
class ShopTest : public ProgressionTest {
protected:
    void StartShop(std::vector<std::string> alwaysOn = {"ShopManager"}) {
        Launch(std::move(alwaysOn));
        shop = varnok::ShopManager::Instance();
        ASSERT_NE(shop, nullptr);
        affordability = 0;
        granted.clear();
        // Old subscriptions go before new ones are made, so a second StartShop in one test does
        // not count an event twice. The counters are cleared after Launch, which keeps events
        // raised during the launch out of them.
        links.DisconnectAll();
        links += shop->AffordabilityRefreshRequired.Subscribe([this] { ++affordability; });
        links += shop->ShopItemGranted.Subscribe([this](const std::vector<varnok::ItemAndCount>& items) { granted.push_back(items); });
    }

    // A record of the data set to change before the launch, as the kind it is.
    template <class T, class Base>
    static T& Edit(std::vector<std::shared_ptr<const Base>>& list, const varnok::ItemId& id) {
        for (auto& entry : list) {
            if (entry->Id != id) continue;
            const T* typed = dynamic_cast<const T*>(entry.get());
            if (!typed) throw std::logic_error(id.ToString() + " is not of the kind asked for");
            // Records are held as pointers to const, so a changed copy takes the entry's place in
            // the list. The copy is made as a T: name the record's full type, or what a derived
            // type adds is lost.
            auto copy = std::make_shared<T>(*typed);
            entry = copy;
            return *copy;
        }
        throw std::logic_error("no item " + id.ToString());
    }
    varnok::ItemDropTable& EditDropTable(const varnok::ItemId& id) { return Edit<varnok::ItemDropTable>(set->ItemConfiguration->_dropTables, id); }
    template <class T = varnok::ShopItemSpecification>
    T& EditShopItem(const varnok::ItemId& id) {
        return Edit<T>(set->ItemConfiguration->_shopItems, id);
    }
    template <class T>
    static varnok::WeightedRandomBag<T> Bag(std::vector<std::pair<T, float>> entries) {
        std::vector<typename varnok::WeightedRandomBag<T>::WeightedRandomEntry> list;
        for (auto& [entry, weight] : entries) list.push_back({entry, weight, ""});
        return varnok::WeightedRandomBag<T>(std::move(list));
    }

    // The player's tower cards go (a save of someone who merged or lost them).
    static void RemoveAllTowerCards() {
        for (const varnok::IReadOnlyInventoryItem* card : Inventory().GetOwnedTowerItems()) {
            Inventory().RemoveItemUnsafe(card->InstanceId());
        }
    }
    const varnok::ItemSpecification& Item(const varnok::ItemId& id) const { return Config().ItemConfiguration->GetSpecificationOfItem(id); }
    bool IsTowerCard(const varnok::ItemId& id) const { return dynamic_cast<const varnok::TowerItemSpecification*>(&Item(id)) != nullptr; }
    bool IsFragment(const varnok::ItemId& id) const { return dynamic_cast<const varnok::TowerFragmentSpecification*>(&Item(id)) != nullptr; }

    varnok::ShopManager* shop = nullptr;
    // Out-parameters of the purchase calls: set by a purchase that succeeds, null after one that
    // is refused.
    varnok::ShopManager::GrantedItems items;
    varnok::ShopManager::GrantedResources resources;
    int affordability = 0;
    // One entry per ShopItemGranted event, so a bulk of ten chests leaves ten entries.
    std::vector<std::vector<varnok::ItemAndCount>> granted;
    engine::ConnectionList links;
};

} // namespace progressiontest
