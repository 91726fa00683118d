/*
 * Teaches the level by reacting to events. Awake subscribes to them, and the handlers close the
 * step on show and open the next one through TutorialController. An opened card row picks a
 * lesson, the tapped card spawns a building, placing it records the lesson for this play, and the
 * following row picks the next. Skills run beside this as a lesson of their own. Steps() can be
 * null, so each handler checks it, while the record of the play is kept regardless.
 */
#include "battle/tutorial/LevelTutorialController.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/skills/SpellBase.h"
#include "battle/towers/TowerBehaviour.h"
#include "battle/ui/BuildUiElement.h"
#include "battle/ui/CampaignLevelPanel.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/SelectionCard.h"
#include "battle/ui/UseSkillOrderCommandElement.h"
#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace varnok {

namespace {

// The placeable kind a card builds; None for a boost card or a card the configuration lacks.
PlaceableBuildingType KindBuiltBy(const SelectionCard& card) {
    // Every doubtful case ends in None, which matches neither Tower nor Path, so such a card is
    // not picked as the one to tap.
    const GameConfiguration* configuration = GameConfiguration::Instance();
    if (!configuration || card.CardType() == CardType::Boost) return PlaceableBuildingType::None;
    std::shared_ptr<const BuildingCardSpecification> specification;
    if (!CardConfiguration::TryGetCard(configuration->CardConfiguration()._buildingCardSpecifications, card.CardId(), specification)) {
        return PlaceableBuildingType::None;
    }
    const BuildingConfiguration& buildings = configuration->BuildingConfiguration();
    if (!buildings.IsAPlaceableBuilding(specification->BuildingToPlace)) return PlaceableBuildingType::None;
    return buildings.GetPlaceableBuildingType(specification->BuildingToPlace);
}

bool Alive(const engine::Object* o) { return o && o->ActiveAndNotDestroyed(); }

// A missing button becomes a null object, which TutorialController then treats as a step without a
// target.
engine::Object* ObjectOf(const engine::ui::Button* button) { return button ? button->gameObject() : nullptr; }

} // namespace

TutorialController* LevelTutorialController::Steps() { return TutorialController::Instance(); }

void LevelTutorialController::Awake() {
    // Four lessons are recorded in this class: tower, path, move and skill. CompleteInSession
    // refuses duplicates, so the list does not outgrow this.
    _completedTutorialsInSession.reserve(4);
    // The battle panels are made with the screens, so the campaign panel is there, closed, by now.
    if (auto* panel = engine::FindObjectOfType<CampaignLevelPanel>(true)) {
        if (BuildUiElement* build = panel->BuildUiElement()) {
            _placeButton.Reset(ObjectOf(build->PlaceButton()));
            _rotateButton.Reset(ObjectOf(build->RotateButton()));
        }
        // SkillUseCancelled belongs to this one element, unlike the class-wide events below, so
        // without a panel only the cancel signal is lost.
        if (UseSkillOrderCommandElement* aiming = panel->_useSkillOrderCommandElement.Get()) {
            _connections.Add(aiming->SkillUseCancelled.Subscribe([this] { OnSkillCancelled(); }));
        }
    }
    // These events are static and can outlive this component, and nearly all the handlers capture
    // this. Each connection therefore goes into _connections, which OnDestroy empties.
    _connections.Add(CardSelectionElement::CardsOpenedForTutorial.Subscribe(
        [this](const std::vector<SelectionCard*>& cards) { OnCardsOpened(cards); }));
    // Tapping a card only takes its hint away; the next hint comes when the building spawns.
    _connections.Add(CardSelectionElement::ACardSelectedForTutorial.Subscribe([] {
        if (TutorialController* steps = Steps()) steps->CompleteTutorialStep();
    }));
    _connections.Add(BuildingManager::BuildingSpawnedForTutorial.Subscribe([this](BuildableObjectBehaviour* b) { OnBuildingSpawned(b); }));
    // Only stored here. OnPlaceabilityChecked compares it with the path's end, so it works with
    // the last square reported before the check.
    _connections.Add(BuildingManager::GroundSquareBelowUpdatedForTutorial.Subscribe(
        [this](GroundSquareBehaviour* square) { _groundSquareBuildableIsOn.Reset(square); }));
    _connections.Add(BuildingManager::PlaceabilityCheckDoneForTutorial.Subscribe([this](bool placeable) { OnPlaceabilityChecked(placeable); }));
    _connections.Add(BuildingManager::BuiltForTutorial.Subscribe([this](BuildableObjectBehaviour* b) { OnBuilt(b); }));
    _connections.Add(TowerBehaviour::SelectedForTutorial.Subscribe([this] { OnTowerSelected(); }));
    _connections.Add(BuildingManager::TowerReplacedForTutorial.Subscribe([this] { OnTowerReplaced(); }));
    _connections.Add(UseSkillOrderCommandElement::SkillAtHandForTutorial.Subscribe(
        [this](engine::ui::Button* use) { OnSkillAtHand(ObjectOf(use)); }));
    _connections.Add(SpellBase::GroundSelectedForTutorial.Subscribe([this](GroundSquareBehaviour* s) { OnSkillGroundSelected(s); }));
    _connections.Add(SpellBase::SkillUsedForTutorial.Subscribe([this] { OnSkillUsed(); }));
    _connections.Add(VarnokLevelBehaviour::CompletedForTutorial.Subscribe([this] { OnLevelCompleted(); }));
}

