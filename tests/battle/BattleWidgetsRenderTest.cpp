#include "support/DrawingWindow.h"
#include "support/ScreensFixture.h"

#include "battle/ui/BattleStartedElement.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/EnemyHealthBar.h"
#include "battle/ui/FloatingUiObjectsController.h"
#include "battle/ui/RefreshCardsButton.h"
#include "battle/ui/SelectionCard.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/ResourceIndicatorElementBase.h"

using namespace varnok;

namespace {

// The battle's widgets drawn in a real window, as a player sees them at 540x960: the card row
// open, the counters, a banner, health bars and a damage text. The picture is kept in the build
// folder for a look; the test checks that the row's cards are drawn where they stand.
class BattleWidgetsRenderTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("battle widgets", whyNot);
        if (!drawing) GTEST_SKIP() << whyNot;
        ASSERT_TRUE(engine::ui::UISystem::Get().AttachRenderer(drawing->Window()));
        Boot();
    }
    void TearDown() override {
        engine::ui::UISystem::Get().DetachRenderer();
        drawing.reset();
        ScreensFixture::TearDown();
    }
    void Shot(const std::string& file) {
        Frames(1);
        int h = 0;
        ASSERT_TRUE(drawing->Keep(file, pixels, width, h));
    }
    glm::ivec3 At(int x, int yFromTop) const {
        size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<testsupport::DrawingWindow> drawing;
    std::vector<uint8_t> pixels;
    int width = 0;
};

TEST_F(BattleWidgetsRenderTest, TheCardRowCountersBannerAndBarsAreDrawn) {
    // A field of grass to draw on, as the battle's world would be.
    engine::ui::Canvas* world = engine::ui::Widgets::CreateCanvas("World", nullptr, -10);
    engine::ui::Widgets::CreateBlocker(world->gameObject(), "Grass", engine::ui::Rgb(0x3E7A3A))->SetRaycastTarget(false);
    engine::Object* hud = ui->gameObject();

    auto* coins = ResourceIndicatorElementBase::Create<CoinIndicatorElement>(hud, "Coins");
    coins->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.0f, 1.0f}, {20.0f, -20.0f}, {170.0f, 56.0f});
    auto* gems = ResourceIndicatorElementBase::Create<GemIndicatorElement>(hud, "Gems");
    gems->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.0f, 1.0f}, {210.0f, -20.0f}, {150.0f, 56.0f});

    CardSelectionElement* row = CardSelectionElement::Build(hud);
    CardRowSources sources;
    sources.TierOfCard = [](const CardId&) { return ItemTier::Better; };
    sources.CanRefreshCardsWithCurrency = [] { return true; };
    row->SetSources(sources);
    row->Initialize();
    row->SetupCards({CardId("BuildMachineGunTower"), CardId("BuildStraight1X1Path"), CardId("RepairBaseBy100HpBoost")});
    row->OpenCards();

    auto* banner = WaveBannerElement::Create<BattleStartedElement>(hud, "BattleStarted", "Battle Started", "\xE2\x9A\x94");
    banner->Initialize();
    banner->Play(3);

    engine::ui::RectTransform* barLayer = engine::ui::Widgets::CreateRect(hud, "HealthBars");
    barLayer->Stretch();
    EnemyHealthBar::Build(barLayer->gameObject());
    for (int i = 0; i < 3; ++i) {
        EnemyHealthBar* bar = EnemyHealthBar::Get();
        engine::ui::RectTransformUtility::SetScreenPosition(*bar->gameObject()->GetComponent<engine::ui::RectTransform>(),
                                                            {150.0f + 110.0f * static_cast<float>(i), 560.0f});
        bar->UpdateHealth(0.8f - 0.25f * static_cast<float>(i));
    }
    FloatingUiObjectsController::Instance()->FloatingTextSpawnController().SpawnFriendlyTookDamageText({270.0f, 470.0f, 0.0f}, 25.0f);

    Frames(70); // the row has opened, the banner is on hold
    Shot("battle_widgets.png");
    ASSERT_EQ(width, 540);
    for (const auto& ref : row->SelectionCards()) {
        const glm::vec2 c = ref->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        const glm::ivec3 px = At(static_cast<int>(c.x), 960 - static_cast<int>(c.y) - 95);
        // The card's own colour, not the grass behind it.
        EXPECT_NE(px, glm::ivec3(0x3E, 0x7A, 0x3A)) << ref->CardId().ToString();
    }
}

} // namespace
