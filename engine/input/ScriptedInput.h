#pragma once

#include "engine/input/Input.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A touch script that cannot be read; the message names the file and the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays timed touches from a text file, for tests and for driving the game without a player.
// One event per line, blank lines and lines starting with '#' ignored:
//
//     WHEN  POINTER  PHASE  X  Y
//     f30   0        down   270  480     pointer 0 goes down in frame 30 (the first frame is f1)
//     1.5s  0        up     270  480     and up once 1.5 s of real time have passed
//
// WHEN is a frame number with "f" in front or seconds with "s" behind; POINTER is 0 to 9; PHASE
// is down, move or up; X and Y are pixels from the top-left corner of the window, as a
// screenshot shows them. Events play in file order: each waits until its moment has come.
class ScriptedInput : public InputSource {
public:
    struct Entry {
        bool byFrame = true;
        int64_t frame = 0;
        double seconds = 0.0;
        int pointerId = 0;
        PointerPhase phase = PointerPhase::Down;
        glm::vec2 position{0.0f}; // from the top-left corner
        int line = 0;
    };

    explicit ScriptedInput(std::vector<Entry> entries) : _entries(std::move(entries)) {}
    // `origin` names the text in error messages.
    static std::vector<Entry> Parse(const std::string& text, const std::string& origin);
    static std::shared_ptr<ScriptedInput> Load(const std::filesystem::path& file);

    void Feed() override;
    bool Finished() const { return _next >= _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
    std::size_t _next = 0;
};

} // namespace engine
