/*
 * Checks the layer table that physics works from, first with the settings found under the resource
 * root the test starts with, then with small files that must be refused. The fixture remembers
 * that root, Write points the root at a private directory, and TearDown puts everything back, so
 * one test's settings never reach the next. A test has to write before it loads, because the load
 * goes through the current root.
 */
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::filesystem::path oldRoot;
    void SetUp() override {
        oldRoot = Resources::Root();
        // The process id keeps two runs at the same time out of each other's directory.
        dir = std::filesystem::temp_directory_path() / ("varnok_layers_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        LayerMask::Reset();
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(dir / "PhysicsSettings.json") << text;
        Resources::SetRoot(dir);
    }
};

TEST_F(LayerMaskTest, TheShippedSettingsNameTheGameLayers) {
    LayerMask::LoadSettings();
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::LayerToName(8), "Tower");
    EXPECT_EQ(LayerMask::GetMask({"Path", "Tower"}), (1 << 7) | (1 << 8));
    // An unknown name adds no bit and leaves the others alone: only 1 << 8 = 256 remains.
    EXPECT_EQ(LayerMask::GetMask({"Tower", "NoSuchLayer"}), 1 << 8);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Towers' own shots never touch the towers; shots do touch enemies and the ground.
    EXPECT_FALSE(LayerMask::LayersCollide(LayerMask::NameToLayer("Ammo"), LayerMask::NameToLayer("Tower")));
    EXPECT_TRUE(LayerMask::LayersCollide(LayerMask::NameToLayer("Ammo"), LayerMask::NameToLayer("Enemy")));
    EXPECT_TRUE(LayerMask::LayersCollide(LayerMask::NameToLayer("Ammo"), LayerMask::NameToLayer("Ground")));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
    // Layers run from 0 to 31, so even the full mask holds no layer 32.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, 32));
}

TEST_F(LayerMaskTest, ABrokenSettingsFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c : {Case{"{\"layers\": {\"40\": \"Far\"}}", "layers.40"},
                          Case{"{\"layers\": {\"x\": \"Far\"}}", "layers.x"},
                          Case{"{\"ignoredPairs\": [[\"Default\", \"Nope\"]]}", "ignoredPairs[0]"},
                          Case{"[1, 2]", "must be an object"}}) {
        Write(c.text);
        try {
            LayerMask::LoadSettings();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ResourceError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("PhysicsSettings.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

} // namespace
