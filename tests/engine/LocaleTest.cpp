/*
 * Checks that system locale names, with or without an encoding suffix, give the right language,
 * and that the language enum goes to and from JSON by its name, with an unknown name throwing.
 */
#include "engine/Locale.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::SystemLanguage;

namespace {

TEST(LocaleTest, LocaleNamesGiveLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // For zh the territory decides the script: TW gives Traditional, CN gives Simplified.
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},   {"fr_CA", SystemLanguage::French},
        {"en_US.utf8", SystemLanguage::English},   {"pt_BR", SystemLanguage::Portuguese},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_CN", SystemLanguage::ChineseSimplified},
        {"nb_NO", SystemLanguage::Norwegian},      {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Locale::FromLocaleName(c.locale), c.expected) << c.locale;
    EXPECT_THROW(nlohmann::json("Klingon").get<SystemLanguage>(), std::invalid_argument);
    EXPECT_EQ(nlohmann::json(SystemLanguage::German), nlohmann::json("German"));
}

} // namespace
