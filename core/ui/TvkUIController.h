#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "core/ui/TvkFrameParameterBase.h"
#include "core/ui/TvkFrameRegistry.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
namespace ui {
class Button;
class RectTransform;
} // namespace ui
} // namespace engine

namespace varnok {

class CrossfadeBehaviour;
class TvkPanelBase;
class TvkPopupBase;
class TvkUIFrameBase;

// Owns every screen: finds a frame by its key, opens and closes it, queues panel requests while a
// panel shows and popup requests while a popup shows, and keeps the stack of open popups with a
// click-blocking background behind the top one.
class TvkUIController : public GameSystemBase<TvkUIController> {
public:
    engine::Event<TvkPanelBase*> PanelClosed;
    engine::Event<bool> CrossfadeToggled;

    void OpenPanelWithName(const std::string& key);
    void OpenPanelWithParameters(std::shared_ptr<TvkFrameParameterBase> record);
    void CloseCurrentPanel();
    void OpenPopupWithName(const std::string& key);
    void OpenPopupWithParameters(std::shared_ptr<TvkFrameParameterBase> record);
    void CloseCurrentPopup();
    // Forgets the popup requests still waiting for the current popup to close.
    void DropQueuedPopupRequests() { _popupOpenRequestQueue.clear(); }
    // The current popup's key, or "" when none is open.
    std::string CurrentPopupKey() const;
    void DoCrossfadeTransition(std::function<void()> doAfterCrossfadeEnabled = nullptr,
                               std::function<void()> doAfterCrossfadeDisabled = nullptr);
    glm::vec2 MainCanvasSize() const;

    // The parts the template builds (set before the system starts).
    engine::Ref<engine::ui::RectTransform> _mainCanvasRectTransform;
    engine::Ref<engine::Object> _panelLayer;
    engine::Ref<engine::Object> _popupManager;
    engine::Ref<engine::ui::Button> popupBackgroundBlocker;

    TvkPanelBase* CurrentPanel() const { return _currentPanel.Get(); }
    TvkPopupBase* CurrentPopup() const { return _currentPopup.Get(); }
    std::vector<TvkPopupBase*> OpenedPopups() const;
    std::size_t QueuedPanelRequests() const { return _frameOpenRequestQueue.size(); }
    std::size_t QueuedPopupRequests() const { return _popupOpenRequestQueue.size(); }
    const std::vector<engine::Ref<TvkPanelBase>>& Panels() const { return _panels; }
    const std::vector<engine::Ref<TvkPopupBase>>& Popups() const { return _popups; }
    CrossfadeBehaviour* CrossFadeObject() const { return _crossFadeObject.Get(); }

    // The controller's object with its canvas, panel and popup layers, the blocker and the
    // crossfade, under `parent`. Frames go under _panelLayer and _popupManager.
    static TvkUIController* BuildSkeleton(engine::Object* parent);
    // Adds frames from registry entries under the skeleton's layers.
    static void AddFrames(TvkUIController& controller, const std::vector<TvkFrameRegistry::Entry>& entries);

protected:
    void OnInitialize() override;
    void OnShutdown() override {}
    void OnDestroy() override;

private:
    struct Request {
        engine::Ref<TvkUIFrameBase> frame;
        std::shared_ptr<TvkFrameParameterBase> record;
    };

    // The oldest request whose frame still exists, as a frame of kind F; requests for frames that
    // are gone make way for the next.
    template <class F> static F* TakeNext(std::deque<Request>& queue, std::shared_ptr<TvkFrameParameterBase>& record);
    void TryToOpenPanel(std::string key, std::shared_ptr<TvkFrameParameterBase> record);
    void TryToOpenPopup(std::string key, std::shared_ptr<TvkFrameParameterBase> record);
    TvkPanelBase* FindPanel(const std::string& key) const;
    TvkPopupBase* FindPopup(const std::string& key) const;
    void OpenPanel(TvkPanelBase* panel, std::shared_ptr<TvkFrameParameterBase> record);
    void OpenPopup(TvkPopupBase* popup, std::shared_ptr<TvkFrameParameterBase> record);
    void OnPanelClosed(TvkPanelBase* panel);
    void OnPopupClosed(TvkPopupBase* popup);
    void PlaceBlockerBehind(TvkPopupBase* popup);
    void ParkBlocker();
    void OnBlockerClicked();

    engine::Ref<CrossfadeBehaviour> _crossFadeObject;
    engine::ScopedConnection _crossfadeConnection;
    engine::ScopedConnection _blockerConnection;
    std::vector<engine::Ref<TvkPanelBase>> _panels;
    std::vector<engine::Ref<TvkPopupBase>> _popups;
    engine::Ref<TvkPanelBase> _currentPanel;
    // The controller follows only the Closed event of the frames it opened.
    engine::ScopedConnection _panelClosedConnection;
    std::deque<Request> _frameOpenRequestQueue;
    engine::Ref<TvkPopupBase> _currentPopup;
    std::vector<engine::Ref<TvkPopupBase>> _openedPopups; // the top is the back
    std::map<const TvkPopupBase*, engine::ScopedConnection> _popupClosedConnections;
    std::deque<Request> _popupOpenRequestQueue;
};

} // namespace varnok
