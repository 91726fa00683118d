#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Sequence;
class Tweener;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class NewLevelUnlockedPopupParams;

// Announces the chapter a battle has just unlocked: its picture grows in, the "NEW" stamp lands
// and the way back to the menu appears. Opened without a world to show, it logs that and closes.
class NewLevelUnlockedPopup : public TvkPopupBase {
public:
    static constexpr float ShadowScaleSeconds = 0.5f;
    static constexpr float ReturnButtonDelay = 0.5f;
    static constexpr float ShineTurnSeconds = 15.0f;

    engine::Ref<engine::ui::Text> _levelName;
    engine::Ref<engine::ui::Text> _levelPromotionText;
    engine::Ref<engine::ui::Image> _levelIcon;
    engine::Ref<engine::ui::Image> _levelShadowIcon;
    engine::Ref<engine::ui::Image> _shineImage;
    engine::Ref<engine::ui::Image> _newLevelStampIcon;
    engine::Ref<engine::ui::Button> _returnToMainMenuButton;

    std::string ContextKey() const override { return "NewLevelUnlockedPopup"; }
    std::string TypeName() const override { return "NewLevelUnlockedPopup"; }
    void Initialize() override;
    void ResetFrame() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;
    void DoAfterClosing() override;
    bool Shining() const;

    static engine::Object* Build(engine::Object* parent);

protected:
    void OnDestroy() override;

private:
    // False when the record is missing or names no world.
    bool UpdateView();
    void PlayOpeningSequence();
    void ToggleShineRotationTween(bool isEnabled);
    void KillSequence();

    std::shared_ptr<NewLevelUnlockedPopupParams> _newLevelUnlockedPopupParams;
    bool _hasWorld = false;
    std::shared_ptr<engine::Sequence> _openingSequence;
    std::shared_ptr<engine::Tweener> _shineImageRotateTween;
    engine::ScopedConnection _returnConnection;
};

} // namespace varnok
