/*
 * Drives the battle panels through their own members and events, and in a few tests through screen
 * touches, then reads back labels, scales, active flags and screen rectangles. StartBattle boots
 * the systems, picks the world, loads the game scene and waits until the wanted panel is current;
 * the tests then raise level or card events by hand, so no wave has to be fought to reach a state.
 * Most effects show up some frames later, which is why an action is usually followed by Frames or
 * FramesUntil before the checks. The managers and the running level are reached through static
 * accessors, so they can be used only after a battle has been entered.
 */
#include "support/LogCapture.h"
#include "support/ScreensFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/cards/CardManager.h"
#include "battle/level/LevelManager.h"
#include "battle/level/LevelStatsContainer.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/level/VarnokDailyChallengeLevelBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "battle/managers/TimeManager.h"
#include "battle/popups/LevelEndPopupParams.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/SpellBase.h"
#include "battle/ui/BuildUiElement.h"
#include "battle/ui/CampaignLevelPanel.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/DailyChallengeLevelPanel.h"
#include "battle/ui/GameSpeedChangeButton.h"
#include "battle/ui/SelectionCard.h"
#include "battle/ui/UseSkillElement.h"
#include "battle/ui/UseSkillOrderCommandElement.h"
#include "battle/ui/VictoryPopup.h"
#include "core/gamesystem/CustomSceneManager.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/UISystem.h"
#include "services/inappreview/TvkInAppReviewController.h"

#include <algorithm>
#include <tuple>
#include <clocale>
#include <locale>

using namespace varnok;

namespace {

// StartBattle hands this one list to Boot for campaign and daily battles alike, so both kinds run
// with the same set of systems.
const std::vector<std::string> BattleSystems = {"BattleStatsController", "AmmoPool", "ParticlePoolController", "LevelManager",
                                                "CardManager", "BuildingManager", "CameraManager", "TvkInputController",
                                                "SkillManager", "InGameRewardedAdManager", "DeckManager"};

// The battle panels and their controls in a battle entered as the game enters it.
class BattleScreenControlsTest : public testsupport::ScreensFixture {
protected:
    // The daily slots and the selected world are written before LoadGameScene, so the battle finds
    // them in place when it is built. The result can be null, which is why callers assert on it
    // before using it.
    template <class Panel>
    Panel* StartBattle(const std::string& world, const std::vector<BuildingId>& dailyTowers = {}) {
        Boot({"TimeManager"}, BattleSystems);
        // Slots are filled from 0 upwards: two towers go to slots 0 and 1. With the default empty
        // list no slot is touched.
        for (std::size_t slot = 0; slot < dailyTowers.size(); ++slot) {
            PlayerDataController::Instance()->SetDailyChallengeSlot(static_cast<int>(slot), dailyTowers[slot]);
        }
        PlayerDataController::Instance()->SetSelectedWorldToPlay(world);
        CustomSceneManager::LoadGameScene();
        // A throwaway panel is built just to ask for its key, so every type used as Panel must be
        // default-constructible.
        const std::string key = Panel().ContextKey();
        // The panel may already be current while the scene switch still runs, so both conditions
        // are waited for, up to 300 frames. EXPECT is used because gtest's ASSERT macros need a
        // void function; on a timeout the current key is printed and the test goes on.
        EXPECT_TRUE(FramesUntil([&] { return CurrentPanelKey() == key && !CustomSceneManager::SwitchRunning(); }, 300))
            << CurrentPanelKey();
        Frames(60);
        return ui->gameObject()->GetComponentInChildren<Panel>(true);
    }
    CampaignLevelPanel* Campaign(const std::string& world = "Forest") { return StartBattle<CampaignLevelPanel>(world); }
    // The cast gives null when the running level is of another kind, so call it after a campaign
    // battle has been entered.
    static VarnokCampaignLevelBehaviour* CampaignLevel() { return dynamic_cast<VarnokCampaignLevelBehaviour*>(LevelManager::RunningLevel()); }
    // Reads the x axis alone. The build buttons are shown and hidden by scale: 0 is folded away, 1
    // is full size.
    static float ScaleOf(engine::ui::Button* b) { return b->gameObject()->transform().LocalScale().x; }
    // Wins the running level: whether the review is asked for (over the victory popup or queued
    // behind it) while the game may still ask on its own.
    bool AsksForReview() {
        // The check that asking is still possible comes first: without it, a "not asked" result
        // could come from the controller and say nothing about the world that was won.
        auto* review = engine::Object::Create("TvkInAppReviewController")->AddComponent<TvkInAppReviewController>();
        EXPECT_TRUE(review->CheckIfCanBeAutoAskedToReview());
        VarnokLevelBehaviour* level = LevelManager::RunningLevel();
        // The victory popup is opened directly with the running level's own name and stats, which
        // stands in for fighting all the waves.
        ui->OpenPopupWithParameters(std::make_shared<VictoryPopupParams>(level->LevelName(), level->LevelStatsContainer()));
        Frames(200);
        EXPECT_NE(ui->gameObject()->GetComponentInChildren<VictoryPopup>(true), nullptr);
        // The queue is counted, not searched, so one waiting request of whatever kind makes the
        // answer true. Among the opened popups just the one with the review's key counts.
        bool asked = ui->QueuedPopupRequests() > 0;
        for (TvkPopupBase* popup : ui->OpenedPopups()) asked = asked || popup->ContextKey() == "RateUsPopup";
        return asked;
    }
    // Counts exact name matches in the whole record of the null audio backend. Clear the record
    // right before the action under test, or sounds from entering the battle are counted too.
    static int PlaysOf(const std::string& clip) {
        const auto& plays = engine::Audio::Null()->Plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == clip; }));
    }
};

