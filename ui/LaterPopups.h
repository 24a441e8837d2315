#pragma once
// Minimal versions of popups and HUD pieces whose content later features own
// (shipper orders, station and staff upgrades, the funding pass, daily tasks,
// timed offers, the cleaning robot, level-up bonus, settings, lucky wheel,
// skins) and of the reward-flight controller. The HUD holds them and opens
// them; each owner replaces its class here with the real one.
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "player/CameraFollow.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopUpUpgradeLocation.h"
#include "ui/PopUpStaffUpgrade.h"

class PopUpShipper : public BLBasePopUp {
    SS_COMPONENT(PopUpShipper)
  public:
    int amount = 0;
    bool MoneyClaimable = false;
    void UpdateState(int reward) { amount = reward; }
};

class PopUpCompleteShipping : public BLBasePopUp {
    SS_COMPONENT(PopUpCompleteShipping)
};
class PopUpFundingPass : public BLBasePopUp {
    SS_COMPONENT(PopUpFundingPass)
};
class PopUpDailyTask : public BLBasePopUp {
    SS_COMPONENT(PopUpDailyTask)
};
class PopupGetItemTimeLimit : public BLBasePopUp {
    SS_COMPONENT(PopupGetItemTimeLimit)
};
class PopupCleanBot : public BLBasePopUp {
    SS_COMPONENT(PopupCleanBot)
};
class PopUpLevelUpBonus : public BLBasePopUp {
    SS_COMPONENT(PopUpLevelUpBonus)
  public:
    // The level-up leaves the new offers' camera tour queued (and the joystick off) until this closes.
    void HideEndTask() override {
        BLBasePopUp::HideEndTask();
        if (Find<CameraFollow>()) Find<CameraFollow>()->Show(true);
    }
};
class PopupSetting : public BLBasePopUp {
    SS_COMPONENT(PopupSetting)
};
class PopupLuckyWheel : public BLBasePopUp {
    SS_COMPONENT(PopupLuckyWheel)
};
class PopUpSkinSelector : public BLBasePopUp {
    SS_COMPONENT(PopUpSkinSelector)
};

// The shipper notice banner.
class ShipperNoticeExtend : public engine::Component {
    SS_COMPONENT(ShipperNoticeExtend)
};

// Reward icons flying into a HUD counter; the flight itself is a later
// feature, so here the completion runs once, when the first icon would land.
class HudRewardFx : public engine::Component {
    SS_COMPONENT(HudRewardFx)
  public:
    float flySpeed = 0.5f;

    void Fields(engine::FieldVisitor& v) override { v("flySpeed", flySpeed); }
    void CallSequenceSpawnItem(const std::string&, int, engine::Vector3, engine::Vector3,
                               engine::Action onComplete) {
        StartSequence(Land(std::move(onComplete)));
    }

  protected:
    void Awake() override {
        if (!context()->Get<HudRewardFx>()) context()->Provide(this);
    }
    void OnDestroy() override {
        context()->Withdraw(this);
    }

  private:
    engine::Sequence Land(engine::Action onComplete) {
        co_await engine::WaitSecondsRealtime(0.4f + flySpeed);
        if (onComplete) onComplete();
    }
};
