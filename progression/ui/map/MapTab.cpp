/*
 * Opens a popup by name for the tab's buttons and keeps the claim badges current by polling. Build
 * creates the widgets and stores them in the tab's references; Initialize then subscribes to the
 * buttons it finds there, so it has to come after the references are filled. The polling starts in
 * DoStatusCheck, which OnEnable calls, and runs while IsOpen holds, asking the reward, quest and
 * challenge singletons what can be claimed.
 */
#include "progression/ui/map/MapTab.h"

#include "core/sound/SoundController.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/idle/IdleRewardManager.h"
#include "progression/quests/QuestManager.h"
#include "progression/ui/widgets/NotificationIndicatorBehaviour.h"
#include "progression/ui/widgets/TogglerButtonBase.h"
#include "services/analytics/AnalyticsEvents.h"

namespace varnok {

namespace {

// With no UI controller alive the press is dropped silently.
void OpenPopup(const char* key) {
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName(key);
}

} // namespace

void MapTab::Initialize() {
    MainMenuTabBase::Initialize();
    SubscribeToButtons();
}

void MapTab::SubscribeToButtons() {
    // Old connections go first, so a second Initialize does not make one press open its popup
    // twice.
    _buttonConnections.DisconnectAll();
    // An empty reference is skipped, which lets a tab work with some buttons left out. The handler
    // is captured by value because the lambda outlives this call.
    auto wire = [this](engine::Ref<engine::ui::Button>& button, void (MapTab::*handler)()) {
        if (engine::ui::Button* b = button.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this, handler] { (this->*handler)(); }));
    };
    wire(_dailyChallengeButton, &MapTab::OnDailyChallengeButtonClicked);
    wire(_idleDefenseRewardsButton, &MapTab::OnIdleRewardsButtonClicked);
    wire(_loginRewardsButton, &MapTab::OnLoginRewardsButtonClicked);
    wire(_waveRewardsButton, &MapTab::OnWaveRewardsButtonClicked);
    wire(_rateUsButton, &MapTab::OnRateUsButtonClicked);
}

void MapTab::OnDailyChallengeButtonClicked() { OpenPopup("DailyChallengePopup"); }
void MapTab::OnIdleRewardsButtonClicked() { OpenPopup("IdleRewardPopup"); }
void MapTab::OnLoginRewardsButtonClicked() { OpenPopup("WeeklyLoginRewardPopup"); }
void MapTab::OnWaveRewardsButtonClicked() { OpenPopup("WaveRewardsPopup"); }

// The event is sent before the popup is asked for, so the press is counted even when there is no
// controller to open it.
void MapTab::OnRateUsButtonClicked() {
    AnalyticsEvents::Send(AnalyticsEvents::MainMenuRateUsButtonClicked());
    OpenPopup("RateUsPopup");
}

void MapTab::DoStatusCheck() {
    // The earlier loop is stopped before its id is overwritten; otherwise it would keep running
    // beside the new one with nothing left to stop it by.
    if (_statusCheckLoop) StopRoutine(*_statusCheckLoop);
    _statusCheckLoop = StartRoutine(StatusCheckLoop());
}

// The wait comes before the checks, so the badges are first set half a second after the start and
// keep their previous state until then.
engine::Routine MapTab::StatusCheckLoop() {
    while (IsOpen()) {
        co_await engine::WaitForSeconds(StatusCheckInterval);
        // The tab can close during the wait; asking again here keeps a closed tab's badges
        // untouched.
        if (!IsOpen()) break;
        // A rule whose system is not running (a scene without it) has nothing to show.
        const IdleRewardManager* idle = IdleRewardManager::Instance();
        QuestManager* quests = QuestManager::Instance();
        DailyChallengeController* daily = DailyChallengeController::Instance();
        SetBadge(_idleDefenseRewardsIndicator, idle && idle->IsIdleRewardClaimable());
        SetBadge(_loginRewardsIndicator, quests && quests->ShouldShowWeeklyLoginRewardPopup());
        // Unlike the other three, this badge marks something still to do: it shows until the
        // challenge is completed.
        SetBadge(_dailyChallengeIndicator, daily && !daily->IsDailyChallengeCompleted());
        SetBadge(_waveRewardsIndicator, quests && quests->HasAnyClaimableWaveReward());
    }
    // The finished routine's id is forgotten, so the next DoStatusCheck has nothing to stop.
    _statusCheckLoop.reset();
}

