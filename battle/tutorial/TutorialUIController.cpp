/*
 * Registers a scene content builder at program start, and that builder lays out the text box, the
 * hint box and the hand, all hidden at first. Build hands the finished parts to the controller as
 * references, and the other methods test a reference before they use it. A play call places the
 * text box away from the target and starts the hand, while OpenTextFor sets the wording and its
 * pulse. StopPlayOver ends hand and text together; the hint has its own pair of calls.
 */
#include "battle/tutorial/TutorialUIController.h"

#include "battle/tutorial/TutorialHandBehaviour.h"
#include "battle/ui/CardSelectionElement.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

namespace varnok {

namespace {

// Built before the scene's systems start, which find it then.
const bool registered = [] {
    // Runs during static initialization; the returned true only gives the constant a value to
    // hold.
    for (const char* scene : {"MainMenu", "Game"}) {
        engine::SceneManager::RegisterSceneContent(scene, 30, [](engine::Scene&) { TutorialUIController::Build(); });
    }
    return true;
}();

constexpr const char* HandGlyph = TutorialHandBehaviour::PointingUpGlyph;

// The lesson text's box, and the scale its pulse swells the text to.
constexpr float TextBoxWidth = 470.0f, TextBoxHeight = 112.0f, TextBoxOutline = 3.0f;
constexpr float PulseScale = 1.1f;
// The text is fitted into a rectangle small enough that, swollen by the pulse about its middle,
// it still stands a few pixels inside the outline.
constexpr float TextAir = 6.0f;
// For the height of 112: less 9 on both sides is 94, divided by 1.1 about 85.5, which leaves a
// margin of about 13.3. At full swell the text is 94 high again and keeps 3 for the outline and 6
// of air. The width of 470 gives about 29.5.
constexpr float TextMarginFor(float side) { return (side - (side - 2.0f * (TextBoxOutline + TextAir)) / PulseScale) / 2.0f; }

void PassThrough(engine::ui::Graphic* g) {
    if (g) g->SetRaycastTarget(false);
}

// The hand: a glyph whose fingertip is the rectangle's pivot, with a dark copy under it so that
// it reads on light and dark ground alike.
engine::Object* BuildHandIcon(engine::Object* parent, const std::string& name, float size, bool pressed) {
    using engine::ui::Widgets;
    engine::ui::RectTransform* rt = Widgets::CreateRect(parent, name);
    rt->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {size, size});
    if (pressed) {
        // The parts are made from back to front: ring, shadow, hand. A corner radius of 26 is half
        // the side of 52, which makes the panel a circle.
        auto* ring = Widgets::CreatePanel(rt->gameObject(), "TapRing", engine::ui::Rgb(0xFFE066, 0.55f), 26.0f);
        ring->rectTransform()->Place({0.5f, 1.0f}, {0.0f, 26.0f}, {52.0f, 52.0f});
        ring->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.9f), 3.0f);
        PassThrough(ring);
    }
    auto* shadow = Widgets::CreatePanel(rt->gameObject(), "Shadow", engine::ui::Rgb(0x1B1B2A, 0.85f), 0.0f);
    shadow->rectTransform()->Stretch(-3.0f, -5.0f, -3.0f, 1.0f);
    shadow->SetIcon(HandGlyph, 1.0f);
    PassThrough(shadow);
    auto* hand = Widgets::CreatePanel(rt->gameObject(), "Hand", engine::ui::Rgb(0xFFF4E0), 0.0f);
    hand->rectTransform()->Stretch();
    hand->SetIcon(HandGlyph, 1.0f);
    PassThrough(hand);
    return rt->gameObject();
}

} // namespace

