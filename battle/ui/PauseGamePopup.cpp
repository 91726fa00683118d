/*
 * Pauses the battle while the popup is open and offers to resume or quit. Build creates and binds
 * the widgets, and Initialize then connects the two buttons. Opening fills in the world and wave
 * and pauses the time; the matching resume sits in DoAfterClosing and not in a click handler, so
 * it does not depend on which button was pressed.
 */
#include "battle/ui/PauseGamePopup.h"

#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/managers/TimeManager.h"
#include "battle/ui/BattlePopupCard.h"
#include "battle/ui/LevelEndPopupBase.h"
#include "core/ui/TvkFrameRegistry.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/ui/MenuLook.h"

#include <fmt/format.h>

namespace varnok {

namespace {
// Registered under the same name that ContextKey returns.
const TvkFrameRegistration registration("PauseGamePopup", TvkFrameRegistry::Kind::Popup, 42, &PauseGamePopup::Build);
} // namespace

void PauseGamePopup::Initialize() {
    TvkPopupBase::Initialize();
    // Only closes the popup; time starts again through DoAfterClosing. The connections are
    // collected in _clicks, which keeps them for as long as the popup lives.
    if (engine::ui::Button* resume = _resuemLevelButton.Get()) _clicks += resume->Clicked.Subscribe([this] { Close(); });
    if (engine::ui::Button* quit = _quitLevelButton.Get()) _clicks += quit->Clicked.Subscribe([] { LevelEndPopupBase::ReturnToMainMenu(); });
}

void PauseGamePopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    std::string world;
    // Without player data or a selected world the name stays empty.
    if (PlayerDataController* data = PlayerDataController::Instance()) world = data->GetSelectedWorldToPlay().value_or("");
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    // Falls back to wave 1 when no level is running. In wave 3 of "Arctic" the label reads "Arctic
    // - Wave #3".
    const int wave = level ? level->CurrentWaveNumber() : 1;
    if (engine::ui::Text* label = _levelAndWaveText.Get()) label->SetText(fmt::format("{} - Wave #{}", world, wave));
    if (TimeManager* time = TimeManager::Instance()) time->PauseGame();
}

void PauseGamePopup::DoAfterClosing() {
    TvkPopupBase::DoAfterClosing();
    // Pairs with PauseGame in DoBeforeOpening; without it the battle would stay frozen after the
    // popup has gone.
    if (TimeManager* time = TimeManager::Instance()) time->Resume();
}

engine::Object* PauseGamePopup::Build(engine::Object* parent) {
    auto* popup = BuildBattlePopup<PauseGamePopup>(parent, "PauseGamePopup", {440.0f, 420.0f}, "Paused", 0.25f);
    engine::Object* root = popup->gameObject();
    // The label starts blank because its text is written anew at each opening.
    popup->_levelAndWaveText.Reset(MenuLook::Label(root, "LevelAndWave", "", 30.0f, {0.5f, 1.0f}, {0.0f, -90.0f}, {400.0f, 48.0f},
                                                   MenuLook::TextColor()));
    popup->_resuemLevelButton.Reset(MenuLook::ColorButton(root, "ResumeButton", "Resume", {0.5f, 0.0f}, {0.0f, 150.0f},
                                                          {300.0f, 84.0f}, MenuLook::GoodColor(), 32.0f));
    popup->_quitLevelButton.Reset(MenuLook::ColorButton(root, "QuitButton", "Quit", {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 84.0f},
                                                        MenuLook::BadColor(), 32.0f));
    return root;
}

} // namespace varnok
