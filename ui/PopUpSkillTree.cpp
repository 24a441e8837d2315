/*
 * Builds a vertical ladder of skill nodes from the player's skill data and sells the next one for
 * talent tokens. Node indices start at zero and currentSkillLevel is the last bought index, with
 * -1 for none, so the node on sale is always that level plus one. Show spawns the ladder, then
 * Update compares the level and token count with those last drawn and repaints only what they
 * affect. A purchase goes through the same Update, and RollToScroll then moves the content to the
 * new node.
 */
#include "ui/PopUpSkillTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "player/PlayerStatManager.h"
#include "player/SkillTreeData.h"
#include "ui/WidgetBinding.h"

namespace skill_tree_popup {

using widgets::SetText;

// A number as the player reads it: no trailing zeros ("2", "2.5").
std::string Number(float v) {
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float and adds no terminator,
    // so the string has to end at res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// An index past the end gives a default colour instead of reading outside a list set up in the
// layout.
engine::Color At(const std::vector<engine::Color>& colors, size_t i) {
    return i < colors.size() ? colors[i] : engine::Color{};
}

// A negative or too large index gives an empty string, so a missing icon entry is harmless to the
// lookup.
std::string Pick(const std::vector<std::string>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : std::string();
}

}  // namespace skill_tree_popup

void SkillTreeItem::Fields(engine::FieldVisitor& v) {
    v("iconImage", iconImage);
    v("levelText", levelText);
    v("Description", Description);
    v("circleActive", circleActive);
    v("rodActive", rodActive);
    v("level", level);
    v("bigNode", bigNode);
    v("smallNode", smallNode);
    v("delayShowNode", delayShowNode);
}

void PopUpSkillTree::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("content", content);
    v("smallNodeTemplate", smallNodeTemplate);
    v("bigNodeTemplate", bigNodeTemplate);
    v("deltaSmall", deltaSmall);
    v("deltaBig", deltaBig);
    v("deltaMiddle", deltaMiddle);
    v("bottomMargin", bottomMargin);
    v("colorText", colorText);
    v("buttonColor", buttonColor);
    v("smallIcons", smallIcons);
    v("bigIcons", bigIcons);
    v("bottomBarText", bottomBarText);
    v("tokenRow", tokenRow);
    v("bottomBarResource", bottomBarResource);
    v("bottomButtonUpgrade", bottomButtonUpgrade);
    v("imageButton", imageButton);
    v("veil", veil);
}

PlayerStatManager* PopUpSkillTree::Stats() const {
    return Find<PlayerStatManager>();
}

// The upgrade button is looked up on the assigned object; pressing it is the one way this popup
// buys a node.
void PopUpSkillTree::Awake() {
    BLBasePopUp::Awake();
    if (bottomButtonUpgrade)
        if (auto* b = bottomButtonUpgrade->GetComponent<engine::Button>())
            b->onClick.AddListener([this] { OnClickButtonUpGrade(); });
}

// ---- texts and places

