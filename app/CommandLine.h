#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// The flags of the varnok executable.
struct CommandLine {
    bool headless = false;
    int frames = -1;          // quit after this many frames; -1 runs until the window closes
    float fixedDt = 0.0f;     // deterministic frame time in seconds; 0 uses real time
    std::string screenshot;   // PNG written before quitting
    struct ShotAt {
        int frame;
        std::string file;
    };
    std::vector<ShotAt> screenshotsAt; // PNGs of chosen frames on the way
    std::string dataDir;      // save, preferences and logs
    std::string inputFile;    // scripted touches
    bool dev = false;         // developer debug panel
    bool phoneDelays = false; // stand-in services start as slowly as on a phone
    int width = 540;
    int height = 960;
    bool help = false;

    // Parses argv; on a bad flag returns nullopt and sets error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    // The seed of the game's random draws (card offers, spawn turns, coin throws): fixed for a
    // run at a fixed frame time, so a touch file replays the same battle; nullopt draws from the clock.
    std::optional<uint64_t> RandomSeed() const;
    // --data-dir, else $XDG_DATA_HOME/varnok, else ~/.local/share/varnok.
    std::string ResolveDataDir() const;
};

} // namespace varnok
