#pragma once

// Runs the built game as a player would start it, for the tests of the whole program.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace gamerun {

struct Result {
    int exitCode;
    std::string output;
};

// Runs the built game with a clean environment for the display and returns what it printed.
inline Result RunGame(const std::string& args, bool withDisplay) {
    std::string cmd = std::string(withDisplay ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + VARNOK_BINARY_DIR +
                      "/varnok " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string TempDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("varnok-app-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

} // namespace gamerun
