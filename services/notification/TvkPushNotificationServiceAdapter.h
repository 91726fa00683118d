#pragma once

#include "services/notification/TvkNotificationAdapterBase.h"

namespace varnok {

// Registers with the push service and, when the permission is missing, opens the prompt
// without waiting for the answer.
class TvkPushNotificationServiceAdapter : public TvkNotificationAdapterBase {
public:
    explicit TvkPushNotificationServiceAdapter(std::string productId);
};

} // namespace varnok
