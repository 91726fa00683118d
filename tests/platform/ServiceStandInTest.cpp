/*
 * Checks small local services the game relies on: delayed answers, network reachability, the event
 * journal, cached remote values and queued dialogs. They share static state such as the data
 * folder, the dialog queue and the current connectivity, so the fixture or the test itself puts it
 * back afterwards. The fixture makes a fresh temporary folder for each test, but a test that wants
 * services to write there must first pass it to DataFolder::Set. Frames are stepped by hand, 0.02
 * s at a time.
 */
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/AsyncResult.h"
#include "platform/Connectivity.h"
#include "platform/DataFolder.h"
#include "platform/EventJournal.h"
#include "platform/OverlayDialogs.h"
#include "platform/RemoteConfigService.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <net/if.h>
#include <sys/socket.h>

namespace {

namespace fs = std::filesystem;

class StandInTest : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("varnok-standins-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The data folder is unset before the directory is deleted, so that services are not left
        // pointing at a path that is gone.
        platform::DataFolder::Set({});
        platform::OverlayDialogs::Clear();
        fs::remove_all(folder);
        engine::World::Reset();
    }
    void Frame() { engine::Application::Get().RunFrame(0.02f); }
};

TEST_F(StandInTest, AnswersArriveAfterTheirFrames) {
    auto now = platform::AsyncResult<int>::Ready(1);
    auto later = platform::AsyncResult<int>::After(2, 7);
    auto failing = platform::AsyncResult<int>::FailedAfter(1, "offline");
    // A negative frame count makes an answer that does not come by itself: 100 frames leave it
    // open, and Complete then finishes it.
    auto never = platform::AsyncResult<int>::After(-1, 3);
    EXPECT_TRUE(now.IsDone());
    EXPECT_EQ(now.Value(), 1);
    EXPECT_FALSE(later.IsDone());
    // Reading too early throws a logic_error, while reading a failed answer throws a
    // runtime_error, so a caller can tell the two apart.
    EXPECT_THROW((void)later.Value(), std::logic_error);
    // After(2, 7) is still open after this first frame and done on the second, while
    // FailedAfter(1, ...) has already failed here.
    Frame();
    EXPECT_FALSE(later.IsDone());
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW((void)failing.Value(), std::runtime_error);
    EXPECT_EQ(failing.Error(), "offline");
    Frame();
    EXPECT_TRUE(later.IsDone());
    EXPECT_EQ(later.Value(), 7);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_FALSE(never.IsDone());
    auto copy = never; // copies share the answer
    never.Complete(9);
    EXPECT_TRUE(copy.IsDone());
    EXPECT_EQ(copy.Value(), 9);
}

