#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    float speed = 1.0f;
    AnimationClip clip;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // share of the source clip played
    float duration = 0.0f; // seconds of cross-fade
};

// The states, parameters and transitions an animator runs, read from a data file
// "animations/<name>". Every part a clip moves is listed in Parts().
class AnimatorController {
public:
    // Cached by name; ResourceError naming file and field when the file is bad.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    static AnimatorController FromJson(const nlohmann::ordered_json& doc, const std::string& file);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    const std::vector<std::string>& Parts() const { return _parts; }
    // -1 when absent.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

    // Built in code (tests, tools).
    int AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
    int AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition) { _transitions.push_back(std::move(transition)); }
    void SetDefaultState(int index) { _defaultState = index; }

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::string> _parts;
    int _defaultState = 0;
};

} // namespace engine
