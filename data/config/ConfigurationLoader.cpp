/*
 * Turns JSON asset files into the game's typed configuration objects. LoadAll reads the root asset
 * "GameConfiguration", whose properties name the other assets, and gathers the loaded results in
 * one ConfigurationSet. A load gets its JSON from ReadAssetFile, wraps it in a ConfigNode and lets
 * a Read function copy the fields into a new asset; entries that name further assets go through
 * LoadReferenced. Nodes point into the parsed JSON, so each loading method keeps that JSON as a
 * local until reading is done. A field that cannot be read throws, so no half-filled asset is
 * returned.
 */
#include "data/config/ConfigurationLoader.h"

#include "data/ids/BoostId.h"
#include "data/ids/GameId.h"
#include "data/ids/SkillId.h"
#include "data/ids/TvkInAppPurchaseProductId.h"
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

namespace varnok {

namespace {

// ---- shared forms -------------------------------------------------------------------------

Stat ReadStat(const ConfigNode& node) {
    // The type is a text matched against StatTypeNames; none of the three members has a fallback.
    return Stat(node.IdOf<StatId>("StatId"), node["Type"].AsEnum(StatTypeNames), node.FloatOf("Value"));
}

std::vector<Stat> ReadStats(const ConfigNode& node, const std::string& member) {
    std::vector<Stat> stats;
    // ElementsOf gives no elements for a missing or null member, so here and in the other list
    // readers an absent list is an empty one and not an error.
    for (const auto& e : node.ElementsOf(member)) stats.push_back(ReadStat(e));
    return stats;
}

Resource ReadResource(const ConfigNode& node) {
    return Resource(node.IdOf<ResourceType>("Type"), node.IntOf("Amount"));
}

void ReadResourceContainer(const ConfigNode& node, ResourceContainer& container) {
    // Null is accepted and adds nothing, so an author can write null for "no resources".
    if (node.Json().is_null()) return;
    // The member names are the resource types and the values their amounts: {"A": 5, "B": 2} adds
    // 5 of A and 2 of B.
    for (const auto& [type, amount] : node.Members()) container.Add(Resource(ResourceType(type), amount.Int()));
}

ItemAndCount ReadItemAndCount(const ConfigNode& node) { return ItemAndCount(node.IdOf<ItemId>("ItemId"), node.IntOf("Count")); }

std::vector<ItemAndCount> ReadItemsAndCounts(const ConfigNode& node, const std::string& member) {
    std::vector<ItemAndCount> items;
    for (const auto& e : node.ElementsOf(member)) items.push_back(ReadItemAndCount(e));
    return items;
}

// Reads a weighted list whose entries look like {"Entry": ..., "Weight": ...}. The caller supplies
// readEntry, which receives the "Entry" node itself, so one function serves items, resources, shop
// offers and bare numbers. File order is kept and matters: a draw walks the entries in that order,
// and a bag of zero weights gives its first one.
template <class T, class F>
WeightedRandomBag<T> ReadBag(const ConfigNode& node, const std::string& member, F readEntry) {
    std::vector<typename WeightedRandomBag<T>::WeightedRandomEntry> entries;
    for (const auto& e : node.ElementsOf(member)) {
        typename WeightedRandomBag<T>::WeightedRandomEntry entry;
        // Entry must be present, though what it may hold is up to readEntry.
        entry.Entry = readEntry(e["Entry"]);
        entry.Weight = e.FloatOf("Weight");
        // Text for the author; it has no part in a draw, so it may be left out.
        entry.Chance = e.StringOr("Chance", "");
        entries.push_back(std::move(entry));
    }
    return WeightedRandomBag<T>(std::move(entries));
}

std::vector<std::string> ReadTexts(const ConfigNode& node, const std::string& member) {
    std::vector<std::string> texts;
    for (const auto& e : node.ElementsOf(member)) texts.push_back(e.String());
    return texts;
}

// Gives 0 to 15 for one hexadecimal digit of either case. The node is passed in just for the
// failure, so that the message names the colour's field.
int HexDigit(const ConfigNode& node, char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    node.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] from 0 to 1.
glm::vec4 ReadColor(const ConfigNode& node) {
    if (node.Json().is_array()) {
        auto parts = node.Elements();
        if (parts.size() != 3 && parts.size() != 4) node.Fail("must be a colour of 3 or 4 numbers");
        // Starting from all ones leaves alpha at 1 when the array has three numbers; the fourth,
        // if given, overwrites it.
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < parts.size(); ++i) c[static_cast<int>(i)] = parts[i].Float();
        return c;
    }
    const std::string text = node.String();
    // Seven characters are the hash and three pairs, nine are the hash and four pairs. The length
    // is settled here so that the loop below can read both digits of a pair without running off
    // the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') node.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    glm::vec4 c(1.0f);
    // Pair i sits at characters 1 + 2i and 2 + 2i. "#FF8000" runs three times: FF is 255 and gives
    // 1.0, 80 is 128 and gives about 0.502, 00 gives 0, and alpha stays 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        c[static_cast<int>(i)] = static_cast<float>(HexDigit(node, text[1 + i * 2]) * 16 + HexDigit(node, text[2 + i * 2])) / 255.0f;
    }
    return c;
}

// Fills the fields that all item kinds share; the readers of richer kinds run it first and then
// add their own. Apart from the Id, each field has a fallback, so a bare item needs nothing but
// its Id.
void ReadItemBase(const ConfigNode& node, ItemSpecification& item) {
    item.Id = node.IdOf<ItemId>("Id");
    item.Icon = node.StringOr("Icon", "");
    item.ItemBackground = node.StringOr("ItemBackground", "");
    item.SetInfoText(node.StringOr("InfoText", ""));
    item.IsStackable = node.BoolOr("IsStackable", false);
}

// T must derive from ItemSpecification and be default-constructible. This is the whole reader for
// kinds without fields of their own, and the first step for towers, containers and drop tables.
template <class T>
std::shared_ptr<T> ReadPlainItem(const ConfigNode& node) {
    auto item = std::make_shared<T>();
    ReadItemBase(node, *item);
    return item;
}