void LevelTutorialController::OnDestroy() {
    // Disconnected first, so that no event reaches a controller being destroyed. The hint is then
    // taken down, as it is drawn by another object and would stay on screen.
    _connections.DisconnectAll();
    if (TutorialController* steps = Steps()) steps->CompleteTutorialStep();
}

// Null when the level component is not on this same object. The path lesson then finds no end
// square, and its drag step is skipped.
GroundSquareBehaviour* LevelTutorialController::SquareToPlacePath() const {
    const auto* level = gameObject()->GetComponent<VarnokCampaignLevelBehaviour>();
    return level ? level->PathEndSquare() : nullptr;
}

// Covers this play only. It is separate from the stored marks, so a returning player is still led
// through the order of lessons, just without the hand and text.
bool LevelTutorialController::CompletedInSession(Tutorial tutorial) const {
    return std::find(_completedTutorialsInSession.begin(), _completedTutorialsInSession.end(), tutorial) !=
           _completedTutorialsInSession.end();
}

void LevelTutorialController::CompleteInSession(Tutorial tutorial) {
    if (!CompletedInSession(tutorial)) _completedTutorialsInSession.push_back(tutorial);
}

void LevelTutorialController::OnCardsOpened(const std::vector<SelectionCard*>& cards) {
    // A card row puts away a skill still being aimed: its lesson stops as at a Cancel.
    OnSkillCancelled();
    // The cards of the previous row are dropped, so a lesson can point only into the row now open.
    _selectionCards.clear();
    for (SelectionCard* card : cards) _selectionCards.emplace_back(card);
    ChooseLesson();
}

// The first lesson not yet done in this play wins. With a tower built and no path laid, the path
// card is chosen; with all three done, nothing is pointed at and the whole row stays usable.
void LevelTutorialController::ChooseLesson() {
    if (!CompletedInSession(Tutorial::PlaceTowerTutorial)) {
        PointAtCardOf(PlaceableBuildingType::Tower, Tutorial::PlaceTowerTutorial, BuildTowerText);
    } else if (!CompletedInSession(Tutorial::PlacePathTutorial)) {
        PointAtCardOf(PlaceableBuildingType::Path, Tutorial::PlacePathTutorial, ExtendPathText);
    } else if (!CompletedInSession(Tutorial::ReplaceTurretTutorial)) {
        TutorialController* steps = Steps();
        // Only a shown step hides the row: a replay, or a tower that is gone, leaves it usable.
        if (steps && steps->StartClickTutorial(Tutorial::ReplaceTurretTutorial, _builtTower.Get(), std::string(LiftTowerText))) {
            steps->ToggleCardSelectionElements(false);
            // Tells Update to watch the tower. The row comes back through GiveCardRowBack, either
            // when the move is reported or when the tower is found to be gone.
            _waitingForTowerMove = true;
        }
    }
}

