#include "data/playerdata/PlayerData.h"
#include "engine/Clock.h"
#include "engine/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the built game headless for a few frames over one data folder, as a player would
// launch it twice.
class SaveAcrossRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary = fs::path(VARNOK_BINARY_DIR) / "varnok";
        if (!fs::exists(binary)) GTEST_SKIP() << "the game is not built at " << binary;
        char pattern[] = "/tmp/varnok-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        if (!dataDir.empty()) fs::remove_all(dataDir);
    }

    int Run(bool windowed = false, int frames = 5) {
        std::vector<std::string> args = {binary.string(), "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--data-dir", dataDir.string()};
        if (!windowed) args.insert(args.begin() + 1, "--headless");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // What the last run added to the log.
    std::string NewLogLines() {
        std::ifstream in(dataDir / "varnok.log");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string all = ss.str();
        std::string added = all.substr(std::min(_logSeen, all.size()));
        _logSeen = all.size();
        return added;
    }
    std::unique_ptr<engine::SqlitePreferenceStore> OpenStore() {
        return std::make_unique<engine::SqlitePreferenceStore>(dataDir / "preferences.sqlite3");
    }

    fs::path binary;
    fs::path dataDir;

private:
    size_t _logSeen = 0;
};

TEST_F(SaveAcrossRunsTest, TheSaveOfOneRunIsReadByTheNext) {
    const int64_t before = engine::Clock::UtcNowUnixSeconds();
    ASSERT_EQ(Run(), 0);
    const int64_t after = engine::Clock::UtcNowUnixSeconds();
    EXPECT_NE(NewLogLines().find("Created a new saved game."), std::string::npos);

    std::string edited;
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("IsFreshSave", 1), 0);
        auto record = varnok::PlayerData::FromJsonText(store->GetString("PlayerData", ""));
        EXPECT_GE(record->LastIdleRewardClaimTimestamp, before);
        EXPECT_LE(record->LastIdleRewardClaimTimestamp, after);
        EXPECT_EQ(record->WorldToPlay, "Tutorial");
        // A change the first run could not have made: the second run must read it, not start anew.
        record->PlayerLevel = 42;
        record->LastIdleRewardClaimTimestamp = 1000;
        edited = record->ToJsonText();
        store->SetString("PlayerData", edited);
    }

    ASSERT_EQ(Run(), 0);
    const std::string second = NewLogLines();
    EXPECT_NE(second.find("Loaded the saved game (version 0)."), std::string::npos) << second;
    EXPECT_EQ(second.find("Created a new saved game."), std::string::npos) << second;
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("PlayerData", ""), edited);
}

TEST_F(SaveAcrossRunsTest, AnUnreadableSaveIsKeptAndTheNextRunStartsAnew) {
    ASSERT_EQ(Run(), 0);
    std::string damaged;
    {
        auto store = OpenStore();
        std::string save = store->GetString("PlayerData", "");
        damaged = save.substr(0, save.size() / 3);
        store->SetString("PlayerData", damaged);
    }
    NewLogLines();
    ASSERT_EQ(Run(), 0);
    const std::string log = NewLogLines();
    const std::string marker = "It has been kept under \"";
    const size_t at = log.find(marker);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string key = log.substr(at + marker.size(), log.find('"', at + marker.size()) - at - marker.size());
    EXPECT_EQ(key.rfind("PlayerData.unreadable.", 0), 0u) << key;

    auto store = OpenStore();
    EXPECT_EQ(store->GetString(key, ""), damaged);
    EXPECT_NO_THROW(varnok::PlayerData::FromJsonText(store->GetString("PlayerData", "")));
}

// A windowed run looks for its sound device once the first frame is on screen, aside, and
// the machine's own sound set-up is used here (on most test machines there is none, which
// takes longest). A run that ends at once, while the device is still being looked for, ends
// cleanly with its save whole, and the next run reads it.
TEST_F(SaveAcrossRunsTest, AWindowedRunEndingWhileItsSoundDeviceIsLookedForKeepsItsSaveWhole) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ASSERT_EQ(Run(true, 2), 0);
    EXPECT_NE(NewLogLines().find("Created a new saved game."), std::string::npos);
    std::string saved;
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("IsFreshSave", 1), 0);
        saved = store->GetString("PlayerData", "");
        EXPECT_NO_THROW(varnok::PlayerData::FromJsonText(saved));
    }
    ASSERT_EQ(Run(true, 2), 0);
    const std::string second = NewLogLines();
    EXPECT_NE(second.find("Loaded the saved game (version 0)."), std::string::npos) << second;
    EXPECT_EQ(second.find("Created a new saved game."), std::string::npos) << second;
    EXPECT_EQ(second.find("error: "), std::string::npos) << second;
    EXPECT_EQ(OpenStore()->GetString("PlayerData", ""), saved);
}

} // namespace
