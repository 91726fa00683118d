/*
 * Pins the text the logger writes and the rules by which singleton components find their one
 * instance. The logger tests compare the game lines that the fixture's log capture keeps apart
 * from its other lines. The singleton tests create and destroy objects, run frames and ask for the
 * instance again.
 */
#include "core/logger/ComponentExtensions.h"
#include "core/logger/TvkLogger.h"
#include "core/utils/SingletonComponent.h"
#include "support/GameTestFixture.h"

namespace varnoktest {

// The log prefix holds the namespace and class name, so renaming either changes the text expected
// below.
class Reporter : public engine::Component {};
class Solo : public varnok::SingletonComponent<Solo> {};
class Keeper : public varnok::SingletonDDOL<Keeper> {
protected:
    void OnAwake() override { ++awakened; }

public:
    // Shared by all copies and not reset by the fixture, so a test that counts must set it to 0
    // first.
    static inline int awakened = 0;
};

class LoggerTest : public testsupport::GameTestFixture {};

TEST_F(LoggerTest, SeverityIsMarkedWithColourTags) {
    varnok::TvkLogger::Log("plain");
    varnok::TvkLogger::LogWarning("careful");
    varnok::TvkLogger::LogError("broken");
    varnok::TvkLogger::LogSuccess("done");
    EXPECT_EQ(log.gameLines, (std::vector<std::string>{"plain", "<color=yellow>careful</color>", "<color=red>broken</color>",
                                                      "<color=green>done</color>"}));
    // The game's own log prints nothing unless this is a development run.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LoggerTest, ComponentMessagesArePrefixedWithTheFullTypeName) {
    engine::Object* o = engine::Object::Create("o");
    auto* r = o->AddComponent<Reporter>();
    // The braces must come out unchanged: the message is not treated as a format string.
    varnok::ComponentExtensions::TvkLog(*r, "hello {0}");
    varnok::ComponentExtensions::TvkLogError(*r, "bad");
    EXPECT_EQ(log.gameLines, (std::vector<std::string>{"[varnoktest.Reporter]: hello {0}",
                                                      "<color=red>[varnoktest.Reporter]: bad</color>"}));
}

class SingletonTest : public testsupport::GameTestFixture {};

TEST_F(SingletonTest, NoneOrTwoInstancesGiveNullAndAreLookedUpAgain) {
    EXPECT_EQ(Solo::Instance(), nullptr);
    engine::Object* a = engine::Object::Create("a");
    a->AddComponent<Solo>();
    engine::Object* b = engine::Object::Create("b");
    Solo* second = b->AddComponent<Solo>();
    // Two live instances are ambiguous, so the answer is null. That null is not remembered: once
    // one is destroyed, the next call finds the other.
    EXPECT_EQ(Solo::Instance(), nullptr);
    engine::Object::Destroy(a);
    Frames();
    EXPECT_EQ(Solo::Instance(), second);
}

TEST_F(SingletonTest, ADestroyedCachedInstanceIsReplacedByTheOtherLiveOneAndInactiveOnesCount) {
    engine::Object* a = engine::Object::Create("a");
    Solo* first = a->AddComponent<Solo>();
    ASSERT_EQ(Solo::Instance(), first);
    engine::Object* b = engine::Object::Create("b");
    Solo* other = b->AddComponent<Solo>();
    // Deactivated before the first one goes, so the later lookup has only an inactive object to
    // find.
    b->SetActive(false);
    EXPECT_EQ(Solo::Instance(), first); // cached while it lives
    engine::Object::Destroy(a);
    Frames();
    EXPECT_EQ(Solo::Instance(), other);
}

TEST_F(SingletonTest, ALaterCopyOfAKeptSingletonRemovesItself) {
    Keeper::awakened = 0;
    engine::Object* a = engine::Object::Create("keeper");
    Keeper* kept = a->AddComponent<Keeper>();
    EXPECT_EQ(a->GetScene()->Name(), "DontDestroyOnLoad");
    engine::Object* b = engine::Object::Create("copy");
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // show.
    engine::Ref<engine::Object> copy(b);
    b->AddComponent<Keeper>();
    Frames();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Keeper::Instance(), kept);
    // One awakening for two added components: the duplicate is removed without OnAwake being run
    // on it.
    EXPECT_EQ(Keeper::awakened, 1);
}

} // namespace varnoktest