// SetActive is called on a change alone, so polling twice a second does not keep setting an
// unchanged badge.
void MapTab::SetBadge(engine::Ref<NotificationIndicatorBehaviour>& badge, bool shown) {
    NotificationIndicatorBehaviour* b = badge.Get();
    if (b && b->gameObject()->ActiveSelf() != shown) b->gameObject()->SetActive(shown);
}

MapTab* MapTab::Build(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "MapTab");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    // Build hands the tab back inactive; showing it takes a later SetActive(true).
    root->SetActive(false);
    auto* tab = root->AddComponent<MapTab>();

    // The settings switches: music, sound effects and vibration; made first, so the badges of
    // the buttons under them draw over their card.
    engine::ui::Image* settings = MenuLook::CardPanel(root, "Settings", {0.5f, 0.0f}, {0.0f, 128.0f}, {300.0f, 80.0f}, MenuLook::CardColor());
    // The switches are 68 wide at a step of 92, which leaves 24 between them; the outer ones reach
    // 92 + 34 = 126 from the centre, inside the card's half width of 150.
    const std::pair<float, TogglerButtonBase*> switches[] = {
        {-92.0f, ToggleMusicButton::Build(settings->gameObject())},
        {0.0f, ToggleSoundEffectsButton::Build(settings->gameObject())},
        {92.0f, ToggleVibrationEffectsButton::Build(settings->gameObject())},
    };
    for (const auto& [x, toggle] : switches) {
        toggle->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {x, 0.0f}, {68.0f, 68.0f});
    }
    // Two rows of round buttons under the carousel: what can be claimed, and the rest.
    struct Entry {
        const char* name;
        const char* label;
        const char* sprite;
        glm::vec4 color;
        // Points at the tab's own reference, so the loop below can fill it.
        engine::Ref<engine::ui::Button>* button;
        // Null for a button with nothing to claim, which then gets no badge.
        engine::Ref<NotificationIndicatorBehaviour>* badge;
    };
    const Entry entries[] = {
        {"DailyChallengeButton", "Daily", "Levels/DailyChallengeImage", engine::ui::Rgb(0x7A3F8F), &tab->_dailyChallengeButton,
         &tab->_dailyChallengeIndicator},
        {"IdleRewardsButton", "Idle", "Icons/Rewards/Chest", engine::ui::Rgb(0x2E6B4A), &tab->_idleDefenseRewardsButton,
         &tab->_idleDefenseRewardsIndicator},
        {"LoginRewardsButton", "Login", "Icons/Currencies/Gem", engine::ui::Rgb(0x1E4F8A), &tab->_loginRewardsButton,
         &tab->_loginRewardsIndicator},
        {"WaveRewardsButton", "Waves", "Icons/Shop/LegendaryChest", engine::ui::Rgb(0x8A5A2B), &tab->_waveRewardsButton,
         &tab->_waveRewardsIndicator},
        {"RateUsButton", "Rate", "", engine::ui::Rgb(0xB8860B), &tab->_rateUsButton, nullptr},
    };
    const float step = 100.0f;
    for (size_t i = 0; i < std::size(entries); ++i) {
        const Entry& e = entries[i];
        // The 2 is the middle index of five entries: index 0 lands at -200, 2 at 0 and 4 at 200.
        // Adding or removing an entry means changing it, or the row is no longer centred.
        const float x = (static_cast<float>(i) - 2.0f) * step;
        // An empty sprite name selects the glyph button in place of the picture button.
        engine::ui::Button* b = e.sprite[0] ? MenuLook::PictureButton(root, e.name, e.sprite, {0.5f, 0.0f}, {x, 34.0f}, 84.0f, e.color)
                                            : MenuLook::GlyphButton(root, e.name, "\xE2\x98\x85", {0.5f, 0.0f}, {x, 34.0f}, 84.0f, e.color);
        MenuLook::Label(root, std::string(e.name) + "Label", e.label, 22.0f, {0.5f, 0.0f}, {x, 2.0f}, {96.0f, 32.0f}, MenuLook::TextColor());
        e.button->Reset(b);
        if (e.badge) e.badge->Reset(NotificationIndicatorBehaviour::Build(b->gameObject()));
    }
    return tab;
}

} // namespace varnok
