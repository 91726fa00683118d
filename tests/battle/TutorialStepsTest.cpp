/*
 * Runs the tutorial controller against the real tutorial screen and checks what the player sees:
 * the hand, the lesson text, the hint box and the card row. A test starts a click or drag step,
 * lets frames of 0.02 s pass, and reads the hand's play mode, position and icons from the UI. Two
 * kinds of state stay apart throughout: the stored marks, which decide whether a tutorial may
 * still start, and the active step, which decides what is shown. Buttons are placed by screen
 * point, so positions can be compared directly with where the hand points.
 */
#include "battle/tutorial/TutorialController.h"
#include "battle/tutorial/TutorialHandBehaviour.h"
#include "battle/tutorial/TutorialUIController.h"
#include "core/gamesystem/GameSystemManager.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace {

using varnok::TutorialController;
using varnok::TutorialHandBehaviour;
using T = TutorialController::Tutorial;

class TutorialStepsTest : public testsupport::GameTestFixture {
protected:
    // The screen size is set before the UI is built, so that the canvas comes out at scale 1 and
    // screen points equal canvas units. The UI is also built before the controller is initialised.
    void SetUp() override {
        GameTestFixture::SetUp();
        engine::Screen::Set(540, 960);
        ui = varnok::TutorialUIController::Build();
        engine::Object* o = engine::Templates::Instantiate("TutorialController", nullptr);
        controller = o->GetComponent<TutorialController>();
        varnok::GameSystemManager::InitializeSystem(*controller);
        Frames(1);
    }
    TutorialHandBehaviour& Hand() { return *ui->Hand(); }
    // The hand has two icons, open and pressing; the click icon being active is what counts as a
    // press.
    bool Pressing() { return Hand()._handClickIcon->ActiveSelf(); }
    bool HandShown() { return Hand().gameObject()->ActiveSelf(); }
    // A button-sized rectangle centred at a screen point (the canvas is at scale 1 on 540x960).
    engine::Object* Button(const glm::vec2& centre) {
        // The rectangle is anchored at the bottom left and placed by its lower corner, so half its
        // 120x60 size comes off the centre: (200, 300) puts the corner at (140, 270).
        engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("Menu");
        engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(canvas->gameObject(), "Button");
        rt->Place({0.0f, 0.0f}, centre - glm::vec2(60.0f, 30.0f), {120.0f, 60.0f});
        return rt->gameObject();
    }
    static void MoveButton(engine::Object* button, const glm::vec2& centre) {
        // Takes off the same half size as Button does, so it fits only rectangles made there;
        // change the two together.
        button->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(centre - glm::vec2(60.0f, 30.0f));
    }
    // Looks for a part of a line, so the text may have more before or after it in the log.
    bool GameLogged(const std::string& text) const {
        for (const auto& line : log.gameLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Writes the mark straight to the preferences, past the controller, so the active step and
    // what is on screen stay as they are.
    static void Mark(T t) { engine::Preferences::Store().SetInt(TutorialController::BuildTutorialKeyFor(t), 1); }

    varnok::TutorialUIController* ui = nullptr;
    TutorialController* controller = nullptr;
};

TEST_F(TutorialStepsTest, MarksAreStoredUnderTheirNamesAndAllAreDoneWithoutTheTwoThatAreNeverWritten) {
    // The key is a fixed prefix plus the tutorial's name. Players' progress is stored under it, so
    // renaming a tutorial would lose its mark.
    EXPECT_EQ(TutorialController::BuildTutorialKeyFor(T::AddTowerToDeckTutorial), "tvk_tutorial_AddTowerToDeckTutorial");
    EXPECT_EQ(TutorialController::BuildTutorialKeyFor(T::OpenChest), "tvk_tutorial_OpenChest");
    EXPECT_FALSE(TutorialController::AreAllTutorialsCompleted());

    // Eight tutorials count towards being all done; UseSkillTutorial and UnlockTowerTutorial are
    // left out.
    const T counted[] = {T::PlacePathTutorial,    T::PlaceTowerTutorial, T::UnlockPerkTutorial, T::ReplaceTurretTutorial,
                         T::OpenChest,            T::UpgradeTowerTutorial, T::PlayLevelTutorial, T::AddTowerToDeckTutorial};
    // Every counted mark but one: never all done, whichever is missing.
    for (T missing : counted) {
        // Clears the marks of the previous pass, so exactly seven of the eight are set each time.
        engine::Preferences::Store().DeleteAll();
        for (T t : counted) {
            if (t != missing) Mark(t);
        }
        EXPECT_FALSE(TutorialController::AreAllTutorialsCompleted()) << TutorialController::NameOf(missing);
        EXPECT_FALSE(varnok::MainMenuTutorialSeam::AreAllTutorialsCompleted());
    }
    // The last pass left out the last entry of the list, so this one mark completes the set.
    // Moving another tutorial to the end of the list would need this line changed with it.
    Mark(T::AddTowerToDeckTutorial);
    EXPECT_TRUE(TutorialController::AreAllTutorialsCompleted());
    // These two are still open while the answer above is already yes, which shows that they are
    // not counted.
    EXPECT_FALSE(TutorialController::IsTutorialCompleted(T::UseSkillTutorial));
    EXPECT_FALSE(TutorialController::IsTutorialCompleted(T::UnlockTowerTutorial));
    // The weekly-login offer in the menu waits for exactly this answer.
    EXPECT_TRUE(varnok::MainMenuTutorialSeam::AreAllTutorialsCompleted());

    // A tutorial that is not the active step can be completed too, and its mark is stored as 1.
    controller->CompleteTutorial(T::UseSkillTutorial);
    EXPECT_EQ(engine::Preferences::Store().GetInt("tvk_tutorial_UseSkillTutorial", 0), 1);
}

TEST_F(TutorialStepsTest, AStepShowsTheHandAndPulsingTextAndCompletingKeepsThemUntilTheStepIsStopped) {
    engine::Object* button = Button({200.0f, 300.0f});
    controller->StartClickTutorial(T::OpenChest, button, std::string("Tap 'Open' to unlock the chest!"));
    Frames(1);
    EXPECT_TRUE(controller->CheckIfActiveTutorialIs(T::OpenChest));
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::Click);
    EXPECT_TRUE(ui->TextShown());
    EXPECT_TRUE(ui->Pulsing());
    EXPECT_EQ(ui->_tutorialText->Value(), "Tap 'Open' to unlock the chest!");
    // The hand's position is that of its fingertip on the target's centre; half a unit is left for
    // rounding.
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(200.0f, 300.0f)), 0.0f, 0.5f);

    // The tap loop: open 0.25 s, pressing 0.25 s, open 0.25 s, again.
    std::vector<bool> pressed;
    // One frame has run before the first sample, so sample i lies at (i + 1) x 0.02 s: 5 is at
    // 0.12 s (open), 18 at 0.38 s (pressing) and 30 at 0.62 s (open again). Each lies well inside
    // its quarter second.
    for (int i = 0; i < 40; ++i) {
        pressed.push_back(Pressing());
        Frames(1);
    }
    EXPECT_FALSE(pressed[5]);
    EXPECT_TRUE(pressed[18]);
    EXPECT_FALSE(pressed[30]);

    // Completing a tutorial ends the active step but leaves the hand and the text standing. Taking
    // them off the screen is the separate job of CompleteTutorialStep.
    controller->CompleteTutorial(T::OpenChest);
    EXPECT_TRUE(controller->ActiveTutorialKey().empty());
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(ui->TextShown());
    controller->CompleteTutorialStep();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(ui->TextShown());
    EXPECT_FALSE(ui->Pulsing());
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None);

    // A step without text shows the hand alone.
    controller->StartClickTutorial(T::UseSkillTutorial, button, std::nullopt);
    EXPECT_TRUE(HandShown());
    EXPECT_FALSE(ui->TextShown());
    EXPECT_FALSE(ui->Pulsing());
}

