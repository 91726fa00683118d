/*
 * Builds the UI tree and decides which frame shows. The template lays out the panel layer, the
 * popup layer and the crossfade, then fills the layers with the registered frames; OnInitialize
 * collects those frames and hides them. An open request is resolved to a frame by key, then opened
 * or queued. The controller learns that a frame has ended through its Closed event, and there it
 * updates the current frame and takes the next request. Frames are held by references that turn
 * null when the frame is destroyed.
 */
#include "core/ui/TvkUIController.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/CrossfadeBehaviour.h"
#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkPopupBase.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {

const engine::TemplateRegistration registration("TvkUIController", [](engine::Object* parent) {
    TvkUIController* controller = TvkUIController::BuildSkeleton(parent);
    // The registry is read when the template is built, not when it is registered, so static
    // initialization order between source files does not matter.
    TvkUIController::AddFrames(*controller, TvkFrameRegistry::Entries());
    return controller->gameObject();
});

} // namespace

TvkUIController* TvkUIController::BuildSkeleton(engine::Object* parent) {
    using engine::ui::Widgets;
    engine::ui::RectTransform* rt = Widgets::CreateRect(parent, "TvkUIController");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    root->AddComponent<engine::ui::Canvas>();
    auto* controller = root->AddComponent<TvkUIController>();
    controller->_mainCanvasRectTransform.Reset(rt);

    engine::ui::RectTransform* panels = Widgets::CreateRect(root, "Panels");
    panels->Stretch();
    controller->_panelLayer.Reset(panels->gameObject());
    engine::ui::RectTransform* popups = Widgets::CreateRect(root, "PopupManager");
    popups->Stretch();
    controller->_popupManager.Reset(popups->gameObject());

    engine::ui::Image* blocker =
        Widgets::CreateBlocker(popups->gameObject(), "PopupBackgroundBlocker", engine::ui::UITheme::Current().blocker);
    auto* button = blocker->gameObject()->AddComponent<engine::ui::Button>();
    // The dimmed background does not change its look when pressed.
    button->SetTargetGraphic(nullptr);
    controller->popupBackgroundBlocker.Reset(button);
    blocker->gameObject()->SetActive(false);

    // Created after both layers, so it is the last sibling and covers panels and popups alike.
    engine::ui::Image* black = Widgets::CreateBlocker(root, "Crossfade", {0.0f, 0.0f, 0.0f, 0.0f});
    auto* fade = black->gameObject()->AddComponent<CrossfadeBehaviour>();
    fade->blackenImage.Reset(black);
    black->gameObject()->SetActive(false);
    return controller;
}

void TvkUIController::AddFrames(TvkUIController& controller, const std::vector<TvkFrameRegistry::Entry>& entries) {
    for (const auto& e : entries) {
        engine::Object* layer = e.kind == TvkFrameRegistry::Kind::Panel ? controller._panelLayer.Get() : controller._popupManager.Get();
        // An entry without a builder is skipped silently, while a builder that returns null stops
        // the build with an exception.
        if (!layer || !e.builder) continue;
        engine::Object* frame = e.builder(layer);
        if (!frame) throw std::runtime_error("The frame \"" + e.name + "\" built nothing.");
        if (frame->Parent() != layer) frame->transform().SetParent(&layer->transform(), false);
    }
}

void TvkUIController::OnInitialize() {
    // The crossfade object is inactive from the start, so the search has to include inactive
    // objects.
    auto fades = gameObject()->GetComponentsInChildren<CrossfadeBehaviour>(true);
    if (fades.size() == 1) {
        _crossFadeObject.Reset(fades.front());
        _crossfadeConnection = fades.front()->Toggled.Subscribe([this](bool on) { CrossfadeToggled.Raise(on); });
    } else if (fades.empty()) {
        TvkLogger::LogError("There is no crossfade object on the UI Controller. One crossfade object is needed.");
    } else {
        TvkLogger::LogError("There are more than one crossfade object on the UI Controller. Only one crossfade object is needed.");
    }

    _panels.clear();
    // The lists are filled only here, so a frame added to the tree later is not found by its key.
    for (TvkPanelBase* p : gameObject()->GetComponentsInChildren<TvkPanelBase>(true)) _panels.emplace_back(p);
    for (auto& p : _panels) {
        p->Initialize();
        p->gameObject()->SetActive(false);
    }
    _popups.clear();
    for (TvkPopupBase* p : gameObject()->GetComponentsInChildren<TvkPopupBase>(true)) _popups.emplace_back(p);
    for (auto& p : _popups) {
        p->Initialize();
        p->gameObject()->SetActive(false);
    }
    if (engine::ui::Button* blocker = popupBackgroundBlocker.Get()) {
        _blockerConnection = blocker->Clicked.Subscribe([this] { OnBlockerClicked(); });
    }
}

void TvkUIController::OnDestroy() {
    _crossfadeConnection.Disconnect();
    _blockerConnection.Disconnect();
}

