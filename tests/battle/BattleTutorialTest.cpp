// The tutorial level's lessons on its own template: a real card row tapped by touch, the lesson
// squares of "Levels/Tutorial", and the battle's tutorial events raised as the building manager,
// the towers, the skills and the level raise them.
#include "BattleFixture.h"
#include "support/ScreensFixture.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/level/LevelTemplates.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/skills/SpellBase.h"
#include "battle/towers/TowerBehaviour.h"
#include "battle/tutorial/LevelTutorialController.h"
#include "battle/tutorial/TutorialController.h"
#include "battle/tutorial/TutorialHandBehaviour.h"
#include "battle/tutorial/TutorialUIController.h"
#include "battle/ui/BuildUiElement.h"
#include "battle/ui/CampaignLevelPanel.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/UseSkillOrderCommandElement.h"
#include "battle/ui/SelectionCard.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/World.h"
#include "data/config/GameConfiguration.h"

#include <optional>

using namespace varnok;

namespace {

using T = TutorialController::Tutorial;
using L = LevelTutorialController;

const CardId TowerCard("BuildMachineGunTower");
const CardId PathCard("BuildStraight1X1Path");
const CardId BoostCard("RepairBaseBy100HpBoost");

class BattleTutorialTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot({"TutorialController"});
        steps = TutorialController::Instance();
        ASSERT_NE(steps, nullptr);
        tutorialUi = steps->UIController();
        ASSERT_NE(tutorialUi, nullptr);

        engine::Object* cam = engine::Object::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(6.0f);
        cam->transform().SetPosition({0.0f, 15.3f, -12.9f});
        cam->transform().SetEulerAngles({50.0f, 0.0f, 0.0f});

        BattleTemplates::RegisterAll();
        levelObject = engine::Templates::Instantiate("Levels/Tutorial");
        campaign = levelObject->GetComponent<VarnokCampaignLevelBehaviour>();
        tutorial = levelObject->GetComponent<LevelTutorialController>();
        ASSERT_NE(tutorial, nullptr);
        campaign->UpdatePathLastSquare();

