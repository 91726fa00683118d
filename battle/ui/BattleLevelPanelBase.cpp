/*
 * Forms the common part of the battle panels: it wires the controls to the managers and switches
 * between a card stage and a battle stage. Initialize makes the connections that last with the
 * panel, while DoBeforeOpening makes those of one opening, which DoBeforeClosing drops again.
 * ShowCardSelectionStage and ShowBattleStage switch the views; if neither ran during the opening,
 * DoAfterOpening asks the level. A picked card passes through OnBuildingCardSelected or
 * OnBoostCardSelected, and CompleteCardSelectionStage follows once the building is placed or the
 * boost is handled. BuildLayout creates the controls and fills the references to them.
 */
#include "battle/ui/BattleLevelPanelBase.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/cards/CardManager.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/deck/DeckManager.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "battle/ui/BuildUiElement.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/EnemyHealthBar.h"
#include "battle/ui/GameSpeedChangeButton.h"
#include "battle/ui/UseSkillOrderCommandElement.h"
#include "core/logger/TvkLogger.h"
#include "core/sound/SoundController.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/ResourceIndicatorElementBase.h"

namespace varnok {

namespace {

// Each function looks its manager up when it is called, not when the row is set up, so it does not
// matter whether the manager exists at that time. A missing one answers with no tier, a refusal or
// an empty list.
CardRowSources BattleCardSources() {
    CardRowSources s;
    s.TierOfCard = [](const CardId& id) {
        DeckManager* deck = DeckManager::Instance();
        return deck ? deck->GetTierOfCard(id) : ItemTier::None;
    };
    s.CanRefreshCardsWithCurrency = [] {
        CardManager* cards = CardManager::Instance();
        return cards && cards->CanRefreshCardsWithCurrency();
    };
    s.CanRefreshCardsWithRewardedAd = [] {
        CardManager* cards = CardManager::Instance();
        return cards && cards->CanRefreshCardsWithRewardedAd();
    };
    s.RefreshCardsWithCurrency = [] {
        CardManager* cards = CardManager::Instance();
        return cards ? cards->RefreshCardsWithCurrency() : std::vector<CardId>{};
    };
    s.RefreshCards = [] {
        CardManager* cards = CardManager::Instance();
        return cards ? cards->RefreshCards() : std::vector<CardId>{};
    };
    return s;
}

// The order matters: the value may only be read once it is known to exist. OnBoostCardSelected
// uses the answer to tell a stat boost from one that works directly.
bool IsValidStat(const StatId& stat) { return stat.Value().has_value() && !stat.Value()->empty() && !stat.IsInvalid(); }

} // namespace

// Must run once per panel: connections are added, not replaced, and a second run would handle one
// pick twice.
void BattleLevelPanelBase::Initialize() {
    TvkPanelBase::Initialize();
    if (varnok::BuildUiElement* build = _buildUiElement.Get()) build->Initialize();
    if (UseSkillOrderCommandElement* targeting = _useSkillOrderCommandElement.Get()) {
        targeting->Initialize();
        _elementConnections += targeting->SkillUsed.Subscribe([this](const SkillId&) { OnSkillTargetingEnded(); });
        _elementConnections += targeting->SkillUseCancelled.Subscribe([this] { OnSkillTargetingEnded(); });
    }
    if (CardSelectionElement* row = _cardSelectionElement.Get()) {
        row->SetSources(BattleCardSources());
        row->Initialize();
        _elementConnections += row->BuildingCardSelected.Subscribe([this](const BuildingId& id) { OnBuildingCardSelected(id); });
        _elementConnections += row->BoostCardSelected.Subscribe([this](const CardId& id) { OnBoostCardSelected(id); });
    }
    if (engine::ui::Button* back = _returnToBaseButton.Get()) {
        _elementConnections += back->Clicked.Subscribe([] {
            // Looked up at the click, because the base may be gone by then; without a base or a
            // camera the button does nothing.
            BaseBuildingBehaviour* base = BaseBuildingBehaviour::Standing();
            CameraManager* camera = CameraManager::Instance();
            if (base && camera) camera->FocusCameraTo(&base->transform(), 0.0f, true);
        });
    }
    if (engine::ui::Button* pause = _pauseButton.Get()) {
        _elementConnections += pause->Clicked.Subscribe([] {
            if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("PauseGamePopup");
        });
    }
}

void BattleLevelPanelBase::DoBeforeOpening() {
    TvkPanelBase::DoBeforeOpening();
    // Both stage views start hidden, and the flag below records whether a stage call shows one
    // before DoAfterOpening looks.
    if (engine::Object* view = _cardSelectionStageView.Get()) view->SetActive(false);
    if (engine::Object* view = _battleStageView.Get()) view->SetActive(false);
    _stageSeen = false;
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    if (!SubscribeToLevel(level)) {
        // Shown over a level it cannot follow: it stays up with its counters and buttons
        // rather than failing the opening.
        TvkLogger::LogError(ContextKey() + " was opened over a level it does not serve: " +
                            (level ? level->LevelName() : std::string("no level")));
    }
    SubscribeToBuildingManager();
    _openConnections += GoldBehaviour::CollectedAt.Subscribe([this](glm::vec3 position, int value) {
        // A piece that lands once the level has ended is not paid (its tally has stopped), so
        // the counter, which then shows what the player has, does not count it either.
        const VarnokLevelBehaviour* running = LevelManager::RunningLevel();
        if (running && running->IsCompleted()) return;
        if (CoinIndicatorElement* coins = _coinIndicatorElement.Get()) coins->SpawnCollectibleImageAt(position, value);
    });
    if (GameSpeedChangeButton* speed = _gameSpeedChangeButton.Get()) speed->UpdateView();
}

void BattleLevelPanelBase::DoAfterOpening() {
    TvkPanelBase::DoAfterOpening();
    if (UseSkillOrderCommandElement* targeting = _useSkillOrderCommandElement.Get()) targeting->DoAfterOpeningLevelPanel();
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    // Catches a stage that began before the level was subscribed to, when its signal could not
    // reach the panel. For a completed level neither stage is brought up.
    if (!_stageSeen && level && !level->IsCompleted()) CatchUpWithLevel(*level);
}

void BattleLevelPanelBase::CatchUpWithLevel(VarnokLevelBehaviour& level) {
    // The daily challenge's enemies keep coming through its card stages, so the stage is asked.
    if (level.InCardSelectionStage()) ShowCardSelectionStage();
    else ShowBattleStage();
}

void BattleLevelPanelBase::OnSkillTargetingEnded() {
    if (UseSkillOrderCommandElement* targeting = _useSkillOrderCommandElement.Get()) targeting->Close();
}

void BattleLevelPanelBase::SubscribeToBuildingManager() {
    BuildingManager* buildings = BuildingManager::Instance();
    if (!buildings) return;
    // The handler ignores the object it is given and asks the manager what is at hand now. With a
    // buildable at hand the build controls show and the cards are closed; with none it is the
    // other way round.
    _openConnections += buildings->NewBuildableSet.Subscribe([this](BuildableObjectBehaviour*) {
        BuildingManager* b = BuildingManager::Instance();
        const bool atHand = b && b->HasBuildableAtHand();
        if (varnok::BuildUiElement* build = _buildUiElement.Get()) build->ToggleElement(atHand);
        if (CardSelectionElement* row = _cardSelectionElement.Get()) {
            if (atHand) row->CloseCards();
            else row->OpenCards();
        }
    });
    // A building card ends the stage here, not at the pick, since the player still has to place
    // it.
    _openConnections += buildings->BuildingPlacementCompleted.Subscribe([this](BuildableObjectBehaviour*) { CompleteCardSelectionStage(); });
    _openConnections += buildings->PlacingCancelled.Subscribe([this] {
        if (CardSelectionElement* row = _cardSelectionElement.Get()) row->OpenCards();
    });
}

void BattleLevelPanelBase::DoBeforeClosing() {
    TvkPanelBase::DoBeforeClosing();
    // Connections go first, so that what the following calls set off no longer reaches the
    // handlers of this opening. The ones from Initialize stay for the next opening.
    UnsubscribeFromLevel();
    _openConnections.DisconnectAll();
    if (varnok::BuildUiElement* build = _buildUiElement.Get()) build->ToggleElement(false);
    if (UseSkillOrderCommandElement* targeting = _useSkillOrderCommandElement.Get()) {
        targeting->Close();
        targeting->OnLevelPanelClosed();
    }
    if (CardSelectionElement* row = _cardSelectionElement.Get()) row->ToggleButtonsSubscription(false);
    // Leaving a battle through its panel gives it up: it is not offered for resuming.
    if (PlayerDataController* data = PlayerDataController::Instance()) data->ClearUnfinishedLevelData();
}

void BattleLevelPanelBase::ShowCardSelectionStage() {
    // Tells DoAfterOpening that a stage is up; otherwise it would show the stage again and set the
    // cards up twice.
    _stageSeen = true;
    OnStageShown(true);
    if (engine::Object* view = _battleStageView.Get()) view->SetActive(false);
    // Targeting left open from the battle would stay over the cards, as it is not part of the
    // battle view hidden above.
    if (UseSkillOrderCommandElement* targeting = _useSkillOrderCommandElement.Get()) targeting->Close();
    if (engine::Object* view = _cardSelectionStageView.Get()) view->SetActive(true);
    CardSelectionElement* row = _cardSelectionElement.Get();
    CardManager* cards = CardManager::Instance();
    if (!row || !cards) return;
    // The cards are set before the row opens, or it would open with those it held before.
    row->SetupCards(cards->GetWaveStartCards());
    row->OpenCards();
}

void BattleLevelPanelBase::ShowBattleStage() {
    _stageSeen = true;
    OnStageShown(false);
    // The row lies inside the card view, so it is closed while that view is still active.
    if (CardSelectionElement* row = _cardSelectionElement.Get()) row->CloseCards();
    if (engine::Object* view = _cardSelectionStageView.Get()) view->SetActive(false);
    if (engine::Object* view = _battleStageView.Get()) view->SetActive(true);
}

void BattleLevelPanelBase::OnBuildingCardSelected(const BuildingId& buildingId) {
    // The stage goes on after this: it ends when the building is placed, and a cancelled placement
    // opens the row again.
    if (BuildingManager* buildings = BuildingManager::Instance()) buildings->CreateBuildable(buildingId);
    if (CardSelectionElement* row = _cardSelectionElement.Get()) row->CloseCards();
}

void BattleLevelPanelBase::OnBoostCardSelected(const CardId& cardId) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    const BoostId& boost = config.CardConfiguration().GetBoostIdOfCard(cardId);
    const auto [stat, value] = config.BoostConfiguration().GetProvidedStatsBy(boost);
    // Three cases: a boost with a valid stat adds its value and registers the card, the repair
    // boost works on the standing base, and anything else changes nothing. The stage is completed
    // in all three.
    if (IsValidStat(stat)) {
        if (BattleStatsController* stats = BattleStatsController::Instance()) stats->AddBonusStatValue(stat, value);
        if (CardManager* cards = CardManager::Instance()) cards->RegisterBoostCard(cardId);
        if (PlaysBoostSound()) {
            if (SoundController* sound = SoundController::Instance()) sound->PlayTowerUpgradeSound();
        }
    } else if (boost == BoostId::RepairBaseBy100HpBoost) {
        if (BaseBuildingBehaviour* base = BaseBuildingBehaviour::Standing()) base->FullHeal();
    }
    // The row closes before the level goes on: a pick that follows at once opens it again.
    if (CardSelectionElement* row = _cardSelectionElement.Get()) row->CloseCards();
    CompleteCardSelectionStage();
}

