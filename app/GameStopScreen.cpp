/*
 * Puts up a canvas that covers everything else and leaves one way out: a button that quits the
 * application. Show builds the tree from the outside in, canvas root, backdrop, centred card, and
 * then the card's badge, title, message and button. The two text blocks go through Label, which
 * pins them to the card's top edge. Nothing built here is kept, so the screen has no way to be
 * updated or taken down.
 */
#include "app/GameStopScreen.h"

#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace varnok {

namespace {
using engine::ui::Rgb;
using engine::ui::TextAnchor;
using engine::ui::Widgets;

// Above the game's screens and the service dialogs.
constexpr int kSortingOrder = 5000;

// Stretches the label across its parent and hangs it top units below the parent's upper edge. The
// negative width is an inset: on the 480-wide card the text gets 480 - 60 = 420, 30 free on either
// side.
engine::ui::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, unsigned color,
                        bool bold, TextAnchor anchor, float top, float height) {
    engine::ui::Text* label = Widgets::CreateLabel(parent, name, text, size, Rgb(color), bold, anchor);
    label->SetRichText(false); // paths and error texts are shown as they are
    auto* rt = label->rectTransform();
    rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetAnchoredPosition({0.0f, -top});
    rt->SetSizeDelta({-60.0f, height});
    return label;
}
} // namespace

void GameStopScreen::Show(const std::string& message) {
    engine::ui::Canvas* canvas = Widgets::CreateCanvas(ObjectName, nullptr, kSortingOrder);
    engine::Object* root = canvas->gameObject();
    // Keeps the screen alive if a scene load follows the failure.
    engine::Object::DontDestroyOnLoad(root);
    Widgets::CreateBlocker(root, "Backdrop", Rgb(0x121A2B));

    engine::ui::Image* card = Widgets::CreatePanel(root, "Card", Rgb(0x1F2A40), 28.0f, true);
    card->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 20.0f}, {480.0f, 640.0f});
    engine::Object* c = card->gameObject();

    engine::ui::Image* badge = Widgets::CreatePanel(c, "Badge", Rgb(0xE0524A), 44.0f);
    auto* badgeRect = badge->rectTransform();
    badgeRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    badgeRect->SetPivot({0.5f, 1.0f});
    badgeRect->SetAnchoredPosition({0.0f, -36.0f});
    badgeRect->SetSizeDelta({88.0f, 88.0f});
    Widgets::CreateLabel(badge->gameObject(), "Mark", "!", 56.0f, Rgb(0xFFFFFF), true);

    Label(c, "Title", Title, 31.0f, 0xFFFFFF, true, TextAnchor::MiddleCenter, 140.0f, 60.0f);
    // The block spans 214 to 514 from the card's top. The button's upper edge lies at 640 - 36 -
    // 88 = 516, so a taller message box would run into it.
    engine::ui::Text* text = Label(c, "Message", message, 21.0f, 0xD5DCEA, false, TextAnchor::UpperCenter, 214.0f, 300.0f);
    // A long message shrinks from 21 towards 13 to fit the fixed box.
    text->SetBestFit(true, 13.0f);

    engine::ui::Button* close = Widgets::CreateButton(c, "Close", CloseLabel, {260.0f, 88.0f});
    auto* closeRect = close->GetComponent<engine::ui::RectTransform>();
    closeRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    closeRect->SetPivot({0.5f, 0.0f});
    closeRect->SetAnchoredPosition({0.0f, 36.0f});
    close->Clicked.Subscribe([] { engine::Application::Get().Quit(); });
}

} // namespace varnok
