/*
 * Drives the purchase controller against a scripted store, from fetching products through buying
 * and granting to checking the product configuration. TryPurchaseProduct only starts a purchase;
 * the outcome arrives frames later through PurchaseProcessEnded, and a listener must call
 * AcknowledgeGrant during that event for the receipt to be closed. An unacknowledged receipt stays
 * pending and is delivered again when the controller initializes after a restart, so listeners
 * must subscribe before Initialize to catch it.
 */
#include "services/StoreFixture.h"

#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "data/config/GameConfiguration.h"
#include "data/config/inapppurchase/InAppPurchaseConfiguration.h"

#include <filesystem>
#include <fstream>

#include <sys/wait.h>

namespace storetest {

class InAppPurchaseTest : public StoreFixture {
protected:
    // Matches part of a line, so callers can leave out colour tags and surrounding text. It
    // searches all lines since the last clear, which is why some tests clear the log before the
    // step they check.
    bool GameLogHas(const std::string& text) const {
        return std::any_of(log.gameLines.begin(), log.gameLines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // The next run of the game: what its store delivers at the start to a shop that grants it.
    std::vector<std::string> DeliveredAtTheNextStart() {
        // The recorder subscribes before Initialize because pending purchases are delivered during
        // the start; one made after StartedController would come too late. It also grants what it
        // receives, so calling this again for the same purchase returns an empty list.
        Restart();
        TvkInAppPurchaseController* iap = MakeController();
        PurchaseRecorder shop(*iap);
        iap->Initialize();
        Frames(10);
        return shop.events;
    }
};

TEST_F(InAppPurchaseTest, TheStoreStartsWithTheDefinedProductsAndTheirPrices) {
    TvkInAppPurchaseController* iap = MakeController();
    std::vector<std::string> reports;
    engine::ScopedConnection c = iap->Initialized.Subscribe([&](const std::string& n) { reports.push_back(n); });
    iap->Initialize();
    // Initialize only sends the request. The store answers some frames later, so right after the
    // call the controller is not ready and lists nothing.
    EXPECT_FALSE(iap->Isinitialized());
    EXPECT_TRUE(iap->AllProducts().empty());
    Frames(10);

    EXPECT_EQ(reports, std::vector<std::string>{"TvkInAppPurchaseController"});
    ASSERT_TRUE(iap->Isinitialized());
    ASSERT_EQ(iap->AllProducts().size(), 11u);
    // The products keep the order of their definition, so the first and the last entry can be
    // checked by position.
    EXPECT_EQ(iap->AllProducts().front().first, TvkInAppPurchaseProductId::StarterPack);
    EXPECT_TRUE(iap->AllProducts().front().second.CustomProductSettings.IsNoAds);
    EXPECT_EQ(iap->AllProducts().back().first, TvkInAppPurchaseProductId::DungeonPack);
    EXPECT_EQ(iap->GetProductPrice(TvkInAppPurchaseProductId::GemPack3), "9.99 USD");
    EXPECT_EQ(iap->GetProductPrice(TvkInAppPurchaseProductId::GemPack1), "0.99 USD");
    // This id extends the real gem_pack_3, so a lookup that matched only the beginning would
    // return a price here.
    EXPECT_EQ(iap->GetProductPrice(TvkInAppPurchaseProductId("gem_pack_30")), std::nullopt);
    EXPECT_TRUE(GameLogHas("Initializing TvkInAppPurchaseController"));
    EXPECT_TRUE(log.Contains("Fetched Product Id: gem_pack_3"));
    EXPECT_TRUE(GameLogHas("- Localized Price: 9.99\n"));
}

TEST_F(InAppPurchaseTest, APurchaseIsRefusedOfflineOrBeforeTheStoreHasStarted) {
    struct Case {
        const char* name;
        bool online;
        bool started;
        const char* message;
    };
    // In the second case both obstacles are present and the offline message wins, so the network
    // is checked before the state of the store.
    const Case cases[] = {
        {"offline", false, true, "Internet not available for purchase"},
        {"offline and not started", false, false, "Internet not available for purchase"},
        {"not started", true, false, "Waiting for store..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh fixture, because a controller started in one would still be
        // there in the next. TearDown comes first to undo the SetUp already made by the test
        // framework or by the previous case.
        TearDown();
        SetUp();
        TvkInAppPurchaseController* iap = c.started ? StartedController() : MakeController();
        // The override is set after the start, so the offline case shows a store that started
        // normally and refuses only the purchase.
        connectivity->SetOverride(c.online ? platform::NetworkReachability::ReachableViaCarrierDataNetwork
                                           : platform::NetworkReachability::NotReachable);
        PurchaseRecorder recorder(*iap);
        std::string error = "unset";
        EXPECT_FALSE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack1, error));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(GameLogHas(c.message));
        Frames(10);
        // Listeners hear nothing of a refusal and no confirmation opens; the caller learns of it
        // from the return value and the error text.
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_EQ(presenter->opened, 0);
    }
}

TEST_F(InAppPurchaseTest, AConfirmedPurchaseEndsSuccessfullyAndIsCompletedWithTheStore) {
    TvkInAppPurchaseController* iap = StartedController();
    PurchaseRecorder recorder(*iap);
    // The text is not empty at first, so the check below shows that a successful start clears it.
    std::string error = "unset";
    // The confirmation stays open for five frames, which leaves room to look at the state between
    // start and end; the ten frames run below outlast it.
    presenter->answerAfterFrames = 5;
    ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::ForestPack, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(GameLogHas("Purchasing operation for forest_pack started"));
    // No frame has run since the call, so Started is raised inside TryPurchaseProduct itself.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"Started:forest_pack"});
    ASSERT_TRUE(presenter->open);
    EXPECT_EQ(presenter->last.title, "Forest Pack");
    EXPECT_EQ(presenter->last.price, "4.99 USD");
    Frames(10);
    EXPECT_FALSE(presenter->open);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Started:forest_pack", "Ended:forest_pack"}));
    EXPECT_TRUE(GameLogHas("Purchasing successful. Product id: forest_pack"));
    EXPECT_TRUE(store->Receipts().Pending().empty());
    EXPECT_TRUE(iap->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::ForestPack));
    EXPECT_FALSE(iap->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::ArcticPack));

