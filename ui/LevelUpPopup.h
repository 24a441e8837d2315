#pragma once
// The popup the funding level-up opens (PopupId::LevelUpBonus). A level-up
// leaves the new offers' camera tour queued, with the joystick off, until the
// player closes this; closing it starts the tour.
#include "player/CameraFollow.h"
#include "ui/BLBasePopUp.h"

class LevelUpPopup : public BLBasePopUp {
    SS_COMPONENT(LevelUpPopup)
  public:
    void HideEndTask() override {
        BLBasePopUp::HideEndTask();
        if (auto* cameraFollow = Find<CameraFollow>()) cameraFollow->Show(true);
    }
};
