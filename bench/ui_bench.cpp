// The UI's per-frame cost: the layout pass over a HUD-sized tree, and
// finding the widget under a finger.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"

namespace {
using namespace engine;

Object* Box(World& w, Transform* parent, const char* name, Vector2 anchor, Vector2 size) {
    Object* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, size);
    return o;
}

// A top bar of counters and a scrolling shop grid of `items` cards, each an
// image, a price label and a buy button with a label: about 5 widgets per card.
struct Hud {
    explicit Hud(int items) {
        Object* root = world.CreateObject("HUD");
        root->AddComponent<Canvas>();
        ui = &UiSystem::Of(world);
        Object* bar = Box(world, &root->transform, "Bar", {0.5f, 1}, {1080, 160});
        bar->AddComponent<Image>();
        bar->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        for (int i = 0; i < 4; ++i)
            Box(world, &bar->transform, "Counter", {0, 0}, {240, 80})->AddComponent<Text>()->text = "12.5K";
        Object* view = Box(world, &root->transform, "View", {0.5f, 0.5f}, {1000, 1400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        Object* content = Box(world, &view->transform, "Content", {0.5f, 1}, {1000, 100});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {320, 420};
        grid->spacing = {10, 10};
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        view->AddComponent<ScrollView>()->content = RectOf(content);
        for (int i = 0; i < items; ++i) {
            Object* card = Box(world, &content->transform, "Card", {0, 0}, {1, 1});
            card->AddComponent<Image>();
            Box(world, &card->transform, "Icon", {0.5f, 0.7f}, {200, 200})->AddComponent<Image>()->sprite =
                "icon";
            Box(world, &card->transform, "Price", {0.5f, 0.3f}, {280, 60})->AddComponent<Text>()->text =
                "1,250";
            Object* buy = Box(world, &card->transform, "Buy", {0.5f, 0.1f}, {260, 70});
            buy->AddComponent<Image>();
            buy->AddComponent<Button>();
            Box(world, &buy->transform, "Label", {0.5f, 0.5f}, {260, 70})->AddComponent<Text>()->text =
                "Buy now";
        }
        ui->UpdateLayout();
    }
    World world;
    UiSystem* ui = nullptr;
};

void BM_UiLayoutPass(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) hud.ui->UpdateLayout();
    state.counters["widgets"] = static_cast<double>(hud.world.ObjectCount());
}
BENCHMARK(BM_UiLayoutPass)->Arg(12)->Arg(60);

// The same tree with one card sliding every frame (a tween's move): only the
// moved card's rectangles are placed again, the rest keep their placing.
void BM_UiLayoutPassOneCardMoving(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    RectTransform* card = RectOf(hud.world.Find("HUD/View/Content/Card"));
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        card->transform().SetLocalPosition({x, card->transform().localPosition().y, 0});
        hud.ui->UpdateLayout();
    }
    state.counters["widgets"] = static_cast<double>(hud.world.ObjectCount());
}
BENCHMARK(BM_UiLayoutPassOneCardMoving)->Arg(60);

void BM_UiTapOnCard(benchmark::State& state) {
    Hud hud(60);
    const Vector2 at = RectOf(hud.world.Find("HUD/View/Content/Card/Buy"))->screenCenter();
    for (auto _ : state) {
        hud.ui->events().PointerDown(1, at);
        hud.ui->events().PointerUp(1, at);
    }
}
BENCHMARK(BM_UiTapOnCard);
}  // namespace
