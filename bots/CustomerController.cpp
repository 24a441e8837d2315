#include "bots/CustomerController.h"

#include <algorithm>

#include "foundation/ObjectPoolManager.h"

void CustomerController::HandleTask() {
    if (!CurTask) return;  // the customer spawner hands out the next activity
    if (StepCurrentTask(false)) DropTask();
}

void GameController::CustomerComplete(CustomerController* customer) {
    if (!customer) return;
    auto it = std::find(ListCustomer.begin(), ListCustomer.end(), customer);
    if (it != ListCustomer.end()) ListCustomer.erase(it);
    ObjectPoolManager::Unspawn(customer->gameObject());
}
