/*
 * Checks the material helpers for emission and base colour, on bare materials and through a mesh
 * renderer. A glow needs both a stored colour and the _EMISSION keyword, while the base colour
 * works without a keyword. A renderer's material() hands out its own copy, so edits made there do
 * not reach others that share the material.
 */
#include "core/utils/MaterialExtensions.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Material;
using varnok::MaterialExtensions;

namespace {

TEST(MaterialExtensionsTest, EmissionSetsTheColourAndSwitchesTheGlowOn) {
    Material m;
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.ActiveEmission(), Color::Black());
    // A high-intensity colour is kept as it is, components above 1 included.
    const Color glow(0, 16, 255, 1);
    MaterialExtensions::SetEmissionColor(m, glow);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(MaterialExtensions::GetEmissionColor(m), glow);
    // The helper and the named property reach the same stored value.
    EXPECT_EQ(m.GetColor("_EmissionColor"), glow);
    EXPECT_EQ(m.ActiveEmission(), glow);
    // Switching the keyword off keeps the colour but stops the glow.
    m.DisableKeyword("_EMISSION");
    EXPECT_EQ(MaterialExtensions::GetEmissionColor(m), glow);
    EXPECT_EQ(m.ActiveEmission(), Color::Black());
}

TEST(MaterialExtensionsTest, BaseColourTintsWithoutTouchingEmission) {
    Material m;
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_EQ(MaterialExtensions::GetEmissionColor(m), Color()) << "never set: no colour";
    MaterialExtensions::SetBaseColor(m, Color::Red());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Red());
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    // On a renderer the base colour tints the part colour.
    engine::MeshRenderer r;
    r.SetPartColor({0.5f, 0.5f, 1.0f, 1.0f});
    MaterialExtensions::SetBaseColor(*r.material(), {1.0f, 0.0f, 0.5f, 1.0f});
    // The colours multiply component by component: 0.5 x 1, 0.5 x 0, 1 x 0.5 and 1 x 1 give (0.5,
    // 0, 0.5, 1).
    EXPECT_EQ(r.DrawColor(), Color(0.5f, 0.0f, 0.5f, 1.0f));
}

TEST(MaterialExtensionsTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Enemy");
    engine::MeshRenderer a, b;
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    MaterialExtensions::SetBaseColor(*a.material(), Color::Red());
    // After material() has made the copy, sharedMaterial() of this renderer returns that copy and
    // no longer the material it was given.
    EXPECT_EQ(a.sharedMaterial()->color(), Color::Red());
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b.DrawColor(), Color::White());
    EXPECT_EQ(a.material(), a.material()) << "the copy is made once";
}

} // namespace
