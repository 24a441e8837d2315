#pragma once
// Minimal customer: only what the steps need (its kind, its task step with
// tasks handed to it). The customer subsystem completes it with ordering,
// the tray, the order bubble and the speech bubble.
#include "bots/BotController.h"

class CustomerController : public BotController {
    SS_COMPONENT(CustomerController)
  public:
    CustomerController() { unitType = UnitType::Customer; }
    void HandleTask() override;
};

// Minimal customer spawner: sends finished customers back to the object pool.
class GameController : public engine::Component {
    SS_COMPONENT(GameController)
  public:
    static inline GameController* m_instance = nullptr;
    std::vector<CustomerController*> ListCustomer;

    void CustomerComplete(CustomerController* customer);

  protected:
    void Awake() override {
        if (!m_instance) m_instance = this;
    }
    void OnDestroy() override {
        if (m_instance == this) m_instance = nullptr;
    }
};