    // A consumable is never "owned", bought or not.
    ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack2, error));
    Frames(10);
    EXPECT_EQ(recorder.events.back(), "Ended:gem_pack_2");
    EXPECT_FALSE(iap->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::GemPack2));
    // All() keeps completed purchases too, so the forest pack and the gem pack both count; only
    // Pending() shows what is still open.
    EXPECT_EQ(store->Receipts().All().size(), 2u);
}

TEST_F(InAppPurchaseTest, ACancelledDeclinedOrRepeatedPurchaseEndsAsAFailure) {
    struct Case {
        const char* name;
        std::function<void(InAppPurchaseTest&)> arrange;
        // Being a reference, this must name one of the lasting product ids; a temporary would be
        // gone once the case is copied into the vector.
        const TvkInAppPurchaseProductId& product;
        const char* reason;
    };
    // The last case switches declineNextPayment off explicitly, so that a leftover decline cannot
    // take the place of the duplicate check.
    const std::vector<Case> cases = {
        {"cancelled", [](auto& t) { t.presenter->buy = false; }, TvkInAppPurchaseProductId::GemPack1, "UserCancelled"},
        {"declined", [](auto& t) { t.store->script.declineNextPayment = true; }, TvkInAppPurchaseProductId::GemPack1, "PaymentDeclined"},
        {"already owned", [](auto& t) { t.store->script.declineNextPayment = false; }, TvkInAppPurchaseProductId::DesertPack,
         "DuplicateTransaction"},
    };
    TvkInAppPurchaseController* iap = StartedController();
    std::string error;
    {
        // Buys and grants the desert pack in advance, so that the third case finds it owned. The
        // block ends this recorder's life before the cases run.
        PurchaseRecorder shop(*iap);
        ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::DesertPack, error));
        Frames(5);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        PurchaseRecorder recorder(*iap);
        log.Clear();
        // The call returns true in all three cases: these failures come up after the purchase has
        // started, so they arrive as an event and not as a refusal.
        ASSERT_TRUE(iap->TryPurchaseProduct(c.product, error));
        Frames(5);
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"Started:" + c.product.ToString(), "Failed:" + c.product.ToString()}));
        EXPECT_TRUE(GameLogHas("Purchase for product with id: " + c.product.ToString() + " has failed. The reason is: " + c.reason));
        // Puts back what the cancelled case changed, so that the later cases get as far as their
        // own reason.
        presenter->buy = true;
    }
    // The one receipt is the desert pack's from before the loop; a failed purchase adds none.
    EXPECT_EQ(store->Receipts().All().size(), 1u);
}

