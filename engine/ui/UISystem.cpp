#include "engine/ui/UISystem.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Camera.h"
#include "engine/render/ActiveList.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UITree.h"

#include "engine/GlRenderer.h"

#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace engine::ui {

namespace {

class DrawVisitor : public UITree::Visitor {
public:
    explicit DrawVisitor(UIPainter& p, float margin) : _p(p), _margin(margin) {}
    void Visit(Graphic& g, const UITree::State& s) override {
        // What lies wholly outside the clip (far down a scroll list) is not drawn; the margin
        // keeps soft shadows that reach in.
        if (s.clip.Intersect(g.ScreenRect().Expanded(_margin)).Empty()) return;
        _p.SetAlpha(s.alpha);
        g.Draw(_p);
    }
    void EnterMask(const UIRect& r) override { _p.PushClip(r); }
    void LeaveMask() override { _p.PopClip(); }
    void EnterTurn(const glm::vec2& pivot, float radians) override { _p.BeginTurn(pivot, radians); }
    void LeaveTurn() override { _p.EndTurn(); }

private:
    UIPainter& _p;
    float _margin;
};

// How far below the top of its tree an object is, 0 when no enabled canvas tops that tree: only
// the trees of the canvases that are drawn are laid out (a canvas inside another belongs to the
// other's tree, enabled or not).
int DepthInDrawnTree(const Object* o) {
    const UITree::TreeTop top = UITree::TopOf(o);
    return top.canvas && top.canvas->IsActiveAndEnabled() ? top.depth : 0;
}

} // namespace

UISystem& UISystem::Get() {
    static UISystem system;
    return system;
}

UISystem::UISystem() {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

UISystem::~UISystem() {
    // The process is ending; the GL context may be gone already, so only the CPU side is freed.
    if (_fontsAside.valid()) _fontsAside.wait();
    if (_context) ImGui::DestroyContext(_context);
}

void UISystem::BuildFontsAside() {
    if (_fontsAside.valid() || _fonts.Built()) return;
    ImGui::SetCurrentContext(_context);
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    const float scale = Canvas::DefaultScaleFactor();
    _fontsAside = std::async(std::launch::async, [this, atlas, scale] { _fonts.Build(*atlas, scale); });
}

void UISystem::UseContext() {
    if (_fontsAside.valid()) {
        _fontsAside.get();
        _fonts.WarnIfPlain();
    }
    ImGui::SetCurrentContext(_context);
}

UIFonts& UISystem::Fonts() {
    UseContext();
    if (!_fonts.Built()) _fonts.Build(Canvas::DefaultScaleFactor());
    return _fonts;
}

void UISystem::Install() {
    if (_installed) return;
    _installed = true;
    Input::Install();
    auto& app = Application::Get();
    _connections += app.InputPhase.Subscribe([this] { ProcessInput(); });
    _connections += app.OverlayPhase.Subscribe([this] {
        Renderer* r = Renderer::Current();
        if (r && !r->IsNull()) Draw();
    });
}

bool UISystem::AttachRenderer(Window&) {
    UseContext();
    if (_renderer) return true;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Debug::LogError("The UI could not start its OpenGL drawing.");
        return false;
    }
    // The back end makes a full-colour font texture along with its shaders, from whatever atlas
    // it is given: a small stand-in, so that the real fonts go up once, as one channel.
    Fonts();
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* fonts = io.Fonts;
    ImFontAtlas standIn;
    static const ImWchar kSpaceOnly[] = {0x0020, 0x0020, 0};
    ImFontConfig tiny;
    tiny.GlyphRanges = kSpaceOnly;
    standIn.AddFontDefault(&tiny);
    io.Fonts = &standIn;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = fonts;
    UploadFonts();
    _renderer = true;
    return true;
}

void UISystem::UploadFonts() {
    GlRenderer::DeleteTexture(_fontTexture);
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    ImFontAtlas* fonts = ImGui::GetIO().Fonts;
    fonts->GetTexDataAsAlpha8(&coverage, &width, &height);
    _fontTexture = GlRenderer::UploadCoverageTexture(coverage, width, height);
    fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
}

