#pragma once

#include "platform/AsyncResult.h"
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>

namespace platform {

// The push-notification service and the device's notification permission.
class PushNotificationService {
public:
    virtual ~PushNotificationService() = default;
    virtual void Initialize(const std::string& applicationId) = 0;
    virtual bool HasPermission() const = 0;
    // Opens the permission prompt; answers whether the player allowed.
    virtual AsyncResult<bool> RequestPermissionAsync() = 0;

    static PushNotificationService& Current();
    static void SetCurrent(std::shared_ptr<PushNotificationService> service);
};

// Stand-in: the prompt is a small in-game dialog. A granted permission is the device's, so
// it is kept in "notification-permission.json" in the data folder, apart from the game's
// preferences; a refusal is not kept, and the next launch may ask again.
class StandInPushNotificationService : public PushNotificationService,
                                      public std::enable_shared_from_this<StandInPushNotificationService> {
public:
    static constexpr const char* PermissionFileName = "notification-permission.json";
    static constexpr const char* PromptTitle = "Allow notifications?";

    StandInPushNotificationService();
    void Initialize(const std::string& applicationId) override;
    bool HasPermission() const override { return _granted; }
    AsyncResult<bool> RequestPermissionAsync() override;

    const std::string& ApplicationId() const { return _applicationId; }
    bool Initialized() const { return _initialized; }
    int PromptsShown() const { return _prompts; }

private:
    void Grant();
    std::string _applicationId;
    bool _initialized = false;
    bool _granted = false;
    int _prompts = 0;
};

} // namespace platform
