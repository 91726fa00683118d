/*
 * Feeds small JSON documents to the sprite table and checks what a name resolves to, or what the
 * error says when a field is wrong. The last test asks the table in use, instead of one built
 * here, whether it knows a list of names.
 */
#include "core/ui/UiSprites.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace varnok;

namespace {

TEST(UiSpritesTest, ExactNamesComeBeforeTheLongestPrefixAndUnknownNamesGetTheFallback) {
    const auto doc = nlohmann::json::parse(R"({
        "sprites": {"Icons/Currencies/Coin": {"glyph": "C", "color": "#FFC733"}},
        "prefixes": {"Icons/": {"glyph": "I"}, "Icons/Currencies/": {"glyph": "$", "scale": 0.5},
                     "Icons/Backgrounds/": {"color": "#102030"}}
    })");
    const UiSprites sprites = UiSprites::FromJson(doc, "UISprites.json");
    EXPECT_EQ(sprites.Find("Icons/Currencies/Coin").glyph, "C");
    // Both "Icons/" and "Icons/Currencies/" match Gem; the longer one wins, so the glyph is "$"
    // and not "I".
    EXPECT_EQ(sprites.Find("Icons/Currencies/Gem").glyph, "$");
    EXPECT_FLOAT_EQ(sprites.Find("Icons/Currencies/Gem").scale, 0.5f);
    EXPECT_EQ(sprites.Find("Icons/Towers/IceTower").glyph, "I");
    // A background is a plain colour.
    EXPECT_TRUE(sprites.Find("Icons/Backgrounds/Better").glyph.empty());
    // Knows reports the miss, while Find still answers with a glyph that can be drawn.
    EXPECT_FALSE(sprites.Knows("Levels/ForestImage"));
    EXPECT_FALSE(sprites.Find("Levels/ForestImage").glyph.empty());
}

TEST(UiSpritesTest, ABrokenFileNamesTheFieldAtFault) {
    // Each text is valid JSON, so it is the sprite reader that must refuse it: a colour that is
    // too short, a number as glyph, an unknown field and an unknown section.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"sprites": {"A": {"color": "#12"}}})", "sprites.A.color"},
        {R"({"sprites": {"A": {"glyph": 3}}})", "sprites.A.glyph"},
        {R"({"prefixes": {"A": {"size": 3}}})", "prefixes.A.size"},
        {R"({"icons": {}})", "\"icons\""},
    };
    for (const auto& c : cases) {
        try {
            UiSprites::FromJson(nlohmann::json::parse(c.json), "UISprites.json");
            // Reached when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.json;
        } catch (const engine::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(UiSpritesTest, TheShippedFileKnowsTheCurrencies) {
    for (const char* name : {"Icons/Currencies/Coin", "Icons/Currencies/Gem", "Icons/Currencies/Energy",
                             "Icons/Currencies/CoinParticle", "Icons/Skills/Fireball", "Levels/ArcticImage"}) {
        EXPECT_TRUE(UiSprites::Current().Knows(name)) << name;
    }
}

} // namespace