TutorialUIController* TutorialUIController::Build(engine::Object* parent) {
    using engine::ui::Widgets;
    engine::ui::Canvas* canvas = Widgets::CreateCanvas("TutorialCanvas", parent, CanvasSortingOrder);
    engine::Object* root = canvas->gameObject();
    if (auto* rt = root->GetComponent<engine::ui::RectTransform>()) rt->Stretch();
    auto* controller = root->AddComponent<TutorialUIController>();

    // The lesson text: a dark rounded box in the upper middle, clear of the top bar and of the
    // card row and tab bar at the bottom.
    auto* area = Widgets::CreatePanel(root, "TutorialTextArea", engine::ui::Rgb(0x1E2233, 0.88f), 22.0f, true);
    area->rectTransform()->Place({0.5f, TextHighAnchor}, {0.0f, 0.0f}, {TextBoxWidth, TextBoxHeight});
    area->SetOutline(engine::ui::Rgb(0xFFE066, 0.9f), TextBoxOutline);
    PassThrough(area);
    engine::ui::Text* text = Widgets::CreateLabel(area->gameObject(), "TutorialText", "", 30.0f,
                                                  engine::ui::Rgb(0xFFFFFF), true);
    const float marginX = TextMarginFor(TextBoxWidth), marginY = TextMarginFor(TextBoxHeight);
    text->rectTransform()->Stretch(marginX, marginY, marginX, marginY);
    text->SetWrap(true);
    text->SetBestFit(true, 18.0f);
    text->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.6f}, 2.0f);
    PassThrough(text);
    area->gameObject()->SetActive(false);

    auto* hint = Widgets::CreatePanel(root, "HintContainer", engine::ui::Rgb(0x2B3A55, 0.9f), 18.0f, true);
    hint->rectTransform()->Place({0.5f, 0.56f}, {0.0f, 0.0f}, {440.0f, 76.0f});
    PassThrough(hint);
    engine::ui::Text* hintText = Widgets::CreateLabel(hint->gameObject(), "HintText", "", 24.0f,
                                                      engine::ui::Rgb(0xDDEBFF), true);
    hintText->rectTransform()->Stretch(14.0f, 6.0f, 14.0f, 6.0f);
    hintText->SetWrap(true);
    hintText->SetBestFit(true, 16.0f);
    PassThrough(hintText);
    hint->gameObject()->SetActive(false);

    // The hand hangs at the bottom-left corner so that its anchored position is a screen point.
    engine::ui::RectTransform* handRect = Widgets::CreateRect(root, "TutorialHand");
    handRect->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    // The middle of the top edge is the fingertip while the glyph points up; PointDown later moves
    // the pivot to the bottom edge.
    handRect->SetPivot({0.5f, 1.0f});
    auto* hand = handRect->gameObject()->AddComponent<TutorialHandBehaviour>();
    // The pressed icon is smaller, 84 against 96, so the switch between the two reads as a tap.
    hand->_handIcon.Reset(BuildHandIcon(handRect->gameObject(), "HandIcon", 96.0f, false));
    hand->_handClickIcon.Reset(BuildHandIcon(handRect->gameObject(), "HandClickIcon", 84.0f, true));
    hand->_handIcon->SetActive(false);
    hand->_handClickIcon->SetActive(false);
    handRect->gameObject()->SetActive(false);

    controller->_tutorialHandBehaviour.Reset(hand);
    controller->_tutorialTextArea.Reset(area->gameObject());
    controller->_tutorialText.Reset(text);
    controller->_hintContainer.Reset(hint->gameObject());
    controller->_hintText.Reset(hintText);
    return controller;
}

void TutorialUIController::PlayClickOn(engine::Object* target) {
    PlaceTextAwayFrom(target);
    if (TutorialHandBehaviour* hand = _tutorialHandBehaviour.Get()) hand->PlayClickOn(target);
}

void TutorialUIController::PlayDragFromTo(engine::Object* from, engine::Object* to) {
    // The start of the drag alone decides the side of the text; the end is not looked at.
    PlaceTextAwayFrom(from);
    if (TutorialHandBehaviour* hand = _tutorialHandBehaviour.Get()) hand->PlayDragFromTo(from, to);
}

