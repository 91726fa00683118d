#include "BattleFixture.h"

#include "battle/level/LevelTemplates.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using namespace varnok;
using battletest::BattleFixture;
namespace fs = std::filesystem;

// Level templates as an author writes them: a variant of the tutorial's template is read from a
// scratch copy of the assets, and a broken one is refused naming its file and the rule.
class LevelTemplateRulesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        _shipped = engine::Resources::Root();
        _scratch = fs::temp_directory_path() / ("varnok-level-rules-" + std::to_string(::getpid()));
        fs::remove_all(_scratch);
        fs::create_directories(_scratch / "Levels");
        for (const auto& entry : fs::directory_iterator(_shipped)) {
            if (entry.path().filename() != "Levels") fs::create_directory_symlink(entry.path(), _scratch / entry.path().filename());
        }
        std::ifstream in(_shipped / "Levels" / "Tutorial.json");
        _tutorial = nlohmann::ordered_json::parse(in);
        engine::Resources::SetRoot(_scratch);
    }
    void TearDown() override {
        engine::Resources::SetRoot(_shipped);
        fs::remove_all(_scratch);
        BattleFixture::TearDown();
    }
    // Writes the tutorial's template changed by `change` as "Levels/Variant" and builds it.
    engine::Object* Build(const std::function<void(nlohmann::ordered_json&)>& change) {
        nlohmann::ordered_json level = _tutorial;
        change(level);
        std::ofstream(_scratch / "Levels" / "Variant.json") << level.dump(2);
        return BattleTemplates::BuildLevel("Levels/Variant", nullptr);
    }

    fs::path _shipped, _scratch;
    nlohmann::ordered_json _tutorial;
};

TEST_F(LevelTemplateRulesTest, ABrokenTemplateIsRefusedWithItsFileAndTheRule) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* rule;
    };
    const Case cases[] = {
        {"a path cell left available for building", [](Json& l) { l["map"]["rows"][5] = "......."; },
         "the path's cells must not be available for building"},
        {"the cell beyond the open end taken", [](Json& l) { l["map"]["rows"][2] = "...x..."; }, "the cell beyond the path's open end must be free"},
        {"no cell beyond the open end (no PathEndSquare)",
         [](Json& l) {
             l["map"]["origin"] = Json::array({-3, 0, 3});
             l["map"]["rows"].erase(l["map"]["rows"].begin(), l["map"]["rows"].begin() + 3);
         },
         "there is no PathEndSquare"},
        {"a path waypoint off the grid", [](Json& l) { l["path"][0]["position"] = Json::array({9, 0, 3}); }, "the waypoint lies off the grid"},
        {"the base off the grid", [](Json& l) { l["base"]["position"] = Json::array({0, 0, -9}); }, "the base stands off the grid"},
        {"an unknown cell", [](Json& l) { l["map"]["rows"][0] = "...?..."; }, "unknown cell '?'"},
        {"a camera framing off the screen", [](Json& l) { l["cameras"]["focus"]["screenY"] = 1.5; }, "expected a height on screen from 0 to 1"},
        {"land in a colour the palette lacks", [](Json& l) { l["surroundings"]["color"] = "mauve"; }, "\"mauve\" is no colour of the palette"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Build(c.change);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Variant.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.rule), std::string::npos) << message;
        }
    }
}

// The focus camera frames its target at the authored height on screen: the tutorial's base
// stands in the lower part of a portrait view, with the path and the gate above it.
TEST_F(LevelTemplateRulesTest, TheFocusCameraHoldsItsTargetAtTheAuthoredHeight) {
    for (float screenY : {0.5f, 0.3f}) {
        SCOPED_TRACE(screenY);
        engine::Object* level = Build([&](nlohmann::ordered_json& l) { l["cameras"]["focus"]["screenY"] = screenY; });
        engine::VirtualCamera* focus = level->transform().Find("FocusCamera")->gameObject()->GetComponent<engine::VirtualCamera>();
        ASSERT_NE(focus, nullptr);
        const glm::vec3 lookAt(0.0f, 0.0f, 1.5f);
        const glm::vec3 position = lookAt + focus->FollowOffset();
        const glm::vec3 forward = focus->transform().Forward(), up = focus->transform().Up();
        // Where the target falls in the view: its height above the view's middle, in half-heights.
        const glm::vec3 toTarget = lookAt - position;
        const float height = glm::dot(toTarget - forward * glm::dot(toTarget, forward), up) / focus->Lens().orthographicSize;
        EXPECT_NEAR((height + 1.0f) * 0.5f, screenY, 1.0e-4f);
        engine::Object::DestroyImmediate(level);
    }
}

} // namespace
