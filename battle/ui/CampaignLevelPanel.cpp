/*
 * Shows a campaign battle's wave, progress, banners and skill buttons, driven by the events of the
 * running level. SubscribeToLevel connects those events, and OnWaveStarted stores the wave number
 * that the start and completion banners read later, so a wave's start has to be handled before its
 * battle stage. The skill buttons are switched on for the battle stage, off while a skill is being
 * aimed and off again for the card stage. Build puts the campaign's own controls on the shared
 * layout and returns the panel inactive.
 */
#include "battle/ui/CampaignLevelPanel.h"

#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/ui/BattleCompletedElement.h"
#include "battle/ui/BattleStartedElement.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/GameSpeedChangeButton.h"
#include "battle/ui/RefreshCardsButton.h"
#include "battle/ui/UpgradeTowerRewardedButton.h"
#include "battle/ui/UseSkillElement.h"
#include "battle/ui/UseSkillOrderCommandElement.h"
#include "core/logger/TvkLogger.h"
#include "core/ui/TvkFrameRegistry.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

#include <fmt/format.h>

namespace varnok {

namespace {
// A file-scope object whose constructor runs during static initialisation and hands the registry
// the panel's name and its Build function.
const TvkFrameRegistration registration("CampaignLevelPanel", TvkFrameRegistry::Kind::Panel, 20, &CampaignLevelPanel::Build);

// Gives an empty string both without player data and with no world selected, so callers can use
// the result without a check.
std::string SelectedWorld() {
    PlayerDataController* data = PlayerDataController::Instance();
    return data ? data->GetSelectedWorldToPlay().value_or("") : std::string();
}
} // namespace

void CampaignLevelPanel::Initialize() {
    BattleLevelPanelBase::Initialize();
    if (BattleStartedElement* b = _battleStartedElement.Get()) b->Initialize();
    if (BattleCompletedElement* b = _battleCompletedElement.Get()) b->Initialize();
}

// The fill amount of the bar is itself the stored progress; the panel keeps no second copy that
// could drift from it.
float CampaignLevelPanel::WaveProgress() const { return _waveProgressIndicator ? _waveProgressIndicator->FillAmount() : 0.0f; }

void CampaignLevelPanel::DoBeforeOpening() {
    if (engine::ui::Text* level = _levelText.Get()) level->SetText(SelectedWorld());
    BattleLevelPanelBase::DoBeforeOpening();
    // The tutorial teaches without pausing, speeding up or refreshing.
    VarnokCampaignLevelBehaviour* level = _campaignLevel.Get();
    // Without a campaign level this is false and the controls show. They are set both ways on
    // every opening, so a panel that was last open for the tutorial gets them back in the next
    // level.
    const bool tutorial = level && level->LevelName() == "Tutorial";
    if (engine::ui::Button* pause = _pauseButton.Get()) pause->gameObject()->SetActive(!tutorial);
    if (GameSpeedChangeButton* speed = _gameSpeedChangeButton.Get()) speed->gameObject()->SetActive(!tutorial);
    if (engine::Object* refresh = _refreshCardsButton.Get()) refresh->SetActive(!tutorial);
    if (UpgradeTowerRewardedButton* upgrade = _upgradeTowerRewardedButton.Get()) upgrade->OnPanelOpening();
    ActivateSkillButtons();
}

// Runs on opening, when the battle stage is shown and after aiming ends. Until the configuration
// is loaded it leaves the buttons as they are.
void CampaignLevelPanel::ActivateSkillButtons() {
    GameConfiguration* configuration = GameConfiguration::Instance();
    if (!configuration || !configuration->IsLoaded()) return;
    const auto& skills = configuration->SkillConfiguration().AllSkills();
    if (skills.size() > _useSkillElements.size()) {
        // More skills than buttons: the first ones get theirs instead of the panel failing.
        TvkLogger::LogError("CampaignLevelPanel has " + std::to_string(_useSkillElements.size()) + " skill buttons for " +
                            std::to_string(skills.size()) + " skills");
    }
    // Skills and buttons are paired by index, so the configuration's order decides which button a
    // skill gets. Three skills with two buttons fill both and leave the third skill out; one skill
    // with two buttons leaves the second button without one.
    const std::size_t n = std::min(skills.size(), _useSkillElements.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (UseSkillElement* button = _useSkillElements[i].Get()) {
            button->Activate(skills[i].SkillId, [this](const SkillId& id) { OnSkillButtonClicked(id); });
        }
    }
}

void CampaignLevelPanel::DeActivateSkillButtons() {
    for (const auto& ref : _useSkillElements) {
        if (UseSkillElement* button = ref.Get()) button->DeActivate();
    }
}

void CampaignLevelPanel::OnSkillButtonClicked(const SkillId& skillId) {
    // The buttons go off before aiming opens, so a second skill cannot be picked during it;
    // OnSkillTargetingEnded switches them on again.
    DeActivateSkillButtons();
    if (UseSkillOrderCommandElement* targeting = _useSkillOrderCommandElement.Get()) targeting->Open(skillId);
}

void CampaignLevelPanel::OnStageShown(bool cardStage) {
    if (cardStage) {
        DeActivateSkillButtons();
        // Empties the bar left full by the last wave, before the next one reports any progress.
        if (engine::ui::Image* progress = _waveProgressIndicator.Get()) progress->SetFillAmount(0.0f);
    } else {
        ActivateSkillButtons();
    }
}

void CampaignLevelPanel::CatchUpWithLevel(VarnokLevelBehaviour& level) {
    // The level's WaveStarted event had already passed, so its handler is called by hand. It comes
    // before the base takes up the stage, so that the stage is shown with the right wave number
    // and boss marker.
    OnWaveStarted(level.CurrentWaveNumber());
    BattleLevelPanelBase::CatchUpWithLevel(level);
}

void CampaignLevelPanel::OnSkillTargetingEnded() {
    ActivateSkillButtons();
    BattleLevelPanelBase::OnSkillTargetingEnded();
}

// A level of another kind makes the cast null: the stored level is cleared, nothing is subscribed
// and the caller gets false. The handlers capture this panel, so they must be dropped through
// UnsubscribeFromLevel before the panel goes away.
bool CampaignLevelPanel::SubscribeToLevel(VarnokLevelBehaviour* level) {
    _campaignLevel.Reset(dynamic_cast<VarnokCampaignLevelBehaviour*>(level));
    VarnokCampaignLevelBehaviour* campaign = _campaignLevel.Get();
    if (!campaign) return false;
    _levelConnections += campaign->WaveStarted.Subscribe([this](int n) { OnWaveStarted(n); });
    _levelConnections += campaign->CardSelectionStageStarted.Subscribe([this] { ShowCardSelectionStage(); });
    _levelConnections += campaign->BattleStageStarted.Subscribe([this] {
        ShowBattleStage();
        // The event carries no number, so the banner takes the one stored by the last
        // OnWaveStarted.
        if (BattleStartedElement* b = _battleStartedElement.Get()) b->Play(_waveNumber);
    });
    _levelConnections += campaign->WaveProgressUpdated.Subscribe([this](float p) {
        if (engine::ui::Image* progress = _waveProgressIndicator.Get()) progress->SetFillAmount(p);
    });
    _levelConnections += campaign->WaveCompleted.Subscribe([this](int n) { OnWaveCompleted(n); });
    return true;
}

void CampaignLevelPanel::UnsubscribeFromLevel() { _levelConnections.DisconnectAll(); }

void CampaignLevelPanel::DoBeforeClosing() {
    BattleLevelPanelBase::DoBeforeClosing();
    // Closing in the middle of a boss wave skips OnWaveCompleted, so the marker is hidden here too
    // and does not greet the next opening.
    if (engine::Object* boss = _bossWaveIndicatorContainer.Get()) boss->SetActive(false);
    if (UpgradeTowerRewardedButton* upgrade = _upgradeTowerRewardedButton.Get()) upgrade->OnPanelClosing();
    DeActivateSkillButtons();
}

void CampaignLevelPanel::CompleteCardSelectionStage() {
    if (VarnokCampaignLevelBehaviour* level = _campaignLevel.Get()) level->CompleteCardSelectionStage();
}

// Called by the level's event and by CatchUpWithLevel. The number is stored first, since the
// banners depend on it whatever the lookups below give.
void CampaignLevelPanel::OnWaveStarted(int waveNumber) {
    _waveNumber = waveNumber;
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    VarnokCampaignLevelBehaviour* level = _campaignLevel.Get();
    bool boss = false;
    // A level or wave that the configuration cannot find counts as an ordinary wave, so the
    // exception does not escape into the level's event.
    try {
        if (level) boss = levels.GetSpecificationOfWave(level->LevelName(), waveNumber).IsABossWave;
    } catch (const std::exception&) {
        boss = false;
    }
    if (engine::Object* marker = _bossWaveIndicatorContainer.Get()) marker->SetActive(boss);
    int waves = 0;
    // A failed lookup leaves the total at 0, and the third wave would then read "Wave: 3/0".
    try {
        waves = levels.GetWaveCountOf(SelectedWorld());
    } catch (const std::exception&) {
        waves = 0;
    }
    if (engine::ui::Text* text = _waveText.Get()) text->SetText(fmt::format("Wave: {}/{}", waveNumber, waves));
}

// The event's own number is ignored; the banner shows the number stored at the wave's start, so
// both banners of a wave agree.
void CampaignLevelPanel::OnWaveCompleted(int) {
    if (engine::Object* marker = _bossWaveIndicatorContainer.Get()) marker->SetActive(false);
    if (BattleCompletedElement* b = _battleCompletedElement.Get()) b->Play(_waveNumber);
}

engine::Object* CampaignLevelPanel::Build(engine::Object* parent) {
    // The shared layout must exist first: the code below reads the card row and the battle view
    // that it creates.
    auto* panel = CreateWithLayout<CampaignLevelPanel>(parent, "CampaignLevelPanel");
    engine::Object* root = panel->gameObject();

    // The top bar: the level's name, the wave and its kill progress.
    engine::ui::Image* bar = TopBar(root, "WaveBar", 86.0f);
    panel->_levelText.Reset(MenuLook::Label(bar->gameObject(), "LevelText", "", 22.0f, {0.5f, 1.0f}, {0.0f, -6.0f}, {280.0f, 28.0f},
                                            MenuLook::MutedColor()));
    panel->_waveText.Reset(MenuLook::Label(bar->gameObject(), "WaveText", "Wave: 1/1", 28.0f, {0.5f, 1.0f}, {0.0f, -32.0f},
                                           {280.0f, 32.0f}, MenuLook::TextColor()));
    panel->_waveProgressIndicator.Reset(ProgressBar(bar->gameObject(), "WaveProgress", 12.0f, MenuLook::AccentColor()));

    engine::ui::Image* boss = MenuLook::CardPanel(root, "BossWaveIndicator", {0.5f, 1.0f}, {0.0f, -178.0f}, {200.0f, 44.0f},
                                                  MenuLook::BadColor());
    // The marker is for display, so touches pass through it to what lies beneath.
    boss->SetRaycastTarget(false);
    // The skull is an icon glyph: the text font has none, and would draw it as a question mark.
    engine::ui::Image* skull = MenuLook::Picture(boss->gameObject(), "Icon", "", {0.0f, 0.5f}, {14.0f, 0.0f}, {32.0f, 32.0f});
    skull->SetIcon("\xE2\x98\xA0", 0.9f);
    skull->SetColor(MenuLook::TextColor());
    MenuLook::Label(boss->gameObject(), "Text", "BOSS WAVE", 24.0f, {0.5f, 0.5f}, {18.0f, 0.0f}, {150.0f, 40.0f}, MenuLook::TextColor());
    // Hidden until OnWaveStarted finds a boss wave.
    boss->gameObject()->SetActive(false);
    panel->_bossWaveIndicatorContainer.Reset(boss->gameObject());

    panel->_battleStartedElement.Reset(WaveBannerElement::Create<BattleStartedElement>(root, "BattleStartedElement", "Battle Started",
                                                                                       "\xE2\x9A\x94"));
    panel->_battleCompletedElement.Reset(WaveBannerElement::Create<BattleCompletedElement>(root, "BattleCompletedElement",
                                                                                           "Wave Cleared", "\xE2\x9C\x94"));
    // The refresh area belongs to the card row; the panel keeps a reference so that it can hide it
    // in the tutorial.
    if (CardSelectionElement* row = panel->_cardSelectionElement.Get()) panel->_refreshCardsButton.Reset(row->_refreshArea.Get());
    // One button per skill of the configuration, right to left along the bottom of the battle view.
    GameConfiguration* configuration = GameConfiguration::Instance();
    // At least two buttons are made, also when the configuration is not loaded yet. One skill
    // gives two buttons and three give three. The number is fixed here, so if more skills turn up
    // later, ActivateSkillButtons logs an error and serves the first ones.
    const std::size_t skills = configuration && configuration->IsLoaded() ? configuration->SkillConfiguration().AllSkills().size() : 2;
    for (std::size_t i = 0; i < std::max<std::size_t>(skills, 2); ++i) {
        UseSkillElement* button = UseSkillElement::Build(panel->_battleStageView.Get(), "UseSkillElement");
        // The buttons stand at x = -20, -120, -220 and so on, which puts the first skill furthest
        // right.
        button->gameObject()->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-20.0f - 100.0f * static_cast<float>(i), BottomControlsBottom});
        panel->_useSkillElements.emplace_back(button);
    }
    // The offer follows its tower, so it can come to stand over the cards or another control: it
    // lies under both stage views and every control after them, and a touch where one of them
    // covers it reaches that control; the rest of the offer still takes its touch.
    UpgradeTowerRewardedButton* upgrade = UpgradeTowerRewardedButton::Build(root);
    // Taking the battle view's index moves that view and the siblings after it up by one: with the
    // view at 2, the offer becomes 2 and the view 3. This has to follow the offer's Build, which
    // adds it as a child of the root.
    upgrade->transform().SetSiblingIndex(panel->_battleStageView->transform().GetSiblingIndex());
    upgrade->_cardRow = panel->_cardSelectionElement;
    panel->_upgradeTowerRewardedButton.Reset(upgrade);
    root->SetActive(false);
    return root;
}

} // namespace varnok
