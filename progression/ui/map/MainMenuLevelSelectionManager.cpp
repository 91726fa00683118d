/*
 * Runs the campaign carousel: it picks the world to show, draws its state and starts the battle.
 * Selection changes go through SetLevel, which keeps the index, the key and the player's saved
 * selection in step and then redraws with UpdateView. The start button checks energy and deck,
 * pays, records the world to play and moves to the loading panel. Build only creates the widgets;
 * Initialize must follow to connect the buttons and fill in the texts.
 */
#include "progression/ui/map/MainMenuLevelSelectionManager.h"

#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/NewLevelUnlockedPopupParams.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/MenuLook.h"
#include "progression/energy/EnergyManager.h"
#include "services/analytics/AnalyticsEvents.h"

#include <algorithm>
#include <fmt/format.h>

namespace varnok {

namespace {

// Null until the configuration is loaded, so callers test the result before they use it.
const LevelConfiguration* Levels() {
    const GameConfiguration* config = GameConfiguration::Instance();
    return config && config->IsLoaded() ? &config->LevelConfiguration() : nullptr;
}

} // namespace

void MainMenuLevelSelectionManager::Initialize() {
    SubscribeButtons();
    InitializeCurrentLevelKey();
    // SetLevel has already redrawn when a level was chosen. This call covers the early return
    // without levels or player data, where the start button has to be switched off.
    UpdateView();
    if (engine::ui::Text* t = _energyRequiredText.Get(); t && Levels()) {
        t->SetText(fmt::format("x{0}", Levels()->RequiredEnergyToStartCampaignLevel));
    }
}

void MainMenuLevelSelectionManager::SubscribeButtons() {
    _buttonConnections.DisconnectAll();
    if (auto* b = _selectPreviousLevelButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnSelectPreviousLevelButtonClicked(); }));
    if (auto* b = _selectNextLevelButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnSelectNextLevelButtonClicked(); }));
    if (auto* b = _startLevelButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnStartLevelButtonClicked(); }));
}

int MainMenuLevelSelectionManager::IndexOf(const std::string& key) const {
    auto it = std::find(_levelKeys.begin(), _levelKeys.end(), key);
    return it == _levelKeys.end() ? -1 : static_cast<int>(it - _levelKeys.begin());
}

// Settles which world is shown first. Without campaign levels or player data it leaves the
// selection as it was.
void MainMenuLevelSelectionManager::InitializeCurrentLevelKey() {
    const LevelConfiguration* levels = Levels();
    PlayerDataController* player = PlayerDataController::Instance();
    _levelKeys = levels ? levels->GetCampaignLevelKeysListInOrder() : std::vector<std::string>{};
    if (_levelKeys.empty() || !player || !player->HasPlayerData()) return;
    _currentlySelectedLevelKey = player->GetSelectedCampaignLevel().value_or(std::string());
    int progress = 0;
    // A saved selection that is locked, or that names no campaign world (empty, removed, the
    // tutorial or the daily challenge), gives way to the last unlocked campaign world.
    if (IndexOf(_currentlySelectedLevelKey) < 0 || !player->TryGetProgressOfLevel(_currentlySelectedLevelKey, progress)) {
        // Walks from the last world to the first and stops at the first unlocked one. With worlds
        // A, B and C, a saved C and progress for A and B only, C fails and B is chosen.
        for (auto it = _levelKeys.rbegin(); it != _levelKeys.rend(); ++it) {
            if (player->TryGetProgressOfLevel(*it, progress)) {
                _currentlySelectedLevelKey = *it;
                break;
            }
        }
    }
    // With nothing unlocked, a saved key that is no campaign world shows the first one.
    const int index = IndexOf(_currentlySelectedLevelKey);
    SetLevel(index < 0 ? 0 : index);
}

// Shows the player's saved selection again, for when it was changed elsewhere. A saved key that is
// not in the campaign list leaves the view alone; the fallback to an unlocked world happens only
// in InitializeCurrentLevelKey.
void MainMenuLevelSelectionManager::RefreshView() {
    PlayerDataController* player = PlayerDataController::Instance();
    if (!player || !player->HasPlayerData()) return;
    const int index = IndexOf(player->GetSelectedCampaignLevel().value_or(std::string()));
    if (index >= 0) SetLevel(index);
}

void MainMenuLevelSelectionManager::SetLevel(int levelKeyIndex) {
    if (levelKeyIndex < 0 || levelKeyIndex >= static_cast<int>(_levelKeys.size())) return;
    _currentlySelectedLevelIndexInKeys = levelKeyIndex;
    _currentlySelectedLevelKey = _levelKeys[static_cast<size_t>(levelKeyIndex)];
    if (PlayerDataController* player = PlayerDataController::Instance(); player && player->HasPlayerData()) {
        // Browsing saves too, even when the world is locked. OnStartLevelButtonClicked reads this
        // saved key to decide what to play.
        player->SetSelectedCampaignLevel(_currentlySelectedLevelKey);
    }
    UpdateView();
}

