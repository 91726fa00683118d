/*
 * Shows a popup that turns an advertisement result or a cancel tap into one yes-or-no answer for
 * the level. Opening clears the answered flag and installs the result callback; the countdown
 * starts after opening and is redrawn by Update until it runs out or the popup closes. OnAdResult
 * and OnCancel both end in Report, which closes the popup and calls ResultCallback from the
 * parameters. The countdown itself does not report anything.
 */
#include "battle/ui/RevivePopup.h"

#include "battle/popups/RevivePopupParams.h"
#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/ui/BattlePopupCard.h"
#include "core/ui/TvkFrameRegistry.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/RewardedAdButton.h"

namespace varnok {

namespace {
// Constructed during static initialization, which is what makes Build known to the registry under
// this name; no other code here reads the variable.
const TvkFrameRegistration registration("RevivePopup", TvkFrameRegistry::Kind::Popup, 43, &RevivePopup::Build);
} // namespace

// Report tests the result for null before using it.
std::shared_ptr<RevivePopupParams> RevivePopup::Params() const { return ParametersAs<RevivePopupParams>(); }

void RevivePopup::Initialize() {
    TvkPopupBase::Initialize();
    if (engine::ui::Button* cancel = _cancelButton.Get()) _cancelClicked = cancel->Clicked.Subscribe([this] { OnCancel(); });
}

void RevivePopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    // Reset here and not in Initialize, because the same popup can open again and each opening
    // needs its own answer.
    _answered = false;
    if (RewardedAdButton* revive = _reviveButton.Get()) revive->SetResultCallback([this](bool rewarded) { OnAdResult(rewarded); });
}

void RevivePopup::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    // Started after opening, so the time the opening takes is not counted.
    _timer = CountdownSeconds;
    _countdownRunning = true;
}

void RevivePopup::DoBeforeClosing() {
    TvkPopupBase::DoBeforeClosing();
    _countdownRunning = false;
}

void RevivePopup::Update() {
    if (!_countdownRunning) return;
    // Unscaled: the level has paused the game.
    _timer -= engine::Time::UnscaledDeltaTime();
    // Stops before drawing a negative value; the bar and the number keep what the last frame
    // showed.
    if (_timer < 0.0f) {
        _countdownRunning = false;
        return;
    }
    if (engine::ui::Image* fill = _countdownFillImage.Get()) fill->SetFillAmount(_timer / CountdownSeconds);
    // The cast drops the fraction: 9.98 shows as 9 and 0.4 as 0, while the bar at 5 seconds left
    // is filled to 5 / 10 = 0.5.
    if (engine::ui::Text* text = _countdownText.Get()) text->SetText(std::to_string(static_cast<int>(_timer)));
}

void RevivePopup::OnAdResult(bool rewarded) {
    // Tested here as well as in Report, so that a result arriving after a cancel does not count as
    // a used revive chance.
    if (_answered) return;
    if (rewarded) {
        // The chance is recorded before Report, so it is up to date when the level hears the
        // answer.
        if (InGameRewardedAdManager* chances = InGameRewardedAdManager::Instance()) chances->OnRewardedWatchedForRevive();
    }
    Report(rewarded);
}

void RevivePopup::OnCancel() { Report(false); }

void RevivePopup::Report(bool revived) {
    // One answer per opening: a cancel tapped while an advertisement's result is on its way,
    // or a second tap, does not tell the level twice.
    if (_answered) return;
    // Set before Close and the callback, so a call coming back in from either of them is turned
    // away.
    _answered = true;
    // Fetched before Close and held by shared_ptr, so the record outlives whatever closing does
    // with the popup's parameters.
    std::shared_ptr<RevivePopupParams> record = Params();
    Close();
    if (record && record->ResultCallback) record->ResultCallback(revived);
}

engine::Object* RevivePopup::Build(engine::Object* parent) {
    auto* popup = BuildBattlePopup<RevivePopup>(parent, "RevivePopup", {450.0f, 560.0f}, "Revive?", 0.25f);
    engine::Object* root = popup->gameObject();

    MenuLook::Label(root, "Offer", "Your base has fallen!\nWatch an ad to rebuild it.", 26.0f, {0.5f, 1.0f}, {0.0f, -70.0f},
                    {400.0f, 80.0f}, MenuLook::TextColor());
    // The seconds left in a round badge, and under it a bar that drains with them.
    engine::ui::Image* ring = engine::ui::Widgets::CreatePanel(root, "CountdownRing", MenuLook::CardLightColor(), 65.0f);
    ring->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -160.0f}, {130.0f, 130.0f});
    ring->SetRaycastTarget(false);
    engine::ui::Image* track = engine::ui::Widgets::CreatePanel(root, "CountdownTrack", MenuLook::CardLightColor(), 7.0f);
    track->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -300.0f}, {300.0f, 14.0f});
    track->SetRaycastTarget(false);
    engine::ui::Image* fill = engine::ui::Widgets::CreatePanel(track->gameObject(), "CountdownFill", MenuLook::AccentColor(), 7.0f);
    fill->rectTransform()->Stretch();
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    popup->_countdownFillImage.Reset(fill);
    // The starting text matches CountdownSeconds by hand and stands until the first Update of a
    // running countdown, so change the two together.
    popup->_countdownText.Reset(MenuLook::Label(ring->gameObject(), "CountdownText", "10", 56.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                {110.0f, 80.0f}, MenuLook::TextColor()));

    engine::ui::Button* revive = MenuLook::ColorButton(root, "ReviveButton", "\xE2\x96\xB6  Revive", {0.5f, 0.0f}, {0.0f, 140.0f},
                                                       {320.0f, 88.0f}, MenuLook::GoodColor(), 34.0f);
    auto* rewarded = revive->gameObject()->AddComponent<RewardedAdButton>();
    rewarded->SetAdReason("Revive");
    popup->_reviveButton.Reset(rewarded);
    popup->_cancelButton.Reset(MenuLook::ColorButton(root, "CancelButton", "No thanks", {0.5f, 0.0f}, {0.0f, 36.0f}, {240.0f, 72.0f},
                                                     MenuLook::CardLightColor(), 26.0f));
    return root;
}

} // namespace varnok
