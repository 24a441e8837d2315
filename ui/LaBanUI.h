#pragma once
// The compass button: points the camera at the next station worth upgrading.
#include "engine/core/Component.h"

class LaBanUI : public engine::Component {
    SS_COMPONENT(LaBanUI)
  public:
    void OnClickLaBan();
};