TEST_F(TutorialStepsTest, StartingACompletedTutorialShowsNothingAndLeavesTheActiveStep) {
    engine::Object* button = Button({200.0f, 300.0f});
    controller->StartClickTutorial(T::PlayLevelTutorial, button, std::string("Tap 'Battle' to start!"));
    // Marked after another step has started, so the step that must survive is not the one that is
    // done.
    Mark(T::OpenChest);
    // Clears the screen but keeps PlayLevelTutorial as the active step. A hand or text seen later
    // could only come from the refused starts.
    controller->CompleteTutorialStep();
    controller->StartClickTutorial(T::OpenChest, button, std::string("Tap 'Shop' to claim rewards!"));
    // The drag start has to refuse a completed tutorial as the click start does.
    controller->StartDragTutorial(T::OpenChest, button, Button({300.0f, 500.0f}), std::string("drag"));
    Frames(2);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(ui->TextShown());
    EXPECT_TRUE(controller->CheckIfActiveTutorialIs(T::PlayLevelTutorial));
}

TEST_F(TutorialStepsTest, ADragStartStopsTheTapLoopAndDragsFromOneTargetToTheOther) {
    engine::Object* from = Button({100.0f, 200.0f});
    engine::Object* to = Button({400.0f, 700.0f});
    controller->StartClickTutorial(T::PlacePathTutorial, from, std::string("tap"));
    Frames(15); // 0.3 s: pressing
    ASSERT_TRUE(Pressing());
    controller->StartDragTutorial(T::PlacePathTutorial, from, to, std::string("Extend the path by dragging to its end"));
    // Read with no frame in between: the press has to end in the start of the drag itself, not at
    // the tap loop's next turn.
    EXPECT_FALSE(Pressing());
    EXPECT_TRUE(Hand()._handIcon->ActiveSelf());
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::Drag);
    EXPECT_EQ(Hand().ClickTarget(), nullptr);
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(100.0f, 200.0f)), 0.0f, 0.5f);

    // Moving the old tap target no longer moves the hand.
    MoveButton(from, {150.0f, 250.0f});
    // The frames from here add up to 10, 40, 85 and 115, which at 0.02 s each are 0.2, 0.8, 1.7
    // and 2.3 s after the drag started.
    Frames(10);
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(100.0f, 200.0f)), 0.0f, 0.5f);
    Frames(30); // 0.8 s: pressing, and on its way (0.75 s move)
    EXPECT_TRUE(Pressing());
    Frames(45); // 1.7 s: arrived
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(400.0f, 700.0f)), 0.0f, 0.5f);
    Frames(30); // 2.3 s: the next round starts at the from-target where it is now
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(150.0f, 250.0f)), 0.0f, 0.5f);
}

