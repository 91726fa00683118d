#include "ScratchAssets.h"

#include "battle/level/LevelTemplates.h"
#include "battle/towers/DoubleRocketTower.h"
#include "battle/towers/SingleRocketTower.h"
#include "engine/Object.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace {

using namespace varnok;

// The class a tower template puts on its building is the template's data: the rocket tower's
// template is read from a scratch copy of the assets with its class changed.
class TowerTemplateClassTest : public battletest::TemplateVariantFixture {
protected:
    void SetUp() override {
        TemplateVariantFixture::SetUp();
        UseVariantsOf("Buildings", "RocketTower.json", &BattleTemplates::BuildBuilding);
    }
};

TEST_F(TowerTemplateClassTest, TheTemplateNamesTheClassAndAnUnknownOneIsRefused) {
    // The shipped rocket tower fights with the twin pod; the single launcher never fires.
    EXPECT_EQ(shipped.at("towerClass"), "DoubleRocketTower");
    engine::Object* twin = Build([](nlohmann::ordered_json&) {});
    EXPECT_NE(twin->GetComponent<DoubleRocketTower>(), nullptr);
    engine::Object* single = Build([](nlohmann::ordered_json& t) { t["towerClass"] = "SingleRocketTower"; });
    EXPECT_NE(single->GetComponent<SingleRocketTower>(), nullptr);
    EXPECT_EQ(single->GetComponent<DoubleRocketTower>(), nullptr);

    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* rule;
    };
    const Case cases[] = {
        {"an unknown class", [](nlohmann::ordered_json& t) { t["towerClass"] = "Howitzer"; }, "\"Howitzer\" is no tower class"},
        {"no class", [](nlohmann::ordered_json& t) { t.erase("towerClass"); }, "towerClass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.change, c.rule);
    }
}

} // namespace
