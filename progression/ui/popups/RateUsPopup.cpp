/*
 * Builds the rating request, runs its row of hopping stars and reports to analytics how the player
 * answered. The review is requested before the popup opens and started by the Rate button, while
 * Later reports the refusal and closes. The stars begin to hop once the popup has opened and are
 * stopped and put back at rest after it has closed.
 */
#include "progression/ui/popups/RateUsPopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/popups/RateUsStarBehaviour.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/inappreview/TvkInAppReviewController.h"

namespace varnok {

namespace {
const TvkFrameRegistration registration("RateUsPopup", TvkFrameRegistry::Kind::Popup, 122, &RateUsPopup::Build);

// The stars' resting heights above their line: an arch.
constexpr float StarHeights[] = {22.0f, 40.0f, 54.0f, 40.0f, 22.0f};
constexpr float StarSize = 64.0f;
// Stars 64 wide set 74 apart leave 10 between neighbours.
constexpr float StarSpacing = 74.0f;
} // namespace

void RateUsPopup::Initialize() {
    TvkPopupBase::Initialize();
    // Dropping the old subscriptions first keeps a second Initialize from making one click run a
    // handler twice.
    _buttons.DisconnectAll();
    if (auto* b = _continueToReviewButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnContinueToReviewButtonClicked(); }));
    if (auto* b = _cancelButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnCancelButtonClicked(); }));
}

void RateUsPopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    // Requested this early so that the review can be ready by the time the button starts it.
    if (TvkInAppReviewController* review = TvkInAppReviewController::Instance()) review->RequestInAppReview();
}

void RateUsPopup::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    ToggleStarsAnimation(true);
    AnalyticsEvents::Send(AnalyticsEvents::RateUsOffered());
}

void RateUsPopup::OnContinueToReviewButtonClicked() {
    if (TvkInAppReviewController* review = TvkInAppReviewController::Instance()) review->StartInAppReview(nullptr);
    AnalyticsEvents::Send(AnalyticsEvents::RateUsAccepted());
}

void RateUsPopup::OnCancelButtonClicked() {
    AnalyticsEvents::Send(AnalyticsEvents::RateUsRejected());
    Close();
}

void RateUsPopup::DoAfterClosing() {
    TvkPopupBase::DoAfterClosing();
    ToggleStarsAnimation(false);
}

void RateUsPopup::ToggleStarsAnimation(bool isEnabled) {
    for (const auto& ref : _stars) {
        // A star whose object is gone is skipped.
        if (RateUsStarBehaviour* star = ref.Get()) star->ToggleAnimation(isEnabled);
    }
}

engine::Object* RateUsPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<RateUsPopup>(parent, "RateUsPopup", {480.0f, 500.0f}, "Rate Us");
    engine::Object* root = popup->gameObject();
    // The row of stars; each rests at its height above the row's line.
    engine::ui::RectTransform* row = engine::ui::Widgets::CreateRect(root, "Stars");
    row->Place({0.5f, 1.0f}, {0.0f, -200.0f}, {StarSpacing * 5.0f, 10.0f});
    // The count must match the entries of StarHeights, which is indexed by it.
    for (int i = 0; i < 5; ++i) {
        engine::ui::Image* star = engine::ui::Widgets::CreatePanel(row->gameObject(), "Star", engine::ui::Rgb(0xFFC83D), 0.0f);
        // Taking 2 from the index centres the row: star 0 lands at x = -148 and height 22, star 2
        // at 0 and 54, star 4 at 148 and 22.
        star->rectTransform()->Place({0.5f, 0.0f}, {(static_cast<float>(i) - 2.0f) * StarSpacing, StarHeights[i]}, glm::vec2(StarSize));
        star->SetIcon("\xE2\x98\x85", 1.0f); // ★
        star->SetRaycastTarget(false);
        // Added after Place, because the behaviour's Awake takes the star's current height as its
        // resting one; a star placed later could hop to and from the wrong height.
        auto* behaviour = star->gameObject()->AddComponent<RateUsStarBehaviour>();
        behaviour->_selfRectTransform.Reset(star->rectTransform());
        popup->_stars.emplace_back(behaviour);
    }
    engine::ui::Text* text = MenuLook::Label(root, "Message", "Enjoying Varnok?\nTell us with a rating in the store!", 26.0f,
                                             {0.5f, 1.0f}, {0.0f, -230.0f}, {420.0f, 100.0f}, MenuLook::TextColor());
    text->SetWrap(true);
    popup->_continueToReviewButton.Reset(MenuLook::ColorButton(root, "ContinueToReviewButton", "Rate", {0.5f, 0.0f}, {100.0f, 40.0f},
                                                               {190.0f, 84.0f}, MenuLook::GoodColor(), 30.0f));
    popup->_cancelButton.Reset(MenuLook::ColorButton(root, "CancelButton", "Later", {0.5f, 0.0f}, {-100.0f, 40.0f}, {190.0f, 84.0f},
                                                     MenuLook::BlueColor(), 30.0f));
    return root;
}

} // namespace varnok
