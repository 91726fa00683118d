#pragma once

#include <filesystem>

namespace platform {

// The player's data folder, where the services keep what they write. The host sets it at
// start; while it is unset the services keep everything in memory.
class DataFolder {
public:
    static void Set(const std::filesystem::path& folder) { Holder() = folder; }
    static const std::filesystem::path& Path() { return Holder(); }
    static bool IsSet() { return !Holder().empty(); }
    // A file in the data folder, or an empty path while none is set.
    static std::filesystem::path File(const std::string& name) { return IsSet() ? Holder() / name : std::filesystem::path(); }

private:
    static std::filesystem::path& Holder() {
        static std::filesystem::path folder;
        return folder;
    }
};

} // namespace platform
