#pragma once

#include "battle/tutorial/TutorialController.h"
#include "data/config/buildings/PlaceableBuildingType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace varnok {

class BuildableObjectBehaviour;
class GroundSquareBehaviour;
class SelectionCard;
class VarnokCampaignLevelBehaviour;

// The tutorial level's teacher: at each card row it leads the player through building a tower,
// extending the path and moving the tower, in that order, and through every skill taken in
// hand. What was done in this play decides the next lesson; the stored marks only decide
// whether the hand and text are shown, and three of them are written when the level ends.
//
// A lesson points only at what is there: a lesson whose target is missing is skipped (logged),
// and a tower that goes away while the card row waits for it to be moved gives the row back, so
// the battle always goes on.
class LevelTutorialController : public engine::Component {
public:
    using Tutorial = TutorialController::Tutorial;

    static constexpr const char* BuildTowerText = "Tap a tower card to build a new one";
    static constexpr const char* ExtendPathText = "Tap a path card to extend the path";
    static constexpr const char* LiftTowerText = "Tap your tower to lift it";
    static constexpr const char* PlaceTowerText = "Tap 'Place' to build the tower";
    static constexpr const char* PlacePathText = "Tap 'Place' to set the path";
    static constexpr const char* RotatePathText = "Tap 'Rotate' to align";
    static constexpr const char* DragPathText = "Extend the path by dragging to its end";
    static constexpr const char* DragTowerText = "Drag to move turrets";

    // Set by the level template.
    engine::Ref<GroundSquareBehaviour> _squareToSpawnTowerOn;
    engine::Ref<GroundSquareBehaviour> _squareToUseSkill;
    engine::Ref<GroundSquareBehaviour> _groundSquareDropTarget;
    // The campaign panel's Place and Rotate buttons, taken when the level is made; while there
    // are none, the steps that point at them are skipped.
    engine::Ref<engine::Object> _placeButton;
    engine::Ref<engine::Object> _rotateButton;

    // The skill aiming's Use and Cancel buttons have appeared for a skill at hand.
    void OnSkillAtHand(engine::Object* useButton);

    // The square the path must be extended onto: the campaign level's path end.
    GroundSquareBehaviour* SquareToPlacePath() const;
    bool CompletedInSession(Tutorial tutorial) const;
    // The card row area is hidden until the built tower has been moved.
    bool WaitingForTowerMove() const { return _waitingForTowerMove; }
    engine::Object* BuiltTower() const { return _builtTower.Get(); }

    std::string TypeName() const override { return "LevelTutorialController"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCardsOpened(const std::vector<SelectionCard*>& cards);
    void ChooseLesson();
    void PointAtCardOf(PlaceableBuildingType type, Tutorial tutorial, const char* text);
    void OnBuildingSpawned(BuildableObjectBehaviour* buildable);
    void OnPlaceabilityChecked(bool isPlaceable);
    void OnBuilt(BuildableObjectBehaviour* buildable);
    void OnTowerSelected();
    void OnTowerReplaced();
    void OnSkillGroundSelected(GroundSquareBehaviour* square);
    void OnSkillCancelled();
    void OnSkillUsed();
    void OnLevelCompleted();
    void GiveCardRowBack();
    void CompleteInSession(Tutorial tutorial);
    static TutorialController* Steps();

    engine::Ref<engine::Object> _useSkillButton;
    engine::Ref<GroundSquareBehaviour> _groundSquareBuildableIsOn;
    engine::Ref<engine::Object> _builtTower;
    std::vector<engine::Ref<SelectionCard>> _selectionCards;
    std::vector<Tutorial> _completedTutorialsInSession;
    bool _waitingForTowerMove = false;
    engine::ConnectionList _connections;
};

} // namespace varnok
