/*
 * Builds the framed perk buttons of the perk tab and the links between them, and switches both
 * from dim to lit. The tint of an image is the only record of the unlocked state here: SetUnlocked
 * writes the full-colour tint and IsUnlocked compares against it. Build creates an element dim,
 * with its hint off and no perk; Initialize then gives it its perk, picture and click callback,
 * and AddConnectors the links that light up with it. Nothing here dims a lit piece again.
 */
#include "progression/ui/perks/PerkElement.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/perks/PerksLayout.h"
#include "progression/ui/widgets/UpgradeIndicator.h"

namespace varnok {

namespace {

// Owned pieces show their own colours; the rest are greyed and see-through.
const glm::vec4 LockedTint{0.45f, 0.47f, 0.55f, 0.55f};
const glm::vec4 UnlockedTint{1.0f, 1.0f, 1.0f, 1.0f};

// An exact colour comparison, so an image tinted with anything but UnlockedTint, even a slightly
// different alpha, reads as locked. A missing image reads as locked too.
bool IsLit(const engine::Ref<engine::ui::Image>& image) { return image && image->Color() == UnlockedTint; }
void Light(const engine::Ref<engine::ui::Image>& image) {
    if (image) image->SetColor(UnlockedTint);
}

} // namespace

void ConnectorElement::SetUnlocked() { Light(_selfImage); }
bool ConnectorElement::IsUnlocked() const { return IsLit(_selfImage); }

ConnectorElement* ConnectorElement::Build(engine::Object* parent, bool isRightColumn) {
    const glm::vec2 size = isRightColumn ? PerksLayout::RightConnectorSize : PerksLayout::LeftConnectorSize;
    engine::ui::Image* image = engine::ui::Widgets::CreatePanel(parent, "Connector", LockedTint, size.x * 0.5f);
    image->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 0.0f}, size);
    // PerksTab stacks pieces by the distance between their centres, so the pivot has to be the
    // middle of the link.
    image->rectTransform()->SetPivot({0.5f, 0.5f});
    image->SetSprite(isRightColumn ? "Icons/Backgrounds/Gem" : "Icons/Backgrounds/Coin");
    image->SetRaycastTarget(false);
    auto* connector = image->gameObject()->AddComponent<ConnectorElement>();
    connector->_selfImage.Reset(image);
    return connector;
}

void PerkElement::Initialize(const varnok::PerkId& id, const std::string& picture, std::function<void(PerkElement*)> onClickCallback) {
    PerkId = id;
    if (_perkImage) _perkImage->SetSprite(picture);
    gameObject()->SetName("Perk " + id.ToString());
    // The old subscription goes first, so an element initialized again reports a press once, to
    // the newest callback.
    _clickConnection.Disconnect();
    if (engine::ui::Button* button = _selfButton.Get()) {
        _clickConnection = button->Clicked.Subscribe([this, callback = std::move(onClickCallback)] {
            if (callback) callback(this);
        });
    }
}

// Adds to the links already held and leaves their tint alone; links added to a lit element stay
// dim until SetUnlocked runs again.
void PerkElement::AddConnectors(std::span<ConnectorElement* const> connectors) {
    for (ConnectorElement* c : connectors) _connectors.emplace_back(c);
}

void PerkElement::SetUnlocked() {
    Light(_perkImage);
    Light(_selfImage);
    for (const auto& c : _connectors) {
        if (c) c->SetUnlocked();
    }
}

bool PerkElement::IsUnlocked() const { return IsLit(_selfImage); }

void PerkElement::ToggleUpgradeHint(bool isEnabled) {
    if (!_upgradeHint) return;
    engine::Object* hint = _upgradeHint->gameObject();
    // Switching a shown hint on again would restart its bob.
    if (hint->ActiveSelf() != isEnabled) hint->SetActive(isEnabled);
}

// T must derive from PerkElement, as its image, button and hint references are filled in here. The
// frame serves both as the button's graphic and as the image whose tint holds the unlocked state,
// so recolouring it for another purpose would change what IsUnlocked returns.
template <class T>
T* PerkElement::BuildElement(engine::Object* parent, const std::string& frameSprite) {
    const glm::vec2 size = PerksLayout::ElementSize;
    engine::ui::Image* frame = engine::ui::Widgets::CreatePanel(parent, "Perk", LockedTint, MenuLook::Radius, true);
    frame->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 0.0f}, size);
    frame->rectTransform()->SetPivot({0.5f, 0.5f});
    frame->SetSprite(frameSprite);
    frame->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 10.0f, {0.0f, -5.0f});
    auto* button = frame->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(frame);
    // Two thirds of the frame, about 74 of its 112 units; the sprite comes later, from Initialize.
    engine::ui::Image* picture = MenuLook::Picture(frame->gameObject(), "PerkImage", "", {0.5f, 0.5f}, {0.0f, 0.0f}, size * 0.66f);
    picture->SetColor(LockedTint);
    UpgradeIndicator* hint = UpgradeIndicator::Build(frame->gameObject(), PerksLayout::HintSize);
    hint->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({1.0f, 1.0f}, {-6.0f, -6.0f},
                                                                         glm::vec2(PerksLayout::HintSize));
    // Off until ToggleUpgradeHint finds the perk can be bought.
    hint->gameObject()->SetActive(false);
    auto* element = frame->gameObject()->AddComponent<T>();
    element->_selfImage.Reset(frame);
    element->_perkImage.Reset(picture);
    element->_selfButton.Reset(button);
    element->_upgradeHint.Reset(hint);
    return element;
}

CoinElement* CoinElement::Build(engine::Object* parent) { return BuildElement<CoinElement>(parent, "Icons/Backgrounds/Coin"); }
GemElement* GemElement::Build(engine::Object* parent) { return BuildElement<GemElement>(parent, "Icons/Backgrounds/Gem"); }

} // namespace varnok
