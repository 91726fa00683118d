#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Tweener;
namespace ui {
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// The merge screen's mascot: it breathes, says what to do next, and answers a touch with a
// random quote.
class QuilletTheTeller : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    void SaySelectTower() { Say("Select the towers to merge!"); }
    void SayInsertIdenticalTower() { Say("Insert identical towers..."); }
    void SayTakeUpgradedTower() { Say("Awesome! Now take your upgraded tower by tapping on merge button below!"); }
    void SayItemAtMaxLevelWarningText() { Say("That tower is already on max rarity level."); }
    // A random tap quote; none at all leaves an empty line.
    void SayOnTapped();
    void Say(const std::string& message);
    void ToggleBreathingAnimation(bool isEnabled);

    void OnPointerDown(engine::ui::PointerEventData&) override { SayOnTapped(); }

    std::string Text() const;
    static QuilletTheTeller* Build(engine::Object* parent);
    std::string TypeName() const override { return "QuilletTheTeller"; }

    engine::Ref<engine::ui::RectTransform> _body;
    engine::Ref<engine::ui::Text> _tellText;
    std::vector<std::string> _onTapQuotes{"Hey! What's up?", "Anything I can help you with?", "*giggles* That tickles!"};

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tweener> _breathingAnimation;
};

} // namespace varnok
