/*
 * Checks saved preferences at two levels: the typed get and set calls of TvkPlayerDataManager, and
 * the memory and SQLite stores that hold the values. The first tests show how booleans, dates and
 * callbacks map onto plain stored values. The SQLite tests mostly write through one store, let it
 * close or let its process end, then open the same file again and look at what was kept. Full
 * disks and sudden kills are played in a forked child, so that the test process survives to read
 * the file afterwards.
 */
#include "core/playerdata/TvkPlayerDataManager.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Preferences.h"
#include "engine/SqlitePreferenceStore.h"
#include "support/GameTestFixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using varnok::TvkPlayerDataManager;
using namespace std::chrono;

class PreferencesTest : public testsupport::GameTestFixture {};

TEST_F(PreferencesTest, BooleansAreStoredAsOneAndZeroAndAnyOtherNumberReadsTrue) {
    auto& store = engine::Preferences::Store();
    // Written straight to the store, because the boolean setter could not produce a 5.
    store.SetInt("flag", 5);
    EXPECT_TRUE(TvkPlayerDataManager::GetBooleanPlayerPref("flag", false));
    store.SetInt("flag", 0);
    // The default passed is the opposite of the expected answer, so a read that wrongly fell back
    // to it would fail here.
    EXPECT_FALSE(TvkPlayerDataManager::GetBooleanPlayerPref("flag", true));
    EXPECT_TRUE(TvkPlayerDataManager::GetBooleanPlayerPref("absent", true));
    TvkPlayerDataManager::SetBooleanPlayerPref("absent", false);
    EXPECT_FALSE(TvkPlayerDataManager::GetBooleanPlayerPref("absent", true));
    // 7 is neither of the two values a boolean is stored as, so getting 0 proves that the key
    // exists and was not filled in by the default.
    EXPECT_EQ(store.GetInt("absent", 7), 0);
    TvkPlayerDataManager::SetBooleanPlayerPref("absent", true);
    EXPECT_EQ(store.GetInt("absent", 7), 1);
}

TEST_F(PreferencesTest, EachKindRoundTripsAndAbsentOrMismatchedKeysGiveTheDefault) {
    TvkPlayerDataManager::SetIntPlayerPref("i", -42);
    TvkPlayerDataManager::SetFloatPlayerPref("f", 2.5f);
    TvkPlayerDataManager::SetStringPlayerPref("s", "{\"a\":1}");
    EXPECT_EQ(TvkPlayerDataManager::GetIntPlayerPref("i", 0), -42);
    // Exact comparison is fine because 2.5 has an exact binary form.
    EXPECT_EQ(TvkPlayerDataManager::GetFloatPlayerPref("f", 0.0f), 2.5f);
    EXPECT_EQ(TvkPlayerDataManager::GetStringPlayerPref("s", ""), "{\"a\":1}");
    // The key exists but holds text, so an int read gives the caller's default and makes no
    // attempt to convert. The next line checks the reverse.
    EXPECT_EQ(TvkPlayerDataManager::GetIntPlayerPref("s", 9), 9);
    EXPECT_EQ(TvkPlayerDataManager::GetStringPlayerPref("i", "d"), "d");
    EXPECT_EQ(TvkPlayerDataManager::GetIntPlayerPref("nothing", 3), 3);
}

TEST_F(PreferencesTest, CallbacksRunAroundTheStoreAccess) {
    std::vector<std::string> order;
    // The callbacks record only their own order. The store access is expected between the two, the
    // first callback running before it and the second after.
    TvkPlayerDataManager::SetIntPlayerPref("k", 1, [&] { order.push_back("before set"); }, [&] { order.push_back("after set"); });
    TvkPlayerDataManager::GetIntPlayerPref("k", 0, [&] { order.push_back("before get"); }, [&] { order.push_back("after get"); });
    EXPECT_EQ(order, (std::vector<std::string>{"before set", "after set", "before get", "after get"}));
}

