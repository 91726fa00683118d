/*
 * Simulates push permission with an in-game dialog and a small file. The constructor loads an
 * earlier grant, RequestPermissionAsync either answers at once or opens a prompt, and the prompt's
 * callback stores the grant and completes the result.
 */
#include "platform/PushNotificationService.h"

#include "engine/AtomicFile.h"

#include "engine/Debug.h"
#include "platform/DataFolder.h"
#include "platform/OverlayDialogs.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
using Slot = ServiceSlot<PushNotificationService, StandInPushNotificationService>;
}

PushNotificationService& PushNotificationService::Current() { return Slot::Get(); }
void PushNotificationService::SetCurrent(std::shared_ptr<PushNotificationService> service) { Slot::Set(std::move(service)); }

StandInPushNotificationService::StandInPushNotificationService() {
    const auto path = DataFolder::File(PermissionFileName);
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream in(path);
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // it ends in the warning below and the permission stays false.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("granted") && doc["granted"].is_boolean()) {
        _granted = doc["granted"].get<bool>();
    } else {
        engine::Debug::LogWarning("Ignoring " + path.string() + ": expected {\"granted\": true or false}.");
    }
}

void StandInPushNotificationService::Initialize(const std::string& applicationId) {
    _applicationId = applicationId;
    _initialized = true;
}

void StandInPushNotificationService::Grant() {
    // Set before the file is written, so the grant holds for this run even when it cannot be
    // saved.
    _granted = true;
    const auto path = DataFolder::File(PermissionFileName);
    if (path.empty()) return;
    std::string error;
    if (!engine::AtomicFile::Write(path, "{\"granted\": true}\n", error)) {
        engine::Debug::LogWarning("The granted notification permission is not kept for the next launch: " + error);
    }
}

AsyncResult<bool> StandInPushNotificationService::RequestPermissionAsync() {
    // Only a grant skips the prompt; after a refusal, or while a prompt is still open, another
    // call shows a new one.
    if (_granted) return AsyncResult<bool>::Ready(true);
    ++_prompts;
    auto result = AsyncResult<bool>::Pending();
    OverlayDialogs::Show(PromptTitle, "Varnok would like to send you notifications.", {"Allow", "Don't Allow"},
                         [self = weak_from_this(), result](int button) {
                             if (auto service = self.lock(); service && button == 0) service->Grant();
                             result.Complete(button == 0);
                         });
    return result;
}

} // namespace platform
