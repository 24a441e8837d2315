#pragma once
// Stand-in: the progression subsystem owns the skill tree; only the records the stat manager reads are here.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct BigNodeData {
    BigBuffType buffType = BigBuffType::capacity;
    float amountBuff = 0;
    void Fields(engine::FieldVisitor& v) {
        v("buffType", buffType);
        v("amountBuff", amountBuff);
    }
};

struct SmallNodeData {
    SmallBuffType buffType = SmallBuffType::moveSpeedBuff;
    float amountBuff = 0;
    void Fields(engine::FieldVisitor& v) {
        v("buffType", buffType);
        v("amountBuff", amountBuff);
    }
};

struct SetOfThreeSmallBuff {
    std::vector<SmallNodeData> setOfThree;
    void Fields(engine::FieldVisitor& v) { v("setOfThree", setOfThree); }
};

// How a small node grows with its level.
struct SmallNodeBonus {
    SmallBuffType buffType = SmallBuffType::moveSpeedBuff;
    float bonusBuffAmount = 0;
    int constDivider = 0;
    void Fields(engine::FieldVisitor& v) {
        v("buffType", buffType);
        v("bonusBuffAmount", bonusBuffAmount);
        v("constDivider", constDivider);
    }
};

struct SkillTreeData {
    std::vector<SetOfThreeSmallBuff> listSet;
    std::vector<BigNodeData> listBigNodes;
    std::vector<SmallNodeBonus> smallBuffBonus;

    void Fields(engine::FieldVisitor& v) {
        v("listSet", listSet);
        v("listBigNodes", listBigNodes);
        v("smallBuffBonus", smallBuffBonus);
    }
    // The first growth entry of that kind; null when there is none.
    const SmallNodeBonus* GetSmallNodeBonus(SmallBuffType type) const {
        for (const SmallNodeBonus& b : smallBuffBonus)
            if (b.buffType == type) return &b;
        return nullptr;
    }
};
