#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/NearList.h"
#include "engine/Ref.h"
#include "engine/animation/AnimatorController.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Object;

// A part's pose at rest, and its place in the controller's parts (kNoPart in shared poses
// for a part the model does not have).
struct AnimatorRestPose {
    static constexpr int kNoPart = -1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    int part = kNoPart;
};

// The rest poses of one model's parts, by the controller's parts, worked out once for every
// copy of the model: an animator then keeps only which parts it moves, and its copies share
// what they start from.
struct AnimatorRestPoses {
    std::shared_ptr<const AnimatorController> controller;
    std::vector<AnimatorRestPose> poses; // one per part of the controller
};

// Runs a controller's state machine on scaled game time and moves the parts of the model it
// sits on: every part a clip names (a descendant object of that name) gets its rest pose
// plus the clip's offsets each frame, so code should not also move those parts. Events of
// the clips are raised once each time play passes their moment. When the object is
// deactivated the parts go back to rest, and it starts over in the default state when it
// comes back (a pooled enemy spawns afresh).
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The rest poses of the model it sits on, shared with the model's other copies: a part found
    // at exactly that pose when binding reads its rest from there. The parts are found again
    // (from their rest) at the next tick.
    void ShareRestPoses(std::shared_ptr<const AnimatorRestPoses> rest) {
        _sharedRest = std::move(rest);
        _bound = false;
    }
    const AnimatorController* Controller() const { return _controller.get(); }

    // The id of a parameter of this animator's controller, or -1: resolve it once and set the
    // parameter by id every frame, instead of searching its name each time.
    int ParameterId(const std::string& name) const { return _controller ? _controller->FindParameter(name) : -1; }
    void SetTrigger(int id) { Set(id, AnimatorParameterType::Trigger, 1.0f); }
    void ResetTrigger(int id) { Set(id, AnimatorParameterType::Trigger, 0.0f); }
    void SetBool(int id, bool value) { Set(id, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
    void SetFloat(int id, float value) { Set(id, AnimatorParameterType::Float, value); }
    void SetInteger(int id, int value) { Set(id, AnimatorParameterType::Int, static_cast<float>(value)); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Jumps to a state at a share of its clip, without a cross-fade.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    std::string CurrentStateName() const;
    float CurrentStateTime() const { return _time; }
    float NormalizedTime() const;
    bool IsInTransition() const { return _fadeFrom >= 0; }
    float Speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }

    // Raised with the event's name (an attack's "OnAttackOccured", ...).
    Event<const std::string&> AnimationEventRaised;

    // Finds the parts again and takes their current poses as rest.
    void Rebind();
    // Advances by dt seconds; Update does this with the scaled frame time.
    void Tick(float dt);
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A part of the model as posed every frame: its transform, read through the handle in
    // _parts again whenever any object has been destroyed since, and its rest pose (the
    // model's shared one where the part stood there, else its own beside the handle).
    struct Binding {
        Transform* transform = nullptr;
        const AnimatorRestPose* rest = nullptr;
    };
    struct Part {
        Ref<Object> object;
        AnimatorRestPose rest;
    };
    int Param(const std::string& name, AnimatorParameterType type) const;
    // A parameter by id; an id of another type or out of range changes nothing.
    void Set(int id, AnimatorParameterType type, float value);
    void Enter(int state, float duration);
    bool TransitionReady(const AnimatorTransition& t) const;
    void FireEvents(int state, float from, float to, bool fromEntry);
    void ApplyPose();
    void RestorePose();
    void ResetState();

    // What every frame's tick reads, one after another behind the component's own fields: the
    // state, the parameters and the parts it poses, each list held inside the animator for a
    // model's usual few (so a tick follows no pointer to memory of its own before the parts);
    // what only a rebind, a destruction or a large model needs after them.
    std::shared_ptr<const AnimatorController> _controller;
    uint64_t _partsCheckedAt = 0;
    int _state = -1;
    float _time = 0.0f;
    int _fadeFrom = -1;
    float _fadeFromTime = 0.0f;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    float _speed = 1.0f;
    bool _bound = false;
    bool _fresh = false; // the state was just entered: its moment 0 is still to come
    NearList<float, 4> _values;
    NearList<Binding, 8> _bindings; // the controller's parts that the model has, in its order
    std::vector<Part> _parts; // beside the bindings
    std::shared_ptr<const AnimatorRestPoses> _sharedRest;
    static constexpr size_t kStackParts = 16;
    // What few animators ever need, made the first time one does: the pose buffers of a model
    // of more parts than that, and the names of the unknown parameters already warned of.
    struct Seldom {
        std::vector<PartPose> poses, fadingPoses;
        std::set<std::string> warned;
    };
    Seldom& Rare() const;
    mutable std::unique_ptr<Seldom> _seldom;
};

} // namespace engine
