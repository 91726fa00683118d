#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/UIRect.h"

#include <memory>

namespace engine {
class Object;
class Tweener;
namespace ui {
class Button;
class RectTransform;
} // namespace ui
} // namespace engine

namespace varnok {

// Place, rotate and cancel, following a newly made building on the screen while the player
// moves it; towers get Place and Cancel, path pieces also Rotate.
class BuildUiElement : public engine::Component {
public:
    static constexpr float ToggleDuration = 0.1f;
    // The round buttons under the building, and the gap kept to the screen's edge.
    static constexpr float ButtonSize = 72.0f;
    static constexpr float ButtonSpacing = 96.0f;
    static constexpr float ButtonMargin = 8.0f;
    // Heights of the buttons' tops from the building's point: the row stands under the building,
    // or over it where under it the row would cover the base's health bar.
    static constexpr float RowBelow = -70.0f;
    static constexpr float RowAbove = 150.0f;

    engine::Ref<engine::ui::RectTransform> _buildButtonsGroup;
    engine::Ref<engine::ui::Button> _placeButton;
    engine::Ref<engine::ui::Button> _rotateButton;
    engine::Ref<engine::ui::Button> _cancelButton;

    engine::ui::Button* PlaceButton() const { return _placeButton.Get(); }
    engine::ui::Button* RotateButton() const { return _rotateButton.Get(); }

    void Initialize();
    void ToggleElement(bool isEnabled);
    void Update() override;
    bool Shown() const;

    std::string TypeName() const override { return "BuildUiElement"; }
    static BuildUiElement* Build(engine::Object* parent);

protected:
    void OnDestroy() override;

private:
    void PlayToggle(bool show, bool rotateAvailable);
    void SetButtonsScale(float value);
    // Whether a row on these screen pixels would lie over the base's health bar or its label as
    // they were last drawn.
    static bool CoversBaseHealth(const engine::ui::UIRect& row);

    std::shared_ptr<engine::Tweener> _toggleButtonsTween;
    engine::ConnectionList _clicks;
};

} // namespace varnok
