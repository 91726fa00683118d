#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Tweener;
namespace ui {
class Button;
class Image;
class LayoutElement;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// A button of the main menu's tab bar: 45 units wide with only its icon when deselected, 90 wide
// with a taller icon and its name when selected, blending between the two over 0.25 s.
class MainMenuTabButton : public engine::Component {
public:
    static constexpr float SelectionDuration = 0.25f;
    // Below this height the name is not drawn.
    static constexpr float MinimumNameHeight = 14.0f;

    engine::Event<MainMenuTabButton*> Selected;

    void Initialize();
    // Tells the tab bar first, then shows itself selected.
    void SelectButton();
    void DeselectButton() { ToggleSelectedStatus(false); }
    void ToggleSelectedStatus(bool isEnabled);

    engine::Ref<engine::ui::Button> _selfButton;
    engine::Ref<engine::ui::LayoutElement> _selfLayoutElement;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _nameText;
    float _iconScaleAmount = 1.2f;
    // Shared by every tab button; the last one to initialise wins.
    static inline glm::vec2 _iconBaseSize{0.0f};
    static inline glm::vec2 _nameTextBaseSize{0.0f};

    std::string TypeName() const override { return "MainMenuTabButton"; }

    // The look of a tab button; `T` is the button kind.
    template <class T> static T* Create(engine::Object* parent, const std::string& name, const std::string& label, const std::string& glyph);

protected:
    void OnDestroy() override;

private:
    static engine::Object* BuildLayout(engine::Object* parent, const std::string& name, const std::string& label,
                                       const std::string& glyph);
    void Wire(engine::Object* root);
    void ShowBackground(bool selected);
    std::shared_ptr<engine::Tweener> _toggleSelectionTween;
    engine::ScopedConnection _pressConnection;
};

template <class T>
T* MainMenuTabButton::Create(engine::Object* parent, const std::string& name, const std::string& label, const std::string& glyph) {
    engine::Object* root = BuildLayout(parent, name, label, glyph);
    T* button = root->AddComponent<T>();
    button->Wire(root);
    return button;
}

} // namespace varnok
