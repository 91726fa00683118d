#include "progression/ui/mainmenu/PlaceholderTab.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

PlaceholderTab* PlaceholderTab::Build(engine::Object* parent, const std::string& name, const std::string& title) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, name);
    rt->Stretch();
    engine::ui::Image* card = MenuLook::CardPanel(rt->gameObject(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 260.0f},
                                                  MenuLook::CardColor());
    MenuLook::Label(card->gameObject(), "Title", title, 40.0f, {0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 60.0f}, MenuLook::AccentColor());
    MenuLook::Label(card->gameObject(), "Body", "Opens in a coming update.", 26.0f, {0.5f, 0.5f}, {0.0f, -30.0f}, {400.0f, 80.0f},
                    MenuLook::MutedColor());
    // The component sits on the outer rect, not on the card, so switching the tab's object hides
    // the card with it. The window is still visible here, until Initialize hides it.
    return rt->gameObject()->AddComponent<PlaceholderTab>();
}

} // namespace varnok