// The level's wave events are raised by hand, so the panel is tested as a listener and the level's
// real progress plays no part.
TEST_F(BattleScreenControlsTest, TheWaveLabelCountsTheWorldsWavesAndTheBossMarkerStandsThroughABossWave) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    const int waves = levels.GetWaveCountOf("Forest");
    // Waves are numbered from 1, so 0 can stand for "none found". The loop stops at the first boss
    // wave, and a world without one fails the assertion below instead of testing nothing.
    int bossWave = 0;
    for (int n = 1; n <= waves && !bossWave; ++n) {
        if (levels.GetSpecificationOfWave("Forest", n).IsABossWave) bossWave = n;
    }
    ASSERT_GT(bossWave, 0) << "Forest has no boss wave";
    VarnokCampaignLevelBehaviour* level = CampaignLevel();
    level->WaveStarted.Raise(3);
    EXPECT_EQ(panel->_waveText->Value(), "Wave: 3/" + std::to_string(waves));
    EXPECT_EQ(panel->WaveNumber(), 3);
    // The expected state comes from the configuration, so this holds whether or not wave 3 is a
    // boss wave.
    EXPECT_EQ(panel->_bossWaveIndicatorContainer->ActiveSelf(), levels.GetSpecificationOfWave("Forest", 3).IsABossWave);

    level->WaveStarted.Raise(bossWave);
    EXPECT_TRUE(panel->_bossWaveIndicatorContainer->ActiveSelf());
    level->WaveProgressUpdated.Raise(0.5f);
    EXPECT_FLOAT_EQ(panel->WaveProgress(), 0.5f);
    // The marker was checked as shown for this same wave, so a hidden marker here is the work of
    // the completion event.
    level->WaveCompleted.Raise(bossWave);
    EXPECT_FALSE(panel->_bossWaveIndicatorContainer->ActiveSelf());
    // Closing hides it too.
    level->WaveStarted.Raise(bossWave);
    // The marker was switched on again just before, so what is checked afterwards is the closing
    // and not the earlier completion.
    ui->CloseCurrentPanel();
    Frames(30);
    EXPECT_FALSE(panel->_bossWaveIndicatorContainer->ActiveSelf());
}

// Card choices are raised on the selection element as if a card had been picked. Place and Cancel
// are told by their scale, Rotate by its active flag as well, since a tower has it switched off
// altogether.
TEST_F(BattleScreenControlsTest, ATowerGetsPlaceAndCancelAndAPathPieceAlsoRotate) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    varnok::BuildUiElement* build = panel->BuildUiElement();
    ASSERT_NE(build, nullptr);
    EXPECT_FLOAT_EQ(ScaleOf(build->PlaceButton()), 0.0f);

    panel->_cardSelectionElement->BuildingCardSelected.Raise(BuildingId::MachineGunTower);
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleOf(build->PlaceButton()), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(build->_cancelButton.Get()), 1.0f);
    EXPECT_FALSE(build->RotateButton()->gameObject()->ActiveSelf());
    // After ten frames the row may still be moving away or may already have let go of its cards,
    // so either state is accepted.
    EXPECT_TRUE(panel->_cardSelectionElement->Toggling() || !panel->_cardSelectionElement->Subscribed());

    // Cancelled, the buttons fold away and the row opens again.
    build->_cancelButton->Press();
    // Folding the buttons and reopening the row both take time, so this wait is longer than the
    // ten frames given to a selection.
    Frames(60);
    EXPECT_FLOAT_EQ(ScaleOf(build->PlaceButton()), 0.0f);
    EXPECT_TRUE(panel->_cardSelectionElement->Subscribed());

    // The path piece is chosen after a cancelled tower, so this also shows that Rotate comes back
    // after having been switched off.
    panel->_cardSelectionElement->BuildingCardSelected.Raise(BuildingId::Straight1X1Path);
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleOf(build->PlaceButton()), 1.0f);
    EXPECT_TRUE(build->RotateButton()->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(build->RotateButton()), 1.0f);
}

