/*
 * Draws the picture the loading panels share and supplies its words. BuildBackdrop makes the sky,
 * hills, crest and title; BuildScenePanel adds the animated waiting line for panels that carry a
 * scene switch. The words are read once, at the first call of Current, and kept for the rest of
 * the run.
 */
#include "progression/loading/LoadingPanelLayout.h"

#include "core/ui/TvkUIFrameBase.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/DataNode.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Glow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

namespace varnok {

using engine::ui::Image;
using engine::ui::Text;
using engine::ui::UITheme;
using engine::ui::Widgets;

namespace {

// Blends linearly, alpha included: t of 0 gives a, 1 gives b, and 0.35 moves 35% of the way to b.
// Values outside 0 to 1 are not clamped.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// Makes one decorative piece that takes no touches, leaving them to the blocker behind.
Image* Shape(engine::Object* parent, const char* name, const glm::vec4& color, float radius, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size) {
    Image* image = Widgets::CreatePanel(parent, name, color, radius);
    image->rectTransform()->Place(anchor, position, size);
    image->SetRaycastTarget(false);
    return image;
}

// A small castle tower in the crest: body, three battlements and a dark arched door.
void BuildCrest(engine::Object* parent) {
    const UITheme& theme = UITheme::Current();
    // A radius of half the size turns the square into a circle; the other round pieces use the
    // same rule.
    Image* ring = Shape(parent, "Crest", theme.panel, 110.0f, {0.5f, 1.0f}, {0.0f, -170.0f}, {220.0f, 220.0f});
    ring->SetOutline(theme.accent, 6.0f);
    ring->SetShadow(theme.panelShadow, theme.shadowSoftness, {0.0f, -8.0f});
    engine::Object* crest = ring->gameObject();
    const glm::vec4 stone = theme.accent;
    const glm::vec4 shade = Mix(theme.accent, theme.field, 0.35f);
    Shape(crest, "Body", stone, 6.0f, {0.5f, 0.5f}, {0.0f, -22.0f}, {76.0f, 92.0f});
    for (int i = -1; i <= 1; ++i) {
        // The offsets are -30, 0 and 30, leaving gaps of 10 between pieces 20 wide. They span 23
        // to 49 in height and the body ends at 24, so the two overlap by 1 and the ledge, at 17 to
        // 27, covers the joint.
        Shape(crest, "Battlement", stone, 4.0f, {0.5f, 0.5f}, {static_cast<float>(i) * 30.0f, 36.0f}, {20.0f, 26.0f});
    }
    Shape(crest, "Ledge", shade, 3.0f, {0.5f, 0.5f}, {0.0f, 22.0f}, {92.0f, 10.0f});
    // The door's lower edge is -46 - 22 = -68, level with the foot of the body.
    Shape(crest, "Door", theme.field, 13.0f, {0.5f, 0.5f}, {0.0f, -46.0f}, {26.0f, 44.0f});
    Shape(crest, "Window", theme.field, 5.0f, {0.5f, 0.5f}, {0.0f, 2.0f}, {12.0f, 18.0f});
}

} // namespace

// An exception at one field discards those already read, so the caller gets either a full set or
// none.
LoadingPanelLayout::Texts LoadingPanelLayout::LoadTexts(const std::string& resourceName) {
    const engine::DataFile file = engine::DataFile::Load(resourceName);
    const engine::DataNode doc = file.Root().ExpectObject();
    Texts t;
    t.title = doc.StringOf("title");
    t.subtitle = doc.StringOf("subtitle");
    t.tipHeading = doc.StringOf("tipHeading");
    t.levelLoadingText = doc.StringOf("levelLoadingText");
    t.mainMenuLoadingText = doc.StringOf("mainMenuLoadingText");
    return t;
}

const LoadingPanelLayout::Texts& LoadingPanelLayout::Current() {
    // A failure is kept as well: it is logged once, and the file is not tried again during this
    // run. The catch must stay inside the initialiser, since an exception leaving it would reach
    // the panel being built and the next call would load again.
    static const Texts texts = [] {
        try {
            return LoadTexts();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("The loading panels' texts were not loaded: ") + e.what());
            return Texts{};
        }
    }();
    return texts;
}

