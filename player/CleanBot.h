#pragma once
// Stand-in: the venues subsystem owns the cleaning robot and its dock; only what the stat manager reads is here.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class CleanBot : public engine::Component {
    SS_COMPONENT(CleanBot)
  public:
    bool activated = false;  // out cleaning
    void Fields(engine::FieldVisitor& v) override { v("activated", activated); }
};

class CleanBotRechargeDock : public engine::Component {
    SS_COMPONENT(CleanBotRechargeDock)
  public:
    CleanBot* cleanBot = nullptr;
    void Fields(engine::FieldVisitor& v) override { v("cleanBot", cleanBot); }

  protected:
    // The loaded map's dock, where the player's stats see whether the robot is home.
    void Awake() override {
        if (!context()->Get<CleanBotRechargeDock>()) context()->Provide(this);
    }
    void OnDestroy() override { context()->Withdraw(this); }
};
