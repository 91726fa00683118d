/*
 * Builds a two-screen UI in code and hands it out as registry entries. Each Build function creates
 * its root widget, attaches the frame component to that root, sets the component's animation
 * fields, fills in the children and returns the root object. The two frames hold no pointers to
 * each other: the panel's button asks the UI controller for the popup by name, so the name in that
 * call and the one in the registry entry must agree. The button members are public, so code
 * holding a frame can reach its button without searching the tree.
 */
#pragma once

// A demo panel with a button, and a popup that the button opens: the smallest screen of the
// game's kind, for the screen tests.

#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "core/ui/TvkUiScaleDownOnClickAnimation.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

namespace demo {

using engine::ui::Widgets;

class DemoPanel : public varnok::TvkPanelBase {
public:
    std::string ContextKey() const override { return "DemoPanel"; }
    engine::ui::Button* openButton = nullptr;

    static engine::Object* Build(engine::Object* parent) {
        const auto& theme = engine::ui::UITheme::Current();
        engine::ui::Image* bg = Widgets::CreateBlocker(parent, "DemoPanel", engine::ui::Rgb(0x2B6CB0));
        auto* panel = bg->gameObject()->AddComponent<DemoPanel>();
        panel->OpeningAnimationType = varnok::UITweenAnimations::AnimationTypes::SlideBottom;
        panel->openingEaseType = engine::Ease::OutCubic;
        panel->openingAnimationDuration = 0.3f;
        engine::ui::Image* card = Widgets::CreatePanel(bg->gameObject(), "Card", theme.panel, theme.panelRadius, true);
        card->rectTransform()->Place({0.5f, 0.5f}, {0, 40}, {460, 560});
        engine::ui::Text* title = Widgets::CreateLabel(card->gameObject(), "Title", "Varnok", 56, theme.text, true);
        title->rectTransform()->Place({0.5f, 1.0f}, {0, -40}, {400, 80});
        title->SetShadow(true);
        engine::ui::Text* body = Widgets::CreateLabel(card->gameObject(), "Body",
                                                      "Hold the path. Every wave is harder than the last.", 28,
                                                      theme.mutedText);
        body->rectTransform()->Place({0.5f, 1.0f}, {0, -150}, {380, 120});
        panel->openButton = Widgets::CreateButton(card->gameObject(), "OpenButton", "Claim reward", {320, 96});
        // The size is given twice, once on creation and once here with the position, so a change
        // to one has to be made to the other too.
        panel->openButton->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.0f}, {0, 50}, {320, 96});
        panel->openButton->gameObject()->AddComponent<varnok::TvkUiScaleDownOnClickAnimation>();
        // The controller is looked up when the click happens, not when the panel is built, so
        // Build needs no controller and a click without one does nothing.
        panel->openButton->Clicked.Subscribe([] {
            if (auto* ui = varnok::TvkUIController::Instance()) ui->OpenPopupWithName("DemoPopup");
        });
        return bg->gameObject();
    }
};

class DemoPopup : public varnok::TvkPopupBase {
public:
    std::string ContextKey() const override { return "DemoPopup"; }
    engine::ui::Button* collectButton = nullptr;

    static engine::Object* Build(engine::Object* parent) {
        engine::ui::Image* box = Widgets::CreatePanel(parent, "DemoPopup", engine::ui::Rgb(0xFFF4DC), 32, true);
        box->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {420, 440});
        auto* popup = box->gameObject()->AddComponent<DemoPopup>();
        popup->OpeningAnimationType = popup->ClosingAnimationType = varnok::UITweenAnimations::AnimationTypes::ShrinkToCenter;
        popup->openingEaseType = engine::Ease::OutBack;
        popup->closingEaseType = engine::Ease::InBack;
        engine::ui::Text* title = Widgets::CreateLabel(box->gameObject(), "Title", "Reward!", 44, engine::ui::Rgb(0x8A4B08), true);
        title->rectTransform()->Place({0.5f, 1.0f}, {0, -36}, {360, 64});
        engine::ui::Text* body = Widgets::CreateLabel(box->gameObject(), "Body",
                                                      "You earned <color=#D97706><b>250 coins</b></color> for today.", 30,
                                                      engine::ui::Rgb(0x3B2A1A));
        // The top offsets stack by height: the title takes 36 + 64 = 100, the coin starts at 116
        // and ends at 180, and this text starts at 196, which leaves gaps of 16. Changing one
        // height means moving what is below it.
        body->rectTransform()->Place({0.5f, 1.0f}, {0, -196}, {360, 90});
        // A corner radius of 32 is half of the 64 by 64 size set below, which turns the square
        // panel into a disc.
        engine::ui::Image* coin = Widgets::CreatePanel(box->gameObject(), "Coin", engine::ui::Rgb(0xF6C343), 32, true);
        coin->rectTransform()->Place({0.5f, 1.0f}, {0, -116}, {64, 64});
        coin->SetOutline(engine::ui::Rgb(0xC98A0B), 4);
        popup->collectButton = Widgets::CreateButton(box->gameObject(), "CollectButton", "Collect", {240, 88});
        popup->collectButton->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.0f}, {0, 30}, {240, 88});
        // The lambda keeps a plain pointer to the popup. The button is a child of the object that
        // carries the popup component, so both belong to one tree.
        popup->collectButton->Clicked.Subscribe([popup] { popup->Close(); });
        return box->gameObject();
    }
};

// Inline because the function is defined in a header that several test sources may include.
inline std::vector<varnok::TvkFrameRegistry::Entry> Frames() {
    using Kind = varnok::TvkFrameRegistry::Kind;
    std::vector<varnok::TvkFrameRegistry::Entry> entries = {
        {"DemoPopup", Kind::Popup, 10, &DemoPopup::Build},
        {"DemoPanel", Kind::Panel, 10, &DemoPanel::Build},
    };
    // Both entries carry the same number, 10, and the popup is written first, so the order callers
    // get is the one Sort decides, not the one written above.
    varnok::TvkFrameRegistry::Sort(entries);
    return entries;
}

} // namespace demo