std::shared_ptr<TowerItemSpecification> ReadTowerItem(const ConfigNode& node) {
    // The concrete type is created here, so the fields below can be set on the same object that
    // already holds the shared ones.
    auto item = ReadPlainItem<TowerItemSpecification>(node);
    item->RelatedTower = node.IdOf<BuildingId>("RelatedTower");
    item->Tier = node["Tier"].AsEnum(ItemTierNames);
    // A tower item without this member gets chapter 0.
    item->UnlockAtChapterNumber = node.IntOr("UnlockAtChapterNumber", 0);
    return item;
}

std::shared_ptr<ContainerSpecification> ReadContainer(const ConfigNode& node) {
    auto item = ReadPlainItem<ContainerSpecification>(node);
    item->ItemContents = ReadItemsAndCounts(node, "ItemContents");
    // Missing and null resources end alike: Find skips the first, and ReadResourceContainer
    // returns at once for the second.
    if (auto resources = node.Find("ResourceContents")) ReadResourceContainer(*resources, item->ResourceContents);
    return item;
}

std::shared_ptr<ItemDropTable> ReadDropTable(const ConfigNode& node) {
    auto item = ReadPlainItem<ItemDropTable>(node);
    // Items and resources go into two separate bags, so the weights of one have no effect on the
    // chances in the other.
    item->ItemChances = ReadBag<ItemAndCount>(node, "ItemChances", ReadItemAndCount);
    item->ResourceChances = ReadBag<Resource>(node, "ResourceChances", ReadResource);
    return item;
}

void ReadShopItemBase(const ConfigNode& node, ShopItemSpecification& item) {
    ReadItemBase(node, item);
    item.DisplayName = node.StringOr("DisplayName", "");
    item.Description = node.StringOr("Description", "");
    item.ItemContents = ReadItemsAndCounts(node, "ItemContents");
    if (auto resources = node.Find("ResourceContents")) ReadResourceContainer(*resources, item.ResourceContents);
    // A stock that is left out keeps the record's own default; when the object is present, its
    // DailyStock is read without a fallback.
    if (auto info = node.Find("RewardedAdInfo")) item.RewardedAdInfo.DailyStock = info->IntOf("DailyStock");
    if (auto info = node.Find("DailyFreeInfo")) item.DailyFreeInfo.DailyStock = info->IntOf("DailyStock");
    // The text may be missing or null; both are passed on as an empty text.
    item.ItemUnlockPrequisites = ItemUnlockPrequisites(node.OptionalString("ItemUnlockPrequisites").value_or(""));
}

// Creates the concrete shop item that "Kind" asks for. The derived types differ in what they cost:
// a resource amount, an item, or a store product. The shared fields are read by ReadShopItemBase
// in all four branches.
std::shared_ptr<ShopItemSpecification> ReadShopItem(const ConfigNode& node) {
    static constexpr std::array<std::pair<const char*, int>, 4> kinds{{
        {"ShopItemSpecification", 0},
        {"PurchasableWithCurrencyItem", 1},
        {"PurchasableWithItemItem", 2},
        {"PurchasableWithIAPItem", 3},
    }};
    // The case labels are the numbers in the table above, so the two must be changed together; 0,
    // the plain item, is the default branch.
    switch (node["Kind"].AsEnum(kinds)) {
    case 1: {
        auto item = std::make_shared<PurchasableWithCurrencyItem>();
        ReadShopItemBase(node, *item);
        item->Cost = ReadResource(node["Cost"]);
        return item;
    }
    case 2: {
        auto item = std::make_shared<PurchasableWithItemItem>();
        ReadShopItemBase(node, *item);
        // Here the cost is the id of an item, not an amount of a resource as in the currency case.
        item->Cost = node.IdOf<ItemId>("Cost");
        return item;
    }
    case 3: {
        auto item = std::make_shared<PurchasableWithIAPItem>();
        ReadShopItemBase(node, *item);
        item->ProductId = std::make_shared<TvkInAppPurchaseProductId>(node.StringOf("ProductId"));
        return item;
    }
    default: {
        auto item = std::make_shared<ShopItemSpecification>();
        ReadShopItemBase(node, *item);
        return item;
    }
    }
}

// Reads a list that mixes item kinds, choosing the reader by "Kind". The names tested here are the
// kinds outside the shop; a new one needs its own line above the final return.
std::shared_ptr<const ItemSpecification> ReadAnyItem(const ConfigNode& node) {
    const std::string kind = node.StringOf("Kind");
    if (kind == "ItemSpecification") return ReadPlainItem<ItemSpecification>(node);
    if (kind == "TowerFragmentSpecification") return ReadPlainItem<TowerFragmentSpecification>(node);
    if (kind == "ChestKeyItem") return ReadPlainItem<ChestKeyItem>(node);
    if (kind == "TowerItemSpecification") return ReadTowerItem(node);
    if (kind == "ContainerSpecification") return ReadContainer(node);
    if (kind == "ItemDropTable") return ReadDropTable(node);
    // Any other kind is handed to ReadShopItem, which looks it up in its own table and so also
    // deals with a name that nobody knows.
    return ReadShopItem(node);
}

// ---- assets -------------------------------------------------------------------------------

void ReadEnemyConfiguration(const ConfigNode& node, EnemyConfiguration& asset) {
    // Without the member the multiplier is 1, the neutral value.
    asset._enemiesHealthMultiplier = node.FloatOr("_enemiesHealthMultiplier", 1.0f);
    for (const auto& e : node.ElementsOf("_enemySpecifications")) {
        // A fresh record for each element, so nothing carries over from the enemy before it.
        EnemySpecification record;
        record.EnemyId = e.IdOf<EnemyId>("EnemyId");
        record.BaseHealth = e.FloatOf("BaseHealth");
        record.BaseDamage = e.FloatOf("BaseDamage");
        record.BaseAttackSpeed = e.FloatOf("BaseAttackSpeed");
        record.BaseMovementSpeed = e.FloatOf("BaseMovementSpeed");
        record.BaseCoinAmountToBeDropped = e.IntOf("BaseCoinAmountToBeDropped");
        // Range is a whole number here, like the coin amount, while health, damage and speeds are
        // floats.
        record.BaseAttackRange = e.IntOf("BaseAttackRange");
        record.IsBoss = e.BoolOr("IsBoss", false);
        asset._enemySpecifications.push_back(record);
    }
}

std::vector<WaveSpecification> ReadWaves(const ConfigNode& node, const std::string& member) {
    std::vector<WaveSpecification> waves;
    // Waves keep their file order. The element reader is the loader's own ReadWave, so waves have
    // the same form here as wherever else it is called.
    for (const auto& e : node.ElementsOf(member)) waves.push_back(ConfigurationLoader::ReadWave(e));
    return waves;
}

