#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a whole file through a temporary file in the same folder, flushed to the disk and
// then renamed over the old one: a kill or a full disk leaves the old file or the new one,
// never a torn or empty one. Every file the game writes outside SQLite goes through here.
class AtomicFile {
public:
    // False, with `error` naming the file and the cause, when the file could not be replaced;
    // the old file is then as it was and no temporary file is left behind.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

} // namespace engine