void TvkUIController::OpenPanelWithName(const std::string& key) { TryToOpenPanel(key, nullptr); }
void TvkUIController::OpenPanelWithParameters(std::shared_ptr<TvkFrameParameterBase> record) { TryToOpenPanel("", std::move(record)); }
void TvkUIController::OpenPopupWithName(const std::string& key) { TryToOpenPopup(key, nullptr); }
void TvkUIController::OpenPopupWithParameters(std::shared_ptr<TvkFrameParameterBase> record) { TryToOpenPopup("", std::move(record)); }

void TvkUIController::CloseCurrentPanel() {
    if (TvkPanelBase* p = _currentPanel.Get()) p->Close();
}

void TvkUIController::CloseCurrentPopup() {
    if (TvkPopupBase* p = _currentPopup.Get()) p->Close();
}

std::string TvkUIController::CurrentPopupKey() const {
    TvkPopupBase* p = _currentPopup.Get();
    return p ? p->ContextKey() : std::string();
}

void TvkUIController::DoCrossfadeTransition(std::function<void()> enabled, std::function<void()> disabled) {
    // Without a crossfade object neither callback runs.
    if (CrossfadeBehaviour* c = _crossFadeObject.Get()) c->DoTransition(std::move(enabled), std::move(disabled));
}

glm::vec2 TvkUIController::MainCanvasSize() const {
    engine::ui::RectTransform* rt = _mainCanvasRectTransform.Get();
    return rt ? rt->Size() : glm::vec2(0.0f);
}

std::vector<TvkPopupBase*> TvkUIController::OpenedPopups() const {
    std::vector<TvkPopupBase*> out;
    for (auto& p : _openedPopups) {
        if (TvkPopupBase* popup = p.Get()) out.push_back(popup);
    }
    return out;
}

TvkPanelBase* TvkUIController::FindPanel(const std::string& key) const {
    for (auto& p : _panels) {
        if (TvkPanelBase* panel = p.Get(); panel && panel->ContextKey() == key) return panel;
    }
    return nullptr;
}

TvkPopupBase* TvkUIController::FindPopup(const std::string& key) const {
    for (auto& p : _popups) {
        if (TvkPopupBase* popup = p.Get(); popup && popup->ContextKey() == key) return popup;
    }
    return nullptr;
}

// A record decides the key by itself. An unknown key is ignored. A request for the panel that
// already shows is queued like any other, so that panel opens again after it closes.
void TvkUIController::TryToOpenPanel(std::string key, std::shared_ptr<TvkFrameParameterBase> record) {
    if (record) key = record->FrameKey();
    TvkPanelBase* panel = FindPanel(key);
    if (!panel) return;
    if (!_currentPanel) {
        OpenPanel(panel, std::move(record));
    } else {
        _frameOpenRequestQueue.push_back({engine::Ref<TvkUIFrameBase>(panel), std::move(record)});
    }
}

void TvkUIController::OpenPanel(TvkPanelBase* panel, std::shared_ptr<TvkFrameParameterBase> record) {
    _currentPanel.Reset(panel);
    // Subscribed before Open, because a panel without an animation finishes opening inside that
    // call and may close there as well. The assignment also replaces the connection to the
    // previous panel.
    _panelClosedConnection = panel->Closed.Subscribe([this, panel] { OnPanelClosed(panel); });
    panel->Open(std::move(record));
}

void TvkUIController::OnPanelClosed(TvkPanelBase* panel) {
    if (_currentPanel.Get() != panel) return;
    _panelClosedConnection.Disconnect();
    // Raised while the closed panel is still current, so a handler that asks for another panel
    // gets it queued instead of opened. With an empty queue, a request for B made here is then the
    // one TakeNext opens a few lines below.
    PanelClosed.Raise(panel);
    _currentPanel.Reset();
    // One request per close.
    std::shared_ptr<TvkFrameParameterBase> record;
    if (auto* next = TakeNext<TvkPanelBase>(_frameOpenRequestQueue, record)) OpenPanel(next, std::move(record));
}

template <class F>
F* TvkUIController::TakeNext(std::deque<Request>& queue, std::shared_ptr<TvkFrameParameterBase>& record) {
    while (!queue.empty()) {
        Request next = std::move(queue.front());
        queue.pop_front();
        // The cast gives null for a destroyed frame as well as for one of another kind, and either
        // request is dropped. The record is written only when a frame is returned.
        if (auto* f = dynamic_cast<F*>(next.frame.Get())) {
            record = std::move(next.record);
            return f;
        }
    }
    return nullptr;
}

