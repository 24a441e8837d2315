#include "bots/BotsComponents.h"

#include "bots/BotController.h"
#include "bots/CustomerController.h"
#include "engine/core/ComponentRegistry.h"

void RegisterBotsComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<BotController>();
    r.Add<UnitModel>();
    // Minimal until the customer subsystem lands.
    r.Add<CustomerController>();
    r.Add<GameController>();
}
