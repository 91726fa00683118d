// A long headless run with the outside services active, as a player who leaves the game open:
// what the services send goes to their journal files and is never held in memory, and the
// journals on disk stay within their rolled-over size.

#include "GameRun.h"

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/Application.h"
#include "platform/EventJournal.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(LongRunTest, TheServicesHoldNoRecordsInMemoryAndTheirJournalsStayBounded) {
    const std::string dir = gamerun::TempDataDir("long-run");
    std::string error;
    // An hour of play at 30 frames a second.
    const auto options = varnok::CommandLine::Parse(
        {"--headless", "--frames", "108000", "--fixed-dt", "0.0333333", "--data-dir", dir}, error);
    ASSERT_TRUE(options) << error;
    int frames = 0;
    std::size_t mostHeld = 0;
    engine::Connection sample = engine::Application::Get().PostLateUpdatePhase.Subscribe([&] {
        ++frames;
        mostHeld = std::max(mostHeld, platform::EventJournal::RecordsHeld());
    });
    EXPECT_EQ(varnok::GameHost(*options).Run(), 0);
    sample.Disconnect();
    EXPECT_GE(frames, 108000);
    EXPECT_EQ(mostHeld, 0u);

    int journals = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".jsonl") == std::string::npos) continue;
        EXPECT_LE(entry.file_size(), platform::EventJournal::MaxFileBytes) << name;
        if (name.ends_with(".jsonl")) ++journals;
    }
    // The services did send, so there was something to hold.
    EXPECT_GT(journals, 0);
    fs::remove_all(dir);
}

} // namespace
