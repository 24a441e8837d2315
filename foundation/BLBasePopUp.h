#pragma once
// Stand-in: the UI subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Base of every popup: open exactly while its object is active.
class BLBasePopUp : public engine::Component {
    SS_COMPONENT(BLBasePopUp)
  public:
    bool IsOpen() const { return gameObject()->activeSelf(); }
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void HideEndTask() { gameObject()->SetActive(false); }
};
