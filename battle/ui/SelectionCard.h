#pragma once

#include "data/config/cards/CardType.h"
#include "data/config/items/ItemTier.h"
#include "data/ids/CardId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
class Tweener;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// One offered card of the battle's card row: its picture, background and description. A tap
// is taken while the card is Interactable, which it becomes when it starts opening (the
// tutorial clears it on cards it wants left alone).
class SelectionCard : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static inline engine::Event<const varnok::CardId&, varnok::CardType> OnSelected;
    static constexpr float CardOpenCloseTime() { return 0.5f; }
    static constexpr float CloseDuration = 0.25f;

    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Image> _backgroundImage;
    bool Interactable = false;

    const varnok::CardId& CardId() const { return _cardId; }
    void SetCardId(const varnok::CardId& id) { _cardId = id; }
    varnok::CardType CardType() const { return _cardType; }

    void Initialize();
    void SetupCardData(const varnok::CardId& id);
    void OpenCard();
    void CloseCard();
    void SetupBackground(const std::string& sprite);
    // The configured description with every backslash-n pair made a line break.
    const std::string& BuildEnvironmentText(const std::string& description);

    void OnPointerDown(engine::ui::PointerEventData& data) override;

protected:
    virtual void DoOnSetup(const varnok::CardId& id) {}
    void OnDestroy() override;

private:
    varnok::CardId _cardId;
    varnok::CardType _cardType = varnok::CardType::Build;
    std::shared_ptr<engine::Tweener> _toggleAnimationTween;
    std::string _descriptionBuilder;
};

// A tower or path card: a tower shows its tier in the tier's colour on the tier's background.
class BuildingSelectionCard : public SelectionCard {
public:
    engine::Ref<engine::ui::Text> _cardTierText;
    // The tier of a tower card in the running battle's deck.
    std::function<ItemTier(const varnok::CardId&)> TierOfCard;

    std::string TypeName() const override { return "BuildingSelectionCard"; }

protected:
    void DoOnSetup(const varnok::CardId& id) override;
};

class BoostSelectionCard : public SelectionCard {
public:
    std::string TypeName() const override { return "BoostSelectionCard"; }

protected:
    void DoOnSetup(const varnok::CardId& id) override;
};

} // namespace varnok
