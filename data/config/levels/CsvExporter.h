#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// Reads the editor's level sheet ("WorldData.csv"): a header line of world names, each owning
// its own column and the empty columns after it as its waves, a line the import skips, one line
// per enemy kind with a count per wave column, and a closing line it skips. Cells are split at
// every comma (no quoting). Problems throw std::runtime_error naming the line and the column.
class CsvExporter {
public:
    struct EnemyData {
        std::string EnemyId;
        int Count = 0;
    };
    struct WaveData {
        int WaveNumber = 0;
        // In order of first appearance in the sheet.
        std::vector<CsvExporter::EnemyData> EnemyData;
        void AddEnemy(const std::string& enemyId, int count);
    };
    struct WorldData {
        std::string WorldName;
        // The number of header columns the world owns.
        int WaveCount = 0;
        std::vector<int> OwnedCells;
        // Column number to wave number within the world, from 1.
        std::map<int, int> OwnedCellWaveNumberMap;
        std::vector<CsvExporter::WaveData> WaveData;
        void AddEnemyTo(int waveNumber, const std::string& enemyId, int count);
    };

    // The whole sheet; every wave column must end up with at least one enemy.
    static std::vector<WorldData> Import(const std::filesystem::path& path);
    static std::vector<WorldData> ImportText(const std::string& text);
    static std::vector<std::string> ReadFile(const std::filesystem::path& path);

    static std::vector<WorldData> ParseWorldNameAndWaveCountOfWaves(const std::string& firstLine);
    static void ParseEnemyLine(const std::string& line, std::vector<WorldData>& worlds, int lineNumber = 0);

    static std::vector<std::string> SplitCells(const std::string& line);
};

} // namespace varnok
