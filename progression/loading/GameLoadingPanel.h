#pragma once

#include "core/ui/TvkPanelBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::ui {
class Text;
}

namespace varnok {

class GameLoadingPanelParams;
class ProgressIndicator;

// The first screen at launch: a tip, a loading line and a bar that follows the service
// start-up, which the panel starts one second after it has opened.
class GameLoadingPanel : public TvkPanelBase {
public:
    static constexpr float StartDelay = 1.0f;

    engine::Ref<ProgressIndicator> _progressIndicator;
    engine::Ref<engine::ui::Text> _tipTextArea;
    engine::Ref<engine::ui::Text> _loadTextArea;

    std::string ContextKey() const override { return "GameLoadingPanel"; }
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;
    void OnInitializationProgressUpdated(float progressValue);

    // Whether the one-second wait before the start-up is still running.
    bool StartWaitRunning() const { return _startWait.has_value(); }
    const std::shared_ptr<GameLoadingPanelParams>& Params() const { return _gameLoadingPanelParams; }

    std::string TypeName() const override { return "GameLoadingPanel"; }
    static engine::Object* Build(engine::Object* parent);

private:
    engine::Routine StartServicesAfterDelay();
    void StopStartWait();

    std::shared_ptr<GameLoadingPanelParams> _gameLoadingPanelParams;
    engine::ScopedConnection _progressConnection;
    std::optional<engine::RoutineId> _startWait;
    engine::Ref<engine::Object> _tipCard;
};

} // namespace varnok