TEST_F(StandInTest, ConnectionsAreInterfacesThatAreUpRunningAndNotLoopback) {
    struct Case {
        unsigned flags;
        int family;
        bool counts;
    };
    // Both flags are needed, loopback rules an interface out, and the family must be IPv4 or IPv6:
    // AF_PACKET is a link-level address, not an internet one.
    const Case cases[] = {
        {IFF_UP | IFF_RUNNING, AF_INET, true},
        {IFF_UP | IFF_RUNNING, AF_INET6, true},
        {IFF_UP | IFF_RUNNING | IFF_LOOPBACK, AF_INET, false},
        {IFF_UP, AF_INET, false},
        {IFF_RUNNING, AF_INET, false},
        {IFF_UP | IFF_RUNNING, AF_PACKET, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::InterfaceConnectivity::CountsAsConnection(c.flags, c.family), c.counts) << c.flags << "/" << c.family;
    }
    platform::InterfaceConnectivity connectivity;
    // The override takes the place of what the machine's own interfaces report, so the result does
    // not depend on where the test runs.
    connectivity.SetOverride(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(connectivity.Reachability(), platform::NetworkReachability::NotReachable);
    connectivity.SetOverride(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(connectivity.Reachability(), platform::NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(StandInTest, JournalsAppendLinesInTheDataFolderAndKeepNothingInMemoryUnlessAsked) {
    platform::EventJournal::KeepRecordsInMemory(false);
    platform::EventJournal memoryOnly("journal.jsonl");
    memoryOnly.Append({{"event", "a"}});
    // With no data folder the journal has no path, and with memory off the record does not show up
    // in Records either.
    EXPECT_TRUE(memoryOnly.FilePath().empty());
    EXPECT_TRUE(memoryOnly.Records().empty());
    platform::EventJournal::KeepRecordsInMemory(true);
    memoryOnly.Append({{"event", "b"}});
    // Switching memory on does not bring back "a"; only the record appended afterwards is there.
    ASSERT_EQ(memoryOnly.Records().size(), 1u);
    EXPECT_EQ(memoryOnly.Records()[0]["event"], "b");
    // The switch is static and not tied to one journal, so it goes off again before the file
    // journal is checked for empty Records.
    platform::EventJournal::KeepRecordsInMemory(false);

    platform::DataFolder::Set(folder);
    platform::EventJournal journal("journal.jsonl");
    journal.Append({{"event", "first"}});
    journal.Append({{"event", "second \xff"}}); // invalid UTF-8 is replaced, not fatal
    std::ifstream in(folder / "journal.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    // The time and frame members were not passed in; they are added on the way to the file.
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_TRUE(lines[1]["frame"].is_number_integer());
    EXPECT_TRUE(journal.Records().empty());
}

TEST_F(StandInTest, AJournalFileRollsOverAtItsSizeAndTheDiskHoldsAtMostTwo) {
    platform::DataFolder::Set(folder);
    const fs::path file = folder / "journal.jsonl";
    const fs::path older = folder / "journal.jsonl.1";
    // A journal left by an earlier run counts towards the size.
    std::ofstream(file) << std::string(platform::EventJournal::MaxFileBytes - 10, 'x') << "\n";
    // The file now holds MaxFileBytes - 9 bytes: the filler is 10 short and the line break adds
    // one. A record with 500 bytes of padding no longer fits, so the first Append already has to
    // roll over.
    platform::EventJournal journal("journal.jsonl");
    const std::string padding(500, 'p');
    int appended = 0;
    for (; appended < 5000; ++appended) journal.Append({{"event", "impression"}, {"n", appended}, {"padding", padding}});
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), platform::EventJournal::MaxFileBytes);
    EXPECT_LE(fs::file_size(older), platform::EventJournal::MaxFileBytes);
    // The newest line is the last of the current file, and no line is cut.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        // The filler of x characters is not JSON, so parsing each line also shows that it has left
        // the current file.
        ASSERT_NO_THROW((void)nlohmann::json::parse(line));
        last = line;
    }
    // The loop ends with appended at 5000, so the last record carries n = 4999.
    EXPECT_EQ(nlohmann::json::parse(last)["n"], appended - 1);
}

TEST_F(StandInTest, ActivatedRemoteValuesAreWrittenWholeAndATornCopyIsIgnoredWithItsPath) {
    using Service = platform::StandInRemoteConfigService;
    platform::DataFolder::Set(folder);
    const fs::path active = folder / Service::ActiveFileName;
    {
        Service service;
        service.SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", "1.5"}});
        (void)service.FetchAsync(std::chrono::seconds(0));
        (void)service.ActivateAsync();
    }
    EXPECT_EQ(Service::ReadValuesFile(active).at("all_enemies_health_multiplier"), "1.5");
    // The folder may hold nothing but the finished file; a temporary copy left over from writing
    // would show up here.
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(entry.path(), active) << "left behind: " << entry.path();

    // A copy cut short (written in place by an older build that was killed) is no cache.
    std::ofstream(active, std::ios::trunc) << R"({"all_enemies_health_multiplier": "1.)";
    // Capturing starts before the service exists, so the message is caught whether the cache is
    // read in the constructor or by GetValue.
    testsupport::LogCapture log;
    Service next;
    EXPECT_NE(next.GetValue("all_enemies_health_multiplier").ValueSource(), platform::ConfigValue::Source::Remote);
    EXPECT_TRUE(log.Contains("Remote configuration cache ignored: " + active.string() + ": ")) << (log.lines.empty() ? "" : log.lines[0]);
}

TEST_F(StandInTest, RemoteValueFilesMustBeOneObjectOfPlainValues) {
    const fs::path file = folder / "values.json";
    struct Case {
        const char* text;
        bool ok;
    };
    // Numbers and booleans come back as text: 1.5 as "1.5", true as "true". An array, a nested
    // object and broken JSON are each refused with an error that names the file.
    const Case cases[] = {{R"({"a": 1.5, "b": "x", "c": true, "d": 3})", true}, {"[1]", false}, {R"({"a": {"b": 1}})", false},
                          {"{", false}};
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.text;
        if (c.ok) {
            auto values = platform::StandInRemoteConfigService::ReadValuesFile(file);
            EXPECT_EQ(values.at("a"), "1.5");
            EXPECT_EQ(values.at("b"), "x");
            EXPECT_EQ(values.at("c"), "true");
            EXPECT_EQ(values.at("d"), "3");
        } else {
            try {
                platform::StandInRemoteConfigService::ReadValuesFile(file);
                ADD_FAILURE() << c.text;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("values.json"), std::string::npos) << e.what();
            }
        }
    }
    EXPECT_THROW(platform::StandInRemoteConfigService::ReadValuesFile(folder / "missing.json"), std::runtime_error);
}

