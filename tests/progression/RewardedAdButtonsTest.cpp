#include "support/ScreensFixture.h"

#include "battle/ui/FloatingUiObjectsController.h"
#include "core/ui/TvkFrameRegistry.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/PurchaseStockedItemWithRewardedAdElement.h"
#include "progression/ui/PurchaseWithRewardedAdButton.h"
#include "progression/ui/RewardedAdButton.h"

#include <algorithm>
#include <functional>

using namespace varnok;

namespace {

class RewardedAdButtonsTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // One test calls SetUp again for each of its cases, so results of the case before must not
        // remain.
        results.clear();
        Boot({"ShopManager"});
    }
    // The type parameter lets the purchase button be built the same way as the plain one.
    template <class T = RewardedAdButton>
    T* MakeButton(const std::string& reason) {
        engine::ui::Button* b = engine::ui::Widgets::CreateButton(ui->gameObject(), "AdButton", "Watch");
        T* button = b->gameObject()->AddComponent<T>();
        button->SetAdReason(reason);
        return button;
    }
    // The "Ad not ready!" labels that are showing.
    int NotReadyMessagesShown() {
        int n = 0;
        for (auto* t : FloatingUiObjectsController::Instance()->gameObject()->GetComponentsInChildren<engine::ui::Text>()) {
            if (t->Value() == "Ad not ready!") ++n;
        }
        return n;
    }
    std::vector<bool> results;
    // The callback holds a pointer to the fixture and adds to results, so two calls for one ad
    // would show up as two entries.
    std::function<void(bool)> Record() {
        return [this](bool r) { results.push_back(r); };
    }
};

