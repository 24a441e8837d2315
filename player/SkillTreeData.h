#pragma once
// The skill tree's numbers: its nodes in unlock order and what each big and
// small node adds to the player's stats. The stat manager holds them (and
// reads them for the player's sums); the tree's popup only shows them.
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

// One node of the tree: `smallNode` -1 marks a big node; a small node's
// `level` grows its bonus.
struct SkillTreeNode {
    int level = 0;
    int bigNode = 0;
    int smallNode = -1;
    void Fields(engine::FieldVisitor& v) {
        v("level", level);
        v("bigNode", bigNode);
        v("smallNode", smallNode);
    }
};

struct SkillTreeData {
    std::vector<SkillTreeNode> nodes;  // in unlock order
    std::vector<SetOfThreeSmallBuff> listSet;
    std::vector<BigNodeData> listBigNodes;
    std::vector<SmallNodeBonus> smallBuffBonus;

    void Fields(engine::FieldVisitor& v) {
        v("nodes", nodes);
        v("listSet", listSet);
        v("listBigNodes", listBigNodes);
        v("smallBuffBonus", smallBuffBonus);
    }
    // Lays the nodes out from the groups when the data names none: three small nodes
    // and the big one per group, each small node's level its place in the tree.
    void BuildNodes() {
        if (!nodes.empty()) return;
        for (int k = 0; k < static_cast<int>(listBigNodes.size()); ++k) {
            for (int s = 0; s < 3; ++s) nodes.push_back({4 * k + s, k, s});
            nodes.push_back({4 * k + 3, k, -1});
        }
    }
    // The first growth entry of that kind; null when there is none.
    const SmallNodeBonus* GetSmallNodeBonus(SmallBuffType type) const {
        for (const SmallNodeBonus& b : smallBuffBonus)
            if (b.buffType == type) return &b;
        return nullptr;
    }
    // A small node's data (its group's set, the sets taking turns); null for a big node or a tree without
    // sets.
    const SmallNodeData* SmallNodeOf(const SkillTreeNode& node) const {
        if (listSet.empty() || node.bigNode < 0 || node.smallNode < 0) return nullptr;
        const auto& set = listSet[static_cast<size_t>(node.bigNode) % listSet.size()].setOfThree;
        return static_cast<size_t>(node.smallNode) < set.size() ? &set[static_cast<size_t>(node.smallNode)]
                                                                : nullptr;
    }
    const BigNodeData* BigNodeOf(const SkillTreeNode& node) const {
        if (node.smallNode != -1 || node.bigNode < 0 ||
            static_cast<size_t>(node.bigNode) >= listBigNodes.size())
            return nullptr;
        return &listBigNodes[static_cast<size_t>(node.bigNode)];
    }
    // What a small node adds: its base amount, grown by its level.
    float SmallNodeAmount(const SkillTreeNode& node, const SmallNodeData& small) const {
        float amount = small.amountBuff;
        if (const SmallNodeBonus* grow = GetSmallNodeBonus(small.buffType))
            if (grow->constDivider != 0)
                amount += static_cast<float>(node.level / grow->constDivider) * grow->bonusBuffAmount;
        return amount;
    }
    // Tokens node n costs: big nodes by their group, small ones by their place.
    static int NodeCost(int n) { return n != 0 && n % 4 == 3 ? (n + 1) / 4 * 4 : (n + 1) / 2 + 1; }
};