// Switches the process to another time zone for one scope and puts the old one back at its end. TZ
// belongs to the whole process, so overlapping instances must end in reverse order of their
// creation.
struct TimeZone {
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (old) _old = old;
        // Kept apart from the text, so that a TZ that was unset is removed again and not left
        // behind as an empty one.
        _had = old != nullptr;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ; changing the environment alone need not affect
        // later local-time conversions.
        tzset();
    }
    ~TimeZone() {
        if (_had) setenv("TZ", _old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string _old;
    bool _had = false;
};

TEST_F(PreferencesTest, DatesArePackedTicksWithTheLocalMarkAndReadBackAsTheSameMoment) {
    // An absent date key is the minimum date, about two thousand years ago.
    EXPECT_EQ(TvkPlayerDataManager::GetStringPlayerPref("date", TvkPlayerDataManager::MinimumDateText), "0");
    auto absent = TvkPlayerDataManager::GetDatePlayerPref("date");
    EXPECT_EQ(absent, TvkPlayerDataManager::MinimumDate());
    // Counting years as 365 days ignores leap days, so the result comes out a little high; the
    // bound of 2000 leaves room for that.
    EXPECT_GT(duration_cast<hours>(TvkPlayerDataManager::Now() - absent).count() / 24 / 365, 2000);

    // 2024-03-10 12:00:00 UTC has 638456688000000000 ticks since year 1.
    auto moment = TvkPlayerDataManager::DateTime(duration_cast<TvkPlayerDataManager::Ticks>(seconds(1710072000)));
    std::string text = TvkPlayerDataManager::EncodeDate(moment);
    // The mark is the top bit, which is the sign bit of a signed 64-bit number. The stored text is
    // therefore negative: 638456688000000000 - 9223372036854775808 = -8584915348854775808.
    EXPECT_EQ(std::stoll(text), static_cast<long long>(638456688000000000ULL | 0x8000000000000000ULL));
    EXPECT_LT(std::stoll(text), 0);

    std::string shownInTokyo, shownInNewYork;
    {
        // Written under one zone and read under another, to show that the stored value names a
        // moment and not a wall-clock reading.
        TimeZone tokyo("Asia/Tokyo");
        TvkPlayerDataManager::SetDatePlayerPref("date", moment);
        shownInTokyo = TvkPlayerDataManager::FormatLocal(TvkPlayerDataManager::GetDatePlayerPref("date"));
    }
    {
        TimeZone newYork("America/New_York");
        auto read = TvkPlayerDataManager::GetDatePlayerPref("date");
        EXPECT_EQ(read, moment);
        shownInNewYork = TvkPlayerDataManager::FormatLocal(read);
    }
    // Tokyo is nine hours ahead of UTC, so 12:00 becomes 21:00.
    EXPECT_EQ(shownInTokyo, "2024-03-10 21:00:00");
    // New York went over to daylight saving time earlier that same morning, so the offset is four
    // hours and not five: 12:00 becomes 08:00.
    EXPECT_EQ(shownInNewYork, "2024-03-10 08:00:00");
}

TEST_F(PreferencesTest, ADamagedDateTextReadsAsTheMinimumDate) {
    // The parse must be strict. std::stoll by itself would take "12x" as 12 and skip the blank in
    // " 5", and the long run of nines does not fit in 64 bits.
    for (const char* bad : {"", "abc", "12x", "99999999999999999999999", " 5"}) {
        // Goes through the string setter, since the date setter would write well-formed text.
        TvkPlayerDataManager::SetStringPlayerPref("date", bad);
        EXPECT_EQ(TvkPlayerDataManager::GetDatePlayerPref("date"), TvkPlayerDataManager::MinimumDate()) << bad;
    }
}

// Gives each test a directory of its own on disk, and offers two ways to run store code in a child
// process that meets a bad end.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("varnok-prefs-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory of the same name may remain from a run that was
        // cut short.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "preferences.sqlite3";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs `play` in a child process whose files cannot grow past 64 kB (a full disk), over the
    // store holding the last save {"kept":true}, and gives its exit code (0 when all went as
    // expected; `play` returns its own codes).
    int OnAFullDisk(const std::function<int(engine::SqlitePreferenceStore&)>& play) {
        {
            // The scope ends before the fork, because a SQLite connection must not be carried into
            // a child process. The child opens its own.
            engine::SqlitePreferenceStore store(file);
            store.SetString("PlayerData", "{\"kept\":true}");
        }
        pid_t child = fork();
        if (child < 0) return -1;
        if (child == 0) {
            // By default this signal ends a process that writes past its limit. Ignored, it lets
            // the write fail with an error, which SQLite can then report as it would a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are both 65536 bytes. The small first save fits under that,
            // while the large texts that the tests write do not.
            rlimit limit{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            int code = 0;
            try {
                engine::SqlitePreferenceStore store(file);
                code = play(store);
            } catch (...) {
                // An exception that `play` lets through must not unwind into the test runner,
                // which the child holds a copy of.
                code = 99;
            }
            // Leaves without running exit handlers or static destructors, which belong to the
            // parent's copy of the program.
            std::_Exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit code, so it counts as -1, which no normal exit can
        // give.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs `play` in a child process that is killed, before any orderly close, once `play` has
    // called the ready signal it is given. False when the child was not killed that way.
    bool KilledWhenReady(const std::function<void(engine::SqlitePreferenceStore&, const std::function<void()>& ready)>& play) {
        int ready[2];
        if (pipe(ready) != 0) return false;
        pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            close(ready[0]);
            engine::SqlitePreferenceStore store(file);
            // This ready signal does not return: it sends one byte and then sleeps until the kill
            // arrives. So nothing after it in `play` runs, and the store's destructor does not
            // either.
            play(store, [&] {
                char ok = 1;
                (void)!write(ready[1], &ok, 1);
                for (;;) pause();
            });
            // Reached when `play` returns without calling ready. The pipe then closes empty and
            // the parent's read gives 0, so the result is false.
            std::_Exit(1);
        }
        // The parent must give up its own write end. Otherwise the read below would wait forever
        // on a child that died silently, since end of file comes only when no writer is left.
        close(ready[1]);
        char ok = 0;
        const bool signalled = read(ready[0], &ok, 1) == 1;
        // Also sent when the child has already ended. Its process id stays taken until waitpid
        // collects it, so no other process can be hit.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);
        return signalled && WIFSIGNALED(status);
    }

    std::filesystem::path dir, file;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopeningAndKindsStayApart) {
    {
        engine::SqlitePreferenceStore store(file);
        store.SetInt("i", 7);
        store.SetFloat("f", 0.25f);
        // Quotes and SQL inside a value must come back unchanged, as plain text and not as part of
        // a statement.
        store.SetString("s", "text with 'quotes' and ; DROP TABLE preferences; --");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("i", 0), 7);
    EXPECT_EQ(store.GetFloat("f", 0), 0.25f);
    EXPECT_EQ(store.GetString("s", ""), "text with 'quotes' and ; DROP TABLE preferences; --");
    EXPECT_FALSE(store.HasKey("gone"));
    // The key holds an int, so the float read gives -1 and not 7.
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("i"));
}

TEST_F(SqliteStoreTest, ANumberDamagedOutsideTheGameReadsAsTheDefault) {
    {
        engine::SqlitePreferenceStore store(file);
        store.SetInt("i", 7);
        store.SetFloat("f", 1.0f);
    }
    sqlite3* db = nullptr;
    // A connection of the test's own, opened after the store has closed, puts in values that the
    // store's setters cannot write.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // SQLite lets an ordinary column hold a value of another type, so text can land in the int
    // column and a two-byte blob in the float column.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE preferences SET int_value = 'seven' WHERE key = 'i';"
                               "UPDATE preferences SET float_value = x'00ff' WHERE key = 'f';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("i", 3), 3);
    EXPECT_EQ(store.GetFloat("f", 2.0f), 2.0f);
}

TEST_F(SqliteStoreTest, AFinishedWriteSurvivesTheProcessBeingKilledAtOnce) {
    ASSERT_TRUE(KilledWhenReady([](engine::SqlitePreferenceStore& store, const std::function<void()>& ready) {
        // Large enough to spread over many database pages, so a write that was only partly on disk
        // would show.
        std::string big(200000, 'x');
        store.SetString("PlayerData", "{\"version\":4," + big + "}");
        store.SetInt("written", 1);
        ready();
    }));
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("written", 0), 1);
    // Checks the length alone: 14 characters of JSON around 200000 of filling, 200014 in all.
    EXPECT_EQ(store.GetString("PlayerData", "").size(), std::string("{\"version\":4,}").size() + 200000);
}

