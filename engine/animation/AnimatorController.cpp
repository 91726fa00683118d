/*
 * Builds an animator's state machine from a JSON document and answers lookups by name. References
 * between transitions, states and parameters are turned into list indices while reading, so
 * ticking compares no strings. That makes the reading order matter: parameters and states must be
 * in place before the transitions that name them. Part names from all states are gathered into one
 * list, whose indices the channels carry and the animator's poses follow.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/DataNode.h"
#include "engine/ResourceCache.h"

#include <algorithm>

namespace engine {

namespace {

using Prop = AnimationChannel::Property;
using Shape = AnimationChannel::Shape;
// The words a document may use for a channel's property. A new property needs an entry here as
// well as a case in AnimationChannel::ApplyTo.
constexpr std::pair<const char*, Prop> kProperties[] = {
    {"position.x", Prop::PositionX}, {"position.y", Prop::PositionY}, {"position.z", Prop::PositionZ},
    {"rotation.x", Prop::RotationX}, {"rotation.y", Prop::RotationY}, {"rotation.z", Prop::RotationZ},
    {"scale.x", Prop::ScaleX},       {"scale.y", Prop::ScaleY},       {"scale.z", Prop::ScaleZ},
    {"scale", Prop::Scale}};
constexpr std::pair<const char*, Shape> kShapes[] = {
    {"sine", Shape::Sine}, {"bounce", Shape::Bounce}, {"pulse", Shape::Pulse}, {"ramp", Shape::Ramp}, {"constant", Shape::Constant}, {"saw", Shape::Saw}};
constexpr std::pair<const char*, AnimatorParameterType> kTypes[] = {{"trigger", AnimatorParameterType::Trigger},
                                                                    {"bool", AnimatorParameterType::Bool},
                                                                    {"float", AnimatorParameterType::Float},
                                                                    {"int", AnimatorParameterType::Int}};
using Mode = AnimatorCondition::Mode;
// The modes if and ifNot test for non-zero and zero, and ignore the threshold.
constexpr std::pair<const char*, Mode> kModes[] = {{"if", Mode::If},           {"ifNot", Mode::IfNot},
                                                   {"greater", Mode::Greater}, {"less", Mode::Less},
                                                   {"equals", Mode::Equals},   {"notEqual", Mode::NotEqual}};

} // namespace

// The index found is also the parameter's id and its place in an animator's values, so the order
// of the list must stay fixed once animators use it.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Names are not compared here. With two alike FindParameter would reach only the first, so a
// caller checks beforehand, as FromJson does.
int AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    _parameters.push_back({name, type, defaultValue});
    return static_cast<int>(_parameters.size()) - 1;
}

// Completes the clip before storing it: events are put in time order, which is the order they fire
// in within a round, and channels get their part index. If one state moves Body and Arm and the
// next Arm and Leg, the parts are Body, Arm, Leg and the indices 0, 1 and then 1, 2.
int AnimatorController::AddState(AnimatorState state) {
    std::sort(state.clip.events.begin(), state.clip.events.end(),
              [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (auto& c : state.clip.channels) {
        auto it = std::find(_parts.begin(), _parts.end(), c.part);
        // Growing the list can invalidate iterators, so the one insert returns is used for the
        // index.
        if (it == _parts.end()) it = _parts.insert(_parts.end(), c.part);
        c.partIndex = static_cast<int>(it - _parts.begin());
    }
    _states.push_back(std::move(state));
    return static_cast<int>(_states.size()) - 1;
}

// Checks while it reads, and reports a problem at the node that caused it. The ranges it enforces
// are ones the animator relies on without testing them again.
AnimatorController AnimatorController::FromJson(const nlohmann::ordered_json& doc, const std::string& file) {
    const DataNode root = DataNode(doc, file).ExpectObject();
    AnimatorController c;
    for (const DataNode& param : root.ElementsOf("parameters")) {
        const std::string name = param.StringOf("name");
        if (c.FindParameter(name) >= 0) param.Fail("parameter \"" + name + "\" appears twice");
        c.AddParameter(name, param["type"].AsEnum(kTypes), param.FloatOr("default", 0.0f));
    }
    const std::vector<DataNode> states = root["states"].Elements();
    // The default state below falls back to the first one, so the list must not be empty.
    if (states.empty()) root.FailAt("states", "needs at least one state");
    for (const DataNode& state : states) {
        AnimatorState s;
        s.name = state.StringOf("name");
        if (c.FindState(s.name) >= 0) state.Fail("state \"" + s.name + "\" appears twice");
        s.speed = state.FloatOr("speed", 1.0f);
        s.clip.length = state.FloatOf("length");
        // Play time is divided by the length when it is normalized, looped and sampled.
        if (s.clip.length <= 0.0f) state["length"].Fail("must be above 0");
        s.clip.loop = state.BoolOr("loop", true);
        for (const DataNode& event : state.ElementsOf("events")) {
            AnimationEvent ev{event.FloatOf("time"), event.StringOf("name")};
            // Both ends are allowed: an event at 0 fires on entry, one at the full length when
            // play reaches the end.
            if (ev.time < 0.0f || ev.time > s.clip.length) event["time"].Fail("is outside the clip");
            s.clip.events.push_back(ev);
        }
        for (const DataNode& channel : state.ElementsOf("channels")) {
            AnimationChannel ch;
            ch.part = channel.StringOf("part");
            ch.property = channel["property"].AsEnum(kProperties);
            // Only the part and the property are required. With everything else left out the
            // channel is a sine of amplitude 0, which moves nothing.
            ch.shape = channel.Has("shape") ? channel["shape"].AsEnum(kShapes) : Shape::Sine;
            ch.amplitude = channel.FloatOr("amplitude", 0.0f);
            ch.offset = channel.FloatOr("offset", 0.0f);
            ch.cycles = channel.FloatOr("cycles", 1.0f);
            ch.phase = channel.FloatOr("phase", 0.0f);
            ch.start = channel.FloatOr("start", 0.0f);
            ch.end = channel.FloatOr("end", 1.0f);
            s.clip.channels.push_back(ch);
        }
        c.AddState(std::move(s));
    }
    const std::string def = root.StringOr("defaultState", c._states.front().name);
    c._defaultState = c.FindState(def);
    if (c._defaultState < 0) root.FailAt("defaultState", "no state \"" + def + "\"");
    for (const DataNode& transition : root.ElementsOf("transitions")) {
        AnimatorTransition t;
        const std::string from = transition.StringOf("from");
        // The word Any is reserved here: a state of that name can be a target, but not be named as
        // a source. The check below tests the word too, so that AnyState is not taken for a failed
        // search.
        t.from = from == "Any" ? AnimatorTransition::AnyState : c.FindState(from);
        if (from != "Any" && t.from < 0) transition["from"].Fail("no state \"" + from + "\"");
        const std::string to = transition.StringOf("to");
        t.to = c.FindState(to);
        if (t.to < 0) transition["to"].Fail("no state \"" + to + "\"");
        // A negative duration becomes 0, an immediate switch.
        t.duration = std::max(0.0f, transition.FloatOr("duration", 0.0f));
        if (transition.Has("exitTime")) {
            // Kept as a separate flag because 0 is a usable exit time.
            t.hasExitTime = true;
            t.exitTime = transition.FloatOf("exitTime");
        }
        for (const DataNode& condition : transition.ElementsOf("conditions")) {
            AnimatorCondition cond;
            const std::string p = condition.StringOf("parameter");
            cond.parameter = c.FindParameter(p);
            if (cond.parameter < 0) condition["parameter"].Fail("no parameter \"" + p + "\"");
            // Without a mode the condition asks for a non-zero value, which suits triggers and
            // bools.
            cond.mode = condition.Has("mode") ? condition["mode"].AsEnum(kModes) : Mode::If;
            cond.threshold = condition.FloatOr("threshold", 0.0f);
            t.conditions.push_back(cond);
        }
        // With neither, the transition would be ready at once and its source state left on the
        // next tick.
        if (!t.hasExitTime && t.conditions.empty()) transition.Fail("needs conditions or an exit time");
        c._transitions.push_back(std::move(t));
    }
    return c;
}

// The controller is handed out shared and const; what changes during play is kept in each
// animator.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    return ResourceCache<AnimatorController>::Load("animations", name, &AnimatorController::FromJson);
}

} // namespace engine
