#pragma once

#include "engine/Object.h"
#include "engine/Resources.h"
#include "platform/AdOverlayPresenter.h"
#include "platform/MainThread.h"
#include "platform/StandInAdMediation.h"
#include "services/ads/TvkAdController.h"
#include "support/GameTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace adstest {

// A quick, always-filling network, a presenter that watches every ad to its end, and an
// advertisement controller read from the shipped data. Frames last 0.02 s.
class AdsFixture : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::MainThread::Reset();
        platform::StandInAdMediation::Script script;
        script.initializeDelaySeconds = 0.1f;
        script.loadDelaySeconds = 0.2f;
        script.fillRate = 1.0;
        script.networks = {"TestNetwork"};
        script.interstitialCountdownSeconds = 1.0f;
        script.rewardedDurationSeconds = 2.0f;
        service = std::make_shared<platform::StandInAdMediation>(script);
        platform::AdMediationService::SetCurrent(service);
        presenter = std::make_shared<platform::ScriptedAdPresenter>();
        platform::AdOverlayPresenter::SetCurrent(presenter);
    }
    void TearDown() override {
        platform::AdMediationService::SetCurrent(nullptr);
        platform::AdOverlayPresenter::SetCurrent(nullptr);
        platform::MainThread::Reset();
        GameTestFixture::TearDown();
    }

    varnok::TvkAdController* MakeController() {
        engine::Object* o = engine::Object::Create("TvkAdController");
        auto* c = o->AddComponent<varnok::TvkAdController>();
        c->LoadEditorData(engine::Resources::LoadJson(varnok::TvkAdController::EditorDataResource), "TvkAdController.json");
        return c;
    }
    // Starts the controller and runs frames until the adapter has reported and the first
    // loads have come back.
    varnok::TvkAdController* StartedController() {
        varnok::TvkAdController* c = MakeController();
        c->Initialize(nullptr);
        Frames(30);
        return c;
    }

public:
    std::shared_ptr<platform::StandInAdMediation> service;
    std::shared_ptr<platform::ScriptedAdPresenter> presenter;
};

// Listens to everything a rewarded request can end in, in order.
struct RewardedRecorder {
    explicit RewardedRecorder(varnok::TvkAdController& c) {
        auto& r = c.RewardedAdController();
        links += r.RewardedAdRequested.Subscribe([this](const std::string& reason) { events.push_back("Requested:" + reason); });
        links += c.AdStarted.Subscribe([this, &r](varnok::SupportedAdTypes type, const std::string& reason) {
            events.push_back("Started:" + varnok::ToString(type) + ":" + reason + ":" + r.CurrentAdReason());
        });
        links += r.RewardEarned.Subscribe([this] { events.push_back("RewardEarned"); });
        links += r.AdFinished.Subscribe([this] { events.push_back("Finished"); });
        links += r.RewardedAdNotReadyToShow.Subscribe([this] { events.push_back("NotReady"); });
    }
    std::vector<std::string> events;
    engine::ConnectionList links;
};

} // namespace adstest
