// Choosing pose states for a restaurant full of characters.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace {
using namespace engine;

void BM_AnimatorFrame(benchmark::State& state) {
    World world;
    // The conditions below pick states by index, so reordering this list would attach them to
    // other states.
    const char* states[] = {"Dance", "Eat", "Sit", "Carry", "Walk", "Idle"};
    for (int i = 0; i < 100; ++i) {
        Object* o = world.CreateObject("Guest");
        auto* a = o->AddComponent<Animator>();
        a->AddParameter("Walk", AnimatorParameterType::Bool);
        a->AddParameter("Carry", AnimatorParameterType::Bool);
        a->AddParameter("Seat", AnimatorParameterType::Int);
        a->AddParameter("Dance", AnimatorParameterType::Trigger);
        for (const char* s : states) a->AddState(s);
        a->AddCondition(a->states[0], "Dance", AnimatorConditionMode::If);
        // Eat asks for a Seat above 1 and Sit for one above 0, so a value of 2 would meet both.
        // Idle, the last state, gets no condition.
        a->AddCondition(a->states[1], "Seat", AnimatorConditionMode::Greater, 1);
        a->AddCondition(a->states[2], "Seat", AnimatorConditionMode::Greater, 0);
        a->AddCondition(a->states[3], "Carry", AnimatorConditionMode::If);
        a->AddCondition(a->states[4], "Walk", AnimatorConditionMode::If);
        // Half of the 100 guests walk. No parameter changes after this, so the timed ticks run
        // with constant inputs.
        a->SetBool("Walk", i % 2 == 0);
    }
    for (auto _ : state) world.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_AnimatorFrame);
}  // namespace
