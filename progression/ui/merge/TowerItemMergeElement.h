#pragma once

#include "data/ids/ItemId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Tweener;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// One tower card of the merge screen: in the list, as the copy that flies into a slot, and as
// the preview of the merged card.
class TowerItemMergeElement : public engine::Component {
public:
    void Initialize(uint64_t itemInstanceId);
    void SetupView();
    // A card the player does not own yet.
    void SetPreview(const ItemId& itemId, int level);
    // Finishes a flight under way at once, then flies to the screen point and takes the size.
    void MoveToMergeSlotAndScale(const glm::vec2& targetScreenPoint, const glm::vec2& targetSize, std::function<void()> onComplete);

    void SetStatusToDefault();
    void SetStatusToSelected();
    void SetStatusToDisabled();
    void SetStatusToNotInteractable();
    void ToggleCheckmark(bool isEnabled);
    void ToggleGreyOutImage(bool isEnabled);
    void ToggleInteraction(bool isEnabled);
    void SetOnClickAction(std::function<void(uint64_t)> action) { _onClickCallback = std::move(action); }

    uint64_t ItemInstanceId() const { return _itemInstanceId; }
    engine::ui::RectTransform* RectTransform() const;
    bool IsMoving() const;

    static TowerItemMergeElement* Build(engine::Object* parent);
    std::string TypeName() const override { return "TowerItemMergeElement"; }

    engine::Ref<engine::ui::Button> _self;
    engine::Ref<engine::ui::Image> _rarityFrameImage;
    engine::Ref<engine::ui::Image> _towerImage;
    engine::Ref<engine::ui::Image> _towerShadowImage;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::Object> _checkMark;
    engine::Ref<engine::Object> _greyOutImage;

protected:
    void OnDestroy() override;

private:
    void OnClicked();
    void Show(const ItemId& itemId, int level);
    void KillTweens();

    uint64_t _itemInstanceId = 0;
    std::function<void(uint64_t)> _onClickCallback;
    std::shared_ptr<engine::Tweener> _moveTween;
    std::shared_ptr<engine::Tweener> _scaleTween;
    engine::ScopedConnection _clickConnection;
};

} // namespace varnok
