/*
 * Answers the player data's questions about items, perks, buildings and worlds from one JSON
 * fixture, independent of the game's own configuration. The constructor reads the whole file into
 * member containers, and the const overrides afterwards just search those. Lookups differ in how
 * they treat an unknown name: stackability and chapter numbers throw, while the other checks
 * answer false.
 */
#pragma once

#include "data/playerdata/IPlayerDataConfiguration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

// Items, perks, buildings and worlds read from tests/fixtures/playerdata/configuration.json.
class FixtureConfiguration : public varnok::IPlayerDataConfiguration {
public:
    // A missing file throws here, and so does an absent key or a value of the wrong type, through
    // at() and get(). A test therefore gets a completely filled configuration or none.
    FixtureConfiguration() {
        std::ifstream in(std::string(VARNOK_FIXTURES_DIR) + "/playerdata/configuration.json");
        if (!in) throw std::runtime_error("missing fixture playerdata/configuration.json");
        nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& item : j.at("items")) {
            // Assigning through the index lets a later entry with the same id replace an earlier
            // one.
            _items[item.at("id").get<std::string>()] = {item.at("kind").get<std::string>(), item.at("stackable").get<bool>()};
        }
        for (const auto& perk : j.at("perks")) _perks.push_back(perk.get<std::string>());
        for (const auto& tower : j.at("towers")) _towers.push_back(tower.get<std::string>());
        for (const auto& path : j.at("paths")) _paths.push_back(path.get<std::string>());
        for (const auto& world : j.at("worlds")) {
            _worlds.emplace_back(world.at("levelName").get<std::string>(), world.at("chapterNumber").get<int>());
        }
    }

    // Builds a new instance per call, so the file is parsed again each time and callers do not
    // share one object.
    static std::shared_ptr<FixtureConfiguration> Shared() { return std::make_shared<FixtureConfiguration>(); }

    bool IsStackable(const varnok::ItemId& itemId) const override { return Find(itemId).stackable; }
    bool IsTowerItem(const varnok::ItemId& itemId) const override { return Kind(itemId) == "TowerItem"; }
    bool IsTowerFragment(const varnok::ItemId& itemId) const override { return Kind(itemId) == "TowerFragment"; }
    // Searches in file order, so the first of two worlds with the same name decides the chapter.
    int GetChapterNumberOfWorld(const std::string& worldName) const override {
        for (const auto& [name, chapter] : _worlds) {
            if (name == worldName) return chapter;
        }
        throw std::invalid_argument("No entry for WorldName [" + worldName + "] in [_worldSpecifications]");
    }
    bool IsKnownPerk(const varnok::PerkId& perkId) const override { return Holds(_perks, perkId.ToString()); }
    bool IsKnownTower(const varnok::BuildingId& id) const override { return Holds(_towers, id.ToString()); }
    // A building is a tower or a path, so a path id passes here but fails IsKnownTower.
    bool IsKnownBuilding(const varnok::BuildingId& id) const override { return IsKnownTower(id) || Holds(_paths, id.ToString()); }
    std::vector<std::string> GetLevelNames() const override {
        std::vector<std::string> names;
        for (const auto& world : _worlds) names.push_back(world.first);
        return names;
    }

private:
    struct Item {
        std::string kind;
        bool stackable = false;
    };
    static bool Holds(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    const Item& Find(const varnok::ItemId& id) const {
        auto it = _items.find(id.ToString());
        if (it == _items.end()) throw std::out_of_range("The given key '" + id.ToString() + "' was not present in the dictionary.");
        return it->second;
    }
    // Unlike Find, an unknown id yields an empty kind, which is why IsTowerItem and
    // IsTowerFragment return false for it instead of throwing.
    std::string Kind(const varnok::ItemId& id) const {
        auto it = _items.find(id.ToString());
        return it == _items.end() ? std::string() : it->second.kind;
    }
    std::map<std::string, Item> _items;
    std::vector<std::string> _perks, _towers, _paths;
    // A vector rather than a map keeps the worlds in file order, which is the order GetLevelNames
    // returns.
    std::vector<std::pair<std::string, int>> _worlds;
};

} // namespace testsupport
