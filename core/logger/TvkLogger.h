#pragma once

#include <functional>
#include <string>

namespace varnok {

// The game's own log. Messages are marked by severity with a colour tag and handed to one
// output routine, which prints only in a development run.
class TvkLogger {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogSuccess(const std::string& message);

    // Development runs (--dev) print; a shipped run drops the text.
    static void SetPrinting(bool print);
    static bool Printing();
    // Receives every text passed to the output routine (tests).
    static void SetOutputListener(std::function<void(const std::string&)> listener);

private:
    static void PrintLog(const std::string& message);
    static inline bool _isLoggerActive = true;
};

} // namespace varnok
