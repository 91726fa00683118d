/*
 * Each tick takes at most one transition, advances the clock of the current state and of the one
 * fading out, raises the events those clocks passed, and then writes rest pose plus clip offsets
 * to the parts. The parts and their rest poses are collected lazily, on the first tick after a
 * controller or shared poses are set. Parameters of every type live as floats in _values, at the
 * same index as in the controller. A _state of -1 means idle, and Tick then does nothing.
 */
#include "engine/animation/Animator.h"

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

// The old parts go back to rest first, while _parts still knows them; otherwise the next Rebind
// would take a half-animated pose as rest. The names already warned of are forgotten, since they
// were checked against the old controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    RestorePose();
    _controller = std::move(controller);
    _bound = false;
    if (_seldom) _seldom->warned.clear();
    ResetState();
}

Animator::Seldom& Animator::Rare() const {
    if (!_seldom) _seldom = std::make_unique<Seldom>();
    return *_seldom;
}

// Rebuilds _values with one entry per parameter, in the controller's order, which is what lets an
// id index both lists. Without a controller the list stays empty and the state -1. The bindings
// are left alone.
void Animator::ResetState() {
    _values.clear();
    _fadeFrom = -1;
    _state = -1;
    _time = 0.0f;
    if (!_controller) return;
    for (const auto& p : _controller->Parameters()) _values.push_back(p.defaultValue);
    // A controller without states (or pointing at none) leaves the animator idle.
    const int first = _controller->DefaultState();
    _state = first >= 0 && first < static_cast<int>(_controller->States().size()) ? first : -1;
    _fresh = true;
}

// A name of the wrong type is treated like an unknown one: a warning and -1, on which the setters
// do nothing and the getters return false or zero. A result of 0 or more can index _values
// directly.
int Animator::Param(const std::string& name, AnimatorParameterType type) const {
    int i = _controller ? _controller->FindParameter(name) : -1;
    if (i < 0 || _controller->Parameters()[static_cast<size_t>(i)].type != type) {
        // Once per name: callers set parameters every frame.
        if (Rare().warned.insert(name).second) Debug::LogWarning("Parameter '" + name + "' does not exist.");
        return -1;
    }
    return i;
}

// Unlike the setters by name this one gives no warning, so the -1 that ParameterId returns for an
// unknown name can be passed in every frame without effect.
void Animator::Set(int id, AnimatorParameterType type, float value) {
    if (!_controller || id < 0 || id >= static_cast<int>(_values.size())) return;
    if (_controller->Parameters()[static_cast<size_t>(id)].type != type) return;
    _values[static_cast<size_t>(id)] = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) _values[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) _values[static_cast<size_t>(i)] = 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) _values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && _values[static_cast<size_t>(i)] != 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) _values[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? _values[static_cast<size_t>(i)] : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    // Whole numbers survive the trip through float exactly up to 16777216; larger ones may be
    // rounded.
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) _values[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(_values[static_cast<size_t>(i)]) : 0;
}

// An unknown state leaves the current play untouched. A share of 0.5 in a 2 second clip starts at
// 1 second, and a negative share starts at 0. Marking the state fresh lets an event lying exactly
// at the starting moment fire in the next tick.
void Animator::Play(const std::string& state, float normalizedTime) {
    if (!_controller) return;
    int s = _controller->FindState(state);
    if (s < 0) {
        Debug::LogWarning("Animator has no state '" + state + "'.");
        return;
    }
    _state = s;
    _time = std::max(0.0f, normalizedTime) * _controller->States()[static_cast<size_t>(s)].clip.length;
    _fadeFrom = -1;
    _fresh = true;
}

std::string Animator::CurrentStateName() const {
    if (!_controller || _state < 0) return {};
    return _controller->States()[static_cast<size_t>(_state)].name;
}

// The result is not wrapped for loops, because _time keeps growing: 5 seconds into a 2 second clip
// gives 2.5.
float Animator::NormalizedTime() const {
    if (!_controller || _state < 0) return 0.0f;
    return _time / _controller->States()[static_cast<size_t>(_state)].clip.length;
}

