#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// The battle draws its world and then the HUD over it, every frame, in one window.
TEST(WorldUnderUiTest, TheUiDrawsOverTheWorldFrameAfterFrame) {
    World::Reset();
    Time::Reset();
    Input::Reset();
    std::string whyNot;
    auto drawing = testsupport::DrawingWindow::Open("world and ui", whyNot);
    if (!drawing) GTEST_SKIP() << whyNot;
    Window* window = &drawing->Window();
    GlRenderer& renderer = drawing->Renderer();
    ASSERT_TRUE(ui::UISystem::Get().AttachRenderer(*window));
    ui::UISystem::Get().Install();

    // A big red box filling the view, a green bar across its middle.
    Object* cam = Object::Create("Main Camera");
    cam->AddComponent<Camera>()->SetClearFlags(Camera::ClearFlags::SolidColor);
    cam->GetComponent<Camera>()->SetBackgroundColor(Color::Black());
    cam->transform().SetPosition({0, 0, -10});
    Object* box = Object::Create("Box");
    box->transform().SetLocalScale({12, 20, 1});
    auto* r = box->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Primitive(PrimitiveType::Box));
    r->SetPartColor({1, 0, 0, 1});
    r->material()->SetColor(Material::EmissionColorProperty, Color(1, 0, 0, 1));
    r->material()->EnableKeyword(Material::EmissionKeyword);
    ui::Canvas* canvas = ui::Widgets::CreateCanvas("Hud");
    ui::Image* bar = ui::Widgets::CreatePanel(canvas->gameObject(), "Bar", {0, 1, 0, 1}, 0);
    bar->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {540, 120});

    for (int i = 0; i < 3; ++i) {
        window->PollEvents();
        Application::Get().RunFrame(0.016f);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.ReadPixels(px, w, h));
        auto at = [&](int x, int y) {
            const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            return glm::ivec3(px[k], px[k + 1], px[k + 2]);
        };
        const glm::ivec3 world = at(w / 2, h / 2 + 250), hud = at(w / 2, h / 2);
        EXPECT_GT(world.r, 200) << "frame " << i;
        EXPECT_LT(world.g, 60) << "frame " << i;
        EXPECT_GT(hud.g, 200) << "frame " << i;
        EXPECT_LT(hud.r, 60) << "frame " << i;
    }
    ui::UISystem::Get().DetachRenderer();
    World::Reset();
    Input::Reset();
}

} // namespace
