#pragma once
// A character's pose state, chosen from named parameters by a list of rules.
//
// Game code sets parameters (bools, ints, floats, triggers) by name or by
// hash; each frame the animator picks the first state in `states` whose
// conditions all hold, and advances that state's normalized time. The renderer
// reads `currentState()`, `normalizedTime()` and the parameters to pose a
// composed mesh. States and conditions are data, so the same component serves
// every character:
//
//   "Animator": {
//     "parameters": [ { "name": "Walk", "type": "Bool" }, { "name": "Wave", "type": "Trigger" } ],
//     "states": [
//       { "name": "Wave", "conditions": [ { "parameter": "Wave", "mode": "If" } ], "exitTime": 1,
//         "loop": false, "length": 0.8 },
//       { "name": "Walk", "conditions": [ { "parameter": "Walk", "mode": "If" } ] },
//       { "name": "Idle" } ] }
//
// A state without conditions always matches, so the last one is the fallback.
// A trigger stays set until a transition that tests it is taken (entering the
// state, or restarting it when it is already current); then it is cleared.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // Values at start and after Rebind.
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    // Current values; bools and triggers use boolValue.
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;
    int hash = 0;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("float", defaultFloat);
        v("int", defaultInt);
        v("bool", defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved; -1 makes the condition false

    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorCondition> conditions;
    float length = 1;            // seconds of one cycle at speed 1
    float speed = 1;             // multiplies the animator's speed
    std::string speedParameter;  // optional float parameter that multiplies the speed too
    bool loop = true;            // normalized time wraps; otherwise it stops at 1
    float exitTime = 0;          // cycles the state plays before the rules may leave it
    int hash = 0;
    int speedParameterIndex = -1;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("conditions", conditions);
        v("length", length);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("loop", loop);
        v("exitTime", exitTime);
    }
};

class Animator : public Component {
    SS_COMPONENT(Animator)
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Fields(FieldVisitor& v) override {
        v("parameters", parameters);
        v("states", states);
        v("speed", speed);
        v("updateMode", updateMode);
    }

    // FNV-1a of the name: stable across runs and builds, so it may be stored.
    static int StringToHash(std::string_view name);

    // --- building from code (scene data fills the lists directly)
    // Index of the parameter; an existing one of that name is kept as it is.
    int AddParameter(std::string_view name, AnimatorParameterType type);
    AnimatorState& AddState(std::string_view name);
    AnimatorState& AddCondition(AnimatorState& state, std::string_view parameter, AnimatorConditionMode mode,
                                float threshold = 0);
    // After editing `parameters` or `states` by hand: resolves names again.
    void Refresh() { resolved_ = false; }

    // --- parameters. Unknown names or a wrong type are reported once and ignored.
    void SetBool(std::string_view name, bool value) { SetBoolAt(StringToHash(name), name, value); }
    void SetBool(int hash, bool value) { SetBoolAt(hash, {}, value); }
    bool GetBool(std::string_view name) const { return GetBoolAt(StringToHash(name), name); }
    bool GetBool(int hash) const { return GetBoolAt(hash, {}); }
    void SetFloat(std::string_view name, float value) { SetFloatAt(StringToHash(name), name, value); }
    void SetFloat(int hash, float value) { SetFloatAt(hash, {}, value); }
    float GetFloat(std::string_view name) const { return GetFloatAt(StringToHash(name), name); }
    float GetFloat(int hash) const { return GetFloatAt(hash, {}); }
    void SetInteger(std::string_view name, int value) { SetIntegerAt(StringToHash(name), name, value); }
    void SetInteger(int hash, int value) { SetIntegerAt(hash, {}, value); }
    int GetInteger(std::string_view name) const { return GetIntegerAt(StringToHash(name), name); }
    int GetInteger(int hash) const { return GetIntegerAt(hash, {}); }
    void SetTrigger(std::string_view name) { SetTriggerAt(StringToHash(name), name, true); }
    void SetTrigger(int hash) { SetTriggerAt(hash, {}, true); }
    void ResetTrigger(std::string_view name) { SetTriggerAt(StringToHash(name), name, false); }
    void ResetTrigger(int hash) { SetTriggerAt(hash, {}, false); }
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }
    bool HasParameter(int hash) const { return FindParameter(hash) >= 0; }

    // --- the pose the renderer reads
    const std::string& currentState() const;  // empty until a state has matched
    int currentStateHash() const;
    int currentStateIndex() const { return current_; }
    bool IsInState(std::string_view name) const { return currentStateHash() == StringToHash(name); }
    // [0, 1) in a looping state, [0, 1] in a one-shot state.
    float normalizedTime() const;
    // Unwrapped: whole cycles played plus the current fraction.
    float playedCycles() const { return progress_; }
    float timeInState() const { return timeInState_; }  // seconds since the state was entered

    // Picks the state and advances time by `dt` seconds; Update calls it each frame.
    void Evaluate(float dt);
    // Parameters back to their defaults and no current state.
    void Rebind();
    // Problems in the data (unknown parameter, a mode that does not fit its type); empty when sound.
    std::string Validate() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    int FindParameter(int hash) const;
    // The parameter of that hash if it has one of the two types; reported once otherwise.
    AnimatorParameter* Parameter(int hash, std::string_view name, AnimatorParameterType a,
                                 AnimatorParameterType b) const;
    void SetBoolAt(int hash, std::string_view name, bool value);
    bool GetBoolAt(int hash, std::string_view name) const;
    void SetFloatAt(int hash, std::string_view name, float value);
    float GetFloatAt(int hash, std::string_view name) const;
    void SetIntegerAt(int hash, std::string_view name, int value);
    int GetIntegerAt(int hash, std::string_view name) const;
    void SetTriggerAt(int hash, std::string_view name, bool value);
    void Resolve();
    bool Holds(const AnimatorCondition& c) const;
    bool Matches(const AnimatorState& s) const;
    bool HasSetTrigger(const AnimatorState& s) const;
    void Enter(int index);
    void ReportOnce(int hash, std::string_view name, const char* what) const;

    int current_ = -1;
    float progress_ = 0;
    float timeInState_ = 0;
    bool resolved_ = false;
    mutable std::vector<int> reported_;  // hashes already warned about
};

void RegisterAnimComponents();

}  // namespace engine

SS_ENUM_NAMES(engine::AnimatorParameterType, {0, "Float"}, {1, "Int"}, {2, "Bool"}, {3, "Trigger"})
SS_ENUM_NAMES(engine::AnimatorConditionMode, {0, "If"}, {1, "IfNot"}, {2, "Greater"}, {3, "Less"},
              {4, "Equals"}, {5, "NotEqual"})
SS_ENUM_NAMES(engine::AnimatorUpdateMode, {0, "Normal"}, {1, "UnscaledTime"})
