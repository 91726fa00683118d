/*
 * Shows one owned tower instance, by icon, tier, level and fragment progress, with a menu that
 * slides out from behind the card. Initialize connects the buttons and must come before
 * SetupCardView, which fills the card for an instance id and can be called again for another. A
 * tap toggles the menu; once fully open it moves to a layer above the neighbouring cards, and
 * closing first brings it back under its card. Button presses raise an event for the deck or open
 * the upgrade popup, then close the menu. The card changes neither deck nor inventory itself.
 */
#include "progression/ui/inventory/OwnedTowerCard.h"

#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/TowerUpgradePopupParameters.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/inventory/InventoryLayout.h"
#include "progression/ui/inventory/TowerCardRules.h"
#include "progression/ui/widgets/ScreenPlacement.h"

#include <fmt/format.h>

namespace varnok {

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Static, so one subscription hears the menus of all cards. The arguments are the upgrade, remove
// and add buttons in that order; they are passed whether shown or hidden, so a listener has to
// check which are active.
engine::Event<Button*, Button*, Button*> OwnedTowerCard::OnMenuOpened;
engine::Event<> OwnedTowerCard::OnMenuClosed;

void OwnedTowerCard::Initialize() {
    _selfTransform.Reset(gameObject()->GetComponent<RectTransform>());
    // The resting position is read from the indicator as it stands, so this has to run before
    // SetupCardView starts the jump. Read in mid-jump, it would become a wrong home position.
    if (RectTransform* indicator = _upgradeAvailableIndicator.Get()) _upgradeAvailableIndicatorInitialPosition = indicator->AnchoredPosition();
    // Keeps a repeated Initialize from answering one press twice.
    _buttonConnections.DisconnectAll();
    if (Button* b = _infoButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnInfoButtonClicked(); }));
    if (Button* b = _selectForDeckButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnSelectForDeckButtonClicked(); }));
    if (Button* b = _removeFromDeckButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnRemoveFromDeckButtonClicked(); }));
    if (Button* b = _upgradeButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnUpgradeButtonClicked(); }));
    // The menu starts closed behind the face, and its buttons stay dead until ToggleMenu has slid
    // it out.
    ToggleButtonInteractabilities(false);
}

void OwnedTowerCard::SetupCardView(uint64_t itemInstanceId, bool isInDeck) {
    // Both fields are stored first because the two calls at the end read them.
    _itemInstanceId = itemInstanceId;
    _isInDeck = isInDeck;
    const GameConfiguration& config = *GameConfiguration::Instance();
    // The lookup runs from instance id to item id, then to the item's specification, which gives
    // the tier and the related tower, and from there to the tower's icon.
    const ItemId& itemId = PlayerDataController::Instance()->Inventory().GetItemIdOf(itemInstanceId);
    const auto& towerItem = config.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(itemId);
    _buildingId = towerItem.RelatedTower;
    const TowerSpecification& tower = config.BuildingConfiguration().GetSpecificationOfTower(_buildingId);
    if (Image* i = _iconImage.Get()) i->SetSprite(tower.Icon);
    if (Image* i = _iconShadowImage.Get()) i->SetSprite(tower.Icon);
    const ItemTierSpecification& tier = config.ItemConfiguration().GetSpecificationOfTier(towerItem.Tier);
    if (Image* i = _cardBackground.Get()) i->SetSprite(tier.FrameIcon);
    if (Image* i = _rarityBackgroundImage.Get()) i->SetColor(tier.Color);
    if (Text* t = _rarityText.Get()) t->SetText(ToString(towerItem.Tier));
    SetupButtonsForMenuOpening();
    UpdateCardView();
}