void ReadLevelConfiguration(const ConfigNode& node, LevelConfiguration& asset) {
    asset.RequiredEnergyToStartCampaignLevel = node.IntOf("RequiredEnergyToStartCampaignLevel");
    // These waves belong to the asset as a whole; each world below carries a list of its own.
    asset._defaultDailyChallengeWaveSpecifications = ReadWaves(node, "_defaultDailyChallengeWaveSpecifications");
    for (const auto& w : node.ElementsOf("_worldSpecifications")) {
        WorldSpecification world;
        world.ChapterNumber = w.IntOf("ChapterNumber");
        world.LevelName = w.StringOf("LevelName");
        // OptionalString lets the author write null for the promotion text, as for the image and
        // the range material; StringOr would try to read that null as a text.
        world.LevelPromotionText = w.OptionalString("LevelPromotionText").value_or("");
        world.BaseBuildingHealth = w.IntOf("BaseBuildingHealth");
        world.LevelImage = w.OptionalString("LevelImage").value_or("");
        // The tier and the level type fall back to TierOne and Campaign only when the member is
        // absent. A null is present, so it goes on to AsEnum.
        world.EnemySpawnTier = w.Has("EnemySpawnTier") ? w["EnemySpawnTier"].AsEnum(EnemySpawnTierNames) : EnemySpawnTier::TierOne;
        world.LevelType = w.Has("LevelType") ? w["LevelType"].AsEnum(LevelTypeNames) : LevelType::Campaign;
        world.TowerRangeIndicatorMaterial = w.OptionalString("TowerRangeIndicatorMaterial").value_or("");
        for (const auto& c : w.ElementsOf("EnemyDifficultyCurves")) {
            EnemyDifficultyCurve curve;
            curve.EnemyId = c.IdOf<EnemyId>("EnemyId");
            // Each of the four curves may be left out and then stays as the record made it. A
            // curve given as null is an error, because ReadCurve takes it for a list and Elements
            // refuses it.
            if (auto n = c.Find("AttackDamageCurve")) curve.AttackDamageCurve = ConfigurationLoader::ReadCurve(*n);
            if (auto n = c.Find("HealthCurve")) curve.HealthCurve = ConfigurationLoader::ReadCurve(*n);
            if (auto n = c.Find("MovementSpeedCurve")) curve.MovementSpeedCurve = ConfigurationLoader::ReadCurve(*n);
            if (auto n = c.Find("DroppedCoinCurve")) curve.DroppedCoinCurve = ConfigurationLoader::ReadCurve(*n);
            world.EnemyDifficultyCurves.push_back(std::move(curve));
        }
        // Read last, after the difficulty curves; the finished world is then moved into the asset,
        // so it must not be used after the push.
        world.WaveSpecifications = ReadWaves(w, "WaveSpecifications");
        asset._worldSpecifications.push_back(std::move(world));
    }
}

void ReadCard(const ConfigNode& node, CardSpecification& card) {
    card.CardId = node.IdOf<CardId>("CardId");
    // The display data is a nested object that must be present. Reading through this node puts
    // "UIData." in front of the field in a message, as in "UIData.Type".
    const ConfigNode ui = node["UIData"];
    card.UIData.Type = ui["Type"].AsEnum(CardTypeNames);
    card.UIData.Name = ui.StringOr("Name", "");
    card.UIData.Description = ui.StringOr("Description", "");
    card.UIData.Icon = ui.StringOr("Icon", "");
}

// The exact parameter types matter: LoadReferenced takes a plain function pointer for the card's
// concrete type, so ReadCard, which takes the base, could not be passed in its place.
void ReadBuildingCard(const ConfigNode& node, BuildingCardSpecification& card) {
    ReadCard(node, card);
    card.BuildingToPlace = node.IdOf<BuildingId>("BuildingToPlace");
}

void ReadBoostCard(const ConfigNode& node, BoostCardSpecification& card) {
    ReadCard(node, card);
    card.BoostId = node.IdOf<BoostId>("BoostId");
}

void ReadPerkConfiguration(const ConfigNode& node, PerkConfiguration& asset) {
    for (const auto& e : node.ElementsOf("_perks")) {
        PerkSpecification perk;
        // Invalid stands for a perk without a prerequisite. The id is not looked up among the
        // perks read so far, so a perk may name one that comes later in the file.
        perk.PreRequisite = e.Has("PreRequisite") ? e.IdOf<PerkId>("PreRequisite") : PerkId::Invalid;
        perk.PerkId = e.IdOf<PerkId>("PerkId");
        perk.StatId = e.IdOf<StatId>("StatId");
        perk.StatValue = e.FloatOf("StatValue");
        perk.UnlockCost = ReadResource(e["UnlockCost"]);
        asset._perks.push_back(perk);
    }
    // The texts and icons are in a second list, tied to the perks through PerkId and not by
    // position.
    for (const auto& e : node.ElementsOf("_perkUISpecifications")) {
        PerkUISpecification ui;
        ui.PerkId = e.IdOf<PerkId>("PerkId");
        ui.Description = e.StringOr("Description", "");
        ui.Icon = e.StringOr("Icon", "");
        ui.PlaceRightColumn = e.BoolOr("PlaceRightColumn", false);
        asset._perkUISpecifications.push_back(ui);
    }
}

