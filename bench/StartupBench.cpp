// How long after launch the first frame is on screen. Each run launches the built game once on an
// empty data folder, in a window (under xvfb-run when there is no screen) or headless, and reads
// the line the game logs: the time is the game's own figure, the counters its stages (and, in a
// window, when the window and the game's start-up were each ready: the first frame waited for
// the later). Nine launches each; the median is the figure to quote, beside the machine's load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The game built next to the benchmarks, or another build of it named by VARNOK_GAME (to set an
// earlier build beside this one in the same minutes).
fs::path GameBinary() {
    if (const char* other = std::getenv("VARNOK_GAME"); other && *other) return other;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "varnok";
}

// The first-frame line of one launch, or empty (with the reason in `why`); in a window also the
// line telling when the window and the game's start-up were each ready.
std::string LaunchOnce(bool windowed, std::string& why, std::string& ready) {
    char pattern[] = "/tmp/varnok-startup-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        why = "no temporary folder";
        return {};
    }
    const std::string command = std::string(windowed ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") + GameBinary().string() +
                                (windowed ? "" : " --headless") + " --frames 2 --data-dir " + dir + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(fs::path(dir) / "varnok.log");
    std::string line, found;
    while (std::getline(log, line)) {
        if (line.rfind("The first frame was on screen ", 0) == 0) found = line;
        if (line.rfind("The window was ready ", 0) == 0) ready = line;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (found.empty()) why = "the launch logged no first frame (exit status " + std::to_string(status) + ")";
    return found;
}

void FirstFrame(benchmark::State& state, bool windowed) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    const std::regex total("on screen ([0-9]+) ms after launch \\((.*)\\)");
    const std::regex stage("([^,]+?) ([0-9]+) ms(, |$)");
    // Which of the two the first frame waited for.
    const std::regex readiness("ready ([0-9]+) ms after launch, the game's start-up ([0-9]+) ms");
    for (auto _ : state) {
        std::string why, ready;
        const std::string line = LaunchOnce(windowed, why, ready);
        std::smatch m;
        if (!std::regex_search(line, m, total)) {
            state.SkipWithError(why.empty() ? "the first-frame line could not be read" : why.c_str());
            return;
        }
        state.SetIterationTime(std::stod(m[1].str()) / 1000.0);
        const std::string stages = m[2].str();
        for (std::sregex_iterator it(stages.begin(), stages.end(), stage), end; it != end; ++it) {
            state.counters[(*it)[1].str() + " ms"] = std::stod((*it)[2].str());
        }
        if (std::smatch r; std::regex_search(ready, r, readiness)) {
            state.counters["window ready at ms"] = std::stod(r[1].str());
            state.counters["start-up done at ms"] = std::stod(r[2].str());
        }
    }
}

void BM_FirstFrameInAWindow(benchmark::State& state) { FirstFrame(state, true); }
void BM_FirstFrameHeadless(benchmark::State& state) { FirstFrame(state, false); }

BENCHMARK(BM_FirstFrameInAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_FirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

} // namespace

BENCHMARK_MAIN();