// Shows one button of each pair: Upgrade or Info, and Add to Deck or Remove. Build puts the two of
// a pair at the same spot, so showing both would stack them.
void OwnedTowerCard::SetupButtonsForMenuOpening() {
    const bool canUpgrade = TowerCardRules::CanUpgrade(_itemInstanceId);
    if (Button* b = _upgradeButton.Get()) b->gameObject()->SetActive(canUpgrade);
    if (Button* b = _infoButton.Get()) b->gameObject()->SetActive(!canUpgrade);
    if (Button* b = _selectForDeckButton.Get()) b->gameObject()->SetActive(!_isInDeck);
    if (Button* b = _removeFromDeckButton.Get()) b->gameObject()->SetActive(_isInDeck);
}

void OwnedTowerCard::UpdateCardView() {
    const PlayerInventory& inventory = PlayerDataController::Instance()->Inventory();
    const bool canUpgrade = TowerCardRules::CanUpgrade(_itemInstanceId);
    const auto [fragments, currency] = TowerCardRules::GetUpgradeRequirementsOf(_itemInstanceId);
    // No fragment requirement counts as 0 of 0, which gives the text "0/0" and a full bar.
    const int required = fragments ? fragments->Count : 0;
    const int owned = fragments ? inventory.GetItemAmount(fragments->ItemId) : 0;
    if (Text* t = _levelText.Get()) t->SetText(fmt::format("Level {0}", inventory.GetItem(_itemInstanceId).Level()));
    if (Text* t = _fragmentAmountText.Get()) t->SetText(fmt::format("{0}/{1}", owned, required));
    // A level that needs no fragments reads as a full bar, never as a division by zero.
    if (engine::ui::Slider* s = _fragmentSlider.Get()) s->SetValueWithoutNotify(required > 0 ? static_cast<float>(owned) / required : 1.0f);
    // The colour follows CanUpgrade and not the bar, so the rules decide it even when the bar is
    // full.
    if (Image* fill = _sliderFillImage.Get()) fill->SetColor(canUpgrade ? _sliderUpgradeAvailableImage : _sliderUpgradeNotAvailableImage);
    ToggleUpgradeAvailableIndicatorJumpTween(canUpgrade);
}

void OwnedTowerCard::ToggleUpgradeAvailableIndicatorJumpTween(bool isEnabled) {
    if (_upgradeAvailableIndicatorJumpTween) _upgradeAvailableIndicatorJumpTween->Kill();
    _upgradeAvailableIndicatorJumpTween.reset();
    RectTransform* indicator = _upgradeAvailableIndicator.Get();
    if (!indicator) return;
    // A killed jump stops wherever it was. The next one is relative, so without this reset the
    // indicator would start from that point and wander off with each refresh.
    indicator->SetAnchoredPosition(_upgradeAvailableIndicatorInitialPosition);
    indicator->gameObject()->SetActive(isEnabled);
    if (Image* i = _upgradeAvailabilityIndicatorImage.Get()) i->SetColor(isEnabled ? _upgradeAvailableColor : _upgradeNotAvailableColor);
    if (!isEnabled) return;
    _upgradeAvailableIndicatorJumpTween =
        engine::ui::UITweens::AnchorPos(*indicator, {0.0f, InventoryLayout::IndicatorJump}, InventoryLayout::IndicatorJumpDuration);
    // The target is an offset from the resting position, and the endless yoyo runs up and back
    // until the tween is killed.
    _upgradeAvailableIndicatorJumpTween->SetRelative().SetLoops(-1, engine::LoopType::Yoyo).SetLink(this);
}

// Run before a new slide starts, so that two tweens do not pull at the menu's position and an
// opening cut short does not later lift the menu to the layer.
void OwnedTowerCard::KillMenuTween() {
    if (_menuToggleTween) _menuToggleTween->Kill();
    _menuToggleTween.reset();
}

