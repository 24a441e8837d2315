/*
 * Drives an Animator through world ticks and checks which state its rules select, how time runs
 * inside that state and when triggers are spent. Tests set parameters, advance a number of frames,
 * then read the current state, because the rules are evaluated during the tick and not when a
 * parameter is set. Most tests share the "Cook" scene, loaded afresh for each one; the hash and
 * bad-rule tests stand alone.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// A fixed step lets expected times be worked out from frame counts: 30 frames are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// A character's rules as a designer would write them: one-shot poses first,
// then held activities, then locomotion, then the fallback.
const char* kCharacterScene = R"({ "objects": [ { "name": "Cook", "components": { "Animator": {
  "parameters": [
    { "name": "Walk", "type": "Bool" }, { "name": "Carry", "type": "Bool" },
    { "name": "Speed", "type": "Float", "float": 1 }, { "name": "Seat", "type": "Int" },
    { "name": "Dance", "type": "Trigger" } ],
  "states": [
    { "name": "Dance", "conditions": [ { "parameter": "Dance", "mode": "If" } ],
      "loop": false, "length": 0.5, "exitTime": 1 },
    { "name": "Sit", "conditions": [ { "parameter": "Seat", "mode": "Greater", "threshold": 0 } ] },
    { "name": "Carry", "conditions": [ { "parameter": "Walk", "mode": "If" }, { "parameter": "Carry", "mode": "If" } ],
      "speedParameter": "Speed" },
    { "name": "Walk", "conditions": [ { "parameter": "Walk", "mode": "If" } ], "speedParameter": "Speed" },
    { "name": "Idle", "length": 2 } ] } } } ] })";

class AnimatorTest : public ::testing::Test {
  protected:
    // The component type is registered before the scene loads, because the scene refers to
    // "Animator" by name.
    void SetUp() override {
        RegisterAnimComponents();
        std::string error;
        ASSERT_TRUE(world.LoadSceneFromJson("Map", kCharacterScene, &error)) << error;
        anim = world.Find("Cook")->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    World world;
    Animator* anim = nullptr;
};
}  // namespace

TEST(AnimatorHash, IsFnv1aAndStable) {
    // The empty string gives the FNV-1a starting value unchanged. The hash is an unsigned 32-bit
    // number held in an int, hence the casts.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("walk"));
}

TEST_F(AnimatorTest, ParametersReadBackByNameAndHashWithDefaults) {
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.0f) << "the data default applies from the start";
    anim->SetBool(Animator::StringToHash("Walk"), true);
    EXPECT_TRUE(anim->GetBool("Walk"));
    anim->SetInteger("Seat", 3);
    EXPECT_EQ(anim->GetInteger(Animator::StringToHash("Seat")), 3);

    Log::CaptureForTests(true);
    anim->SetFloat("Walk", 2.0f);  // wrong type
    anim->SetBool("Nope", true);   // unknown
    anim->SetBool("Nope", true);
    EXPECT_TRUE(anim->GetBool("Walk")) << "a mistyped set changes nothing";
    const std::string log = Log::Captured();
    Log::CaptureForTests(false);
    EXPECT_NE(log.find("wrong type for parameter 'Walk'"), std::string::npos) << log;
    // The first and the last match are at the same place when the message occurs no more than
    // once, although the parameter was set twice.
    EXPECT_EQ(log.find("no such parameter"), log.rfind("no such parameter"))
        << "reported once, not every frame";

    anim->SetInteger("Seat", 0);
    // Rebind clears the parameters that were set and leaves no current state until the next tick
    // chooses one.
    anim->Rebind();
    EXPECT_FALSE(anim->GetBool("Walk"));
    EXPECT_EQ(anim->currentState(), "");
}

TEST_F(AnimatorTest, FirstMatchingStateWinsInListOrder) {
    struct Case {
        bool walk, carry;
        int seat;
        const char* state;
    };
    // Walk and Carry together satisfy both the "Carry" and "Walk" states, so "Carry" has to be
    // listed first. In the last case "Sit" stands above both and wins. Carry without Walk matches
    // neither and falls to "Idle".
    const Case cases[] = {
        {false, false, 0, "Idle"}, {true, false, 0, "Walk"}, {true, true, 0, "Carry"},
        {false, true, 0, "Idle"},  {true, true, 2, "Sit"},
    };
    for (const Case& c : cases) {
        anim->SetBool("Walk", c.walk);
        anim->SetBool("Carry", c.carry);
        anim->SetInteger("Seat", c.seat);
        Frames(1);
        EXPECT_EQ(anim->currentState(), c.state)
            << "walk=" << c.walk << " carry=" << c.carry << " seat=" << c.seat;
        EXPECT_TRUE(anim->IsInState(c.state));
    }
}

TEST_F(AnimatorTest, TimeAdvancesWithSpeedAndRestartsOnTransition) {
    Frames(30);  // half a second of Idle, whose cycle is 2 s
    EXPECT_EQ(anim->currentState(), "Idle");
    // 0.5 s of a 2 s cycle is 0.25.
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(anim->timeInState(), 0.5f, 1e-4f);

    anim->SetBool("Walk", true);
    anim->SetFloat("Speed", 2.0f);
    // The Speed parameter and the animator's own speed multiply: 2 * 0.5 = 1, so 45 frames advance
    // the pose by 0.75 s.
    anim->speed = 0.5f;  // the two cancel out
    Frames(45);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_NEAR(anim->timeInState(), 0.75f, 1e-4f) << "time in state restarted on entering Walk";
    EXPECT_NEAR(anim->normalizedTime(), 0.75f, 1e-4f);
    // 75 frames in total make 1.25 cycles. normalizedTime keeps only the fraction, while
    // playedCycles keeps the whole count.
    Frames(30);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f) << "a looping state wraps";
    EXPECT_NEAR(anim->playedCycles(), 1.25f, 1e-4f);

    world.time().timeScale = 0;
    Frames(10);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f) << "paused game time pauses the pose";
    // Unscaled time ignores the zero time scale, so 6 frames add 0.1 to the 0.25 already reached.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(6);
    EXPECT_NEAR(anim->normalizedTime(), 0.35f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerIsSpentByItsTransitionAndTheShotPlaysOut) {
    anim->SetBool("Walk", true);
    Frames(1);
    anim->SetTrigger("Dance");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Dance");
    EXPECT_FALSE(anim->IsTriggerSet("Dance")) << "the transition consumed the trigger";

    Frames(20);  // 1/3 s of a 0.5 s one-shot: still held although the trigger is gone
    EXPECT_EQ(anim->currentState(), "Dance");
    // With these frames the shot has had more than the 30 frames it needs to reach its exit time,
    // and since Walk is still set the rules choose "Walk".
    Frames(15);
    EXPECT_EQ(anim->currentState(), "Walk") << "the rules take over once the shot has played";

    // A trigger set while a shot is held waits, then restarts the shot.
    anim->SetTrigger("Dance");
    Frames(1);
    anim->SetTrigger("Dance");
    Frames(20);
    EXPECT_EQ(anim->currentState(), "Dance");
    EXPECT_TRUE(anim->IsTriggerSet("Dance")) << "a held one-shot does not eat triggers set meanwhile";
    // The shot reaches its end about 30 frames after it began. The waiting trigger then starts it
    // again, so by now the new run is only a few frames old.
    Frames(15);
    EXPECT_EQ(anim->currentState(), "Dance");
    EXPECT_FALSE(anim->IsTriggerSet("Dance"));
    EXPECT_LT(anim->timeInState(), 0.2f) << "re-entered from the start";
}

TEST_F(AnimatorTest, TriggerWaitsUntilItsStateCanWin) {
    anim->AddParameter("Wave", AnimatorParameterType::Trigger);
    AnimatorState wave;
    wave.name = "Wave";
    wave.conditions.push_back({"Wave", AnimatorConditionMode::If, 0, -1});
    // List position is priority: index 2 puts the new state after "Dance" and "Sit". The list is
    // edited directly here, so Refresh is called before the next tick.
    anim->states.insert(anim->states.begin() + 2, wave);  // below Sit, above Walk
    anim->Refresh();

    anim->SetInteger("Seat", 1);
    anim->SetTrigger("Wave");
    Frames(3);
    EXPECT_EQ(anim->currentState(), "Sit");
    EXPECT_TRUE(anim->IsTriggerSet("Wave")) << "no transition took it, so it is still pending";
    anim->SetInteger("Seat", 0);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Wave");
    EXPECT_FALSE(anim->IsTriggerSet("Wave"));
    // The trigger was spent on entering "Wave", so its condition no longer holds. With no exit
    // time to keep it, the next evaluation moves on to "Idle".
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle") << "a looping trigger state lasts one frame without an exit time";
}

// Both faulty states are listed above "Idle", so reaching "Idle" shows that they were passed over.
// Validate gathers all its findings into one string, which is why both messages are searched for
// in the same text.
TEST(AnimatorData, BadRulesAreReportedAndNeverMatch) {
    World world;
    Object* o = world.CreateObject("Guest");
    auto* anim = o->AddComponent<Animator>();
    anim->AddParameter("Eat", AnimatorParameterType::Bool);
    anim->AddCondition(anim->AddState("Eat"), "Eat", AnimatorConditionMode::Greater, 0);  // wrong mode
    anim->AddCondition(anim->AddState("Swim"), "Swimming", AnimatorConditionMode::If);    // unknown
    anim->AddState("Idle");
    const std::string problems = anim->Validate();
    EXPECT_NE(problems.find("Greater does not fit Bool"), std::string::npos) << problems;
    EXPECT_NE(problems.find("no parameter 'Swimming'"), std::string::npos) << problems;
    // With Eat true, only the unsuitable mode can keep the "Eat" state from matching.
    anim->SetBool("Eat", true);
    world.Tick(kFrame);
    EXPECT_EQ(anim->currentState(), "Idle");
}
