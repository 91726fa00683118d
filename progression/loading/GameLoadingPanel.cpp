/*
 * Shows the launch screen and drives the service start-up behind it. Opening picks the random
 * texts, empties the bar and subscribes to the controller's progress; once open, a routine waits
 * out the delay and calls Initialize on that controller. Progress then comes back through the
 * subscription to the bar. The subscription is made before the start, so early progress is not
 * missed. Closing undoes both halves, the subscription and the wait.
 */
#include "progression/loading/GameLoadingPanel.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkFrameRegistry.h"
#include "core/utils/CollectionExtensions.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"
#include "progression/loading/LoadingPanelLayout.h"
#include "progression/loading/ProgressIndicator.h"
#include "progression/parameters/GameLoadingPanelParams.h"
#include "services/startup/TvkSdkInitializationController.h"

namespace varnok {

using engine::ui::Image;
using engine::ui::Text;
using engine::ui::UITheme;
using engine::ui::Widgets;

namespace {

// Built during static initialisation, it hands Build to the registry under the same name that
// ContextKey and the parameters' FrameKey return.
const TvkFrameRegistration registration("GameLoadingPanel", TvkFrameRegistry::Kind::Panel, 0, &GameLoadingPanel::Build);

} // namespace

void GameLoadingPanel::DoBeforeOpening() {
    TvkPanelBase::DoBeforeOpening();
    _gameLoadingPanelParams = ParametersAs<GameLoadingPanelParams>();

    // Without a configuration (its start failed) the labels stay empty and the tip card hides.
    std::string tip, loadText;
    if (const GameConfiguration* config = GameConfiguration::Instance(); config && config->IsLoaded()) {
        const UiContentConfiguration& content = config->UiContentConfiguration();
        tip = CollectionExtensions::GetRandomElement(content.GameLoadPanelTips);
        loadText = CollectionExtensions::GetRandomElement(content.GameLoadPanelLoadTexts);
    }
    if (Text* t = _tipTextArea.Get()) t->SetText(tip);
    if (Text* t = _loadTextArea.Get()) t->SetText(loadText);
    // An empty tip picked from the configuration hides the card too.
    if (engine::Object* card = _tipCard.Get()) card->SetActive(!tip.empty());

    // The bar is reset before subscribing; the other way round, the tween to zero could replace a
    // value that had just arrived.
    if (ProgressIndicator* bar = _progressIndicator.Get()) bar->ResetProgress();
    // Dropped even when no controller follows, or a reopened panel would go on listening to the
    // earlier one.
    _progressConnection.Disconnect();
    TvkSdkInitializationController* startup =
        _gameLoadingPanelParams ? _gameLoadingPanelParams->PackageInitializationController() : nullptr;
    if (startup) {
        // The callback holds a bare this, so the connection must not outlive the panel; it is a
        // member and is cut at closing.
        _progressConnection =
            startup->InitializationPercentageUpdated.Subscribe([this](float p) { OnInitializationProgressUpdated(p); });
    }
}

void GameLoadingPanel::DoAfterOpening() {
    TvkPanelBase::DoAfterOpening();
    // A wait left from an earlier opening would otherwise run beside the new one and start the
    // services a second time.
    StopStartWait();
    // Two cases end here: the panel got no parameters, or the controller's object is already gone.
    if (!_gameLoadingPanelParams || !_gameLoadingPanelParams->PackageInitializationController()) {
        TvkLogger::LogWarning("GameLoadingPanel was opened without its start-up controller; the services are not started.");
        return;
    }
    _startWait = StartRoutine(StartServicesAfterDelay());
}

engine::Routine GameLoadingPanel::StartServicesAfterDelay() {
    co_await engine::WaitForSeconds(StartDelay);
    // The wait is over; a start-up that ends at once closes this panel from inside the call.
    _startWait.reset();
    // The controller is fetched again because its object may have gone during the wait; the
    // routine then ends without starting anything.
    if (TvkSdkInitializationController* startup =
            _gameLoadingPanelParams ? _gameLoadingPanelParams->PackageInitializationController() : nullptr) {
        // If the panel closes inside this call, StopStartWait finds no id and leaves this still
        // running routine alone. Keep code that uses the panel out of the lines after it.
        startup->Initialize();
    }
}

void GameLoadingPanel::DoBeforeClosing() {
    TvkPanelBase::DoBeforeClosing();
    _progressConnection.Disconnect();
    // Closed within its first second, the panel never starts the services.
    StopStartWait();
}

// Does nothing without a pending wait, so opening and closing can both call it. Clearing the id
// also turns StartWaitRunning false.
void GameLoadingPanel::StopStartWait() {
    if (_startWait) StopRoutine(*_startWait);
    _startWait.reset();
}

void GameLoadingPanel::OnInitializationProgressUpdated(float progressValue) {
    if (ProgressIndicator* bar = _progressIndicator.Get()) bar->UpdateProgress(progressValue);
}

engine::Object* GameLoadingPanel::Build(engine::Object* parent) {
    const UITheme& theme = UITheme::Current();
    Image* backdrop = LoadingPanelLayout::BuildBackdrop(parent, "GameLoadingPanel");
    engine::Object* root = backdrop->gameObject();
    auto* panel = root->AddComponent<GameLoadingPanel>();
    panel->OpeningAnimationType = UITweenAnimations::AnimationTypes::None;
    panel->ClosingAnimationType = UITweenAnimations::AnimationTypes::FadeInOut;
    panel->closingAnimationDuration = 0.3f;

    // The tip card.
    Image* card = Widgets::CreatePanel(root, "TipCard", theme.panel, theme.panelRadius, true);
    card->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 250.0f}, {460.0f, 150.0f});
    card->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.06f), 2.0f);
    Image* pill = Widgets::CreatePanel(card->gameObject(), "TipHeading", theme.accent, 18.0f);
    pill->rectTransform()->Place({0.5f, 1.0f}, {0.0f, 18.0f}, {110.0f, 40.0f});
    Text* heading =
        Widgets::CreateLabel(pill->gameObject(), "Label", LoadingPanelLayout::Current().tipHeading, theme.fontSize * 0.8f,
                             theme.field, true);
    heading->rectTransform()->Stretch();
    Text* tip = Widgets::CreateLabel(card->gameObject(), "TipText", "", theme.fontSize * 0.9f, theme.text);
    tip->rectTransform()->Stretch(28.0f, 16.0f, 28.0f, 30.0f);
    // Tips differ in length, so the text is sized to fit the card.
    tip->SetBestFit(true, 16.0f);
    panel->_tipTextArea.Reset(tip);
    // The whole card is kept, not just its text, so that the heading disappears with it when there
    // is no tip.
    panel->_tipCard.Reset(card->gameObject());

    // The loading line over the bar.
    Text* loadText = Widgets::CreateLabel(root, "LoadText", "", theme.fontSize * 0.85f, theme.mutedText, true);
    loadText->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 166.0f}, {460.0f, 40.0f});
    panel->_loadTextArea.Reset(loadText);

    // The bar: a dark track with a golden fill; it shows progress and takes no touches.
    engine::ui::RectTransform* barRt = Widgets::CreateRect(root, "ProgressBar");
    barRt->Place({0.5f, 0.0f}, {0.0f, 120.0f}, {420.0f, 30.0f});
    // The radius is half the height of 30, which rounds the ends. The fill area's inset of 4
    // leaves a height of 22, hence the fill's radius of 11; change these together.
    Image* track = Widgets::CreatePanel(barRt->gameObject(), "Track", engine::ui::Rgb(0x000000, 0.4f), 15.0f);
    track->rectTransform()->Stretch();
    track->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.12f), 2.0f);
    track->SetRaycastTarget(false);
    engine::ui::RectTransform* fillArea = Widgets::CreateRect(track->gameObject(), "FillArea");
    fillArea->Stretch(4.0f, 4.0f, 4.0f, 4.0f);
    Image* fill = Widgets::CreatePanel(fillArea->gameObject(), "Fill", theme.accent, 11.0f);
    fill->SetRaycastTarget(false);
    auto* slider = barRt->gameObject()->AddComponent<engine::ui::Slider>();
    slider->SetInteractable(false);
    slider->SetFillRect(fill->rectTransform());
    // Progress values go to the slider unscaled, so this range must match what the controller
    // reports.
    slider->SetRange(0.0f, 1.0f);
    slider->SetValueWithoutNotify(0.0f);
    auto* indicator = barRt->gameObject()->AddComponent<ProgressIndicator>();
    // Without this link the indicator ignores new values and reports a fill of 0.
    indicator->_fillBarSlider.Reset(slider);
    panel->_progressIndicator.Reset(indicator);
    return root;
}

} // namespace varnok