        row = CardSelectionElement::Build(ui->gameObject());
        sources.TierOfCard = [](const CardId&) { return ItemTier::Normal; };
        row->SetSources(sources);
        row->Initialize();
        place = Button("Place", {400.0f, 200.0f});
        rotate = Button("Rotate", {140.0f, 200.0f});
        tutorial->_placeButton.Reset(place);
        tutorial->_rotateButton.Reset(rotate);
        links += row->BuildingCardSelected.Subscribe([this](const BuildingId& id) { chosen.push_back(id.ToString()); });
        Frames(1);
    }

    engine::Object* Button(const std::string& name, const glm::vec2& centre) {
        engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(ui->gameObject(), name);
        rt->Place({0.0f, 0.0f}, centre - glm::vec2(50.0f, 30.0f), {100.0f, 60.0f});
        return rt->gameObject();
    }
    // Opens a row of these cards and waits until it takes taps.
    void OpenRow(const std::vector<CardId>& cards) {
        row->SetupCards(cards);
        row->OpenCards();
        ASSERT_TRUE(FramesUntil([this] { return row->Subscribed(); }));
        Frames(1);
    }
    SelectionCard* Card(std::size_t i) { return row->SelectionCards().at(i).Get(); }
    void TapCard(std::size_t i) { Tap(CentreOf(*Card(i)->gameObject()->GetComponent<engine::ui::RectTransform>())); }
    BuildableObjectBehaviour* Buildable(PlaceableBuildingType type, const glm::vec3& at) {
        engine::Object* o = engine::Object::Create(type == PlaceableBuildingType::Tower ? "Tower" : "Path");
        o->transform().SetPosition(at);
        auto* b = o->AddComponent<BuildableObjectBehaviour>();
        b->PlaceableBuildingType = type;
        return b;
    }
    GroundSquareBehaviour* SquareAt(int x, int z) {
        return campaign->GridController()->GetGroundSquareAtPositionUnsafe({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    }

    TutorialHandBehaviour& Hand() { return *tutorialUi->Hand(); }
    bool HandShown() { return Hand().gameObject()->ActiveSelf(); }
    std::optional<std::string> Text() {
        if (!tutorialUi->TextShown()) return std::nullopt;
        return tutorialUi->_tutorialText->Value();
    }
    bool OnTarget(engine::Object* target) {
        glm::vec2 at;
        const bool rect = target->GetComponent<engine::ui::RectTransform>() != nullptr;
        return TutorialHandBehaviour::GetPositionOfTarget(rect, target, at) && glm::distance(Hand().ScreenPosition(), at) < 1.0f;
    }
    // The lesson text is up and, a frame later, the hand is over the target.
    ::testing::AssertionResult Shows(const char* text, engine::Object* target) {
        if (Text() != std::optional<std::string>(text)) return ::testing::AssertionFailure() << "the text is " << Text().value_or("(none)");
        Frames(1);
        if (!OnTarget(target)) return ::testing::AssertionFailure() << "the hand is not on " << target->Name();
        return ::testing::AssertionSuccess();
    }
    bool Marked(T t) { return TutorialController::IsTutorialCompleted(t); }
    static void Mark(T t) { engine::Preferences::Store().SetInt(TutorialController::BuildTutorialKeyFor(t), 1); }
    bool GameLogged(const std::string& text) const {
        for (const auto& line : log.gameLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The first row's lesson played through: the tower card, Place, and the tower landing.
    BuildableObjectBehaviour* BuildTheFirstTower() {
        OpenRow({TowerCard, PathCard, BoostCard});
        TapCard(0);
        BuildableObjectBehaviour* tower = Buildable(PlaceableBuildingType::Tower, {-1.0f, 0.0f, 1.0f});
        BuildingManager::BuildingSpawnedForTutorial.Raise(tower);
        BuildingManager::BuiltForTutorial.Raise(tower);
        row->CloseCards();
        Frames(30);
        return tower;
    }
    // The second row's lesson: the path card, and the piece built.
    void ExtendThePath() {
        OpenRow({PathCard, TowerCard, BoostCard});
        TapCard(0);
        BuildingManager::BuiltForTutorial.Raise(Buildable(PlaceableBuildingType::Path, {0.0f, 0.0f, 4.0f}));
        row->CloseCards();
        Frames(30);
    }

    TutorialController* steps = nullptr;
    TutorialUIController* tutorialUi = nullptr;
    engine::Object* levelObject = nullptr;
    VarnokCampaignLevelBehaviour* campaign = nullptr;
    LevelTutorialController* tutorial = nullptr;
    CardSelectionElement* row = nullptr;
    CardRowSources sources;
    engine::Object* place = nullptr;
    engine::Object* rotate = nullptr;
    std::vector<std::string> chosen;
    engine::ConnectionList links;
};

TEST_F(BattleTutorialTest, TheTemplateHoldsTheLessonAndItsSquares) {
    ASSERT_NE(tutorial->_squareToSpawnTowerOn.Get(), nullptr);
    auto cell = [](GroundSquareBehaviour* s) { return GridController::ConvertPositionToCoordinate(s->transform().Position()); };
    // A new path piece is put beside the path end (0, 4), so the lesson shows the drag to it.
    EXPECT_EQ(cell(tutorial->_squareToSpawnTowerOn.Get()), (GridController::GridCoordinates{2, 4}));
    EXPECT_EQ(cell(tutorial->_squareToUseSkill.Get()), (GridController::GridCoordinates{0, 1}));
    EXPECT_EQ(cell(tutorial->_groundSquareDropTarget.Get()), (GridController::GridCoordinates{2, 1}));
    EXPECT_EQ(tutorial->SquareToPlacePath(), campaign->PathEndSquare());
    // Only the tutorial's template teaches.
    engine::Object* forest = engine::Templates::Instantiate("Levels/Forest");
    EXPECT_EQ(forest->GetComponent<LevelTutorialController>(), nullptr);
}

TEST_F(BattleTutorialTest, FirstPlayLeadsThroughTowerPathAndMoveWithOnlyTheLessonCardTakingTaps) {
    // Row one: the tower card, the others shut.
    OpenRow({PathCard, TowerCard, BoostCard});
    EXPECT_TRUE(Shows(L::BuildTowerText, Card(1)->gameObject()));
    EXPECT_TRUE(Card(1)->Interactable);
    EXPECT_FALSE(Card(0)->Interactable);
    EXPECT_FALSE(Card(2)->Interactable);
    TapCard(0);
    EXPECT_TRUE(chosen.empty());
    TapCard(1);
    EXPECT_EQ(chosen, std::vector<std::string>{"MachineGunTower"});
    EXPECT_FALSE(HandShown()); // the card was taken

    BuildableObjectBehaviour* tower = Buildable(PlaceableBuildingType::Tower, {-1.0f, 0.0f, 1.0f});
    BuildingManager::BuildingSpawnedForTutorial.Raise(tower);
    EXPECT_TRUE(Shows(L::PlaceTowerText, place));
    BuildingManager::BuiltForTutorial.Raise(tower);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Text());
    EXPECT_TRUE(tutorial->CompletedInSession(T::PlaceTowerTutorial));
    EXPECT_EQ(tutorial->BuiltTower(), tower->gameObject());
    row->CloseCards();
    Frames(30);

    // Row two: the path card, the tower card shut.
    OpenRow({TowerCard, PathCard, BoostCard});
    EXPECT_TRUE(Shows(L::ExtendPathText, Card(1)->gameObject()));
    EXPECT_FALSE(Card(0)->Interactable);
    EXPECT_FALSE(Card(2)->Interactable);
    TapCard(1);
    EXPECT_EQ(chosen.back(), "Straight1X1Path");

    // The piece off the path end: dragged there; on the end square: Rotate while it does not
    // fit, then Place.
    BuildableObjectBehaviour* piece = Buildable(PlaceableBuildingType::Path, {2.0f, 0.0f, 4.0f});
    BuildingManager::GroundSquareBelowUpdatedForTutorial.Raise(SquareAt(2, 4));
    BuildingManager::PlaceabilityCheckDoneForTutorial.Raise(false);
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None); // nothing at hand to drag from
    EXPECT_TRUE(GameLogged("Tutorial step of PlacePathTutorial skipped"));
    BuildingManager::GroundSquareBelowUpdatedForTutorial.Raise(campaign->PathEndSquare());
    BuildingManager::PlaceabilityCheckDoneForTutorial.Raise(false);
    EXPECT_TRUE(Shows(L::RotatePathText, rotate));
    BuildingManager::PlaceabilityCheckDoneForTutorial.Raise(true);
    EXPECT_TRUE(Shows(L::PlacePathText, place));
    BuildingManager::BuiltForTutorial.Raise(piece);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(tutorial->CompletedInSession(T::PlacePathTutorial));
    row->CloseCards();
    Frames(30);

    // Row three: the row is hidden and the hand taps the tower; lifting it shows the drag;
    // dropping it brings the row back with every card usable.
    OpenRow({TowerCard, PathCard, BoostCard});
    EXPECT_FALSE(row->gameObject()->ActiveSelf());
    EXPECT_TRUE(Shows(L::LiftTowerText, tower->gameObject()));
    TowerBehaviour::SelectedForTutorial.Raise();
    EXPECT_EQ(Text(), std::optional<std::string>(L::DragTowerText));
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::Drag);
    tutorialUi->DisplayHintOnScreen("hint");
    BuildingManager::TowerReplacedForTutorial.Raise();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Text());
    EXPECT_FALSE(tutorialUi->_hintContainer->ActiveSelf());
    EXPECT_TRUE(row->gameObject()->ActiveSelf());
    EXPECT_TRUE(tutorial->CompletedInSession(T::ReplaceTurretTutorial));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Card(i)->Interactable) << i;
    TapCard(1);
    EXPECT_EQ(chosen.back(), "Straight1X1Path");

    // Later rows teach nothing.
    row->CloseCards();
    Frames(30);
    OpenRow({TowerCard, PathCard, BoostCard});
    EXPECT_FALSE(HandShown());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Card(i)->Interactable) << i;
    // No mark is written before the level ends.
    EXPECT_FALSE(Marked(T::PlaceTowerTutorial));
}

