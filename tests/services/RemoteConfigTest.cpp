#include "ServiceTestSupport.h"

#include "services/analytics/TvkAnalyticsController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"
#include "services/remoteconfig/RemoteValueDictionary.h"
#include "services/remoteconfig/TvkRemoteValueConverters.h"

#include <fstream>

using namespace varnok;
using servicetest::ServiceTest;
using Outcome = platform::StandInRemoteConfigService::Outcome;

namespace {

class RemoteConfigTest : public ServiceTest {
protected:
    TvkRemoteConfigController* remote = nullptr;
    std::vector<std::string> reports;

    void SetUp() override {
        ServiceTest::SetUp();
        Place<TvkAnalyticsController>("TvkAnalyticsController")->Initialize();
        remote = Place<TvkRemoteConfigController>("TvkRemoteConfigController");
        // The subscription belongs to this one controller, so a case that rebuilds the fixture
        // gets it again here, while the names already collected stay in reports until the case
        // clears them.
        remote->Initialized.Subscribe([this](const std::string& n) { reports.push_back(n); });
    }
    // The "Trials" values of every "FetchedRemoteInAcceptableTrials" the named service got.
    std::vector<std::string> TrialsSent() const {
        // dump() turns the value into its JSON text, so a number 2 comes out as "2" and a string
        // would come out with its quotes. Comparing with "2" therefore also checks that a number
        // was sent.
        std::vector<std::string> out;
        for (const auto& r : eventService->Journal().Records()) {
            if (r.value("event", "") != "FetchedRemoteInAcceptableTrials") continue;
            for (const auto& p : r.at("parameters")) {
                if (p.at("name") == "Trials") out.push_back(p.at("value").dump());
                if (p.at("name") == "MaxTrials") {
                    // EXPECT is used because this method returns a value, and a failing ASSERT may
                    // only leave a void function.
                    EXPECT_EQ(p.at("value"), 2);
                }
            }
        }
        return out;
    }
    float Multiplier() const { return remote->TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier(); }
};

TEST_F(RemoteConfigTest, FetchTrials) {
    struct Case {
        const char* name;
        std::vector<Outcome> fetches;
        const char* trials;
        TvkRemoteConfigValuesState state;
        float multiplier;
        int fetchCount;
    };
    const Case cases[] = {
        {"first fetch succeeds", {Outcome::Success}, "1", TvkRemoteConfigValuesState::UsingRemoteValues, 1.5f, 1},
        {"error, then success", {Outcome::Error, Outcome::Success}, "2", TvkRemoteConfigValuesState::UsingRemoteValues, 1.5f, 2},
        {"two errors", {Outcome::Error, Outcome::Error}, "2", TvkRemoteConfigValuesState::UsingLocalValues, 1.0f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once for the whole test, so each case tears the fixture down
        // and builds it again to get a new controller and new services. The framework's own
        // TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        reports.clear();
        // The second number is the frames until the fetch answers. A failure after 2 frames, the
        // wait of 100 frames at 0.02 s and another 2 frames make about 104, which fits in the 10 +
        // 100 frames stepped below.
        for (Outcome o : c.fetches) remoteConfig->scriptedFetches.push_back({o, 2});
        remoteConfig->SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", "1.5"}});
        remote->Initialize();
        EXPECT_FLOAT_EQ(Multiplier(), 1.0f); // the default until values are active
        Frames(10);
        if (c.fetches.size() > 1) {
            // The retry waits 2 s of game time after the first failure.
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(remoteConfig->FetchCount(), 1);
            Frames(100);
        }
        // One report is expected in every case. Two failed fetches also end the initialization,
        // only with the local values and the multiplier 1.0.
        EXPECT_EQ(reports, std::vector<std::string>{"TvkRemoteConfigController"});
        EXPECT_EQ(TrialsSent(), std::vector<std::string>{c.trials});
        EXPECT_EQ(remote->CurrentValuesState(), c.state);
        EXPECT_TRUE(remote->IsInitialized());
        EXPECT_FLOAT_EQ(Multiplier(), c.multiplier);
        EXPECT_EQ(remoteConfig->FetchCount(), c.fetchCount);
    }
}

TEST_F(RemoteConfigTest, ThrottledPendingAndInvalidFetchesNeverReport) {
    for (Outcome o : {Outcome::Throttled, Outcome::Pending, Outcome::Invalid}) {
        TearDown();
        SetUp();
        reports.clear();
        // The default outcome answers any fetch that has no script, so a retry would get the same
        // answer and show up in the fetch count.
        remoteConfig->defaultFetch = {o, 1};
        remote->Initialize();
        // 400 frames are 8 s, four times the wait before a retry, so a count of 1 means that these
        // outcomes do not lead to a second trial.
        Frames(400);
        EXPECT_TRUE(reports.empty());
        EXPECT_TRUE(TrialsSent().empty());
        EXPECT_EQ(remoteConfig->FetchCount(), 1);
        EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
    }
    EXPECT_FALSE(TvkLogged("Fetch throttled until")); // the last case was Invalid
}

TEST_F(RemoteConfigTest, MultipliersThatAreNotFiniteNumbersAboveZeroAreNotApplied) {
    struct Case {
        const char* value;
        float expected;
    };
    // 1e40 is a finite double but lies above the largest float, about 3.4e38, so it must be
    // refused as well. A refused value leaves the multiplier at the default 1.0.
    const Case cases[] = {{"1.5", 1.5f}, {"0.5", 0.5f}, {"2", 2.0f}, {"0", 1.0f},  {"-1", 1.0f},
                          {"nan", 1.0f}, {"inf", 1.0f}, {"1e40", 1.0f}, {"abc", 1.0f}, {"", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        remoteConfig->SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", c.value}});
        remote->Initialize();
        Frames(10);
        EXPECT_FLOAT_EQ(Multiplier(), c.expected);
    }
}

TEST_F(RemoteConfigTest, WithoutRemoteConfigurationTheMultiplierIsTheLocalDefault) {
    // Initialize has not been called here, so the value can only come from the local defaults.
    EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
    const auto& defaults = remote->TvkRemoteDataContainer().DefaultRemoteValuesDictionary();
    ASSERT_EQ(defaults.size(), 1u);
    // The default is held as an integer although the multiplier is read as a float. std::get
    // throws if the entry is of another kind, so this checks the kind along with the value.
    EXPECT_EQ(std::get<int64_t>(defaults.at("all_enemies_health_multiplier")), 1);
}

TEST_F(RemoteConfigTest, ServerValuesComeFromTheDataFolderAndStayActiveInTheNextRun) {
    servicetest::TempFolder folder("remote");
    platform::DataFolder::Set(folder.Path());
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the services are made anew.
    std::ofstream(folder.Path() / platform::StandInRemoteConfigService::ServerFileName)
        << R"({"all_enemies_health_multiplier": 1.25})";
    FreshServices();
    remote->Initialize();
    Frames(10);
    EXPECT_FLOAT_EQ(Multiplier(), 1.25f);

    // Next launch: the server now fails, the values activated last time still answer.
    std::filesystem::remove(folder.Path() / platform::StandInRemoteConfigService::ServerFileName);
    FreshServices();
    // The service is asked directly, with no controller started and no fetch made in this run. The
    // answer 1.25 can thus only stem from what the first run activated and kept in the data
    // folder.
    EXPECT_FLOAT_EQ(static_cast<float>(remoteConfig->GetValue("all_enemies_health_multiplier").DoubleValue()), 1.25f);
}

TEST_F(RemoteConfigTest, ABrokenServerFileFailsTheFetchWithItsName) {
    servicetest::TempFolder folder("remote-broken");
    platform::DataFolder::Set(folder.Path());
    // The array is not closed, so the text is not valid JSON and both trials fail on it.
    std::ofstream(folder.Path() / platform::StandInRemoteConfigService::ServerFileName) << "[1, 2";
    FreshServices();
    remote->Initialize();
    // 200 frames are 4 s, enough for the first trial, the 2 s wait and the second trial.
    Frames(200);
    EXPECT_GE(EngineLogCount(engine::Debug::Level::Warning, "remote-config.json"), 1);
    EXPECT_EQ(TrialsSent(), std::vector<std::string>{"2"});
    EXPECT_EQ(remote->CurrentValuesState(), TvkRemoteConfigValuesState::UsingLocalValues);
}

TEST(RemoteValueConvertersTest, SplitsAndParsesCommaSeparatedLists) {
    EXPECT_EQ(TvkRemoteValueConverters::GetStringArrayValue("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    // An empty text gives one empty piece, not an empty list, just as a trailing comma gives an
    // empty last piece.
    EXPECT_EQ(TvkRemoteValueConverters::GetStringArrayValue(""), std::vector<std::string>{""});
    EXPECT_EQ(TvkRemoteValueConverters::GetIntArrayValue("1,-2,30"), (std::vector<int>{1, -2, 30}));
    EXPECT_EQ(TvkRemoteValueConverters::GetFloatArrayValue("0.5,2"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_THROW(TvkRemoteValueConverters::GetIntArrayValue("1,x"), std::invalid_argument);
    // The text splits into "1" and an empty piece, and the empty piece is no number.
    EXPECT_THROW(TvkRemoteValueConverters::GetIntArrayValue("1,"), std::invalid_argument);
    // A plain std::stof would read 5 from "5x" and stop, so the throw shows that a piece has to be
    // a number up to its last character.
    EXPECT_THROW(TvkRemoteValueConverters::GetFloatArrayValue("1.5,2,5x"), std::invalid_argument);
}

TEST(RemoteValueDictionaryTest, KeepsEachValueOfItsKindThroughTheStoredForm) {
    RemoteValueDictionary table;
    table.Set("all_enemies_health_multiplier", int64_t{1});
    table.Set("boss_bonus", 1.25);
    table.Set("spring_event", true);
    table.Set("greeting", std::string("Hello"));
    const nlohmann::json stored = table;
    // Keys and values are two parallel arrays in the order of insertion: "greeting" stays last,
    // where sorting would put it before "spring_event". The 1 is written without a fraction, which
    // lets it come back as an integer and not as a double.
    EXPECT_EQ(stored.dump(), R"({"keyData":["all_enemies_health_multiplier","boss_bonus","spring_event","greeting"],)"
                             R"("valueData":[1,1.25,true,"Hello"]})");

    const auto back = stored.get<RemoteValueDictionary>();
    ASSERT_EQ(back.Count(), 4u);
    EXPECT_EQ(back.Keys(), table.Keys());
    EXPECT_EQ(std::get<int64_t>(back.At("all_enemies_health_multiplier")), 1);
    EXPECT_DOUBLE_EQ(std::get<double>(back.At("boss_bonus")), 1.25);
    EXPECT_TRUE(std::get<bool>(back.At("spring_event")));
    EXPECT_EQ(std::get<std::string>(back.At("greeting")), "Hello");
}

TEST(RemoteValueDictionaryTest, AStoredTableWithValuesOfNoKindIsRefused) {
    // The last number is one that fits an unsigned 64-bit integer but not int64_t, so it is
    // refused and not wrapped to a negative value.
    for (const char* bad : {R"({"keyData":["a"],"valueData":[null]})", R"({"keyData":["a"],"valueData":[[1]]})",
                            R"({"keyData":["a"],"valueData":[{"x":1}]})", R"({"keyData":["a"],"valueData":[18446744073709551615]})"}) {
        EXPECT_THROW(nlohmann::json::parse(bad).get<RemoteValueDictionary>(), std::invalid_argument) << bad;
    }
    // A key written twice keeps its first place and its later value, as every stored table does.
    const auto twice = nlohmann::json::parse(R"({"keyData":["a","b","a"],"valueData":[1,2,"x"]})").get<RemoteValueDictionary>();
    EXPECT_EQ(twice.Keys(), (std::vector<std::string>{"a", "b"}));
    // The later value replaces the kind too: "a" first gets the integer 1 and ends as the string
    // "x".
    EXPECT_EQ(std::get<std::string>(twice.At("a")), "x");
}

} // namespace
