// Every text of every screen and popup as the game builds them, drawn with characters that the
// font it is shown in holds: a character the font lacks is drawn as a question mark.
#include "core/gamesystem/GameSystemConfiguration.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UISystem.h"
#include "support/GameTestFixture.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace {

using namespace varnok;

// The character of UTF-8 text at `i`, which moves past it.
unsigned int NextCharacter(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(k < text.size() ? text[k] : 0); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned int c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    i += length;
    return c;
}

class ScreenTextsTest : public testsupport::GameTestFixture {};

TEST_F(ScreenTextsTest, EveryTextOfEveryScreenHasItsCharactersInItsFont) {
    engine::ui::UIFonts& fonts = engine::ui::UISystem::Get().Fonts();
    if (!fonts.HasDejaVu()) GTEST_SKIP() << "needs DejaVu Sans (fonts-dejavu-core)";
    // The game's own start-up builds every frame once, the battle's among them.
    engine::World::Get().Scenes().LoadScene("MainMenu");
    GameSystemManager::SetConfigurationOverride(
        GameSystemConfiguration::FromLists({"GameConfiguration", "PlayerDataController", "TvkUIController"}, {}, {}));
    GameStartup::OnInitialize();
    ASSERT_NE(TvkUIController::Instance(), nullptr);
    engine::Object* holder = TvkUIController::Instance()->gameObject();

    std::vector<std::string> missing;
    int texts = 0;
    for (const engine::ui::Text* text : holder->GetComponentsInChildren<engine::ui::Text>(true)) {
        ++texts;
        for (const auto& span : engine::ui::TextLayout::Parse(text->Value(), glm::vec4(1.0f), text->Bold(), text->RichText())) {
            const ImFont* font = fonts.Pick(text->FontSize(), span.bold);
            ASSERT_NE(font, nullptr);
            for (size_t i = 0; i < span.text.size();) {
                const unsigned int c = NextCharacter(span.text, i);
                if (c == '\n' || c == '\t') continue;
                if (!font->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
                    missing.push_back(text->gameObject()->Name() + ": \"" + text->Value() + "\"");
                    break;
                }
            }
        }
    }
    EXPECT_GT(texts, 100) << "the screens were built";
    EXPECT_EQ(missing, std::vector<std::string>{});
}

} // namespace
