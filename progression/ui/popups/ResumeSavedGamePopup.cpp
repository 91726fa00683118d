/*
 * Asks whether to go on with an unfinished battle. Continue swaps the current panel for the
 * loading panel and leaves the saved level as it is, while Give Up clears that data; both then
 * close the popup. Build turns off closing by the background, so that a stray tap can't dismiss
 * the question unanswered.
 */
#include "progression/ui/popups/ResumeSavedGamePopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "core/ui/TvkUIController.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/ui/popups/MenuPopupLook.h"

namespace varnok {

namespace {
const TvkFrameRegistration registration("ResumeSavedGamePopup", TvkFrameRegistry::Kind::Popup, 120, &ResumeSavedGamePopup::Build);
}

void ResumeSavedGamePopup::Initialize() {
    TvkPopupBase::Initialize();
    // Without this a repeated Initialize would subscribe each button again, and one click would
    // act twice.
    _buttons.DisconnectAll();
    if (auto* b = _continueLevelButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnContinueLevelButtonClicked(); }));
    if (auto* b = _cancelButtonButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnCancelButtonClicked(); }));
}

void ResumeSavedGamePopup::OnContinueLevelButtonClicked() {
    // The battle loads the saved world and restores the level in progress.
    if (TvkUIController* ui = TvkUIController::Instance()) {
        // The old panel is closed before the loading panel is opened, so that the close can't hit
        // the new one.
        ui->CloseCurrentPanel();
        ui->OpenPanelWithName("LevelLoadingPanel");
    }
    Close();
}

void ResumeSavedGamePopup::OnCancelButtonClicked() {
    // With no player data there is nothing to clear, and the popup just closes.
    if (PlayerDataController* player = PlayerDataController::Instance(); player && player->HasPlayerData()) {
        player->ClearUnfinishedLevelData();
    }
    Close();
}

engine::Object* ResumeSavedGamePopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<ResumeSavedGamePopup>(parent, "ResumeSavedGamePopup", {470.0f, 400.0f}, "Unfinished Battle");
    engine::Object* root = popup->gameObject();
    // Only its two buttons answer it.
    popup->SetUseBackgroundClose(false);
    engine::ui::Text* text = MenuLook::Label(root, "Message", "Your last battle was left unfinished.\nContinue where you stopped?", 26.0f,
                                             {0.5f, 1.0f}, {0.0f, -80.0f}, {400.0f, 140.0f}, MenuLook::TextColor());
    text->SetWrap(true);
    // Centres at 100 and -100 with a width of 190 leave 10 between the two buttons.
    popup->_continueLevelButton.Reset(MenuLook::ColorButton(root, "ContinueLevelButton", "Continue", {0.5f, 0.0f}, {100.0f, 40.0f},
                                                            {190.0f, 84.0f}, MenuLook::GoodColor(), 30.0f));
    popup->_cancelButtonButton.Reset(MenuLook::ColorButton(root, "CancelButton", "Give Up", {0.5f, 0.0f}, {-100.0f, 40.0f},
                                                           {190.0f, 84.0f}, MenuLook::BadColor(), 30.0f));
    return root;
}

} // namespace varnok
