#include "ServiceTestSupport.h"

#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParameterParsing.h"
#include "services/analytics/TvkAnalyticsController.h"

#include <fstream>
#include <locale>

using namespace varnok;
using servicetest::ServiceTest;
using json = nlohmann::ordered_json;

namespace {

class AnalyticsTest : public ServiceTest {
protected:
    TvkAnalyticsController* analytics = nullptr;
    void SetUp() override {
        ServiceTest::SetUp();
        // The controller is placed but not initialized. Tests call Initialize themselves, so one
        // can send too early and another can swap the services before the adapters are built.
        analytics = Place<TvkAnalyticsController>("TvkAnalyticsController");
    }
    const std::vector<json>& Named() const { return eventService->Journal().Records(); }
    // Design and progression events share this one journal, so an index into it counts both kinds
    // in the order they were sent.
    const std::vector<json>& Design() const { return progressionService->Journal().Records(); }
    // Returns the value of the first parameter with this name, or JSON null if there is none.
    // Comparing the result with nullptr therefore checks for absence, and a repeated name has to
    // be caught by counting the parameters instead.
    static json Param(const json& record, const std::string& name) {
        for (const auto& p : record["parameters"]) {
            if (p["name"] == name) return p["value"];
        }
        return nullptr;
    }
};

TEST_F(AnalyticsTest, ReportsBeforeInitializeAreDroppedWithTheError) {
    analytics->SendCustomEvent(AnalyticsEvents::RateUsOffered());
    analytics->SendProgressionEvent({"Forest", "Wave_1"}, TvkAnalyticsProgressionEventType::Start);
    analytics->SendAdImpressionEvent(SupportedAdTypes::Rewarded, "TestAd");
    analytics->SendAdRevenueEvent(AdRevenueInformation("Mediation", SupportedAdTypes::Banner, 0.01, "net", "N/A", "USD"));
    // One error for each of the four kinds of send above. Nothing is queued for later either, as
    // both journals stay empty.
    EXPECT_EQ(TvkLogCount("<color=red>TvkAnalyticsController not initialized yet.</color>"), 4);
    EXPECT_TRUE(Named().empty());
    EXPECT_TRUE(Design().empty());
    EXPECT_FALSE(TvkLogged("Sending "));
}

TEST_F(AnalyticsTest, InitializeBuildsBothAdaptersInFanOutOrderAndReports) {
    std::vector<std::string> reports;
    analytics->Initialized.Subscribe([&](const std::string& n) { reports.push_back(n); });
    analytics->Initialize();
    EXPECT_EQ(reports, std::vector<std::string>{"TvkAnalyticsController"});
    EXPECT_EQ(analytics->CurrentStatus(), TvkControllerStatus::Initialized);
    // This stops the test on a wrong count, because the next lines index into the list. The order
    // matters: it is the order in which a send reaches the services.
    ASSERT_EQ(analytics->EnabledAdapters().size(), 2u);
    EXPECT_EQ(analytics->EnabledAdapters()[0]->TypeName(), "TvkAnalyticsProgressionServiceAdapter");
    EXPECT_EQ(analytics->EnabledAdapters()[1]->TypeName(), "TvkAnalyticsEventServiceAdapter");
    EXPECT_TRUE(progressionService->IsInitialized());
}

TEST_F(AnalyticsTest, CustomEventReachesBothServicesInTheirForms) {
    analytics->Initialize();
    analytics->SendCustomEvent(AnalyticsEvents::TowerUnlocked("RocketTower"));
    EXPECT_TRUE(TvkLogged("<color=green>Sending TowerUnlocked event</color>"));
    ASSERT_EQ(Named().size(), 1u);
    EXPECT_EQ(Named()[0]["event"], "TowerUnlocked");
    // This JSON type keeps insertion order and arrays compare by position, so the check covers the
    // order of the parameters too: categories first, then the event's own.
    EXPECT_EQ(Named()[0]["parameters"],
              json::parse(R"([{"name":"MainCategory","value":"Gameplay"},{"name":"SubCategory","value":"Towers"},)"
                          R"({"name":"Name","value":"RocketTower"}])"));
    ASSERT_EQ(Design().size(), 1u);
    // The event key comes last, after the categories. The named service uses the same key as its
    // event name and carries the categories as parameters.
    EXPECT_EQ(Design()[0]["design"], "Gameplay:Towers:TowerUnlocked");
    EXPECT_EQ(Design()[0]["value"], -99999.0);
    EXPECT_EQ(Design()[0]["fields"], json::parse(R"({"Name":"RocketTower"})"));
}

TEST_F(AnalyticsTest, DesignIdsJoinPresentCategoriesEvenWhenEmpty) {
    analytics->Initialize();
    struct Case {
        TvkAnalyticsCustomEventParameters p;
        const char* id;
    };
    // An absent category is skipped together with its colon, while an empty one keeps its place.
    // So A, B, no third and D give A:B:D:Key, but A, an empty second, an empty third and an empty
    // key give "A:::", four parts joined by three colons.
    const Case cases[] = {
        {{"Key", "A", "B", std::string("C"), std::string("D")}, "A:B:C:D:Key"},
        {{"Key", "A", "B", std::string("C")}, "A:B:C:Key"},
        {{"Key", "A", "B", std::nullopt, std::string("D")}, "A:B:D:Key"},
        {{"", "A", "", std::string("")}, "A:::"},
        {AnalyticsEvents::PlayCountBeforeNewLevelUnlock("", 3), "CustomProgress::PlayCountBeforeNewLevelUnlock"},
    };
    for (const auto& c : cases) {
        analytics->SendCustomEvent(c.p);
        EXPECT_EQ(Design().back()["design"], c.id);
    }
    // Still looks at the last case, whose play count of 3 travels as the event's value and not as
    // part of the id.
    EXPECT_EQ(Design().back()["value"], 3.0);
}

TEST_F(AnalyticsTest, ParameterTextsAreTypedPerService) {
    analytics->Initialize();
    struct Case {
        const char* text;
        json named;
        json design;
    };
    // Text that reads wholly as a number is sent as one, with surrounding blanks ignored; "2,5",
    // "nan" and the empty text stay text. The services differ at 3000000000, which is beyond a
    // 32-bit integer: the named service keeps it as an integer, the design service turns it into a
    // floating-point number.
    const Case cases[] = {
        {"2", 2, 2},
        {"2.5", 2.5, 2.5},
        {"-7", -7, -7},
        {" 12 ", 12, 12},
        {"3000000000", 3000000000LL, 3000000000.0},
        {"1e3", 1000.0, 1000.0},
        {"2,5", "2,5", "2,5"},
        {"nan", "nan", "nan"},
        {"Forest", "Forest", "Forest"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        analytics->SendCustomEvent({"E", "A", "B", std::nullopt, std::nullopt, TvkAnalyticsCustomEventParameters::NoValue,
                                    {{"V", c.text}}});
        const json named = Param(Named().back(), "V");
        const json design = Design().back()["fields"]["V"];
        EXPECT_EQ(named, c.named);
        // JSON numbers compare equal across types, so 1000 would pass for 1000.0. The type has to
        // be checked separately.
        EXPECT_EQ(named.type(), c.named.type());
        EXPECT_EQ(design, c.design);
        EXPECT_EQ(design.type(), c.design.type());
    }
}

// A comma as decimal separator in the process's locale must not change how numbers are read.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    // The dot is given another role as well, so a parser that followed this locale could not take
    // the dot in "2.5" as a decimal point.
    char do_thousands_sep() const override { return '.'; }
};

TEST_F(AnalyticsTest, NumbersAreReadInTheInvariantFormatWhateverTheLocale) {
    // The new locale takes ownership of the facet, so it needs no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const auto point = AnalyticsParameterParsing::ParseDouble("2.5");
    const auto comma = AnalyticsParameterParsing::ParseDouble("2,5");
    const std::string minutes = AnalyticsEvents::FormatMinutes(2.25);
    // The old locale is restored before the first check, because a failing ASSERT leaves the test
    // at once and would let the comma locale leak into later tests.
    std::locale::global(previous);
    ASSERT_TRUE(point.has_value());
    EXPECT_DOUBLE_EQ(*point, 2.5);
    EXPECT_FALSE(comma.has_value());
    EXPECT_EQ(minutes, "2.25");
}

TEST_F(AnalyticsTest, LevelCompletionTimeHasTwoDecimalsTiesToEvenNoTrailingZeros) {
    struct Case {
        double minutes;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary and so are true ties: 0.125 goes down to the even digit
    // in 0.12, 0.375 goes up to 0.38. Trailing zeros are dropped with the point, so 2.0 becomes
    // "2" and 0.004 becomes "0".
    const Case cases[] = {{0.125, "0.12"}, {0.375, "0.38"}, {2.0, "2"}, {2.5, "2.5"},
                          {1.0 / 3.0, "0.33"}, {0.004, "0"}, {0.0, "0"}, {61.255, "61.26"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsEvents::FormatMinutes(c.minutes), c.text) << c.minutes;
    }
    const auto win = AnalyticsEvents::LevelCompletion(true, 0.125);
    EXPECT_EQ(win.EventKey(), "LevelCompletion_Success");
    EXPECT_EQ(AnalyticsEvents::LevelCompletion(false, 2).EventKey(), "LevelCompletion_Failed");
    EXPECT_EQ(win.AdditionalParameters(), (std::vector<TvkAnalyticsParameter>{{"Time", "0.12"}}));

    analytics->Initialize();
    analytics->SendCustomEvent(AnalyticsEvents::LevelCompletion(true, 2.0));
    analytics->SendCustomEvent(AnalyticsEvents::LevelCompletion(true, 2.25));
    // The time is sent as text and typed afterwards. Two minutes become "2" and arrive as an
    // integer, while 2.25 arrives as a floating-point number, so the type of one parameter can
    // change from event to event.
    EXPECT_EQ(Param(Named()[0], "Time").type(), json::value_t::number_integer);
    EXPECT_EQ(Param(Named()[1], "Time").type(), json::value_t::number_float);
    EXPECT_EQ(Design()[0]["fields"]["Time"].type(), json::value_t::number_integer);
    EXPECT_EQ(Design()[1]["fields"]["Time"].type(), json::value_t::number_float);
}

TEST_F(AnalyticsTest, CatalogueRecordsCarryTheirKeysCategoriesAndValues) {
    struct Case {
        TvkAnalyticsCustomEventParameters p;
        const char* key;
        const char* first;
        const char* second;
        float value;
        std::vector<TvkAnalyticsParameter> params;
    };
    const float none = TvkAnalyticsCustomEventParameters::NoValue;
    // Arguments end up in different places. PerkUnlocked uses the perk's name as the event key,
    // and its second and third arguments become one parameter, Desert = 17.
    // PlayCountBeforeNewLevelUnlock puts the level in the second category and the count in the
    // event value, with no parameters.
    const Case cases[] = {
        {AnalyticsEvents::FetchedRemoteInAcceptableTrials(2), "FetchedRemoteInAcceptableTrials", "RemoteConfig", "Overall", none,
         {{"Trials", "2"}, {"MaxTrials", "2"}}},
        {AnalyticsEvents::InterstitialLoadFailed("no fill"), "InterstitialLoadFailed", "Monetization", "Ads", none,
         {{"Error Message", "no fill"}}},
        {AnalyticsEvents::RewardedLoadFailed("timeout"), "RewardedLoadFailed", "Monetization", "Ads", none,
         {{"Error Message", "timeout"}}},
        {AnalyticsEvents::PerkUnlocked("CoinBonus", "Desert", 17), "CoinBonus", "Upgrade", "Perk", none, {{"Desert", "17"}}},
        {AnalyticsEvents::PlayCountBeforeNewLevelUnlock("Forest", 4), "PlayCountBeforeNewLevelUnlock", "CustomProgress",
         "Forest", 4.0f, {}},
        {AnalyticsEvents::MainMenuRateUsButtonClicked(), "MainMenuRateUsButtonClicked", "RateUs", "RateUs", none, {}},
        {AnalyticsEvents::RateUsOffered(), "Offered", "RateUs", "RateUs", none, {}},
        {AnalyticsEvents::RateUsAccepted(), "Accepted", "RateUs", "RateUs", none, {}},
        {AnalyticsEvents::RateUsRejected(), "Rejected", "RateUs", "RateUs", none, {}},
        {AnalyticsEvents::PlayClickedWhileOOE(), "PlayClickedWhileOOE", "Monetization", "EnergyUsage", none, {}},
        {AnalyticsEvents::LeftEnergyWhenBattleStarted(25), "LeftEnergyWhenBattleStarted", "Monetization", "EnergyUsage", 25.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.p.EventKey(), c.key);
        EXPECT_EQ(c.p.FirstCategory(), c.first);
        EXPECT_EQ(c.p.SecondCategory(), c.second);
        EXPECT_FALSE(c.p.ThirdCategory().has_value());
        EXPECT_FALSE(c.p.FourthCategory().has_value());
        EXPECT_EQ(c.p.EventValue(), c.value);
        EXPECT_EQ(c.p.AdditionalParameters(), c.params);
    }
    EXPECT_EQ(AnalyticsEvents::WaveProgressionLayers("Forest", 12), (std::vector<std::string>{"Forest", "Wave_12"}));
    EXPECT_EQ(AnalyticsEvents::DailyChallengeProgressionLayers("DailyChallenge"), std::vector<std::string>{"DailyChallenge"});
}

// Records the order in which the two services receive their calls.
struct OrderLog {
    // Both recording services append to this one list. Separate journals could not show which
    // service was called first.
    std::vector<std::string> calls;
};
class RecordingEvents : public platform::EventAnalyticsService {
public:
    explicit RecordingEvents(OrderLog& log) : _log(log) {}
    std::string ItemIdParameterName() const override { return "item_id"; }
    void LogEvent(const std::string& name, const std::vector<Parameter>&) override { _log.calls.push_back("named:" + name); }

private:
    // Held by reference, so the log must outlive every call made to this service.
    OrderLog& _log;
};
class RecordingProgression : public platform::ProgressionAnalyticsService {
public:
    explicit RecordingProgression(OrderLog& log) : _log(log) {}
    void Initialize() override {}
    // Ready from the start, so a caller that checks for readiness has no reason to hold events
    // back.
    bool IsInitialized() const override { return true; }
    void NewDesignEvent(const std::string& id, float, const Fields&) override { _log.calls.push_back("design:" + id); }
    void NewProgressionEvent(platform::ProgressionStatus s, const std::vector<std::string>& layers) override {
        // Records the number of layers, not their names: a failed wave with two layers reads
        // "progression:Fail:2".
        _log.calls.push_back("progression:" + platform::ToString(s) + ":" + std::to_string(layers.size()));
    }

private:
    OrderLog& _log;
};

TEST_F(AnalyticsTest, ProgressionReachesTheDesignServiceFirstThenTheNamedService) {
    OrderLog order;
    // Both services are swapped before Initialize, so the adapters it builds deliver to the
    // recorders.
    platform::EventAnalyticsService::SetCurrent(std::make_shared<RecordingEvents>(order));
    platform::ProgressionAnalyticsService::SetCurrent(std::make_shared<RecordingProgression>(order));
    analytics->Initialize();
    analytics->SendProgressionEvent({"Forest", "Wave_12"}, TvkAnalyticsProgressionEventType::Fail);
    EXPECT_EQ(order.calls, (std::vector<std::string>{"progression:Fail:2", "named:Progression"}));
    EXPECT_TRUE(TvkLogged("Sending level completion event with values levelStatus: Fail"));
}

TEST_F(AnalyticsTest, ProgressionEventsCarryTheirLayersAndStatus) {
    analytics->Initialize();
    analytics->SendProgressionEvent({"Forest", "Wave_12"}, TvkAnalyticsProgressionEventType::Fail);
    analytics->SendProgressionEvent({"DailyChallenge"}, TvkAnalyticsProgressionEventType::Start);
    ASSERT_EQ(Design().size(), 2u);
    EXPECT_EQ(Design()[0]["progression"], "Fail");
    EXPECT_EQ(Design()[0]["layers"], json::parse(R"(["Forest","Wave_12"])"));
    ASSERT_EQ(Named().size(), 2u);
    EXPECT_EQ(Named()[0]["event"], "Progression");
    EXPECT_EQ(Param(Named()[0], "item_id"), "Progression");
    EXPECT_EQ(Param(Named()[0], "ProgressionStatus"), "Fail");
    EXPECT_EQ(Param(Named()[0], "ProgressionLayer1"), "Forest");
    EXPECT_EQ(Param(Named()[0], "ProgressionLayer2"), "Wave_12");
    // The second event has a single layer, so the parameter for layer 2 is left out altogether and
    // not sent as empty text.
    EXPECT_EQ(Param(Named()[1], "ProgressionLayer2"), nullptr);
}

TEST_F(AnalyticsTest, AProgressionEventWithAWrongLayerCountIsRefusedAndNotLoggedAsSent) {
    analytics->Initialize();
    // No layers and four layers lie on either side of the accepted range. The log is cleared in
    // each round so that a line from the previous round cannot satisfy the check.
    for (const auto& layers : {std::vector<std::string>{}, std::vector<std::string>{"a", "b", "c", "d"}}) {
        tvkLog.clear();
        analytics->SendProgressionEvent(layers, TvkAnalyticsProgressionEventType::Complete);
        EXPECT_TRUE(TvkLogged("<color=red>Progression event refused"));
        EXPECT_FALSE(TvkLogged("<color=green>"));
    }
    EXPECT_TRUE(Named().empty());
    EXPECT_TRUE(Design().empty());

    // The adapters refuse on their own as well, without a success line.
    for (const auto& adapter : analytics->EnabledAdapters()) {
        tvkLog.clear();
        // Calls the adapter directly, past the controller's own check, so a refusal here can come
        // only from the adapter.
        adapter->SendProgressionEvent({"a", "b", "c", "d"}, TvkAnalyticsProgressionEventType::Start);
        EXPECT_TRUE(TvkLogged("does not match")) << adapter->TypeName();
        EXPECT_FALSE(TvkLogged("<color=green>")) << adapter->TypeName();
    }
    EXPECT_TRUE(Named().empty());
    EXPECT_TRUE(Design().empty());
}

TEST_F(AnalyticsTest, ARepeatedParameterKeyKeepsItsFirstValueInBothServices) {
    analytics->Initialize();
    analytics->SendCustomEvent({"E", "A", "B", std::nullopt, std::nullopt, TvkAnalyticsCustomEventParameters::NoValue,
                                {{"K", "first"}, {"Other", "x"}, {"K", "second"}}});
    ASSERT_EQ(Named().size(), 1u);
    ASSERT_EQ(Design().size(), 1u);
    // Two categories plus K and Other make four. The count is needed because Param returns the
    // first match and would not notice a second K.
    EXPECT_EQ(Named()[0]["parameters"].size(), 4u);
    EXPECT_EQ(Param(Named()[0], "K"), "first");
    EXPECT_EQ(Design()[0]["fields"], json::parse(R"({"K":"first","Other":"x"})"));
    EXPECT_TRUE(TvkLogged("repeats the parameter K"));
}

TEST_F(AnalyticsTest, AdvertisementReportsTakeEachServicesForm) {
    analytics->Initialize();
    analytics->SendAdImpressionEvent(SupportedAdTypes::Interstitial, "");
    analytics->SendAdImpressionEvent(SupportedAdTypes::Rewarded, "TestAd");
    analytics->SendAdRevenueEvent(AdRevenueInformation("Mediation", SupportedAdTypes::Rewarded, 0.0125, "NetA", "N/A", "EUR"));
    ASSERT_EQ(Design().size(), 3u);
    // An empty reason still adds its colon, so the id ends in one.
    EXPECT_EQ(Design()[0]["design"], "Monetization:Ads:Interstitial:");
    EXPECT_EQ(Design()[0]["value"], -99999.0);
    EXPECT_EQ(Design()[1]["design"], "Monetization:Ads:Rewarded:TestAd");
    EXPECT_EQ(Design()[2]["design"], "Monetization:Ads:Mediation:NetA:Rewarded");
    // The design service takes its value as a float, which cannot hold 0.0125 exactly, hence the
    // tolerance. The named service's record is compared with 0.0125 exactly further down.
    EXPECT_NEAR(Design()[2]["value"].get<double>(), 0.0125, 1e-7);
    EXPECT_EQ(Design()[2]["fields"], json::parse(R"({"Unit":"N/A","Currency":"EUR"})"));
    ASSERT_EQ(Named().size(), 3u);
    EXPECT_EQ(Named()[0]["event"], "ad_shown");
    EXPECT_EQ(Param(Named()[0], "AdType"), "Interstitial");
    EXPECT_EQ(Param(Named()[0], "Reason"), "");
    EXPECT_EQ(Named()[2]["event"], "ad_impression");
    EXPECT_EQ(Named()[2]["parameters"],
              json::parse(R"([{"name":"ad_platform","value":"Mediation"},{"name":"ad_format","value":"Rewarded"},)"
                          R"({"name":"value","value":0.0125},{"name":"ad_source","value":"NetA"},)"
                          R"({"name":"ad_unit_name","value":"N/A"},{"name":"currency","value":"EUR"}])"));
    EXPECT_TRUE(TvkLogged("Sending ad impression event with values:\nAd Type:Rewarded\nAd Reason:TestAd"));
}

TEST_F(AnalyticsTest, EventsAreWrittenAsJsonLinesInTheDataFolder) {
    servicetest::TempFolder folder("analytics");
    platform::DataFolder::Set(folder.Path());
    analytics->Initialize();
    analytics->SendCustomEvent(AnalyticsEvents::RateUsAccepted());
    analytics->SendCustomEvent(AnalyticsEvents::TowerUnlocked("IceTower"));
    for (const char* file : {platform::StandInEventAnalyticsService::FileName, platform::StandInProgressionAnalyticsService::FileName}) {
        std::ifstream in(folder.Path() / file);
        ASSERT_TRUE(in) << file;
        std::vector<json> lines;
        // Each line must parse as a JSON document of its own.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        ASSERT_EQ(lines.size(), 2u) << file;
        EXPECT_TRUE(lines[0].contains("time"));
        // The two files store the tower's name under different structures, so the check searches
        // the whole line's text for it.
        EXPECT_EQ(lines[1].dump().find("IceTower") != std::string::npos, true);
    }
}

TEST_F(AnalyticsTest, SendingWithoutAnAnalyticsControllerIsDroppedWithTheError) {
    // Destroyed at once, so the static helpers below find no controller. The analytics pointer
    // must not be used after this.
    engine::Object::DestroyImmediate(analytics->gameObject());
    AnalyticsEvents::Send(AnalyticsEvents::RateUsOffered());
    AnalyticsEvents::SendProgression({"Forest", "Wave_1"}, TvkAnalyticsProgressionEventType::Start);
    EXPECT_EQ(TvkLogCount("TvkAnalyticsController not initialized yet."), 2);
    EXPECT_TRUE(Named().empty());
}

} // namespace