// Points at the first card that builds the wanted kind and shuts the others. In a row of tower,
// path, tower with Tower wanted, the first card is chosen and the second tower card is shut along
// with the path card.
void LevelTutorialController::PointAtCardOf(PlaceableBuildingType type, Tutorial tutorial, const char* text) {
    SelectionCard* wanted = nullptr;
    for (const auto& ref : _selectionCards) {
        SelectionCard* card = ref.Get();
        if (card && KindBuiltBy(*card) == type) {
            wanted = card;
            break;
        }
    }
    // With no such card nothing is shut, otherwise the player would face a row without a card to
    // tap.
    if (!wanted) return;
    if (TutorialController* steps = Steps()) steps->StartClickTutorial(tutorial, wanted->gameObject(), std::string(text));
    // The other cards stay shut even when the marks keep the step from showing.
    for (const auto& ref : _selectionCards) {
        if (SelectionCard* card = ref.Get(); card && card != wanted) card->Interactable = false;
    }
}

void LevelTutorialController::OnBuildingSpawned(BuildableObjectBehaviour* buildable) {
    if (!buildable) return;
    // A path piece gets no hint here. It is moved to the prepared square, and its next hint is
    // chosen by OnPlaceabilityChecked.
    if (buildable->PlaceableBuildingType == PlaceableBuildingType::Path) {
        BuildingManager* buildings = BuildingManager::Instance();
        if (GroundSquareBehaviour* square = _squareToSpawnTowerOn.Get(); buildings && square) {
            buildings->MoveBuildableAtHand(square->transform().Position(), 0.0f);
        }
        return;
    }
    // Every kind other than a path piece comes here and is pointed at Place.
    if (TutorialController* steps = Steps()) {
        steps->StartClickTutorial(Tutorial::PlaceTowerTutorial, _placeButton.Get(), std::string(PlaceTowerText));
    }
}

// Picks the path hint anew at each check. On the end square it is Place if the piece fits and
// Rotate if it does not; anywhere else it is a drag from the piece to the end square.
void LevelTutorialController::OnPlaceabilityChecked(bool isPlaceable) {
    TutorialController* steps = Steps();
    // Closing a step keeps the lesson active, so this still holds after the path card's own hint
    // was taken away. It fails when the path step was never started, for example because its mark
    // is stored.
    if (!steps || !steps->CheckIfActiveTutorialIs(Tutorial::PlacePathTutorial)) return;
    steps->CompleteTutorialStep();
    GroundSquareBehaviour* end = SquareToPlacePath();
    // The test for null matters: with no end square and no square under the piece, two nulls would
    // compare equal and count as arrival.
    if (end && _groundSquareBuildableIsOn.Get() == end) {
        if (isPlaceable) {
            steps->StartClickTutorial(Tutorial::PlacePathTutorial, _placeButton.Get(), std::string(PlacePathText));
        } else {
            steps->StartClickTutorial(Tutorial::PlacePathTutorial, _rotateButton.Get(), std::string(RotatePathText));
        }
        return;
    }
    BuildingManager* buildings = BuildingManager::Instance();
    BuildableObjectBehaviour* atHand = buildings ? buildings->BuildableAtHand() : nullptr;
    // A missing piece or end square is passed on as null, which makes the step be skipped with a
    // warning.
    steps->StartDragTutorial(Tutorial::PlacePathTutorial, atHand ? atHand->gameObject() : nullptr, end ? end->gameObject() : nullptr,
                             std::string(DragPathText));
}

void LevelTutorialController::OnBuilt(BuildableObjectBehaviour* buildable) {
    if (!buildable) return;
    const bool tower = buildable->PlaceableBuildingType == PlaceableBuildingType::Tower;
    // The latest tower built is the one the moving lesson uses.
    if (tower) _builtTower.Reset(buildable->gameObject());
    if (TutorialController* steps = Steps()) steps->CompleteTutorialStep();
    // Recorded whether or not a hint was shown, so the order of lessons also advances in a replay.
    // A building of another kind closes the hint but records nothing.
    if (tower) {
        CompleteInSession(Tutorial::PlaceTowerTutorial);
    } else if (buildable->PlaceableBuildingType == PlaceableBuildingType::Path) {
        CompleteInSession(Tutorial::PlacePathTutorial);
    }
}