TEST_F(InAppPurchaseTest, ABoughtPackStaysBoughtWhenThePreferencesAreCleared) {
    TvkInAppPurchaseController* iap = StartedController();
    std::string error;
    {
        PurchaseRecorder shop(*iap);
        ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::ArcticPack, error));
        Frames(5);
    }
    ASSERT_TRUE(store->Receipts().Pending().empty());
    // Ownership comes from the store's receipts and not from the preferences, so clearing them
    // must not make the pack buyable again.
    engine::Preferences::Store().DeleteAll();
    Restart();

    iap = StartedController();
    EXPECT_TRUE(iap->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::ArcticPack));
    PurchaseRecorder recorder(*iap);
    ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::ArcticPack, error));
    Frames(5);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Started:arctic_pack", "Failed:arctic_pack"}));
    // The count runs on across Restart, so this 1 is the confirmation of the first purchase; the
    // second attempt failed before one was shown.
    EXPECT_EQ(presenter->opened, 1) << "no second confirmation for an owned pack";
}

TEST_F(InAppPurchaseTest, APurchaseWhoseGrantFailsStaysWithTheStoreAndIsGrantedAtTheNextStart) {
    TvkInAppPurchaseController* iap = StartedController();
    // The exception leaves the listener in the middle of the event. The controller has to catch
    // it, log it and keep the receipt pending. It is thrown only when ok is true, so the failed
    // second attempt below passes through this listener quietly.
    engine::ScopedConnection failing = iap->PurchaseProcessEnded.Subscribe([](const TvkInAppPurchaseProductId*, bool ok) {
        if (ok) throw std::invalid_argument("No entry for IapProductId [gem_pack_4] in [_shopItems]");
    });
    std::string error;
    ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack4, error));
    Frames(5);
    ASSERT_EQ(store->Receipts().Pending().size(), 1u);
    EXPECT_TRUE(log.Contains("could not be granted"));
    // While it waits, the store does not sell the same product again.
    PurchaseRecorder waiting(*iap);
    // The second attempt still starts and returns true; that the product is waiting shows only in
    // the Failed event.
    ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack4, error));
    Frames(5);
    EXPECT_EQ(waiting.events.back(), "Failed:gem_pack_4");

    Restart();
    int granted = 0;
    iap = MakeController();
    // Subscribed between MakeController and Initialize, since the delivery happens during the
    // start. The id can be null for a product the game does not define, so it is tested before it
    // is read, and the acknowledgement is made inside the event, where it counts.
    engine::ScopedConnection grant = iap->PurchaseProcessEnded.Subscribe([&](const TvkInAppPurchaseProductId* id, bool ok) {
        if (ok && id && *id == TvkInAppPurchaseProductId::GemPack4) {
            ++granted;
            iap->AcknowledgeGrant(*id);
        }
    });
    iap->Initialize();
    Frames(10);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(store->Receipts().Pending().empty());

    // One more start delivers nothing, so the grant closed the receipt for later runs too and not
    // just for the one that made it.
    EXPECT_TRUE(DeliveredAtTheNextStart().empty());
}

