#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Object;
class Tweener;
namespace ui {
class Text;
}
} // namespace engine

namespace varnok {

class TutorialHandBehaviour;

// The tutorial's layer of a scene, above every screen: the lesson text with its pulse, the hint
// box and the hand. Nothing on it catches touches, so the player taps through to what the hand
// points at.
class TutorialUIController : public engine::Component {
public:
    static constexpr int CanvasSortingOrder = 60;
    // Where the lesson text stands (a share of the screen's height from the bottom): high, or
    // low when the hand points into the upper half.
    static constexpr float TextHighAnchor = 0.70f;
    static constexpr float TextLowAnchor = 0.30f;

    engine::Ref<TutorialHandBehaviour> _tutorialHandBehaviour;
    engine::Ref<engine::Object> _tutorialTextArea;
    engine::Ref<engine::ui::Text> _tutorialText;
    // The battle's card row area; the scene's card row when the layout names none.
    engine::Ref<engine::Object> _cardSelectionElements;
    engine::Ref<engine::Object> _hintContainer;
    engine::Ref<engine::ui::Text> _hintText;

    void PlayClickOn(engine::Object* target);
    void PlayDragFromTo(engine::Object* from, engine::Object* to);
    // An absent or empty text hides the text area.
    void OpenTextFor(const std::optional<std::string>& text);
    void StopPlayOver();
    void ToggleCardSelectionElements(bool show);
    void DisplayHintOnScreen(const std::string& message);
    void HideHintText();

    bool TextShown() const;
    bool Pulsing() const;
    TutorialHandBehaviour* Hand() const { return _tutorialHandBehaviour.Get(); }

    // The layer with its canvas, for the scene being built.
    static TutorialUIController* Build(engine::Object* parent = nullptr);

protected:
    void OnDestroy() override;

private:
    void ToggleTextEmphasize(bool on);
    void PlaceTextAwayFrom(engine::Object* target);

    std::shared_ptr<engine::Tweener> _tutorialTextEmphasizeTween;
};

} // namespace varnok