// The event does not say which tower was selected; the drag is shown from the last one built.
// Before any tower is built the step is skipped.
void LevelTutorialController::OnTowerSelected() {
    TutorialController* steps = Steps();
    if (!steps) return;
    steps->StartDragTutorial(Tutorial::ReplaceTurretTutorial, _builtTower.Get(),
                             _groundSquareDropTarget ? _groundSquareDropTarget->gameObject() : nullptr, std::string(DragTowerText));
}

void LevelTutorialController::OnTowerReplaced() {
    TutorialController* steps = Steps();
    // A tower moved outside the lesson neither records it nor touches the row.
    if (!steps || !steps->CheckIfActiveTutorialIs(Tutorial::ReplaceTurretTutorial)) return;
    // Has to come before ChooseLesson, which would otherwise find the move still undone and hide
    // the row again.
    GiveCardRowBack();
    ChooseLesson();
}

// The common end of the moving lesson, whether the tower was moved or lost. The record and the
// flag are updated even without a TutorialController, so the lesson cannot start over in this
// play.
void LevelTutorialController::GiveCardRowBack() {
    TutorialController* steps = Steps();
    if (steps) steps->CompleteTutorialStep();
    CompleteInSession(Tutorial::ReplaceTurretTutorial);
    _waitingForTowerMove = false;
    if (steps) {
        steps->ToggleCardSelectionElements(true);
        steps->HideHintText();
    }
}

void LevelTutorialController::Update() {
    // The row is hidden for a tower that can no longer be lifted (sold or destroyed): give it
    // back rather than leave the player with nothing to tap.
    if (!_waitingForTowerMove || Alive(_builtTower.Get())) return;
    TvkLogger::LogWarning("The tower of the moving lesson is gone; the lesson is skipped");
    // Also clears the waiting flag, so the warning is logged once and not on each frame. The next
    // lesson waits for the next card row.
    GiveCardRowBack();
}

void LevelTutorialController::OnSkillAtHand(engine::Object* useButton) {
    // Kept for the second half of the lesson, when OnSkillGroundSelected points at this button.
    _useSkillButton.Reset(useButton);
    if (TutorialController* steps = Steps()) {
        steps->StartClickTutorial(Tutorial::UseSkillTutorial, _squareToUseSkill ? _squareToUseSkill->gameObject() : nullptr, std::nullopt);
    }
}

void LevelTutorialController::OnSkillGroundSelected(GroundSquareBehaviour* square) {
    TutorialController* steps = Steps();
    if (!steps || !steps->CheckIfActiveTutorialIs(Tutorial::UseSkillTutorial)) return;
    // A tap on any other square leaves the hint on the wanted one.
    if (!square || square != _squareToUseSkill.Get()) return;
    steps->CompleteTutorialStep();
    // Second step of the same lesson, after the square comes the Use button.
    steps->StartClickTutorial(Tutorial::UseSkillTutorial, _useSkillButton.Get(), std::nullopt);
}

// Runs both on Cancel and on a newly opened card row. The check on the active lesson leaves the
// hints of other lessons alone.
void LevelTutorialController::OnSkillCancelled() {
    // The skill went back unused: with nothing left to aim, the lesson's taps on the square or
    // on Use would point at what cannot be done. They come again with the next skill in hand.
    TutorialController* steps = Steps();
    if (steps && steps->CheckIfActiveTutorialIs(Tutorial::UseSkillTutorial)) steps->CompleteTutorialStep();
}

void LevelTutorialController::OnSkillUsed() {
    if (TutorialController* steps = Steps()) steps->CompleteTutorialStep();
    // ChooseLesson does not look at this entry, and OnSkillAtHand does not either, so the lesson
    // returns with each skill.
    CompleteInSession(Tutorial::UseSkillTutorial);
}

// The stored marks of this level are written here and not as each lesson is done, so a level left
// early teaches again next time. All three are written, including those of lessons that were
// skipped.
void LevelTutorialController::OnLevelCompleted() {
    TutorialController* steps = Steps();
    if (!steps) return;
    steps->CompleteTutorialStep();
    steps->CompleteTutorial(Tutorial::PlacePathTutorial);
    steps->CompleteTutorial(Tutorial::PlaceTowerTutorial);
    steps->CompleteTutorial(Tutorial::ReplaceTurretTutorial);
}

} // namespace varnok
