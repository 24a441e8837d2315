#pragma once
// The daily goals: a row per goal (name, tokens, progress, Claim or Go), the
// five-step track towards the gem chest, the chest's button and the time to the
// reset. Claims go to the session's DailyTaskController, which stores and pays
// them at the tap; the icons that fly afterwards only show the reward arriving.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "foundation/ContextConnection.h"
#include "progression/DailyTaskController.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PopUpDailyTask;

// One goal's row.
class DailyTaskItem : public engine::Component {
    SS_COMPONENT(DailyTaskItem)
  public:
    engine::Image* btnClaim = nullptr;
    engine::Object* claimedObj = nullptr;
    std::vector<engine::Color> colorOfButton;  // [0] the claim look, [1] the go look
    std::vector<std::string> spriteOfBtn;      // [0] the claim look, [1] the go look
    engine::Text* textOfBtn = nullptr;
    engine::Text* QuestName = nullptr;
    engine::Text* AmountOfToken = nullptr;
    engine::Image* fillBar = nullptr;
    engine::Text* progressText = nullptr;
    int QuestId = -1;
    bool Claimable = false;
    PopUpDailyTask* popup = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void GetQuest(int id);
    // `claimed`: the goal was claimed today.
    void UpdateQuestItem(int value, int maxValue, int tokens, bool claimed);
    void OnClickClaim();

  protected:
    void Awake() override;

  private:
    void SetButtonLook(size_t look, const std::string& label);
};

class PopUpDailyTask : public BLBasePopUp {
    SS_COMPONENT(PopUpDailyTask)
  public:
    float delta = 170;  // row height
    engine::Text* amountOfDiamond = nullptr;
    engine::Transform* content = nullptr;
    std::vector<DailyTaskItem*> listItem;
    engine::Image* ButtonClaimDiamond = nullptr;
    engine::Text* chestText = nullptr;
    std::vector<engine::Color> colorToChange;  // [0] not ready, [1] ready
    std::vector<std::string> spriteToChange;   // [0] not ready, [1] ready
    std::string rowTemplate = "ui/DailyTaskRow";
    engine::Text* ResetTime = nullptr;
    std::vector<engine::Image*> progressTask;  // the five steps to the chest
    std::string ProgressGreen = "circle";
    std::string ProgressGrey = "circle";
    engine::Color progressGreenColor{0.35f, 0.8f, 0.35f, 1};
    engine::Color progressGreyColor{0.7f, 0.7f, 0.7f, 1};
    engine::Text* progressText = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Show() override;
    // Redraws an open popup only.
    void Refresh();
    void ClaimDiamond();
    void ClaimGoal(DailyTaskItem& row);
    static std::string ResetText(int64_t secondsLeft);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Draw();
    void FlyIcons(const std::string& sprite, int count, engine::Transform* from);
    ContextConnection<DailyTaskController> resetWatch_;
};
