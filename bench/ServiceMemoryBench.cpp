// How much memory the game holds over a long headless run with its outside services active
// (the stand-in ad network shows its advertisements, analytics and attribution write what
// they send), and how large the services' journal files grow on disk. The game runs as its
// own process, as a player starts it; its resident memory is sampled as it runs.
//
//   ./build/ServiceMemoryBench                       (2,000,000 frames of 1/30 s: 18.5 hours of play)
//   VARNOK_BENCH_FRAMES=200000 ./build/ServiceMemoryBench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Resident memory of a process in kB, from /proc; 0 once it has gone.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// The bytes of every service journal in the data folder, rolled-over files included.
uintmax_t JournalBytes(const fs::path& folder) {
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".jsonl") != std::string::npos) total += entry.file_size(ec);
    }
    return total;
}

void BM_LongHeadlessRunWithServices(benchmark::State& state) {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "varnok";
    const char* framesText = std::getenv("VARNOK_BENCH_FRAMES");
    const std::string frames = framesText ? framesText : "2000000";
    for (auto _ : state) {
        const fs::path folder = fs::temp_directory_path() / ("varnok-service-memory-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            const std::string dataDir = folder.string();
            ::execl(game.c_str(), game.c_str(), "--headless", "--fixed-dt", "0.0333333", "--frames", frames.c_str(), "--data-dir",
                    dataDir.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        const auto start = std::chrono::steady_clock::now();
        long first = 0, peak = 0, last = 0;
        std::printf("%8s %12s %14s\n", "seconds", "resident kB", "journal bytes");
        int status = 0;
        // A sample every 200 ms, a line every 5 s.
        for (int tick = 0;; ++tick) {
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            const long rss = ResidentKb(pid);
            if (rss > 0) {
                if (!first && tick >= 5) first = rss; // once the launch has settled
                peak = std::max(peak, rss);
                last = rss;
            }
            if (tick % 25 == 0) {
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("%8.0f %12ld %14ju\n", seconds, rss, JournalBytes(folder));
                std::fflush(stdout);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        state.counters["exit_status"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        state.counters["resident_kB_after_launch"] = static_cast<double>(first);
        state.counters["resident_kB_peak"] = static_cast<double>(peak);
        state.counters["resident_kB_last"] = static_cast<double>(last);
        state.counters["journal_bytes"] = static_cast<double>(JournalBytes(folder));
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".jsonl") != std::string::npos) std::printf("%-40s %10ju bytes\n", name.c_str(), entry.file_size(ec));
        }
        fs::remove_all(folder, ec);
    }
}
BENCHMARK(BM_LongHeadlessRunWithServices)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