void ReadBuildingConfiguration(const ConfigNode& node, BuildingConfiguration& asset) {
    for (const auto& e : node.ElementsOf("_placeableBuildingSpecifications")) {
        PlaceableBuildingSpecification record;
        record.BuildingId = e.IdOf<BuildingId>("BuildingId");
        record.PlaceableBuildingType = e["PlaceableBuildingType"].AsEnum(PlaceableBuildingTypeNames);
        record.Template = e.StringOf("Template");
        // An override gives another template for one world; the braces fill WorldName first and
        // Template second.
        for (const auto& o : e.ElementsOf("Overrides")) record.Overrides.push_back({o.StringOf("WorldName"), o.StringOf("Template")});
        asset._placeableBuildingSpecifications.push_back(std::move(record));
    }
    for (const auto& e : node.ElementsOf("_towerSpecifications")) {
        TowerSpecification record;
        record.BuildingId = e.IdOf<BuildingId>("BuildingId");
        // A tower without a related fragment holds a default-made ItemId.
        record.RelatedFragment = e.Has("RelatedFragment") ? e.IdOf<ItemId>("RelatedFragment") : ItemId();
        record.AmmoType = e["AmmoType"].AsEnum(AmmoTypeNames);
        record.Name = e.StringOr("Name", "");
        record.Description = e.StringOr("Description", "");
        record.Icon = e.StringOr("Icon", "");
        asset._towerSpecifications.push_back(std::move(record));
    }
    for (const auto& e : node.ElementsOf("_ammoSpecifications")) {
        AmmoSpecification record;
        record.AmmoType = e["AmmoType"].AsEnum(AmmoTypeNames);
        record.Template = e.StringOf("Template");
        // Sixteen is used when the file gives no pool size.
        record.PoolSize = e.IntOr("PoolSize", 16);
        asset._ammoSpecifications.push_back(record);
    }
    // These elements are bare ids and not objects, hence AsId on the element itself where other
    // lists use IdOf with a member name.
    for (const auto& e : node.ElementsOf("TowerRelatedStats")) asset.TowerRelatedStats.push_back(e.AsId<StatId>());
}

void ReadBoostConfiguration(const ConfigNode& node, BoostConfiguration& asset) {
    for (const auto& e : node.ElementsOf("_boostSpecifications")) {
        BoostSpecification record;
        record.BoostId = e.IdOf<BoostId>("BoostId");
        // A boost may come without a stat or without a tower. Invalid, 0 and a default-made
        // BuildingId mark what was left out, so code that uses the record has to expect them.
        record.ProvidedStat = e.Has("ProvidedStat") ? e.IdOf<StatId>("ProvidedStat") : StatId::Invalid;
        record.StatValue = e.FloatOr("StatValue", 0.0f);
        record.AffectedTowerId = e.Has("AffectedTowerId") ? e.IdOf<BuildingId>("AffectedTowerId") : BuildingId();
        asset._boostSpecifications.push_back(record);
    }
}

void ReadUiContentConfiguration(const ConfigNode& node, UiContentConfiguration& asset) {
    // Images are kept as the names in the file and nothing is loaded here; an absent one becomes
    // an empty name.
    asset.MainMenuTabButtonSelectedBackgroundImage = node.StringOr("MainMenuTabButtonSelectedBackgroundImage", "");
    asset.MainMenuTabButtonDeselectedBackgroundImage = node.StringOr("MainMenuTabButtonDeselectedBackgroundImage", "");
    asset.CoinParticleSprite = node.StringOr("CoinParticleSprite", "");
    asset.GemParticleSprite = node.StringOr("GemParticleSprite", "");
    asset.EnergyParticleSprite = node.StringOr("EnergyParticleSprite", "");
    for (const auto& e : node.ElementsOf("ResourceRewardsUIData")) {
        // The braces fill the record by position, so the values must stay in the order in which
        // its members are declared. The same holds for the other braced records in these readers.
        // Icon and background are both texts, so swapping them would still compile.
        asset.ResourceRewardsUIData.push_back(
            {e.IdOf<ResourceType>("ResourceType"), e.StringOr("Icon", ""), e.StringOr("ItemIndicatorBackground", "")});
    }
    for (const auto& e : node.ElementsOf("TowerFragmentRewardsUIData")) {
        asset.TowerFragmentRewardsUIData.push_back({e.IdOf<ItemId>("TowerFragmentId"), e.StringOr("Icon", "")});
    }
    for (const auto& e : node.ElementsOf("ChestUIData")) {
        asset.ChestUIData.push_back({e["Key"].AsEnum(ChestUiDataKeyNames), e.StringOr("Icon", "")});
    }
    asset.GameLoadPanelTips = ReadTexts(node, "GameLoadPanelTips");
    asset.GameLoadPanelLoadTexts = ReadTexts(node, "GameLoadPanelLoadTexts");
}

void ReadMaterialConfiguration(const ConfigNode& node, MaterialConfiguration& asset) {
    asset.BuildingAllowedMaterial = node.StringOr("BuildingAllowedMaterial", "");
    asset.BuildingNotAllowedMaterial = node.StringOr("BuildingNotAllowedMaterial", "");
}

// Used in two places: directly for the must-have offers, and through ReadBag for the random ones,
// which is why it takes the offer's own node.
DailyShopItemSpecification ReadDailyShopItem(const ConfigNode& node) {
    return {ReadItemAndCount(node["ShopItem"]), node.IntOf("Stock")};
}

void ReadShopConfiguration(const ConfigNode& node, ShopConfiguration& asset) {
    for (const auto& e : node.ElementsOf("_shopGroupSpecifications")) {
        ShopGroupSpecification group;
        group.ShopGroupId = e["ShopGroupId"].AsEnum(ShopGroupIdNames);
        group.DisplayName = e.StringOr("DisplayName", "");
        // Shown unless the file says otherwise, both for a group and for the single items below,
        // so an entry can be hidden without being deleted.
        group.Show = e.BoolOr("Show", true);
        for (const auto& i : e.ElementsOf("ShopItems")) group.ShopItems.push_back({i.IdOf<ItemId>("ItemId"), i.BoolOr("Show", true)});
        asset._shopGroupSpecifications.push_back(std::move(group));
    }
    for (const auto& e : node.ElementsOf("_shopItemElements")) {
        asset._shopItemElements.push_back({e.IdOf<ItemId>("ItemId"), e.StringOf("Template")});
    }
    for (const auto& e : node.ElementsOf("_shopDiscounts")) {
        // The new cost applies to a pair of item and buy count, so one item can have several lines
        // with different counts.
        asset._shopDiscounts.push_back({e.IdOf<ItemId>("ItemId"), e.IntOf("BuyCount"), ReadResource(e["NewCost"])});
    }
    for (const auto& e : node.ElementsOf("_shopItemContentOverrides")) {
        asset._shopItemContentOverrides.push_back(
            {e.IdOf<ItemId>("TargetItem"), e.IntOf("TargetBuyCount"), ReadItemsAndCounts(e, "ItemsToGrant")});
    }
    asset.ChapterPackContentTemplate = node.StringOr("ChapterPackContentTemplate", "");
    // The daily shop as a whole is optional and keeps its default record when absent. Once it is
    // present, its ItemCount is read without a fallback.
    if (auto daily = node.Find("DailyShopSpecification")) {
        DailyShopSpecification& record = asset.DailyShopSpecification;
        // The extra braces wrap the offer in the record that MustHaves holds.
        for (const auto& e : daily->ElementsOf("MustHaves")) record.MustHaves.push_back({ReadDailyShopItem(e)});
        if (auto random = daily->Find("RandomContent")) {
            record.RandomContent.ItemData = ReadBag<DailyShopItemSpecification>(*random, "ItemData", ReadDailyShopItem);
        }
        record.ItemCount = daily->IntOf("ItemCount");
        // Discounts are plain numbers and have no members to look up, so the lambda reads the
        // "Entry" node itself as a float.
        record.PossibleDiscounts = ReadBag<float>(*daily, "PossibleDiscounts", [](const ConfigNode& n) { return n.Float(); });
    }
}

