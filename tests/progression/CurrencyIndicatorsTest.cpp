#include "support/ScreensFixture.h"

#include "core/utils/IntegerExtensions.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/ResourceIndicatorElementBase.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "core/ui/UiSprites.h"

#include <locale>

using namespace varnok;

namespace {

class CurrencyIndicatorsTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot({"ShopManager", "EnergyManager"});
        data = PlayerDataController::Instance();
        ASSERT_NE(data, nullptr);
    }
    // Sets the player's amount; the counters hear the change.
    void SetCurrency(const ResourceType& type, int amount) {
        ResourceContainer& c = data->Inventory().Currencies();
        const int now = c[type];
        if (amount > now) c.Add(Resource(type, amount - now));
        else if (amount < now) c.SubtractUnsafe(Resource(type, now - amount));
    }
    template <class T>
    T* Counter() {
        return ResourceIndicatorElementBase::Create<T>(ui->gameObject(), "Counter");
    }
    std::string Shown(ResourceIndicatorElementBase* c) { return c->_collectibleAmountText->Value(); }

    PlayerDataController* data = nullptr;
};

TEST_F(CurrencyIndicatorsTest, ACounterCountsUpToTheNewAmountWithAPulseThatEndsAtRest) {
    SetCurrency(ResourceType::Coin, 100);
    auto* coins = Counter<CoinIndicatorElement>();
    EXPECT_EQ(Shown(coins), "100");
    const glm::vec3 rest = coins->IconOriginalScale();
    SetCurrency(ResourceType::Coin, 250);
    EXPECT_TRUE(coins->Counting());
    EXPECT_TRUE(coins->Pulsing());
    int last = 100;
    bool rose = false;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        const int v = std::stoi(Shown(coins));
        EXPECT_GE(v, last);
        rose = rose || (v > 100 && v < 250);
        last = v;
    }
    EXPECT_TRUE(rose);
    Frames(2);
    EXPECT_EQ(Shown(coins), "250");
    EXPECT_FALSE(coins->Counting());
    EXPECT_FALSE(coins->Pulsing());
    EXPECT_EQ(coins->Icon->gameObject()->transform().LocalScale(), rest);
}

TEST_F(CurrencyIndicatorsTest, ASecondChangeWithinTheCountGoesOnFromTheValueShown) {
    SetCurrency(ResourceType::Gem, 0);
    auto* gems = Counter<GemIndicatorElement>();
    SetCurrency(ResourceType::Gem, 100);
    Frames(7); // 0.14 s: about half way
    const int reached = gems->Amount();
    EXPECT_GT(reached, 20);
    EXPECT_LT(reached, 80);
    SetCurrency(ResourceType::Gem, 40);
    Frames(1);
    // From the value reached towards 40: a count down, never a jump back to 0 or 100.
    EXPECT_LE(gems->Amount(), reached);
    EXPECT_GE(gems->Amount(), 40);
    Frames(20);
    EXPECT_EQ(Shown(gems), "40");
}

// A locale whose numbers use a comma for the decimal point and a dot between thousands.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(CurrencyIndicatorsTest, AbbreviatedCountersUseThePointWhateverTheLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    auto* coins = Counter<CoinIndicatorElement>();
    coins->_showWithAbbrevation = true;
    const struct {
        int amount;
        const char* shown;
    } cases[] = {{999, "999"}, {1500, "1.50K"}, {2345678, "2.35M"}, {0, "0"}};
    for (const auto& c : cases) {
        coins->SetAmountText(c.amount);
        EXPECT_EQ(Shown(coins), c.shown);
    }
    coins->_showWithAbbrevation = false;
    coins->SetAmountText(1500);
    EXPECT_EQ(Shown(coins), "1500");
    std::locale::global(previous);
}