void MainMenuLevelSelectionManager::OnSelectPreviousLevelButtonClicked() {
    if (_levelKeys.empty()) return;
    int index = _currentlySelectedLevelIndexInKeys - 1;
    // Wraps round: with five worlds, going back from index 0 gives -1 and lands on 4.
    if (index < 0) index = static_cast<int>(_levelKeys.size()) - 1;
    SetLevel(index);
}

void MainMenuLevelSelectionManager::OnSelectNextLevelButtonClicked() {
    if (_levelKeys.empty()) return;
    int index = _currentlySelectedLevelIndexInKeys + 1;
    // Wraps the other way: with five worlds, 4 + 1 gives 5 and returns to 0.
    if (index >= static_cast<int>(_levelKeys.size())) index = 0;
    SetLevel(index);
}

// Redraws everything from the selected key and changes no selection itself, so it can be called at
// any time. The start button is enabled only for an unlocked world that is not held back as coming
// soon.
void MainMenuLevelSelectionManager::UpdateView() {
    const LevelConfiguration* levels = Levels();
    PlayerDataController* player = PlayerDataController::Instance();
    const WorldSpecification* world = levels ? levels->FindWorld(_currentlySelectedLevelKey) : nullptr;
    engine::ui::Button* start = _startLevelButton.Get();
    if (!world || IndexOf(_currentlySelectedLevelKey) < 0) {
        // No campaign world to show.
        if (start) start->SetInteractable(false);
        return;
    }
    const WorldSpecification& w = levels->GetWorldSpecification(_currentlySelectedLevelKey);
    const int waves = w.WaveCount();
    if (auto* t = _selectedLevelText.Get()) t->SetText(w.LevelName);
    std::string waveText = fmt::format("Top Wave: 0/{0}", waves);
    int progress = 0;
    // Having a progress entry is what makes a world unlocked, even when the progress is 0. The
    // entry is looked up by LevelName here and by list key in InitializeCurrentLevelKey, so the
    // two have to match.
    const bool unlocked = player && player->HasPlayerData() && player->TryGetProgressOfLevel(w.LevelName, progress);
    bool startable = unlocked;
    if (unlocked) {
        // Cleared needs progress beyond the wave count: with 50 waves, 50 still reads "Top Wave:
        // 50/50" and 51 reads as cleared.
        waveText = progress > waves ? std::string("<color=green>Cleared!</color=green>") : fmt::format("Top Wave: {0}/{1}", progress, waves);
        if (auto* overlay = _levelIconLockedOverlayImage.Get()) overlay->gameObject()->SetActive(false);
    } else if (auto* overlay = _levelIconLockedOverlayImage.Get()) {
        overlay->gameObject()->SetActive(true);
        // The overlay takes the world's own picture, which its dark tint turns into a dimmed copy
        // over the normal one.
        overlay->SetSprite(w.LevelImage);
    }
    // Worlds with a higher chapter number than "Dungeon" cannot be started, whatever the player's
    // progress. This comes after the unlock check so that it overrides both the text and the
    // button state. If that world is not in the configuration, there is no such limit.
    if (const WorldSpecification* last = levels->FindWorld("Dungeon"); last && w.ChapterNumber > last->ChapterNumber) {
        startable = false;
        waveText = "Coming Soon";
    }
    if (auto* t = _maxReachedWaveCountText.Get()) t->SetText(waveText);
    if (start) start->SetInteractable(startable);
    if (auto* image = _levelIconImage.Get()) image->SetSprite(w.LevelImage);
}

void MainMenuLevelSelectionManager::TryOpenNewLevelPopup() {
    engine::PreferenceStore& store = engine::Preferences::Store();
    if (store.GetInt(NewLevelUnlockedKey, 0) != 1) return;
    // Cleared before the popup opens, so one unlock is offered once. The mark is used up even when
    // there is no UI controller to show the popup.
    store.SetInt(NewLevelUnlockedKey, 0);
    if (TvkUIController* ui = TvkUIController::Instance()) {
        // The popup is given the world selected at this moment, so the selection must be settled
        // before this method is called.
        ui->OpenPopupWithParameters(std::make_shared<NewLevelUnlockedPopupParams>(_currentlySelectedLevelKey));
    }
}