void ReadSkillConfiguration(const ConfigNode& node, SkillConfiguration& asset) {
    for (const auto& e : node.ElementsOf("_skillSpecifications")) {
        SkillSpecification skill;
        skill.SkillId = e.IdOf<SkillId>("SkillId");
        // Damage is a whole number while its step, duration, range and cooldown are floats. Of all
        // the members only the two icons may be left out.
        skill.TotalDamage = e.IntOf("TotalDamage");
        skill.DamageStep = e.FloatOf("DamageStep");
        skill.Duration = e.FloatOf("Duration");
        skill.Range = e.FloatOf("Range");
        skill.CooldownInSeconds = e.FloatOf("CooldownInSeconds");
        skill.Icon = e.StringOr("Icon", "");
        skill.IconGray = e.StringOr("IconGray", "");
        skill.Template = e.StringOf("Template");
        asset._skillSpecifications.push_back(skill);
    }
}

void ReadSdkConfiguration(const ConfigNode& node, SdkConfiguration& asset) { asset.FirstRateUsLevel = node.IntOf("FirstRateUsLevel"); }

void ReadIdleRewardConfiguration(const ConfigNode& node, IdleRewardConfiguration& asset) {
    // The member must exist, but its value may be null, which leaves the hourly rewards empty.
    ReadResourceContainer(node["CurrencyRewardsPerHour"], asset.CurrencyRewardsPerHour);
    asset.MinimumElapsedMinutesRequiredToShowPopup = node.FloatOf("MinimumElapsedMinutesRequiredToShowPopup");
}

void ReadEnergyConfiguration(const ConfigNode& node, EnergyConfiguration& asset) {
    asset.MaxEnergyAmount = node.IntOf("MaxEnergyAmount");
    asset.EnergyRegenIntervalInMinutes = node.IntOf("EnergyRegenIntervalInMinutes");
}

void ReadQuestConfiguration(const ConfigNode& node, QuestConfiguration& asset) {
    for (const auto& e : node.ElementsOf("_waveReachRewards")) {
        asset._waveReachRewards.push_back({e.StringOf("LevelName"), e.IntOf("TargetWave"), e.IdOf<ItemId>("Reward")});
    }
    // Unlike the shop kinds, this table has two entries, so testing for 0 is enough and the else
    // branch is ResourceReward. A third kind would need a test of its own, or it would be read as
    // a resource.
    static constexpr std::array<std::pair<const char*, int>, 2> kinds{{{"ItemReward", 0}, {"ResourceReward", 1}}};
    for (const auto& e : node.ElementsOf("_weeklyLoginQuestRewards")) {
        if (e["Kind"].AsEnum(kinds) == 0) {
            auto reward = std::make_shared<ItemReward>();
            // Day is read in both branches because the two rewards are separate types that meet
            // only in the list.
            reward->Day = e.IntOf("Day");
            reward->ItemId = e.IdOf<ItemId>("ItemId");
            reward->FragmentCount = e.IntOf("FragmentCount");
            asset._weeklyLoginQuestRewards.push_back(reward);
        } else {
            auto reward = std::make_shared<ResourceReward>();
            reward->Day = e.IntOf("Day");
            reward->Reward = ReadResource(e["Reward"]);
            asset._weeklyLoginQuestRewards.push_back(reward);
        }
    }
}

void ReadInGameRewardedAdConfiguration(const ConfigNode& node, InGameRewardedAdConfiguration& asset) {
    asset.ReviveChanceCount = node.IntOf("ReviveChanceCount");
    asset.UpgradeTowerChanceCount = node.IntOf("UpgradeTowerChanceCount");
    asset.UpgradeTowerOfferInterval = node.FloatOf("UpgradeTowerOfferInterval");
}

void ReadTier(const ConfigNode& node, ItemTierSpecification& tier) {
    tier.Tier = node["Tier"].AsEnum(ItemTierNames);
    tier.FrameIcon = node.StringOr("FrameIcon", "");
    tier.CardBackground = node.StringOr("CardBackground", "");
    tier.BuildingMaterialMaterial = node.StringOr("BuildingMaterialMaterial", "");
    // Colours are looked up with Find so that an absent one keeps the default of the record,
    // whichever form ReadColor would have accepted.
    if (auto c = node.Find("Color")) tier.Color = ReadColor(*c);
    if (auto c = node.Find("TextColor")) tier.TextColor = ReadColor(*c);
    tier.MaxLevel = node.IntOf("MaxLevel");
}

void ReadTowerStats(const ConfigNode& node, TowerStatSpecification& tower) {
    tower.TowerId = node.IdOf<BuildingId>("TowerId");
    // Base values and the bonus per level are separate lists of the same form; this function
    // stores them and does no sums.
    tower.BaseStats = ReadStats(node, "BaseStats");
    tower.BonusStatPerLevel = ReadStats(node, "BonusStatPerLevel");
    for (const auto& e : node.ElementsOf("TierStatBonuses")) {
        // A tier's bonus is the reason for its entry: a missing or null one is a broken file.
        std::vector<Stat> bonus;
        for (const auto& stat : e["Bonus"].Elements()) bonus.push_back(ReadStat(stat));
        tower.TierStatBonuses.push_back({e["Tier"].AsEnum(ItemTierNames), std::move(bonus)});
    }
    for (const auto& e : node.ElementsOf("AdditionalStatModifiers")) {
        AdditionalStatModifier modifier;
        modifier.MainStatId = e.IdOf<StatId>("MainStatId");
        // The modifiers are listed as bare ids, so each is read from the element itself; an absent
        // list means none.
        for (const auto& m : e.ElementsOf("ModifiersExceptMainStat")) modifier.ModifiersExceptMainStat.push_back(m.AsId<StatId>());
        tower.AdditionalStatModifiers.push_back(std::move(modifier));
    }
}