engine::Object* BattleLevelPanelBase::CreateRoot(engine::Object* parent, const std::string& name) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, name);
    rt->Stretch();
    return rt->gameObject();
}

engine::ui::Image* BattleLevelPanelBase::TopBar(engine::Object* root, const std::string& name, float height) {
    engine::ui::Image* bar = MenuLook::CardPanel(root, name, {0.5f, 1.0f}, {0.0f, -84.0f}, {300.0f, height},
                                                 glm::vec4(0.05f, 0.07f, 0.12f, 0.78f));
    // The bar lies over the battlefield, so touches have to pass through it.
    bar->SetRaycastTarget(false);
    return bar;
}

engine::ui::Image* BattleLevelPanelBase::ProgressBar(engine::Object* bar, const std::string& name, float height, const glm::vec4& color) {
    // Half the height rounds the ends fully: a bar 12 high gets a radius of 6. The fill gets the
    // same radius and lies over the whole track.
    const float radius = height / 2.0f;
    engine::ui::Image* track = engine::ui::Widgets::CreatePanel(bar, name + "Track", glm::vec4(0.0f, 0.0f, 0.0f, 0.5f), radius);
    track->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 10.0f}, {250.0f, height});
    track->SetRaycastTarget(false);
    engine::ui::Image* fill = engine::ui::Widgets::CreatePanel(track->gameObject(), name, color, radius);
    fill->rectTransform()->Stretch();
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    // The caller gets the fill, not the track, since progress is shown by its fill amount, from 0
    // for empty to 1 for full.
    return fill;
}