TEST_F(SqliteStoreTest, AnUnopenableFileIsAClearError) {
    // A directory stands where the database file should be, so SQLite cannot open it.
    std::filesystem::create_directories(dir / "a-folder.sqlite3");
    EXPECT_THROW(engine::SqlitePreferenceStore(dir / "a-folder.sqlite3"), std::runtime_error);
}

TEST_F(SqliteStoreTest, AFileThatIsNoDatabaseOrADamagedOneIsKeptAsideAndANewStoreBegins) {
    // A damaged page: a store with enough in it to span many pages, then one page overwritten.
    auto damagedPage = [this] {
        {
            engine::SqlitePreferenceStore store(file);
            // 200 values of 400 bytes make at least 80000 bytes, so the file reaches well past the
            // block that is overwritten below.
            for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(400, 'a' + i % 26));
        }
        // Opened for update, which keeps the rest of the content. The 4096 bytes go in at offset
        // 12288, so the file's header stays whole and its length does not change.
        std::FILE* f = std::fopen(file.string().c_str(), "r+b");
        std::fseek(f, 4096 * 3, SEEK_SET);
        const std::string noise(4096, '\x5a');
        std::fwrite(noise.data(), 1, noise.size(), f);
        std::fclose(f);
    };
    auto notADatabase = [this] { std::ofstream(file) << "these bytes were a save once\n"; };
    for (const auto& damage : std::vector<std::function<void()>>{notADatabase, damagedPage}) {
        // Starts each round in an empty directory, without the file set aside in the round before.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        damage();
        // Read before any store touches the file, to be compared byte for byte with the copy set
        // aside.
        const std::string before = [&] {
            std::ifstream in(file, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        }();
        // The plain constructor refuses such a file and must leave it as it was; the comparison
        // with `before` further down depends on that.
        EXPECT_THROW(engine::SqlitePreferenceStore{file}, engine::UnreadablePreferenceStore);

        std::filesystem::path aside;
        auto store = engine::SqlitePreferenceStore::OpenKeepingUnreadableAside(file, aside);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), dir);
        // rfind with position 0 is a test for "starts with"; what follows the prefix is left open.
        EXPECT_EQ(aside.filename().string().rfind("preferences.sqlite3.unreadable-", 0), 0u) << aside;
        std::ifstream in(aside, std::ios::binary);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ(kept.str(), before);
        store->SetString("PlayerData", "{}");
        EXPECT_EQ(store->GetString("PlayerData", ""), "{}");
        EXPECT_FALSE(store->Failure().has_value());
    }
    // A good store is opened as it is.
    std::filesystem::path aside;
    // The file is now the new store begun in the last round, so it opens normally, `aside` stays
    // empty and the saved "{}" is still there.
    auto again = engine::SqlitePreferenceStore::OpenKeepingUnreadableAside(file, aside);
    EXPECT_TRUE(aside.empty());
    EXPECT_EQ(again->GetString("PlayerData", ""), "{}");
}