void TvkUIController::TryToOpenPopup(std::string key, std::shared_ptr<TvkFrameParameterBase> record) {
    if (record) key = record->FrameKey();
    TvkPopupBase* popup = FindPopup(key);
    if (!popup) return;
    // With A showing, a request for a queueing popup B waits, while a popup C that skips the queue
    // opens over A at once.
    if (!popup->UsePopupQueue() || !_currentPopup) {
        OpenPopup(popup, std::move(record));
    } else {
        _popupOpenRequestQueue.push_back({engine::Ref<TvkUIFrameBase>(popup), std::move(record)});
    }
}

void TvkUIController::PlaceBlockerBehind(TvkPopupBase* popup) {
    engine::ui::Button* blocker = popupBackgroundBlocker.Get();
    engine::Object* parent = popup->gameObject()->Parent();
    if (blocker && parent) {
        engine::Object* b = blocker->gameObject();
        // The blocker moves to the popup's own parent, since sibling order only counts among
        // children of one object. It goes first there and the popup last.
        b->transform().SetParent(&parent->transform(), false);
        b->transform().SetAsFirstSibling();
        b->SetActive(true);
    }
    popup->transform().SetAsLastSibling();
}

void TvkUIController::ParkBlocker() {
    engine::ui::Button* blocker = popupBackgroundBlocker.Get();
    engine::Object* manager = _popupManager.Get();
    if (!blocker) return;
    engine::Object* b = blocker->gameObject();
    // Returns the blocker to the popup layer, so it does not stay under the parent of a popup that
    // has closed.
    if (manager) b->transform().SetParent(&manager->transform(), false);
    b->transform().SetAsFirstSibling();
    b->SetActive(false);
}

void TvkUIController::OpenPopup(TvkPopupBase* popup, std::shared_ptr<TvkFrameParameterBase> record) {
    // A popup is on the stack once. One that skips the queue can be asked for again while it
    // shows or closes: it moves to the top and opens again, and the close it overtook is ignored.
    std::erase_if(_openedPopups, [popup](auto& r) { return r.Get() == popup; });
    // The popup was just taken off the stack, so it goes back on exactly once: with A under B,
    // opening A again turns [A, B] into [B, A].
    _currentPopup.Reset(popup);
    PlaceBlockerBehind(popup);
    _openedPopups.emplace_back(popup);
    // Connected before Open for the same reason as with panels. A popup opened again replaces its
    // own entry in the map, so one close is not handled twice.
    _popupClosedConnections[popup] = popup->Closed.Subscribe([this, popup] { OnPopupClosed(popup); });
    popup->Open(std::move(record));
}

void TvkUIController::OnPopupClosed(TvkPopupBase* popup) {
    // With a 0.2 second closing animation, a popup reopened after 0.1 seconds still gets the
    // Closed event of the old close. OpenedLast is true by then, so the stack is left alone.
    if (popup->OpenedLast()) return;
    // The popup that closed, wherever it is on the stack: a popup under the top can close itself
    // when one that skips the queue was opened over it.
    auto it = std::find_if(_openedPopups.rbegin(), _openedPopups.rend(), [popup](auto& r) { return r.Get() == popup; });
    if (it == _openedPopups.rend()) return;
    // Worked out before the erase, which invalidates the iterator.
    const bool wasTop = it == _openedPopups.rbegin();
    // A reverse iterator's base points one element further on. In [A, B, C] with the iterator at
    // B, its base is C, and the base of the next one is B, the element to erase.
    _openedPopups.erase(std::next(it).base());
    if (std::none_of(_openedPopups.begin(), _openedPopups.end(), [popup](auto& r) { return r.Get() == popup; })) {
        _popupClosedConnections.erase(popup);
    }
    // Popups destroyed while open leave the stack too.
    std::erase_if(_openedPopups, [](auto& r) { return !r; });

    if (!wasTop) {
        // The current popup stays as it is and the method returns before the queue is read, so
        // waiting requests stay until the top popup closes.
        if (TvkPopupBase* top = _currentPopup.Get()) PlaceBlockerBehind(top);
        return;
    }
    if (engine::ui::Button* blocker = popupBackgroundBlocker.Get()) blocker->gameObject()->SetActive(false);
    // Destroyed popups were removed above, so the back of a stack that is not empty is a live
    // popup.
    TvkPopupBase* top = _openedPopups.empty() ? nullptr : _openedPopups.back().Get();
    _currentPopup.Reset(top);
    if (top) {
        PlaceBlockerBehind(top);
    } else {
        ParkBlocker();
    }
    std::shared_ptr<TvkFrameParameterBase> record;
    // A waiting request is served even when a popup remains underneath: with the stack [A, C] and
    // D queued, closing C leaves [A], and then D opens to give [A, D].
    if (auto* next = TakeNext<TvkPopupBase>(_popupOpenRequestQueue, record)) OpenPopup(next, std::move(record));
}

void TvkUIController::OnBlockerClicked() {
    TvkPopupBase* p = _currentPopup.Get();
    // When the current popup opts out, the touch does nothing, but the blocker has still kept it
    // from the frames behind.
    if (p && p->UseBackgroundClose()) p->Close();
}

} // namespace varnok
