#pragma once

#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "services/notification/TvkNotificationAdapterBase.h"

#include <memory>
#include <string>

namespace varnok {

// Registers the game with the push-notification service and asks for the permission to
// show notifications while it is not granted. The first service the start-up starts.
class TvkNotificationController : public SingletonDDOL<TvkNotificationController> {
public:
    engine::Event<const std::string&> Initialized;

    // Reports at once, without waiting for the service or the prompt.
    void Initialize();

    TvkNotificationAdapterBase* Adapter() const { return _notificationAdapter.get(); }

    // Scene data: the push service's application id.
    std::string _pushServiceProductId;

    std::string TypeName() const override { return "TvkNotificationController"; }

private:
    std::unique_ptr<TvkNotificationAdapterBase> _notificationAdapter;
};

} // namespace varnok