// A building held by the grid's left or right edge keeps its buttons whole on the screen.
TEST_F(BattleScreenControlsTest, TheBuildButtonsStayOnTheScreenBesideTheGridsEdges) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    varnok::BuildUiElement* build = panel->BuildUiElement();
    // A path piece is used because it brings out all three buttons, the widest row there is to
    // keep on the screen.
    panel->_cardSelectionElement->BuildingCardSelected.Raise(BuildingId::Straight1X1Path);
    Frames(10);
    // Both sides of the grid are tried and then the middle, so a correction made at an edge must
    // not spoil the ordinary place.
    for (float x : {-3.0f, 3.0f, 0.0f}) {
        SCOPED_TRACE("held over x = " + std::to_string(x));
        BuildingManager::Instance()->MoveBuildableAtHand({x, 0.0f, 2.0f}, 0.0f);
        // The buttons follow the building during the frame updates, so their rectangles are read
        // after two frames and not straight after the move.
        Frames(2);
        for (engine::ui::Button* button : {build->_cancelButton.Get(), build->RotateButton(), build->PlaceButton()}) {
            const engine::ui::UIRect r = button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            // Just the horizontal extent is checked: the left side may not fall below 0 nor the
            // right side pass the screen's width.
            EXPECT_GE(r.min.x, 0.0f) << button->gameObject()->Name();
            EXPECT_LE(r.max.x, static_cast<float>(engine::Screen::Width())) << button->gameObject()->Name();
        }
    }
}

// A tower held a little way over the base would put its buttons on the base's health: there they
// stand over the tower instead, and anywhere else under it.
TEST_F(BattleScreenControlsTest, TheBuildButtonsKeepClearOfTheBasesHealth) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    varnok::BuildUiElement* build = panel->BuildUiElement();
    BaseBuildingBehaviour* base = BuildingManager::Instance()->BaseBuilding();
    ASSERT_NE(base, nullptr);
    panel->_cardSelectionElement->BuildingCardSelected.Raise(BuildingId::MachineGunTower);
    Frames(10);
    // The first case is measured from the base's real position, so it stays three cells over the
    // base wherever the base stands.
    const glm::vec3 atBase = base->transform().Position();
    struct Case {
        const char* where;
        glm::vec3 cell;
        bool above;
    };
    // Three cells over the base, the row under the tower would lie on the base's health bar.
    for (const Case& c : {Case{"over the base", atBase + glm::vec3(0.0f, 0.0f, 3.0f), true},
                          Case{"far from it", glm::vec3(-3.0f, 0.0f, 5.0f), false}}) {
        SCOPED_TRACE(c.where);
        BuildingManager::Instance()->MoveBuildableAtHand(c.cell, 0.0f);
        // The bars are drawn, then the buttons find their row.
        Frames(1);
        engine::ui::UISystem::Get().BuildFrame();
        // The first build recorded where the bars were drawn, and this frame lets the buttons
        // react to it. The build after it refreshes the drawn bounds, so bars and buttons are
        // compared in the same state.
        Frames(1);
        engine::ui::UISystem::Get().BuildFrame();
        // Screen y grows upwards, so a larger value is higher on the screen. This is the height of
        // the held cell, against which the row's side is judged.
        const float held = engine::Camera::Main()->WorldToScreenPoint(c.cell).y;
        for (engine::ui::Button* button : {build->_cancelButton.Get(), build->PlaceButton()}) {
            const engine::ui::UIRect r = button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            // One comparison serves both cases: over the base the button's lower edge must lie
            // above the held cell, elsewhere it must not.
            EXPECT_EQ(r.min.y > held, c.above) << button->gameObject()->Name();
            for (engine::WorldBar* bar : {base->_baseBuildingHpIndicator.Get(), base->_baseBuildingHpText.Get()}) {
                // A bar that was not drawn could give bounds with the minimum past the maximum,
                // and the overlap check below would then pass without proving anything.
                ASSERT_LE(bar->DrawnMin().x, bar->DrawnMax().x) << "the base's health is drawn";
                EXPECT_TRUE(r.Intersect({bar->DrawnMin(), bar->DrawnMax()}).Empty()) << button->gameObject()->Name();
            }
        }
    }
}

// However far the player looks past the base, and wherever a look at a building takes the view,
// the base's square and its health stay in sight above the skill and back-to-base buttons, at
// the usual zoom and the nearest, on every campaign grid. (The views are looked at within the
// first wave, which leaves the buttons in place.)
class BaseInSightTest : public BattleScreenControlsTest, public ::testing::WithParamInterface<std::tuple<const char*, float>> {};

