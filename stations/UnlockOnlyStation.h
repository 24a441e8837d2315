#pragma once
// A station that only opens (a zone, a room): opening hides the scenery that
// blocked it. StaffRoomStation: a station whose upgrades are staff upgrades,
// carried as data for the staff room.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "stations/Station.h"

class AreaStaffRoom;

class UnlockOnlyStation : public Station {
    SS_COMPONENT(UnlockOnlyStation)
  public:
    std::vector<engine::Object*> objectsToHide;

    void Fields(engine::FieldVisitor& v) override;

    void Unlock() override;
    // Hides the blocking scenery again (the funding progression re-examines zones).
    void HideBlockersAgain();
};

struct BotUpgradeEntry {
    BotUpgradeStat type = BotUpgradeStat::Quantity;
    std::string Description;
    std::string spriteIcon;
    float priceMultiplier = 1;

    void Fields(engine::FieldVisitor& v) {
        v("type", type);
        v("Description", Description);
        v("spriteIcon", spriteIcon);
        v("priceMultiplier", priceMultiplier).AtLeast(0.0f);
    }
};

class StaffRoomStation : public Station {
    SS_COMPONENT(StaffRoomStation)
  public:
    std::vector<BotUpgradeEntry> upgrades;
    AreaStaffRoom* staffRoom = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
