#include "services/notification/TvkPushNotificationServiceAdapter.h"

#include "core/logger/TvkLogger.h"
#include "platform/PushNotificationService.h"

namespace varnok {

TvkPushNotificationServiceAdapter::TvkPushNotificationServiceAdapter(std::string id)
    : TvkNotificationAdapterBase(std::move(id)) {
    TvkLogger::Log("Push notification service initialization started");
    auto& service = platform::PushNotificationService::Current();
    service.Initialize(productId);
    if (!service.HasPermission()) {
        TvkLogger::Log("Notification permission is not granted; opening the permission prompt");
        // The answer is the player's business and the service's; the game goes on.
        (void)service.RequestPermissionAsync();
    }
}

} // namespace varnok