TEST_F(InAppPurchaseTest, APurchaseThatNothingGrantedStaysPendingUntilAGrantIsAcknowledged) {
    struct Case {
        const char* name;
        // Returns the connection so that the caller can hold the subscription for the whole case;
        // the first case returns an empty one that listens to nothing.
        std::function<engine::ScopedConnection(TvkInAppPurchaseController&)> listen;
    };
    const std::vector<Case> cases = {
        {"nobody listens", [](TvkInAppPurchaseController&) { return engine::ScopedConnection(); }},
        {"a listener that does not grant",
         [](TvkInAppPurchaseController& iap) {
             return engine::ScopedConnection(iap.PurchaseProcessEnded.Subscribe([](const TvkInAppPurchaseProductId*, bool) {}));
         }},
        {"a grant of another product",
         [](TvkInAppPurchaseController& iap) {
             // Acknowledging gem_pack_6 while gem_pack_3 is being reported must leave the receipt
             // open: an acknowledgement counts only for the product whose report is running.
             return engine::ScopedConnection(iap.PurchaseProcessEnded.Subscribe(
                 [&iap](const TvkInAppPurchaseProductId*, bool) { iap.AcknowledgeGrant(TvkInAppPurchaseProductId::GemPack6); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TvkInAppPurchaseController* iap = StartedController();
        engine::ScopedConnection listener = c.listen(*iap);
        std::string error;
        ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack3, error));
        Frames(5);
        ASSERT_EQ(store->Receipts().Pending().size(), 1u);
        EXPECT_TRUE(log.Contains("Nothing in the game granted the purchase of gem_pack_3"));

        // The next start delivers it again; this time the shop takes it, and only once.
        EXPECT_EQ(DeliveredAtTheNextStart(), std::vector<std::string>{"Ended:gem_pack_3"});
        EXPECT_TRUE(store->Receipts().Pending().empty());
        EXPECT_TRUE(DeliveredAtTheNextStart().empty());
    }

    // An acknowledgement outside a purchase's report changes nothing.
    Restart();
    log.Clear();
    TvkInAppPurchaseController* iap = StartedController();
    iap->AcknowledgeGrant(TvkInAppPurchaseProductId::GemPack2);
    EXPECT_TRUE(log.Contains("A grant of gem_pack_2 was acknowledged outside its purchase and is ignored."));
    // This recorder is told not to grant. Had the early acknowledgement of the same product been
    // remembered, the receipt would be closed at the end instead of pending.
    PurchaseRecorder silent(*iap, false);
    std::string error;
    ASSERT_TRUE(iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack2, error));
    Frames(5);
    EXPECT_EQ(store->Receipts().Pending().size(), 1u);
}

TEST_F(InAppPurchaseTest, APurchaseOfAProductTheGameDoesNotDefineIsNeverCompleted) {
    TvkInAppPurchaseController* iap = StartedController();
    PurchaseRecorder recorder(*iap);
    platform::StoreProduct unknown;
    unknown.definition.id = "android_mystery_pack";
    // The product is handed to the controller directly, past the store's own list. Its android_
    // prefix is removed for the lookup, so the log names mystery_pack. Listeners still get the
    // event, with a null id, and the Pending result leaves the purchase with the store.
    EXPECT_EQ(iap->ProcessPurchase(unknown), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"Ended:<none>"});
    EXPECT_TRUE(GameLogHas("Product with string id mystery_pack cannot be found in the defined products!"));
}

TEST_F(InAppPurchaseTest, APurchaseKilledBeforeItWasCompletedIsDeliveredAfterARestartAndGrantedOnce) {
    // The child process plays the run that dies. Its memory is lost to the parent, so the purchase
    // can reach the later starts only if its receipt was stored outside the process before the
    // event was raised.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // This run of the game dies while it hands the gems over.
        TvkInAppPurchaseController* iap = StartedController();
        iap->PurchaseProcessEnded.Subscribe([](const TvkInAppPurchaseProductId*, bool ok) {
            // Leaving inside the event ends the run after the store took the payment and before
            // anyone acknowledged it. _exit runs no destructors or exit handlers, so nothing is
            // closed in order. Code 0 tells the parent that this point was reached, 3 that it was
            // not.
            if (ok) ::_exit(0);
        });
        std::string error;
        // The result is not asserted: a failed ASSERT would only return from the test body, and
        // the child would carry on as a second copy of the test program.
        iap->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack5, error);
        Frames(10);
        ::_exit(3); // the purchase never reached the game
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal has to be
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // Run 1 receives the purchase and grants it, run 2 receives nothing. The repeated delivery
    // adds no record, so a single receipt remains after both.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(DeliveredAtTheNextStart(), run == 1 ? std::vector<std::string>{"Ended:gem_pack_5"} : std::vector<std::string>{});
        EXPECT_TRUE(store->Receipts().Pending().empty());
    }
    EXPECT_EQ(store->Receipts().All().size(), 1u);
}