std::string PopUpSkillTree::NodeDescription(const StringTable& strings, const SkillTreeData& data, int n) {
    using skill_tree_popup::Number;
    // An index outside the ladder gets an empty description.
    if (n < 0 || static_cast<size_t>(n) >= data.nodes.size()) return {};
    const SkillTreeNode& node = data.nodes[static_cast<size_t>(n)];
    // Big node data is tried first; small node data is read only when there is none. A node with
    // neither ends up with an empty text.
    if (const BigNodeData* big = data.BigNodeOf(node)) {
        const std::string a = Number(big->amountBuff);
        switch (big->buffType) {
            case BigBuffType::capacity:
                return strings.Format("stat.capacityPlus", {a});
            case BigBuffType::price:
                return strings.Format("stat.pricePercent", {a});
            case BigBuffType::tips:
                return strings.Format("stat.tipsPercent", {a});
            case BigBuffType::magnetRadius:
                return strings.Format("stat.magnetPercent", {a});
            case BigBuffType::cleaningBot:
                return strings.Text("stat.unlockBot");
            case BigBuffType::cleaningBotDuration:
                return strings.Format("stat.botBatterySeconds", {a});
            case BigBuffType::cleaningBotRecharge:
                return strings.Format("stat.botRechargePercent", {a});
        }
        return {};
    }
    const SmallNodeData* small = data.SmallNodeOf(node);
    if (!small) return {};
    const float amount = data.SmallNodeAmount(node, *small);
    switch (small->buffType) {
        case SmallBuffType::moveSpeedBuff:
            return strings.Format("stat.speedPercent", {Number(amount)});
        case SmallBuffType::incomeBuff:
            return strings.Format("stat.incomePercent", {Number(amount)});
        case SmallBuffType::capacityBuff:
            // Capacity is shown as a whole number, rounded to the nearest: 1.6 becomes "2". With
            // the default rounding mode a half goes to the even neighbour, so 2.5 also gives "2".
            return strings.Format("stat.capacityPlus",
                                  {std::to_string(static_cast<int>(std::nearbyint(amount)))});
    }
    return {};
}

// Nodes repeat in groups of four: three steps of deltaSmall inside a group, then one of deltaBig
// to the next. Node 5 is group 1, place 1, so it sits at bottomMargin + (3 * deltaSmall +
// deltaBig) + deltaSmall. Spacing follows the index alone, not whether the node is big or small.
engine::Vector2 PopUpSkillTree::NodePosition(int n) const {
    const int group = n / 4, place = n % 4;
    const float y = bottomMargin + static_cast<float>(group) * (3 * deltaSmall + deltaBig) +
                    static_cast<float>(place) * deltaSmall;
    return {0, y};
}

float PopUpSkillTree::ContentHeight(int nodes) const {
    // Rounds up to whole groups, so 5 nodes take the height of 2 groups. The extra deltaBig leaves
    // room above the last group.
    const int groups = (nodes + 3) / 4;
    return bottomMargin + deltaBig + (3 * deltaSmall + deltaBig) * static_cast<float>(groups);
}

// ---- the ladder

void PopUpSkillTree::SpawnTemplate() {
    PlayerStatManager* stats = Stats();
    if (!stats || !content) return;
    const std::vector<SkillTreeNode>& nodes = stats->skillTreeData.nodes;
    // Only the count is compared: an equal count keeps the existing nodes, any other destroys and
    // rebuilds them all.
    if (listItem.size() == nodes.size()) return;
    for (SkillTreeItem* item : listItem)
        if (item) world()->Destroy(item->gameObject());
    listItem.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A smallNode of -1 marks a big node and picks its template.
        const bool big = nodes[i].smallNode == -1;
        engine::Object* o =
            world()->Instantiate(big ? bigNodeTemplate : smallNodeTemplate, &content->transform());
        SkillTreeItem* item = o ? o->GetComponent<SkillTreeItem>() : nullptr;
        if (!item) {
            engine::Log::Error("PopUpSkillTree: the node template has no SkillTreeItem");
            if (o) world()->Destroy(o);
            // Stops instead of skipping the node, because listItem positions must match node
            // indices. The list is then shorter than the data, so the next Show clears it and
            // tries again.
            return;
        }
        item->level = static_cast<int>(i);
        item->bigNode = nodes[i].bigNode;
        item->smallNode = nodes[i].smallNode;
        if (engine::RectTransform* r = engine::RectOf(o)) r->anchoredPosition = NodePosition(item->level);
        if (auto* b = o->GetComponent<engine::Button>()) {
            // Copied by value so that each listener keeps its own index. Pressing a node only
            // scrolls to it and buys nothing.
            const int level = item->level;
            b->onClick.AddListener([this, level] { RollToScroll(level); });
        }
        listItem.push_back(item);
    }
    content->sizeDelta.y = ContentHeight(static_cast<int>(nodes.size()));
    if (veil) veil->transform().SetAsLastSibling();
}