// The rise in value per unit of time from a to b: keys (0, 1) and (0.5, 2) give 2. The times must
// differ, which ReadCurve makes sure of before calling this.
float Slope(const engine::Keyframe& a, const engine::Keyframe& b) { return (b.value - a.value) / (b.time - a.time); }

} // namespace

// ---- loader ---------------------------------------------------------------------------------

ConfigurationLoader::ConfigurationLoader(std::filesystem::path folder) : _folder(std::move(folder)) {}

// The ending is added as text, so a name with a folder keeps it: "Cards/BuildIceTower" becomes
// Cards/BuildIceTower.json inside the configuration folder.
std::filesystem::path ConfigurationLoader::PathOfAsset(const std::string& assetName) const { return _folder / (assetName + ".json"); }

// Gives the parsed JSON of an asset and, through file, the path that messages should name. The
// path is set first, so it is filled in for a replaced asset too, even though nothing is read from
// disk then.
nlohmann::ordered_json ConfigurationLoader::ReadAssetFile(const std::string& assetName, std::string& file) const {
    file = PathOfAsset(assetName).string();
    // The name is checked before it is used to look up a replacement or to open a file.
    if (!engine::Resources::IsValidName(assetName)) throw ConfigurationError(file + ": \"" + assetName + "\" is not a valid asset name");
    // Returns a copy, so the stored replacement serves later loads unchanged.
    if (auto replaced = _replacedAssets.find(assetName); replaced != _replacedAssets.end()) return replaced->second;
    // Binary mode hands the parser the bytes exactly as they are stored, without line-end
    // conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigurationError(file + ": the asset \"" + assetName + "\" is missing");
    std::ostringstream text;
    text << in.rdbuf();
    return engine::Resources::ParseDataText(text.str(), file);
}

void ConfigurationLoader::ReplaceAsset(const std::string& assetName, nlohmann::ordered_json json) {
    // A second replacement of the same name takes the place of the first. It affects loads made
    // after this; assets already built keep the values they were read with.
    _replacedAssets[assetName] = std::move(json);
}

// The common path for an asset that needs nothing but its own file. The reader is a plain function
// pointer, so a function that has to call back into the loader cannot be passed; the card, stat
// and item assets are therefore read in their own methods.
template <class Asset>
std::shared_ptr<Asset> ConfigurationLoader::LoadAsset(const std::string& assetName, void (*read)(const ConfigNode&, Asset&)) const {
    std::string file;
    // The root node and all nodes made from it point into this value, so it has to stay alive
    // until read returns.
    const nlohmann::ordered_json json = ReadAssetFile(assetName, file);
    auto asset = std::make_shared<Asset>();
    asset->SetSource(assetName, file);
    ConfigNode root(json, file);
    // Without this test a file holding [] could load as an empty configuration: on a value that is
    // not an object, ElementsOf finds no list and the fallbacks apply, so a reader such as
    // ReadEnemyConfiguration would meet no error.
    if (!root.IsObject()) root.Fail("an asset must be a JSON object");
    read(root, *asset);
    return asset;
}

// Loads an asset that another asset names in one of its fields. The name and the file are checked
// here, before LoadAsset checks them again, so that the message points at the referring field,
// such as "_towerStats[2]", and not just at the file that could not be opened.
template <class Asset>
std::shared_ptr<Asset> ConfigurationLoader::LoadReferenced(const ConfigNode& reference, void (*read)(const ConfigNode&, Asset&)) const {
    const std::string name = reference.String();
    if (!engine::Resources::IsValidName(name)) reference.Fail("\"" + name + "\" is not a valid asset name");
    // A replaced asset needs no file on disk.
    if (!_replacedAssets.contains(name) && !std::filesystem::is_regular_file(PathOfAsset(name))) {
        reference.Fail("names the asset \"" + name + "\", which is missing (" + PathOfAsset(name).string() + ")");
    }
    return LoadAsset<Asset>(name, read);
}

std::shared_ptr<EnemyConfiguration> ConfigurationLoader::LoadEnemyConfiguration(const std::string& assetName) const {
    return LoadAsset<EnemyConfiguration>(assetName, ReadEnemyConfiguration);
}

std::shared_ptr<LevelConfiguration> ConfigurationLoader::LoadLevelConfiguration(const std::string& assetName) const {
    return LoadAsset<LevelConfiguration>(assetName, ReadLevelConfiguration);
}

// Follows the same steps as LoadAsset but stays inside the loader, because the cards are files of
// their own and reading them needs LoadReferenced.
std::shared_ptr<CardConfiguration> ConfigurationLoader::LoadCardConfiguration(const std::string& assetName) const {
    std::string file;
    const nlohmann::ordered_json json = ReadAssetFile(assetName, file);
    auto asset = std::make_shared<CardConfiguration>();
    asset->SetSource(assetName, file);
    ConfigNode root(json, file);
    asset->BaseCardCount = root.IntOf("BaseCardCount");
    // The refresh cost must be present, as a resource type with an amount.
    asset->_cardRefreshCost = ReadResource(root["_cardRefreshCost"]);
    for (const auto& e : root.ElementsOf("_typeSpecifications")) {
        asset->_typeSpecifications.push_back({e["Type"].AsEnum(CardTypeNames), e.StringOr("BackgroundImage", "")});
    }
    for (const auto& e : root.ElementsOf("_buildingCardSpecifications")) {
        // Each element is the name of a card asset. A card that fails to load ends the whole load;
        // it is not skipped.
        asset->_buildingCardSpecifications.push_back(LoadReferenced<BuildingCardSpecification>(e, ReadBuildingCard));
    }
    for (const auto& e : root.ElementsOf("_boostCardSpecifications")) {
        asset->_boostCardSpecifications.push_back(LoadReferenced<BoostCardSpecification>(e, ReadBoostCard));
    }
    // The card list exists as soon as the asset is loaded.
    asset->BuildAllCards();
    return asset;
}

