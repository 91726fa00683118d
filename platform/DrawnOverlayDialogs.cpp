/*
 * Keeps one card on screen in step with the front entry of the open dialog list. Update compares
 * that entry's id with the one shown and calls Show or Hide only when they differ. Show reuses the
 * card and its two texts but makes new buttons for each dialog. A tap passes the dialog's id and
 * the button's index to OverlayDialogs::Choose and leaves the card alone; the card changes when a
 * later Update sees a different front entry.
 */
#include "platform/DrawnOverlayDialogs.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"
#include "platform/OverlayDialogs.h"

#include <algorithm>

namespace platform {

namespace {
using engine::ui::Rgb;
using engine::ui::TextAnchor;
using engine::ui::Widgets;

// The device's own dialog: light, as the system draws it, not in the game's colours.
constexpr unsigned kCard = 0xF4F5F8;
constexpr unsigned kInk = 0x1B2430;
constexpr unsigned kMuted = 0x4A5364;
constexpr unsigned kAccent = 0x2F6FE4;
constexpr float kCardWidth = 440.0f;
constexpr float kCardHeight = 300.0f;
constexpr float kButtonHeight = 72.0f;
} // namespace

// Each call makes a canvas and a component of its own. The card isn't created until the first
// dialog has to be shown.
DrawnOverlayDialogs* DrawnOverlayDialogs::Install() {
    engine::ui::Canvas* canvas = Widgets::CreateCanvas("ServiceDialogs", nullptr, SortingOrder);
    engine::Object* root = canvas->gameObject();
    engine::Object::DontDestroyOnLoad(root);
    return root->AddComponent<DrawnOverlayDialogs>();
}

void DrawnOverlayDialogs::Build() {
    if (_card) return;
    engine::Object* root = gameObject();
    // A clear blocker: the game stays visible, but taps go to the dialog only.
    _blocker.Reset(Widgets::CreateBlocker(root, "Blocker", Rgb(0x000000, 0.18f)));
    engine::ui::Image* card = Widgets::CreatePanel(root, "Card", Rgb(kCard), 26.0f, true);
    // In the upper half, so the screen's own progress and buttons stay in sight below it.
    card->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 110.0f}, {kCardWidth, kCardHeight});
    _card.Reset(card->rectTransform());
    engine::Object* c = card->gameObject();
    _title.Reset(Widgets::CreateLabel(c, "Title", "", 27.0f, Rgb(kInk), true));
    _title->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    _title->rectTransform()->SetPivot({0.5f, 1.0f});
    _title->rectTransform()->SetAnchoredPosition({0.0f, -26.0f});
    // The label spans the card less 48, so 440 leaves 392. It ends 96 below the card's top, the
    // message runs from 100 to 190, and the buttons begin at 204, so a change to one height
    // affects its neighbours.
    _title->rectTransform()->SetSizeDelta({-48.0f, 70.0f});
    _message.Reset(Widgets::CreateLabel(c, "Message", "", 22.0f, Rgb(kMuted), false, TextAnchor::UpperCenter));
    _message->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    _message->rectTransform()->SetPivot({0.5f, 1.0f});
    _message->rectTransform()->SetAnchoredPosition({0.0f, -100.0f});
    _message->rectTransform()->SetSizeDelta({-56.0f, 90.0f});
}

void DrawnOverlayDialogs::Show(uint64_t id) {
    const OverlayDialogs::Dialog* dialog = nullptr;
    for (const auto& d : OverlayDialogs::Open()) {
        if (d.id == id) dialog = &d;
    }
    // An id that is no longer open leaves the screen and _shownId as they were.
    if (!dialog) return;
    Build();
    // Number, captions and click handlers differ from dialog to dialog, so the old buttons go.
    // Clearing the list makes index i in it match index i of the new dialog.
    for (auto& b : _buttons) {
        if (b) engine::Object::Destroy(b->gameObject());
    }
    _buttons.clear();
    _title->SetText(dialog->title);
    _message->SetText(dialog->message);
    // The buttons share the bottom row; the first is the one the service hopes for.
    const int count = static_cast<int>(dialog->buttons.size());
    const float gap = 14.0f;
    // The card's width less 24 on either side and the gaps, shared equally: two buttons get (440 -
    // 48 - 14) / 2 = 189 each, starting at 24 and 227 and ending at 416. A dialog without buttons
    // skips the division.
    const float width = count > 0 ? (kCardWidth - 48.0f - gap * static_cast<float>(count - 1)) / static_cast<float>(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        engine::ui::Button* b = Widgets::CreateButton(_card->gameObject(), "Choice" + std::to_string(i), dialog->buttons[i],
                                                      {width, kButtonHeight});
        auto* rt = b->GetComponent<engine::ui::RectTransform>();
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetPivot({0.0f, 0.0f});
        rt->SetAnchoredPosition({24.0f + static_cast<float>(i) * (width + gap), 24.0f});
        rt->SetSizeDelta({width, kButtonHeight});
        if (auto* bg = dynamic_cast<engine::ui::Image*>(b->TargetGraphic())) bg->SetColor(Rgb(i == 0 ? kAccent : 0xDDE1E8));
        // The other buttons have a pale background and need dark text to be readable.
        if (i != 0) {
            if (auto* text = b->gameObject()->GetComponentInChildren<engine::ui::Text>()) text->SetColor(Rgb(kInk));
        }
        // Id and index are captured by value, so the tap answers the dialog this button was made
        // for, whichever one is in front by then.
        b->Clicked.Subscribe([id, i] { OverlayDialogs::Choose(id, i); });
        _buttons.emplace_back(b);
    }
    _blocker->gameObject()->SetActive(true);
    _card->gameObject()->SetActive(true);
    // Tells Update that this dialog is already drawn; otherwise its buttons would be rebuilt every
    // frame.
    _shownId = id;
}

// Keeps the card for the next dialog. The old buttons stay in the list too, and the id of 0 is
// what makes Press refuse them.
void DrawnOverlayDialogs::Hide() {
    if (_card) _card->gameObject()->SetActive(false);
    if (_blocker) _blocker->gameObject()->SetActive(false);
    _shownId = 0;
}

void DrawnOverlayDialogs::Update() {
    const auto& open = OverlayDialogs::Open();
    if (open.empty()) {
        if (_shownId != 0) Hide();
        return;
    }
    if (open.front().id != _shownId) Show(open.front().id);
}

bool DrawnOverlayDialogs::Press(int button) {
    // The range is checked before the list is indexed, and the last test covers a button that no
    // longer exists.
    if (_shownId == 0 || button < 0 || button >= static_cast<int>(_buttons.size()) || !_buttons[button]) return false;
    _buttons[button]->Press();
    return true;
}

} // namespace platform