TEST_P(BaseInSightTest, TheBasesSquareAndHealthStayAboveTheBottomButtons) {
    // Each run takes one world and one zoom from the pairs listed at the instantiation.
    const auto [world, zoom] = GetParam();
    CampaignLevelPanel* panel = Campaign(world);
    ASSERT_NE(panel, nullptr);
    // Choosing cards is ended first so that the battle controls are up, and the assertion below
    // makes sure the camera takes the pinches and swipes that follow.
    CampaignLevel()->CompleteCardSelectionStage();
    Frames(40);
    CameraManager& camera = *CameraManager::Instance();
    ASSERT_TRUE(camera.IsCameraMovementEnabled());
    BaseBuildingBehaviour* base = BuildingManager::Instance()->BaseBuilding();
    ASSERT_NE(base, nullptr);
    // Everything along the bottom that could cover the base is gathered once: the return button
    // and one button for each skill element.
    std::vector<engine::ui::Button*> bottom{panel->_returnToBaseButton.Get()};
    for (const auto& skill : panel->_useSkillElements) bottom.push_back(skill->_selfButton.Get());
    const glm::vec3 at = base->transform().Position();
    // An ASSERT inside the lambda leaves just the lambda, so a failure in one view does not keep
    // the later views from being tried. The trace names the view it happened in.
    const auto expectInSight = [&](const char* view) {
        SCOPED_TRACE(view);
        Frames(40); // the view has come to rest
        engine::ui::UISystem::Get().BuildFrame();
        engine::Camera* main = engine::Camera::Main();
        // Starts at the top of the screen and is lowered by the four corners of the base's square,
        // half a cell from its centre in x and z. All four are needed because perspective decides
        // which corner comes lowest.
        float lowest = static_cast<float>(engine::Screen::Height());
        for (float dx : {-0.5f, 0.5f}) {
            for (float dz : {-0.5f, 0.5f}) lowest = std::min(lowest, main->WorldToScreenPoint(at + glm::vec3(dx, 0.0f, dz)).y);
        }
        float controlsTop = 0.0f;
        for (engine::ui::Button* button : bottom) {
            // A hidden button could still report a rectangle, so each one has to be showing before
            // its top edge counts.
            ASSERT_TRUE(button->gameObject()->ActiveInHierarchy()) << button->gameObject()->Name();
            controlsTop = std::max(controlsTop, button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect().max.y);
        }
        // Half a pixel is allowed for rounding in the projection: with controls ending at 200, a
        // corner at 199.5 still passes. The health bars below get no such allowance.
        EXPECT_GE(lowest, controlsTop - 0.5f) << "the base's square clear of the buttons along the bottom";
        for (engine::WorldBar* bar : {base->_baseBuildingHpIndicator.Get(), base->_baseBuildingHpText.Get()}) {
            ASSERT_LE(bar->DrawnMin().x, bar->DrawnMax().x) << "the base's health is drawn";
            EXPECT_GE(bar->DrawnMin().y, controlsTop) << "the base's health clear of the buttons";
            EXPECT_LE(bar->DrawnMax().y, static_cast<float>(engine::Screen::Height()));
        }
    };
    // Pinched from the view on the base: the base lies further under the middle of a nearer view.
    while (camera.CurrentZoom() > zoom + 1.0e-3f) camera.OnPinched(false);
    expectInSight("the view on the base");
    // A finger drawn down the screen carries the view up the grid, away from the base.
    for (int i = 0; i < 400; ++i) camera.OnSwiped({0.0f, -0.05f, 0.0f});
    camera.OnTouchingCompleted({}, false, false);
    expectInSight("looking as far past the base as a swipe goes");
    // A look at the grid's far corner, as when a building is carried there.
    const glm::vec2 gridMax = camera.GridMax();
    // Half a cell is taken off the grid's outer edge to reach the centre of the last square, and
    // the cast then drops what is left: an edge at 5.5 gives index 5. The lookup is asserted
    // because the corner is dereferenced next.
    GroundSquareBehaviour* corner = CampaignLevel()->GridController()->GetGroundSquareAtCoordinatesUnsafe(
        {static_cast<int>(gridMax.x - 0.5f), static_cast<int>(gridMax.y - 0.5f)});
    ASSERT_NE(corner, nullptr);
    camera.FocusCameraTo(&corner->transform(), 0.0f, true);
    expectInSight("after a look at the grid's far corner");
}

// Four worlds by two zooms make eight runs. The zooms are the camera's own constants, so a change
// of its range is followed here by itself.
INSTANTIATE_TEST_SUITE_P(CampaignWorlds, BaseInSightTest,
                         ::testing::Combine(::testing::Values("Forest", "Arctic", "Desert", "Dungeon"),
                                            ::testing::Values(CameraManager::_defaultZoomLevel, CameraManager::_minZoomLevel)));