TEST_F(BattleTutorialTest, ARowWithoutTheLessonsCardShowsNothingAndShutsNothing) {
    OpenRow({PathCard, BoostCard});
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(Card(0)->Interactable);
    EXPECT_TRUE(Card(1)->Interactable);
}

TEST_F(BattleTutorialTest, ThePathPieceLessonDragsOnlyWhileItsStepIsActive) {
    BuildTheFirstTower();
    // A placeability check with the path step not active (the tower lesson's Place) changes nothing.
    BuildingManager::PlaceabilityCheckDoneForTutorial.Raise(true);
    EXPECT_FALSE(HandShown());
    OpenRow({PathCard, TowerCard});
    // A drag needs the piece at hand; without a building manager nothing is at hand and the
    // step is skipped, leaving the card lesson's text down.
    BuildingManager::GroundSquareBelowUpdatedForTutorial.Raise(SquareAt(-2, 4));
    BuildingManager::PlaceabilityCheckDoneForTutorial.Raise(false);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(steps->CheckIfActiveTutorialIs(T::PlacePathTutorial));
}

TEST_F(BattleTutorialTest, TheLevelsEndWritesTheThreeMarksWhetherWonOrLost) {
    // Lost at once, in the first row, lessons unfinished.
    OpenRow({TowerCard, PathCard});
    ASSERT_TRUE(HandShown());
    VarnokLevelBehaviour::CompletedForTutorial.Raise();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Text());
    EXPECT_TRUE(Marked(T::PlacePathTutorial));
    EXPECT_TRUE(Marked(T::PlaceTowerTutorial));
    EXPECT_TRUE(Marked(T::ReplaceTurretTutorial));
    EXPECT_FALSE(Marked(T::UseSkillTutorial));
    EXPECT_TRUE(steps->ActiveTutorialKey().empty());
}

