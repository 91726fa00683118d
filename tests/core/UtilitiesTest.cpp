/*
 * Checks the time, number, text, vector and scene-object helpers against literal inputs and
 * results. The time test pins the engine clock through a scope object, so that "today" is a known
 * date while its checks run. The number tests that use tables print the input when a row fails.
 * The scene-object test runs on the game fixture and builds small parent and child objects to
 * search.
 */
#include "core/utils/IntegerExtensions.h"
#include "core/utils/SceneObjectExtensions.h"
#include "core/utils/TimeHelper.h"
#include "core/utils/VeryAdvancedMath.h"
#include "engine/Clock.h"
#include "support/GameTestFixture.h"

#include <climits>

namespace {

using namespace std::chrono;
using varnok::IntegerExtensions;
using varnok::TimeHelper;

// Overrides the engine clock for as long as the object lives, so it must be a named local. The
// destructor clears the override instead of restoring an earlier one, so two of these must not be
// nested.
struct PinnedClock {
    explicit PinnedClock(int64_t unixSeconds) { engine::Clock::SetOverride(TimeHelper::FromUnixSeconds(unixSeconds)); }
    ~PinnedClock() { engine::Clock::SetOverride(std::nullopt); }
};

constexpr int64_t kDay = 86400;
constexpr int64_t kMidnight = 1710028800; // 2024-03-10 00:00:00 UTC

TEST(TimeHelperTest, DayBoundariesAreUtcMidnights) {
    PinnedClock clock(kMidnight + 15 * 3600 + 42); // 15:00:42 UTC
    EXPECT_EQ(TimeHelper::ToUnixSeconds(TimeHelper::TodayUtc00()), kMidnight);
    EXPECT_EQ(TimeHelper::ToUnixSeconds(TimeHelper::TomorrowUtc00()), kMidnight + kDay);
    // The date a moment shows in its own offset decides the day.
    auto lateEvening = TimeHelper::FromUnixSeconds(kMidnight - 3600); // 23:00 UTC the day before
    // 23:00 UTC on 9 March is 01:00 on 10 March at +2 hours, so the day found is the 10th; without
    // an offset it stays the 9th.
    EXPECT_EQ(TimeHelper::ToUnixSeconds(TimeHelper::GetUtc00At(lateEvening, hours(2))), kMidnight);
    EXPECT_EQ(TimeHelper::ToUnixSeconds(TimeHelper::GetUtc00At(lateEvening)), kMidnight - kDay);

    struct Case {
        int64_t stamp;
        bool elapsed;
    };
    // The span runs to today's midnight, not to the current moment: yesterday 10:00 is 29 hours
    // before the pinned time but only 14 before midnight, so no day has elapsed.
    const Case cases[] = {
        {kMidnight - kDay, true},            // yesterday's midnight
        {kMidnight, false},                  // today's midnight
        {kMidnight - kDay + 10 * 3600, false}, // yesterday 10:00
        {kMidnight - 3 * kDay, true},
        {kMidnight + kDay, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeHelper::ADayElapsedSince(c.stamp), c.elapsed) << c.stamp - kMidnight;
}

TEST(NumberFormatTest, AbbreviationsKeepTwoDecimalsAndTheSign) {
    // The unit is picked before rounding, so 999999 stays in K and prints as 1000.00K. INT_MIN is
    // here because its magnitude does not fit in an int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},          {1000, "1.00K"},    {999999, "1000.00K"},
        {1000000, "1.00M"}, {-2500, "-2.50K"},     {123456789, "123.46M"}, {999999999, "1000.00M"},
        {1000000000, "1.00B"}, {INT_MAX, "2.15B"}, {INT_MIN, "-2.15B"}, {-999, "-999"},
    };
    for (auto& [n, text] : cases) EXPECT_EQ(IntegerExtensions::AsAbbreviated(n), text) << n;
}

TEST(NumberFormatTest, MinutesAndSecondsAreTwoDigitsEach) {
    // Minutes never roll over into hours: 6000 seconds print as 100 minutes.
    const std::pair<int, const char*> cases[] = {{65, "01 : 05"}, {600, "10 : 00"}, {0, "00 : 00"}, {59, "00 : 59"}, {6000, "100 : 00"}};
    for (auto& [s, text] : cases) EXPECT_EQ(IntegerExtensions::FormatToMmss(s), text) << s;
}

TEST(NumberFormatTest, ClampTestsTheUpperBoundFirst) {
    EXPECT_EQ(IntegerExtensions::ClampBetween(5, 0, 3), 3);
    EXPECT_EQ(IntegerExtensions::ClampBetween(-1, 0, 3), 0);
    EXPECT_EQ(IntegerExtensions::ClampBetween(2, 0, 3), 2);
    // 2 is above the maximum 1, so 1 is returned before the minimum 5 is looked at; testing the
    // lower bound first would give 5.
    EXPECT_EQ(IntegerExtensions::ClampBetween(2, 5, 1), 1); // inverted bounds: max wins
}

TEST(TextTest, FirstLettersUpper) {
    EXPECT_EQ(varnok::StringExtensions::ToFirstLettersUpper("hELLO wORLD"), "Hello World");
    EXPECT_EQ(varnok::StringExtensions::ToFirstLettersUpper("  many   blanks "), "Many Blanks");
    EXPECT_EQ(varnok::StringExtensions::ToFirstLettersUpper(""), "");
}

TEST(VectorMathTest, RotationAndFlatDirections) {
    auto r90 = varnok::VeryAdvancedMath::RotateVector2ForDegrees({1, 0}, 90);
    EXPECT_NEAR(r90.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r90.y, 1.0f, 1e-6f);
    auto r180 = varnok::VeryAdvancedMath::RotateVector2ForDegrees({1, 0}, 180);
    EXPECT_NEAR(r180.x, -1.0f, 1e-6f);
    EXPECT_NEAR(r180.y, 0.0f, 1e-6f);

    // The points differ only in height, so the flat difference has no length and must give zero,
    // not a division by zero.
    EXPECT_EQ(varnok::Vector3Utils::LookDirectionXZ({1, 0, 2}, {1, 5, 2}), glm::vec3(0.0f));
    // The flat difference is (3, 4) with length 5, giving 0.6 and 0.8; the height difference of -4
    // must not count.
    auto d = varnok::Vector3Utils::LookDirectionXZ({0, 3, 0}, {3, -1, 4});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_NEAR(d.z, 0.8f, 1e-6f);
    // The first argument lands in z and the second in x.
    EXPECT_EQ(varnok::VeryAdvancedMath::GetXZPlaneDirectionVector(2, 3), glm::vec3(3, 0, 2));
}

class Marker : public engine::Component {};

class SceneObjectExtensionsTest : public testsupport::GameTestFixture {};

TEST_F(SceneObjectExtensionsTest, FindsAComponentOnTheObjectOrItsAncestors) {
    engine::Object* root = engine::Object::Create("root");
    Marker* onRoot = root->AddComponent<Marker>();
    engine::Object* child = engine::Object::Create("child", root);
    Marker* found = nullptr;
    EXPECT_TRUE(varnok::SceneObjectExtensions::TryGetComponentFromParent(*child, found, true));
    EXPECT_EQ(found, onRoot);
    // With a marker on both objects, the child's own must win over the parent's.
    Marker* own = child->AddComponent<Marker>();
    EXPECT_TRUE(varnok::SceneObjectExtensions::TryGetComponentFromParent(*child, found, true));
    EXPECT_EQ(found, own);
    engine::Object* lone = engine::Object::Create("lone");
    // The pointer still holds the child's marker here, so this also shows that a miss resets it to
    // null.
    EXPECT_FALSE(varnok::SceneObjectExtensions::TryGetComponentFromParent(*lone, found, false));
    EXPECT_EQ(found, nullptr);
}

} // namespace
