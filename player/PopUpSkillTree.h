#pragma once
// Stand-in: the progression subsystem owns the skill tree popup; only what the stat manager calls is here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/BLBasePopUp.h"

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

class PopUpSkillTree : public BLBasePopUp {
    SS_COMPONENT(PopUpSkillTree)
  public:
    std::vector<SkillTreeItem*> listItem;  // the nodes in unlock order
    int spawnTemplateCalls = 0;
    int bottomBar = 0;
    int changeVeilCalls = 0;

    void Fields(engine::FieldVisitor& v) override { v("listItem", listItem); }
    void SpawnTemplate() { ++spawnTemplateCalls; }
    void ChangeBottomBar(int n) { bottomBar = n; }
    void ChangeVeil() { ++changeVeilCalls; }
};