TEST_F(SqliteStoreTest, AWriteThatFailsOnAFullDiskIsReportedWithTheFileAndKeepsTheLastSave) {
    EXPECT_EQ(OnAFullDisk([this](engine::SqlitePreferenceStore& store) {
        try {
            // 200000 bytes cannot fit under the child's limit of 65536. Each way to go wrong has
            // its own exit code, because the child's failed expectations would not reach the
            // test's result.
            store.SetString("PlayerData", std::string(200000, 'x'));
            return 10;
        } catch (const std::runtime_error& e) {
            // Compares the beginning only, since the reason that follows may vary.
            const std::string expected = "The preference store " + file.string() + " could not write: ";
            if (std::string(e.what()).rfind(expected, 0) != 0) return 11;
            if (!store.Failure() || *store.Failure() != e.what()) return 12;
        }
        return 0;
    }),
              0);
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetString("PlayerData", ""), "{\"kept\":true}");
}

// ---- steps of writes kept together ----

// Both stores, for what a step promises wherever the game keeps its preferences.
struct StoreCase {
    const char* name;
    // Makes a store for the given path; the memory store has no use for one and ignores it.
    std::function<std::unique_ptr<engine::PreferenceStore>(const std::filesystem::path&)> open;
};
const StoreCase kStoreCases[] = {
    {"memory", [](const std::filesystem::path&) { return std::make_unique<engine::MemoryPreferenceStore>(); }},
    {"sqlite", [](const std::filesystem::path& f) { return std::make_unique<engine::SqlitePreferenceStore>(f); }},
};

TEST_F(SqliteStoreTest, AStepThatThrowsKeepsNoneOfItsWritesAndAnInnerStepThatThrowsIsUndoneAlone) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        auto store = c.open(file);
        store->SetString("PlayerData", "{\"kept\":true}");
        store->SetInt("level", 3);

        EXPECT_THROW(store->WriteTogether([&] {
            // One replaced value, one deleted key and one new key, so that undoing is checked for
            // each kind of change.
            store->SetString("PlayerData", "{\"half\":true}");
            store->DeleteKey("level");
            store->SetInt("new", 1);
            EXPECT_EQ(store->GetString("PlayerData", ""), "{\"half\":true}"); // the step reads its own writes
            throw std::runtime_error("stopped half-way");
        }),
                     std::runtime_error);
        EXPECT_EQ(store->GetString("PlayerData", ""), "{\"kept\":true}");
        EXPECT_EQ(store->GetInt("level", 0), 3);
        EXPECT_FALSE(store->HasKey("new"));

        // The inner exception is caught inside the outer step, so the outer one goes on. "outer"
        // and "inner kept" stay, and "inner" alone is gone. The second inner step shows that a
        // step can still be opened after one was undone.
        store->WriteTogether([&] {
            store->SetInt("outer", 1);
            try {
                store->WriteTogether([&] {
                    store->SetInt("inner", 1);
                    throw std::runtime_error("inner stopped");
                });
            } catch (const std::runtime_error&) {
            }
            store->WriteTogether([&] { store->SetFloat("inner kept", 0.5f); });
        });
        EXPECT_EQ(store->GetInt("outer", 0), 1);
        EXPECT_FALSE(store->HasKey("inner"));
        EXPECT_EQ(store->GetFloat("inner kept", 0.0f), 0.5f);
        EXPECT_FALSE(store->Failure().has_value()); // the caller's own exception is no store failure
    }
}

