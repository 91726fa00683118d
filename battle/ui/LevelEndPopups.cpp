/*
 * Registers the victory and defeat popups and supplies what differs between them: the parameter
 * type, the ribbon colour and, after a victory, a possible request for a rating. The rest of their
 * course comes from LevelEndPopupBase.
 */
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/popups/LevelEndPopupParams.h"
#include "battle/ui/BattlePopupCard.h"
#include "battle/ui/DefeatPopup.h"
#include "battle/ui/VictoryPopup.h"
#include "core/ui/TvkFrameRegistry.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "progression/ui/MenuLook.h"
#include "services/inappreview/TvkInAppReviewController.h"

namespace varnok {

namespace {
// These constants register the builders during static initialisation, so the popups can be opened
// by name.
const TvkFrameRegistration victory("VictoryPopup", TvkFrameRegistry::Kind::Popup, 40, &VictoryPopup::Build);
const TvkFrameRegistration defeat("DefeatPopup", TvkFrameRegistry::Kind::Popup, 41, &DefeatPopup::Build);
} // namespace

std::shared_ptr<LevelEndPopupParams> VictoryPopup::TakeRecord() const { return ParametersAs<VictoryPopupParams>(); }
std::shared_ptr<LevelEndPopupParams> DefeatPopup::TakeRecord() const { return ParametersAs<DefeatPopupParams>(); }

void VictoryPopup::DoAfterOpening() {
    // The base call comes first, so the count is already under way when the rating popup is
    // opened.
    LevelEndPopupBase::DoAfterOpening();
    TvkInAppReviewController* review = TvkInAppReviewController::Instance();
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    // The null checks must stay in front, as the later terms use both pointers. The request is
    // made only for the level named "Arctic".
    if (review && level && review->CheckIfCanBeAutoAskedToReview() && level->LevelName() == "Arctic") {
        if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("RateUsPopup");
    }
}

engine::Object* VictoryPopup::Build(engine::Object* parent) {
    // The card's title is left blank because DoBeforeOpening writes the level name and outcome
    // there.
    auto* popup = BuildBattlePopup<VictoryPopup>(parent, "VictoryPopup", {470.0f, 700.0f}, "", PopDuration);
    BuildLayout(*popup, popup->gameObject(), MenuLook::GoodColor());
    return popup->gameObject();
}

engine::Object* DefeatPopup::Build(engine::Object* parent) {
    auto* popup = BuildBattlePopup<DefeatPopup>(parent, "DefeatPopup", {470.0f, 700.0f}, "", PopDuration);
    BuildLayout(*popup, popup->gameObject(), MenuLook::BadColor());
    return popup->gameObject();
}

} // namespace varnok