engine::Object* BattleLevelPanelBase::BuildLayout(BattleLevelPanelBase& panel, engine::Object* root) {
    // The health bars lie lowest, under every control.
    engine::ui::RectTransform* bars = engine::ui::Widgets::CreateRect(root, "EnemyHealthBars");
    bars->Stretch();
    EnemyHealthBar::Build(bars->gameObject());

    // Later children lie over earlier ones, so the order of creation is the order of layers.
    engine::ui::RectTransform* battleView = engine::ui::Widgets::CreateRect(root, "BattleStageView");
    battleView->Stretch();
    engine::ui::RectTransform* cardView = engine::ui::Widgets::CreateRect(root, "CardSelectionStageView");
    cardView->Stretch();
    panel._battleStageView.Reset(battleView->gameObject());
    panel._cardSelectionStageView.Reset(cardView->gameObject());

    panel._buildUiElement.Reset(BuildUiElement::Build(root));
    panel._useSkillOrderCommandElement.Reset(UseSkillOrderCommandElement::Build(root));
    // The card row hangs in the card view and disappears with it. The build and targeting elements
    // hang in the root, so hiding a stage view does not hide them and they are closed on their
    // own.
    panel._cardSelectionElement.Reset(CardSelectionElement::Build(cardView->gameObject()));

    auto* coins = ResourceIndicatorElementBase::Create<CoinIndicatorElement>(root, "CoinIndicator", {168.0f, 54.0f});
    // From 26 the coins reach to 194, and the gems start at 218, which leaves a gap of 24.
    coins->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.0f, 1.0f}, {26.0f, -18.0f}, {168.0f, 54.0f});
    auto* gems = ResourceIndicatorElementBase::Create<GemIndicatorElement>(root, "GemIndicator", {140.0f, 54.0f});
    gems->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.0f, 1.0f}, {218.0f, -18.0f}, {140.0f, 54.0f});
    panel._coinIndicatorElement.Reset(coins);
    panel._gemIndicatorElement.Reset(gems);

    panel._pauseButton.Reset(MenuLook::GlyphButton(root, "PauseButton", "\xE2\x96\xAE\xE2\x96\xAE", {1.0f, 1.0f}, {-18.0f, -16.0f}, 60.0f,
                                                   MenuLook::CardLightColor())); // ▮▮
    panel._gameSpeedChangeButton.Reset(GameSpeedChangeButton::Build(root));
    // Part of the battle view, so the button is gone during the card stage.
    panel._returnToBaseButton.Reset(MenuLook::GlyphButton(battleView->gameObject(), "ReturnToBaseButton", "\xE2\x8C\x82", {0.0f, 0.0f},
                                                          {20.0f, BottomControlsBottom}, 72.0f, MenuLook::CardLightColor())); // ⌂
    panel.OpeningAnimationType = panel.ClosingAnimationType = UITweenAnimations::AnimationTypes::FadeInOut;
    panel.openingAnimationDuration = panel.closingAnimationDuration = 0.25f;
    return root;
}

} // namespace varnok
