/*
 * Draws white and red text on a black panel in a window and reads the result back from the GPU.
 * After two frames it asks OpenGL for the storage format of the ImGui font texture, then scans the
 * two bands of pixels where the labels lie. The labels' places and the scanned rows depend on each
 * other, so moving one means moving the other. Where no window can be opened, the test is skipped
 * instead of failing.
 */
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include "support/DrawingWindow.h"

// Has to come before the GL headers: glext.h declares its function prototypes only if this is
// already defined when it is read.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;
using engine::ui::UISystem;
using engine::ui::Widgets;

namespace {

// The font atlas goes to the GPU as one channel of coverage; text must still come out in the
// colour it is given, with soft edges, and nothing of a glyph's box around it.
TEST(FontTextureTest, TextIsDrawnInItsOwnColourWithCoverageAsAlphaFromAOneChannelAtlas) {
    World::Reset();
    Time::Reset();
    Input::Reset();
    std::string whyNot;
    auto drawing = testsupport::DrawingWindow::Open("font texture test", whyNot);
    if (!drawing) GTEST_SKIP() << whyNot;
    ASSERT_TRUE(UISystem::Get().AttachRenderer(drawing->Window()));
    UISystem::Get().Install();

    auto* canvas = Widgets::CreateCanvas("Canvas");
    auto* black = Widgets::CreatePanel(canvas->gameObject(), "Black", {0, 0, 0, 1}, 0);
    black->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {540, 960});
    const std::string text = "WWW MMM";
    auto* white = Widgets::CreateLabel(black->gameObject(), "White", text, 60, {1, 1, 1, 1}, true);
    // Anchored at the panel's top edge and 200 down from it, a box 100 high covers rows 150 to
    // 250. The red label mirrors this from the bottom edge.
    white->rectTransform()->Place({0.5f, 1.0f}, {0, -200}, {500, 100});
    auto* red = Widgets::CreateLabel(black->gameObject(), "Red", text, 60, {1, 0, 0, 1}, true);
    red->rectTransform()->Place({0.5f, 0.0f}, {0, 200}, {500, 100});
    for (int i = 0; i < 2; ++i) {
        drawing->Window().PollEvents();
        Application::Get().RunFrame(0.016f);
    }

    GLint format = 0;
    // TexID carries the GL texture name in ImGui's own handle type, so it is turned back into a
    // GLuint before binding.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID)));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(format, GL_R8) << "one byte a texel, a quarter of full colour";

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(drawing->Renderer().ReadPixels(rgba, w, h));
    // Rows from the top: the white line 150-250 px, the red one as far from the bottom.
    auto scan = [&](int top, int bottom, bool isRed) {
        int full = 0, soft = 0, wrong = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const int level = p[0];
                // Over black, partial coverage only dims the text colour: a half covered pixel is
                // near (128, 128, 128) for white and (128, 0, 0) for red. White therefore needs
                // green and blue within 2 of red, while red text needs both at 2 or less.
                if (isRed ? (p[1] > 2 || p[2] > 2) : (std::abs(p[1] - level) > 2 || std::abs(p[2] - level) > 2)) ++wrong;
                // Red is lit in both colours, so it alone measures coverage: 250 and up is solid,
                // 21 to 249 is an edge, and 20 or less counts as background.
                if (level >= 250) ++full;
                else if (level > 20) ++soft;
            }
        }
        EXPECT_EQ(wrong, 0) << (isRed ? "red" : "white") << " text took another colour";
        EXPECT_GT(full, 200) << (isRed ? "red" : "white") << " text is missing its solid strokes";
        EXPECT_GT(soft, 50) << (isRed ? "red" : "white") << " text has no soft edges";
        // Glyph boxes drawn whole would light most of the line.
        EXPECT_LT(full + soft, w * (bottom - top) / 2);
    };
    scan(150, 250, false);
    scan(h - 250, h - 150, true);

    // Detached while the drawing window is still in scope, so the UI lets go of it before it is
    // destroyed.
    UISystem::Get().DetachRenderer();
    World::Reset();
    Input::Reset();
}

} // namespace