// Paints one node as bought or locked. Its level indexes the node data directly, so it must lie
// within the current list.
void PopUpSkillTree::UpdateInfo(SkillTreeItem& item) {
    const PlayerStatManager* stats = Stats();
    if (!stats) return;
    const SkillTreeData& data = stats->skillTreeData;
    // With currentSkillLevel 2, nodes 0, 1 and 2 are active; with -1 none are.
    const bool active = stats->currentSkillLevel >= item.level;
    const SkillTreeNode& node = data.nodes[static_cast<size_t>(item.level)];
    std::string icon;
    if (const BigNodeData* big = data.BigNodeOf(node)) {
        icon = stats->GetBigBuffSprite(big->buffType, active);
        // The stat manager's sprite comes first; the popup's own list, indexed by the buff type's
        // value, fills in when that is empty.
        if (icon.empty()) icon = skill_tree_popup::Pick(bigIcons, static_cast<int>(big->buffType));
    } else if (const SmallNodeData* small = data.SmallNodeOf(node)) {
        icon = stats->GetIconSmall(small->buffType, active);
        if (icon.empty()) icon = skill_tree_popup::Pick(smallIcons, static_cast<int>(small->buffType));
    }
    if (item.iconImage) {
        item.iconImage->sprite = icon;
        item.iconImage->color = active ? engine::Color{} : engine::Color{0.55f, 0.55f, 0.55f, 1};
    }
    if (item.circleActive) item.circleActive->SetActive(active);
    if (item.rodActive) item.rodActive->SetActive(active);
    const engine::Color color = skill_tree_popup::At(colorText, active ? 1 : 0);
    const StringTable& strings = StringTable::Of(*world());
    // Players count from one: node 0 is shown as level 1.
    skill_tree_popup::SetText(item.levelText,
                              strings.Format("common.levelN", {std::to_string(item.level + 1)}));
    skill_tree_popup::SetText(item.Description, NodeDescription(strings, data, item.level));
    if (item.levelText) item.levelText->color = color;
    if (item.Description) item.Description->color = color;
}

// The ladder must exist before Update paints it, and Update returns at once unless the popup is
// open, so it runs after the base Show.
void PopUpSkillTree::Show() {
    SpawnTemplate();
    BLBasePopUp::Show();
    // The level can be -1 when nothing is bought, so -2 is used as a value that matches no real
    // level and forces a full redraw.
    currentLevel_ = shownLevel_ = -2;
    Update();
    if (const PlayerStatManager* stats = Stats()) RollToScroll(stats->currentSkillLevel);
}

void PopUpSkillTree::Update() {
    if (!IsOpen()) return;
    const PlayerStatManager* stats = Stats();
    if (!stats) return;
    // Nodes and veil depend on the level alone, so new tokens don't repaint the ladder.
    if (currentLevel_ != stats->currentSkillLevel) {
        currentLevel_ = stats->currentSkillLevel;
        for (SkillTreeItem* item : listItem)
            if (item) UpdateInfo(*item);
        ChangeVeil();
    }
    // Tokens may arrive while it is open: the bar follows them (redrawn only when they change).
    const int tokens = Find<Wallet>() ? Find<Wallet>()->TalentToken() : 0;
    if (tokens != shownTokens_ || currentLevel_ != shownLevel_) {
        shownTokens_ = tokens;
        shownLevel_ = currentLevel_;
        ChangeBottomBar(stats->currentSkillLevel + 1);
    }
}