TEST_F(StandInTest, ConfigValuesConvertTheirTextInTheInvariantFormat) {
    struct Case {
        const char* text;
        bool b;
        int64_t l;
        double d;
    };
    // Text that does not fit a type gives false or zero instead of an error. "1.5" is 1.5 as a
    // double but 0 as a whole number, not cut to 1; "2" is a number but not true; "1,5" is 0.0
    // because only a point counts as the decimal sign.
    const Case cases[] = {{"1.5", false, 0, 1.5}, {"2", false, 2, 2.0}, {"true", true, 0, 0.0},
                          {"1", true, 1, 1.0},    {"1,5", false, 0, 0.0}, {"", false, 0, 0.0}};
    for (const auto& c : cases) {
        platform::ConfigValue v(c.text, platform::ConfigValue::Source::Remote);
        EXPECT_EQ(v.BooleanValue(), c.b) << c.text;
        EXPECT_EQ(v.LongValue(), c.l) << c.text;
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d) << c.text;
    }
}

TEST_F(StandInTest, DialogsAnswerOnceAndCloseBeforeAnswering) {
    int answered = -1;
    // 99 cannot be the real count here, so a 0 afterwards proves that the callback ran and found
    // the dialog already closed.
    std::size_t openWhileAnswering = 99;
    const uint64_t id = platform::OverlayDialogs::Show("T", "M", {"Yes", "No"}, [&](int b) {
        answered = b;
        openWhileAnswering = platform::OverlayDialogs::Open().size();
    });
    // Only indices 0 and 1 exist. The refused choice must leave the dialog open, or the next line
    // could not answer it.
    EXPECT_FALSE(platform::OverlayDialogs::Choose(id, 2));
    EXPECT_TRUE(platform::OverlayDialogs::Choose(id, 1));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(openWhileAnswering, 0u);
    EXPECT_FALSE(platform::OverlayDialogs::Choose(id, 0));
}

} // namespace

#include "core/utils/TvkInternetConnectionController.h"

namespace {

TEST(InternetConnectionTest, AvailableUnlessTheDeviceReportsNotReachable) {
    auto connectivity = std::make_shared<platform::InterfaceConnectivity>();
    platform::Connectivity::SetCurrent(connectivity);
    for (auto [answer, available] : {std::pair{platform::NetworkReachability::NotReachable, false},
                                     std::pair{platform::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                     std::pair{platform::NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        // The registered object is the same one as held here, so each override takes effect
        // without registering again.
        connectivity->SetOverride(answer);
        EXPECT_EQ(varnok::TvkInternetConnectionController::IsInternetAvailable(), available);
    }
    platform::Connectivity::SetCurrent(nullptr);
}

} // namespace