TEST_F(BattleTutorialTest, AReplayWithTheMarksShowsNothingButStillShutsTheOtherCardsOfTheFirstTwoRows) {
    for (T t : {T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}) Mark(t);
    OpenRow({PathCard, TowerCard, BoostCard});
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Text());
    EXPECT_FALSE(Card(0)->Interactable);
    EXPECT_TRUE(Card(1)->Interactable);
    TapCard(1);
    BuildableObjectBehaviour* tower = Buildable(PlaceableBuildingType::Tower, {-1.0f, 0.0f, 1.0f});
    BuildingManager::BuildingSpawnedForTutorial.Raise(tower);
    EXPECT_FALSE(HandShown());
    BuildingManager::BuiltForTutorial.Raise(tower);
    row->CloseCards();
    Frames(30);

    OpenRow({TowerCard, PathCard, BoostCard});
    EXPECT_FALSE(Card(0)->Interactable);
    EXPECT_TRUE(Card(1)->Interactable);
    TapCard(1);
    BuildingManager::BuiltForTutorial.Raise(Buildable(PlaceableBuildingType::Path, {0.0f, 0.0f, 4.0f}));
    row->CloseCards();
    Frames(30);

    // The third row stays up and usable; lifting the tower shows nothing either.
    OpenRow({TowerCard, PathCard, BoostCard});
    EXPECT_TRUE(row->gameObject()->ActiveSelf());
    EXPECT_FALSE(HandShown());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Card(i)->Interactable) << i;
    TowerBehaviour::SelectedForTutorial.Raise();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial->WaitingForTowerMove());
}

TEST_F(BattleTutorialTest, EverySkillTakenInHandShowsTheTwoTapsAndWritesNoMark) {
    engine::Object* use = Button("Use", {380.0f, 150.0f});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tutorial->OnSkillAtHand(use);
        Frames(1);
        EXPECT_TRUE(OnTarget(tutorial->_squareToUseSkill->gameObject()));
        EXPECT_FALSE(Text());
        // Another square moves nothing; the lesson's square moves the hand to Use.
        SpellBase::GroundSelectedForTutorial.Raise(SquareAt(2, 2));
        Frames(1);
        EXPECT_TRUE(OnTarget(tutorial->_squareToUseSkill->gameObject()));
        SpellBase::GroundSelectedForTutorial.Raise(tutorial->_squareToUseSkill.Get());
        Frames(1);
        EXPECT_TRUE(OnTarget(use));
        SpellBase::SkillUsedForTutorial.Raise();
        EXPECT_FALSE(HandShown());
        EXPECT_TRUE(tutorial->CompletedInSession(T::UseSkillTutorial));
    }
    VarnokLevelBehaviour::CompletedForTutorial.Raise();
    EXPECT_FALSE(Marked(T::UseSkillTutorial));
}