// Both refusals come before any energy is spent, so a refused start costs nothing. Energy is
// tested first: a player short of energy with an empty deck sees only the energy message.
void MainMenuLevelSelectionManager::OnStartLevelButtonClicked() {
    const LevelConfiguration* levels = Levels();
    PlayerDataController* player = PlayerDataController::Instance();
    TvkUIController* ui = TvkUIController::Instance();
    if (!levels || !player || !player->HasPlayerData()) return;
    const int cost = levels->RequiredEnergyToStartCampaignLevel;
    if (EnergyManager::GetEnergyAmount() < cost) {
        if (ui) ui->OpenPopupWithName("PurchaseEnergyPopup");
        MidScreenMessage::Show("Insufficient Energy!", MessageFontSize);
        AnalyticsEvents::Send(AnalyticsEvents::PlayClickedWhileOOE());
        return;
    }
    if (player->GetSelectedDeck().empty()) {
        MidScreenMessage::Show("Add towers to your deck!", MessageFontSize);
        GameTriedToBePlayedWithoutTowerInDeck.Raise();
        return;
    }
    EnergyManager::SpendEnergy(cost);
    // Read after spending, so it reports what is left: 20 energy at a cost of 5 gives 15.
    AnalyticsEvents::Send(AnalyticsEvents::LeftEnergyWhenBattleStarted(EnergyManager::GetEnergyAmount()));
    // The saved selection decides; the key on screen is used only when none is saved.
    const std::string level = player->GetSelectedCampaignLevel().value_or(_currentlySelectedLevelKey);
    player->AddCampaignLevelPlayCount(level);
    player->SetSelectedWorldToPlay(level);
    if (ui) {
        // The play count and the world to play are stored by now, before the panels change.
        ui->CloseCurrentPanel();
        ui->OpenPanelWithName("LevelLoadingPanel");
    }
    PlayLevelButtonClicked.Raise();
}

MainMenuLevelSelectionManager* MainMenuLevelSelectionManager::Build(engine::Object* parent) {
    using engine::ui::Image;
    // The carousel: the world's name, its picture between the two arrows, the best wave and
    // the start button with the energy it costs.
    Image* card = MenuLook::CardPanel(parent, "LevelSelection", {0.5f, 1.0f}, {0.0f, -10.0f}, {470.0f, 440.0f}, MenuLook::CardColor());
    engine::Object* root = card->gameObject();
    // The root stays inactive until the references are set, so the carousel is not active
    // half-built.
    root->SetActive(false);
    auto* manager = root->AddComponent<MainMenuLevelSelectionManager>();
    manager->_selectedLevelText.Reset(MenuLook::Label(root, "LevelName", "", 40.0f, {0.5f, 1.0f}, {0.0f, -14.0f}, {330.0f, 52.0f},
                                                      MenuLook::TextColor()));
    manager->_selectedLevelText->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f), 3.0f);
    Image* frame = engine::ui::Widgets::CreatePanel(root, "LevelFrame", MenuLook::BackdropColor(), 18.0f);
    frame->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -72.0f}, {330.0f, 210.0f});
    frame->SetOutline(MenuLook::AccentColor(), 4.0f);
    frame->SetRaycastTarget(false);
    manager->_levelIconImage.Reset(MenuLook::Picture(frame->gameObject(), "LevelIcon", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {314.0f, 194.0f}));
    Image* overlay = MenuLook::Picture(frame->gameObject(), "LockedOverlay", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {314.0f, 194.0f});
    overlay->SetColor(glm::vec4(0.25f, 0.25f, 0.3f, 0.85f));
    // The lock is a child of the overlay, so UpdateView shows and hides both with one switch.
    MenuLook::Picture(overlay->gameObject(), "Lock", "UI/Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    manager->_levelIconLockedOverlayImage.Reset(overlay);
    manager->_selectPreviousLevelButton.Reset(MenuLook::GlyphButton(root, "PreviousLevelButton", "\xE2\x97\x80", {0.0f, 1.0f},
                                                                    {8.0f, -150.0f}, 56.0f, MenuLook::BlueColor())); // ◀
    manager->_selectNextLevelButton.Reset(MenuLook::GlyphButton(root, "NextLevelButton", "\xE2\x96\xB6", {1.0f, 1.0f}, {-8.0f, -150.0f},
                                                                56.0f, MenuLook::BlueColor())); // ▶
    manager->_maxReachedWaveCountText.Reset(MenuLook::Label(root, "TopWave", "", 30.0f, {0.5f, 1.0f}, {0.0f, -288.0f}, {400.0f, 40.0f},
                                                            MenuLook::AccentColor()));
    // The button's own label is empty because the word, the energy icon and the cost are placed on
    // it as separate children.
    engine::ui::Button* start = MenuLook::ColorButton(root, "StartLevelButton", "", {0.5f, 0.0f}, {0.0f, 14.0f}, {300.0f, 80.0f},
                                                      MenuLook::GoodColor());
    MenuLook::Label(start->gameObject(), "Label", "PLAY", 40.0f, {0.0f, 0.5f}, {34.0f, 0.0f}, {140.0f, 60.0f}, MenuLook::TextColor());
    MenuLook::Picture(start->gameObject(), "EnergyIcon", "Icons/Currencies/Energy", {1.0f, 0.5f}, {-84.0f, 0.0f}, {44.0f, 44.0f});
    manager->_energyRequiredText.Reset(MenuLook::Label(start->gameObject(), "EnergyRequired", "", 30.0f, {1.0f, 0.5f}, {-16.0f, 0.0f},
                                                       {66.0f, 50.0f}, MenuLook::TextColor(), engine::ui::TextAnchor::MiddleLeft));
    manager->_startLevelButton.Reset(start);
    root->SetActive(true);
    return manager;
}

} // namespace varnok
