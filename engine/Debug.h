#pragma once

#include <exception>
#include <functional>
#include <string>

namespace engine {

// The engine's own log: it always prints (standard error and the log file when one is set).
class Debug {
public:
    enum class Level { Info, Warning, Error, Exception };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);

    // Extra receivers of every line (tests listen here). Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Appends every line to this file; empty turns the file off.
    static void SetLogFile(const std::string& path);
    // Whether info lines go to standard error as well (warnings and errors always do).
    static void SetEchoInfo(bool echo);
    static void SetQuiet(bool quiet);

private:
    static void Write(Level level, const std::string& message);
};

} // namespace engine
