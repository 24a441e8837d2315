#pragma once
// Stand-in: the bots subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"

// An area's staff room.
class BotStatController : public engine::Component {
    SS_COMPONENT(BotStatController)
  public:
    int checkNoticeCalls = 0;
    int id = 0;
    int prePareBotCalls = 0;
    void PrePareBot() { ++prePareBotCalls; }
    void CheckNotice() { ++checkNoticeCalls; }
};