// The flag changes when the slide starts, not when it ends, so a tap in mid-slide turns the menu
// round. Opening slides the menu out as a child of the card and lifts it to the layer at the end;
// closing does the reverse, bringing it back first and then sliding it in. Without a menu only the
// flag changes, and neither event is raised.
void OwnedTowerCard::ToggleMenu(bool isEnabled) {
    _isMenuOpen = isEnabled;
    KillMenuTween();
    RectTransform* menu = _menu.Get();
    if (!menu) return;
    if (isEnabled) {
        _menuToggleTween = engine::ui::UITweens::AnchorPos(*menu, {menu->AnchoredPosition().x, InventoryLayout::MenuOpenY},
                                                           InventoryLayout::MenuToggleDuration);
        // The buttons come alive after the slide, when the menu has left the face. OnMenuOpened
        // comes last, so listeners get buttons that already sit in their final parent.
        _menuToggleTween->SetLink(this).OnComplete([this] {
            ToggleButtonInteractabilities(true);
            RectTransform* m = _menu.Get();
            engine::Transform* parent = transform().Parent();
            // The layer set by the owner wins; otherwise the card's grandparent is used. If there
            // is neither, the menu stays under the card and OnMenuOpened is still raised.
            engine::Transform* layer = _menuLayer ? &_menuLayer->transform() : (parent ? parent->Parent() : nullptr);
            // Above the neighbouring cards, which are drawn after this one.
            if (m && layer) {
                ReparentKeepingScreenPlace(*m, layer);
                m->transform().SetAsLastSibling();
                m->transform().SetLocalScale(glm::vec3(1.0f));
            }
            OnMenuOpened.Raise(_upgradeButton.Get(), _removeFromDeckButton.Get(), _selectForDeckButton.Get());
        });
        return;
    }
    // Must come before the tween is made: the anchored x read below is relative to the parent, and
    // MenuClosedY is meant relative to the card.
    if (menu->transform().Parent() != &transform()) ReparentKeepingScreenPlace(*menu, &transform());
    // The first child is drawn first, so the menu slides in behind the face.
    menu->transform().SetAsFirstSibling();
    _menuToggleTween = engine::ui::UITweens::AnchorPos(*menu, {menu->AnchoredPosition().x, InventoryLayout::MenuClosedY},
                                                       InventoryLayout::MenuToggleDuration);
    _menuToggleTween->SetLink(this).OnStart([this] { ToggleButtonInteractabilities(false); }).OnComplete([] { OnMenuClosed.Raise(); });
}

// Puts the menu back without a slide, for a card about to be hidden or reused. It raises no
// OnMenuClosed itself, so a listener that pairs the two events cannot count on one here.
void OwnedTowerCard::CloseMenuAtOnce() {
    _isMenuOpen = false;
    KillMenuTween();
    ToggleButtonInteractabilities(false);
    RectTransform* menu = _menu.Get();
    if (!menu) return;
    // The old screen place need not be kept, since the position is set outright below to the
    // values Build uses.
    if (menu->transform().Parent() != &transform()) menu->transform().SetParent(&transform(), false);
    menu->transform().SetAsFirstSibling();
    menu->transform().SetLocalScale(glm::vec3(1.0f));
    menu->SetAnchoredPosition({0.0f, InventoryLayout::MenuClosedY});
}

void OwnedTowerCard::ToggleButtonInteractabilities(bool interactable) {
    for (Button* b : {_infoButton.Get(), _selectForDeckButton.Get(), _removeFromDeckButton.Get(), _upgradeButton.Get()}) {
        if (b) b->SetInteractable(interactable);
    }
}

void OwnedTowerCard::OnPointerUp(engine::ui::PointerEventData& data) {
    // The end of a scroll through the cards is not a touch on this one.
    if (data.dragging) return;
    ToggleMenu(!_isMenuOpen);
}

void OwnedTowerCard::OpenUpgradePopup() {
    // The popup gets the instance id and not the card, so it does not depend on the card still
    // showing that tower. Without a UI controller nothing opens, but the callers still close the
    // menu.
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithParameters(std::make_shared<TowerUpgradePopupParameters>(_itemInstanceId));
}

void OwnedTowerCard::OnInfoButtonClicked() {
    OpenUpgradePopup();
    ToggleMenu(false);
}

