/*
 * Pins down how saved JSON is parsed, written and read back into typed fields. JsonText turns text
 * into a tree and back, and JsonReader walks that tree, converting values and keeping the path for
 * its error messages. Malformed text and values that do not fit their field both surface as
 * JsonFormatError, so callers can handle one exception type.
 */
#include "data/ids/ItemId.h"
#include "data/json/JsonFormatError.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varnok;
using Json = nlohmann::ordered_json;

namespace {

TEST(JsonTextTest, ParsingKeepsRepeatedMembersInOrder) {
    Json j = JsonText::Parse(R"({"a":1,"b":2,"a":3})");
    std::vector<std::string> keys;
    // Walks the members with iterators, because a lookup by key would show just one of the two
    // members called a.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key() + "=" + it.value().dump());
    EXPECT_EQ(keys, (std::vector<std::string>{"a=1", "b=2", "a=3"}));
    EXPECT_EQ(JsonText::Dump(j), R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(JsonText::Dump(JsonText::Parse(" [ {\n\"x\" : [1, 2.5, null, true, \"t\"] } ] ")), R"([{"x":[1,2.5,null,true,"t"]}])");
}

TEST(JsonTextTest, TextsThatAreNotJsonAreFormatErrors) {
    // Besides cut-off texts, the list covers a trailing comma, a second value after the first, an
    // incomplete unicode escape and a byte that cannot occur in UTF-8.
    for (const char* bad : {"", "{", R"({"a":1,})", R"({"a" 1})", "[1,2", "{} {}", "nul", R"({"a":"\u12"})", "\xff"}) {
        EXPECT_THROW(JsonText::Parse(bad), JsonFormatError) << bad;
    }
}

TEST(JsonTextTest, DumpingTextThatIsNotUtf8StillWritesATextThatReadsBack) {
    Json j = Json::object();
    // The bytes ff and fe are not valid UTF-8, and the JSON library's default dump throws on them.
    // The test leaves open what replaces them and asks just that the result parses.
    j["name"] = std::string("Forest\xff\xfe");
    std::string text = JsonText::Dump(j);
    EXPECT_NO_THROW(JsonText::Parse(text));
}

TEST(JsonTextTest, FloatsAreWrittenShortAndAlwaysAsNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole values keep a decimal point, so 100 is written as 100.0. JSON has no notation for NaN
    // or infinity, so NaN becomes 0.0 and the infinities become the largest finite float with the
    // matching sign.
    const std::vector<Case> cases = {
        {0.1f, "0.1"},
        {100.0f, "100.0"},
        {-2.5f, "-2.5"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {std::numeric_limits<float>::infinity(), "3.4028235e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
    };
    for (const Case& c : cases) {
        std::string text = JsonText::Dump(JsonText::Float(c.value));
        EXPECT_EQ(text, c.text);
        Json back = JsonText::Parse(text);
        float read = JsonReader(back, "f").Float();
        if (std::isfinite(c.value)) {
            // Exact equality is intended: the short text must still lead back to the very same
            // float, so 0.1 may not drift on its way through the file.
            EXPECT_EQ(read, c.value);
        } else if (std::isnan(c.value)) {
            EXPECT_EQ(read, 0.0f);
        } else {
            EXPECT_EQ(std::abs(read), std::numeric_limits<float>::max());
        }
    }
}

TEST(JsonReaderTest, MembersMatchRegardlessOfCaseAndTheLastOneWins) {
    Json j = JsonText::Parse(R"({"playerLevel":1,"PlayerLevel":2,"other":3})");
    JsonReader r(j, "");
    int level = 0;
    // Both spellings match the requested name, and the later one in the text decides, so the
    // result is 2 even though the first member matches the case exactly.
    r.Read("playerLevel", level);
    EXPECT_EQ(level, 2);
    int untouched = 77;
    r.Read("missing", untouched);
    EXPECT_EQ(untouched, 77);
    // Ignoring case does not extend to a leading underscore: other is present, _other is not.
    EXPECT_FALSE(r.Member("_other").has_value());
}

TEST(JsonReaderTest, WholeNumbersMustFitTheirField) {
    struct Case {
        const char* text;
        bool int32Ok, uint64Ok;
    };
    // The cases sit on either side of the limits: 2147483647 is the largest int32 and 2147483648
    // is one too many. 5.0 passes because its value is whole, while 1.5 is refused rather than
    // rounded. Strings, booleans and null are not converted.
    const std::vector<Case> cases = {
        {"5", true, true},
        {"5.0", true, true},
        {"-1", true, false},
        {"2147483647", true, true},
        {"2147483648", false, true},
        {"-2147483649", false, false},
        {"18446744073709551615", false, true},
        {"1.5", false, false},
        {"1e300", false, false},
        {"\"5\"", false, false},
        {"true", false, false},
        {"null", false, false},
    };
    for (const Case& c : cases) {
        Json j = JsonText::Parse(c.text);
        JsonReader r(j, "n");
        if (c.int32Ok) {
            EXPECT_NO_THROW(r.Int32()) << c.text;
        } else {
            EXPECT_THROW(r.Int32(), JsonFormatError) << c.text;
        }
        if (c.uint64Ok) {
            EXPECT_NO_THROW(r.UInt64()) << c.text;
        } else {
            EXPECT_THROW(r.UInt64(), JsonFormatError) << c.text;
        }
    }
    // Checks the value itself, since a detour through double would round this number up to 2 to
    // the power of 64, which no longer fits.
    Json big = JsonText::Parse("18446744073709551615");
    EXPECT_EQ(JsonReader(big, "n").UInt64(), std::numeric_limits<uint64_t>::max());
}

TEST(JsonReaderTest, ComplaintsNameTheMember) {
    Json j = JsonText::Parse(R"({"inventory":{"_items":[{"level":1},{"level":"x"}]}})");
    JsonReader root(j, "");
    try {
        // Each step extends the path kept by the reader. The root has an empty name, and elements
        // count from 0, so the second item's level is reported as inventory._items[1].level.
        auto items = root.Member("inventory")->Member("_items")->Elements();
        items[1].Member("level")->Int32();
        FAIL() << "no error";
    } catch (const JsonFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("inventory._items[1].level"), std::string::npos) << e.what();
    }
}

TEST(JsonReaderTest, ListsAreRefilledAndNullEmptiesThem) {
    std::vector<std::string> list{"old"};
    auto read = [](const JsonReader& r, std::string& s) { s = r.Text().value_or(""); };
    Json j = JsonText::Parse(R"({"a":["x","y"],"b":null,"c":5})");
    JsonReader r(j, "");
    // The old entry must be gone afterwards: reading a list replaces its content instead of
    // appending. A null empties it, an absent member leaves it alone, and a value such as 5 is an
    // error.
    r.ReadList("a", list, read);
    EXPECT_EQ(list, (std::vector<std::string>{"x", "y"}));
    r.ReadList("b", list, read);
    EXPECT_TRUE(list.empty());
    list = {"keep"};
    r.ReadList("absent", list, read);
    EXPECT_EQ(list, (std::vector<std::string>{"keep"}));
    EXPECT_THROW(r.ReadList("c", list, read), JsonFormatError);
    ItemId id = ItemId::SilverKey;
    r.Read("absent", id);
    EXPECT_EQ(id, ItemId::SilverKey);
}

} // namespace

namespace {

TEST(JsonTextTest, ATextNestedDeeperThanAnySaveIsAFormatErrorNotACrash) {
    // Depth 2, for example, gives [[]]: valid JSON whose sole difficulty is its nesting.
    auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
    EXPECT_TRUE(JsonText::Parse(nested(JsonText::MaxDepth)).is_array());
    // One level beyond the limit, and a depth that could exhaust the stack of a recursive parser.
    // The nesting sits in an unknown member, so the limit must hold even for data that no field
    // reads.
    for (int depth : {JsonText::MaxDepth + 1, 200000}) {
        try {
            JsonText::Parse(R"({"playerLevel":3,"unknown":)" + nested(depth) + "}");
            ADD_FAILURE() << depth;
        } catch (const JsonFormatError& e) {
            EXPECT_STREQ(e.what(), "the text is nested deeper than 100 levels");
        }
    }
    // The brackets are never closed, so the text is broken as well as too deep, and it must still
    // end in an ordinary exception.
    EXPECT_THROW(JsonText::Parse(std::string(200000, '[')), JsonFormatError);
}

} // namespace
