/*
 * Builds and animates one tab button. A press or a call from the tab bar goes through
 * SelectButton, which raises Selected and then starts a tween that widens the button, grows the
 * icon and unfolds the name. The tab bar calls ToggleSelectedStatus with false on the button it
 * leaves. Initialize has to run after the parts are wired, because it measures the icon and name
 * sizes that the tween scales from.
 */
#include "progression/ui/mainmenu/MainMenuTabButton.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

namespace {

// Where the layout keeps the parts, found again by name when the component is added.
constexpr const char* kBackground = "Background";
constexpr const char* kIcon = "Icon";
constexpr const char* kName = "Name";

} // namespace

void MainMenuTabButton::Initialize() {
    if (engine::ui::Button* b = _selfButton.Get()) _pressConnection = b->Clicked.Subscribe([this] { SelectButton(); });
    // Both sizes are read before the name is flattened to zero height below. The tween works from
    // these stored sizes, so repeated selections do not add up.
    if (_icon) _iconBaseSize = _icon->rectTransform()->SizeDelta();
    if (_nameText) _nameTextBaseSize = _nameText->rectTransform()->SizeDelta();
    // Every button starts deselected: narrow, icon only.
    if (_selfLayoutElement) _selfLayoutElement->preferredWidth = 45.0f;
    if (_nameText) {
        _nameText->rectTransform()->SetSizeDelta({_nameTextBaseSize.x, 0.0f});
        _nameText->SetEnabled(false);
    }
    ShowBackground(false);
}

// Swaps the sprite at once, with no blend. Until the configuration is loaded the background keeps
// the sprite it has.
void MainMenuTabButton::ShowBackground(bool selected) {
    engine::ui::Image* bg = _backgroundImage.Get();
    const GameConfiguration* config = GameConfiguration::Instance();
    if (!bg || !config || !config->IsLoaded()) return;
    const UiContentConfiguration& content = config->UiContentConfiguration();
    bg->SetSprite(selected ? content.MainMenuTabButtonSelectedBackgroundImage : content.MainMenuTabButtonDeselectedBackgroundImage);
}

// The order matters when the selected button is pressed again: the tab bar's handler first
// deselects it as the current button, and the second call then selects it. The other way round it
// would end up deselected.
void MainMenuTabButton::SelectButton() {
    Selected.Raise(this);
    ToggleSelectedStatus(true);
}

void MainMenuTabButton::ToggleSelectedStatus(bool isEnabled) {
    if (_toggleSelectionTween) _toggleSelectionTween->Kill();
    // The blend restarts from its far end, even when it interrupts another one. The value is
    // shared because the tween's callbacks go on using it after this method has returned.
    auto value = std::make_shared<float>(isEnabled ? 0.0f : 1.0f);
    engine::Ref<MainMenuTabButton> self(this);
    auto apply = [self, value] {
        MainMenuTabButton* b = self.Get();
        if (!b) return;
        const float v = *value;
        // The width runs from 45 at v = 0 through 67.5 at 0.5 to 90 at 1. Over the same range an
        // icon 40 high grows to 60, and the name appears once v passes about 0.38, where 37 * v
        // reaches 14.
        if (b->_selfLayoutElement) b->_selfLayoutElement->preferredWidth = (v + 1.0f) * 45.0f;
        if (engine::ui::Text* name = b->_nameText.Get()) {
            name->rectTransform()->SetSizeDelta({_nameTextBaseSize.x, v * 37.0f});
            // Best fit stops at its smallest size, which would spill out of a box this low.
            name->SetEnabled(v * 37.0f >= MinimumNameHeight);
        }
        if (b->_icon) b->_icon->rectTransform()->SetSizeDelta({_iconBaseSize.x, (v * 0.5f + 1.0f) * _iconBaseSize.y});
    };
    // Puts the starting state on screen now instead of at the tween's first update.
    apply();
    _toggleSelectionTween = engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, isEnabled ? 1.0f : 0.0f,
                                               SelectionDuration);
    _toggleSelectionTween->SetEase(engine::Ease::OutQuad).SetLink(gameObject()).OnUpdate(apply);
    ShowBackground(isEnabled);
}

void MainMenuTabButton::OnDestroy() {
    if (_toggleSelectionTween) _toggleSelectionTween->Kill();
    _toggleSelectionTween.reset();
}

engine::Object* MainMenuTabButton::BuildLayout(engine::Object* parent, const std::string& name, const std::string& label,
                                               const std::string& glyph) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, name);
    auto* le = rt->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = 45.0f;
    le->flexibleWidth = 1.0f;
    engine::ui::Image* bg = engine::ui::Widgets::CreatePanel(rt->gameObject(), kBackground, glm::vec4(1.0f), 0.0f);
    bg->rectTransform()->Stretch(3.0f, 6.0f, 3.0f, 6.0f);
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(bg);
    engine::ui::Image* icon = engine::ui::Widgets::CreatePanel(rt->gameObject(), kIcon, MenuLook::TextColor(), 0.0f);
    icon->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -14.0f}, {56.0f, 40.0f});
    icon->SetIcon(glyph, 0.95f);
    icon->SetRaycastTarget(false);
    engine::ui::Text* text = MenuLook::Label(rt->gameObject(), kName, label, 20.0f, {0.5f, 0.0f}, {0.0f, 10.0f}, {110.0f, 37.0f},
                                             MenuLook::BackdropColor());
    (void)text;
    return rt->gameObject();
}

// Finds the parts by the names BuildLayout gave them, so both must use the same constants. A part
// that is not found leaves its reference unset, and the other methods skip it.
void MainMenuTabButton::Wire(engine::Object* root) {
    _selfButton.Reset(root->GetComponent<engine::ui::Button>());
    _selfLayoutElement.Reset(root->GetComponent<engine::ui::LayoutElement>());
    if (engine::Object* o = root->FindChild(kBackground)) _backgroundImage.Reset(o->GetComponent<engine::ui::Image>());
    if (engine::Object* o = root->FindChild(kIcon)) _icon.Reset(o->GetComponent<engine::ui::Image>());
    if (engine::Object* o = root->FindChild(kName)) _nameText.Reset(o->GetComponent<engine::ui::Text>());
}

} // namespace varnok