std::shared_ptr<StatConfiguration> ConfigurationLoader::LoadStatConfiguration(const std::string& assetName) const {
    std::string file;
    const nlohmann::ordered_json json = ReadAssetFile(assetName, file);
    auto asset = std::make_shared<StatConfiguration>();
    asset->SetSource(assetName, file);
    ConfigNode root(json, file);
    // Each tower's stats are in a separate file named here, while the limits and descriptions
    // below stand in this file.
    for (const auto& e : root.ElementsOf("_towerStats")) asset->_towerStats.push_back(LoadReferenced<TowerStatSpecification>(e, ReadTowerStats));
    for (const auto& e : root.ElementsOf("_statSpecifications")) {
        // The order is the stat, then its lower and its upper limit; both are floats, so swapping
        // them would compile unnoticed.
        asset->_statSpecifications.push_back({e.IdOf<StatId>("StatId"), e.FloatOf("MinValue"), e.FloatOf("MaxValue")});
    }
    for (const auto& e : root.ElementsOf("_statUIDescriptions")) {
        asset->_statUIDescriptions.push_back({e.IdOf<StatId>("StatId"), e.StringOr("Icon", ""), e.StringOr("BaseDescriptionFormat", ""),
                                              e.StringOr("BonusDescriptionFormat", ""), e.BoolOr("ShowBaseAsFloatValue", false)});
    }
    return asset;
}

// Fills one list per group of items. The list decides the reader, so most entries need no "Kind";
// the miscellaneous and shop lists mix types and do need it.
std::shared_ptr<ItemConfiguration> ConfigurationLoader::LoadItemConfiguration(const std::string& assetName) const {
    std::string file;
    const nlohmann::ordered_json json = ReadAssetFile(assetName, file);
    auto asset = std::make_shared<ItemConfiguration>();
    asset->SetSource(assetName, file);
    ConfigNode root(json, file);
    for (const auto& e : root.ElementsOf("_towerFragments")) asset->_towerFragments.push_back(ReadPlainItem<TowerFragmentSpecification>(e));
    for (const auto& e : root.ElementsOf("_towerItemSpecifications")) asset->_towerItemSpecifications.push_back(ReadTowerItem(e));
    for (const auto& e : root.ElementsOf("_containers")) asset->_containers.push_back(ReadContainer(e));
    for (const auto& e : root.ElementsOf("_dropTables")) asset->_dropTables.push_back(ReadDropTable(e));
    // This list may hold any kind of item, including those that have a list of their own above.
    for (const auto& e : root.ElementsOf("_miscItems")) asset->_miscItems.push_back(ReadAnyItem(e));
    for (const auto& e : root.ElementsOf("_shopItems")) asset->_shopItems.push_back(ReadShopItem(e));
    // Tiers are the one group here kept in separate files, so a broken tier reference is reported
    // with its place in this list.
    for (const auto& e : root.ElementsOf("_tierSpecifications")) asset->_tierSpecifications.push_back(LoadReferenced<ItemTierSpecification>(e, ReadTier));
    // Upgrades are optional as a whole. When a level is listed, its cost must be given.
    if (auto upgrades = root.Find("_upgradeSpecifications")) {
        for (const auto& e : upgrades->ElementsOf("LevelSpecifications")) {
            asset->_upgradeSpecifications.LevelSpecifications.push_back(
                {e.IntOf("Level"), e.IntOf("RequiredFragmentAmount"), ReadResource(e["UpgradeCost"])});
        }
    }
    return asset;
}

// Gives the name that the root asset holds under a property. The root is read and parsed again on
// each call, and the name is returned without a test that such an asset exists; loading it makes
// that test.
std::string ConfigurationLoader::AssetNameOf(const std::string& property) const {
    std::string file;
    const nlohmann::ordered_json json = ReadAssetFile("GameConfiguration", file);
    return ConfigNode(json, file).StringOf(property);
}

// Loads the root and then every asset it names. The first failure throws out of this method, so a
// caller gets a complete set or none.
std::shared_ptr<ConfigurationSet> ConfigurationLoader::LoadAll() const {
    std::string file;
    const nlohmann::ordered_json json = ReadAssetFile("GameConfiguration", file);
    const ConfigNode root(json, file);
    if (!root.IsObject()) root.Fail("the configuration root must be a JSON object");
    // Resolves one root property to an asset name. Checking the name and the file here makes the
    // message name the property in the root, where the mistake was made. It captures root by
    // reference, so it is usable only inside this method.
    auto name = [&](const char* property) {
        const ConfigNode reference = root[property];
        const std::string asset = reference.String();
        if (!engine::Resources::IsValidName(asset)) reference.Fail("\"" + asset + "\" is not a valid asset name");
        if (!std::filesystem::is_regular_file(PathOfAsset(asset))) {
            reference.Fail("names the asset \"" + asset + "\", which is missing (" + PathOfAsset(asset).string() + ")");
        }
        return asset;
    };

    auto set = std::make_shared<ConfigurationSet>();
    // No load takes the result of an earlier one; each goes back to its own file.
    set->EnemyConfiguration = LoadEnemyConfiguration(name("EnemyConfiguration"));
    set->LevelConfiguration = LoadLevelConfiguration(name("LevelConfiguration"));
    set->CardConfiguration = LoadCardConfiguration(name("CardConfiguration"));
    set->PerkConfiguration = LoadAsset<PerkConfiguration>(name("PerkConfiguration"), ReadPerkConfiguration);
    set->BuildingConfiguration = LoadAsset<BuildingConfiguration>(name("BuildingConfiguration"), ReadBuildingConfiguration);
    set->BoostConfiguration = LoadAsset<BoostConfiguration>(name("BoostConfiguration"), ReadBoostConfiguration);
    set->UiContentConfiguration = LoadAsset<UiContentConfiguration>(name("UiContentConfiguration"), ReadUiContentConfiguration);
    set->MaterialConfiguration = LoadAsset<MaterialConfiguration>(name("MaterialConfiguration"), ReadMaterialConfiguration);
    set->ShopConfiguration = LoadAsset<ShopConfiguration>(name("ShopConfiguration"), ReadShopConfiguration);
    set->SkillConfiguration = LoadAsset<SkillConfiguration>(name("SkillConfiguration"), ReadSkillConfiguration);
    set->SdkConfiguration = LoadAsset<SdkConfiguration>(name("SdkConfiguration"), ReadSdkConfiguration);
    set->IdleRewardConfiguration = LoadAsset<IdleRewardConfiguration>(name("IdleRewardConfiguration"), ReadIdleRewardConfiguration);
    set->EnergyConfiguration = LoadAsset<EnergyConfiguration>(name("EnergyConfiguration"), ReadEnergyConfiguration);
    set->QuestConfiguration = LoadAsset<QuestConfiguration>(name("QuestConfiguration"), ReadQuestConfiguration);
    set->ItemConfiguration = LoadItemConfiguration(name("ItemConfiguration"));
    set->StatConfiguration = LoadStatConfiguration(name("StatConfiguration"));
    set->InGameRewardedAdConfiguration =
        LoadAsset<InGameRewardedAdConfiguration>(name("InGameRewardedAdConfiguration"), ReadInGameRewardedAdConfiguration);
    {
        // Product data builds itself from the raw JSON through FromJson, so it passes by LoadAsset
        // and is given the file path for its messages.
        const std::string asset = name("InAppPurchaseConfiguration");
        std::string productsFile;
        const nlohmann::ordered_json products = ReadAssetFile(asset, productsFile);
        set->InAppPurchaseConfiguration =
            std::make_shared<InAppPurchaseConfiguration>(InAppPurchaseConfiguration::FromJson(products, productsFile));
    }
    return set;
}