Image* LoadingPanelLayout::BuildBackdrop(engine::Object* parent, const std::string& name) {
    const UITheme& theme = UITheme::Current();
    const Texts& texts = Current();
    Image* sky = Widgets::CreateBlocker(parent, name, theme.field);
    engine::Object* root = sky->gameObject();

    // A soft glow round the crest, brightest near it; one shape, so the still picture costs
    // one layer to draw rather than a stack of faint rings.
    engine::ui::RectTransform* glowRect = Widgets::CreateRect(root, "Glow");
    // The crest's centre is at -170 - 110 = -280. Adding the glow's own half size of 390 to that
    // gives its top edge, so both share a centre; move them together.
    glowRect->Place({0.5f, 1.0f}, {0.0f, -280.0f + 390.0f}, {780.0f, 780.0f});
    auto* glow = glowRect->gameObject()->AddComponent<engine::ui::Glow>();
    glow->SetColor(glm::vec4(glm::vec3(theme.button), 0.25f));
    glow->SetCornerRadius(390.0f);
    // 28 more than the crest's 220, so the inner area reaches 14 past the ring on each side.
    glow->SetInnerSize({248.0f, 248.0f});
    glow->SetRaycastTarget(false);
    // Two rows of hills along the bottom.
    Shape(root, "FarHill", Mix(theme.field, theme.panel, 0.9f), 420.0f, {0.0f, 0.0f}, {-260.0f, -560.0f}, {840.0f, 840.0f});
    // Each hill is a circle sunk below the bottom edge: 760 - 520 leaves 240 showing here, 840 -
    // 560 leaves 280 on the left and 1040 - 820 leaves 220 in front.
    Shape(root, "FarHill", Mix(theme.field, theme.panel, 0.9f), 380.0f, {1.0f, 0.0f}, {240.0f, -520.0f}, {760.0f, 760.0f});
    Shape(root, "NearHill", Mix(theme.field, theme.panel, 0.45f), 520.0f, {0.5f, 0.0f}, {0.0f, -820.0f}, {1040.0f, 1040.0f});

    BuildCrest(root);
    Text* title = Widgets::CreateLabel(root, "Title", texts.title, theme.titleSize * 1.9f, theme.text, true);
    title->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -410.0f}, {500.0f, 96.0f});
    title->SetShadow(true, theme.panelShadow, 4.0f);
    Text* subtitle = Widgets::CreateLabel(root, "Subtitle", texts.subtitle, theme.fontSize * 0.9f, theme.accent, true);
    subtitle->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -480.0f}, {500.0f, 40.0f});
    return sky;
}

Text* LoadingPanelLayout::BuildWaitingLine(engine::Object* parent, const std::string& text) {
    const UITheme& theme = UITheme::Current();
    Text* label = Widgets::CreateLabel(parent, "WaitingText", text, theme.fontSize, theme.text, true);
    label->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 230.0f}, {480.0f, 48.0f});
    label->SetShadow(true, theme.panelShadow, 2.0f);
    for (int i = 0; i < 3; ++i) {
        Image* dot = Shape(parent, "Dot", theme.accent, 9.0f, {0.5f, 0.0f}, {static_cast<float>(i - 1) * 36.0f, 176.0f},
                           {18.0f, 18.0f});
        // The starting scale is set before the tween, which swings between it and 1.15. Each way
        // takes 0.45 seconds, and the dots start at 0, 0.15 and 0.3 seconds, which makes the wave.
        // Real time keeps them moving even if game time is slowed or stopped.
        dot->gameObject()->transform().SetLocalScale(glm::vec3(0.6f));
        engine::Tweens::Scale(dot->gameObject()->transform(), 1.15f, 0.45f)
            ->SetEase(engine::Ease::InOutSine)
            .SetDelay(static_cast<float>(i) * 0.15f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(engine::TweenTime::Real);
    }
    return label;
}

engine::Object* LoadingPanelLayout::BuildScenePanel(engine::Object* parent, const std::string& name, const std::string& text) {
    Image* backdrop = BuildBackdrop(parent, name);
    BuildWaitingLine(backdrop->gameObject(), text);
    return backdrop->gameObject();
}

// Takes the base type, so one setting serves different panel classes.
void LoadingPanelLayout::UseSceneFade(TvkUIFrameBase& panel) {
    panel.OpeningAnimationType = UITweenAnimations::AnimationTypes::FadeInOut;
    panel.ClosingAnimationType = UITweenAnimations::AnimationTypes::FadeInOut;
    panel.openingAnimationDuration = 0.3f;
    panel.closingAnimationDuration = 0.3f;
}

} // namespace varnok
