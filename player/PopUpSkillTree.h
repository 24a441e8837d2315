#pragma once
// Stand-in: the progression subsystem owns the skill tree popup; here only the
// nodes the stat manager reads and the refreshes it asks of the popup (nothing
// answers them yet).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"

// One node of the tree: `smallNode` -1 marks a big node.
class SkillTreeItem : public engine::Component {
    SS_COMPONENT(SkillTreeItem)
  public:
    int level = 0;
    int bigNode = 0;
    int smallNode = -1;
    bool active = false;

    void Fields(engine::FieldVisitor& v) override {
        v("level", level);
        v("bigNode", bigNode);
        v("smallNode", smallNode);
    }
    void ActivateNode() { active = true; }
};

class PopUpSkillTree : public engine::Component {
    SS_COMPONENT(PopUpSkillTree)
  public:
    std::vector<SkillTreeItem*> listItem;  // the nodes in unlock order
    engine::Signal<> nodesChanged;         // lay the nodes out again
    engine::Signal<int> levelReached;      // the bottom bar and the veil show this level

    void Fields(engine::FieldVisitor& v) override { v("listItem", listItem); }
    void SpawnTemplate() { nodesChanged.Emit(); }
    void ChangeBottomBar(int n) { levelReached.Emit(n); }
    void ChangeVeil() {}  // the veil follows the bottom bar's level
};
