#pragma once
// The funding pass's popup: the loaded map's reward ladder, one row per funding
// level with its free, manager and CEO cells (locked, claimable, claimed), the
// two special rows on top, a veil over the rows still locked with what opens
// them, a scroll to the first row with something to take, and a preview of the
// next big CEO reward. What a claim pays is the pass's (progression/FundingPass).
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"
#include "progression/FundingPass.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopupRewardReveal.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One row: three cells, each with its claim button, its "claimed" cover, icon and count.
class FundingPassItem : public engine::Component {
    SS_COMPONENT(FundingPassItem)
  public:
    std::vector<engine::Object*> cell;         // free, manager, CEO
    std::vector<engine::Object*> ClaimButton;  // the same order
    std::vector<engine::Object*> veil;
    std::vector<engine::Image*> iconSprite;
    std::vector<engine::Text*> Quantity;
    engine::Text* indexText = nullptr;
    engine::Object* IconCrown = nullptr;
    int myId = -1;

    enum class CellState { Locked, Claimable, Claimed };
    void Fields(engine::FieldVisitor& v) override;
    void SetCell(PassTrack track, CellState state);
    void ShowReward(PassTrack track, const std::string& sprite, const std::string& count);
};

class PopUpFundingPass : public BLBasePopUp {
    SS_COMPONENT(PopUpFundingPass)
  public:
    engine::RectTransform* content = nullptr;
    std::string rowTemplate = "ui/FundingPassItem";
    float delta = 170;  // row height
    float extraDivider = 40;
    float delayBeforeScroll = 0.3f;
    std::vector<FundingPassItem*> listItem;
    engine::Text* fundingName = nullptr;
    engine::RectTransform* divider = nullptr;
    engine::RectTransform* veilBottom = nullptr;
    engine::Text* unlockGuideText = nullptr;
    int currentMap = -1;
    int temporarySpecialMileStone = 4;
    float upperLimit = 0, underLimit = 0;
    engine::Object* specialMileStone = nullptr;  // the preview; pressing it jumps there
    engine::Text* nextSpecialText = nullptr;
    engine::Text* countQuantity = nullptr;
    engine::Image* iconOfSpecialMileStone = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void CheckStatus();
    void CallSequence();
    void JumpToNextMileStone();
    void ClaimCell(PassTrack track, int row);
    void ClaimManagerSpecial();
    void ClaimCEO();

    // The row of level `row` (the two specials sit above it).
    FundingPassItem* LevelRow(int row) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void InitItem();
    FundingPassItem* RowAt(size_t r);
    void SpecialRows();
    void ShowPreview();
    void RecalculatePreview();
    void ShowReveal(const std::vector<ItemInPackage>& entries);
    void ScrollTo(float y, float seconds);
    engine::Sequence AutoScroll(float delay);
    float ContentHeight() const;
    int mapRows_ = -1;
};
