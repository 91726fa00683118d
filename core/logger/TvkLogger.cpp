/*
 * Wraps each message in the colour of its severity, if it has one, and sends it through PrintLog.
 * The listener receives the text whether or not printing is on.
 */
#include "core/logger/TvkLogger.h"

#include "engine/Debug.h"

#include <atomic>
#include <mutex>

namespace varnok {

namespace {
// Atomic, so the switch can be read while another thread sets it, without the mutex.
std::atomic<bool> gPrinting{false};
std::mutex gListenerMutex;
std::function<void(const std::string&)> gListener;
} // namespace

void TvkLogger::Log(const std::string& message) { PrintLog(message); }
void TvkLogger::LogWarning(const std::string& message) { PrintLog("<color=yellow>" + message + "</color>"); }
void TvkLogger::LogError(const std::string& message) { PrintLog("<color=red>" + message + "</color>"); }
void TvkLogger::LogSuccess(const std::string& message) { PrintLog("<color=green>" + message + "</color>"); }

void TvkLogger::SetPrinting(bool print) { gPrinting = print; }
bool TvkLogger::Printing() { return gPrinting; }

void TvkLogger::SetOutputListener(std::function<void(const std::string&)> listener) {
    std::lock_guard lock(gListenerMutex);
    gListener = std::move(listener);
}

void TvkLogger::PrintLog(const std::string& message) {
    if (!_isLoggerActive) return;
    {
        // The lock is held while the listener runs. A listener must not log or replace itself
        // through TvkLogger, because std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(gListenerMutex);
        if (gListener) gListener(message);
    }
    if (gPrinting) engine::Debug::Log("[Tvk] " + message);
}

} // namespace varnok
