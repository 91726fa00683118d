#pragma once

// Runs the built game as a player would start it, for the tests of the whole program.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace gamerun {

struct Result {
    int exitCode;
    std::string output;
};

// Runs the built game with a clean environment for the display and returns what it printed.
// `environment` adds variables ("NAME=value ..."); `shellSetup` runs in the shell first (limits).
inline Result RunGame(const std::string& args, bool withDisplay, const std::string& environment = "", const std::string& shellSetup = "") {
    std::string cmd = shellSetup + (withDisplay ? "env " : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + environment + " " +
                      VARNOK_BINARY_DIR + "/varnok " + args + " 2>&1";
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

// A screenshot the game wrote, as rows of RGB from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int yFromTop) const { return &rgb[(static_cast<size_t>(yFromTop) * width + x) * 3]; }
};

// Empty when the file cannot be read.
inline Picture LoadPicture(const std::string& png) {
    Picture pic;
    int channels = 0;
    if (unsigned char* data = stbi_load(png.c_str(), &pic.width, &pic.height, &channels, 3)) {
        pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 3);
        stbi_image_free(data);
    }
    return pic;
}

// Where a run keeps the pictures it takes: the folder VARNOK_JOURNEY_SHOTS names, which is left
// for a person to look at, or else the test's own folder, which goes when the test ends.
class ShotFolder {
public:
    void Open(const std::string& own) {
        const char* keep = std::getenv("VARNOK_JOURNEY_SHOTS");
        _kept = keep && *keep;
        _path = _kept ? std::string(keep) : own;
        std::filesystem::create_directories(_path);
    }
    void Close() const {
        if (!_kept && !_path.empty()) std::filesystem::remove_all(_path);
    }
    std::string PathOf(const std::string& name) const { return (std::filesystem::path(_path) / (name + ".png")).string(); }
    Picture Load(const std::string& name) const { return LoadPicture(PathOf(name)); }

private:
    std::string _path;
    bool _kept = false;
};

} // namespace gamerun
