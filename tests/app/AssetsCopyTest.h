#pragma once

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

// Points the game's resources at a copy of the shipped assets that a test may break, and back
// at the shipped ones afterwards.
class AssetsCopyTest : public ::testing::Test {
protected:
    explicit AssetsCopyTest(const std::string& name) : _name(name) {}

    void SetUp() override {
        _before = engine::Resources::Root();
        _root = std::filesystem::temp_directory_path() / ("varnok-" + _name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::copy(VARNOK_SOURCE_ASSETS_DIR, _root, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(_root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(_before);
        engine::LayerMask::LoadSettings();
        engine::World::Reset();
        std::filesystem::remove_all(_root);
    }

    std::filesystem::path _root;
    std::filesystem::path _before;

private:
    std::string _name;
};

} // namespace testsupport
