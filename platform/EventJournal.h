#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// What a service stand-in has sent, one JSON object per line in a file of the data folder,
// so that a player or developer can read it. The records are kept in memory as well.
class EventJournal {
public:
    explicit EventJournal(std::string fileName) : _fileName(std::move(fileName)) {}

    // Stamps the record with the UTC time and the frame, then appends it.
    void Append(nlohmann::ordered_json record);
    const std::vector<nlohmann::ordered_json>& Records() const { return _records; }
    void ClearRecords() { _records.clear(); }
    // The file written to; empty while no data folder is set.
    std::filesystem::path FilePath() const;

private:
    std::string _fileName;
    std::vector<nlohmann::ordered_json> _records;
    bool _reportedWriteFailure = false;
};

} // namespace platform
