#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/shop/ShopItemElement.h"

#include <memory>

namespace engine {
class Tweener;
}

namespace varnok {

class PurchaseWithRewardedAdButton;

// A supply crate, opened with a key, or for a watched advertisement from its own button.
class SupplyCrateElement : public ShopItemElement {
public:
    // Raised when a crate has been opened with a key, for the menu tutorial.
    static engine::Event<> OpenedForTutorial;

    engine::Ref<PurchaseWithRewardedAdButton> _purchaseWithRewardedAdButton;
    engine::Ref<engine::ui::Image> _bottomImage;
    engine::Ref<engine::ui::Image> _backgroundImage;

    void DoOnRefreshItem() override { RefreshVisuals(); }
    bool Shining() const;
    std::string TypeName() const override { return "SupplyCrateElement"; }
    // The template "Shop/SupplyCrateElement".
    static engine::Object* Build(engine::Object* parent);

protected:
    void OnInitialize() override;
    void OnClicked() override;
    void OnEnable() override;
    void OnDisable() override { KillShine(); }
    void OnDestroy() override { KillShine(); }

private:
    void RefreshVisuals();
    void KillShine();
    std::shared_ptr<engine::Tweener> _shineTween;
};

} // namespace varnok