// Takes the index of the next node to buy. When it reaches the node count, or there is no stat
// manager, the price row and the button give way to the completion text.
void PopUpSkillTree::ChangeBottomBar(int index) {
    const PlayerStatManager* stats = Stats();
    const int count = stats ? static_cast<int>(stats->skillTreeData.nodes.size()) : 0;
    const bool more = index < count;
    if (tokenRow) tokenRow->SetActive(more);
    if (bottomButtonUpgrade) bottomButtonUpgrade->SetActive(more);
    if (!more) {
        skill_tree_popup::SetText(bottomBarText, StringTable::Text(*world(), "skillTree.complete"));
        return;
    }
    skill_tree_popup::SetText(bottomBarText,
                              StringTable::Of(*world()).Format("common.levelN", {std::to_string(index + 1)}));
    price = SkillTreeData::NodeCost(index);
    const int tokens = Find<Wallet>() ? Find<Wallet>()->TalentToken() : 0;
    skill_tree_popup::SetText(bottomBarResource, std::to_string(tokens) + "/" + std::to_string(price));
    // Exactly enough tokens counts as enough: 5 held at a price of 5 picks colour 1, while 4 picks
    // colour 0.
    if (imageButton) imageButton->color = skill_tree_popup::At(buttonColor, tokens < price ? 0 : 1);
}

void PopUpSkillTree::ChangeVeil() {
    const PlayerStatManager* stats = Stats();
    if (!veil || !stats) return;
    const int level = stats->currentSkillLevel;
    const int count = static_cast<int>(listItem.size());
    const float height = ContentHeight(count);
    // With the last node bought nothing is left to cover. Returning here also means level + 1
    // below is a real node.
    if (level >= count - 1) {
        veil->gameObject()->SetActive(false);
        return;
    }
    // Between the last bought node and the next one: everything above is still locked.
    float bottom = 0;
    // With bottomMargin 100, deltaSmall 200 and deltaBig 300, level 3 lies between nodes at 700
    // and 1000, so the veil starts at 850. With nothing bought it starts at 0 and spans the full
    // height.
    if (level >= 0) bottom = (NodePosition(level).y + NodePosition(level + 1).y) / 2;
    veil->gameObject()->SetActive(true);
    veil->anchoredPosition = {0, bottom};
    veil->sizeDelta = {veil->sizeDelta.x, std::max(0.0f, height - bottom)};
    veil->transform().SetAsLastSibling();
}

// Ignores -1, the level with nothing bought. Indices 0 to 5 return the content to its origin; from
// 6 on the content shifts so that the target node comes to deltaMiddle.
void PopUpSkillTree::RollToScroll(int index) {
    if (index == -1 || !content) return;
    engine::Vector2 to{0, 0};
    if (index >= 6) {
        // With fewer than five nodes there is no node five from the end: the first is the target.
        const int count = static_cast<int>(listItem.size());
        // Stops at the fifth node from the end: with 20 nodes, index 10 stays 10 but index 18
        // becomes 15.
        const int node = std::clamp(std::min(count - 5, index), 0, std::max(0, count - 1));
        to = {-NodePosition(node).x, deltaMiddle - NodePosition(node).y};
    }
    engine::RectTransform* c = content;
    // Ends a scroll still under way, otherwise two tweens would write the same position. SetTarget
    // below ties the new tween to the content, which is how this call finds it next time.
    engine::Tween::KillTweensOf(c);
    engine::Tween::Vector2To(*world(), c->anchoredPosition, to, 0.5f,
                             [c](engine::Vector2 p) { c->anchoredPosition = p; })
        .SetTarget(c)
        .SetUnscaled();
}

// Works out the next node and its price afresh instead of relying on what the bar last showed.
// Does nothing when the ladder is complete or the tokens fall short.
void PopUpSkillTree::OnClickButtonUpGrade() {
    PlayerStatManager* stats = Stats();
    Wallet* wallet = Find<Wallet>();
    if (!stats || !wallet) return;
    const int next = stats->currentSkillLevel + 1;
    if (next >= static_cast<int>(stats->skillTreeData.nodes.size())) return;
    price = SkillTreeData::NodeCost(next);
    // Checked before the charge, so a press with too few tokens changes neither the balance nor
    // the level.
    if (wallet->TalentToken() < price) return;
    wallet->ChangeToken(-price, false);
    stats->UnlockCurrentNode();
    // Redraws at once instead of waiting for the next frame; the scroll then reads the level
    // again, after the unlock.
    Update();
    RollToScroll(stats->currentSkillLevel);
}
