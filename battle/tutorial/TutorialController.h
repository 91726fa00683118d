#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Ref.h"

#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace varnok {

class TutorialUIController;

// Starts and completes the single tutorial steps (a pointing hand and a text) and keeps one
// completion mark per tutorial in the preference store. It runs in both scenes, since it finds
// the scene's tutorial UI when it starts.
class TutorialController : public GameSystemBase<TutorialController> {
public:
    enum class Tutorial {
        PlacePathTutorial = 0,
        PlaceTowerTutorial = 1,
        UnlockPerkTutorial = 2,
        UseSkillTutorial = 3,
        ReplaceTurretTutorial = 4,
        UnlockTowerTutorial = 5,
        OpenChest = 6,
        UpgradeTowerTutorial = 7,
        PlayLevelTutorial = 8,
        AddTowerToDeckTutorial = 9,
    };
    static constexpr int TutorialCount = 10;

    static std::string NameOf(Tutorial tutorial);
    static std::string BuildTutorialKeyFor(Tutorial tutorial);
    // The marks live in the platform store directly, so these need no running system.
    static bool IsTutorialCompleted(Tutorial tutorial);
    static bool AreAllTutorialsCompleted();

    bool CheckIfActiveTutorialIs(Tutorial tutorial) const;
    const std::string& ActiveTutorialKey() const { return _activeTutorialKey; }

    // A completed tutorial shows nothing and leaves the active step as it was; so does a step
    // whose target is gone (logged). True when the step is shown.
    bool StartClickTutorial(Tutorial tutorial, engine::Object* target, const std::optional<std::string>& text);
    bool StartDragTutorial(Tutorial tutorial, engine::Object* from, engine::Object* to,
                           const std::optional<std::string>& text);
    // Writes the mark and clears the active key; the hand and text stay.
    void CompleteTutorial(Tutorial tutorial);
    // Stops the hand and hides the text; the active key stays.
    void CompleteTutorialStep();

    void ToggleCardSelectionElements(bool show);
    void DisplayHintOnScreen(const std::string& message);
    void HideHintText();

    TutorialUIController* UIController() const { return _tutorialUIController.Get(); }

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    static constexpr const char* _tutorialKeyPrefix = "tvk_tutorial_";

    engine::Ref<TutorialUIController> _tutorialUIController;
    std::string _activeTutorialKey;
};

} // namespace varnok
