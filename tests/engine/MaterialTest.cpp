#include "engine/render/Material.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// A material set every frame (a beam's scrolling texture, a flashing colour) keeps one entry
// per property: a value set again replaces the old one, so after the first set nothing is
// allocated however long the battle runs, and the last value is the one read.
TEST(MaterialTest, APropertySetManyTimesKeepsOneEntryAndAllocatesNothingAfterTheFirst) {
    const int scroll = Material::PropertyToID("_ScrollST");
    struct Case {
        const char* name;
        std::function<void(Material&, float)> set;
        std::function<float(const Material&)> get;
    } cases[] = {
        {"a vector by id", [&](Material& m, float v) { m.SetVector(scroll, {1, 1, v, 0}); },
         [&](const Material& m) { return m.GetVector(scroll).z; }},
        {"a number by name", [](Material& m, float v) { m.SetFloat("_Glow", v); },
         [](const Material& m) { return m.GetFloat("_Glow"); }},
        {"the emission colour", [](Material& m, float v) { m.SetColor(Material::EmissionColorProperty, Color(v, 0, 0, 1)); },
         [](const Material& m) { return m.GetColor(Material::EmissionColorProperty).r; }},
        {"the main texture's offset", [](Material& m, float v) { m.SetTextureOffset(Material::MainTextureProperty, {v, 0}); },
         [](const Material& m) { return m.MainTextureOffset().x; }},
        {"the base colour", [](Material& m, float v) { m.SetColor(Color(v, v, v, 1)); },
         [](const Material& m) { return m.color().r; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material m("Beam");
        c.set(m, 0.0f);
        const int made = allocations::During([&] {
            for (int i = 1; i <= 2000; ++i) c.set(m, static_cast<float>(i) / 4096.0f);
        });
        EXPECT_EQ(made, 0);
        EXPECT_FLOAT_EQ(c.get(m), 2000.0f / 4096.0f);
    }
}

} // namespace