// A card row puts away a skill still being aimed (the battle screen closes the aiming as the row
// opens): once the three lessons are done, no lesson takes the hand over, and it stops instead of
// tapping the lesson's square above the row.
TEST_F(BattleTutorialTest, ACardRowOpenedWhileASkillIsAimedStopsTheSkillsTaps) {
    BuildTheFirstTower();
    ExtendThePath();
    OpenRow({TowerCard, PathCard});
    TowerBehaviour::SelectedForTutorial.Raise();
    BuildingManager::TowerReplacedForTutorial.Raise();
    ASSERT_TRUE(tutorial->CompletedInSession(T::ReplaceTurretTutorial));
    row->CloseCards();
    Frames(30);

    tutorial->OnSkillAtHand(Button("Use", {380.0f, 150.0f}));
    Frames(1);
    ASSERT_TRUE(OnTarget(tutorial->_squareToUseSkill->gameObject()));
    OpenRow({TowerCard, PathCard});
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(Card(i)->Interactable) << i;
}

TEST_F(BattleTutorialTest, MissingTargetsAreSkippedAndAVanishedTowerGivesTheRowBack) {
    // No Place button yet: the tower's Place step is skipped, the battle goes on.
    tutorial->_placeButton.Reset(nullptr);
    OpenRow({TowerCard, PathCard});
    TapCard(0);
    BuildableObjectBehaviour* tower = Buildable(PlaceableBuildingType::Tower, {-1.0f, 0.0f, 1.0f});
    BuildingManager::BuildingSpawnedForTutorial.Raise(tower);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(GameLogged("Tutorial step of PlaceTowerTutorial skipped: its target does not exist"));
    BuildingManager::BuiltForTutorial.Raise(tower);
    row->CloseCards();
    Frames(30);
    ExtendThePath();

    // The tower is gone before the third row: no step, and the row stays usable.
    engine::Object::Destroy(tower->gameObject());
    Frames(1);
    OpenRow({TowerCard, PathCard});
    EXPECT_TRUE(row->gameObject()->ActiveSelf());
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(Card(0)->Interactable);
    // Lifting another tower has no tower to drag from.
    TowerBehaviour::SelectedForTutorial.Raise();
    EXPECT_FALSE(HandShown());
}

TEST_F(BattleTutorialTest, ATowerThatGoesAwayWhileTheRowWaitsForItsMoveGivesTheRowBack) {
    BuildableObjectBehaviour* tower = BuildTheFirstTower();
    ExtendThePath();
    OpenRow({TowerCard, PathCard});
    ASSERT_TRUE(tutorial->WaitingForTowerMove());
    ASSERT_FALSE(row->gameObject()->ActiveSelf());
    engine::Object::Destroy(tower->gameObject());
    Frames(3);
    EXPECT_TRUE(row->gameObject()->ActiveSelf());
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial->WaitingForTowerMove());
    EXPECT_TRUE(GameLogged("The tower of the moving lesson is gone; the lesson is skipped"));
    TapCard(0);
    EXPECT_EQ(chosen.back(), "MachineGunTower");
}

TEST_F(BattleTutorialTest, LeavingTheLevelStopsTheHandAndForgetsTheEvents) {
    OpenRow({TowerCard, PathCard});
    ASSERT_TRUE(HandShown());
    const std::size_t skillListeners = UseSkillOrderCommandElement::SkillAtHandForTutorial.SubscriberCount();
    engine::Object::Destroy(levelObject);
    Frames(1);
    EXPECT_EQ(UseSkillOrderCommandElement::SkillAtHandForTutorial.SubscriberCount() + 1, skillListeners);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Text());
    VarnokLevelBehaviour::CompletedForTutorial.Raise();
    EXPECT_FALSE(Marked(T::PlaceTowerTutorial));
}

