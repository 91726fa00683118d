#pragma once

#include "data/ids/PerkId.h"
#include "data/resource/Resource.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Tweener;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class PerkElement;

// The bubble's buy button: "x{amount}" with the coin or the gem icon, enabled only while the
// player holds the cost.
class PerkBuyButton : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Image> _coinIcon;
    engine::Ref<engine::ui::Image> _gemIcon;
    engine::Ref<engine::ui::Button> _self;

    void Initialize(std::function<void()> perkBoughtCallback);
    void Toggle(bool show, const Resource& cost, const PerkId& perkId);
    void OnClicked();
    const PerkId& ShownPerk() const { return _perkId; }
    std::string TypeName() const override { return "PerkBuyButton"; }

private:
    std::function<void()> _perkBoughtCallback;
    PerkId _perkId = PerkId::Invalid;
    engine::ScopedConnection _clickConnection;
};

// The bubble over a pressed perk: its description and, while it can be bought, the buy button.
// It lives inside the perk tab (not a frame) and grows from nothing when shown.
class PerkDetailPopup : public engine::Component {
public:
    static inline engine::Event<> OpenedForTutorial;
    static inline engine::Event<> ClosedForTutorial;

    engine::Ref<engine::ui::Text> _description;
    engine::Ref<PerkBuyButton> _buyButton;
    float _toggleAnimationDuration = 0.2f;

    void Initialize(std::function<void()> onPerkBoughtCallback);
    void Show(const PerkElement& showOn, bool isUnlocked, bool buyable, const PerkId& perkId, const Resource& cost,
              const std::string& description);
    // Closes a shown bubble; a bubble already closed (or closing) stays as it is.
    void Hide();
    bool IsShown() const { return _shown; }
    std::string TypeName() const override { return "PerkDetailPopup"; }

    static PerkDetailPopup* Build(engine::Object* parent);

protected:
    void OnDestroy() override;

private:
    void Animate(float from, float to);

    std::shared_ptr<engine::Tweener> _toggleAnimationTween;
    bool _shown = false;
};

} // namespace varnok
