#include "platform/EventJournal.h"

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/DataFolder.h"

#include <chrono>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fstream>

namespace platform {

std::filesystem::path EventJournal::FilePath() const { return DataFolder::File(_fileName); }

void EventJournal::Append(nlohmann::ordered_json record) {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(engine::Clock::UtcNow());
    nlohmann::ordered_json line;
    line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
    line["frame"] = engine::Time::FrameCount();
    for (auto& [key, value] : record.items()) line[key] = value;
    _records.push_back(line);

    const std::filesystem::path path = FilePath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !_reportedWriteFailure) {
        _reportedWriteFailure = true;
        engine::Debug::LogWarning("Cannot write the service journal " + path.string() + "; its events stay in memory.");
    }
}

} // namespace platform