// Parts that are already bound are put back to rest before they are read again, so that an
// animated pose is not mistaken for the rest pose.
void Animator::Rebind() {
    RestorePose();
    _bindings.clear();
    _parts.clear();
    // Noted together with the fresh pointers, so ApplyPose can trust them until this count
    // changes.
    _partsCheckedAt = World::Get().ObjectsDestroyed();
    _bound = true;
    if (!_controller || !gameObject()) return;
    const auto& names = _controller->Parts();
    // Room for every part at once: a new copy's first tick then makes one list each, and
    // binding again makes none.
    _bindings.reserve(names.size());
    // The bindings may point at rest poses inside _parts, so this vector must not reallocate while
    // the loop fills it. Each name adds at most one part, so names.size() is enough.
    _parts.reserve(names.size());
    // Shared poses are indexed by the controller's parts, so they fit only this very controller.
    const AnimatorRestPoses* shared = _sharedRest && _sharedRest->controller == _controller ? _sharedRest.get() : nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        // The object carrying the animator can be a named part itself, which is checked before its
        // children.
        Object* part = gameObject()->Name() == names[i] ? gameObject() : gameObject()->FindChild(names[i]);
        if (!part) continue; // a model without that part simply does not move it
        const Transform& t = part->transform();
        _parts.push_back({Ref<Object>(part), {t.LocalPosition(), t.LocalRotation(), t.LocalScale(), static_cast<int>(i)}});
        const AnimatorRestPose& own = _parts.back().rest;
        const AnimatorRestPose* rest = &own;
        if (shared && i < shared->poses.size() && shared->poses[i].part >= 0) {
            const AnimatorRestPose& s = shared->poses[i];
            // The comparison is exact: a copy whose part stands even slightly elsewhere keeps its
            // own rest pose.
            if (s.position == own.position && s.rotation == own.rotation && s.scale == own.scale) rest = &s;
        }
        _bindings.push_back({&part->transform(), rest});
    }
}

// Reads the poses kept beside the handles rather than those of the bindings, which may point into
// shared poses that have been replaced since. Parts destroyed in the meantime are skipped.
void Animator::RestorePose() {
    for (const Part& p : _parts) {
        if (Object* o = p.object.Get()) o->transform().SetLocalPose(p.rest.position, p.rest.rotation, p.rest.scale);
    }
}

// Parameters, clock and fade start over too, but the bindings stay, so coming back needs no new
// search for the parts.
void Animator::OnEnable() { ResetState(); }

void Animator::OnDisable() { RestorePose(); }

void Animator::Update() { Tick(Time::DeltaTime()); }

