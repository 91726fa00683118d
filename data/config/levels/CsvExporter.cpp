/*
 * Turns the comma-separated level sheet into worlds, waves and enemy counts. Import reads the file
 * and passes its text to ImportText, which parses the header first because that step records which
 * column belongs to which world and wave. The enemy lines then look their filled columns up in
 * that record and add the counts to the wave found. Sorting and the check for empty waves come
 * last, once all counts are in. A problem at any step throws, so no partial result is returned.
 */
#include "data/config/levels/CsvExporter.h"

#include "core/logger/TvkLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varnok {

namespace {
std::string Where(int lineNumber, size_t column) {
    return "line " + std::to_string(lineNumber + 1) + ", column " + std::to_string(column + 1);
}
} // namespace

// An enemy listed on two lines of the sheet is summed into one entry, which keeps its first
// position.
void CsvExporter::WaveData::AddEnemy(const std::string& enemyId, int count) {
    for (auto& enemy : EnemyData) {
        if (enemy.EnemyId == enemyId) {
            enemy.Count += count;
            return;
        }
    }
    EnemyData.push_back({enemyId, count});
}

// Creates the wave on its first count, so waves stand in the order they were met: if the first
// enemy only appears in wave 3, wave 3 comes first until ImportText sorts them.
void CsvExporter::WorldData::AddEnemyTo(int waveNumber, const std::string& enemyId, int count) {
    for (auto& wave : WaveData) {
        if (wave.WaveNumber == waveNumber) {
            wave.AddEnemy(enemyId, count);
            return;
        }
    }
    CsvExporter::WaveData wave;
    wave.WaveNumber = waveNumber;
    wave.AddEnemy(enemyId, count);
    WaveData.push_back(std::move(wave));
}

std::vector<std::string> CsvExporter::SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    // Dropping the carriage return matters for Windows line endings: left in the header's last
    // cell, it would make an empty wave column look like a world name.
    for (char c : line) {
        if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    // The last cell has no comma after it, so it is added here; an empty line therefore gives one
    // empty cell, not none.
    cells.push_back(cell);
    return cells;
}

std::vector<std::string> CsvExporter::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the level sheet " + path.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The first two columns are not waves. "a,b,Forest,,,Desert," gives Forest columns 2 to 4 as waves
// 1 to 3 and Desert columns 5 and 6 as waves 1 and 2.
std::vector<CsvExporter::WorldData> CsvExporter::ParseWorldNameAndWaveCountOfWaves(const std::string& firstLine) {
    const std::vector<std::string> cells = SplitCells(firstLine);
    std::vector<WorldData> worlds;
    auto close = [&](WorldData& world) {
        // The name is logged before the move empties the world.
        TvkLogger::Log(world.WorldName + fmt::format(" has {0} waves", world.WaveCount));
        worlds.push_back(std::move(world));
    };
    std::optional<WorldData> current;
    for (size_t column = 2; column < cells.size(); ++column) {
        const int col = static_cast<int>(column);
        if (!cells[column].empty()) {
            if (current) close(*current);
            current.emplace();
            current->WorldName = cells[column];
            current->WaveCount = 1;
            current->OwnedCells.push_back(col);
            current->OwnedCellWaveNumberMap[col] = 1;
        } else {
            if (!current) throw std::runtime_error("The level sheet's header has no world before its " + Where(0, column));
            current->WaveCount += 1;
            current->OwnedCells.push_back(col);
            current->OwnedCellWaveNumberMap[col] = current->WaveCount;
        }
    }
    if (current) close(*current);
    return worlds;
}

void CsvExporter::ParseEnemyLine(const std::string& line, std::vector<WorldData>& worlds, int lineNumber) {
    const std::vector<std::string> cells = SplitCells(line);
    // Blank lines end here, as they have no cell for an enemy name.
    if (cells.size() < 2) return;
    const std::string& enemyId = cells[1];
    for (size_t column = 2; column < cells.size(); ++column) {
        const std::string& cell = cells[column];
        if (cell.empty()) continue;
        const int col = static_cast<int>(column);
        auto owner = std::find_if(worlds.begin(), worlds.end(), [&](const WorldData& w) { return w.OwnedCellWaveNumberMap.contains(col); });
        // Reached when a line has a count further right than the header's last column.
        if (owner == worlds.end()) throw std::runtime_error("No world owns the count at " + Where(lineNumber, column));
        int count = 0;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), count);
        // Parsing must use up the whole cell, so "3x", " 3" and a number too large for int are all
        // refused.
        if (error != std::errc() || end != cell.data() + cell.size()) {
            throw std::runtime_error("\"" + cell + "\" at " + Where(lineNumber, column) + " is not a whole number");
        }
        // A zero counts as an empty cell, so a wave holding only zeros still fails ImportText's
        // check for enemies.
        if (count == 0) continue;
        if (count < 0) throw std::runtime_error("The count at " + Where(lineNumber, column) + " is below 0");
        owner->AddEnemyTo(owner->OwnedCellWaveNumberMap.at(col), enemyId, count);
    }
}

std::vector<CsvExporter::WorldData> CsvExporter::ImportText(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    if (lines.empty()) throw std::runtime_error("The level sheet is empty");

    std::vector<WorldData> worlds = ParseWorldNameAndWaveCountOfWaves(lines[0]);
    // The second line and the last are the sheet's own notes.
    for (size_t i = 2; i + 1 < lines.size(); ++i) ParseEnemyLine(lines[i], worlds, static_cast<int>(i));

    for (WorldData& world : worlds) {
        // Wave numbers are unique within a world because AddEnemyTo merges them, so the order is
        // fully determined.
        std::sort(world.WaveData.begin(), world.WaveData.end(), [](const WaveData& a, const WaveData& b) { return a.WaveNumber < b.WaveNumber; });
        // A wave column without enemies would move every later wave up by one.
        for (const auto& [column, wave] : world.OwnedCellWaveNumberMap) {
            const bool filled = std::any_of(world.WaveData.begin(), world.WaveData.end(), [&](const WaveData& w) { return w.WaveNumber == wave; });
            if (!filled) {
                throw std::runtime_error(world.WorldName + " wave " + std::to_string(wave) + " (column " + std::to_string(column + 1) +
                                         ") has no enemy");
            }
        }
    }
    return worlds;
}

std::vector<CsvExporter::WorldData> CsvExporter::Import(const std::filesystem::path& path) {
    const std::vector<std::string> lines = ReadFile(path);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return ImportText(text);
}

} // namespace varnok
