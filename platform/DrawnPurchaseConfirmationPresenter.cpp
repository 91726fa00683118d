/*
 * Shows a purchase for confirmation and holds the player's answer until it is asked for.
 * ConfirmationOpened creates the sheet on first use, clears any old answer, fills in the product
 * and starts the slide. The Buy and Cancel buttons only store true or false; Answer hands that
 * over once, and the sheet stays up until ConfirmationClosed hides it. The widgets are kept and
 * reused for the next purchase.
 */
#include "platform/DrawnPurchaseConfirmationPresenter.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"

namespace platform {

namespace {
using engine::ui::Rgb;
using engine::ui::TextAnchor;
using engine::ui::Widgets;

// The store's own sheet: light, as the platform draws it, not in the game's colours.
constexpr unsigned kSheet = 0xFAFAFC;
constexpr unsigned kInk = 0x1B2430;
constexpr unsigned kMuted = 0x5F6878;
constexpr unsigned kBuy = 0x1F8F4E;
constexpr unsigned kCancel = 0xE3E6EC;
// Equal to the sheet's corner radius, so 502 of its 530 units are visible. Rows placed from the
// sheet's bottom must allow for the hidden 28: Cancel at 52 stands 24 above the screen's edge.
constexpr float kSheetBottom = -28.0f;
constexpr float kSheetHeight = 530.0f;

// A full-width row hanging from the parent's top (top true) or standing on its bottom, `y`
// from that edge, with `inset` taken off its width.
void Row(engine::ui::RectTransform* rt, bool top, float y, float height, float inset) {
    const float edge = top ? 1.0f : 0.0f;
    rt->SetAnchors({0.0f, edge}, {1.0f, edge});
    rt->SetPivot({0.5f, edge});
    rt->SetAnchoredPosition({0.0f, y});
    rt->SetSizeDelta({-inset, height});
}
} // namespace

void DrawnPurchaseConfirmationPresenter::Build() {
    if (_root) return;
    engine::ui::Canvas* canvas = Widgets::CreateCanvas("PurchaseConfirmation", nullptr, SortingOrder);
    engine::Object* root = canvas->gameObject();
    engine::Object::DontDestroyOnLoad(root);
    _root.Reset(root);
    _dim.Reset(Widgets::CreateBlocker(root, "Dim", Rgb(0x000000, 0.55f)));

    engine::ui::Image* sheet = Widgets::CreatePanel(root, "Sheet", Rgb(kSheet), 28.0f, true);
    // Its rounded lower corners lie below the screen's edge.
    Row(sheet->rectTransform(), false, kSheetBottom, kSheetHeight, 24.0f);
    engine::Object* s = sheet->gameObject();
    _sheet.Reset(sheet->rectTransform());

    auto label = [&](const char* name, const std::string& text, float size, unsigned color, bool bold, float y, float h) {
        engine::ui::Text* t = Widgets::CreateLabel(s, name, text, size, Rgb(color), bold, TextAnchor::MiddleLeft);
        Row(t->rectTransform(), true, y, h, 64.0f);
        return t;
    };
    engine::ui::Image* handle = Widgets::CreatePanel(s, "Handle", Rgb(0xC9CED8), 3.0f);
    handle->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -14.0f}, {64.0f, 6.0f});
    label("Store", "Store  \u2022  Confirm purchase", 20.0f, kMuted, true, -36.0f, 30.0f);
    _title.Reset(label("Title", "", 34.0f, kInk, true, -80.0f, 48.0f));
    _description.Reset(label("Description", "", 22.0f, kMuted, false, -132.0f, 84.0f));
    // A description can take several lines, so it starts at the top of its box instead of being
    // centred in its height.
    _description->SetAlignment(TextAnchor::UpperLeft);
    _price.Reset(label("Price", "", 40.0f, kInk, true, -212.0f, 56.0f));

    _buy.Reset(Widgets::CreateButton(s, "Buy", "Buy", {0.0f, 84.0f}));
    Row(_buy->GetComponent<engine::ui::RectTransform>(), false, 140.0f, 84.0f, 64.0f);
    if (auto* bg = dynamic_cast<engine::ui::Image*>(_buy->TargetGraphic())) bg->SetColor(Rgb(kBuy));
    // The answer has three states: true for Buy, false for Cancel, and empty while the player
    // hasn't chosen.
    _buy->Clicked.Subscribe([this] { _answer = true; });

    _cancel.Reset(Widgets::CreateButton(s, "Cancel", "Cancel", {0.0f, 72.0f}));
    Row(_cancel->GetComponent<engine::ui::RectTransform>(), false, 52.0f, 72.0f, 64.0f);
    if (auto* bg = dynamic_cast<engine::ui::Image*>(_cancel->TargetGraphic())) bg->SetColor(Rgb(kCancel));
    if (auto* text = _cancel->gameObject()->GetComponentInChildren<engine::ui::Text>()) text->SetColor(Rgb(kInk));
    _cancel->Clicked.Subscribe([this] { _answer = false; });
    root->SetActive(false);
}

void DrawnPurchaseConfirmationPresenter::ConfirmationOpened(const PurchaseConfirmationView& view) {
    Build();
    // An answer to an earlier purchase must never count for this one.
    _answer.reset();
    _title->SetText(view.title);
    _description->SetText(view.description);
    _price->SetText(view.price);
    _root->SetActive(true);
    // The sheet slides up over a dimming game, on real time: the game may be paused below.
    _dim->SetAlpha(0.0f);
    engine::ui::UITweens::Fade(*_dim, 0.55f, 0.2f)->SetUpdate(engine::TweenTime::Real);
    // Starts at -28 - 530 = -558, a full sheet height below its resting place, and rises to -28 in
    // a quarter of a second. The start has to be set on each opening because the sheet is reused
    // and still rests where the last slide ended.
    _sheet->SetAnchoredPosition({0.0f, kSheetBottom - kSheetHeight});
    engine::ui::UITweens::AnchorPos(*_sheet, {0.0f, kSheetBottom}, 0.25f)
        ->SetEase(engine::Ease::OutCubic)
        .SetUpdate(engine::TweenTime::Real);
}

// Empties the stored answer as it is read, so a single tap can't confirm twice. An empty result
// means no choice yet, which is not the same as Cancel.
std::optional<bool> DrawnPurchaseConfirmationPresenter::Answer(const PurchaseConfirmationView&) {
    auto answer = _answer;
    _answer.reset();
    return answer;
}

void DrawnPurchaseConfirmationPresenter::ConfirmationClosed() {
    if (_root) _root->SetActive(false);
    _answer.reset();
}

bool DrawnPurchaseConfirmationPresenter::Shown() const { return _root && _root->ActiveSelf(); }
void DrawnPurchaseConfirmationPresenter::PressBuy() {
    // The root is only shown after Build has run, so this test also guarantees that the button
    // exists.
    if (Shown()) _buy->Press();
}
void DrawnPurchaseConfirmationPresenter::PressCancel() {
    if (Shown()) _cancel->Press();
}

} // namespace platform