// Follows one skill from a ready button through aiming to use, watching the button, the aiming
// element and the cooldown together.
TEST_F(BattleScreenControlsTest, ASkillIsAimedUsedOnceAndItsButtonsComeBack) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    VarnokCampaignLevelBehaviour* level = CampaignLevel();
    level->CompleteCardSelectionStage();
    Frames(5);
    ASSERT_FALSE(panel->_useSkillElements.empty());
    UseSkillElement* skillButton = panel->_useSkillElements.front().Get();
    // A reference and not a copy: setting it to zero makes the skill ready, and reading it later
    // shows whether using the skill started the cooldown.
    SkillManager::SkillCooldown& cooldown = SkillManager::Instance()->GetCooldown(skillButton->Skill());
    cooldown.RemainingTimeToUse = 0.0f;
    Frames(1);
    std::vector<engine::ui::Button*> atHand;
    // The connection is declared after the vector it fills, so it is destroyed first and the
    // static event cannot reach a vector that is gone.
    engine::ScopedConnection link =
        UseSkillOrderCommandElement::SkillAtHandForTutorial.Subscribe([&](engine::ui::Button* b) { atHand.push_back(b); });
    std::vector<std::string> used;
    UseSkillOrderCommandElement* aiming = panel->_useSkillOrderCommandElement.Get();
    engine::ScopedConnection usedLink = aiming->SkillUsed.Subscribe([&](const SkillId& id) { used.push_back(id.ToString()); });

    skillButton->_selfButton->Press();
    ASSERT_NE(aiming->SkillAtHand(), nullptr);
    EXPECT_TRUE(aiming->Aiming());
    EXPECT_TRUE(aiming->_tapOnGridTextGroup->ActiveSelf());
    // While its skill is being aimed, the skill's own button steps back; it is active again once
    // the skill has been used.
    EXPECT_FALSE(skillButton->Activated());
    // The buttons appear 0.2 s late and bounce in for 0.5 s; only then do they take presses.
    Frames(30);
    // After 30 frames the bounce is still running; the 20 frames that follow carry it past the 0.7
    // s in all. The button is announced at its end, so the list is empty here and holds exactly
    // one entry afterwards.
    EXPECT_FALSE(aiming->_useButton->Interactable());
    EXPECT_TRUE(atHand.empty());
    Frames(20);
    EXPECT_TRUE(aiming->_useButton->Interactable());
    EXPECT_EQ(atHand, std::vector<engine::ui::Button*>{aiming->_useButton.Get()});

    aiming->_useButton->Press();
    // The second press comes without a frame in between, as a double tap would. It has to find
    // nothing left to use, so SkillUsed is raised once.
    aiming->_useButton->Press();
    EXPECT_EQ(used.size(), 1u);
    EXPECT_GT(cooldown.RemainingTimeToUse, 0.0f);
    EXPECT_FALSE(aiming->Aiming());
    EXPECT_TRUE(skillButton->Activated());
}

// The press is sent as a tap at a screen position and not called on the button, so what lies over
// the button matters as well.
TEST_F(BattleScreenControlsTest, AFingerOnAReadySkillButtonStartsTheAiming) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    CampaignLevel()->CompleteCardSelectionStage();
    Frames(200); // the battle-started banner has gone
    UseSkillElement* skillButton = panel->_useSkillElements.front().Get();
    SkillManager::Instance()->GetCooldown(skillButton->Skill()).RemainingTimeToUse = 0.0f;
    // The button learns from the frame updates that the cooldown is over, and it must be
    // interactable before the tap or the tap would do nothing.
    Frames(2);
    ASSERT_TRUE(skillButton->_selfButton->Interactable());
    Tap(CentreOf(*skillButton->gameObject()->GetComponent<engine::ui::RectTransform>()));
    Frames(2);
    EXPECT_NE(panel->_useSkillOrderCommandElement->SkillAtHand(), nullptr);
}