TEST_F(TutorialStepsTest, ATapStepFollowsAMovingTargetOnScreenAndInTheWorld) {
    engine::Object* camObject = engine::Object::Create("Camera");
    // The tag makes this the camera that Camera::Main finds, through which the tower's place in
    // the world is turned into a screen point.
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    camObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::Object* tower = engine::Object::Create("Tower");
    Frames(1);

    controller->StartClickTutorial(T::ReplaceTurretTutorial, tower, std::string("Tap your tower to lift it"));
    Frames(1);
    // Tower and camera are in line on the z axis, so the tower falls on the middle of the 540x960
    // screen, (270, 480).
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(270.0f, 480.0f)), 0.0f, 1.0f);
    // The camera pans; the hand stays over the tower.
    camObject->transform().SetPosition({2.0f, 0.0f, -10.0f});
    Frames(1);
    const glm::vec2 expected(engine::Camera::Main()->WorldToScreenPoint(tower->transform().Position()));
    // The camera moved right, so the tower must have moved left on the screen. Without this check
    // a hand that never moved could pass the next one if the pan had no effect.
    EXPECT_LT(expected.x, 260.0f);
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), expected), 0.0f, 1.0f);

    engine::Object* button = Button({200.0f, 300.0f});
    // Started over a running step of the same tutorial, so the hand has to change from a target in
    // the world to one on the canvas.
    controller->StartClickTutorial(T::ReplaceTurretTutorial, button, std::string("Tap this card to select it"));
    MoveButton(button, {220.0f, 340.0f});
    Frames(1);
    EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), glm::vec2(220.0f, 340.0f)), 0.0f, 0.5f);
}

