#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/mainmenu/MainMenuTabBase.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class Tweener;
namespace ui {
class Button;
class RectTransform;
class ScrollRect;
} // namespace ui
} // namespace engine

namespace varnok {

class ShopGroup;

// The shop tab: the shop's offers in groups of tiles, in one scrolled column. While it is open
// it refreshes its tiles whenever a change may alter what the player can afford.
class ShopTab : public MainMenuTabBase {
public:
    std::vector<engine::Ref<ShopGroup>> _shopGroups;
    engine::Ref<engine::ui::ScrollRect> _scrollView;
    engine::Ref<engine::ui::RectTransform> _scrolledContent;

    void Initialize() override;
    void RefreshTab();
    // Slides the content to `y` (units from its top).
    void ScrollToPosition(float y);
    // For the menu tutorial: shows the supply crates, and the button of the first crate.
    void SetShopScrollToChests();
    engine::ui::Button* GetSilverKeyUnlockedChestButton() const;

    ShopGroup* Group(int index) const;
    int RefreshCount() const { return _refreshCount; }
    bool Scrolling() const;

    std::string TypeName() const override { return "ShopTab"; }
    static ShopTab* Build(engine::Object* parent);

protected:
    void DoOnTabOpened() override;
    void DoOnTabClosed() override;
    void OnDestroy() override;

private:
    ShopGroup* FirstGroupOf(int shopGroupId) const;
    void KillScroll();

    engine::ScopedConnection _affordabilityConnection;
    std::shared_ptr<engine::Tweener> _scrollTween;
    int _refreshCount = 0;
};

} // namespace varnok
