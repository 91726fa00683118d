#pragma once

#include <string>

namespace varnok {

// Talks to one push-notification service.
class TvkNotificationAdapterBase {
public:
    explicit TvkNotificationAdapterBase(std::string productId) : productId(std::move(productId)) {}
    virtual ~TvkNotificationAdapterBase() = default;

    std::string productId;
};

} // namespace varnok
