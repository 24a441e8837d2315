#pragma once
// Stand-in: the progression subsystem owns the skill tree; only the records the stat manager reads are here.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct BigNodeData {
    BigBuffType buffType = BigBuffType::capacity;
    float ammountBuff = 0;
    void Fields(engine::FieldVisitor& v) {
        v("buffType", buffType);
        v("ammountBuff", ammountBuff);
    }
};

struct SmallNodeData {
    SmallBuffType buffType = SmallBuffType::moveSpeedBuff;
    float ammountBuff = 0;
    void Fields(engine::FieldVisitor& v) {
        v("buffType", buffType);
        v("ammountBuff", ammountBuff);
    }
};

struct SetOfThreeSmallBuff {
    std::vector<SmallNodeData> setOfthree;
    void Fields(engine::FieldVisitor& v) { v("setOfthree", setOfthree); }
};

// How a small node grows with its level.
struct SmallNodeBonnus {
    SmallBuffType buffType = SmallBuffType::moveSpeedBuff;
    float bonnusBuffAmmount = 0;
    int constDivider = 0;
    void Fields(engine::FieldVisitor& v) {
        v("buffType", buffType);
        v("bonnusBuffAmmount", bonnusBuffAmmount);
        v("constDivider", constDivider);
    }
};

struct SkillTreeData {
    std::vector<SetOfThreeSmallBuff> listSet;
    std::vector<BigNodeData> listBigNodes;
    std::vector<SmallNodeBonnus> smallBuffBonnus;

    void Fields(engine::FieldVisitor& v) {
        v("listSet", listSet);
        v("listBigNodes", listBigNodes);
        v("smallBuffBonnus", smallBuffBonnus);
    }
    // The first growth entry of that kind; null when there is none.
    const SmallNodeBonnus* GetBonnusOfSmallNode(SmallBuffType type) const {
        for (const SmallNodeBonnus& b : smallBuffBonnus)
            if (b.buffType == type) return &b;
        return nullptr;
    }
};
