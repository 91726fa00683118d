#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// Two see-through plates of one material overlapping over a black ground, drawn by the window's
// renderer: how bright the ground is where only the left one lies and where both do.
struct Overlap {
    int single = 0, both = 0;
};

// A plate: a flat box (both its faces are drawn, as a thin disc's are), glowing white at 40%.
void Plate(const std::shared_ptr<Material>& material, const glm::vec3& at) {
    Object* o = Object::Create("Plate");
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({4.0f, 2.0f, 0.05f});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Primitive(PrimitiveType::Box));
    r->SetSharedMaterial(material);
}

std::shared_ptr<Material> SeeThrough(bool tintsOnce) {
    auto m = Material::Create(tintsOnce ? "Once" : "Stacked");
    m->SetColor(Color(1.0f, 1.0f, 1.0f, 0.4f));
    m->SetColor(Material::EmissionColorProperty, Color(1.0f, 1.0f, 1.0f, 1.0f));
    m->EnableKeyword(Material::EmissionKeyword);
    m->SetBlend(Material::BlendMode::Transparent);
    m->SetTintsOnce(tintsOnce);
    return m;
}

// Where the range discs of several towers overlap, the ground is lit as where one lies, so the
// path under a cluster of towers stays in sight; other see-through things still stack.
TEST(SeeThroughDrawTest, OverlappingCopiesOfATintOnceMaterialLightTheGroundOnce) {
    World::Reset();
    Time::Reset();
    Input::Reset();
    std::string whyNot;
    auto drawing = testsupport::DrawingWindow::Open("see-through", whyNot);
    if (!drawing) GTEST_SKIP() << whyNot;
    Window* window = &drawing->Window();
    GlRenderer& renderer = drawing->Renderer();

    Object* cam = Object::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    cam->transform().SetPosition({0, 0, -10});
    // The upper pair tints once, the lower one stacks.
    const std::shared_ptr<Material> once = SeeThrough(true), stacked = SeeThrough(false);
    for (float x : {-1.0f, 1.0f}) {
        Plate(once, {x, 1.5f, 0.0f});
        Plate(stacked, {x, -1.5f, 0.0f});
    }

    window->PollEvents();
    Application::Get().RunFrame(0.016f);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(px, w, h));
    // Screen points count from the bottom; the pixels' rows from the top.
    auto red = [&](const glm::vec3& world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << ", " << y;
        return static_cast<int>(px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]);
    };
    auto look = [&](float y) { return Overlap{red({-2.5f, y, 0.0f}), red({0.0f, y, 0.0f})}; };
    const Overlap tinted = look(1.5f), piled = look(-1.5f);
    EXPECT_GT(tinted.single, 40) << "a plate is drawn";
    EXPECT_NEAR(tinted.both, tinted.single, 2) << "two plates tint the ground as one";
    EXPECT_GT(piled.both, piled.single + 20) << "plates of a plain see-through material stack";
    EXPECT_EQ(red({0.0f, 4.0f, 0.0f}), 0) << "the ground beside them";
    World::Reset();
    Input::Reset();
}

} // namespace
