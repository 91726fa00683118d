/*
 * Reads a touch script into entries and plays them into Input. Load reads the file and Parse
 * checks it line by line, throwing at the first bad line, so a script is either taken whole or not
 * at all. Feed then moves a single position through the entries and queues those whose moment has
 * come.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/Screen.h"
#include "engine/Time.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool ParseInt64(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be used up, so "12x" fails, as does a number too large for 64 bits.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::istringstream in(s);
    // The classic locale keeps the decimal point a dot whatever the program's global locale is.
    in.imbue(std::locale::classic());
    in >> out;
    // Anything left after the number, as in "1.5x", makes the parse fail.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Moments and places beyond these are typing slips, not plans: a frame past about 19 days at
// 60 frames a second, a time past about 11 days, a touch a million pixels off the window.
constexpr int64_t MaxFrame = 100'000'000;
constexpr double MaxSeconds = 1'000'000.0;
constexpr double MaxCoordinate = 1'000'000.0;

} // namespace

std::vector<ScriptedInput::Entry> ScriptedInput::Parse(const std::string& text, const std::string& origin) {
    std::vector<Entry> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        // Throws on each call, so the code after a check can rely on the value it tested.
        auto fail = [&](const std::string& why) {
            throw InputScriptError(origin + ":" + std::to_string(number) + ": " + why);
        };
        // Text after Y counts as more fields, so a remark at the end of a line is refused.
        if (w.size() != 5) fail("expected WHEN POINTER PHASE X Y, found " + std::to_string(w.size()) + " fields");
        Entry e;
        e.line = number;
        const std::string& when = w[0];
        // The length test sends a lone "f" or "s" to the general error below. "f12s" is taken as a
        // frame and fails there.
        if (when.size() > 1 && when.front() == 'f') {
            e.byFrame = true;
            if (!ParseInt64(when.substr(1), e.frame) || e.frame < 1) fail("bad frame \"" + when + "\" (f1 is the first)");
            if (e.frame > MaxFrame) fail("bad frame \"" + when + "\" (at most f" + std::to_string(MaxFrame) + ")");
        } else if (when.size() > 1 && when.back() == 's') {
            e.byFrame = false;
            if (!ParseDouble(when.substr(0, when.size() - 1), e.seconds) || e.seconds < 0.0) {
                fail("bad time \"" + when + "\" (seconds, such as 1.5s)");
            }
            if (e.seconds > MaxSeconds) fail("bad time \"" + when + "\" (at most 1000000s)");
        } else {
            fail("bad moment \"" + when + "\": a frame such as f12 or seconds such as 1.5s");
        }
        int64_t id = 0;
        // The range is checked on the 64-bit value, before the cast to int could cut it short.
        if (!ParseInt64(w[1], id) || id < 0 || id >= Input::MaxPointers) fail("bad pointer \"" + w[1] + "\" (0 to 9)");
        e.pointerId = static_cast<int>(id);
        if (w[2] == "down") {
            e.phase = PointerPhase::Down;
        } else if (w[2] == "move") {
            e.phase = PointerPhase::Move;
        } else if (w[2] == "up") {
            e.phase = PointerPhase::Up;
        } else {
            fail("bad phase \"" + w[2] + "\" (down, move or up)");
        }
        double x = 0.0, y = 0.0;
        // Negative values pass, so a touch may lie outside the window.
        if (!ParseDouble(w[3], x) || !ParseDouble(w[4], y) || std::abs(x) > MaxCoordinate || std::abs(y) > MaxCoordinate) {
            fail("bad position \"" + w[3] + " " + w[4] + "\" (pixels from the top-left corner)");
        }
        e.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
        out.push_back(e);
    }
    return out;
}

std::shared_ptr<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code the check does not throw; a missing file is no folder and is reported by
    // the failed open below.
    if (std::filesystem::is_directory(file, ec)) throw InputScriptError(file.string() + ": is a folder, not a touch script");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError(file.string() + ": cannot open the touch script");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw InputScriptError(file.string() + ": cannot read the touch script");
    return std::make_shared<ScriptedInput>(Parse(text.str(), file.string()));
}

void ScriptedInput::Feed() {
    while (_next < _entries.size()) {
        const Entry& e = _entries[_next];
        // Late entries still play, as the test is "at or after". The small slack accepts a clock
        // that rounding has left just short, such as 1.4999999995 for 1.5s.
        bool due = e.byFrame ? Time::FrameCount() >= e.frame : Time::UnscaledTimeAsDouble() + 1e-9 >= e.seconds;
        // Stops at the first entry not yet due, even if later ones are: an f30 line placed after
        // an f60 line waits until frame 60.
        if (!due) return;
        // Flips y from the script's top-left origin to the input's bottom-left one: 480 in a
        // window 720 high becomes 240. The height is read at play time, so a resized window is
        // respected.
        glm::vec2 p(e.position.x, static_cast<float>(Screen::Height()) - e.position.y);
        Input::Queue({e.pointerId, e.phase, p});
        ++_next;
    }
}

} // namespace engine
