/*
 * Sends each line to standard error, the log file and the registered sinks, all through Write. The
 * settings, the file and the sinks share one state behind one mutex, which is released before the
 * sinks are called.
 */
#include "engine/Debug.h"

#include "engine/TypeNames.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <typeinfo>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    std::ofstream file;
    bool echoInfo = false;
    bool quiet = false;
};
LogState& State() {
    // Built on first use, so logging works even during static initialization.
    static LogState s;
    return s;
}
const char* Prefix(Debug::Level level) {
    switch (level) {
    case Debug::Level::Info: return "";
    case Debug::Level::Warning: return "warning: ";
    case Debug::Level::Error: return "error: ";
    case Debug::Level::Exception: return "exception: ";
    }
    return "";
}
} // namespace

void Debug::Write(Level level, const std::string& message) {
    // Sinks run from a copy outside the lock, so a sink may itself log or remove sinks without
    // deadlock. One removed meanwhile can still receive this line.
    std::map<int, Sink> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.quiet && (level != Level::Info || s.echoInfo)) {
            std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
        }
        if (s.file.is_open()) {
            s.file << Prefix(level) << message << '\n';
            // Flushed per line, so the last messages survive a crash of the process.
            s.file.flush();
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Debug::Log(const std::string& message) { Write(Level::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(Level::Warning, message); }
void Debug::LogError(const std::string& message) { Write(Level::Error, message); }

void Debug::LogException(const std::exception& e) {
    Write(Level::Exception, TypeNames::Full(typeid(e)) + ": " + e.what());
}

void Debug::LogException(std::exception_ptr e) {
    if (!e) return;
    try {
        // Rethrowing is how the held exception's type becomes visible to the handlers.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Write(Level::Exception, "unknown exception");
    }
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Debug::SetEchoInfo(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echoInfo = echo;
}

void Debug::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

} // namespace engine