void OwnedTowerCard::OnUpgradeButtonClicked() {
    OpenUpgradePopup();
    ToggleMenu(false);
}

void OwnedTowerCard::OnSelectForDeckButtonClicked() {
    // Listeners run before the menu closes and may refresh the whole tab. They must not delete
    // this card on the spot, because ToggleMenu still works on it afterwards.
    SelectForDeckButtonClicked.Raise(this);
    ToggleMenu(false);
}

void OwnedTowerCard::OnRemoveFromDeckButtonClicked() {
    // For a card in the strip this can lead to ClearElement, which has then already closed the
    // menu and hidden the card when ToggleMenu runs.
    RemoveFromDeckButtonClicked.Raise();
    ToggleMenu(false);
}

void OwnedTowerCard::OnDestroy() {
    // The tween callbacks capture this, so they must be stopped before the card is gone.
    KillMenuTween();
    if (_upgradeAvailableIndicatorJumpTween) _upgradeAvailableIndicatorJumpTween->Kill();
    _upgradeAvailableIndicatorJumpTween.reset();
    // A menu that hangs elsewhere while open goes with its card.
    if (RectTransform* menu = _menu.Get(); menu && menu->transform().Parent() != &transform()) engine::Object::Destroy(menu->gameObject());
}

namespace {

// The y is measured from the menu's top edge, negative going down. The width leaves 8 units free
// on either side.
Button* MenuButton(engine::Object* menu, const std::string& name, const std::string& label, float y, const glm::vec4& color) {
    return MenuLook::ColorButton(menu, name, label, {0.5f, 1.0f}, {0.0f, y},
                                 {InventoryLayout::MenuSize.x - 16.0f, InventoryLayout::MenuButtonHeight}, color, 20.0f);
}

} // namespace

