#pragma once
// The customer robot: runs its visit's tasks (asking the venue's controller
// for the next one), draws and shows its order, carries it on a tray, shows
// why it cannot sit and how it feels, and pays.
#include <string>
#include <vector>

#include "bots/BotController.h"
#include "bots/CustomerSpawner.h"
#include "bots/UIMessage3D.h"
#include "bots/UIOrder3D.h"

class CustomerController : public BotController {
    SS_COMPONENT(CustomerController)
  public:
    engine::Object* orderTray = nullptr;
    UIOrder3D* order3D = nullptr;
    bool botStart = true;
    UIMessage3D* chat3D = nullptr;
    Station* locationComplete = nullptr;
    std::vector<TaskType> taskTypes;
    std::string messageChat;
    int totalAmount = 0;
    bool paid = false;  // paid at a counter during this visit

    CustomerController() { unitType = UnitType::Customer; }
    void Fields(engine::FieldVisitor& v) override;

    void HandleTask() override;
    void ActiveFXPickUp() override;
    void FXPickUpItem(Item* item) override;
    void StartWorking() override;
    void ActiveUIChat3D() override;
    void DisableUIChat3D() override;
    void StartOrder() override;
    void CompleteOrder() override;

    void AddOrderUI3D(EItemId itemId, int count) {
        if (order3D) order3D->AddOrderUI3D(itemId, count, -1);
    }
    // The string-table key of the speech bubble for a reason the tables gave (empty for none).
    static const char* ReasonText(EReasonCantMove reason);

  private:
    void ShowOrder(bool on);
    std::vector<const OrderItemCfgStr*> candidates_;  // scratch
};
