// World labels on screen: each stays where its point puts it when nothing is
// there, otherwise it moves the shortest way to a free spot; none ends over
// another, over what the HUD blocks or across the screen's edge, and one whose
// point is well off the screen is left out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/LabelLayout.h"

namespace {

using engine::LabelSlot;
using engine::ScreenBox;
using engine::Vector2;

LabelSlot Slot(float x, float y, float w, float h, int priority = 0) {
    LabelSlot s;
    s.box = {{x, y}, {x + w, y + h}};
    s.priority = priority;
    return s;
}

ScreenBox Placed(const LabelSlot& s) {
    return s.box.Moved(s.offset);
}

void ExpectClear(const std::vector<LabelSlot>& slots, const std::vector<ScreenBox>& blocked, Vector2 screen) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].shown) continue;
        const ScreenBox a = Placed(slots[i]);
        EXPECT_GE(a.min.x, 0) << i;
        EXPECT_GE(a.min.y, 0) << i;
        EXPECT_LE(a.max.x, screen.x) << i;
        EXPECT_LE(a.max.y, screen.y) << i;
        for (const ScreenBox& b : blocked) {
            EXPECT_FALSE(a.Overlaps(b, 0)) << i << " over the HUD";
        }
        for (size_t j = i + 1; j < slots.size(); ++j) {
            if (!slots[j].shown) continue;
            EXPECT_FALSE(a.Overlaps(Placed(slots[j]), 0)) << i << " over " << j;
        }
    }
}

constexpr Vector2 kScreen{540, 960};

TEST(LabelLayout, AFreeLabelStaysWhereItsPointPutsIt) {
    std::vector<LabelSlot> slots = {Slot(100, 100, 80, 30), Slot(300, 500, 80, 30)};
    engine::LabelLayout layout;
    layout.Place(slots, {}, kScreen);
    for (const LabelSlot& s : slots) {
        EXPECT_TRUE(s.shown);
        EXPECT_EQ(s.offset, Vector2(0));
    }
}

TEST(LabelLayout, OverlappingLabelsStackAndTheFirstPlacedKeepsItsSpot) {
    // A price tag and the title above it drawn on the same point, and a third label beside them.
    std::vector<LabelSlot> slots = {Slot(200, 400, 90, 30, 5), Slot(210, 405, 70, 34, 0),
                                    Slot(250, 410, 90, 30, 5)};
    engine::LabelLayout layout;
    layout.Place(slots, {}, kScreen);
    EXPECT_EQ(slots[1].offset, Vector2(0)) << "the price keeps its place";
    for (const LabelSlot& s : slots) EXPECT_TRUE(s.shown);
    ExpectClear(slots, {}, kScreen);
    EXPECT_LE(std::abs(slots[0].offset.y), 40) << "moved just clear of the price";
}

TEST(LabelLayout, LabelsAtTheEdgeAreHeldInsideTheScreen) {
    const LabelSlot cases[] = {Slot(500, 300, 120, 30), Slot(-60, 300, 120, 30), Slot(200, -20, 120, 30),
                               Slot(200, 950, 120, 30)};
    for (const LabelSlot& c : cases) {
        std::vector<LabelSlot> slots = {c};
        engine::LabelLayout layout;
        layout.Place(slots, {}, kScreen);
        EXPECT_TRUE(slots[0].shown);
        ExpectClear(slots, {}, kScreen);
    }
}

TEST(LabelLayout, LabelsKeepOffTheHudAndOneFarOffTheScreenIsLeftOut) {
    const std::vector<ScreenBox> hud = {{{0, 0}, {540, 120}}, {{20, 740}, {120, 840}}};
    std::vector<LabelSlot> slots = {Slot(200, 100, 100, 30), Slot(60, 780, 100, 30), Slot(900, 400, 80, 30),
                                    Slot(200, 1200, 80, 30)};
    engine::LabelLayout layout;
    layout.Place(slots, hud, kScreen);
    EXPECT_TRUE(slots[0].shown);
    EXPECT_TRUE(slots[1].shown);
    EXPECT_FALSE(slots[2].shown) << "its point is far to the right of the screen";
    EXPECT_FALSE(slots[3].shown) << "its point is far below the screen";
    ExpectClear(slots, hud, kScreen);
}

TEST(LabelLayout, ACrowdOfLabelsNeverOverlaps) {
    std::vector<LabelSlot> slots;
    for (int i = 0; i < 30; ++i)
        slots.push_back(Slot(200 + (i % 5) * 9.0f, 300 + (i % 7) * 6.0f, 90, 28, i % 3));
    engine::LabelLayout layout;
    layout.Place(slots, {}, kScreen);
    ExpectClear(slots, {}, kScreen);
    int shown = 0;
    for (const LabelSlot& s : slots) shown += s.shown ? 1 : 0;
    EXPECT_GE(shown, 6) << "the nearest free spots are used before any label is left out";
}

TEST(LabelLayout, AMovedLabelKeepsItsSideWhileItsSpotStaysFree) {
    // Two labels on one point: the second goes above or below; a frame later, told
    // where it went, it stays there even when the other way became as short.
    std::vector<LabelSlot> slots = {Slot(200, 400, 90, 30, 0), Slot(200, 400, 90, 30, 1)};
    engine::LabelLayout layout;
    layout.Place(slots, {}, kScreen);
    ASSERT_TRUE(slots[1].shown);
    const Vector2 first = slots[1].offset;
    ASSERT_NE(first, Vector2(0));
    std::vector<LabelSlot> next = {Slot(200, 400, 90, 30, 0), Slot(200, 400, 90, 30, 1)};
    next[1].lastOffset = -first;  // as if it had gone the other way
    next[1].hasLast = true;
    layout.Place(next, {}, kScreen);
    EXPECT_EQ(next[1].offset, -first);
    // Its own spot free again: it goes back to its point.
    std::vector<LabelSlot> alone = {Slot(200, 400, 90, 30, 1)};
    alone[0].lastOffset = first;
    alone[0].hasLast = true;
    layout.Place(alone, {}, kScreen);
    EXPECT_EQ(alone[0].offset, Vector2(0));
}

}  // namespace