OwnedTowerCard* OwnedTowerCard::Build(engine::Object* parent) {
    const glm::vec2 size = InventoryLayout::CardSize;
    RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "OwnedTowerCard");
    rt->SetSizeDelta(size);
    auto* le = rt->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    auto* card = rt->gameObject()->AddComponent<OwnedTowerCard>();

    // The menu comes first, so that while closed it hides behind the card's face.
    Image* menu = engine::ui::Widgets::CreatePanel(rt->gameObject(), "Menu", MenuLook::CardLightColor(), MenuLook::SmallRadius, true);
    // Anchors and pivot at the top centre make the menu's y a distance from the card's top edge,
    // which is what MenuOpenY and MenuClosedY are measured by.
    menu->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    menu->rectTransform()->SetPivot({0.5f, 1.0f});
    menu->rectTransform()->SetSizeDelta(InventoryLayout::MenuSize);
    menu->rectTransform()->SetAnchoredPosition({0.0f, InventoryLayout::MenuClosedY});
    menu->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 10.0f, {0.0f, -5.0f});
    menu->gameObject()->AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
    card->_menu.Reset(menu->rectTransform());
    // Upgrade and Info share the row at -10, the two deck buttons the row at -72;
    // SetupButtonsForMenuOpening picks one for each row.
    card->_upgradeButton.Reset(MenuButton(menu->gameObject(), "UpgradeButton", "Upgrade", -10.0f, MenuLook::GoodColor()));
    card->_infoButton.Reset(MenuButton(menu->gameObject(), "InfoButton", "Info", -10.0f, MenuLook::BlueColor()));
    card->_selectForDeckButton.Reset(MenuButton(menu->gameObject(), "SelectForDeckButton", "Add to Deck", -72.0f, MenuLook::AccentColor()));
    card->_removeFromDeckButton.Reset(MenuButton(menu->gameObject(), "RemoveFromDeckButton", "Remove", -72.0f, MenuLook::BadColor()));

    Image* face = engine::ui::Widgets::CreatePanel(rt->gameObject(), "CardBackground", glm::vec4(1.0f), MenuLook::SmallRadius);
    face->rectTransform()->Stretch();
    face->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 10.0f, {0.0f, -5.0f});
    card->_cardBackground.Reset(face);
    engine::Object* f = face->gameObject();

    Image* rarity = engine::ui::Widgets::CreatePanel(f, "RarityBackground", glm::vec4(1.0f), 10.0f);
    rarity->rectTransform()->Place({0.5f, 1.0f}, {0.0f, -6.0f}, {size.x - 12.0f, 28.0f});
    rarity->SetRaycastTarget(false);
    card->_rarityBackgroundImage.Reset(rarity);
    card->_rarityText.Reset(MenuLook::Label(rarity->gameObject(), "RarityText", "", 17.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                                            {size.x - 20.0f, 26.0f}, MenuLook::TextColor()));
    // Readable on the light tiers' bands too.
    card->_rarityText->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.85f), 2.0f);

    Image* shadow = MenuLook::Picture(f, "IconShadow", "", {0.5f, 1.0f}, {4.0f, -42.0f}, {92.0f, 92.0f});
    shadow->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f));
    card->_iconShadowImage.Reset(shadow);
    card->_iconImage.Reset(MenuLook::Picture(f, "Icon", "", {0.5f, 1.0f}, {0.0f, -38.0f}, {92.0f, 92.0f}));
    card->_levelText.Reset(MenuLook::Label(f, "LevelText", "", 20.0f, {0.5f, 0.0f}, {0.0f, 36.0f}, {size.x - 16.0f, 26.0f},
                                           MenuLook::TextColor()));

    engine::ui::Slider* slider = engine::ui::Widgets::CreateSlider(f, "FragmentSlider", 0.0f, 1.0f, 0.0f);
    slider->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 8.0f}, {size.x - 20.0f, 24.0f});
    // The slider serves as a progress bar: it runs from 0 to 1, takes no input, and its handle is
    // hidden below.
    slider->SetInteractable(false);
    // The parts are found by child name. If one is missing, _sliderFillImage stays empty and
    // UpdateCardView leaves out the colouring.
    if (engine::Object* track = slider->gameObject()->FindChild("Background")) {
        track->GetComponent<RectTransform>()->SetSizeDelta({0.0f, 24.0f});
        if (engine::Object* fill = track->FindChild("Fill")) card->_sliderFillImage.Reset(fill->GetComponent<Image>());
    }
    if (engine::Object* handle = slider->gameObject()->FindChild("Handle")) handle->SetActive(false);
    card->_fragmentSlider.Reset(slider);
    card->_fragmentAmountText.Reset(MenuLook::Label(slider->gameObject(), "FragmentAmountText", "", 16.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                    {size.x - 24.0f, 24.0f}, MenuLook::TextColor()));
    card->_fragmentAmountText->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), 1.5f);

    // A corner radius of half the size makes the panel a circle. It is placed 8 units right of and
    // 10 above the card's top right corner, so it overhangs the edge.
    Image* indicator = engine::ui::Widgets::CreatePanel(f, "UpgradeAvailableIndicator", glm::vec4(1.0f), InventoryLayout::IndicatorSize * 0.5f, true);
    indicator->rectTransform()->Place({1.0f, 1.0f}, {8.0f, 10.0f}, glm::vec2(InventoryLayout::IndicatorSize));
    // Lets a touch on the indicator through to the card beneath it.
    indicator->SetRaycastTarget(false);
    Image* arrow = engine::ui::Widgets::CreatePanel(indicator->gameObject(), "Arrow", MenuLook::TextColor(), 0.0f);
    arrow->rectTransform()->Stretch();
    arrow->SetIcon("\xE2\x96\xB2", 0.55f); // ▲
    arrow->SetRaycastTarget(false);
    // Both references point to the same object: the transform is moved by the jump, the image
    // takes the colour.
    card->_upgradeAvailableIndicator.Reset(indicator->rectTransform());
    card->_upgradeAvailabilityIndicatorImage.Reset(indicator);
    return card;
}

} // namespace varnok
