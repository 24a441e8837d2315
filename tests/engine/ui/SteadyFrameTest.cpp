// A steady frame of UI work allocates nothing: the layout pass, the draw list
// and pointer routing reuse what they built on the first frames.
#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace uitest;

TEST_F(UiTest, SteadyFramesOfLayoutAndPointerEventsDoNotAllocate) {
    // A HUD-like tree: a bar of labels, a scrolling grid of item buttons with texts.
    Object* bar = Panel("Bar", nullptr, {0.5f, 1}, {1080, 160}, {0, -80});
    bar->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 4; ++i) {
        Object* label = Widget("Label" + std::to_string(i), &bar->transform, {0, 0}, {200, 80});
        label->AddComponent<Text>()->text = "Money 12.5K";
    }
    Object* view = Panel("View", nullptr, {0.5f, 0.5f}, {900, 1000});
    view->AddComponent<RectMask>();
    Object* content = Widget("Content", &view->transform, {0.5f, 1}, {900, 100}, {0, 0}, {0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {280, 200};
    grid->spacing = {10, 10};
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = RectOf(content);
    int clicks = 0;
    for (int i = 0; i < 60; ++i) {
        Button* b = MakeButton("Item" + std::to_string(i), &content->transform, {0, 0}, {1, 1});
        b->onClick.AddListener([&clicks] { ++clicks; });
        Object* t = Widget("Name", &b->transform(), {0.5f, 0.5f}, {260, 60});
        t->AddComponent<Text>()->text = "Fried chicken bucket, large";
    }
    Frames(3);
    const Vector2 at = Center(world.Find("HUD/View/Content/Item1"));

    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 10; ++frame) {
        ui->UpdateLayout();
        events().PointerDown(1, at);
        events().PointerUp(1, at);
        events().PointerDown(2, at);
        events().PointerMove(2, at + Vector2(0, -40));  // a drag of the list, and back
        events().PointerMove(2, at);
        events().PointerUp(2, at);
        (void)ui->DrawList();
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(clicks, 10);
    EXPECT_GT(ui->DrawList().size(), 30u);
}
