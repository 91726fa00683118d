#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a service stand-in has sent, one JSON object per line in a file of the data folder,
// so that a player or developer can read it. A long run must not fill the disk or the memory:
// a file that reaches MaxFileBytes moves to "<name>.1" (replacing the one before) and a new
// one begins, and the records are kept in memory only when a test asks for them.
class EventJournal {
public:
    static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

    explicit EventJournal(std::string fileName) : _fileName(std::move(fileName)) {}
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    // Stamps the record with the UTC time and the frame, then appends it.
    void Append(nlohmann::ordered_json record);
    // The records appended while records are kept (see KeepRecordsInMemory).
    const std::vector<nlohmann::ordered_json>& Records() const { return _records; }
    void ClearRecords();
    // Tests read what the services sent from memory; the game never keeps it.
    static void KeepRecordsInMemory(bool keep);
    static bool RecordsKeptInMemory();
    // The records every journal of the run holds in memory together.
    static std::size_t RecordsHeld();
    // The file written to; empty while no data folder is set.
    std::filesystem::path FilePath() const;

private:
    void Write(const std::string& line);

    std::string _fileName;
    std::vector<nlohmann::ordered_json> _records;
    std::optional<std::uintmax_t> _fileBytes; // of the current file, once known
    std::filesystem::path _filePath;          // that _fileBytes belongs to
    bool _reportedWriteFailure = false;
};

} // namespace platform
