// The registry query every robot still looking for a station asks each frame:
// filter, nearest-first exchange sort, pick among the five nearest. The
// scratch list keeps its capacity, so a warm query allocates nothing.
#include <benchmark/benchmark.h>

#include "bots/BotController.h"
#include "engine/core/World.h"
#include "stations/StationRegistry.h"

namespace {

void BM_GetLocationCanMove(benchmark::State& state) {
    engine::World world;
    auto* manager = world.CreateObject("Area")->AddComponent<StationRegistry>();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object* o = world.CreateObject("Table");
        o->transform.SetPosition(engine::Vector3(static_cast<float>((i * 7) % 13), 0, static_cast<float>(i)));
        auto* l = o->AddComponent<Station>();
        l->typeLocation = StationType::DiningTable;
        l->Unlocked = true;
        manager->listSeats.push_back(l);
    }
    auto* bot = world.CreateObject("Bot")->AddComponent<BotController>();
    bot->unitType = UnitType::Customer;
    for (auto _ : state) benchmark::DoNotOptimize(manager->GetLocationCanMove(StationType::DiningTable, bot));
}
BENCHMARK(BM_GetLocationCanMove)->Arg(8)->Arg(32);

}  // namespace
