#include "ScratchAssets.h"

#include "battle/level/LevelTemplates.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace {

using namespace varnok;

// Level templates as an author writes them: a variant of the tutorial's template is read from a
// scratch copy of the assets, and a broken one is refused naming its file and the rule.
class LevelTemplateRulesTest : public battletest::TemplateVariantFixture {
protected:
    void SetUp() override {
        TemplateVariantFixture::SetUp();
        UseVariantsOf("Levels", "Tutorial.json", &BattleTemplates::BuildLevel);
    }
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
        {"a sky that is not there", [](Json& l) { l["sky"] = "MoonSky"; }, "there is no sky \"MoonSky\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.change, c.rule);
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
