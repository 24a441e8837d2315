#pragma once
// The skill tree: a ladder of three small nodes and one big node per group,
// bought strictly in order with talent tokens. The numbers and their effect
// are the player stat manager's; this shows the ladder (bought nodes lit, the
// rest under a veil), the next node's level and price, and buys it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "ui/BLBasePopUp.h"

class StringTable;

class PlayerStatManager;
struct SkillTreeData;

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One node of the ladder.
class SkillTreeItem : public engine::Component {
    SS_COMPONENT(SkillTreeItem)
  public:
    engine::Image* iconImage = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* Description = nullptr;
    engine::Object* circleActive = nullptr;
    engine::Object* rodActive = nullptr;
    int level = -1;
    int bigNode = 0;
    int smallNode = -1;  // -1: the group's big node
    float delayShowNode = 0.3f;

    void Fields(engine::FieldVisitor& v) override;
};

class PopUpSkillTree : public BLBasePopUp {
    SS_COMPONENT(PopUpSkillTree)
  public:
    engine::RectTransform* content = nullptr;
    std::string smallNodeTemplate = "ui/SkillTreeSmallNode";
    std::string bigNodeTemplate = "ui/SkillTreeBigNode";
    float deltaSmall = 195;
    float deltaBig = 265;
    float deltaMiddle = 400;
    float bottomMargin = 120;  // below the first node
    std::vector<engine::Color> colorText{{0.45f, 0.45f, 0.5f, 1}, {0.2f, 0.25f, 0.36f, 1}};  // locked, active
    std::vector<engine::Color> buttonColor{{0.6f, 0.6f, 0.62f, 1},
                                           {0.3f, 0.75f, 0.35f, 1}};  // short, can buy
    // Icons when the stat manager names none: by buff type, small then big.
    std::vector<std::string> smallIcons, bigIcons;
    std::vector<SkillTreeItem*> listItem;
    engine::Text* bottomBarText = nullptr;
    engine::Object* tokenRow = nullptr;
    engine::Text* bottomBarResource = nullptr;
    engine::Object* bottomButtonUpgrade = nullptr;
    engine::Image* imageButton = nullptr;
    engine::RectTransform* veil = nullptr;
    int price = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void OnClickButtonUpGrade();
    void ChangeBottomBar(int index);
    void ChangeVeil();
    void RollToScroll(int index);

    // What node n adds, as the player reads it ("Speed +2%", "Unlock Bot" ...).
    static std::string NodeDescription(const StringTable& strings, const SkillTreeData& data, int n);
    // Where node n sits on the ladder (from its bottom), and the ladder's height.
    engine::Vector2 NodePosition(int n) const;
    float ContentHeight(int nodes) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SpawnTemplate();
    void UpdateInfo(SkillTreeItem& item);
    PlayerStatManager* Stats() const;
    int currentLevel_ = -2;                   // the level last drawn
    int shownLevel_ = -2, shownTokens_ = -1;  // what the bottom bar shows
};