void UISystem::DetachRenderer() {
    if (!_renderer) return;
    UseContext();
    GlRenderer::DeleteTexture(_fontTexture);
    _fontTexture = 0;
    ImGui::GetIO().Fonts->SetTexID(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    _renderer = false;
}

void UISystem::UpdateLayout() {
    // The fitters and groups that are enabled, parents before children and on one object the
    // fitter first, as a walk down each tree would meet them; what lies between them (a HUD's
    // hundreds of bars) is not visited at all.
    _layoutSteps.clear();
    for (ContentSizeFitter* f : ActiveList<ContentSizeFitter>::Items()) {
        if (const int depth = DepthInDrawnTree(f->gameObject())) _layoutSteps.push_back({f, nullptr, depth});
    }
    for (LayoutGroup* g : ActiveList<LayoutGroup>::Items()) {
        if (const int depth = DepthInDrawnTree(g->gameObject())) _layoutSteps.push_back({nullptr, g, depth});
    }
    std::sort(_layoutSteps.begin(), _layoutSteps.end(), [](const LayoutStep& a, const LayoutStep& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.fitter && !b.fitter;
    });
    // A step may switch another one off.
    for (const LayoutStep& step : _layoutSteps) {
        if (step.fitter && step.fitter->IsActiveAndEnabled()) step.fitter->Fit();
        if (step.group && step.group->IsActiveAndEnabled()) step.group->Arrange();
    }
}

void UISystem::ProcessInput() {
    Input::EnsureFrame();
    UpdateLayout();
    EventSystem::Process();
}

namespace {
// Bars and labels over world objects, under every canvas: centred on the object's projected
// position, sized for a 960 px tall screen.
void DrawWorldBars(UIPainter& painter, UIFonts& fonts, float screenHeight) {
    const Camera* camera = Camera::Main();
    if (!camera || WorldBar::ActiveBars().empty()) return;
    const float scale = screenHeight / 960.0f;
    for (WorldBar* bar : WorldBar::ActiveBars()) {
        const glm::vec3 p = camera->WorldToScreenPoint(bar->transform().Position());
        if (p.z <= 0.0f) { // behind the camera
            bar->SetDrawn(glm::vec2(1.0f), glm::vec2(0.0f));
            continue;
        }
        const glm::vec2 centre(p.x + bar->ScreenOffset.x * scale, p.y - bar->ScreenOffset.y * scale);
        float top = centre.y;
        glm::vec2 low(centre), high(centre);
        if (bar->ShowBar()) {
            const glm::vec2 half = bar->Size * (0.5f * scale);
            const UIRect back{centre - half, centre + half};
            const float radius = half.y;
            painter.FillRect(back, bar->Background.ToVec4(), radius);
            const float inset = std::max(1.0f, 2.0f * scale);
            const float share = std::clamp(bar->Value(), 0.0f, 1.0f);
            UIRect fill{back.min + glm::vec2(inset), back.max - glm::vec2(inset)};
            fill.max.x = fill.min.x + (fill.max.x - fill.min.x) * share;
            if (share > 0.0f) painter.FillRect(fill, bar->Fill.ToVec4(), std::max(0.0f, radius - inset));
            top = back.max.y;
            low = back.min;
            high = back.max;
        }
        if (!bar->Label().empty()) {
            const float size = bar->LabelSize * scale;
            const float width = TextLayout::Measure(fonts, size, true, bar->Label());
            const std::string& text = bar->Label();
            painter.Text(fonts.Pick(size, true), size, {centre.x - width * 0.5f, top + size + 2.0f * scale},
                         bar->LabelColor.ToVec4(), text.data(), text.data() + text.size());
            low = glm::min(low, glm::vec2(centre.x - width * 0.5f, top));
            high = glm::max(high, glm::vec2(centre.x + width * 0.5f, top + size + 2.0f * scale));
        }
        bar->SetDrawn(low, high);
    }
}
} // namespace

ImDrawData* UISystem::BuildFrame() {
    Fonts();
    // A window resized to another UI scale gets sharp fonts again.
    if (_fonts.Build(Canvas::DefaultScaleFactor()) && _renderer) UploadFonts();
    ImGuiIO& io = ImGui::GetIO();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    io.DisplaySize = ImVec2(w, h);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    // The developer windows follow pointer 0.
    glm::vec2 p = Input::PointerPosition(0);
    io.MousePos = ImVec2(p.x, h - p.y);
    io.MouseDown[0] = Input::GetPointer(0) || Input::GetPointerDown(0);

    if (_renderer) {
        ImGui_ImplOpenGL3_NewFrame();
    } else {
        // Nothing is shown without a renderer, but long lists must still fit in the draw lists,
        // which with 16-bit indices split only when a renderer says it can take the pieces.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    }
    ImGui::NewFrame();
    UpdateLayout();
    UIPainter painter(ImGui::GetBackgroundDrawList(), _fonts, h, _painting);
    painter.LiftScreenCover(_renderer);
    DrawWorldBars(painter, _fonts, h);
    DrawVisitor visitor(painter, 64.0f * Canvas::DefaultScaleFactor());
    EventSystem::CanvasesInOrder(_drawCanvases);
    for (Canvas* c : _drawCanvases) UITree::Walk(c->gameObject(), visitor);
    _screenCover = painter.ScreenCover();
    try {
        DeveloperGui.Raise();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    ImGui::Render();
    return ImGui::GetDrawData();
}

void UISystem::Draw() {
    ImDrawData* data = BuildFrame();
    if (!_renderer || !data) return;
    // A full-screen backdrop (a loading panel's sky) is cleared to instead of painted.
    if (_screenCover) GlRenderer::ClearColor(*_screenCover);
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

} // namespace engine::ui
