#pragma once

#include "data/ids/BuildingId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Tweener;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// One owned tower card of the inventory, in the reserve or in a deck place: its tower, tier,
// level and fragments towards the next level, and a bouncing arrow while it can be upgraded.
// A touch released on it opens or closes its small menu of upgrade (or details) and add to or
// remove from the deck.
class OwnedTowerCard : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    // The upgrade, remove-from-deck and add-to-deck buttons, once the menu has opened (the
    // menu tutorial points at them).
    static engine::Event<engine::ui::Button*, engine::ui::Button*, engine::ui::Button*> OnMenuOpened;
    static engine::Event<> OnMenuClosed;

    engine::Event<OwnedTowerCard*> SelectForDeckButtonClicked;
    engine::Event<> RemoveFromDeckButtonClicked;

    void Initialize();
    void SetupCardView(uint64_t itemInstanceId, bool isInDeck);
    void UpdateCardView();
    void SetupButtonsForMenuOpening();
    void ToggleMenu(bool isEnabled);
    // Back to closed at once, without the animation or its events (a card returning to its pool).
    void CloseMenuAtOnce();
    void ToggleUpgradeAvailableIndicatorJumpTween(bool isEnabled);

    // Takes the press, so that its release comes here.
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    const varnok::BuildingId& BuildingId() const { return _buildingId; }
    uint64_t ItemInstanceId() const { return _itemInstanceId; }
    bool IsInDeck() const { return _isInDeck; }
    bool IsMenuOpen() const { return _isMenuOpen; }

    static OwnedTowerCard* Build(engine::Object* parent);
    std::string TypeName() const override { return "OwnedTowerCard"; }

    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _fragmentAmountText;
    engine::Ref<engine::ui::Text> _rarityText;
    engine::Ref<engine::ui::Image> _rarityBackgroundImage;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Image> _cardBackground;
    engine::Ref<engine::ui::Image> _iconShadowImage;
    engine::Ref<engine::ui::Image> _sliderFillImage;
    engine::Ref<engine::ui::Image> _upgradeAvailabilityIndicatorImage;
    engine::Ref<engine::ui::Slider> _fragmentSlider;
    engine::Ref<engine::ui::RectTransform> _upgradeAvailableIndicator;
    engine::Ref<engine::ui::RectTransform> _menu;
    engine::Ref<engine::ui::Button> _infoButton;
    engine::Ref<engine::ui::Button> _selectForDeckButton;
    engine::Ref<engine::ui::Button> _removeFromDeckButton;
    engine::Ref<engine::ui::Button> _upgradeButton;
    // Where the open menu hangs so that it draws above every neighbour; without one, the
    // card's parent's parent.
    engine::Ref<engine::Object> _menuLayer;
    // Our sliders are drawn, not textured: the fill takes one of two colours.
    glm::vec4 _sliderUpgradeAvailableImage{0.24f, 0.75f, 0.35f, 1.0f};
    glm::vec4 _sliderUpgradeNotAvailableImage{0.22f, 0.52f, 0.92f, 1.0f};
    glm::vec4 _upgradeAvailableColor{0.24f, 0.75f, 0.35f, 1.0f};
    glm::vec4 _upgradeNotAvailableColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void OnDestroy() override;

private:
    void ToggleButtonInteractabilities(bool interactable);
    void OnInfoButtonClicked();
    void OnUpgradeButtonClicked();
    void OnSelectForDeckButtonClicked();
    void OnRemoveFromDeckButtonClicked();
    void OpenUpgradePopup();
    void KillMenuTween();

    varnok::BuildingId _buildingId;
    uint64_t _itemInstanceId = 0;
    bool _isInDeck = false;
    bool _isMenuOpen = false;
    glm::vec2 _upgradeAvailableIndicatorInitialPosition{0.0f};
    engine::Ref<engine::ui::RectTransform> _selfTransform;
    std::shared_ptr<engine::Tweener> _upgradeAvailableIndicatorJumpTween;
    std::shared_ptr<engine::Tweener> _menuToggleTween;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
