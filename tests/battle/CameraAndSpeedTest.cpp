/*
 * Checks how the battle camera and the game speed react to input, looks, pauses and the end of a
 * level, and how kill experience adds up in the daily challenge. The battle tests start through
 * EnterForest and then act on the shared CameraManager and TimeManager, often by calling a handler
 * directly, so that a swipe or a pan shows in the camera's position at once. Looks, blends and the
 * vignette need time, which Frames lets pass at 0.02 s a frame, so frame counts stand for
 * durations.
 */
#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/level/VarnokDailyChallengeLevelBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "battle/managers/TimeManager.h"
#include "core/input/TvkInputController.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/camera/VirtualCamera.h"

#include <glm/gtx/norm.hpp>

namespace {

using namespace varnok;
using battletest::BattleFixture;

// The battle view and the game speed, headless: nothing is drawn, the cameras still move.
class CameraAndSpeedTest : public BattleFixture {
protected:
    // Movement must be on before a test begins, as a look in progress blocks swipes. A failed
    // ASSERT leaves only this helper; the test body still runs on.
    void EnterForest() {
        EnterBattle("Forest");
        Frames(40); // the opening look at the base has ended
        ASSERT_TRUE(Camera().IsCameraMovementEnabled());
    }
    static CameraManager& Camera() { return *CameraManager::Instance(); }
    static glm::vec3 SwipePosition() { return Camera().SwipeCamera()->transform().Position(); }
    static glm::vec3 FlatRight() {
        glm::vec3 r = Camera().SwipeCamera()->transform().Right();
        r.y = 0.0f;
        return r;
    }
    // Drops the height without rescaling, so the tilted axis comes out shorter than one. The
    // expected moves below count on that shorter length.
    static glm::vec3 FlatUp() {
        glm::vec3 u = Camera().SwipeCamera()->transform().Up();
        u.y = 0.0f;
        return u;
    }
    static void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
        EXPECT_LT(glm::distance(a, b), 1.0e-4f) << "(" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", " << b.y
                                                << ", " << b.z << ")";
    }
};

