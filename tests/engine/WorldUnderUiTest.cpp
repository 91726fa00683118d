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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// A window that draws the world and the UI over it, with a green bar across the screen's middle.
class WorldUnderUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Input::Reset();
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("world and ui", whyNot);
        if (!drawing) GTEST_SKIP() << whyNot;
        ASSERT_TRUE(ui::UISystem::Get().AttachRenderer(drawing->Window()));
        ui::UISystem::Get().Install();
        ui::Canvas* canvas = ui::Widgets::CreateCanvas("Hud");
        ui::Image* bar = ui::Widgets::CreatePanel(canvas->gameObject(), "Bar", {0, 1, 0, 1}, 0);
        bar->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {540, 120});
        hud = canvas->gameObject();
    }
    void TearDown() override {
        if (drawing) ui::UISystem::Get().DetachRenderer();
        World::Reset();
        Input::Reset();
    }

    // A big red box filling the view, seen by a camera that clears to `clear`.
    static void AddRedBox(Camera::ClearFlags clear) {
        Object* cam = Object::Create("Main Camera");
        cam->AddComponent<Camera>()->SetClearFlags(clear);
        cam->GetComponent<Camera>()->SetBackgroundColor(Color::Black());
        cam->transform().SetPosition({0, 0, -10});
        Object* box = Object::Create("Box");
        box->transform().SetLocalScale({12, 20, 1});
        auto* r = box->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Primitive(PrimitiveType::Box));
        r->SetPartColor({1, 0, 0, 1});
        r->material()->SetColor(Material::EmissionColorProperty, Color(1, 0, 0, 1));
        r->material()->EnableKeyword(Material::EmissionKeyword);
    }

    void Frame() {
        drawing->Window().PollEvents();
        Application::Get().RunFrame(0.016f);
    }

    // The colour of a pixel of the frame just drawn, counted from the top left.
    glm::ivec3 PixelAt(int x, int y) {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        if (!drawing->Renderer().ReadPixels(px, w, h) || x >= w || y >= h) return glm::ivec3(-1);
        const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return glm::ivec3(px[k], px[k + 1], px[k + 2]);
    }

    std::unique_ptr<testsupport::DrawingWindow> drawing;
    Object* hud = nullptr;
};

// The battle draws its world and then the HUD over it, every frame, in one window.
TEST_F(WorldUnderUiTest, TheUiDrawsOverTheWorldFrameAfterFrame) {
    AddRedBox(Camera::ClearFlags::SolidColor);
    for (int i = 0; i < 3; ++i) {
        Frame();
        const glm::ivec3 world = PixelAt(270, 480 + 250), hud = PixelAt(270, 480);
        EXPECT_GT(world.r, 200) << "frame " << i;
        EXPECT_LT(world.g, 60) << "frame " << i;
        EXPECT_GT(hud.g, 200) << "frame " << i;
        EXPECT_LT(hud.r, 60) << "frame " << i;
    }
}

// The first screen is UI alone and compiles no program of the world's; the frames after it
// compile them, so the frame that first draws the world compiles nothing and draws it.
TEST_F(WorldUnderUiTest, TheWorldsProgramsAreBuiltAfterTheFirstFrameAndDrawWhenFirstUsed) {
    GlRenderer& renderer = drawing->Renderer();
    Frame();
    EXPECT_EQ(renderer.ProgramsBuilt(), 0);
    int built = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_GE(renderer.ProgramsBuilt(), built);
        built = renderer.ProgramsBuilt();
    }
    EXPECT_GT(built, 0);

    // The world appears over the sky.
    AddRedBox(Camera::ClearFlags::Skybox);
    Frame();
    EXPECT_EQ(renderer.ProgramsBuilt(), built);
    const glm::ivec3 world = PixelAt(270, 480 + 250);
    EXPECT_GT(world.r, 200);
    EXPECT_LT(world.g, 60);
}

