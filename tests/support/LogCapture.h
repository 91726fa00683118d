/*
 * Hooks both logs on construction and unhooks them on destruction, storing messages in public
 * vectors that tests search or read directly.
 */
#pragma once

#include "core/logger/TvkLogger.h"
#include "engine/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// Collects what reaches the engine's log (and, separately, the game's own log) while alive.
class LogCapture {
public:
    LogCapture() {
        _id = engine::Debug::AddSink([this](engine::Debug::Level level, const std::string& m) {
            lines.push_back(m);
            // An exception is kept in both lists, so Contains and Count find it too.
            if (level == engine::Debug::Level::Exception) exceptions.push_back(m);
        });
        varnok::TvkLogger::SetOutputListener([this](const std::string& m) { gameLines.push_back(m); });
        engine::Debug::SetQuiet(true);
    }
    ~LogCapture() {
        // Both callbacks capture this object and must be gone before its vectors are.
        engine::Debug::RemoveSink(_id);
        varnok::TvkLogger::SetOutputListener(nullptr);
        engine::Debug::SetQuiet(false);
    }
    // A copy would remove the same sink a second time, and the callbacks would still fill the
    // original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Searches the engine's lines only; gameLines has to be read directly.
    bool Contains(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }));
    }
    // Capturing goes on afterwards.
    void Clear() {
        lines.clear();
        exceptions.clear();
        gameLines.clear();
    }

    std::vector<std::string> lines;
    std::vector<std::string> exceptions;
    std::vector<std::string> gameLines;

private:
    int _id = 0;
};

} // namespace testsupport