TEST_F(CameraAndSpeedTest, PinchingStaysBetweenTheNearestAndFarthestZoom) {
    EnterForest();
    EXPECT_FLOAT_EQ(Camera().CurrentZoom(), CameraManager::_defaultZoomLevel);
    // At the step of 0.2 seen below, 40 pinches ask for 8 units, more than the 6 between the
    // limits 4 and 10, so each loop runs into its limit.
    for (int i = 0; i < 40; ++i) TvkInputController::Pinching.Raise(true);
    EXPECT_FLOAT_EQ(Camera().CurrentZoom(), 10.0f);
    EXPECT_FLOAT_EQ(Camera().SwipeCamera()->Lens().orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(Camera().FocusCamera()->Lens().orthographicSize, 10.0f);
    for (int i = 0; i < 40; ++i) TvkInputController::Pinching.Raise(false);
    EXPECT_FLOAT_EQ(Camera().CurrentZoom(), 4.0f);
    TvkInputController::Pinching.Raise(true);
    EXPECT_NEAR(Camera().CurrentZoom(), 4.2f, 1.0e-5f);

    // After the level's end the input no longer reaches the camera.
    Camera().DoOnLevelCompletion();
    TvkInputController::Pinching.Raise(true);
    EXPECT_NEAR(Camera().CurrentZoom(), 4.2f, 1.0e-5f);
    EXPECT_FALSE(Camera().IsCameraMovementEnabled());
}

TEST_F(CameraAndSpeedTest, ASwipeMovesTheViewOnlyWhileMovementIsOn) {
    EnterForest();
    const float dt = engine::Time::UnscaledDeltaTime();
    ASSERT_GT(dt, 0.0f);
    const glm::vec3 before = SwipePosition();
    Camera().OnSwiped({0.01f, -0.02f, 0.0f});
    // The view moves against the swipe: -0.02 in y gives 0.02 * 900 = 18 units a second along the
    // flattened up axis, and 0.01 in x gives 3 units a second to the left. The handler scales by
    // the unscaled frame time, so game speed plays no part.
    ExpectNear(SwipePosition(), before + (FlatUp() * 0.02f * 900.0f + FlatRight() * -0.01f * 300.0f) * dt);
    EXPECT_TRUE(Camera().Swiping());
    Camera().OnTouchingCompleted({}, false, false);
    EXPECT_FALSE(Camera().Swiping());

    Camera().FocusCameraTo(&Buildings().BaseBuilding()->transform(), 1.0f, false);
    const glm::vec3 focused = SwipePosition();
    Camera().OnSwiped({0.01f, -0.02f, 0.0f});
    ExpectNear(SwipePosition(), focused);
}

// Holding a building at the edge pans the view towards it; the middle of the screen does not.
TEST_F(CameraAndSpeedTest, HoldingABuildingAtTheEdgePansTowardsIt) {
    EnterForest();
    const float dt = engine::Time::UnscaledDeltaTime();
    glm::vec3 before = SwipePosition();
    Camera().OnTouchingContinues({0.95f, 0.5f, 0.0f}, false);
    ExpectNear(SwipePosition(), before); // nothing at hand

    Buildings().CreateBuildable(BuildingId::MachineGunTower);
    before = SwipePosition();
    Camera().OnTouchingContinues({0.5f, 0.5f, 0.0f}, false);
    Camera().OnTouchingContinues({0.85f, 0.15f, 0.0f}, false);
    ExpectNear(SwipePosition(), before);
    Camera().OnTouchingContinues({0.95f, 0.5f, 0.0f}, false);
    // The speed is the distance from the middle of the screen times a factor: 0.95 - 0.5 = 0.45,
    // times 2.5 sideways, is 1.125 units a second. Up and down the factor is 6.5.
    ExpectNear(SwipePosition(), before + FlatRight() * 1.125f * dt);
    before = SwipePosition();
    Camera().OnTouchingContinues({0.5f, 0.05f, 0.0f}, false);
    ExpectNear(SwipePosition(), before + FlatUp() * (-0.45f * 6.5f) * dt);
}

TEST_F(CameraAndSpeedTest, AFocusLooksAtTheTargetThenHandsBackToTheSwipeCamera) {
    EnterForest();
    engine::Transform* base = &Buildings().BaseBuilding()->transform();
    int focusedIn = 0, returned = 0, replacedIn = 0;
    // Replaced by the next look before a frame has passed, so its callback must stay silent for
    // good.
    Camera().FocusCameraTo(base, 9.0f, false, [&] { ++replacedIn; });
    Camera().FocusCameraTo(base, 1.0f, false, [&] { ++focusedIn; }, [&] { ++returned; });
    EXPECT_FALSE(Camera().IsCameraMovementEnabled());
    EXPECT_EQ(Camera().CurrentVirtualCamera(), Camera().FocusCamera());
    EXPECT_TRUE(Camera().FocusCamera()->gameObject()->ActiveSelf());
    EXPECT_FALSE(Camera().SwipeCamera()->gameObject()->ActiveSelf());

    // A look of 1 s lasts 1.5 s in all. 70 frames stop just before its first callback, and 6 more
    // reach 1.52 s, just past it, while the blend back still runs.
    Frames(70); // 1.4 s of the 1.5 s look
    EXPECT_EQ(focusedIn, 0);
    Frames(6);
    EXPECT_EQ(focusedIn, 1);
    EXPECT_EQ(Camera().CurrentVirtualCamera(), Camera().SwipeCamera());
    EXPECT_FALSE(Camera().IsCameraMovementEnabled()); // still blending back
    EXPECT_EQ(returned, 0);
    Frames(26);
    EXPECT_EQ(returned, 1);
    EXPECT_TRUE(Camera().IsCameraMovementEnabled());
    // 10 s more, longer than the 9 s of the replaced look, so a timer left running would show
    // here.
    Frames(500);
    EXPECT_EQ(replacedIn, 0);
    EXPECT_EQ(focusedIn, 1);

    // Left at the target: the swipe camera takes the focus camera's place.
    Camera().FocusCameraTo(base, 0.0f, true);
    Frames(30);
    EXPECT_TRUE(Camera().IsCameraMovementEnabled());
    ExpectNear(SwipePosition(), Camera().FocusCamera()->transform().Position());
}

// A look at a building on the grid's edge keeps all of the grid that fits in sight: the view
// neither slides past the top row nor shows the land beside the grid; the player's swipes
// may go further, but the middle of the view never leaves the grid.
TEST_F(CameraAndSpeedTest, TheViewKeepsToTheGrid) {
    EnterForest();
    // The bounds lie half a cell beyond the outermost cell centres: cells -3 to 3 across end at
    // -3.5 and 3.5.
    const glm::vec2 gridMin = Camera().GridMin(), gridMax = Camera().GridMax();
    EXPECT_FLOAT_EQ(gridMin.x, -3.5f);
    EXPECT_FLOAT_EQ(gridMax.x, 3.5f);
    EXPECT_FLOAT_EQ(gridMin.y, -3.5f);
    EXPECT_FLOAT_EQ(gridMax.y, 7.5f);
    // The ground the view spans at the default zoom: 12 units of height seen at 50 degrees.
    const float halfDepth = CameraManager::_defaultZoomLevel / std::sin(glm::radians(50.0f));
    for (const auto& [x, z] : {std::pair{3, 7}, std::pair{-3, 7}, std::pair{3, -3}, std::pair{0, 2}}) {
        SCOPED_TRACE("a look at the cell " + std::to_string(x) + ", " + std::to_string(z));
        GroundSquareBehaviour* cell = Level()->GridController()->GetGroundSquareAtCoordinatesUnsafe({x, z});
        ASSERT_NE(cell, nullptr);
        Camera().FocusCameraTo(&cell->transform(), 0.0f, true);
        Frames(40);
        ASSERT_EQ(Camera().CurrentVirtualCamera(), Camera().SwipeCamera());
        const glm::vec3 centre = CameraManager::ViewCentre(*Camera().SwipeCamera());
        EXPECT_GE(centre.z + halfDepth, gridMax.y - 1.0e-3f) << "the top row in sight";
        EXPECT_LE(centre.z - halfDepth, gridMin.y + 1.0e-3f) << "the bottom row in sight";
        EXPECT_LT(std::fabs(centre.x), 0.2f) << "the grid's width fills the view, no land beside it";
    }
    for (const glm::vec3& swipe : {glm::vec3(0.0f, 0.05f, 0.0f), glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(0.05f, 0.0f, 0.0f),
                                   glm::vec3(-0.05f, 0.0f, 0.0f)}) {
        // One sideways swipe of 0.05 moves 0.05 * 300 * 0.02 = 0.3 units, so 400 of them ask for
        // 120 on a grid 7 wide. Only a limit can hold the centre inside.
        for (int i = 0; i < 400; ++i) Camera().OnSwiped(swipe);
        const glm::vec3 centre = CameraManager::ViewCentre(*Camera().SwipeCamera());
        EXPECT_GE(centre.x, gridMin.x - 1.0e-3f);
        EXPECT_LE(centre.x, gridMax.x + 1.0e-3f);
        EXPECT_GE(centre.z, gridMin.y - 1.0e-3f);
        EXPECT_LE(centre.z, gridMax.y + 1.0e-3f);
    }
}

TEST_F(CameraAndSpeedTest, TheBossVignettePulsesBetweenItsBoundsUntilStopped) {
    EnterForest();
    Camera().DoBossVignette();
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Frames();
        lowest = std::min(lowest, Camera().VignetteIntensity());
        highest = std::max(highest, Camera().VignetteIntensity());
    }
    // The loose pair shows that the pulse gets to both bounds within 3 s, the strict pair that no
    // sample passes them.
    EXPECT_NEAR(lowest, 0.2f, 0.02f);
    EXPECT_NEAR(highest, 0.4f, 0.02f);
    EXPECT_GE(lowest, 0.2f - 1.0e-5f);
    EXPECT_LE(highest, 0.4f + 1.0e-5f);
    Camera().StopBossVignette();
    Frames(20);
    EXPECT_FLOAT_EQ(Camera().VignetteIntensity(), 0.0f);
}