TEST_F(InAppPurchaseTest, AFailedStoreStartIsTriedAgainEveryFiveSecondsOfGameTime) {
    store->script.failInitializations = 2;
    TvkInAppPurchaseController* iap = MakeController();
    iap->Initialize();
    // With 250 frames for 5 s, a frame lasts 0.02 s. The second request has not gone out by frame
    // 250 but has by frame 260; the third has by frame 510, and as only two failures are scripted,
    // it succeeds by frame 520.
    Frames(250); // 5 s
    EXPECT_EQ(store->InitializeRequests(), 1);
    // Unlike GameLogHas, this compares whole lines, colour tags included, and counts them: one
    // failed attempt logs one line.
    EXPECT_EQ(std::count(log.gameLines.begin(), log.gameLines.end(),
                         "<color=red>TvkInAppPurchaseController initialization failed: PurchasingUnavailable</color>"),
              1);
    Frames(10);
    EXPECT_EQ(store->InitializeRequests(), 2);
    Frames(250);
    EXPECT_EQ(store->InitializeRequests(), 3);
    EXPECT_FALSE(iap->Isinitialized());
    Frames(10); // the store's own answer time
    EXPECT_TRUE(iap->Isinitialized());
    // Another 10 s, two full retry periods, bring no new request, so a successful start ends the
    // retrying.
    Frames(500);
    EXPECT_EQ(store->InitializeRequests(), 3);
}

TEST_F(InAppPurchaseTest, OwnershipAndRestoreQuestionsBeforeTheStoreAnswers) {
    TvkInAppPurchaseController* iap = MakeController();
    // Before the products are fetched the answer is a plain false, the same as for a pack that was
    // not bought; only the log tells the two apart.
    EXPECT_FALSE(iap->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::ForestPack));
    EXPECT_TRUE(GameLogHas("You are checking if a product is owned, but the product does not exists in store!"));
    iap->RestorePurchases();
    EXPECT_TRUE(GameLogHas("TvkInAppPurchaseController is not initialized yet."));
    iap->Initialize();
    Frames(10);
    iap->RestorePurchases();
    Frames(10);
    EXPECT_TRUE(GameLogHas("IAP Restoration process successful."));
}

TEST_F(InAppPurchaseTest, StoreNamesAndGameNamesOfProducts) {
    // Every android_ in the name is removed and not just a leading one: android_android_x becomes
    // x, and x_android_y becomes x_y. A game id that contained this text would therefore not come
    // back unchanged from the store.
    const std::pair<const char*, const char*> inGame[] = {
        {"gem_pack_1", "gem_pack_1"}, {"android_gem_pack_1", "gem_pack_1"}, {"android_android_x", "x"}, {"x_android_y", "x_y"}, {"", ""},
    };
    for (auto [store, game] : inGame) EXPECT_EQ(TvkInAppPurchaseController::ProductNameInGame(store), game) << store;
    EXPECT_EQ(TvkInAppPurchaseController::ProductNameForStore("starter_pack"), "android_starter_pack");
    EXPECT_EQ(TvkInAppPurchaseProductId::StarterPack.GetAllIds(),
              (std::vector<std::string>{"starter_pack", "gem_pack_1", "gem_pack_2", "gem_pack_3", "gem_pack_4", "gem_pack_5",
                                        "gem_pack_6", "forest_pack", "arctic_pack", "desert_pack", "dungeon_pack"}));
}

