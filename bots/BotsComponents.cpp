/*
 * Adds the robot, customer, door, order and task components to the global component registry in
 * one call, which has to run before a scene that uses them is loaded; a new component class needs
 * its own line here.
 */
#include "bots/BotsComponents.h"

#include "bots/BotController.h"
#include "bots/CustomerController.h"
#include "bots/CustomerSpawner.h"
#include "bots/Door.h"
#include "bots/StaffController.h"
#include "bots/StaffRoom.h"
#include "bots/TaskGroupController.h"
#include "bots/TaskManager.h"
#include "bots/UIMessage3D.h"
#include "bots/UIOrder3D.h"
#include "engine/core/ComponentRegistry.h"

void RegisterBotsComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<BotController>();
    r.Add<CustomerController>();
    r.Add<CustomerSpawner>();
    r.Add<UIOrder3D>();
    r.Add<UIMessage3D>();
    r.Add<Door>();
    r.Add<TaskGroupController>();
    r.Add<TaskManager>();
    r.Add<StaffController>();
    r.Add<StaffRoom>();
}
