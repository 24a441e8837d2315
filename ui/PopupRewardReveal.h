#pragma once
// The reward reveal: one row per reward rolls out from startPos into a grid,
// then the continue button appears. It only shows; callers grant the rewards.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "stations/ItemPositionCalculate.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One reward of a bundle; `id` is the skin or vehicle for those reward types.
struct ItemInPackage {
    int type = 0;  // a RewardType
    int quantity = 0;
    int id = 0;

    void Fields(engine::FieldVisitor& v) {
        v("type", type);
        v("quantity", quantity);
        v("id", id);
    }
};

class ItemRoll : public engine::Component {
    SS_COMPONENT(ItemRoll)
  public:
    engine::Image* spriteIcon = nullptr;
    engine::Text* quantityText = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateItemRoll(const std::string& quantity, const std::string& sprite);
};

class PopupRewardReveal : public engine::Component {
    SS_COMPONENT(PopupRewardReveal)
  public:
    static constexpr float kRollTime = 0.5f;
    static constexpr float kRowGap = 0.2f;
    static constexpr float kContinueDelay = 0.3f;

    ItemPositionCalculate calculator;
    std::vector<ItemRoll*> items;
    engine::Transform* startPos = nullptr;
    engine::Transform* endPos = nullptr;
    std::string baseItemRoll;  // prefab of a row, made under the popup when the list runs out
    std::vector<ItemInPackage> rewardEntries;
    engine::Object* btnContinue = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void Show(const std::vector<ItemInPackage>& rewards);
    void Hide();

  protected:
    // The continue button closes the reveal.
    void Awake() override;

  private:
    engine::Sequence RollOut();
    ItemRoll* RowAt(size_t i);
};
