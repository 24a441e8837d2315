// A pass keeps what it placed before only while nothing it was placed from
// changed: a tree changed after a pass lands where a tree built with the change
// lands on its first pass.
#include <functional>

#include "UiFixture.h"

using namespace uitest;

namespace {
using Change = std::function<void(Object* parent, Object* child)>;

// Both functions must describe the same end state. They differ only where the change goes through
// the Transform's local position, which a tree without a pass does not have filled in yet.
struct RelayoutCase {
    const char* name;
    Change afterAPass;  // done to a tree that was laid out already
    Change beforeAny;   // the same change, done to a tree never laid out
};

// The control case: with no change, a kept placing must equal a first placing.
void Same(Object*, Object*) {}

const RelayoutCase kCases[] = {
    {"moved",
     [](Object*, Object* c) {
         RectOf(c)->anchoredPosition = {30, -40};
     },
     [](Object*, Object* c) {
         RectOf(c)->anchoredPosition = {30, -40};
     }},
    {"resized",
     [](Object*, Object* c) {
         RectOf(c)->sizeDelta = {300, 20};
     },
     [](Object*, Object* c) {
         RectOf(c)->sizeDelta = {300, 20};
     }},
    {"stretched",
     [](Object*, Object* c) {
         // anchorMin stays at (0.25, 0.75), so the span is 450 x 100 of the 600 x 400 parent, and
         // sizeDelta makes the child 570 x 160.
         RectOf(c)->anchorMax = {1, 1};
     },
     [](Object*, Object* c) {
         RectOf(c)->anchorMax = {1, 1};
     }},
    {"pivot moved",
     [](Object*, Object* c) {
         // The pivot point stays where it is and the rectangle shifts around it: from the centre
         // to the top left moves a 120 x 60 child 60 right and 30 down.
         RectOf(c)->pivot = {0, 1};
     },
     [](Object*, Object* c) {
         RectOf(c)->pivot = {0, 1};
     }},
    {"parent resized",
     [](Object* p, Object*) {
         // None of the child's own fields change here, yet its anchor point moves with the
         // parent's size, from 150 to 225 left of the parent's centre. A placing kept on the
         // child's fields alone would be stale.
         RectOf(p)->sizeDelta = {900, 700};
     },
     [](Object* p, Object*) {
         RectOf(p)->sizeDelta = {900, 700};
     }},
    {"parent moved",
     [](Object* p, Object*) {
         RectOf(p)->anchoredPosition = {-100, 50};
     },
     [](Object* p, Object*) {
         RectOf(p)->anchoredPosition = {-100, 50};
     }},
    {"scaled",
     [](Object*, Object* c) {
         // Scale works on the drawn size about the pivot, leaving sizeDelta alone: 120 x 60 shows
         // as 240 x 30.
         c->transform.SetLocalScale({2, 0.5f, 1});
     },
     [](Object*, Object* c) {
         c->transform.SetLocalScale({2, 0.5f, 1});
     }},
    {"turned",
     [](Object*, Object* c) { c->transform.SetLocalRotation(glm::angleAxis(0.5f, Vector3(0, 0, 1))); },
     [](Object*, Object* c) { c->transform.SetLocalRotation(glm::angleAxis(0.5f, Vector3(0, 0, 1))); }},
    {"parent scaled",
     [](Object* p, Object*) {
         p->transform.SetLocalScale({1.5f, 1.5f, 1});
     },
     [](Object* p, Object*) {
         p->transform.SetLocalScale({1.5f, 1.5f, 1});
     }},
    // A tween moves the Transform; the pass takes that into anchoredPosition.
    {"local position moved",
     [](Object*, Object* c) {
         const Vector3 at = c->transform.localPosition();
         // Added to the position the pass wrote, so anchoredPosition goes from (5, -5) to (30,
         // 10), as in the fresh tree.
         c->transform.SetLocalPosition(at + Vector3(25, 15, 0));
     },
     [](Object*, Object* c) { RectOf(c)->anchoredPosition += Vector2(25, 15); }},
    {"parent's local position moved",
     [](Object* p, Object*) {
         const Vector3 at = p->transform.localPosition();
         p->transform.SetLocalPosition(at + Vector3(-60, 0, 0));
     },
     [](Object* p, Object*) { RectOf(p)->anchoredPosition += Vector2(-60, 0); }},
    {"nothing", Same, Same},
};
}  // namespace

TEST_F(UiTest, AChangeAfterAPassLandsWhereAFreshTreeWithItLands) {
    for (const RelayoutCase& c : kCases) {
        // Names repeat from case to case, so the trees are followed by pointer and not looked up
        // by path.
        const auto tree = [&](const char* name) {
            Object* parent = Panel(name, nullptr, {0.5f, 0.5f}, {600, 400}, {20, 10});
            Object* child = Panel("child", &parent->transform, {0.25f, 0.75f}, {120, 60}, {5, -5});
            return std::pair{parent, child};
        };
        const auto [changedParent, changedChild] = tree("changed");
        ui->UpdateLayout();
        ui->UpdateLayout();  // a steady pass, where placings are kept
        c.afterAPass(changedParent, changedChild);
        // Built only after the steady passes, so that the next UpdateLayout is the first for this
        // tree and a repeated one for the changed tree.
        const auto [freshParent, freshChild] = tree("fresh");
        c.beforeAny(freshParent, freshChild);
        ui->UpdateLayout();
        const RectTransform& changed = *RectOf(changedChild);
        const RectTransform& fresh = *RectOf(freshChild);
        EXPECT_TRUE(RectNear(changed.screenRect(), fresh.screenRect())) << c.name;
        // screenRect is only the bounds of a turned rectangle, and turns of 0.5 and -0.5 have the
        // same bounds. The corners tell them apart.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(changed.screenCorners()[i].x, fresh.screenCorners()[i].x, 0.01f) << c.name;
            EXPECT_NEAR(changed.screenCorners()[i].y, fresh.screenCorners()[i].y, 0.01f) << c.name;
        }
        EXPECT_TRUE(changed.visible()) << c.name;
        EXPECT_LT(RectOf(changedParent)->drawOrder(), changed.drawOrder()) << c.name;
        // Both trees hang under the same canvas, so they are switched off before the next case
        // adds its own.
        changedParent->SetActive(false);
        freshParent->SetActive(false);
    }
}
