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
};