TEST_F(RewardedAdButtonsTest, EachOutcomeReachesTheCallbackOnceAndFreesTheButton) {
    struct Case {
        const char* name;
        std::function<void(RewardedAdButtonsTest&)> arrange;
        std::vector<bool> results;
        int notReadyMessages;
    };
    // An empty result list stands for a press that brings no outcome; the checks below use it to
    // tell the not-ready case from the others.
    const std::vector<Case> cases = {
        {"watched to the end", [](auto&) {}, {true}, 0},
        {"closed early", [](auto& t) { t.presenter->closeRewardedAfterSeconds = 0.5f; }, {false}, 0},
        {"not ready", [](auto& t) { t.service->script.failNextShow = true; }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once and will run TearDown at the end, so
        // tearing down first keeps the two paired for each case.
        TearDown();
        SetUp();
        c.arrange(*this);
        RewardedAdButton* button = MakeButton("Revive");
        button->SetResultCallback(Record());
        button->Press();
        // Where an outcome is expected, the ad must be pending right after the press. A not-ready
        // may already have ended by then, so that case accepts either state.
        EXPECT_TRUE(button->AdPending() || c.results.empty());
        Frames(5);
        // Counted after only a few frames, because the message fades and would be gone after the
        // long wait below.
        EXPECT_EQ(NotReadyMessagesShown(), c.notReadyMessages);
        Frames(150);
        EXPECT_EQ(results, c.results);
        EXPECT_FALSE(button->AdPending());
        EXPECT_TRUE(button->SelfButton->Interactable());
        // Used up by an outcome; a not-ready keeps it for the next press.
        EXPECT_EQ(button->HasResultCallback(), c.results.empty());
    }
}

TEST_F(RewardedAdButtonsTest, ASecondPressOrASecondFingerWhileAnAdIsPendingStartsNothing) {
    RewardedAdButton* button = MakeButton("Revive");
    button->SetResultCallback(Record());
    int requests = 0;
    // The connection lasts until the end of the test and counts requests at the controller, so it
    // sees them whichever way the press came in.
    engine::ScopedConnection link = ads->RewardedAdController().RewardedAdRequested.Subscribe([&](const std::string&) { ++requests; });
    // Two fingers down on it in one frame, then another press while the video plays.
    const glm::vec2 at = CentreOf(*button->SelfButton->gameObject()->GetComponent<engine::ui::RectTransform>());
    // Pointers 0 and 1 go down at the same point in the same frame. The first must lock the button
    // before the second is handled, or two requests would go out.
    engine::Input::Queue({0, engine::PointerPhase::Down, at});
    engine::Input::Queue({1, engine::PointerPhase::Down, at});
    Frames(1);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(button->SelfButton->Interactable());
    // Called directly rather than through input, so the pending ad has to stop it too.
    button->Press();
    Frames(150);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(RewardedAdButtonsTest, AnOutcomeReachesOnlyTheButtonThatAskedAndNotReadyShowsOnce) {
    RewardedAdButton* first = MakeButton("Revive");
    RewardedAdButton* second = MakeButton("InGameTowerUpgrade");
    std::vector<bool> firstResults;
    first->SetResultCallback([&](bool r) { firstResults.push_back(r); });
    // The script fails a single show: the second button's video below plays without resetting the
    // flag.
    service->script.failNextShow = true;
    first->Press();
    Frames(2);
    EXPECT_EQ(NotReadyMessagesShown(), 1);
    Frames(30); // the network loads the next video
    // The first button dropped its subscriptions: the second's video does not reach it.
    second->SetResultCallback(Record());
    second->Press();
    Frames(150);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The first button still has its callback after the not-ready, so a leftover subscription
    // would have put the second button's reward in this list.
    EXPECT_TRUE(firstResults.empty());
    // After a reward, a later not-ready of another button shows its message once.
    Frames(100); // the first message has faded
    service->script.failNextShow = true;
    first->Press();
    Frames(2);
    // Both buttons have been through an ad by now; if the second were still listening, the count
    // would be 2.
    EXPECT_EQ(NotReadyMessagesShown(), 1);
}

TEST_F(RewardedAdButtonsTest, APurchaseByAdGrantsTheShopItemAndCountsTheClaim) {
    auto* button = MakeButton<PurchaseWithRewardedAdButton>("RewardedEnergyPack");
    button->SetRewardItem(ItemId("RewardedEnergyPack"));
    PlayerDataController* data = PlayerDataController::Instance();
    // Energy is compared with the amount before the press, so the test does not depend on what a
    // new save holds.
    const int before = data->GetPlayerData().Inventory.Currencies()[ResourceType::Energy];
    button->Press();
    Frames(150);
    EXPECT_EQ(data->GetPlayerData().Inventory.Currencies()[ResourceType::Energy], before + 5);
    // The claim is counted as well as paid, since this count is what limits the day's offers.
    EXPECT_EQ(data->GetUsedRewardedAdStock(ItemId("RewardedEnergyPack")), 1);
    const auto frames = TvkFrameRegistry::Entries();
    // The popup is checked only if its frame is registered; without it the grant itself is still
    // tested.
    if (std::any_of(frames.begin(), frames.end(), [](const auto& e) { return e.name == "EarningsDisplayPopup"; })) {
        EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    }
}

TEST_F(RewardedAdButtonsTest, TheEnergyOfferShowsItsStockAndStaysDisabledAtNoneOrBelow) {
    engine::ui::Button* b = engine::ui::Widgets::CreateButton(ui->gameObject(), "EnergyOffer", "Watch");
    // The object stays inactive until the item and both labels are set, so that whatever runs on
    // activation finds them in place.
    b->gameObject()->SetActive(false);
    auto* offer = b->gameObject()->AddComponent<PurchaseStockedItemWithRewardedAdElement>();
    offer->_itemId = ItemId("RewardedEnergyPack");
    offer->_energyAmountText.Reset(engine::ui::Widgets::CreateLabel(b->gameObject(), "Amount", "", 24.0f, glm::vec4(1.0f)));
    offer->_stockAmountText.Reset(engine::ui::Widgets::CreateLabel(b->gameObject(), "Stock", "", 24.0f, glm::vec4(1.0f)));
    b->gameObject()->SetActive(true);
    Frames(1);
    const int daily = 3;
    EXPECT_EQ(offer->_energyAmountText->Value(), "x5");
    EXPECT_EQ(offer->_stockAmountText->Value(), "Stock: 3/3");
    // The label shows what is left out of the daily three: after the first video 2/3, after the
    // third 0/3.
    for (int watched = 1; watched <= daily; ++watched) {
        offer->Press();
        Frames(150);
        EXPECT_EQ(offer->_stockAmountText->Value(), "Stock: " + std::to_string(daily - watched) + "/3");
    }
    EXPECT_FALSE(b->Interactable());
    int requests = 0;
    engine::ScopedConnection link = ads->RewardedAdController().RewardedAdRequested.Subscribe([&](const std::string&) { ++requests; });
    // With no stock left, even a direct press must not ask for a video, as it could not be paid
    // out.
    offer->Press();
    EXPECT_EQ(requests, 0);
    // A stock used past its count (a smaller stock in a newer configuration) also disables it.
    PlayerDataController::Instance()->AddUsedRewardedAdStock(ItemId("RewardedEnergyPack"));
    // Three videos and these two additions make five used out of three, and 3 - 5 gives the -2
    // shown below.
    PlayerDataController::Instance()->AddUsedRewardedAdStock(ItemId("RewardedEnergyPack"));
    // The button was already disabled at zero. Enabling it by hand shows that the next frame's
    // refresh disables it again for a negative stock.
    b->SetInteractable(true);
    Frames(1);
    EXPECT_FALSE(b->Interactable());
    EXPECT_EQ(offer->_stockAmountText->Value(), "Stock: -2/3");
}

} // namespace