// ---- shared JSON forms ------------------------------------------------------------------------

WaveSpecification ConfigurationLoader::ReadWave(const ConfigNode& node) {
    WaveSpecification wave;
    for (const auto& e : node.ElementsOf("SpawnOrder")) {
        // An element is {"EnemyId": ..., "SpawnCount": ...} or the short form ["WolfPup", 3].
        if (e.Json().is_array()) {
            auto parts = e.Elements();
            // The short form has exactly two parts, and their place alone says which is which:
            // ["WolfPup", 3] spawns three of that enemy.
            if (parts.size() != 2) e.Fail("must be [enemy id, spawn count]");
            // Both forms end as the same record, appended in file order, so the rest of the game
            // cannot tell which one was used.
            wave.SpawnOrder.push_back({parts[0].AsId<EnemyId>(), parts[1].Int()});
        } else {
            wave.SpawnOrder.push_back({e.IdOf<EnemyId>("EnemyId"), e.IntOf("SpawnCount")});
        }
    }
    wave.IsABossWave = node.BoolOr("IsABossWave", false);
    return wave;
}

// The counterpart of ReadWave. It writes the short form for each element, so a wave read from the
// long form comes back shorter but reads as the same wave: {"SpawnOrder": [["WolfPup", 3]],
// "IsABossWave": false}.
nlohmann::ordered_json ConfigurationLoader::WriteWave(const WaveSpecification& wave) {
    nlohmann::ordered_json order = nlohmann::ordered_json::array();
    // Asking for an array outright avoids the guess nlohmann makes with braces, where a list of
    // text-and-value pairs turns into an object.
    for (const auto& element : wave.SpawnOrder) order.push_back(nlohmann::ordered_json::array({element.EnemyId.ToString(), element.SpawnCount}));
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["SpawnOrder"] = std::move(order);
    j["IsABossWave"] = wave.IsABossWave;
    return j;
}

// Works in two passes: the first reads and checks the keys, the second fills in the tangents that
// were left out. They cannot be joined, because the slope to the right of a key needs the key
// after it.
engine::AnimationCurve ConfigurationLoader::ReadCurve(const ConfigNode& node) {
    // A curve is a list of keys, or {"Keys": [...]}. A key is [time, value], [time, value,
    // inTangent, outTangent] or an object with those members; a tangent left out follows the
    // straight line to the neighbouring key.
    const ConfigNode keysNode = node.IsObject() ? node["Keys"] : node;
    struct Read {
        engine::Keyframe key;
        // The flags tell a tangent given as 0, which is a flat one, from a tangent that was left
        // out.
        bool hasIn = false;
        bool hasOut = false;
    };
    std::vector<Read> read;
    for (const auto& k : keysNode.Elements()) {
        Read r;
        if (k.Json().is_array()) {
            auto parts = k.Elements();
            // Three numbers are refused, since they would not say which of the two tangents is
            // meant.
            if (parts.size() != 2 && parts.size() != 4) k.Fail("a key must be [time, value] or [time, value, inTangent, outTangent]");
            r.key.time = parts[0].Float();
            r.key.value = parts[1].Float();
            if (parts.size() == 4) {
                r.key.inTangent = parts[2].Float();
                r.key.outTangent = parts[3].Float();
                r.hasIn = r.hasOut = true;
            }
        } else {
            r.key.time = k.FloatOf("time");
            r.key.value = k.FloatOf("value");
            // In the object form either tangent may be given alone; the flags keep track of each
            // side separately.
            if (k.Has("inTangent")) {
                r.key.inTangent = k.FloatOf("inTangent");
                r.hasIn = true;
            }
            if (k.Has("outTangent")) {
                r.key.outTangent = k.FloatOf("outTangent");
                r.hasOut = true;
            }
        }
        if (r.key.time < 0.0f || r.key.time > 1.0f) k.Fail("a key's time must be from 0 to 1");
        // Equal times are refused as well as falling ones: Slope divides by the difference, which
        // would be zero.
        if (!read.empty() && !(r.key.time > read.back().key.time)) k.Fail("keys must be in increasing time order");
        read.push_back(r);
    }
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i < read.size(); ++i) {
        engine::Keyframe k = read[i].key;
        // The first key has no left neighbour and borrows the slope to its right; the last one
        // uses its left slope on both sides; a lone key gets 0. With keys (0, 1), (0.5, 2) and (1,
        // 2) the slopes are 2 and 0, so the first key gets 2 and 2, the middle one 2 in and 0 out,
        // the last 0 and 0.
        const float left = i > 0 ? Slope(read[i - 1].key, read[i].key) : (i + 1 < read.size() ? Slope(read[i].key, read[i + 1].key) : 0.0f);
        const float right = i + 1 < read.size() ? Slope(read[i].key, read[i + 1].key) : left;
        // A tangent from the file is kept; just the side without one takes the computed slope.
        if (!read[i].hasIn) k.inTangent = left;
        if (!read[i].hasOut) k.outTangent = right;
        keys.push_back(k);
    }
    // An empty list passes all the checks above and gives a curve without keys.
    return engine::AnimationCurve(std::move(keys));
}

} // namespace varnok
