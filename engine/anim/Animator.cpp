/*
 * Picks a pose state from parameter values: the first state in list order whose conditions all
 * hold becomes current, and its progress then advances. Conditions and speed factors name their
 * parameters, so these names are resolved to indices first; adding a parameter, state or condition
 * clears the resolved flag, and the next evaluation resolves again. Awake resets values, resolves
 * and logs data problems, then Update evaluates with scaled or unscaled time. Entering a state
 * spends the triggers it tested, so one set trigger causes one transition.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// currentState() returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;

bool IsBoolLike(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

// Which condition modes make sense for a parameter type.
bool ModeFits(AnimatorConditionMode m, AnimatorParameterType t) {
    switch (m) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return IsBoolLike(t);
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
        // Equality is for ints alone, since Holds compares intValue with the threshold rounded to
        // a whole number.
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return t == AnimatorParameterType::Int;
    }
    return false;
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    // The hash is computed unsigned because its multiplication is meant to wrap, which would be
    // undefined for a signed int. Going through unsigned char gives bytes above 127 the same hash
    // whether or not plain char is signed.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
    const int hash = StringToHash(name);
    // A name already present returns its index with its old type, even if `type` differs.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    AnimatorParameter p;
    p.name = std::string(name);
    p.type = type;
    p.hash = hash;
    parameters.push_back(std::move(p));
    resolved_ = false;
    return static_cast<int>(parameters.size() - 1);
}

// The returned reference points into the vector, so finish adding conditions to it before the next
// AddState, which may move the states.
AnimatorState& Animator::AddState(std::string_view name) {
    AnimatorState s;
    s.name = std::string(name);
    states.push_back(std::move(s));
    resolved_ = false;
    return states.back();
}

AnimatorState& Animator::AddCondition(AnimatorState& state, std::string_view parameter,
                                      AnimatorConditionMode mode, float threshold) {
    AnimatorCondition c;
    c.parameter = std::string(parameter);
    c.mode = mode;
    c.threshold = threshold;
    state.conditions.push_back(std::move(c));
    resolved_ = false;
    return state;
}

// Values set before this point are replaced by the defaults. Data problems are only logged; the
// animator still runs, with the conditions that could not be resolved counting as false.
void Animator::Awake() {
    Rebind();
    Resolve();
    const std::string problems = Validate();
    if (!problems.empty()) Log::Error("Animator on '", gameObject()->transform.Path(), "': ", problems);
}

void Animator::Update() {
    const Time& time = world()->time();
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void Animator::Rebind() {
    for (AnimatorParameter& p : parameters) {
        p.floatValue = p.defaultFloat;
        p.intValue = p.defaultInt;
        // A trigger starts cleared even when its data sets the bool default.
        p.boolValue = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
    current_ = -1;
    progress_ = 0;
    timeInState_ = 0;
}

void Animator::Resolve() {
    // The hashes must be refreshed first: when an earlier resolve left resolved_ true,
    // FindParameter compares these stored values in the loop below.
    for (AnimatorParameter& p : parameters) p.hash = StringToHash(p.name);
    for (AnimatorState& s : states) {
        s.hash = StringToHash(s.name);
        s.speedParameterIndex = -1;
        if (!s.speedParameter.empty()) {
            const int i = FindParameter(StringToHash(s.speedParameter));
            if (i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Float)
                s.speedParameterIndex = i;
        }
        for (AnimatorCondition& c : s.conditions) {
            const int i = FindParameter(StringToHash(c.parameter));
            // An unknown parameter or an unfitting mode becomes -1, which Holds treats as false,
            // so the rules cannot pick that state.
            c.parameterIndex = i >= 0 && ModeFits(c.mode, parameters[static_cast<size_t>(i)].type) ? i : -1;
        }
    }
    // The list may have become shorter since the state was entered, and the index must stay within
    // it.
    if (current_ >= static_cast<int>(states.size())) current_ = -1;
    resolved_ = true;
}

// Looks parameters up by name rather than by resolved index, so it gives the same answer before
// and after Resolve and changes nothing.
std::string Animator::Validate() const {
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (parameters[i].name == parameters[j].name)
                add("parameter '" + parameters[i].name + "' twice");
            else if (StringToHash(parameters[i].name) == StringToHash(parameters[j].name))
                add("parameters '" + parameters[j].name + "' and '" + parameters[i].name + "' share a hash");
    auto findByName = [this](const std::string& n) -> const AnimatorParameter* {
        for (const AnimatorParameter& p : parameters)
            if (p.name == n) return &p;
        return nullptr;
    };
    for (const AnimatorState& s : states) {
        if (s.length <= 0) add("state '" + s.name + "' has a length that is not positive");
        if (!s.speedParameter.empty()) {
            const AnimatorParameter* p = findByName(s.speedParameter);
            if (!p || p->type != AnimatorParameterType::Float)
                add("state '" + s.name + "': speed parameter '" + s.speedParameter +
                    "' is not a float parameter");
        }
        for (const AnimatorCondition& c : s.conditions) {
            const AnimatorParameter* p = findByName(c.parameter);
            if (!p)
                add("state '" + s.name + "': no parameter '" + c.parameter + "'");
            else if (!ModeFits(c.mode, p->type))
                add("state '" + s.name + "': mode " + EnumToName(c.mode) + " does not fit " +
                    EnumToName(p->type) + " parameter '" + c.parameter + "'");
        }
    }
    return out;
}

// ------------------------------------------------------------------ parameters

int Animator::FindParameter(int hash) const {
    // Until names are resolved the stored hashes may be stale, so the names are hashed on the
    // spot. This lets setters work between an edit and the next Evaluate.
    for (size_t i = 0; i < parameters.size(); ++i)
        if ((resolved_ ? parameters[i].hash : StringToHash(parameters[i].name)) == hash)
            return static_cast<int>(i);
    return -1;
}

void Animator::ReportOnce(int hash, std::string_view name, const char* what) const {
    // The key is the hash alone, so a parameter first reported as missing is not reported again
    // for a wrong type.
    if (std::find(reported_.begin(), reported_.end(), hash) != reported_.end()) return;
    reported_.push_back(hash);
    const std::string who = gameObject() ? gameObject()->transform.Path() : std::string("?");
    if (name.empty())
        Log::Warning("Animator on '", who, "': ", what, " (hash ", hash, ")");
    else
        Log::Warning("Animator on '", who, "': ", what, " '", name, "'");
}

AnimatorParameter* Animator::Parameter(int hash, std::string_view name, AnimatorParameterType a,
                                       AnimatorParameterType b) const {
    const int i = FindParameter(hash);
    if (i < 0) {
        ReportOnce(hash, name, "no such parameter");
        return nullptr;
    }
    // The cast lets the const getters and the setters share one lookup; of these callers, only the
    // non-const setters write through the pointer.
    auto* p = const_cast<AnimatorParameter*>(&parameters[static_cast<size_t>(i)]);
    if (p->type != a && p->type != b) {
        ReportOnce(hash, name, "wrong type for parameter");
        return nullptr;
    }
    return p;
}

using PT = AnimatorParameterType;

void Animator::SetBoolAt(int hash, std::string_view name, bool value) {
    if (auto* p = Parameter(hash, name, PT::Bool, PT::Bool)) p->boolValue = value;
}
bool Animator::GetBoolAt(int hash, std::string_view name) const {
    // Triggers are readable here because IsTriggerSet goes through GetBool, while SetBoolAt
    // accepts plain bools only.
    const auto* p = Parameter(hash, name, PT::Bool, PT::Trigger);
    return p && p->boolValue;
}
void Animator::SetTriggerAt(int hash, std::string_view name, bool value) {
    if (auto* p = Parameter(hash, name, PT::Trigger, PT::Trigger)) p->boolValue = value;
}
void Animator::SetFloatAt(int hash, std::string_view name, float value) {
    if (auto* p = Parameter(hash, name, PT::Float, PT::Float)) p->floatValue = value;
}
float Animator::GetFloatAt(int hash, std::string_view name) const {
    const auto* p = Parameter(hash, name, PT::Float, PT::Float);
    return p ? p->floatValue : 0.0f;
}
void Animator::SetIntegerAt(int hash, std::string_view name, int value) {
    if (auto* p = Parameter(hash, name, PT::Int, PT::Int)) p->intValue = value;
}
int Animator::GetIntegerAt(int hash, std::string_view name) const {
    const auto* p = Parameter(hash, name, PT::Int, PT::Int);
    return p ? p->intValue : 0;
}

// ------------------------------------------------------------------ states

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : kNoState;
}

int Animator::currentStateHash() const {
    // Hashes the name afresh, so the result is right even for a state whose stored hash is not
    // filled in yet.
    return current_ >= 0 ? StringToHash(states[static_cast<size_t>(current_)].name) : 0;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    // Subtracting the floor also wraps backward play: a progress of -0.25 gives 0.75.
    if (states[static_cast<size_t>(current_)].loop) return progress_ - std::floor(progress_);
    return std::clamp(progress_, 0.0f, 1.0f);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    if (c.parameterIndex < 0) return false;
    const AnimatorParameter& p = parameters[static_cast<size_t>(c.parameterIndex)];
    // Ints are compared as floats for Greater and Less, so a value of 3 passes Greater with a
    // threshold of 2.5.
    const float v = p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue) : p.floatValue;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return p.boolValue;
        case AnimatorConditionMode::IfNot:
            return !p.boolValue;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // The threshold is stored as a float, so it is rounded to the nearest int: 2.6 matches
            // the value 3.
            return p.intValue == static_cast<int>(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual:
            return p.intValue != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

bool Animator::Matches(const AnimatorState& s) const {
    for (const AnimatorCondition& c : s.conditions)
        if (!Holds(c)) return false;
    return true;
}

// Tells Evaluate whether a state that is already current should restart. Only a set trigger tested
// with If counts; a bool that stays true does not.
bool Animator::HasSetTrigger(const AnimatorState& s) const {
    for (const AnimatorCondition& c : s.conditions)
        if (c.parameterIndex >= 0 && c.mode == AnimatorConditionMode::If) {
            const AnimatorParameter& p = parameters[static_cast<size_t>(c.parameterIndex)];
            if (p.type == AnimatorParameterType::Trigger && p.boolValue) return true;
        }
    return false;
}

// Expects a valid state index. If several states test the same trigger, the one entered here
// clears it for the others too.
void Animator::Enter(int index) {
    current_ = index;
    progress_ = 0;
    timeInState_ = 0;
    // The triggers that let this transition happen are spent by it.
    for (const AnimatorCondition& c : states[static_cast<size_t>(index)].conditions)
        if (c.parameterIndex >= 0 && c.mode == AnimatorConditionMode::If) {
            AnimatorParameter& p = parameters[static_cast<size_t>(c.parameterIndex)];
            if (p.type == AnimatorParameterType::Trigger) p.boolValue = false;
        }
}

void Animator::Evaluate(float dt) {
    if (!resolved_) Resolve();
    // exitTime counts cycles, not seconds: with exitTime 1 and length 0.8, a state at speed 1 is
    // held for 0.8 seconds. Triggers set meanwhile stay set and are tested once the hold ends.
    const bool held = current_ >= 0 && progress_ < states[static_cast<size_t>(current_)].exitTime;
    if (!held) {
        for (size_t i = 0; i < states.size(); ++i) {
            if (!Matches(states[i])) continue;
            const int index = static_cast<int>(i);
            // Without the trigger test, a current state that still matches would restart on each
            // call and never get past its first step.
            if (index != current_ || HasSetTrigger(states[i])) Enter(index);
            // The first match ends the search even when it is already current, so list order is
            // priority. If nothing matches, the current state simply plays on.
            break;
        }
    }
    if (current_ < 0) return;
    const AnimatorState& s = states[static_cast<size_t>(current_)];
    float rate = speed * s.speed;
    if (s.speedParameterIndex >= 0) rate *= parameters[static_cast<size_t>(s.speedParameterIndex)].floatValue;
    const float length = s.length > 0 ? s.length : 1.0f;
    // Progress is in cycles: dt 0.1 at rate 2 with length 0.8 adds 0.25.
    progress_ += dt * rate / length;
    // The upper limit follows exitTime when that is above 1. Stopping at 1 with an exitTime of 2
    // would keep progress below it, and the state would be held forever.
    if (!s.loop) progress_ = std::clamp(progress_, 0.0f, std::max(1.0f, s.exitTime));
    // Counts the given dt without the speed factors, so it differs from progress times length when
    // the rate is not 1.
    timeInState_ += dt;
}

void RegisterAnimComponents() {
    ComponentRegistry::Global().Add<Animator>();
}

}  // namespace engine
