/*
 * Stamps records and appends them as lines to a size-limited file, opened anew for each write.
 * Copies stay in memory only while a switch shared by all journals is on, and a shared counter
 * tracks how many are held.
 */
#include "platform/EventJournal.h"

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/DataFolder.h"

#include <atomic>
#include <chrono>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fstream>

namespace platform {

namespace {
bool& KeepRecords() {
    static bool keep = false;
    return keep;
}
// Journals may be written from the services' own threads.
std::atomic<std::size_t>& Held() {
    static std::atomic<std::size_t> held = 0;
    return held;
}
} // namespace

void EventJournal::KeepRecordsInMemory(bool keep) { KeepRecords() = keep; }
bool EventJournal::RecordsKeptInMemory() { return KeepRecords(); }
std::size_t EventJournal::RecordsHeld() { return Held(); }

EventJournal::~EventJournal() { ClearRecords(); }

void EventJournal::ClearRecords() {
    // Gives this journal's share back to the common count, also on destruction.
    Held() -= _records.size();
    _records.clear();
}

std::filesystem::path EventJournal::FilePath() const { return DataFolder::File(_fileName); }

void EventJournal::Append(nlohmann::ordered_json record) {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(engine::Clock::UtcNow());
    nlohmann::ordered_json line;
    line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
    line["frame"] = engine::Time::FrameCount();
    // A record's own "time" or "frame" replaces the stamp.
    for (auto& [key, value] : record.items()) line[key] = std::move(value);
    // Invalid UTF-8 is replaced instead of throwing.
    Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    if (KeepRecords()) {
        _records.push_back(std::move(line));
        ++Held();
    }
}

void EventJournal::Write(const std::string& line) {
    const std::filesystem::path path = FilePath();
    if (path.empty()) return;
    std::error_code ec;
    // The size is read from disk only for a new path, then counted.
    if (path != _filePath || !_fileBytes) {
        _filePath = path;
        const auto size = std::filesystem::file_size(path, ec);
        _fileBytes = ec ? 0 : size;
    }
    // At 1,048,500 bytes, a 100-byte line rolls the file over. An empty file takes even an
    // oversized line.
    if (*_fileBytes > 0 && *_fileBytes + line.size() > MaxFileBytes) {
        // The older lines stay readable in "<name>.1" until the next roll-over.
        std::filesystem::rename(path, path.string() + ".1", ec);
        _fileBytes = 0;
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line;
    if (out) {
        *_fileBytes += line.size();
    } else if (!_reportedWriteFailure) {
        // One warning per journal, not one per event.
        _reportedWriteFailure = true;
        engine::Debug::LogWarning("Cannot write the service journal " + path.string() + "; its events are not kept.");
    }
}

} // namespace platform