TEST_F(TutorialStepsTest, AHandWhoseTargetIsDestroyedStopsAndAStepOnAMissingTargetIsSkipped) {
    engine::Object* card = Button({200.0f, 300.0f});
    controller->StartClickTutorial(T::PlaceTowerTutorial, card, std::string("Tap a tower card to build a new one"));
    Frames(20); // mid-loop
    engine::Object::Destroy(card);
    // The hand finds out about the lost target while it plays, so a few frames pass before it must
    // be gone.
    Frames(3);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Hand().CurrentPlayMode(), TutorialHandBehaviour::PlayMode::None);
    EXPECT_TRUE(GameLogged("Tutorial hand stopped: its target is gone"));
    // 1.2 s is longer than one whole tap loop of 0.75 s, so a loop still running would have shown
    // the hand again.
    Frames(60); // the loop does not come back
    EXPECT_FALSE(HandShown());

    // A drag whose end goes away while the hand is on its way.
    engine::Object* from = Button({100.0f, 100.0f});
    engine::Object* to = Button({300.0f, 600.0f});
    controller->StartDragTutorial(T::ReplaceTurretTutorial, from, to, std::string("Drag to move turrets"));
    Frames(5);
    // The hand is 0.1 s into its round here; the drag must watch its end as well as its start.
    engine::Object::Destroy(to);
    Frames(60);
    EXPECT_FALSE(HandShown());

    // Starting on a target that is gone changes nothing and keeps the step that was active.
    controller->StartClickTutorial(T::OpenChest, nullptr, std::string("Tap 'Open' to unlock the chest!"));
    EXPECT_FALSE(HandShown());
    // The text is hidden but still holds the words of the last real step, so the skipped start
    // never got as far as writing its own.
    EXPECT_EQ(ui->_tutorialText->Value(), "Drag to move turrets");
    EXPECT_TRUE(controller->CheckIfActiveTutorialIs(T::ReplaceTurretTutorial));
    EXPECT_TRUE(GameLogged("Tutorial step of OpenChest skipped: its target does not exist"));
}

TEST_F(TutorialStepsTest, TheHintBoxAndTheCardRowAreToggled) {
    controller->HideHintText(); // never shown: stays hidden
    EXPECT_FALSE(ui->_hintContainer->ActiveSelf());
    controller->DisplayHintOnScreen("Drag to move turrets");
    EXPECT_TRUE(ui->_hintContainer->ActiveSelf());
    EXPECT_EQ(ui->_hintText->Value(), "Drag to move turrets");
    controller->HideHintText();
    EXPECT_FALSE(ui->_hintContainer->ActiveSelf());

    engine::Object* row = engine::Object::Create("CardRow");
    // A bare object is enough as the row, since the toggle changes nothing here but whether it is
    // active.
    ui->_cardSelectionElements.Reset(row);
    controller->ToggleCardSelectionElements(false);
    EXPECT_FALSE(row->ActiveSelf());
    controller->ToggleCardSelectionElements(true);
    EXPECT_TRUE(row->ActiveSelf());
}

