/*
 * Turns the program's arguments into a filled set of options and answers two questions derived
 * from them: which random seed to use and where the data folder is. Parse walks the arguments once
 * and stops at the first bad one, discarding what it had gathered. The number helpers accept a
 * text only if all of it is a number, and Parse then checks the range. RandomSeed and
 * ResolveDataDir read the finished options, so they are meant to be called after a successful
 * Parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace varnok {

namespace {
bool ParseInt(const std::string& s, int& out) {
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 but leaves
    // p short of the end and is refused. Empty and overflowing texts come back as an error code.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    // strtof reports a value out of range only through errno and never clears it, so an older
    // error would otherwise refuse a good number.
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && errno == 0 && std::isfinite(out);
}
} // namespace

std::string CommandLine::Usage() {
    return "Usage: varnok [options]\n"
           "  --headless          run without a window (no drawing, no sound)\n"
           "  --frames N          quit after N frames\n"
           "  --fixed-dt S        every frame lasts S seconds; the game's clock and random draws follow the frames (deterministic)\n"
           "  --screenshot F.png  write the last frame to a PNG before quitting\n"
           "  --screenshot-at N F.png  also write frame N to a PNG (may be given again)\n"
           "  --data-dir DIR      where the save and logs live (default $XDG_DATA_HOME/varnok)\n"
           "  --input FILE        play scripted touches from FILE\n"
           "  --dev               show the developer debug panel\n"
           "  --phone-delays      the stand-in services take as long to start as on a phone\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --help              show this text\n";
}

// A flag given twice keeps its last value, except --screenshot-at, which adds to a list.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving i makes the loop skip the value. The reference a still names the flag, so
            // later messages stay right.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--dev") {
            c.dev = true;
        } else if (a == "--phone-delays") {
            c.phoneDelays = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad flag after --help is still an error.
            c.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, c.frames) || c.frames < 1) {
                error = "--frames needs a whole number above 0, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, c.fixedDt) || c.fixedDt <= 0.0f || c.fixedDt > 1.0f) {
                error = "--fixed-dt needs seconds above 0 and at most 1, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(c.screenshot)) return std::nullopt;
        } else if (a == "--screenshot-at") {
            ShotAt shot{};
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, shot.frame) || shot.frame < 1) {
                error = "--screenshot-at needs a frame number above 0, not \"" + v + "\"";
                return std::nullopt;
            }
            if (!value(shot.file)) return std::nullopt;
            c.screenshotsAt.push_back(std::move(shot));
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(c.inputFile)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            // "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is
            // not a whole number. The missing x is tested first, before x is used as a position.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), c.width) || !ParseInt(v.substr(x + 1), c.height) ||
                c.width < 64 || c.height < 64 || c.width > 8192 || c.height > 8192) {
                error = "--size needs WIDTHxHEIGHT, such as 540x960, not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return c;
}

std::optional<uint64_t> CommandLine::RandomSeed() const {
    // Parse admits only values above 0, so 0 here means --fixed-dt was not given.
    if (fixedDt <= 0.0f) return std::nullopt;
    return 20260101u;
}

std::string CommandLine::ResolveDataDir() const {
    if (!dataDir.empty()) return dataDir;
    // A variable that is set but empty counts as unset. The last fallback is relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/varnok";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/varnok";
    return "varnok-data";
}

} // namespace varnok
