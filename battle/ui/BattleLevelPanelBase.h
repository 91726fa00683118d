#pragma once

#include "battle/ui/UseSkillElement.h"
#include "core/ui/TvkPanelBase.h"
#include "data/ids/BuildingId.h"
#include "data/ids/CardId.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class BuildUiElement;
class CardSelectionElement;
class CoinIndicatorElement;
class GameSpeedChangeButton;
class GemIndicatorElement;
class UseSkillOrderCommandElement;
class VarnokLevelBehaviour;

// What the campaign and the daily-challenge battle panels share: the card view and the battle
// view, the card row, the build buttons, the coin and gem counters, the speed, pause and
// back-to-base buttons, and their answers to the building manager, the coins and the chosen
// cards. Each panel adds its own top bar and its level's events.
class BattleLevelPanelBase : public TvkPanelBase {
public:
    // The row of controls along the screen's bottom, the skill buttons and the way back to the
    // base, in UI units from the bottom: its foot, and the top of its tallest buttons. The
    // battle's camera keeps the base's square above it.
    static constexpr float BottomControlsBottom = 104.0f;
    static constexpr float BottomControlsTop = BottomControlsBottom + UseSkillElement::ButtonSize;

    engine::Ref<engine::Object> _cardSelectionStageView;
    engine::Ref<engine::Object> _battleStageView;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<varnok::BuildUiElement> _buildUiElement;
    engine::Ref<CardSelectionElement> _cardSelectionElement;
    engine::Ref<CoinIndicatorElement> _coinIndicatorElement;
    engine::Ref<GemIndicatorElement> _gemIndicatorElement;
    engine::Ref<engine::ui::Button> _returnToBaseButton;
    engine::Ref<engine::ui::Button> _pauseButton;
    engine::Ref<GameSpeedChangeButton> _gameSpeedChangeButton;
    engine::Ref<UseSkillOrderCommandElement> _useSkillOrderCommandElement;

    varnok::BuildUiElement* BuildUiElement() const { return _buildUiElement.Get(); }

    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;

protected:
    // The stat boost's sound (the campaign's tower-upgrade sound; the daily challenge has none).
    virtual bool PlaysBoostSound() const = 0;
    // The level's own subscriptions; false when the running level is not of this panel's kind.
    virtual bool SubscribeToLevel(VarnokLevelBehaviour* level) = 0;
    virtual void UnsubscribeFromLevel() = 0;
    virtual void CompleteCardSelectionStage() = 0;
    // A skill was used or its aiming cancelled.
    virtual void OnSkillTargetingEnded();
    // Shown after its level had already started its first stage (the panel's opening waited
    // for the loading panel to close): the panel takes up the stage the level is in.
    virtual void CatchUpWithLevel(VarnokLevelBehaviour& level);
    virtual void OnStageShown(bool cardStage) {}

    // The stage switches both panels make.
    void ShowCardSelectionStage();
    void ShowBattleStage();
    void OnBoostCardSelected(const CardId& cardId);
    void OnBuildingCardSelected(const BuildingId& buildingId);

    // The shared layout; the panel adds its own top bar after.
    static engine::Object* BuildLayout(BattleLevelPanelBase& panel, engine::Object* root);
    // A panel of the given kind over the whole screen with the shared layout on it.
    template <class Panel>
    static Panel* CreateWithLayout(engine::Object* parent, const std::string& name) {
        engine::Object* root = CreateRoot(parent, name);
        auto* panel = root->AddComponent<Panel>();
        BuildLayout(*panel, root);
        return panel;
    }
    // The dark strip at the top centre that holds the panel's own counters.
    static engine::ui::Image* TopBar(engine::Object* root, const std::string& name, float height);
    // A rounded bar along the bottom of `bar`, filled from the left; returns the fill.
    static engine::ui::Image* ProgressBar(engine::Object* bar, const std::string& name, float height, const glm::vec4& color);

    engine::ConnectionList _elementConnections;
    engine::ConnectionList _openConnections;
    bool _stageSeen = false;

private:
    static engine::Object* CreateRoot(engine::Object* parent, const std::string& name);
    void SubscribeToBuildingManager();
};

} // namespace varnok
