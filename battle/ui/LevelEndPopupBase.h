#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Object;
class Sequence;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class LevelEndPopupParams;
class LevelStatsContainer;

// The last frame of a level, won or lost: the level's picture, its name with the outcome, and
// the battle's tally counted up from nothing; its only way on, back to the main menu, shows once
// the count has ended.
class LevelEndPopupBase : public TvkPopupBase {
public:
    static constexpr float HeaderDuration = 0.5f;
    static constexpr float GapDuration = 0.1f;
    static constexpr float IconDuration = 0.5f;
    static constexpr float CountDuration = 1.0f;

    engine::Ref<engine::ui::Text> _headerText;
    engine::Ref<engine::ui::Image> _levelIcon;
    engine::Ref<engine::ui::Image> _levelShadowIcon;
    engine::Ref<engine::ui::Text> _collectedGoldText;
    engine::Ref<engine::ui::Text> _collectedGemText;
    engine::Ref<engine::ui::Text> _killedEnemiesText;
    engine::Ref<engine::ui::Text> _builtTowersText;
    engine::Ref<engine::ui::Button> _returnToMainMenuButton;

    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;

    // ": x{0}" of the ceiling of stat x counter, as an integer.
    static std::string StatText(int stat, float counter);
    float Counter() const { return _counter; }
    bool OpeningTimelineRunning() const;
    // Leaves the battle: its panel and this popup close, and the loading panel takes the game
    // back to the menu scene.
    static void ReturnToMainMenu();

protected:
    // " Cleared!" or " Failed!".
    virtual std::string HeaderSuffix() const = 0;
    // The victory popup hides its return button before the timeline; the defeat popup leaves it.
    virtual bool HideReturnButtonBeforeOpening() const = 0;
    virtual std::shared_ptr<LevelEndPopupParams> TakeRecord() const = 0;
    void OnDestroy() override;

    // How long the card takes to pop open.
    static constexpr float PopDuration = 0.3f;
    // Builds the shared layout on `root` and binds it.
    static void BuildLayout(LevelEndPopupBase& popup, engine::Object* root, const glm::vec4& ribbon);

    std::shared_ptr<LevelEndPopupParams> _record;

private:
    void FillStats(float counter);
    void KillTimeline();

    std::shared_ptr<engine::Sequence> _openingSequence;
    float _counter = 0.0f;
    engine::ScopedConnection _returnClicked;
};

} // namespace varnok