// All conditions must hold; with none, the exit time alone decides. A transition from any state
// into the current one is refused, or it would restart that state every tick while its conditions
// hold. One that names the current state as both source and target is allowed.
bool Animator::TransitionReady(const AnimatorTransition& t) const {
    if (t.to < 0 || t.to >= static_cast<int>(_controller->States().size())) return false;
    if (t.from != AnimatorTransition::AnyState && t.from != _state) return false;
    if (t.from == AnimatorTransition::AnyState && t.to == _state) return false;
    // An exit time is a lower bound, not a moment: 0.9 on a 2 second clip is met from 1.8 seconds
    // on, so conditions may still come true later. Values above 1 wait for further rounds.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const float v = _values[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case AnimatorCondition::Mode::If: ok = v != 0.0f; break;
        case AnimatorCondition::Mode::IfNot: ok = v == 0.0f; break;
        case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
        case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
        case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
        case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// The state being left keeps its clock and becomes the source of the fade. A fade already running
// is cut short and its source forgotten, so at most two clips are blended. A duration of 0
// switches at once.
void Animator::Enter(int state, float duration) {
    if (duration > 0.0f) {
        _fadeFrom = _state;
        _fadeFromTime = _time;
        _fadeElapsed = 0.0f;
        _fadeDuration = duration;
    } else {
        _fadeFrom = -1;
    }
    _state = state;
    _time = 0.0f;
    _fresh = true;
}

// Covers the moments after from up to and including to, so an event on the border between two
// steps fires in just one of them. With fromEntry, from itself counts as well. In a looping clip
// of 1 second, a step from 0.9 to 1.1 covers rounds 0 and 1, and an event at 0.05 fires at 1.05.
void Animator::FireEvents(int state, float from, float to, bool fromEntry) {
    const AnimationClip& clip = _controller->States()[static_cast<size_t>(state)].clip;
    if (clip.events.empty() || to < from || (to == from && !fromEntry)) return;
    // An event fires in the step whose play reaches its moment: once, or once per round of a
    // loop. A state just entered also fires what lies at its very start.
    const float len = clip.length;
    const int firstLoop = clip.loop ? static_cast<int>(std::floor(from / len)) : 0;
    const int lastLoop = clip.loop ? static_cast<int>(std::floor(to / len)) : 0;
    // A handler may destroy this animator or leave it without a state, so the handle is tested
    // after each event, before _state is read.
    Ref<Component> self(this);
    // At most 64 rounds raise events in one call, which bounds the work when a long step meets a
    // very short clip; the rounds after that are passed over silently.
    for (int loop = firstLoop; loop <= lastLoop && loop - firstLoop < 64; ++loop) {
        for (const auto& e : clip.events) {
            const float at = static_cast<float>(loop) * len + e.time;
            const bool reached = (at > from || (fromEntry && at == from)) && at <= to;
            if (!reached) continue;
            // A handler that throws is logged here, so the remaining events and the pose still
            // follow.
            try {
                AnimationEventRaised.Raise(e.name);
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
            if (!self || _state < 0) return;
        }
    }
}

void Animator::Tick(float dt) {
    if (!_controller || _state < 0) return;
    if (!_bound) Rebind();
    // The parts are far apart in memory and are posed last: asked for now, they arrive while
    // the state machine runs and the clips are sampled.
    for (const Binding& b : _bindings) {
        if (b.transform) b.transform->PrefetchLocalPose();
    }
    // Transitions are tested before the clocks advance, so a new state receives this whole step
    // starting from 0. The first ready one in the controller's order wins.
    for (const auto& t : _controller->Transitions()) {
        if (!TransitionReady(t)) continue;
        // Taking a transition uses up the triggers it tested. Other triggers stay set and can
        // start a later transition.
        for (const auto& c : t.conditions) {
            if (_controller->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                _values[static_cast<size_t>(c.parameter)] = 0.0f;
        }
        Enter(t.to, t.duration);
        break;
    }
    // A negative product stands still instead of rewinding. The animator's speed also shortens
    // fades: at speed 2 a fade of 0.4 seconds lasts 0.2. A state's own speed affects only its
    // clip.
    const float step = std::max(0.0f, dt * _speed);
    const int state = _state;
    const float from = _time;
    _time += step * _controller->States()[static_cast<size_t>(state)].speed;
    if (_fadeFrom >= 0) {
        const int src = _fadeFrom;
        const float srcFrom = _fadeFromTime;
        _fadeFromTime += step * _controller->States()[static_cast<size_t>(src)].speed;
        _fadeElapsed += step;
        FireEvents(src, srcFrom, _fadeFromTime, false);
        // Dropped before posing, so the tick that completes the fade already shows the new state
        // alone.
        if (_fadeElapsed >= _fadeDuration) _fadeFrom = -1;
    }
    // Cleared before this state's events are raised, so a handler that calls Play marks its state
    // as fresh for the next tick.
    const bool entry = std::exchange(_fresh, false);
    FireEvents(state, from, _time, entry);
    ApplyPose();
}

void Animator::ApplyPose() {
    if (_bindings.empty() || _state < 0) return;
    const size_t n = _controller->Parts().size();
    // A model's few parts are posed on the stack: the animator's own buffers would have gone
    // cold since its last frame, and hundreds of walkers pose every frame.
    std::array<PartPose, kStackParts> onStack, fadingOnStack;
    if (n > kStackParts) {
        // Rare creates _seldom when needed, which is why the spans below may use it directly.
        Rare().poses.resize(n);
        Rare().fadingPoses.resize(n);
    }
    const std::span<PartPose> poses = n > kStackParts ? std::span<PartPose>(_seldom->poses) : std::span<PartPose>(onStack.data(), n);
    // Starts every part from the neutral pose, so a part this state does not mention is drawn at
    // rest. A looping clip wraps, 2.5 rounds giving 0.5, while one that does not loop holds its
    // last moment.
    auto sample = [&](int state, float time, std::span<PartPose> out) {
        const AnimationClip& clip = _controller->States()[static_cast<size_t>(state)].clip;
        float u = time / clip.length;
        u = clip.loop ? u - std::floor(u) : std::min(u, 1.0f);
        std::fill(out.begin(), out.end(), PartPose{});
        for (const auto& ch : clip.channels) {
            if (ch.partIndex >= 0 && static_cast<size_t>(ch.partIndex) < out.size()) ch.ApplyTo(out[static_cast<size_t>(ch.partIndex)], u);
        }
    };
    sample(_state, _time, poses);
    if (_fadeFrom >= 0) {
        const std::span<PartPose> fading =
            n > kStackParts ? std::span<PartPose>(_seldom->fadingPoses) : std::span<PartPose>(fadingOnStack.data(), n);
        sample(_fadeFrom, _fadeFromTime, fading);
        // The weight of the new state: 0.1 seconds into a fade of 0.4 gives 0.25. Angles are
        // blended as plain degrees, so halfway from 350 to 10 lies 180.
        const float w = _fadeDuration > 0.0f ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
        for (size_t i = 0; i < n; ++i) poses[i] = PartPose::Lerp(fading[i], poses[i], w);
    }
    // Has to precede the loop below, which writes through these pointers. _parts and _bindings are
    // filled side by side, so one index serves both.
    if (const uint64_t destroyed = World::Get().ObjectsDestroyed(); destroyed != _partsCheckedAt) {
        for (size_t i = 0; i < _bindings.size(); ++i) {
            Object* o = _parts[i].object.Get();
            _bindings[i].transform = o ? &o->transform() : nullptr;
        }
        _partsCheckedAt = destroyed;
    }
    for (const Binding& b : _bindings) {
        if (!b.transform) continue;
        const AnimatorRestPose& rest = *b.rest;
        // The pose is looked up by the controller's part index, since bindings skip missing parts:
        // if the second of three parts is absent, binding 1 has part 2.
        const PartPose& pose = poses[static_cast<size_t>(rest.part)];
        // A channel that leaves the rotation alone spares the sines of a turn by nothing.
        const glm::quat turn = pose.rotation == glm::vec3(0.0f) ? rest.rotation : rest.rotation * EulerToQuat(pose.rotation);
        // Built from the rest pose each time, so offsets do not pile up from frame to frame.
        b.transform->SetLocalPose(rest.position + pose.position, turn, rest.scale * pose.scale);
    }
}

} // namespace engine
