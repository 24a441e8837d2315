#pragma once
// A station that only opens (a zone, a room): opening hides the scenery that
// blocked it. LocationUpgradeBot: a station whose upgrades are staff upgrades,
// carried as data for the staff room.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "stations/Location.h"

class BotStatController;

class LocationUnlockOnly : public Location {
    SS_COMPONENT(LocationUnlockOnly)
  public:
    std::vector<engine::Object*> deactiveObject;

    void Fields(engine::FieldVisitor& v) override;

    void UnLock() override;
    // Hides the blocking scenery again (the funding progression re-examines zones).
    void DeactAgain();
};

struct UpgradeType {
    UpdateType type = UpdateType::Quantity;
    std::string Description;
    std::string spriteIcon;
    float pricemulityplier = 1;

    void Fields(engine::FieldVisitor& v) {
        v("type", type);
        v("Description", Description);
        v("spriteIcon", spriteIcon);
        v("pricemulityplier", pricemulityplier);
    }
};

class LocationUpgradeBot : public Location {
    SS_COMPONENT(LocationUpgradeBot)
  public:
    std::vector<UpgradeType> upgrades;
    BotStatController* myAreaBotStat = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
