#pragma once

#include "engine/Ref.h"
#include "progression/ui/shop/ShopItemElement.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

namespace engine::ui {
class CanvasGroup;
}

namespace varnok {

class IAPCostElement;
class PurchasableWithIAPItem;

// A chapter pack bought once in the store, shown by the pack viewer one at a time. It is
// offered only once its chapter has been reached.
class ChapterPackElement : public ShopItemElement {
public:
    engine::Ref<IAPCostElement> _iapCost;
    engine::Ref<engine::ui::CanvasGroup> _fadeGroup;
    engine::Ref<engine::Object> _contentParent;
    engine::Ref<engine::ui::Image> _backgroundImage;

    void DoOnRefreshItem() override;
    // Shown only when its chapter is unlocked.
    void DoUnlockCheck();
    bool IsAlreadyPurchased() const;
    bool IsUnlocked() const;
    // The whole tile's alpha; a tile that cannot be seen takes no touches.
    void SetAlpha(float alpha);
    float Alpha() const;
    size_t ContentTileCount() const { return _contents.Count(); }
    std::string TypeName() const override { return "ChapterPackElement"; }
    // The template "Shop/ChapterPackElement".
    static engine::Object* Build(engine::Object* parent);

protected:
    void OnInitialize() override;
    void OnClicked() override;

private:
    const PurchasableWithIAPItem& IapSpecs() const;
    ItemIndicatorSet _contents;
};

} // namespace varnok