// A finger held on the ground carries the aimed skill to the square under it, as the caption asks.
TEST_F(BattleScreenControlsTest, AFingerHeldOnTheGroundCarriesTheAimedSkillThere) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    CampaignLevel()->CompleteCardSelectionStage();
    Frames(200);
    UseSkillElement* skillButton = panel->_useSkillElements.front().Get();
    SkillManager::Instance()->GetCooldown(skillButton->Skill()).RemainingTimeToUse = 0.0f;
    Frames(2);
    skillButton->_selfButton->Press();
    // Long enough for the use buttons to have finished appearing, so the touch meets the aiming
    // element in its settled state.
    Frames(50);
    UseSkillOrderCommandElement* aiming = panel->_useSkillOrderCommandElement.Get();
    SpellBase* spell = aiming->SkillAtHand();
    ASSERT_NE(spell, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // A square in the open middle of the screen, away from the caption and the buttons.
    GroundSquareBehaviour* target = nullptr;
    glm::vec2 point{0.0f};
    for (GroundSquareBehaviour* square : engine::FindObjectsOfType<GroundSquareBehaviour>()) {
        const glm::vec3 p = camera->WorldToScreenPoint(square->transform().Position());
        const float h = static_cast<float>(engine::Screen::Height());
        // The square must be in front of the camera (z above 0), between 45% and 60% of the
        // screen's height and more than 60 pixels from either side. On a screen 1000 high that is
        // y from 450 to 600.
        if (p.z > 0.0f && p.y > 0.45f * h && p.y < 0.6f * h && p.x > 60.0f && p.x < engine::Screen::Width() - 60.0f &&
            glm::distance(square->transform().Position(), spell->transform().Position()) > 1.5f) {
            target = square;
            point = glm::vec2(p);
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    std::vector<GroundSquareBehaviour*> selected;
    engine::ScopedConnection link = SpellBase::GroundSelectedForTutorial.Subscribe([&](GroundSquareBehaviour* s) { selected.push_back(s); });
    Touch(engine::PointerPhase::Down, point);
    // The finger stays down for three frames, since the spell is carried during updates and not at
    // the moment of the touch.
    Frames(3);
    Touch(engine::PointerPhase::Up, point);
    // The chosen square was more than 1.5 away from the spell, so a distance under 0.01 proves
    // that the spell has moved.
    EXPECT_LT(glm::distance(spell->transform().Position(), target->transform().Position()), 0.01f);
    ASSERT_FALSE(selected.empty());
    // Other squares may have been reported before, so just the last one has to be the target.
    EXPECT_EQ(selected.back(), target);
}

TEST_F(BattleScreenControlsTest, ClosingThePanelWhileAimingDropsTheSkillWithoutACooldown) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    CampaignLevel()->CompleteCardSelectionStage();
    Frames(5);
    UseSkillElement* skillButton = panel->_useSkillElements.front().Get();
    SkillManager::SkillCooldown& cooldown = SkillManager::Instance()->GetCooldown(skillButton->Skill());
    cooldown.RemainingTimeToUse = 0.0f;
    Frames(1);
    UseSkillOrderCommandElement* aiming = panel->_useSkillOrderCommandElement.Get();
    skillButton->_selfButton->Press();
    // A Ref turns false once its object is destroyed, so it can be asked after the panel has
    // closed, where a plain pointer would dangle.
    engine::Ref<SpellBase> spell(aiming->SkillAtHand());
    ASSERT_TRUE(spell);
    ui->CloseCurrentPanel();
    Frames(30);
    EXPECT_FALSE(spell);
    EXPECT_FALSE(aiming->Aiming());
    EXPECT_LE(cooldown.RemainingTimeToUse, 0.0f); // still ready: no cooldown was started
    // Closing ends the aiming but does not bring the skill's button back, unlike a skill that was
    // used.
    EXPECT_FALSE(skillButton->Activated());
}

TEST_F(BattleScreenControlsTest, MoreSkillsThanButtonsAndAPanelOverTheOtherKindOfLevelAreLoggedNotFatal) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    // Capturing starts after the battle has been entered and before the trouble is caused, so both
    // log lines looked for below come from this test's own steps.
    testsupport::LogCapture log;
    const std::size_t skills = GameConfiguration::Instance()->SkillConfiguration().AllSkills().size();
    ASSERT_GE(skills, 2u);
    // All buttons are switched off before the list is cut to one, including those about to leave
    // it. The one that remains therefore has to be switched on again by the start of the battle
    // stage, which the check below relies on.
    for (auto& ref : panel->_useSkillElements) ref->DeActivate();
    panel->_useSkillElements.resize(1);
    CampaignLevel()->CompleteCardSelectionStage();
    Frames(2);
    EXPECT_TRUE(panel->_useSkillElements.front()->Activated());
    EXPECT_TRUE(std::any_of(log.gameLines.begin(), log.gameLines.end(),
                            [](const std::string& l) { return l.find("1 skill buttons for") != std::string::npos; }));

    // The daily panel over a campaign level: it opens, says so, and follows no level.
    ui->CloseCurrentPanel();
    Frames(30);
    // The daily panel is opened by name while the campaign level goes on running, so it finds a
    // level of the wrong kind. Its level must stay null, with a log line naming both sides.
    ui->OpenPanelWithName("DailyChallengeLevelPanel");
    Frames(40);
    EXPECT_EQ(CurrentPanelKey(), "DailyChallengeLevelPanel");
    auto* daily = ui->gameObject()->GetComponentInChildren<DailyChallengeLevelPanel>(true);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->ChallengeLevel(), nullptr);
    EXPECT_TRUE(std::any_of(log.gameLines.begin(), log.gameLines.end(), [](const std::string& l) {
        return l.find("DailyChallengeLevelPanel was opened over a level it does not serve: Forest") != std::string::npos;
    }));
}