// The same lessons in an entered tutorial battle, with its own building manager making, moving,
// turning and placing the buildings.
class BattleTutorialInBattleTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle("Tutorial");
        tutorial = Level()->gameObject()->GetComponent<LevelTutorialController>();
        ASSERT_NE(tutorial, nullptr);
        steps = TutorialController::Instance();
        ASSERT_NE(steps, nullptr);
        ASSERT_NE(steps->UIController(), nullptr);
        panel = engine::FindObjectOfType<CampaignLevelPanel>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->BuildUiElement(), nullptr);
        engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("Controls");
        row = CardSelectionElement::Build(canvas->gameObject());
        sources.TierOfCard = [](const CardId&) { return ItemTier::Normal; };
        row->SetSources(sources);
        row->Initialize();
    }
    void OpenRow(const std::vector<CardId>& cards) {
        row->SetupCards(cards);
        row->OpenCards();
        ASSERT_TRUE(FramesUntil([this] { return row->Subscribed(); }));
    }
    BuildableObjectBehaviour* Build(const CardId& card) {
        return Buildings().CreateBuildable(GameConfiguration::Current().CardConfiguration().GetBuildingIdOfCard(card));
    }
    std::string Text() const {
        TutorialUIController* ui = steps->UIController();
        return ui->TextShown() ? ui->_tutorialText->Value() : std::string();
    }
    TutorialHandBehaviour& Hand() const { return *steps->UIController()->Hand(); }
    // The hand taps this button of the battle screen and, once the button has settled, stands over it.
    ::testing::AssertionResult TapsOn(engine::ui::Button* button) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        if (Hand().ClickTarget() != button->gameObject()) return ::testing::AssertionFailure() << "the hand taps elsewhere";
        // The build buttons pop in over a few frames as the building at hand appears.
        Frames(10);
        glm::vec2 at;
        if (!TutorialHandBehaviour::GetPositionOfTarget(true, button->gameObject(), at) || glm::distance(Hand().ScreenPosition(), at) >= 1.0f) {
            return ::testing::AssertionFailure() << "the hand is not over " << button->gameObject()->Name();
        }
        return ::testing::AssertionSuccess();
    }
    engine::ui::Button* PlaceButton() const { return panel->BuildUiElement()->PlaceButton(); }
    engine::ui::Button* RotateButton() const { return panel->BuildUiElement()->RotateButton(); }
    static GridController::GridCoordinates Cell(const engine::Object* o) {
        return GridController::ConvertPositionToCoordinate(o->transform().Position());
    }

    LevelTutorialController* tutorial = nullptr;
    TutorialController* steps = nullptr;
    CampaignLevelPanel* panel = nullptr;
    CardSelectionElement* row = nullptr;
    CardRowSources sources;
};

TEST_F(BattleTutorialInBattleTest, ThePathPieceIsPutBesideTheEndDraggedThereAndPlacedWithTheTowerLearntFirst) {
    OpenRow({TowerCard, PathCard});
    ASSERT_EQ(Text(), L::BuildTowerText);
    row->CloseCards();
    BuildableObjectBehaviour* tower = Build(TowerCard);
    EXPECT_EQ(Text(), L::PlaceTowerText);
    EXPECT_TRUE(TapsOn(PlaceButton()));
    Buildings().TryToPlaceBuildingAtHand();
    ASSERT_TRUE(FramesUntil([&] { return tutorial->CompletedInSession(T::PlaceTowerTutorial); }));
    EXPECT_EQ(tutorial->BuiltTower(), tower->gameObject());
    EXPECT_TRUE(Text().empty());

    Frames(30);
    OpenRow({TowerCard, PathCard});
    ASSERT_EQ(Text(), L::ExtendPathText);
    row->CloseCards();
    // Put at once on the lesson's square beside the path end, and the hand drags it to the end.
    BuildableObjectBehaviour* piece = Build(PathCard);
    EXPECT_EQ(Cell(piece->gameObject()), (GridController::GridCoordinates{2, 4}));
    EXPECT_EQ(Text(), L::DragPathText);
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::Drag);

    // On the end square the hand taps Rotate while the piece does not fit, then Place.
    GroundSquareBehaviour* end = Campaign()->PathEndSquare();
    Buildings().MoveBuildableAtHand(end->transform().Position(), 0.0f);
    for (int turn = 0; turn < 4 && !Buildings().CanBuildableAtHandBePlaced(); ++turn) {
        EXPECT_EQ(Text(), L::RotatePathText);
        EXPECT_TRUE(TapsOn(RotateButton()));
        Buildings().RotateBuildableAtHand();
        Frames(15);
    }
    ASSERT_TRUE(Buildings().CanBuildableAtHandBePlaced());
    EXPECT_EQ(Text(), L::PlacePathText);
    EXPECT_TRUE(TapsOn(PlaceButton()));
    Buildings().TryToPlaceBuildingAtHand();
    ASSERT_TRUE(FramesUntil([&] { return tutorial->CompletedInSession(T::PlacePathTutorial); }));
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None);

    // Lost from here: the three marks are written all the same.
    Level()->CompleteLevel(false);
    for (T t : {T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}) {
        EXPECT_TRUE(TutorialController::IsTutorialCompleted(t)) << TutorialController::NameOf(t);
    }
}

