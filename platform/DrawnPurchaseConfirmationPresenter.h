#pragma once

#include "engine/Ref.h"
#include "platform/PurchaseConfirmationPresenter.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace platform {

// The store's confirmation sheet drawn over the game: the product, its price, Buy and Cancel.
class DrawnPurchaseConfirmationPresenter : public PurchaseConfirmationPresenter {
public:
    // Above the game's screens and the ads.
    static constexpr int SortingOrder = 1100;

    void ConfirmationOpened(const PurchaseConfirmationView& view) override;
    std::optional<bool> Answer(const PurchaseConfirmationView& view) override;
    void ConfirmationClosed() override;

    bool Shown() const;
    // As the player's taps.
    void PressBuy();
    void PressCancel();

private:
    void Build();

    engine::Ref<engine::Object> _root;
    engine::Ref<engine::ui::Image> _dim;
    engine::Ref<engine::ui::RectTransform> _sheet;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _description;
    engine::Ref<engine::ui::Text> _price;
    engine::Ref<engine::ui::Button> _buy;
    engine::Ref<engine::ui::Button> _cancel;
    std::optional<bool> _answer;
};

} // namespace platform