TEST_F(BattleScreenControlsTest, TheSpeedLabelShowsOneOrTwoDecimalsWithAPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because the pointer from setlocale may be overwritten by the next call.
    const std::string restore = previous ? previous : "C";
    // The French locale is tried just when the German one is missing. With neither installed the
    // cases still run in the current locale, and a failure message then leaves out the comma
    // remark.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    // One decimal is always kept and a second just when it is needed: 1 gives x1.0, 1.25 gives
    // x1.25, and 1.006 rounds to x1.01.
    const struct {
        float speed;
        const char* label;
    } cases[] = {{1.0f, "x1.0"}, {1.5f, "x1.5"}, {2.0f, "x2.0"}, {1.25f, "x1.25"}, {0.5f, "x0.5"}, {3.0f, "x3.0"}, {1.006f, "x1.01"}};
    for (const auto& c : cases) EXPECT_EQ(GameSpeedChangeButton::FormatSpeed(c.speed), c.label) << c.speed << (comma ? " (comma locale)" : "");
    // The locale belongs to the whole process, so it is put back before the battle starts. The
    // checks above are EXPECTs so that a failing one still reaches this line.
    std::setlocale(LC_ALL, restore.c_str());

    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    GameSpeedChangeButton* speed = panel->_gameSpeedChangeButton.Get();
    std::vector<std::string> labels{speed->_speedText->Value()};
    engine::ui::PointerEventData press;
    // Three presses go once round the speeds: 1.0 to 1.5, to 2.0, and back to 1.0. The label is
    // taken before the first press and after each one, which makes four entries.
    for (int i = 0; i < 3; ++i) {
        speed->OnPointerDown(press);
        labels.push_back(speed->_speedText->Value());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"x1.0", "x1.5", "x2.0", "x1.0"}));
}

TEST_F(BattleScreenControlsTest, AStatBoostPlaysTheUpgradeSoundInTheCampaign) {
    CampaignLevelPanel* panel = Campaign();
    ASSERT_NE(panel, nullptr);
    // Sounds played while the battle was entered are dropped, so the count of one belongs to the
    // boost alone.
    engine::Audio::Null()->ClearPlays();
    panel->_cardSelectionElement->BoostCardSelected.Raise(CardId("BoostAllTowersDamageBy1"));
    EXPECT_EQ(PlaysOf("TowerUpgrade"), 1);
}