TEST_F(CameraAndSpeedTest, TheSpeedButtonCyclesAndAPauseResumesTheChosenSpeed) {
    EnterForest();
    TimeManager& time = *TimeManager::Instance();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    const float expected[] = {1.5f, 2.0f, 1.0f, 1.5f};
    for (float speed : expected) {
        time.ChangeSpeedToNextOne();
        EXPECT_FLOAT_EQ(time.SelectedTimescale(), speed);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), speed);
    }
    time.ChangeSpeedToNextOne(); // 2
    // A pause stops the engine's time but leaves the chosen speed alone, and Resume goes back to
    // that.
    time.PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(time.SelectedTimescale(), 2.0f);
    time.Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    time.ChangeTimescaleTo(0.25f);
    EXPECT_FLOAT_EQ(time.SelectedTimescale(), 2.0f);
    // The argument is an index into the three speeds, so 3 is the first past the end. The throw
    // must leave the choice untouched.
    EXPECT_THROW(time.ChangeSpeedTo(3), std::out_of_range);
    EXPECT_FLOAT_EQ(time.SelectedTimescale(), 2.0f);

    // Leaving the battle puts the engine's time back to 1, although 2 was chosen and another
    // timescale set after it.
    CustomSceneManager::LoadMainMenuScene();
    ASSERT_TRUE(FramesUntil([] { return !CustomSceneManager::SwitchRunning(); }, 200));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The level's playing time counts while the window has the focus, pause or not.
