#pragma once

#include "engine/Object.h"
#include "platform/Connectivity.h"
#include "platform/MainThread.h"
#include "platform/PurchaseConfirmationPresenter.h"
#include "platform/StandInStore.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"
#include "support/GameTestFixture.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace storetest {

using varnok::TvkInAppPurchaseController;
using varnok::TvkInAppPurchaseProductId;

// The shipped catalogue and products, a store that answers within a few frames, receipts in
// a file of this test, a device that is online and a player who confirms every purchase.
class StoreFixture : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::MainThread::Reset();
        folder = std::filesystem::temp_directory_path() /
                 ("varnok-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        connectivity = std::make_shared<platform::InterfaceConnectivity>();
        connectivity->SetOverride(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::Connectivity::SetCurrent(connectivity);
        presenter = std::make_shared<platform::ScriptedPurchasePresenter>();
        platform::PurchaseConfirmationPresenter::SetCurrent(presenter);
        NewStore();
    }
    void TearDown() override {
        platform::StoreService::SetCurrent(nullptr);
        platform::PurchaseConfirmationPresenter::SetCurrent(nullptr);
        platform::Connectivity::SetCurrent(nullptr);
        store.reset();
        platform::MainThread::Reset();
        GameTestFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A store as at a fresh application start, over the same receipts file.
    void NewStore() {
        auto script = platform::StandInStore::Script::LoadOrDefault();
        script.initializeDelaySeconds = 0.1f;
        store = std::make_shared<platform::StandInStore>(
            script, std::make_shared<platform::StoreReceiptTable>(folder / platform::StoreReceiptTable::FileName));
        platform::StoreService::SetCurrent(store);
    }
    TvkInAppPurchaseController* MakeController() {
        return engine::Object::Create("TvkInAppPurchaseController")->AddComponent<TvkInAppPurchaseController>();
    }
    TvkInAppPurchaseController* StartedController() {
        TvkInAppPurchaseController* c = MakeController();
        c->Initialize();
        Frames(10);
        return c;
    }
    // Ends this run of the game and starts the next one: a new world and store, the same files.
    void Restart() {
        engine::World::Reset();
        platform::MainThread::Reset();
        NewStore();
    }

public:
    std::filesystem::path folder;
    std::shared_ptr<platform::InterfaceConnectivity> connectivity;
    std::shared_ptr<platform::ScriptedPurchasePresenter> presenter;
    std::shared_ptr<platform::StandInStore> store;
};

// Every purchase result, as the mediator and the shop hear it; unless told otherwise it
// acknowledges every success as the shop does once it has granted the offer.
struct PurchaseRecorder {
    explicit PurchaseRecorder(TvkInAppPurchaseController& c, bool grants = true) {
        links += c.PurchaseProcessStarted.Subscribe([this](const TvkInAppPurchaseProductId& id) { events.push_back("Started:" + id.ToString()); });
        links += c.PurchaseProcessEnded.Subscribe([this, &c, grants](const TvkInAppPurchaseProductId* id, bool ok) {
            events.push_back(std::string(ok ? "Ended:" : "Failed:") + (id ? id->ToString() : "<none>"));
            if (ok && id && grants) c.AcknowledgeGrant(*id);
        });
    }
    std::vector<std::string> events;
    engine::ConnectionList links;
};

} // namespace storetest
