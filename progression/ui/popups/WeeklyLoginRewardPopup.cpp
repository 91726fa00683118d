/*
 * Shows a week of login rewards as seven day buttons, a message that depends on whether any of
 * them can be claimed, and a running countdown to the next day. Build creates the day buttons, and
 * Initialize then loads their rewards once the configuration is there. Each opening refreshes the
 * claim state of the days, the message and the countdown, while Update keeps only the countdown
 * going. Claiming itself is done by the day buttons, not here.
 */
#include "progression/ui/popups/WeeklyLoginRewardPopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "core/utils/TimeHelper.h"
#include "data/config/GameConfiguration.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/quests/QuestManager.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/widgets/CentredGridLayoutGroup.h"
#include "progression/ui/popups/WeeklyRewardButton.h"

#include <fmt/format.h>

namespace varnok {

namespace {
const TvkFrameRegistration registration("WeeklyLoginRewardPopup", TvkFrameRegistry::Kind::Popup, 124, &WeeklyLoginRewardPopup::Build);
}

void WeeklyLoginRewardPopup::Initialize() {
    TvkPopupBase::Initialize();
    // Connected before the configuration check below, so the popup can still be closed when the
    // days stay blank.
    if (auto* b = _closeButton.Get()) _closeConnection = b->Clicked.Subscribe([this] { Close(); });
    // Without the configuration (a start-up that could not read it) the days stay blank.
    const GameConfiguration* config = GameConfiguration::Instance();
    // The check also protects the day buttons, whose Initialize uses the configuration without
    // testing it for null.
    if (!config || !config->IsLoaded()) return;
    for (const auto& ref : _timelyRewardButtons) {
        if (WeeklyRewardButton* day = ref.Get()) day->Initialize();
    }
}

void WeeklyLoginRewardPopup::DoBeforeOpening() {
    // The days show their state anew at every opening: the login rules start after the menu
    // is built, and a day can pass while the game stays open.
    for (const auto& ref : _timelyRewardButtons) {
        // A day without a reward was never initialized, so it is left blank instead of being given
        // a claim state.
        if (WeeklyRewardButton* day = ref.Get(); day && day->Reward()) day->UpdateClaimStatusView();
    }
    UpdateViewBasedOnStatus();
    TvkPopupBase::DoBeforeOpening();
    UpdateRemainingTime();
}

// One claimable day is enough for the invitation to tap. Without a quest manager no day counts as
// claimable, and the come-back message is shown.
void WeeklyLoginRewardPopup::UpdateViewBasedOnStatus() {
    QuestManager* quests = QuestManager::Instance();
    bool any = false;
    for (const auto& ref : _timelyRewardButtons) {
        if (WeeklyRewardButton* day = ref.Get(); day && quests && quests->CanClaimWeeklyLoginQuestDay(day->DayNumber())) any = true;
    }
    if (engine::ui::Text* t = _messageText.Get()) t->SetText(any ? CanClaimMessage : ComeBackMessage);
}

// Runs on every Update as well as at opening. If the quest manager is missing, the text keeps its
// last value.
void WeeklyLoginRewardPopup::UpdateRemainingTime() {
    QuestManager* quests = QuestManager::Instance();
    engine::ui::Text* t = _remainingTimeText.Get();
    if (!quests || !t) return;
    t->SetText(FormatRemainingTime(quests->GetRemainingTimeToNextWeeklyQuest()));
}

std::string WeeklyLoginRewardPopup::FormatRemainingTime(std::chrono::seconds remaining) {
    return TimeHelper::FormatHoursMinutesSeconds(remaining);
}

// Searches by the number each day carries, not by position, so callers pass 1 to 7 and not an
// index from 0. The result is null when no day matches.
WeeklyRewardButton* WeeklyLoginRewardPopup::Day(int dayNumber) const {
    for (const auto& ref : _timelyRewardButtons) {
        if (WeeklyRewardButton* day = ref.Get(); day && day->DayNumber() == dayNumber) return day;
    }
    return nullptr;
}

engine::Object* WeeklyLoginRewardPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<WeeklyLoginRewardPopup>(parent, "WeeklyLoginRewardPopup", {500.0f, 640.0f}, "Weekly Login");
    engine::Object* root = popup->gameObject();
    popup->_closeButton.Reset(MenuLook::CloseButton(root));
    popup->_messageText.Reset(MenuLook::Label(root, "Message", "", 26.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {440.0f, 40.0f}, MenuLook::TextColor()));
    MenuLook::Label(root, "NextDay", "Next day in", 20.0f, {0.5f, 1.0f}, {0.0f, -114.0f}, {440.0f, 28.0f}, MenuLook::MutedColor());
    popup->_remainingTimeText.Reset(
        MenuLook::Label(root, "RemainingTime", "", 30.0f, {0.5f, 1.0f}, {0.0f, -140.0f}, {440.0f, 40.0f}, MenuLook::AccentColor()));
    // Days 1 to 4 on the first row, 5 to 7 centred under them.
    engine::ui::RectTransform* grid = engine::ui::Widgets::CreateRect(root, "Days");
    // The area just holds the grid: four cells of 104 with three gaps of 10 take 446 of the 460
    // width, and two rows of 150 with a gap of 20 take 320 of the 330 height. A larger cell or gap
    // needs a larger area.
    grid->Place({0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 330.0f});
    auto* layout = grid->gameObject()->AddComponent<CentredGridLayoutGroup>();
    layout->cellSize = {104.0f, 150.0f};
    layout->spacing = {10.0f, 20.0f};
    layout->constraintCount = 4;
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    // The number given here is the one the button later uses for its reward lookup, its claim
    // checks and its label, so counting has to start at 1.
    for (int day = 1; day <= 7; ++day) popup->_timelyRewardButtons.emplace_back(WeeklyRewardButton::Build(grid->gameObject(), day));
    return root;
}

} // namespace varnok
