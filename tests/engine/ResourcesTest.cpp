/*
 * Checks which resource names are accepted and how JSON resources are loaded and listed under the
 * root directory. The loading test runs on a small tree written to the temp directory. The root is
 * shared by the whole process, so the fixture swaps it before a test and puts the old one back
 * afterwards.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(ResourcesTest, OnlyPlainRelativeNamesAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"GameSystemsConfig", true}, {"Levels/Forest", true},   {"models/tower mg", true},
        {"", false},                 {"../secret", false},      {"Levels/../../etc/passwd", false},
        {"/etc/passwd", false},      {"Levels//Forest", false}, {".hidden", false},
        {"a\\b", false},             {"Levels/", false},        {"na\nme", false},
    };
    for (auto& [name, ok] : cases) EXPECT_EQ(engine::Resources::IsValidName(name), ok) << name;
    // A refused name makes PathOf throw, whereas Exists just answers false.
    EXPECT_THROW(engine::Resources::PathOf("../x"), engine::ResourceError);
    EXPECT_FALSE(engine::Resources::Exists("../CMakeLists", ".txt"));
}

class ResourceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = engine::Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("varnok-res-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Levels");
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a test reads them.
        std::ofstream(root / "good.json") << R"({"a": [1, 2]})";
        std::ofstream(root / "broken.json") << R"({"a": [1, 2})";
        std::ofstream(root / "Levels" / "Forest.json") << "{}";
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(old);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path old, root;
};

TEST_F(ResourceFilesTest, LoadsJsonAndNamesTheFileOfAMissingOrBrokenOne) {
    EXPECT_EQ(engine::Resources::LoadJson("good")["a"][1], 2);
    try {
        engine::Resources::LoadJson("broken");
        FAIL();
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
    }
    try {
        engine::Resources::LoadJson("missing");
        FAIL();
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    // Listed names keep the directory and drop the extension, the form that LoadJson takes.
    EXPECT_EQ(engine::Resources::List("Levels"), (std::vector<std::string>{"Levels/Forest"}));
}

} // namespace