TEST_F(CameraAndSpeedTest, TheLevelTimeStopsWhileTheWindowIsInTheBackground) {
    EnterForest();
    TimeManager& time = *TimeManager::Instance();
    const float start = time.GetElapsedMinutesSinceLevelStart();
    time.PauseGame();
    Frames(150); // 3 s
    // 3 s are 0.05 minutes. The tolerance of 0.0001 minutes is 0.006 s, less than one frame, so
    // even a single lost frame fails the test.
    EXPECT_NEAR(time.GetElapsedMinutesSinceLevelStart() - start, 3.0f / 60.0f, 1.0e-4f);
    engine::Application::Get().SetFocus(false);
    const float away = time.GetElapsedMinutesSinceLevelStart();
    Frames(150);
    EXPECT_FLOAT_EQ(time.GetElapsedMinutesSinceLevelStart(), away);
    engine::Application::Get().SetFocus(true);
    Frames(50);
    EXPECT_NEAR(time.GetElapsedMinutesSinceLevelStart() - away, 1.0f / 60.0f, 1.0e-4f);
}

// A kill at experience level L gives 20 / L, summed in single precision.
TEST(DailyExperienceTest, KillsPerLevelFollowTheSinglePrecisionSum) {
    // A level needs 100 experience. At level 3 a kill gives 6.6667, and fifteen should make 100,
    // but the float sum ends just below it, so a sixteenth is needed. Levels 1, 2 and 4 give 20,
    // 10 and 5, which add up exactly.
    const struct {
        int level;
        int kills;
    } cases[] = {{1, 5}, {2, 10}, {3, 16}, {4, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        int level = c.level;
        float experience = 0.0f;
        int kills = 0;
        while (!VarnokDailyChallengeLevelBehaviour::AddKillExperience(level, experience)) ++kills;
        // The kill that raises the level ends the loop before it is counted, hence the one added.
        EXPECT_EQ(kills + 1, c.kills);
        EXPECT_EQ(level, c.level + 1);
        EXPECT_GE(experience, 0.0f);
        EXPECT_LT(experience, 20.0f / static_cast<float>(c.level));
    }
    int level = 1;
    float experience = 0.0f;
    VarnokDailyChallengeLevelBehaviour::AddKillExperience(level, experience);
    EXPECT_FLOAT_EQ(experience / VarnokDailyChallengeLevelBehaviour::_maxExperienceValue, 0.2f);
}

} // namespace
