#include "engine/animation/AnimatorController.h"

#include "engine/JsonFields.h"
#include "engine/ResourceCache.h"

#include <algorithm>

namespace engine {

namespace {

using json = nlohmann::json;

template <class E, size_t N>
E Choose(const JsonFields& f, const std::string& text, const std::pair<const char*, E> (&table)[N], const std::string& where) {
    for (const auto& [name, value] : table) {
        if (text == name) return value;
    }
    std::string known;
    for (const auto& [name, value] : table) known += (known.empty() ? "" : ", ") + std::string(name);
    f.Fail(where, "\"" + text + "\" is not one of " + known);
}

using Prop = AnimationChannel::Property;
using Shape = AnimationChannel::Shape;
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
constexpr std::pair<const char*, Mode> kModes[] = {{"if", Mode::If},           {"ifNot", Mode::IfNot},
                                                   {"greater", Mode::Greater}, {"less", Mode::Less},
                                                   {"equals", Mode::Equals},   {"notEqual", Mode::NotEqual}};

} // namespace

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

int AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    _parameters.push_back({name, type, defaultValue});
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state) {
    std::sort(state.clip.events.begin(), state.clip.events.end(),
              [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (auto& c : state.clip.channels) {
        auto it = std::find(_parts.begin(), _parts.end(), c.part);
        if (it == _parts.end()) it = _parts.insert(_parts.end(), c.part);
        c.partIndex = static_cast<int>(it - _parts.begin());
    }
    _states.push_back(std::move(state));
    return static_cast<int>(_states.size()) - 1;
}

AnimatorController AnimatorController::FromJson(const json& doc, const std::string& file) {
    JsonFields f(file);
    f.Object(doc, "");
    AnimatorController c;
    const json& params = f.Array(doc, "parameters", "", true);
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string where = JsonFields::Index("parameters", i);
        const std::string name = f.String(params[i], "name", where);
        if (c.FindParameter(name) >= 0) f.Fail(where, "parameter \"" + name + "\" appears twice");
        auto type = Choose(f, f.String(params[i], "type", where), kTypes, JsonFields::Join(where, "type"));
        c.AddParameter(name, type, f.Float(params[i], "default", where, 0.0f));
    }
    const json& states = f.Array(doc, "states", "");
    if (states.empty()) f.Fail("states", "needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string where = JsonFields::Index("states", i);
        AnimatorState s;
        s.name = f.String(states[i], "name", where);
        if (c.FindState(s.name) >= 0) f.Fail(where, "state \"" + s.name + "\" appears twice");
        s.speed = f.Float(states[i], "speed", where, 1.0f);
        s.clip.length = f.Float(states[i], "length", where);
        if (s.clip.length <= 0.0f) f.Fail(JsonFields::Join(where, "length"), "must be above 0");
        s.clip.loop = f.Bool(states[i], "loop", where, true);
        const json& events = f.Array(states[i], "events", where, true);
        for (size_t e = 0; e < events.size(); ++e) {
            const std::string ew = JsonFields::Index(JsonFields::Join(where, "events"), e);
            AnimationEvent ev{f.Float(events[e], "time", ew), f.String(events[e], "name", ew)};
            if (ev.time < 0.0f || ev.time > s.clip.length) f.Fail(JsonFields::Join(ew, "time"), "outside the clip");
            s.clip.events.push_back(ev);
        }
        const json& channels = f.Array(states[i], "channels", where, true);
        for (size_t k = 0; k < channels.size(); ++k) {
            const std::string cw = JsonFields::Index(JsonFields::Join(where, "channels"), k);
            AnimationChannel ch;
            ch.part = f.String(channels[k], "part", cw);
            ch.property = Choose(f, f.String(channels[k], "property", cw), kProperties, JsonFields::Join(cw, "property"));
            ch.shape = Choose(f, f.String(channels[k], "shape", cw, "sine"), kShapes, JsonFields::Join(cw, "shape"));
            ch.amplitude = f.Float(channels[k], "amplitude", cw, 0.0f);
            ch.offset = f.Float(channels[k], "offset", cw, 0.0f);
            ch.cycles = f.Float(channels[k], "cycles", cw, 1.0f);
            ch.phase = f.Float(channels[k], "phase", cw, 0.0f);
            ch.start = f.Float(channels[k], "start", cw, 0.0f);
            ch.end = f.Float(channels[k], "end", cw, 1.0f);
            s.clip.channels.push_back(ch);
        }
        c.AddState(std::move(s));
    }
    const std::string def = f.String(doc, "defaultState", "", c._states.front().name);
    c._defaultState = c.FindState(def);
    if (c._defaultState < 0) f.Fail("defaultState", "no state \"" + def + "\"");
    const json& transitions = f.Array(doc, "transitions", "", true);
    for (size_t i = 0; i < transitions.size(); ++i) {
        const std::string where = JsonFields::Index("transitions", i);
        AnimatorTransition t;
        const std::string from = f.String(transitions[i], "from", where);
        t.from = from == "Any" ? AnimatorTransition::AnyState : c.FindState(from);
        if (from != "Any" && t.from < 0) f.Fail(JsonFields::Join(where, "from"), "no state \"" + from + "\"");
        const std::string to = f.String(transitions[i], "to", where);
        t.to = c.FindState(to);
        if (t.to < 0) f.Fail(JsonFields::Join(where, "to"), "no state \"" + to + "\"");
        t.duration = std::max(0.0f, f.Float(transitions[i], "duration", where, 0.0f));
        if (transitions[i].contains("exitTime")) {
            t.hasExitTime = true;
            t.exitTime = f.Float(transitions[i], "exitTime", where);
        }
        const json& conds = f.Array(transitions[i], "conditions", where, true);
        for (size_t k = 0; k < conds.size(); ++k) {
            const std::string cw = JsonFields::Index(JsonFields::Join(where, "conditions"), k);
            AnimatorCondition cond;
            const std::string p = f.String(conds[k], "parameter", cw);
            cond.parameter = c.FindParameter(p);
            if (cond.parameter < 0) f.Fail(JsonFields::Join(cw, "parameter"), "no parameter \"" + p + "\"");
            cond.mode = Choose(f, f.String(conds[k], "mode", cw, "if"), kModes, JsonFields::Join(cw, "mode"));
            cond.threshold = f.Float(conds[k], "threshold", cw, 0.0f);
            t.conditions.push_back(cond);
        }
        if (!t.hasExitTime && t.conditions.empty()) f.Fail(where, "needs conditions or an exit time");
        c._transitions.push_back(std::move(t));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    return ResourceCache<AnimatorController>::Load("animations", name, &AnimatorController::FromJson);
}

} // namespace engine
