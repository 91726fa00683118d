#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <optional>
#include <string>

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace varnok {

// The reward and price tile of the menus: a background, the reward's picture, "x{amount}" and a
// small info line (a fragment's "Fragment", a key's "Key").
class ItemIndicator : public engine::Component {
public:
    // The corners of the tile's background card, a share of its size (as the card is drawn).
    static constexpr float BackgroundCornerShare = 0.18f;

    void SetView(const std::string& rewardIcon, int rewardAmount, const std::string& backgroundImage,
                 const std::optional<std::string>& infoText);
    void Toggle(bool isEnabled);
    void SetSize(float newSize);

    // The tile every screen instantiates, `size` units square.
    static ItemIndicator* Build(engine::Object* parent, float size = 110.0f);

    std::string TypeName() const override { return "ItemIndicator"; }

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Image> _rewardIcon;
    engine::Ref<engine::ui::Text> _rewardAmountText;
    engine::Ref<engine::ui::Text> _infoText;
    engine::Ref<engine::ui::Image> _backgroundImage;
};

} // namespace varnok
