/*
 * Holds the state of one skill being aimed and declares the events that tell others how the aiming
 * ended. The skill object and its id are kept side by side, and whether aiming is going on is read
 * from the touch connection, so there is no separate flag to keep in step. The use and cancel
 * events belong to one element, while the tutorial event is shared by the whole class.
 */
#pragma once

#include "data/ids/SkillId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Object;
class Sequence;
struct Ray;
namespace ui {
class Button;
}
} // namespace engine

namespace varnok {

class SpellBase;
class GroundSquareBehaviour;

// Aiming a skill: the skill's area stands on a ground square, follows the square the player
// holds a finger on, and waits for Use or Cancel.
class UseSkillOrderCommandElement : public engine::Component {
public:
    static constexpr float ButtonsDelay = 0.2f;
    static constexpr float ShowDuration = 0.5f;
    static constexpr float HideDuration = 0.25f;

    // Static, so one event serves every element and outlives each of them; a subscriber is not
    // dropped when an element goes away.
    static inline engine::Event<engine::ui::Button*> SkillAtHandForTutorial;
    engine::Event<const SkillId&> SkillUsed;
    engine::Event<> SkillUseCancelled;

    engine::Ref<engine::Object> _tapOnGridTextGroup;
    engine::Ref<engine::ui::Button> _useButton;
    engine::Ref<engine::ui::Button> _cancelButton;
    glm::vec3 _spawnInitialPosition{0.0f};

    void Initialize();
    void Open(const SkillId& skillId);
    void Close();
    void DoAfterOpeningLevelPanel();
    void OnLevelPanelClosed();
    SpellBase* SkillAtHand() const { return _currentSkillAtHand.Get(); }
    bool Aiming() const { return _touchConnection.Connected(); }

    std::string TypeName() const override { return "UseSkillOrderCommandElement"; }
    static UseSkillOrderCommandElement* Build(engine::Object* parent);

protected:
    void OnDestroy() override;

private:
    void OnTouchHeld(glm::vec3 viewportPosition, bool overUi);
    static GroundSquareBehaviour* GroundSquareUnder(const engine::Ray& ray);
    void OnUse();
    void OnCancel();
    void ShowButtons();
    void HideButtons();
    void SetButtonsInteractable(bool interactable);
    void SetButtonsScale(float value);
    void ForgetSkillAtHand(bool destroy);

    // A shared_ptr can hold the forward-declared Sequence as it stands; a unique_ptr would need
    // the full type wherever the element is destroyed.
    std::shared_ptr<engine::Sequence> _toggleSequence;
    engine::Ref<SpellBase> _currentSkillAtHand;
    SkillId _idOfTheSkillAtHand;
    engine::ScopedConnection _touchConnection;
    engine::ConnectionList _clicks;
};

} // namespace varnok
