/*
 * Shows tutorial steps through a TutorialUIController and stores which tutorials are finished in
 * the preferences. A start call sets the active key, CompleteTutorialStep takes down only what is
 * on screen, and CompleteTutorial clears the key and writes the lasting mark. A lesson of several
 * steps thus stays active between them. Without a UI object nothing is drawn, but keys and marks
 * work the same.
 */
#include "battle/tutorial/TutorialController.h"

#include "battle/tutorial/TutorialUIController.h"
#include "core/gamesystem/GameSystemTemplate.h"
#include "core/logger/TvkLogger.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/World.h"

#include <array>

namespace varnok {

namespace {

const GameSystemTemplate<TutorialController> registration("TutorialController");

// Must stay in the order of the Tutorial enum, since NameOf indexes it by value. The names are
// also part of the stored keys: after a change to one, marks saved under the old name are no
// longer found.
constexpr std::array<const char*, TutorialController::TutorialCount> Names = {
    "PlacePathTutorial",   "PlaceTowerTutorial", "UnlockPerkTutorial",   "UseSkillTutorial",  "ReplaceTurretTutorial",
    "UnlockTowerTutorial", "OpenChest",          "UpgradeTowerTutorial", "PlayLevelTutorial", "AddTowerToDeckTutorial",
};

// An inactive object counts as missing, because a hint on it would point at nothing visible.
bool TargetExists(engine::Object* o) { return o && o->ActiveAndNotDestroyed(); }

} // namespace

// Looked up once; if none is found, later calls skip the drawing.
void TutorialController::OnInitialize() {
    _tutorialUIController.Reset(engine::FindObjectOfType<TutorialUIController>(true));
}

std::string TutorialController::NameOf(Tutorial tutorial) {
    const int index = static_cast<int>(tutorial);
    // A value outside the table is named by its number, so -1 gives "-1" instead of reading beyond
    // the array.
    if (index < 0 || index >= TutorialCount) return std::to_string(index);
    return Names[static_cast<std::size_t>(index)];
}

std::string TutorialController::BuildTutorialKeyFor(Tutorial tutorial) {
    return std::string(_tutorialKeyPrefix) + NameOf(tutorial);
}

bool TutorialController::IsTutorialCompleted(Tutorial tutorial) {
    // The presence of the key is what counts, not its value; even a stored 0 would mean completed.
    return engine::Preferences::Store().HasKey(BuildTutorialKeyFor(tutorial));
}

bool TutorialController::AreAllTutorialsCompleted() {
    for (int i = 0; i < TutorialCount; ++i) {
        const auto tutorial = static_cast<Tutorial>(i);
        // Neither is ever written: the skill lesson repeats, and nothing teaches unlocking.
        if (tutorial == Tutorial::UseSkillTutorial || tutorial == Tutorial::UnlockTowerTutorial) continue;
        if (!IsTutorialCompleted(tutorial)) return false;
    }
    return true;
}

// Still true after CompleteTutorialStep, and false once CompleteTutorial has cleared the key.
bool TutorialController::CheckIfActiveTutorialIs(Tutorial tutorial) const {
    return _activeTutorialKey == BuildTutorialKeyFor(tutorial);
}

// Returns true only if the step was started, which callers can use before hiding anything for it.
// On false the active key keeps its earlier value. The mark is tested before the target, so a
// finished tutorial logs no warning.
bool TutorialController::StartClickTutorial(Tutorial tutorial, engine::Object* target,
                                            const std::optional<std::string>& text) {
    if (IsTutorialCompleted(tutorial)) return false;
    if (!TargetExists(target)) {
        TvkLogger::LogWarning("Tutorial step of " + NameOf(tutorial) + " skipped: its target does not exist");
        return false;
    }
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->PlayClickOn(target);
    _activeTutorialKey = BuildTutorialKeyFor(tutorial);
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->OpenTextFor(text);
    return true;
}

bool TutorialController::StartDragTutorial(Tutorial tutorial, engine::Object* from, engine::Object* to,
                                           const std::optional<std::string>& text) {
    if (IsTutorialCompleted(tutorial)) return false;
    // A drag needs both ends; one missing is enough to skip the step.
    if (!TargetExists(from) || !TargetExists(to)) {
        TvkLogger::LogWarning("Tutorial step of " + NameOf(tutorial) + " skipped: its target does not exist");
        return false;
    }
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->PlayDragFromTo(from, to);
    _activeTutorialKey = BuildTutorialKeyFor(tutorial);
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->OpenTextFor(text);
    return true;
}

void TutorialController::CompleteTutorial(Tutorial tutorial) {
    // Clears the active key whichever tutorial it belonged to, not just the one being completed.
    _activeTutorialKey.clear();
    engine::Preferences::Store().SetInt(BuildTutorialKeyFor(tutorial), 1);
}

// Leaves the active key alone, so handlers can close one step and still recognise the lesson when
// they open the next.
void TutorialController::CompleteTutorialStep() {
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->StopPlayOver();
}

void TutorialController::ToggleCardSelectionElements(bool show) {
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->ToggleCardSelectionElements(show);
}

void TutorialController::DisplayHintOnScreen(const std::string& message) {
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->DisplayHintOnScreen(message);
}

void TutorialController::HideHintText() {
    if (TutorialUIController* ui = _tutorialUIController.Get()) ui->HideHintText();
}

} // namespace varnok
