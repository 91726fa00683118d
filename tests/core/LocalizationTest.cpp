/*
 * Checks how the localization controller picks a language, translates keywords and reports what it
 * cannot find. Each test gets a reset world, a controller holding the dictionaries of the keywords
 * fixture and a listener that collects log messages. The device language is faked before
 * Initialize is called, because that call makes the choice.
 */
#include "core/localization/TvkLocalizationController.h"
#include "core/logger/TvkLogger.h"
#include "engine/Locale.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace varnok;
using engine::SystemLanguage;

namespace {

// Reads the whole file into memory before parsing. A file that cannot be opened leaves the text
// empty, and the parser throws on that, so a missing fixture fails the test during set-up.
std::shared_ptr<KeywordDictionarySet> FixtureSet() {
    std::ifstream in(std::string(VARNOK_FIXTURES_DIR) + "/keywords.json");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<KeywordDictionarySet>(KeywordDictionarySet::FromJson(nlohmann::json::parse(text.str())));
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        TvkLogger::SetOutputListener([this](const std::string& m) { logged.push_back(m); });
        controller = engine::Object::Create("localization")->AddComponent<TvkLocalizationController>();
        controller->keywordDictionarySet = FixtureSet();
    }
    void TearDown() override {
        // The language override and the listener are global and would otherwise carry over into
        // the next test.
        engine::Locale::SetDeviceLanguageOverride(std::nullopt);
        TvkLogger::SetOutputListener(nullptr);
        engine::World::Reset();
    }
    TvkLocalizationController* controller = nullptr;
    std::vector<std::string> logged;
};

TEST_F(LocalizationTest, TheDevicesLanguageWhenSupportedElseEnglish) {
    struct Case {
        SystemLanguage device;
        SystemLanguage expected;
        const char* play;
    };
    const Case cases[] = {
        {SystemLanguage::German, SystemLanguage::German, "Spielen"},
        {SystemLanguage::French, SystemLanguage::English, "Play"},
        {SystemLanguage::English, SystemLanguage::English, "Play"},
        {SystemLanguage::Unknown, SystemLanguage::English, "Play"},
    };
    for (const auto& c : cases) {
        engine::Locale::SetDeviceLanguageOverride(c.device);
        // The same controller is initialised again for each case. German comes first, so the
        // French case must replace an earlier choice with English and not just keep what was
        // there.
        controller->Initialize();
        EXPECT_EQ(controller->SelectedLanguage(), c.expected);
        EXPECT_EQ(controller->Translate("play"), c.play);
    }
    // Still two entries after four Initialize calls: the list is rebuilt, not added to.
    EXPECT_EQ(controller->supportedLanguages, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German}));
}

TEST_F(LocalizationTest, AMissingKeywordIsShownAsItselfAndReported) {
    engine::Locale::SetDeviceLanguageOverride(SystemLanguage::German);
    controller->Initialize();
    // The lookup returns the keyword and logs one error; it does not throw, unlike a translation
    // with no table selected.
    EXPECT_EQ(controller->Translate("quests"), "quests");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "<color=red>[varnok.TvkLocalizationController]: Translated value of quests could not be found "
                         "in the German dictionary.</color>");
}

TEST_F(LocalizationTest, SwitchingTablesRaisesAnEventOnlyForKnownLanguages) {
    engine::Locale::SetDeviceLanguageOverride(SystemLanguage::English);
    controller->Initialize();
    int changes = 0;
    auto c = controller->DictionaryChanged.Subscribe([&] { ++changes; });
    // A refused switch raises no event and leaves English selected.
    controller->SetDictionary(SystemLanguage::Spanish);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(controller->SelectedLanguage(), SystemLanguage::English);
    EXPECT_EQ(logged.back(), "<color=red>[varnok.TvkLocalizationController]: A dictionary for Spanish could not be "
                             "found.</color>");
    controller->SetDictionary(SystemLanguage::German);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(controller->Translate("shop"), "Laden");
    // The handler refers to a local counter, so it is disconnected before that goes out of scope.
    c.Disconnect();
}

TEST_F(LocalizationTest, WithoutLanguagesThereIsNoTable) {
    // Replaces the fixture's set with an empty one before Initialize sees it.
    controller->keywordDictionarySet = std::make_shared<KeywordDictionarySet>();
    controller->Initialize();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "<color=red>[varnok.TvkLocalizationController]: No language support found for TvkLocalization "
                         "to initialize. You should add at least one language to the dictionary set.</color>");
    EXPECT_EQ(controller->SelectedDictionary(), nullptr);
    EXPECT_THROW(controller->Translate("play"), std::logic_error);
}

TEST_F(LocalizationTest, AnUnsupportedDeviceWithoutEnglishFails) {
    auto set = std::make_shared<KeywordDictionarySet>();
    // The German table is present but empty, so the set does have a language. French is not in it,
    // the fallback to English finds no table either, and Initialize throws.
    set->dictionaries.Add(SystemLanguage::German, {});
    controller->keywordDictionarySet = set;
    engine::Locale::SetDeviceLanguageOverride(SystemLanguage::French);
    EXPECT_THROW(controller->Initialize(), std::out_of_range);
}

} // namespace