void TutorialUIController::PlaceTextAwayFrom(engine::Object* target) {
    auto* area = _tutorialTextArea ? _tutorialTextArea->GetComponent<engine::ui::RectTransform>() : nullptr;
    glm::vec2 screen;
    const bool isRect = target && target->GetComponent<engine::ui::RectTransform>() != nullptr;
    // With no target, a hidden one or no camera the box keeps its last place. The position is
    // filled only on success, so this test comes before the first read.
    if (!area || !TutorialHandBehaviour::GetPositionOfTarget(isRect, target, screen)) return;
    // The text never covers what the hand points at: it stands in the other half of the screen.
    const bool targetHigh = screen.y > 0.5f * static_cast<float>(engine::Screen::Height());
    // On a screen 1280 pixels high a target at 900 sends the text low, and one at exactly 640
    // leaves it high.
    const float y = targetHigh ? TextLowAnchor : TextHighAnchor;
    area->SetAnchors({0.5f, y}, {0.5f, y});
    // The pivot takes the same share as the anchors: in a layer 1000 units high the low box, 112
    // tall, has its own 30 percent line at 300 and spans about 266 to 378.
    area->SetPivot({0.5f, y});
}

void TutorialUIController::OpenTextFor(const std::optional<std::string>& text) {
    const bool present = text.has_value() && !text->empty();
    // Called for each new text too, so the pulse starts over from the normal size.
    ToggleTextEmphasize(present);
    if (engine::ui::Text* label = _tutorialText.Get()) label->SetText(present ? *text : std::string());
    if (engine::Object* area = _tutorialTextArea.Get()) area->SetActive(present);
}

void TutorialUIController::ToggleTextEmphasize(bool on) {
    if (_tutorialTextEmphasizeTween) _tutorialTextEmphasizeTween->Kill();
    _tutorialTextEmphasizeTween.reset();
    engine::ui::Text* label = _tutorialText.Get();
    if (!label) return;
    // A killed pulse can leave the label at a scale between 1 and 1.1, and the next one would
    // start from there.
    label->transform().SetLocalScale(glm::vec3(1.0f));
    if (!on) return;
    _tutorialTextEmphasizeTween = engine::Tweens::Scale(label->transform(), PulseScale, 0.75f);
    // Endless and back and forth: 0.75 seconds out and 0.75 back, until something kills it.
    _tutorialTextEmphasizeTween->SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialUIController::StopPlayOver() {
    if (TutorialHandBehaviour* hand = _tutorialHandBehaviour.Get()) hand->StopPlayOver();
    OpenTextFor(std::nullopt);
}

void TutorialUIController::ToggleCardSelectionElements(bool show) {
    // A row found once is kept. That matters after hiding it: a search for shown rows would then
    // miss it or find another panel's.
    if (!_cardSelectionElements.Get()) {
        // The shown row: each battle panel has one, and only the open panel's counts.
        auto* row = engine::FindObjectOfType<CardSelectionElement>(false);
        if (!row) row = engine::FindObjectOfType<CardSelectionElement>(true);
        if (row) _cardSelectionElements.Reset(row->gameObject());
    }
    if (engine::Object* row = _cardSelectionElements.Get()) row->SetActive(show);
}

void TutorialUIController::DisplayHintOnScreen(const std::string& message) {
    // No timer here ends the hint; it stays until HideHintText, and a second message replaces the
    // first.
    if (engine::ui::Text* label = _hintText.Get()) label->SetText(message);
    if (engine::Object* box = _hintContainer.Get()) box->SetActive(true);
}

void TutorialUIController::HideHintText() {
    if (engine::Object* box = _hintContainer.Get()) box->SetActive(false);
}

bool TutorialUIController::TextShown() const {
    engine::Object* area = _tutorialTextArea.Get();
    return area && area->ActiveSelf();
}

bool TutorialUIController::Pulsing() const {
    return _tutorialTextEmphasizeTween && _tutorialTextEmphasizeTween->IsActive();
}

void TutorialUIController::OnDestroy() {
    // The pulse has no end of its own and could go on scaling a label that is being destroyed.
    if (_tutorialTextEmphasizeTween) _tutorialTextEmphasizeTween->Kill();
}

} // namespace varnok