TEST_F(SqliteStoreTest, AKeptStepReadsBackWholeAfterReopening) {
    {
        engine::SqlitePreferenceStore store(file);
        store.SetString("gone", "x");
        store.WriteTogether([&] {
            store.SetString("PlayerData", std::string(100000, 'p'));
            store.SetInt("IsFreshSave", 0);
            store.SetFloat("volume", 0.75f);
            store.DeleteKey("gone");
            // An inner step that ends well is kept together with the outer one, and must be on
            // disk once the outer one has returned.
            store.WriteTogether([&] { store.SetInt("nested", 2); });
        });
    }
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetString("PlayerData", "").size(), 100000u);
    EXPECT_EQ(store.GetInt("IsFreshSave", 1), 0);
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(store.GetInt("nested", 0), 2);
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(SqliteStoreTest, AStepWhoseWriteFailsOnAFullDiskKeepsNothingEvenWhenTheCallerGoesOn) {
    EXPECT_EQ(OnAFullDisk([this](engine::SqlitePreferenceStore& store) {
        const std::string expected = "The preference store " + file.string() + " could not ";
        // 0 means success. The codes from 20 to 25 mark the check that failed, and a later one may
        // replace an earlier one.
        int code = 0;
        try {
            store.WriteTogether([&] {
                store.SetInt("IsFreshSave", 0);
                // More than SQLite keeps in memory: written to the file now, and refused.
                try {
                    // 4 << 20 is 4194304 bytes, 64 times the child's limit.
                    store.SetString("PlayerData", std::string(4 << 20, 'x'));
                    code = 20;
                } catch (const std::runtime_error& e) {
                    if (std::string(e.what()).rfind(expected, 0) != 0) code = 21;
                }
                // A caller that goes on cannot have the rest kept without it.
                try {
                    // Small enough to succeed by itself, yet it must throw, because the step has
                    // already lost a write.
                    store.SetInt("after", 1);
                    code = 22;
                } catch (const std::runtime_error&) {
                }
            });
            // Reached if WriteTogether returns normally. The step's function swallowed both
            // errors, so the store itself has to remember the failure and throw at the end.
            code = 23;
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()).rfind(expected, 0) != 0) code = 24;
        }
        // The checks above accept any "could not" message, but the recorded failure must be the
        // one about writing.
        if (!store.Failure() || store.Failure()->rfind(expected + "write", 0) != 0) code = 25;
        return code;
    }),
              0);
    engine::SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetString("PlayerData", ""), "{\"kept\":true}");
    EXPECT_FALSE(store.HasKey("IsFreshSave"));
    EXPECT_FALSE(store.HasKey("after"));
}

TEST_F(SqliteStoreTest, AStepCutOffByTheProcessBeingKilledLeavesNoneOfItAndOrdinaryWritesStayKeptOneByOne) {
    ASSERT_TRUE(KilledWhenReady([](engine::SqlitePreferenceStore& store, const std::function<void()>& ready) {
        store.SetString("PlayerData", "{\"kept\":true}");
        try {
            store.WriteTogether([&] {
                store.SetInt("undone", 1);
                throw std::runtime_error("stop");
            });
        } catch (const std::runtime_error&) {
        }
        store.SetInt("after an undone step", 1); // its own transaction again, kept when it returns
        store.WriteTogether([&] {
            // Written inside the open step, so these values can be seen within it but must not
            // outlive the kill.
            store.SetString("PlayerData", std::string(200000, 'x'));
            store.SetInt("IsFreshSave", 0);
            ready(); // killed here, in the middle of the step
        });
    }));
    engine::SqlitePreferenceStore store(file);
    // Opening the file again must bring back the state before the unfinished step, with the
    // earlier single writes intact.
    EXPECT_EQ(store.GetString("PlayerData", ""), "{\"kept\":true}");
    EXPECT_FALSE(store.HasKey("IsFreshSave"));
    EXPECT_FALSE(store.HasKey("undone"));
    EXPECT_EQ(store.GetInt("after an undone step", 0), 1);
}

} // namespace