TEST_F(TutorialStepsTest, TheLessonTextNeverCoversWhatTheHandPointsAt) {
    // Targets over the text's usual place, and far below it (screen points from the bottom).
    for (glm::vec2 centre : {glm::vec2(270.0f, 672.0f), glm::vec2(270.0f, 560.0f), glm::vec2(100.0f, 150.0f), glm::vec2(270.0f, 300.0f)}) {
        SCOPED_TRACE(testing::Message() << centre.x << ", " << centre.y);
        // The earlier buttons stay on the screen; only the new target matters, as the step points
        // at that one.
        engine::Object* target = Button(centre);
        controller->StartClickTutorial(T::UpgradeTowerTutorial, target, std::string("Tap this card to select it"));
        Frames(1);
        const auto text = ui->_tutorialTextArea->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const auto button = target->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // Both rectangles are in screen units, and an empty intersection means that they do not
        // overlap at all.
        EXPECT_TRUE(text.Intersect(button).Empty());
        controller->StartDragTutorial(T::UpgradeTowerTutorial, target, Button({270.0f, 480.0f}), std::string("Drag"));
        Frames(1);
        // The target has not moved since its rectangle was read, so that reading still serves for
        // the drag. The text's rectangle is read again, because the new step may have placed it
        // elsewhere.
        EXPECT_TRUE(ui->_tutorialTextArea->GetComponent<engine::ui::RectTransform>()->ScreenRect().Intersect(button).Empty());
    }
}

} // namespace

namespace {

// Near the bottom edge (a tab button, a tower at the foot of the screen) the hand hangs above
// its target pointing down, clear of the strip where the ad banner lies; elsewhere it hangs
// below pointing up. Either way the fingertip is on the target.
TEST_F(TutorialStepsTest, TheHandPointsDownAtTargetsNearTheBottomEdgeAndUpElsewhere) {
    struct Case {
        glm::vec2 centre; // screen point from the bottom left
        bool down;
    };
    // The order makes the same hand turn from down to up and back again, so a direction left over
    // from the step before would be caught. The centres at 60 and 140 count as near the bottom,
    // those at 480 and 800 do not.
    for (const Case& c : {Case{{270.0f, 140.0f}, true}, Case{{100.0f, 60.0f}, true}, Case{{270.0f, 480.0f}, false},
                          Case{{270.0f, 140.0f}, true}, Case{{400.0f, 800.0f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.centre.x << ", " << c.centre.y);
        controller->StartClickTutorial(T::UpgradeTowerTutorial, Button(c.centre), std::string("Tap this card to select it"));
        Frames(20); // through the press, which shows the other icon
        EXPECT_EQ(Hand().PointsDown(), c.down);
        EXPECT_NEAR(glm::distance(Hand().ScreenPosition(), c.centre), 0.0f, 0.5f);
        // Both icons are measured, whichever is showing, as the hand changes between them with
        // each press.
        for (engine::Object* icon : {Hand()._handIcon.Get(), Hand()._handClickIcon.Get()}) {
            const engine::ui::UIRect drawn = icon->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            if (c.down) {
                // The icon's lower edge may not reach below the target's centre: for a centre at y
                // = 140 it stays at 139.5 or higher.
                EXPECT_GE(drawn.min.y, c.centre.y - 0.5f);
            } else {
                // The other way round, the icon's upper edge ends at the centre: for y = 480 it is
                // at 480.5 at most.
                EXPECT_LE(drawn.max.y, c.centre.y + 0.5f);
            }
        }
        const std::string glyph = c.down ? TutorialHandBehaviour::PointingDownGlyph : TutorialHandBehaviour::PointingUpGlyph;
        for (auto* image : Hand()._handIcon->GetComponentsInChildren<engine::ui::Image>(true)) {
            // Images without an icon name are passed over; those with one must show the glyph for
            // this direction.
            if (!image->Icon().empty()) EXPECT_EQ(image->Icon(), glyph);
        }
    }
}

} // namespace