TEST_F(BattleTutorialInBattleTest, ASkillTakenInHandPointsAtTheLessonsSquareThenAtTheScreensUseButton) {
    UseSkillOrderCommandElement* aiming = panel->_useSkillOrderCommandElement.Get();
    ASSERT_NE(aiming, nullptr);
    GroundSquareBehaviour* square = tutorial->_squareToUseSkill.Get();
    ASSERT_NE(square, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        aiming->Open(SkillId("RainLightningStrikesOnArea"));
        ASSERT_NE(aiming->SkillAtHand(), nullptr);
        // Use and Cancel bounce in before the lesson points at the square.
        ASSERT_TRUE(FramesUntil([&] { return Hand().ClickTarget() == square->gameObject(); }, 120));
        SpellBase::GroundSelectedForTutorial.Raise(square);
        EXPECT_TRUE(TapsOn(aiming->_useButton.Get()));
        aiming->_useButton->Press();
        ASSERT_TRUE(FramesUntil([&] { return tutorial->CompletedInSession(T::UseSkillTutorial); }, 200));
        EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None);
        Frames(30);
    }
}

// A skill put back with Cancel leaves nothing to aim with: the hand stops, whether it pointed at
// the lesson's square or already at Use, and the next skill taken in hand is taught from the square.
TEST_F(BattleTutorialInBattleTest, ASkillPutBackWithCancelStopsTheHandUntilTheNextSkillInHand) {
    UseSkillOrderCommandElement* aiming = panel->_useSkillOrderCommandElement.Get();
    ASSERT_NE(aiming, nullptr);
    GroundSquareBehaviour* square = tutorial->_squareToUseSkill.Get();
    ASSERT_NE(square, nullptr);
    for (bool onTheSquare : {false, true}) {
        SCOPED_TRACE(onTheSquare ? "the hand on Use" : "the hand on the square");
        aiming->Open(SkillId("RainLightningStrikesOnArea"));
        ASSERT_TRUE(FramesUntil([&] { return Hand().ClickTarget() == square->gameObject(); }, 120));
        if (onTheSquare) {
            SpellBase::GroundSelectedForTutorial.Raise(square);
            ASSERT_TRUE(TapsOn(aiming->_useButton.Get()));
        }
        aiming->_cancelButton->Press();
        EXPECT_EQ(aiming->SkillAtHand(), nullptr);
        EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None);
        EXPECT_FALSE(Hand().gameObject()->ActiveSelf());
        Frames(30);
        EXPECT_FALSE(Hand().gameObject()->ActiveSelf());
        EXPECT_FALSE(tutorial->CompletedInSession(T::UseSkillTutorial));
    }
    aiming->Open(SkillId("RainLightningStrikesOnArea"));
    ASSERT_TRUE(FramesUntil([&] { return Hand().ClickTarget() == square->gameObject(); }, 120));
    SpellBase::GroundSelectedForTutorial.Raise(square);
    EXPECT_TRUE(TapsOn(aiming->_useButton.Get()));
    aiming->_useButton->Press();
    ASSERT_TRUE(FramesUntil([&] { return tutorial->CompletedInSession(T::UseSkillTutorial); }, 200));
}

TEST_F(BattleTutorialInBattleTest, AWonTutorialWritesTheThreeMarksEvenWithNoLessonFinished) {
    OpenRow({TowerCard, PathCard});
    ASSERT_EQ(Text(), L::BuildTowerText);
    Level()->CompleteLevel(true);
    EXPECT_TRUE(Text().empty());
    for (T t : {T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}) {
        EXPECT_TRUE(TutorialController::IsTutorialCompleted(t)) << TutorialController::NameOf(t);
    }
    EXPECT_FALSE(TutorialController::IsTutorialCompleted(T::UseSkillTutorial));
}

} // namespace
