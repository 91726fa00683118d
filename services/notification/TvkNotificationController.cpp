/*
 * Creates the push-service adapter, whose constructor does the registration, then reports the
 * controller as initialized; the id must be set beforehand.
 */
#include "services/notification/TvkNotificationController.h"

#include "services/notification/TvkPushNotificationServiceAdapter.h"

namespace varnok {

void TvkNotificationController::Initialize() {
    _notificationAdapter = std::make_unique<TvkPushNotificationServiceAdapter>(_pushServiceProductId);
    Initialized.Raise("TvkNotificationController");
}

} // namespace varnok