TEST_F(InAppPurchaseTest, TheProductDefinitionsAreCheckedBeforeTheyAreUsed) {
    const auto shipped = varnok::InAppPurchaseConfiguration::Load();
    EXPECT_EQ(shipped.DefinedProducts.Count(), 11u);
    // Each broken configuration is paired with a text its error must contain, so that the message
    // points at the faulty entry. The last one gives IsNoAds the number 1, which must not pass for
    // true.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({})", "DefinedProducts"},
        {R"({"DefinedProducts": [{"Key": "a", "ProductType": "Forever"}]})", "ProductType"},
        {R"({"DefinedProducts": [{"ProductType": "Consumable"}]})", "Key"},
        {R"({"DefinedProducts": [{"Key": "a", "ProductType": "Consumable"}, {"Key": "a", "ProductType": "Consumable"}]})", "listed twice"},
        {R"({"DefinedProducts": [{"Key": "a", "ProductType": "Consumable", "CustomProductSettings": {"IsNoAds": 1}}]})", "IsNoAds"},
    };
    for (const auto& [text, expected] : bad) {
        try {
            varnok::InAppPurchaseConfiguration::FromJson(nlohmann::json::parse(text), "iap.json");
            // Reached only when FromJson accepted the text; without this line a missing check
            // would go unnoticed.
            ADD_FAILURE() << text;
        } catch (const engine::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // has to begin with the source name passed to FromJson.
            EXPECT_EQ(std::string(e.what()).rfind("iap.json", 0), 0u) << e.what();
        }
    }
}

TEST_F(InAppPurchaseTest, TheStoreSellsTheProductsOfTheGameConfiguration) {
    // A configuration of its own in which the first gem pack also removes the ads.
    const auto folder = std::filesystem::temp_directory_path() / "varnok-store-products";
    // A folder left by an interrupted run must go first, because the copy below is not told to
    // overwrite and would fail on existing files.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(std::filesystem::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations", folder, std::filesystem::copy_options::recursive);
    nlohmann::json products;
    {
        std::ifstream in(folder / "InAppPurchaseConfiguration.json");
        products = nlohmann::json::parse(in);
    }
    // The edit below goes by position, so this stops the test if gem_pack_1 is no longer the
    // second product in the file.
    ASSERT_EQ(products["DefinedProducts"][1]["Key"], "gem_pack_1");
    products["DefinedProducts"][1]["CustomProductSettings"]["IsNoAds"] = true;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the configuration is read.
    std::ofstream(folder / "InAppPurchaseConfiguration.json") << products.dump();
    // The folder and the override must both be set before OnInitialize, which starts the
    // configuration from them.
    varnok::GameConfiguration::SetSourceFolder(folder);
    varnok::GameSystemManager::SetConfigurationOverride(varnok::GameSystemConfiguration::FromLists({"GameConfiguration"}, {}, {}));
    engine::World::Get().Scenes().LoadScene("MainMenu");
    varnok::GameStartup::OnInitialize();
    ASSERT_TRUE(varnok::GameConfiguration::Instance()->IsLoaded());

    // The menu scene brings the game's own purchase controller.
    TvkInAppPurchaseController* iap = TvkInAppPurchaseController::Instance();
    if (!iap) iap = MakeController();
    iap->Initialize();
    Frames(10);
    ASSERT_TRUE(iap->Isinitialized());
    ASSERT_EQ(iap->AllProducts().size(), 11u);
    EXPECT_EQ(iap->AllProducts()[1].first, TvkInAppPurchaseProductId::GemPack1);
    // The flag was set only in the edited copy, so finding it here shows that the store's list is
    // built from the loaded configuration.
    EXPECT_TRUE(iap->AllProducts()[1].second.CustomProductSettings.IsNoAds);
    std::filesystem::remove_all(folder);
}

} // namespace storetest