// A backdrop over the whole screen hides the world and whatever the UI drew before it, and is
// itself covered by what comes after it, with the very bytes its painting gave; one that lets
// anything through (see-through, faded by its group, rounded, short of an edge) lets it through.
TEST_F(WorldUnderUiTest, ABackdropOverTheWholeScreenHidesWhatIsUnderItAndNothingMore) {
    AddRedBox(Camera::ClearFlags::SolidColor);
    const glm::vec4 sky{0.2f, 0.4f, 0.6f, 1.0f};
    const glm::ivec3 skyBytes{51, 102, 153};
    const glm::ivec2 belowBar{270, 730}, onBar{270, 480}, corner{1, 1}, rightEdge{539, 730};
    struct Case {
        const char* what;
        float alpha, groupAlpha, radius, width;
        bool overTheBar;
        bool hidesTheWorld; // at the corner and the right edge as well as in the middle
    };
    const Case cases[] = {
        {"opaque, first", 1.0f, 1.0f, 0.0f, 540.0f, false, true},
        {"opaque, after the bar", 1.0f, 1.0f, 0.0f, 540.0f, true, true},
        {"see-through", 0.5f, 1.0f, 0.0f, 540.0f, false, false},
        {"faded by its group", 1.0f, 0.5f, 0.0f, 540.0f, false, false},
        {"rounded", 1.0f, 1.0f, 40.0f, 540.0f, false, false},
        {"short of the right edge", 1.0f, 1.0f, 0.0f, 536.0f, false, false},
    };
    for (const Case& c : cases) {
        ui::Image* backdrop = ui::Widgets::CreatePanel(hud, "Backdrop", glm::vec4(glm::vec3(sky), c.alpha), c.radius);
        backdrop->rectTransform()->Place({0.0f, 0.5f}, {0, 0}, {c.width, 960});
        if (!c.overTheBar) backdrop->transform().SetAsFirstSibling();
        backdrop->gameObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(c.groupAlpha);
        Frame();
        const glm::ivec3 middle = PixelAt(belowBar.x, belowBar.y);
        if (c.alpha * c.groupAlpha >= 1.0f) {
            EXPECT_EQ(middle, skyBytes) << c.what;
        } else {
            EXPECT_GT(middle.r, skyBytes.r + 40) << c.what << ": the red world shows through";
        }
        const glm::ivec3 bar = PixelAt(onBar.x, onBar.y);
        if (c.overTheBar) {
            EXPECT_EQ(bar, skyBytes) << c.what;
        } else {
            EXPECT_GT(bar.g, 200) << c.what << ": the bar stays over it";
            EXPECT_LT(bar.r, 60) << c.what;
        }
        for (const glm::ivec2& edge : {corner, rightEdge}) {
            const glm::ivec3 seen = PixelAt(edge.x, edge.y);
            if (c.hidesTheWorld) {
                EXPECT_EQ(seen, skyBytes) << c.what << " at " << edge.x << "," << edge.y;
            } else if ((c.radius > 0.0f && edge == corner) || (c.width < 540.0f && edge == rightEdge)) {
                EXPECT_GT(seen.r, 200) << c.what << " at " << edge.x << "," << edge.y << ": the world";
            }
        }
        backdrop->gameObject()->SetActive(false);
    }
}

// A panel drawn whole and opaque over its own shadow hides the middle of it, so that middle is
// left unshaded: the frame is the same, to the byte, as when the shadow is shaded whole (here,
// under panels filled all the way by their fill amount).
TEST_F(WorldUnderUiTest, APanelOverItsShadowShowsTheSameFrameWhetherTheShadeUnderItIsDrawnOrNot) {
    AddRedBox(Camera::ClearFlags::SolidColor);
    struct Panel {
        glm::vec2 anchor, position, size;
        float radius, softness;
        glm::vec2 offset;
    };
    const Panel panels[] = {
        {{0.5f, 1.0f}, {0, -40}, {300, 120}, 24, 18, {0, -6}},     // a card
        {{0.0f, 1.0f}, {30, -220}, {200, 200}, 100, 18, {0, -8}},  // a disc
        {{1.0f, 1.0f}, {-40, -240}, {150, 150}, 0, 10, {4, -4}},   // a square
        {{0.5f, 0.0f}, {0, 40}, {500, 300}, 150, 30, {0, -12}},    // a big round-ended slab
    };
    std::vector<ui::Image*> images;
    for (const Panel& p : panels) {
        ui::Image* image = ui::Widgets::CreatePanel(hud, "Panel", {0.13f, 0.16f, 0.25f, 1.0f}, p.radius);
        image->rectTransform()->Place(p.anchor, p.position, p.size);
        image->SetShadow({0.0f, 0.0f, 0.0f, 0.45f}, p.softness, p.offset);
        images.push_back(image);
    }
    auto frame = [&](std::vector<uint8_t>& px) {
        Frame();
        int w = 0, h = 0;
        ASSERT_TRUE(drawing->Renderer().ReadPixels(px, w, h));
    };
    std::vector<uint8_t> leftOut, shadedWhole;
    frame(leftOut);
    // Under the card's bottom edge its shadow darkens the red world.
    EXPECT_LT(PixelAt(270, 163).r, 200);
    for (ui::Image* image : images) image->SetFillMethod(ui::Image::FillMethod::Horizontal);
    frame(shadedWhole);
    ASSERT_EQ(leftOut.size(), shadedWhole.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < leftOut.size(); ++i) {
        if (leftOut[i] == shadedWhole[i]) continue;
        if (differing++ == 0) first = i / 4;
    }
    EXPECT_EQ(differing, 0u) << "first at x " << first % 540 << ", y " << first / 540;
}

} // namespace
