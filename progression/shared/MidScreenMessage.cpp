/*
 * Logs a progression message, then hands it to the presenter if one is set, otherwise to the
 * floating-text spawner.
 */
#include "progression/shared/MidScreenMessage.h"

#include "battle/ui/FloatingUiObjectsController.h"
#include "core/logger/TvkLogger.h"

namespace varnok {

void MidScreenMessage::Show(const std::string& message, float fontSize) {
    TvkLogger::Log(message);
    if (_presenter) {
        // A presenter replaces the floating texts; they do not get the message too.
        _presenter(message, fontSize);
    } else if (FloatingUiObjectsController* floating = FloatingUiObjectsController::Instance()) {
        floating->FloatingTextSpawnController().SpawnMidScreenMessageText(message, fontSize);
    }
}

void MidScreenMessage::SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

} // namespace varnok
