/*
 * Starts the advertisement adapter, waits for it to report, then lets a mode decide which of the
 * banner, interstitial and rewarded controllers are active. Initialize builds the adapter, and the
 * adapter's Initialized event leads to OnAdapterInitialized, which connects the three controllers
 * and picks the first mode. Requests to show an advertisement pass two checks, first the mode and
 * then the state of that type's controller. LoadEditorData has to run before Initialize for its
 * settings to reach the adapter's start.
 */
#include "services/ads/TvkAdController.h"

#include "core/logger/TvkLogger.h"
#include "core/playerdata/TvkPlayerDataManager.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/DataNode.h"
#include "services/ads/TvkMediationAdAdapter.h"

namespace varnok {

bool TvkAdController::IsNoAdsPurchased() const {
    return TvkPlayerDataManager::GetBooleanPlayerPref(_isNoAdsPurchasedPrefKey, false);
}

void TvkAdController::Initialize(std::function<void()> doAfterInitialized) {
    _doAfterInitialized = std::move(doAfterInitialized);
    _currentAdControllerMode = AdControllerMode::NotInitialized;

    _adModeInitActions.clear();
    // An empty action: SwitchToNewMode tests for it, because calling an empty std::function
    // throws.
    _adModeInitActions[AdControllerMode::NotInitialized] = nullptr;
    _adModeInitActions[AdControllerMode::AdsFullOpen] = [this] { SwitchAdControllers(true, true, true); };
    // Rewarded advertisements stay active after the purchase; only banners and interstitials are
    // switched off.
    _adModeInitActions[AdControllerMode::NoAdsIsPurchased] = [this] { SwitchAdControllers(false, false, true); };
    _adModeInitActions[AdControllerMode::OnlyRewarded] = [this] { SwitchAdControllers(false, false, true); };

    _adAdapter = std::make_unique<TvkMediationAdAdapter>();
    // Subscribed before the adapter is started, so the event is not missed if the adapter raises
    // it within its Initialize call.
    _adapterInitializedConnection = _adAdapter->Initialized.Subscribe([this] { OnAdapterInitialized(); });
    _adAdapter->Initialize(&_adapterInitializationInfo);
}

void TvkAdController::OnAdapterInitialized() {
    TvkLogger::Log("Tvk Ad Controller Initialized.");
    // The setup below should run once, so a repeated Initialized event must not lead here again.
    _adapterInitializedConnection.Disconnect();
    _adapterRevenueConnection = _adAdapter->AdRevenueCollected.Subscribe(
        [this](const AdRevenueInformation& info) { OnAdRevenueCollected(info); });

    // The controllers receive a plain pointer while this class keeps ownership, so the adapter has
    // to outlive their use of it. They get it before a mode is chosen, because the banner
    // controller cannot show or hide anything without an adapter.
    _bannerAdController.Initialize(_adAdapter.get(), _bannerAdControllerInitializationData);
    _interstitialAdController.Initialize(_adAdapter.get(), _interstitialAdControllerInitializationData);
    _rewardedAdController.Initialize(_adAdapter.get(), _rewardedAdControllerInitializationData);

    _typeControllerConnections += _rewardedAdController.AdFinished.Subscribe([this] { OnRewardedAdFinished(); });
    _typeControllerConnections += _interstitialAdController.AdStarted.Subscribe([this] { OnInterstitialAdStarted(); });
    _typeControllerConnections += _rewardedAdController.AdStarted.Subscribe([this] { OnRewardedAdStarted(); });

    if (_currentAdControllerMode == AdControllerMode::NotInitialized) {
        // The stored purchase outranks the configured default: with the flag set and a default of
        // AdsFullOpen, the mode becomes NoAdsIsPurchased and only rewarded advertisements are
        // active.
        SwitchToNewMode(IsNoAdsPurchased() ? AdControllerMode::NoAdsIsPurchased : _defaultAdMode);
    }

    // Runs after the mode is set, so the callback already gets past CheckInitializationStatus; the
    // event's listeners follow it.
    if (_doAfterInitialized) _doAfterInitialized();
    Initialized.Raise("TvkAdController");
}

void TvkAdController::SwitchToNewMode(AdControllerMode mode) {
    TvkLogger::Log("Ad controller switching to " + ToString(mode) + " mode.)");
    // Set before the action runs, so code reached through the banner's toggle event already sees
    // the new mode.
    _currentAdControllerMode = mode;
    auto it = _adModeInitActions.find(mode);
    if (it != _adModeInitActions.end() && it->second) it->second();
}

void TvkAdController::SwitchAdControllers(bool banner, bool interstitial, bool rewarded) {
    using State = TvkAdTypeControllerBase::AdTypeControllerState;
    _bannerAdController.SwitchState(banner ? State::Active : State::Inactive);
    _interstitialAdController.SwitchState(interstitial ? State::Active : State::Inactive);
    _rewardedAdController.SwitchState(rewarded ? State::Active : State::Inactive);
}

void TvkAdController::OnNoAdsPurchased() {
    TvkLogger::Log("No Ads purchased. Ad controller switching to no ads mode.");
    // Stored first, so that a purchase made before the adapter reports is found by
    // OnAdapterInitialized.
    TvkPlayerDataManager::SetBooleanPlayerPref(_isNoAdsPurchasedPrefKey, true);
    // Before the adapter has reported there is nothing to switch: the mode is taken from the
    // stored flag when it does, so interstitials stay off then as well.
    if (_currentAdControllerMode != AdControllerMode::NotInitialized) SwitchToNewMode(AdControllerMode::NoAdsIsPurchased);
    NoAdsPurchased.Raise();
}

bool TvkAdController::CheckInitializationStatus() const {
    if (_currentAdControllerMode != AdControllerMode::NotInitialized) return true;
    TvkLogger::LogWarning("You are trying to reach the ads, but the TvkAdController is not initialized yet.");
    return false;
}

bool TvkAdController::CheckAdTypeControllerStatus(const TvkAdTypeControllerBase& typeController) const {
    if (typeController.CurrentState() == TvkAdTypeControllerBase::AdTypeControllerState::Active) return true;
    TvkLogger::LogWarning("You are trying to reach the ads, but the ad type is inactive.");
    return false;
}

void TvkAdController::StartInterstitialAd() {
    // The checks run in this order and stop at the first failure, so one refused request logs one
    // warning, not two.
    if (!CheckInitializationStatus() || !CheckAdTypeControllerStatus(_interstitialAdController)) return;
    _interstitialAdController.StartAd();
}

void TvkAdController::StartRewardedAd(const std::string& reason) {
    if (!CheckInitializationStatus() || !CheckAdTypeControllerStatus(_rewardedAdController)) {
        // The waiting button hears "not ready", as for an ad that has not loaded.
        _rewardedAdController.OnRewardedAdNotReadyToShow();
        return;
    }
    _rewardedAdController.StartAd(reason);
}

void TvkAdController::ToggleBanner(bool isEnabled) {
    if (!CheckInitializationStatus() || !CheckAdTypeControllerStatus(_bannerAdController)) return;
    // Goes straight to the adapter and leaves the banner controller Active, so a banner hidden
    // here can be shown again by a later call.
    _adAdapter->ToggleBanners(isEnabled);
}

void TvkAdController::OpenAdsDebugger() {
    if (_adAdapter) _adAdapter->ShowAdsDebugger();
}

void TvkAdController::OnDestroy() {
    // The handlers behind these connections capture this and must not run once the controller is
    // gone.
    _typeControllerConnections.DisconnectAll();
    _adapterRevenueConnection.Disconnect();
    _adapterInitializedConnection.Disconnect();
}

// Reads everything into local values and assigns the members at the end, so an exception on the
// way leaves the earlier settings whole.
void TvkAdController::LoadEditorData(const nlohmann::ordered_json& json, const std::string& source) {
    const engine::DataNode f = engine::DataNode(json, source).ExpectObject();
    const std::string mode = f.StringOr("_defaultAdMode", ToString(AdControllerMode::AdsFullOpen));
    auto parsed = AdControllerModeFromName(mode);
    // NotInitialized is a known name but is refused, since it would leave the controller with no
    // mode after the adapter reports. The later use of *parsed relies on Fail not returning when
    // the name is unknown.
    if (!parsed || *parsed == AdControllerMode::NotInitialized) f["_defaultAdMode"].Fail("must be AdsFullOpen, NoAdsIsPurchased or OnlyRewarded");
    if (f.StringOr("_selectedSdk", "MediationSdk") != "MediationSdk") f["_selectedSdk"].Fail("must be MediationSdk");

    TvkAdInterstitialControllerInitializationData interstitial;
    interstitial.InterstitialWaitTimesSequence =
        f.ObjectOf("_interstitialAdControllerInitializationData").IntsOr("InterstitialWaitTimesSequence", {});

    const engine::DataNode r = f.ObjectOf("_rewardedAdControllerInitializationData");
    TvkAdRewardedControllerInitializationData rewarded;
    rewarded.ResetInterstitialCooldownIfARewardedIsWatched = r.BoolOr("ResetInterstitialCooldownIfARewardedIsWatched", false);
    static constexpr std::pair<const char*, TvkAdRewardedControllerEditorSimulationMode> kModes[] = {
        {"RewardedWatched", TvkAdRewardedControllerEditorSimulationMode::RewardedWatched},
        {"RewardedNotWatched", TvkAdRewardedControllerEditorSimulationMode::RewardedNotWatched}};
    // A missing entry means RewardedWatched; one that is present must match a name in kModes.
    rewarded.EditorSimulationMode = r.Has("EditorSimulationMode") ? r["EditorSimulationMode"].AsEnum(kModes)
                                                                  : TvkAdRewardedControllerEditorSimulationMode::RewardedWatched;

    auto info = TvkMediationSdkInitializeInformation::FromJson(f.ObjectOf("_adapterInitializationInfo"));

    // Only a wholly valid file replaces what was set before.
    _defaultAdMode = *parsed;
    _interstitialAdControllerInitializationData = std::move(interstitial);
    _rewardedAdControllerInitializationData = rewarded;
    _adapterInitializationInfo = std::move(info);
}

namespace {

// The controller is placed in the menu scene, the first one loaded, and kept from then on; a
// copy made by a later load of that scene removes itself.
const bool kPlacedInMenuScene = [] {
    engine::SceneManager::RegisterSceneContent("MainMenu", 10, [](engine::Scene&) {
        engine::Object* o = engine::Object::Create("TvkAdController");
        auto* controller = o->AddComponent<TvkAdController>();
        // The component is added before its data is read, so a ResourceError costs only the
        // settings: it is logged and the controller stays in the scene with its initial values.
        // Other exception types are not caught here.
        try {
            controller->LoadEditorData(engine::Resources::LoadOrderedJson(TvkAdController::EditorDataResource),
                                       engine::Resources::PathOf(TvkAdController::EditorDataResource).string());
        } catch (const engine::ResourceError& e) {
            engine::Debug::LogError(std::string(e.what()) + " The advertisement controller starts without its data.");
        }
    });
    return true;
}();

} // namespace

} // namespace varnok
