/*
 * Connects a daily challenge level to its battle panel. Events from the level switch between the
 * card row and the battle stage and feed the experience bar and level text; the end of a card
 * stage is passed back to the level. The subscriptions share one list, which UnsubscribeFromLevel
 * empties in one call.
 */
#include "battle/ui/DailyChallengeLevelPanel.h"

#include "battle/level/VarnokDailyChallengeLevelBehaviour.h"
#include "battle/ui/ChallengeStartedElement.h"
#include "core/ui/TvkFrameRegistry.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

#include <algorithm>
#include <fmt/format.h>

namespace varnok {

namespace {
// Registers the panel during static initialisation, before any code here is called. The name is
// the same string that ContextKey() returns.
const TvkFrameRegistration registration("DailyChallengeLevelPanel", TvkFrameRegistry::Kind::Panel, 21, &DailyChallengeLevelPanel::Build);
} // namespace

void DailyChallengeLevelPanel::Initialize() {
    BattleLevelPanelBase::Initialize();
    if (ChallengeStartedElement* banner = _challengeStartedElement.Get()) banner->Initialize();
}

float DailyChallengeLevelPanel::Experience() const { return _experienceBar ? _experienceBar->FillAmount() : 0.0f; }

// The banner starts after the base class has done its own work for the opened panel.
void DailyChallengeLevelPanel::DoAfterOpening() {
    BattleLevelPanelBase::DoAfterOpening();
    if (ChallengeStartedElement* banner = _challengeStartedElement.Get()) banner->Play();
}

// Returns false and subscribes to nothing when the level is null or of another type. The reference
// is empty then, so ChallengeLevel() gives null as well.
bool DailyChallengeLevelPanel::SubscribeToLevel(VarnokLevelBehaviour* level) {
    _challengeLevel.Reset(dynamic_cast<VarnokDailyChallengeLevelBehaviour*>(level));
    VarnokDailyChallengeLevelBehaviour* challenge = _challengeLevel.Get();
    if (!challenge) return false;
    _levelConnections += challenge->CardSelectionStageStarted.Subscribe([this] { ShowCardSelectionStage(); });
    // Inside this handler `level` is the number sent with the event and hides the outer pointer. A
    // value of 1.3 fills the bar to 1.
    _levelConnections += challenge->ExperienceUpdated.Subscribe([this](float value, int level) {
        // The bar's range is 0 to 1.
        if (engine::ui::Image* bar = _experienceBar.Get()) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
        if (engine::ui::Text* text = _levelText.Get()) text->SetText(fmt::format("Lvl {}", level));
    });
    _levelConnections += challenge->BattleStageStarted.Subscribe([this] { ShowBattleStage(); });
    return true;
}

void DailyChallengeLevelPanel::UnsubscribeFromLevel() { _levelConnections.DisconnectAll(); }

void DailyChallengeLevelPanel::CompleteCardSelectionStage() {
    if (VarnokDailyChallengeLevelBehaviour* level = _challengeLevel.Get()) level->CompleteCardSelectionStage();
}

engine::Object* DailyChallengeLevelPanel::Build(engine::Object* parent) {
    auto* panel = CreateWithLayout<DailyChallengeLevelPanel>(parent, "DailyChallengeLevelPanel");
    engine::Object* root = panel->gameObject();

    engine::ui::Image* bar = TopBar(root, "ExperienceBar", 70.0f);
    panel->_levelText.Reset(MenuLook::Label(bar->gameObject(), "LevelText", "Lvl 1", 28.0f, {0.5f, 1.0f}, {0.0f, -6.0f},
                                            {280.0f, 32.0f}, MenuLook::TextColor()));
    panel->_experienceBar.Reset(ProgressBar(bar->gameObject(), "Experience", 14.0f, MenuLook::GoodColor()));
    panel->_challengeStartedElement.Reset(
        WaveBannerElement::Create<ChallengeStartedElement>(root, "ChallengeStartedElement", "Challenge Started", "\xE2\x98\x85"));
    // The finished panel is handed over inactive, so building it does not put it on the screen.
    root->SetActive(false);
    return root;
}

} // namespace varnok
