#pragma once
// A delivery box the drive-thru window packs: slots that each take some kinds
// of goods, a lid that closes once every slot is full. BoxPizza's lid swings
// shut instead of growing in and dropping.
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "stations/Item.h"

struct BoxSlot {
    std::vector<EItemId> idItem;
    std::vector<engine::Transform*> place;
    int quantity = 0;
    int maxQuantity = 0;

    virtual ~BoxSlot() = default;
    void Fields(engine::FieldVisitor& v) {
        v("idItem", idItem);
        v("place", place);
        v("quantity", quantity);
        v("maxQuantity", maxQuantity);
    }
    bool checkFull() const { return quantity >= maxQuantity; }
    bool Takes(EItemId id) const;
    // Anchors fill in turn, one item-height up per round.
    virtual engine::Vector3 GetOutputItemPosition(float height);
};

class BoxItem : public Item {
    SS_COMPONENT(BoxItem)
  public:
    std::vector<BoxSlot> boxSlots;
    bool isClosed = false;
    std::vector<Item*> packedItems;
    engine::Object* lid = nullptr;
    engine::Vector3 lidOpenPose{0};
    engine::Vector3 lidClosedPose{0};
    int idOfBox = 0;
    float scaleUpTime = 0;
    float lidCloseTime = 0;

    void Fields(engine::FieldVisitor& v) override;

    int GetMoney() override;
    void Reset() override;
    virtual engine::Sequence CloseBox();
    virtual void InitBox();

    // Packs a landed item; closes the box when that filled the last slot.
    void AddItem(Item* a);
    // The first slot that takes `id` and is not full; (false, null) when none.
    std::pair<bool, BoxSlot*> CheckAvailable(EItemId id);
    bool AllSlotsFull() const;

  protected:
    engine::SequenceHandle wrapping_{};  // the closing sequence while it runs
};

class BoxPizza : public BoxItem {
    SS_COMPONENT(BoxPizza)
  public:
    engine::Sequence CloseBox() override;
    void InitBox() override;
};