TEST_F(CurrencyIndicatorsTest, TheEnergyCounterShowsItsMaximumAndTheTimeToTheNextPoint) {
    SetCurrency(ResourceType::Energy, 12);
    auto* energy = Counter<EnergyIndicatorElement>();
    EXPECT_EQ(Shown(energy), "12/30");
    // An old regeneration time: a point is due, so no countdown.
    data->SetLastEnergyRegenTimestamp(engine::Clock::UtcNowUnixSeconds() - 3600);
    Frames(1);
    EXPECT_EQ(energy->_rechargeRemainingTimeText->Value(), "");
    // Two seconds after a point, a six-minute interval has 5:58 left.
    data->SetLastEnergyRegenTimestamp(engine::Clock::UtcNowUnixSeconds() - 2);
    Frames(1);
    EXPECT_EQ(energy->_rechargeRemainingTimeText->Value(), "05.58");
    // A full bar, or one bought above the maximum, waits for no point: no countdown however
    // recent the regeneration time; one spent point brings it back.
    for (int amount : {30, 34}) {
        SetCurrency(ResourceType::Energy, amount);
        Frames(1);
        EXPECT_EQ(energy->_rechargeRemainingTimeText->Value(), "") << amount;
    }
    SetCurrency(ResourceType::Energy, 29);
    Frames(1);
    EXPECT_EQ(energy->_rechargeRemainingTimeText->Value(), "05.58");

    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{359, "05.59"}, {61, "01.01"}, {9, "00.09"}, {0, ""}, {-5, ""}, {3725, "02.05"}};
    for (const auto& c : cases) EXPECT_EQ(EnergyIndicatorElement::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

TEST_F(CurrencyIndicatorsTest, AFlyingCoinCountsWhenItArrivesAndItsImageIsReusedByTheNextFlight) {
    SetCurrency(ResourceType::Coin, 10);
    auto* coins = Counter<CoinIndicatorElement>();
    coins->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 5);
    Frames(10);
    EXPECT_EQ(coins->Amount(), 10);
    Frames(12);
    EXPECT_EQ(ResourceIndicatorElementBase::PooledImages(), 1u);
    engine::ui::Image* first = ResourceIndicatorElementBase::GetFromPool();
    ResourceIndicatorElementBase::Release(first);
    Frames(20);
    EXPECT_EQ(coins->Amount(), 15);
    coins->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 1);
    EXPECT_EQ(ResourceIndicatorElementBase::PooledImages(), 0u);
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
}

// The player's amount heard while coins fly to the counter (a won battle paying the coins it
// collected) already holds them: it is counted up to, and the coins land without counting again.
// A flight that sets off afterwards counts.
TEST_F(CurrencyIndicatorsTest, CoinsFlyingWhenThePlayersAmountChangesLandWithoutCountingAgain) {
    SetCurrency(ResourceType::Coin, 300);
    auto* coins = Counter<CoinIndicatorElement>();
    coins->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 5);
    coins->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 9);
    Frames(10); // half way
    SetCurrency(ResourceType::Coin, 314);
    Frames(5);
    EXPECT_TRUE(coins->Counting());
    EXPECT_GT(coins->Amount(), 300);
    EXPECT_LT(coins->Amount(), 314);
    Frames(40); // both landed, the count over
    EXPECT_EQ(Shown(coins), "314");
    coins->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 3);
    Frames(40);
    EXPECT_EQ(Shown(coins), "317");
}

TEST_F(CurrencyIndicatorsTest, ACounterDestroyedMidFlightTakesItsFlightAndNoImageIsHandedOutDead) {
    auto* coins = Counter<CoinIndicatorElement>();
    auto* gems = Counter<GemIndicatorElement>();
    gems->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 3);
    Frames(30);
    coins->SpawnCollectibleImageAt({0.0f, 0.0f, 0.0f}, 5);
    Frames(5);
    engine::Object::Destroy(coins->gameObject());
    Frames(40);
    // The gem image waits under the gem counter; the coin flight died with its counter.
    engine::ui::Image* next = ResourceIndicatorElementBase::GetFromPool();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject()->IsAlive());
    engine::Object::Destroy(gems->gameObject());
    Frames(1);
    engine::ui::Image* after = ResourceIndicatorElementBase::GetFromPool();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->gameObject()->IsAlive());
}

TEST_F(CurrencyIndicatorsTest, APriceShowsTheCurrencyOrTheOwnedCountOfAnItem) {
    ShopItemPriceIndicator* price = ShopItemPriceIndicator::Build(ui->gameObject(), "Price", {120.0f, 44.0f});
    // The icon shows the sprite, drawn in shapes or as its glyph.
    auto shows = [](engine::ui::Image* image, const std::string& sprite) {
        return image->Sprite() == sprite || (image->Sprite().empty() && image->Icon() == UiSprites::Current().Find(sprite).glyph);
    };
    price->SetupWith(ResourceType::Gem, 5);
    EXPECT_EQ(price->PriceText()->Value(), "x5");
    EXPECT_TRUE(shows(price->Icon(), "Icons/Currencies/Gem"));
    price->SetupWith(ResourceType::Coin, 1200);
    EXPECT_EQ(price->PriceText()->Value(), "x1200");
    EXPECT_TRUE(shows(price->Icon(), "Icons/Currencies/Coin"));
    price->SetupWith(ItemId("SilverKey"), 1);
    EXPECT_EQ(price->PriceText()->Value(), std::to_string(data->GetPlayerData().Inventory.GetItemAmount(ItemId("SilverKey"))) + "/1");
}

} // namespace