// Goes from the opening card choice to the battle view and back to the cards. The same boost that
// sounds in the campaign must be silent here.
TEST_F(BattleScreenControlsTest, TheDailyPanelShowsExperienceAndALevelUpBringsTheCardsBackWithoutASoundForABoost) {
    auto* panel = StartBattle<DailyChallengeLevelPanel>("DailyChallenge");
    ASSERT_NE(panel, nullptr);
    auto* level = dynamic_cast<VarnokDailyChallengeLevelBehaviour*>(LevelManager::RunningLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(panel->ChallengeLevel(), level);
    EXPECT_FLOAT_EQ(panel->Experience(), 0.0f);
    EXPECT_EQ(panel->_levelText->Value(), "Lvl 1");
    EXPECT_TRUE(panel->_cardSelectionStageView->ActiveSelf());

    engine::Audio::Null()->ClearPlays();
    const CardId boost("BoostAllTowersDamageBy1");
    panel->_cardSelectionElement->BoostCardSelected.Raise(boost);
    EXPECT_EQ(PlaysOf("TowerUpgrade"), 0);
    const auto& registered = CardManager::Instance()->SelectedBoostCards();
    // Silence alone could mean that the boost was lost, so it is also looked up among the
    // registered ones.
    EXPECT_NE(std::find(registered.begin(), registered.end(), boost), registered.end());
    Frames(5);
    EXPECT_TRUE(panel->_battleStageView->ActiveSelf());

    // Experience and level are raised by hand: the panel shows what the event carries, whatever
    // the level itself has counted.
    level->ExperienceUpdated.Raise(0.4f, 2);
    EXPECT_FLOAT_EQ(panel->Experience(), 0.4f);
    EXPECT_EQ(panel->_levelText->Value(), "Lvl 2");
    // A level-up while enemies keep coming: the card view and a new row.
    level->SwitchToCardSelectionStage();
    Frames(5);
    EXPECT_TRUE(panel->_cardSelectionStageView->ActiveSelf());
    EXPECT_FALSE(panel->_battleStageView->ActiveSelf());
    // A new row takes time to open, so the next pick is raised once the row is subscribed, within
    // 120 frames.
    EXPECT_TRUE(FramesUntil([&] { return panel->_cardSelectionElement->Subscribed(); }, 120));
    panel->_cardSelectionElement->BoostCardSelected.Raise(CardId("RepairBaseBy100HpBoost"));
    Frames(5);
    EXPECT_TRUE(panel->_battleStageView->ActiveSelf());
}

// Levels gained while the player still chooses (the row open, then the chosen tower not yet put
// down) each bring their own pick once that choice is done: no row opens over the tower at hand,
// and the picks follow one another, a boost's row opening the next at once.
TEST_F(BattleScreenControlsTest, DailyLevelsGainedDuringAPickEachBringTheirOwnPickAfterIt) {
    auto* panel = StartBattle<DailyChallengeLevelPanel>("DailyChallenge", {BuildingId::MachineGunTower, BuildingId::CatapultTower});
    ASSERT_NE(panel, nullptr);
    auto* level = dynamic_cast<VarnokDailyChallengeLevelBehaviour*>(LevelManager::RunningLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->InCardSelectionStage());
    BuildingManager* buildings = BuildingManager::Instance();
    CardSelectionElement* row = panel->_cardSelectionElement.Get();
    int rowsOpened = 0;
    // Connected after the first choice has begun, so the count holds just the rows that follow it.
    engine::ScopedConnection opened = level->CardSelectionStageStarted.Subscribe([&] { ++rowsOpened; });
    // Reports kills straight to the level without enemies on the field. They add up over the test:
    // 5 reach level 2, 10 more level 3, and 16 more level 4.
    auto kill = [&](int count) {
        for (int i = 0; i < count; ++i) level->OnEnemyKillProgressUpdated(0.0f, false);
    };

    // Level 2 while the first row is still open: the row stays as it was.
    ASSERT_TRUE(FramesUntil([&] { return row->Subscribed(); }, 120));
    // The card ids are taken in row order, so comparing two calls shows a swapped or redrawn card
    // as well as a new one.
    auto offers = [&] {
        std::vector<CardId> ids;
        for (const auto& card : row->SelectionCards()) ids.push_back(card->CardId());
        return ids;
    };
    const std::vector<CardId> offered = offers();
    kill(5);
    ASSERT_EQ(level->CurrentLevel(), 2);
    EXPECT_EQ(rowsOpened, 0);
    EXPECT_EQ(offers(), offered);

    // Its tower taken in hand, then level 3: nothing opens over the tower at hand.
    row->BuildingCardSelected.Raise(BuildingId::MachineGunTower);
    ASSERT_TRUE(buildings->HasBuildableAtHand());
    kill(10);
    ASSERT_EQ(level->CurrentLevel(), 3);
    // The wait gives a row opened by mistake time to show itself; checked at once, the counter
    // could still be 0.
    Frames(60);
    EXPECT_EQ(rowsOpened, 0);
    EXPECT_FALSE(row->Showing());
    EXPECT_TRUE(level->InCardSelectionStage());

    // Put down: the pick of level 2 follows, then, a boost chosen from it, the pick of level 3.
    buildings->TryToPlaceBuildingAtHand();
    // Placing the tower ends the first choice, and the waiting pick of level 2 follows within 240
    // frames. The count of 1 shows that levels 2 and 3 were not merged or opened together.
    ASSERT_TRUE(FramesUntil([&] { return rowsOpened == 1; }, 240));
    EXPECT_TRUE(level->InCardSelectionStage());
    EXPECT_EQ(buildings->Towers().size(), 1u);
    EXPECT_FALSE(buildings->HasBuildableAtHand());
    ASSERT_TRUE(FramesUntil([&] { return row->Subscribed(); }, 120));
    row->BoostCardSelected.Raise(CardId("BoostAllTowersDamageBy1"));
    // No frame runs between the boost and this check: the next row's stage must start within the
    // boost's own event.
    EXPECT_EQ(rowsOpened, 2);
    EXPECT_TRUE(level->InCardSelectionStage());
    ASSERT_TRUE(FramesUntil([&] { return row->Subscribed(); }, 120)) << "the row of the next pick opens";
    EXPECT_TRUE(panel->_cardSelectionStageView->ActiveSelf());
    row->BoostCardSelected.Raise(CardId("BoostAllTowersDamageBy1"));
    // Both waiting picks are spent by now, so after a second of leeway or so the count still has
    // to be 2 and the battle view has to be back.
    Frames(60);
    EXPECT_EQ(rowsOpened, 2);
    EXPECT_FALSE(level->InCardSelectionStage());
    EXPECT_TRUE(panel->_battleStageView->ActiveSelf());
    EXPECT_FALSE(row->Showing());

    // A level gained in the battle stage opens its row at once, as it always did.
    kill(16);
    ASSERT_EQ(level->CurrentLevel(), 4);
    EXPECT_EQ(rowsOpened, 3);
    EXPECT_TRUE(level->InCardSelectionStage());
}

// The panel is not needed, just the level that the call leaves running.
TEST_F(BattleScreenControlsTest, WinningArcticAsksForAReview) {
    Campaign("Arctic");
    EXPECT_TRUE(AsksForReview());
}

// The counterpart to Arctic: the helper first makes sure that asking is possible, so false here
// comes down to the world that was won.
TEST_F(BattleScreenControlsTest, WinningAnotherWorldNeverAsksForAReview) {
    Campaign("Forest");
    EXPECT_FALSE(AsksForReview());
}

} // namespace
